#include "game/hud/in_game_play_ui.h"

#include "engine/scene/scene.h"

namespace hud {

void InGamePlayUi::Awake() {
    // TODO: issue 8 picks the panel positions, reads the consumable limits, keeps the bars' heights and makes
    // cameraModeChangerCommand.
}

void InGamePlayUi::Start() {
    // TODO: issue 8 registers the chat panel's receive handlers and binds the posture buttons.
}

void InGamePlayUi::OnEnable() {
    // TODO: issue 8 runs the show steps (atlas, chat, detonation button, look pad order, splat, panel reset, clock,
    // items, med kit, controls, prompt).
}

void InGamePlayUi::OnDisable() {
    // TODO: issue 8 runs the hide steps (detonation pulse, splat, prompt sprite, atlas, task boxes).
}

void InGamePlayUi::Update() {
    // TODO: issue 8 eases the health and armour bars towards their targets.
}

void InGamePlayUi::ShowHealth(bool showDamage) {
    // TODO: issue 8 shows the splat and sets the health bar's target.
}

void InGamePlayUi::ShowKevlarHealth() {
    // TODO: issue 8 sets the armour bar's target, or empties it without the pro pack.
}

void InGamePlayUi::ShowKillCount(int kills) {
    // TODO: issue 8 writes the kill count.
}

void InGamePlayUi::ShowNotificationBlink(const std::string& text, float secondsPerBlink, int blinks) {
    // TODO: issue 8 blinks the notice in the late-frame segment.
}

void InGamePlayUi::StopNotificationText() {
    // TODO: issue 8 kills the blink and hides the notice.
}

void InGamePlayUi::WaitingForOtherEnable() {
    // TODO: issue 8 slides the waiting banner in.
}

void InGamePlayUi::WaitingForOtherDisable() {
    // TODO: issue 8 slides the waiting banner out and hides it.
}

void InGamePlayUi::EnableChatButton() {
    // TODO: issue 8 shows the chat button only while connected to the relay and in a room.
}

void InGamePlayUi::StartRoundTimeCountDown(float seconds, const std::function<void()>& onEnd) {
    // TODO: issue 8 restarts the round countdown on the wall clock.
}

void InGamePlayUi::StopRoundTimeCountDown() {
    // TODO: issue 8 kills the countdown and the blink and hides both clock texts.
}

void InGamePlayUi::CheckRoundTimer(int minutes, int seconds) {
    // TODO: issue 8 starts the colour blink in the last 30 seconds.
}

void InGamePlayUi::StartRoundTimeTextColorBlinker() {
    // TODO: issue 8 blinks the current mode's clock from white to red once a second.
}

void InGamePlayUi::StopRoundTimeTextColorBlinker() {
    // TODO: issue 8 kills the colour blink and clears its flag.
}

void InGamePlayUi::StartFreezeTimeCountDown(float time) {
    // TODO: issue 8 counts the freeze time down in its text.
}

void InGamePlayUi::EnableFreezeTimeCountDownText(bool isEnable) {
    // TODO: issue 8 shows or hides the freeze countdown text.
}

void InGamePlayUi::ResetAllCard(int totalCards) {
    // TODO: issue 8 shows every point of both rows and the card number.
}

void InGamePlayUi::RemovedRedTeamCard(int remaining) {
    // TODO: issue 8 hides the red points from the last down to `remaining`.
}

void InGamePlayUi::RemovedBlueTeamCard(int remaining) {
    // TODO: issue 8 hides the first blue points, keeping the last `remaining`.
}

void InGamePlayUi::EnableRespawningUI(const std::function<void()>& respawn, bool respawnable) {
    // TODO: issue 8 opens the respawn panel with the mode's respawn action.
}

void InGamePlayUi::OnLocalPlayerDied() {
    // TODO: issue 8 hides the HUD and the minimap.
}

void InGamePlayUi::OnLocalPlayerSpawned() {
    // TODO: issue 8 shows the HUD and the minimap, clears the med kit count and times the buttons.
}

void InGamePlayUi::OnGameRestart() {
    // TODO: issue 8 shows the HUD and the minimap, clears the med kit count and times the buttons.
}

void InGamePlayUi::OnRoundLimitReachedAndRoundCompleted() {
    // TODO: issue 8 hides the HUD, resets the round's consumables and closes the chat.
}

void InGamePlayUi::OnEventBeforeRestartAfterRoundLimitReached() {}

void InGamePlayUi::EnableUIOnLocalPlayerDied(bool isEnable) {
    // TODO: issue 8 shows or hides the HUD panel and the match's minimap.
}

void InGamePlayUi::EnableFullGamePlayControls(bool enable) {
    // TODO: issue 8 switches the control layer.
}

void InGamePlayUi::EnablePlayerControls(bool isEnable) {
    // TODO: issue 8 shows or hides the look pad and the movement stick.
}

void InGamePlayUi::ResetJoystickPositions() {
    // TODO: issue 8 re-centres the movement stick.
}

void InGamePlayUi::OnDisconnectButton() {
    // TODO: issue 8 runs the leave road (controls, respawn panel, clock, menu back action, scoreboard, save).
}

void InGamePlayUi::OnDisconnectFromDidNotClaim() {
    // TODO: issue 8 marks the unclaimed exit and leaves.
}

void InGamePlayUi::OnDisconnected() {
    // TODO: issue 8 shows the aim, reload and camera buttons and closes the chat.
}

void InGamePlayUi::OnPlayerDisconnecting() {
    // TODO: issue 8 stops the round clock and resets the round's consumables.
}

void InGamePlayUi::NewSceneLoaded(engine::Scene& scene) {
    // TODO: issue 8 unloads the match atlases and shows the unclaimed-exit advert once the menu scene is up.
}

engine::Sequence InGamePlayUi::RoundTimeCountDown(float seconds, std::function<void()> endAction) {
    // TODO: issue 8 counts down once a second, raising OnUpdateRoundTime.
    co_return;
}

}  // namespace hud
