/*
 * Drives three pieces of weapon feedback that share no state with each other. The reload ring runs
 * as a frame-by-frame sequence that owns the canvas while it fills. The clip gauge takes its step
 * from OnWeaponChanged, turns its parts in RotateTransforms, and hides by timeout or once the clip
 * is spent, with canvasEnabled mirroring its canvas. The gun status widget holds almost no logic:
 * it passes pictures to the sprite manager, ammunition text to a command, and weapon changes to
 * the weapon set manager.
 */
#include "game/hud/weapon_indicators.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/math/quaternion.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/hud/player_ui_manager.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapon_set.h"

namespace hud {

namespace {
// Part of the sprite's key: loading and releasing must build the same path, or the reference taken
// is not the one returned.
constexpr const char* kMaskGunFolder = "MaskGun/";
}  // namespace

// ---- ReloadingIndicatorUI ----

void ReloadingIndicatorUI::StartReloading(float reloadTime) {
    if (!showReloadingAnim) return;
    // Two fills running at once would both write the fill amount, and the older one would hide the
    // ring early.
    reloadingAnimation.Kill();
    reloadingAnimation = engine::Timing::Run(ReloadingAnimation(reloadTime)).CancelWith(Object());
}

void ReloadingIndicatorUI::StopReloadingAnimation() {
    // A killed sequence does not reach its own hiding step, so the canvas is switched off here.
    reloadingAnimation.Kill();
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

engine::Sequence ReloadingIndicatorUI::ReloadingAnimation(float reloadTime) {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    if (engine::Image* fill = reloadFillImage.Get()) fill->fillAmount = 0;
    float progress = 0;
    for (;;) {
        co_await engine::NextFrame();
        // With a reload of 2 seconds and frames of 0.5, progress goes 0.25, 0.5, 0.75 and then 1,
        // where the ring hides without drawing the full circle. A time of zero or less counts as
        // done after one frame.
        progress += reloadTime > 0 ? engine::Time::Delta() / reloadTime : 1;
        if (progress >= 1) {
            if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
            co_return;
        }
        if (engine::Image* fill = reloadFillImage.Get()) fill->fillAmount = std::clamp(progress, 0.f, 1.f);
    }
}

// ---- GunClipIndicator ----

void GunClipIndicator::OnEnable() { lastActivityTime = engine::Time::Now(); }

void GunClipIndicator::Update() {
    // canvasEnabled is tested first so that the canvas is switched off once, not on every frame
    // after the timeout.
    if (canvasEnabled && engine::Time::Now() - lastActivityTime > disableTimeOut) {
        canvasEnabled = false;
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    }
}

void GunClipIndicator::EnableGunClip(weapons::WeaponType type, bool enable) {
    // Any call restarts the timeout, even one that hides the gauge or names a type that is not
    // allowed.
    lastActivityTime = engine::Time::Now();
    const PlayerUiManager* owner = playerUiManager.Get();
    // Without an owner there is no list to check, so every type is allowed.
    bool allowed = !owner;
    if (owner)
        allowed = std::find(owner->allowedWeaponTypes.begin(), owner->allowedWeaponTypes.end(), type) !=
                  owner->allowedWeaponTypes.end();
    const bool wanted = enable && allowed;
    if (wanted == canvasEnabled) return;
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(wanted);
    canvasEnabled = wanted;
}

void GunClipIndicator::OnWeaponChanged(int clipSize, int currentAmmo) {
    // A clip of nothing has no steps to show; the gauge then stays at rest.
    if (clipSize <= 0) {
        ResetTransforms();
        return;
    }
    // A clip of 8 with a maxAngle of 40 gives 5 degrees a shot; with 6 rounds left the parts start
    // at 2 * 5 = 10 degrees.
    angleForEachFire = maxAngle / static_cast<float>(clipSize);
    ResetTransforms();
    const float spent = static_cast<float>(clipSize - currentAmmo) * angleForEachFire;
    for (const auto& part : transformsToRotate)
        if (engine::Transform* t = part.Get()) t->SetLocalRotation(engine::Quaternion::Euler({0, 0, spent}));
}

void GunClipIndicator::RotateTransforms(float angle) {
    const engine::Quaternion turn = engine::Quaternion::Euler({0, 0, angle});
    // The turn is added to the present rotation, so the angle builds up from shot to shot until a
    // reset.
    for (const auto& part : transformsToRotate)
        if (engine::Transform* t = part.Get()) t->SetLocalRotation(t->LocalRotation() * turn);
    // front() must not be called on an empty vector.
    if (transformsToRotate.empty()) return;
    const engine::Transform* first = transformsToRotate.front().Get();
    // The first part stands for all, as they turn together. The half step absorbs rounding: at 5
    // degrees a shot and a maxAngle of 40 the limit is 37.5, so the seventh shot (35) keeps the
    // gauge and the eighth (40) hides it.
    if (first && first->LocalEulerAngles().z > maxAngle - 0.5f * angleForEachFire) {
        canvasEnabled = false;
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    }
}

void GunClipIndicator::ResetTransforms() {
    for (const auto& part : transformsToRotate)
        if (engine::Transform* t = part.Get()) t->SetLocalRotation(engine::Quaternion::Identity());
}

// Leaves angleForEachFire and the canvas alone: the clip size is the same, and showing the gauge
// is up to EnableGunClip.
void GunClipIndicator::ReloadEvent() { ResetTransforms(); }

// ---- GunStatusShower ----

void GunStatusShower::Awake() {
    // A command set beforehand is kept; the default is made only when there is none.
    if (!ammoTextCommand) ammoTextCommand = std::make_shared<weapons::UpdateCurrentGunAmmoTextInUI2>();
}

void GunStatusShower::OnEnable() { SetGunAmmoText(); }

void GunStatusShower::SetGunImages(const std::string& weaponName, const std::string& previousWeaponName) {
    if (engine::Image* image = currentGunImage.Get())
        if (foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get())
            sprites->AssignSpriteFromPath(*image, kMaskGunFolder + weaponName);
    // Runs even when the image or the sprite manager is missing, so the text follows the gun
    // regardless of its picture.
    SetGunAmmoText();
}

std::shared_ptr<engine::Sprite> GunStatusShower::GetGunWhiteImage(const std::string& weaponName) {
    foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get();
    return sprites ? sprites->LoadSpriteAtPath(kMaskGunFolder + weaponName) : nullptr;
}

void GunStatusShower::ReleaseGunWhiteImage(const std::string& weaponName) {
    if (foundation::SpriteManager* sprites = foundation::SpriteManager::Instance.Get().Get())
        sprites->RemoveSprite(kMaskGunFolder + weaponName);
}

void GunStatusShower::SetGunAmmoText() {
    if (ammoTextCommand) ammoTextCommand->Execute();
}

void GunStatusShower::SetGunAmmoText(const std::string& current, const std::string& total) {}

void GunStatusShower::SetCurrentGunAmmoText(const std::string& text) {
    if (engine::Text* label = currentGunAmmoText.Get()) label->text = text;
}

void GunStatusShower::ChangeGunOption(const std::string& weaponName, foundation::WeaponCategory category) {
    weapons::WeaponSetManager::Instance().WeaponChangeRequest(weaponName);
}

void GunStatusShower::InGameWeaponPurchased(const std::string& weaponName, foundation::WeaponCategory category) {
    // Raised before the weapon set is told, so that code run by that call already sees it. Nothing
    // in this class lowers it again.
    _isWeaponInGamePurchased = true;
    weapons::WeaponSetManager::Instance().WeaponPurchasedInGame(weaponName);
}

void GunStatusShower::GunStatusClicked() {
    // The switch ability holds back only the tap; ChangeGunOption and InGameWeaponPurchased go
    // through regardless.
    if (_canSwitchWeapon) weapons::WeaponSetManager::Instance().SwitchWeaponFromWeaponSet();
}

}  // namespace hud
