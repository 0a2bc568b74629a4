/*
 * Fills in the gun's own steps of the common weapon script: clips, fire and reload gates, sight,
 * muzzle flash and references. SetReferences finds what the copy owns, and the flags it sets let
 * later steps skip a missing clip player or sight. The first-person gates wait for the clip
 * player; the third-person gates hold back only a copy with authority and look at the character's
 * chest layer.
 */
#include "game/weapons/scripts/generic_shooter.h"

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "game/weapons/scripts/telescopic_sight.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr float kMuzzleFlashTime = 0.05f;  ///< seconds
constexpr std::size_t kScopeElement = 3, kScopeCameraElement = 4, kScopeIdleElement = 5;
}  // namespace

genericShooter::genericShooter() : WeaponScript(CharacterType::FPS) {
    showsAimWhenReady = true;
    OnMessage("flashthemuzzle", &genericShooter::flashthemuzzle);
}

void genericShooter::Awake() {
    WeaponScript::Awake();
    // Both views take the main camera; a third-person copy rests where it was placed.
    if (recoilCamera) _currentMainCamera = recoilCamera->GetComponent<engine::Camera>();
    if (!IsFirstPerson()) normalposition = myTransform().LocalPosition();
}

void genericShooter::FirstFrame() {
    if (gunClipTransform) gunclipStartingLocalPosition = gunClipTransform->LocalPosition();
    nextField = normalFOV;
    if (_animationAvailable) StopClipPlayer();
    weaponnextfield = weaponnormalFOV;
    inaccuracy = spreadNormal;
    onstart();
    _tempLocalPosition = normalposition;
    myTransform().SetLocalPosition(normalposition);
}

void genericShooter::PlayReady() { PlaySound(readySound); }

// Third person leaves the throw open; first person needs a clip player that is not in the reload
// clip.
bool genericShooter::GrenadeAllowedByGun() const {
    return !IsFirstPerson() || (_animationAvailable && !ClipPlays(reloadAnim));
}

void genericShooter::PoseAndSpread() {
    WeaponScript::PoseAndSpread();
    const bool aiming = canaim && AimInput();
    SwitchTelescopicSight(aiming, _scopeAvailable ? scope.Get() : nullptr,
                          _scopeIdleAvailable ? scopeIdle.Get() : nullptr, scopeCamera.Get());
}

void genericShooter::ShowAimWhileReady() { inventory->ShowAim(weaponaimFOV != weaponnextfield); }

// A third-person copy without authority is not held back here, so its shots do not wait for its
// own animation state.
bool genericShooter::FireGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays();
    return HasAuthorityToUse() && (ChestInFireOrReload() || (_animationAvailable && ClipPlayerPlays()));
}

void genericShooter::PlayFireClip() {
    if (!isGunFireReloadAnimationsPlayable || !_animationAvailable) return;
    SetClipSpeed(fireAnim, fireAnimationStateSpeed * fireAnimSpeed);
    PlayClip(fireAnim);
}

bool genericShooter::ReloadRefused() {
    if (IsFirstPerson()) return ClipPlayerPlays() || !canreload || isreloading;
    return HasAuthorityToUse() && (ChestInFireOrReload() || isreloading);
}

// The wait shrinks linearly as the speed rises: a 2 s clip waits 2 s at speed 1, 1.6 s at 1.2 and
// 3 s at 0.5. At speed 2 nothing is left of it, so the speed has to stay below that.
float genericShooter::ReloadWaitOf(const std::string& clip) const {
    return ClipLength(clip) * (2 - reloadAnimationStateSpeed);
}

void genericShooter::PlayReloadClip(const ReloadChoice& choice) {
    if (!IsFirstPerson()) SetClipSpeed(choice.clip, reloadAnimationStateSpeed);
    if (isGunFireReloadAnimationsPlayable) PlayClip(choice.clip);
}

void genericShooter::OnEnable() {
    if (!IsFirstPerson()) SetRuntimeAnimatorController();
    SetShown(gunClipTransform, false);
    SetShown(defaultGunClipTransform, true);
    if (_animationAvailable) {
        // A gun disabled in the middle of a shot comes back in the fire clip's last pose, with no
        // clip left running to close the first-person gates.
        PoseClipPlayerAtEnd(fireAnim);
        StopClipPlayer();
    }
    _tempLocalPosition = myTransform().LocalPosition();
    if (IsFirstPerson() && scope && scopeIdle) {
        scope->SetActive(false);
        scopeIdle->SetActive(true);
    }
}

void genericShooter::doRetract() {
    if (playHideAnimation && !hideAnim.empty() && _animationAvailable) PlayClip(hideAnim);
}

// Element 0 may hold no clip player. A third-person list then gives the default magazine and hands
// its last element to Mount, whatever its length. A first-person list may end after the muzzle:
// with four elements there is a sight, but no sight camera and no idle sight.
void genericShooter::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = OptionalReferenceAt<engine::Animation>(references, 0);
    _animationAvailable = static_cast<bool>(myanimation);
    if (!IsFirstPerson()) {
        defaultGunClipTransform = &ReferenceAt<engine::Transform>(references, 1);
        Mount(ReferenceAt<engine::Component>(references, references.size() - 1), gunClipTransform.Get(), false);
        return;
    }
    shellPos = &ReferenceAt<engine::Transform>(references, 1);
    muzzle = &ReferenceAt<engine::Transform>(references, 2);
    if (references.size() > kScopeElement) scope = &ReferenceAt<engine::Component>(references, kScopeElement).Object();
    if (references.size() > kScopeCameraElement) {
        scopeCamera = &ReferenceAt<engine::Camera>(references, kScopeCameraElement);
        // The camera starts switched off; PoseAndSpread passes it on with the aim state.
        scopeCamera->Object().SetActive(false);
    }
    if (references.size() > kScopeIdleElement)
        scopeIdle = &ReferenceAt<engine::Component>(references, kScopeIdleElement).Object();
    _scopeAvailable = static_cast<bool>(scope);
    _scopeIdleAvailable = static_cast<bool>(scopeIdle);
}

void genericShooter::flashthemuzzle() { RunBound(FlashMuzzleBriefly()); }

engine::Sequence genericShooter::FlashMuzzleBriefly() {
    SetShown(muzzle, true);
    // 0.05 s is about three frames at 60 frames a second.
    co_await engine::Seconds(kMuzzleFlashTime);
    SetShown(muzzle, false);
}

}  // namespace weapons
