// The HUD's controls: posture and camera buttons, the consumable panel and its items, the med kit,
// the dropped-gun prompt and the detonation button.

#include "game/hud/in_game_play_ui.h"

namespace hud {

void InGamePlayUi::CanvasResolutionsSet() {
    // TODO: issue 8 picks the consumable and mission panel positions for the screen class.
}

void InGamePlayUi::OnCrouchButtonClicked() {
    // TODO: issue 8 swaps to the stand button 0.1 s later.
}

void InGamePlayUi::OnStandButtonClicked() {
    // TODO: issue 8 swaps to the crouch button 0.1 s later.
}

void InGamePlayUi::OnChangeCameraViewButtonClicked() {
    // TODO: issue 8 runs cameraModeChangerCommand while more than 6 s of the round remain.
}

void InGamePlayUi::EnableCameraChangeButton(bool show) {
    // TODO: issue 8 shows or hides the camera button's parent group.
}

void InGamePlayUi::ManageButtonsOnEnable() {
    // TODO: issue 8 holds the camera button and the gun status back for the spawn shield time.
}

void InGamePlayUi::OnFreezeTimeStart() {
    // TODO: issue 8 times the buttons for the new round.
}

void InGamePlayUi::SetAmmoExplosiveCounter(int count) {
    // TODO: issue 8 re-positions the panel through explosivePanel.
    ammoExplosiveCounter = count;
}

void InGamePlayUi::ExplosiveMenuOpen() {
    // TODO: issue 8 slides the consumable panel open or closed.
}

void InGamePlayUi::CloseExplosiveMenu() {
    // TODO: issue 8 closes the consumable panel when open.
}

void InGamePlayUi::NonLauncherWeaponButtonClicked(const std::string& weaponName) {
    // TODO: issue 8 asks for the weapon, counts the use for missions, logs the click and closes the panel.
}

void InGamePlayUi::OnNonLauncherWeaponRequested(const std::string& weaponName) {
    // TODO: issue 8 raises nonLauncherWeaponRequested.
}

void InGamePlayUi::OnMedkitUsed() {
    // TODO: issue 8 raises medKitUsed.
}

void InGamePlayUi::SetNonLauncherIconsAndCounts() {
    // TODO: issue 8 refreshes the items, their counts, the panel position and the med kit button.
}

void InGamePlayUi::CheckExplosiveCount() {
    // TODO: issue 8 hides the items that are used up or not owned.
}

void InGamePlayUi::SetGrenadeAndRemoterC4CountsInUI() {
    // TODO: issue 8 writes the frag and remote counts.
}

void InGamePlayUi::OnMedKitButtonClicked() {
    // TODO: issue 8 uses a med kit below the threshold and within the life's limit.
}

engine::Sequence InGamePlayUi::MedKitButtonAnimation() {
    // TODO: issue 8 shrinks the med kit button and brings it back while another may be used.
    co_return;
}

// TODO: issue 8 shows the dropped-gun panel with the owner's name, the picture "GunImage/<gun>"
// and the pulsing pro-pack hint; until then only what the panel would show is kept.
void InGamePlayUi::WeaponPickupCollision(bool show, const std::string& gunOwnerName, const std::string& gunName,
                                         std::function<void()> action, bool propack) {
    pickupPanelShown = show;
    pickupOwnerName = gunOwnerName;
    pickupGunName = gunName;
    pickupProPackHint = propack;
    if (action) pickupAction = std::move(action);
}

void InGamePlayUi::PickupGun() {
    std::function<void()> action = std::move(pickupAction);
    pickupAction = nullptr;
    if (action) action();
    pickupPanelShown = false;
}

void InGamePlayUi::StartRemoterFireButtonFading() {
    // TODO: issue 8 fades the remote-bomb fire button between 0 and 1, a cycle each 0.5 s.
}

void InGamePlayUi::StopRemoterButtonFading() {
    // TODO: issue 8 stops the fading and shows the button fully.
}

}  // namespace hud
