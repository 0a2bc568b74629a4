#include "game/hud/respawning_ui_panel.h"

namespace hud {

void RespawningUIPanel::Awake() {
    // TODO: issue 8 makes the next-target and previous-target spectator commands.
}

void RespawningUIPanel::OnEnable() {
    // TODO: issue 8 makes the respawn button unpressable and hides the spectator controls.
}

void RespawningUIPanel::OnDisable() {
    // TODO: issue 8 cancels the button closer and the countdown.
}

void RespawningUIPanel::EnableInUi(bool isEnable, bool respawnable, std::function<void()> action) {
    // TODO: issue 8 shows or hides the panel, with the countdown when respawnable.
}

void RespawningUIPanel::DisableInUi() {
    // TODO: issue 8 hides the panel without respawning.
}

// TODO: issue 8 builds the panel and its buttons.
void RespawningUIPanel::OnRoundLimitReachedAndRoundCompleted() {}

void RespawningUIPanel::RespawnButtonPressed() {
    // TODO: issue 8 respawns behind a screen fade.
}

void RespawningUIPanel::OnDisconnectButton() {
    // TODO: issue 8 stops the countdown and hides the panel.
}

void RespawningUIPanel::AdOpened() {
    // TODO: issue 8 pauses the countdown.
}

void RespawningUIPanel::AdClosed() {
    // TODO: issue 8 resumes the countdown.
}

void RespawningUIPanel::OnDeadCameraEffectCompleted() {
    // TODO: issue 8 shows the spectator controls and runs the next-target command.
}

void RespawningUIPanel::OnNextPlayerForSpectatorCameraButtonClicked() {
    // TODO: issue 8 runs the next-target command.
}

void RespawningUIPanel::OnPrevPlayerForSpectatorCameraButtonClicked() {
    // TODO: issue 8 runs the previous-target command.
}

void RespawningUIPanel::OnChangeCameraViewButtonClicked() {
    // TODO: issue 8 changes the camera through the HUD's camera button.
}

void RespawningUIPanel::EnableSpectatorControllers(bool enable) {
    // TODO: issue 8 shows or hides the spectator controls.
}

void RespawningUIPanel::StartRespawnCountDown() {
    // TODO: issue 8 starts the countdown tween and the button closer.
}

void RespawningUIPanel::StopRespawnCountDown() {
    // TODO: issue 8 cancels the countdown and hides its text.
}

void RespawningUIPanel::CallRespawn() {
    // TODO: issue 8 runs the stored respawn action once and hides the panel.
}

engine::Sequence RespawningUIPanel::RespawnButtonCloser(float seconds) {
    // TODO: issue 8 makes the respawn button unpressable after the wait.
    co_return;
}

engine::Sequence RespawningUIPanel::EnableRespawnButtonAfter(float seconds) {
    // TODO: issue 8 makes the respawn button pressable while the round has more than 5 s left.
    co_return;
}

}  // namespace hud
