#include "game/hud/weapon_indicators.h"

#include "engine/render/texture.h"

namespace hud {

// ---- ReloadingIndicatorUI ----

void ReloadingIndicatorUI::StartReloading(float reloadTime) {
    // TODO: issue 8 restarts the ring's fill over the reload time.
}

void ReloadingIndicatorUI::StopReloadingAnimation() {
    // TODO: issue 8 kills the fill and hides the ring.
}

engine::Sequence ReloadingIndicatorUI::ReloadingAnimation(float reloadTime) {
    // TODO: issue 8 fills the ring frame by frame and hides it when full.
    co_return;
}

// ---- GunClipIndicator ----

void GunClipIndicator::OnEnable() {
    // TODO: issue 8 counts the enabling as activity.
}

void GunClipIndicator::Update() {
    // TODO: issue 8 hides the gauge after disableTimeOut seconds without activity.
}

void GunClipIndicator::EnableGunClip(weapons::WeaponType type, bool enable) {
    // TODO: issue 8 shows the gauge for allowed types only.
}

void GunClipIndicator::OnWeaponChanged(int clipSize, int currentAmmo) {
    // TODO: issue 8 sets the per-shot angle and turns the parts for the rounds already fired.
}

void GunClipIndicator::RotateTransforms(float angle) {
    // TODO: issue 8 turns every part and hides the gauge once the clip is empty.
}

void GunClipIndicator::ResetTransforms() {
    // TODO: issue 8 turns every part back to rest.
}

void GunClipIndicator::ReloadEvent() {
    // TODO: issue 8 turns every part back to rest.
}

// ---- GunStatusShower ----

void GunStatusShower::Awake() {
    // TODO: issue 8 makes the ammunition text command.
}

void GunStatusShower::SetGunImages(const std::string& weaponName, const std::string& previousWeaponName) {
    // TODO: issue 8 shows the gun's picture and refreshes the panel's ammunition text.
}

std::shared_ptr<engine::Sprite> GunStatusShower::GetGunWhiteImage(const std::string& weaponName) {
    // TODO: issue 8 loads "MaskGun/<weaponName>" through the sprite manager.
    return nullptr;
}

void GunStatusShower::SetGunAmmoText() {
    // TODO: issue 8 runs the ammunition text command.
}

void GunStatusShower::SetGunAmmoText(const std::string& current, const std::string& total) {}

// TODO: issue 8 asks the weapon set manager to change to the named weapon.
void GunStatusShower::ChangeGunOption(const std::string& weaponName, foundation::WeaponCategory category) {}

void GunStatusShower::InGameWeaponPurchased(const std::string& weaponName, foundation::WeaponCategory category) {
    // TODO: issue 8 marks the purchase and hands the weapon to the weapon set manager.
}

// TODO: issue 8 switches the player to the next gun of the weapon set while switching is allowed.
void GunStatusShower::GunStatusClicked() {}

}  // namespace hud
