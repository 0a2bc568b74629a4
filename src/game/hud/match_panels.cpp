#include "game/hud/match_panels.h"

namespace hud {

// ---- DeadInformationPanel ----

void DeadInformationPanel::Start() {
    // TODO: issue 8 hides every free line but the first a second after creation.
}

void DeadInformationPanel::OnEnable() {
    // TODO: issue 8 frees and hides every line in scene order.
}

void DeadInformationPanel::OnDisable() {
    // TODO: issue 8 hides the showing lines.
}

// TODO: issue 8 builds the kill-feed lines (shooter, victim, the weapon's white icon,
// head-shot mark); ignored while the panel is hidden or without a weapon name.
void DeadInformationPanel::AddDeadEntry(const std::string& deadPlayer, const std::string& shooterPlayer,
                                        const std::string& weaponUsed, bool isHeadShot) {}

engine::Sequence DeadInformationPanel::RemoveEntryAfter(engine::Ref<DeadInformation> entry, float seconds) {
    // TODO: issue 8 frees the line after its second and hides the canvas when none shows.
    co_return;
}

engine::Sequence DeadInformationPanel::HideFreeEntriesAfter(float seconds) {
    // TODO: issue 8 hides every free line but the first.
    co_return;
}

// ---- KillRewardShower ----

void KillRewardShower::Start() {
    // TODO: issue 8 reads the XP per kill and per head shot from the remote configuration.
}

void KillRewardShower::ShowKillReward(bool isHeadShot) {
    // TODO: issue 8 queues a popup and starts one when none runs.
}

engine::Sequence KillRewardShower::ShowRewardAnimation(bool isHeadShot) {
    // TODO: issue 8 plays one popup and chains the next while some are queued.
    co_return;
}

// ---- DisconnectPanel ----

void DisconnectPanel::EnableUI() {
    // TODO: issue 8 shows the panel.
}

void DisconnectPanel::DisableUI() {
    // TODO: issue 8 hides the panel.
}

void DisconnectPanel::OnDisconnectButtonClicked() {
    // TODO: issue 8 runs the menu's back action at once, drops it and hides the panel.
}

void DisconnectPanel::OnContinueButtonClicked() {
    // TODO: issue 8 hides the panel.
}

// ---- QuitConfirmationPanel ----

void QuitConfirmationPanel::EnableUi(bool enable) {
    // TODO: issue 8 shows or hides the panel.
}

void QuitConfirmationPanel::OnYesButtonClicked() {
    // TODO: issue 8 quits the game.
}

void QuitConfirmationPanel::OnNoButtonClicked() {
    // TODO: issue 8 hides the panel in the middle of a screen fade.
}

}  // namespace hud
