// The menu hub's openers of the end-of-round scoreboard: the free-for-all result and the team
// result, each behind a short fade.

#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/net/network_manager.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {

/// Runs `middle` behind a 0.5 s / 0.5 s fade; without a fader, when the fade would be in the middle.
/// The round's end has been counted by then.
void BehindFade(const MainMenuManager& hub, std::function<void()> middle) {
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(0.5f, 0.5f, {}, std::move(middle));
    else
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(hub, std::move(middle), 0.5f);
}

/// The global rank shows between a quick-play room's round and its countdown, when remote
/// configuration asks for it and a rank is known.
bool RankShownAfterRound() {
    const net::NetworkManager* network = net::NetworkManager::Instance.Get().Get();
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    const foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    return network && network->connectedToRelay && network->IsQuickJoin && remote && remote->ShowGlobalRank() &&
           owner && owner->currentGlobalRank >= 1;
}

}  // namespace

void MainMenuManager::OpenScoreboard(bool isWinner) {
    if (!scoreboardPanel) return;
    scoreboardPanel->IsGameVictory = isWinner;
    scoreboardPanel->Object().SetActive(true);
}

void MainMenuManager::IsWonMission(bool isWinner) {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    if (modes && modes->GetGameMode() == match::GameMode::TeamdeathMatch) return;
    engine::Ref<MainMenuManager> self(*this);
    BehindFade(*this, [self, isWinner] {
        if (!self) return;
        self->OpenScoreboard(isWinner);
        engine::Ref<hud::ScoreboardPanel> board = self->scoreboardPanel;
        auto countdown = [board] {
            if (board) board->StartRestartCountDown(-1);
        };
        if (self->globalRank && RankShownAfterRound()) {
            // The countdown waits for the rank panel to finish.
            self->globalRank->postRankPanelAction = countdown;
            self->globalRank->EnableInUi();
        } else {
            countdown();
        }
    });
}

void MainMenuManager::JangNuParinamBatavo(int rakhadvanoTime) {
    ++teamRoundPlayed;
    if (scoreboardPanel) scoreboardPanel->totalRakhadvanoTime = rakhadvanoTime;
    engine::Ref<MainMenuManager> self(*this);
    BehindFade(*this, [self] {
        if (self && self->scoreboardPanel) self->scoreboardPanel->Object().SetActive(true);
    });
}

}  // namespace frontend
