#include "game/hud/scoreboard_panel.h"

#include "game/player/player_manager.h"

namespace hud {

void ScoreboardPanel::OnEnable() {
    // TODO: issue 8 runs the opening steps (atlas, rows, currencies, rewards, mission list, top bar, flashes).
}

void ScoreboardPanel::OnDisable() {
    // TODO: issue 8 runs the closing steps (pending claim, views, sprites, rows, countdowns, totals).
}

// TODO: issue 8 builds the table of every player's awards and the restart countdown, whose end
// calls the match controller's RestartRoundAgain.
void ScoreboardPanel::OnGameRestart() {}

void ScoreboardPanel::StartRestartCountDown(int timeRemaining) {
    // TODO: issue 8 starts the restart countdown and the second countdown.
}

void ScoreboardPanel::StopRestartCountDown() {
    // TODO: issue 8 cancels both countdowns.
}

void ScoreboardPanel::PlayAgainButtonClicked() {
    // TODO: issue 8 offers the unclaimed double reward, otherwise leaves the match.
}

void ScoreboardPanel::AdOpened() {
    // TODO: issue 8 pauses the restart countdown.
}

void ScoreboardPanel::AdClosed() {
    // TODO: issue 8 resumes the restart countdown.
}

void ScoreboardPanel::TutorialInScoreboard() {
    // TODO: issue 8 stops the countdowns in the first tutorial and hides the countdown box and double button.
}

void ScoreboardPanel::EnamApyaPachiParinam(int remainingTime) {
    // TODO: issue 8 starts the countdown and shows the team board.
}

void ScoreboardPanel::CheckAdAvailable() {
    // TODO: issue 8 shows the double-reward button only when an advert is ready.
}

void ScoreboardPanel::KonuParinamDekhadu(bool death, bool team, bool reward) {
    // TODO: issue 8 shows one of the three views.
}

void ScoreboardPanel::FillContainer(engine::RectTransform& container,
                                    std::vector<engine::Ref<player::PlayerManager>> players) {
    // TODO: issue 8 sorts the players and appends a filled row per player.
}

void ScoreboardPanel::EmptyContainer() {
    // TODO: issue 8 destroys the rows under the headers.
}

void ScoreboardPanel::EnamApo() {
    // TODO: issue 8 shows the team result and plays the local player's awards.
}

void ScoreboardPanel::FillMissionScrollRect() {
    // TODO: issue 8 lists the mission's tasks with their done marks.
}

void ScoreboardPanel::DispawnTaskBox() {
    // TODO: issue 8 returns the task rows to the pool "inGame".
}

void ScoreboardPanel::TopBarValues() {
    // TODO: issue 8 shows the level, its medal and the experience bars.
}

void ScoreboardPanel::SetTextInUI(const std::string& name) {
    // TODO: issue 8 shows the first word of the name in upper case.
}

void ScoreboardPanel::SetRestartInTimeText(int seconds) {
    // TODO: issue 8 writes " mm:ss" into the countdown text.
}

void ScoreboardPanel::OnCountDownCompleted() {
    // TODO: issue 8 asks the match controller for the next round behind the fade.
}

engine::Sequence ScoreboardPanel::EventAnimationKaro(std::vector<std::string> awards) {
    // TODO: issue 8 pops each award's icon, then starts the shortened countdown.
    co_return;
}

engine::Sequence ScoreboardPanel::ShowPlayAgainButton() {
    // TODO: issue 8 offers play again once a quick-play room or a team run is over.
    co_return;
}

engine::Sequence ScoreboardPanel::StartPlayAgainCheckAfter(float seconds) {
    // TODO: issue 8 restarts the play-again check after the wait.
    co_return;
}

void ScoreboardPanel::SwitchToPlayAgain() {
    // TODO: issue 8 shows play again and stops the countdowns.
}

}  // namespace hud
