/*
 * Shots and reloads run as sequences whose waits follow the clip lengths, with separate versions
 * for the two views. First person is gated by the clip player: while a fire, bolt or reload clip
 * plays, no new shot starts. Third person relies on canFire as well, which ThirdPersonShot clears
 * and which either that sequence or EjectShellAfter sets again. The telescopic sight is first
 * person only and is switched from the per-frame pose step.
 */
#include "game/weapons/scripts/sniper.h"

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/weapons/scripts/telescopic_sight.h"

namespace weapons {

namespace {
constexpr float kBoltShareOfFireClip = 0.45f;          ///< third person: of the fire clip before the bolt wait
constexpr float kBoltRestAfterCase = 0.5f;             ///< third person: seconds after a timed case
constexpr float kKickMin = -0.05f, kKickMax = -0.01f;  ///< first person: last-round kick along z
constexpr std::size_t kScopeElement = 3, kScopeCameraElement = 4, kScopeIdleElement = 5;
}  // namespace

sniper::sniper(CharacterType view) : WeaponScript(view) {
    setsGunDamage = false;
    fireClipAtOwnSpeed = true;
    spreadEveryFrame = view == CharacterType::FPS;
}

void sniper::Awake() {
    WeaponScript::Awake();
    // Has to be taken before the first EnableThirdPerson, which writes this rotation back to the
    // gun.
    if (!IsFirstPerson()) _startingLocalRotation = myTransform().LocalRotation();
}

void sniper::PoseAndSpread() {
    WeaponScript::PoseAndSpread();
    if (!IsFirstPerson()) return;
    // The sight's camera is part of the first-person rifle.
    SwitchTelescopicSight(canaim && AimInput(), scope.Get(), scopeIdle.Get(), &*scopeCamera);
}

bool sniper::FireGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays();
    // A copy without authority is never stopped here; for it, canFire in ThirdPersonShot is what
    // drops a shot.
    return HasAuthorityToUse() && (ChestInFireOrReload() || ClipPlayerPlays());
}

engine::Sequence sniper::setfire() {
    if (IsFirstPerson())
        co_await FirstPersonShot();
    else
        co_await ThirdPersonShot();
}

engine::Sequence sniper::ThirdPersonShot() {
    // While a bolt cycle runs further shots are dropped.
    if (!canFire) co_return;
    // Cleared before the first wait, so a second setfire started during the bolt cycle leaves at
    // the test above.
    canFire = false;
    const float fireSpeed = fireAnimationStateSpeed * fireAnimSpeed;
    if (currentammo >= 2) {
        Shoot();
        PlaySound(readySound);
        // With fireSpeed 1 and a 1 s fire clip this waits 0.45 s, and the default
        // ejectShellWaitTime adds 0.3 s, so canFire returns after 0.75 s. A slower state stretches
        // the first part: 0.8 makes it 0.54 s. fireSpeed has to stay below 2 for the wait to be
        // positive.
        co_await engine::Seconds(ClipLength(fireAnim) * kBoltShareOfFireClip * (2 - fireSpeed));
        co_await engine::Seconds(ejectShellWaitTime);
    } else {
        if (currentammo < 1) {
            reload();
            co_await engine::NextFrame();
        }
        Shoot();
        co_await engine::Seconds(ClipLength(fireAnim) * (2 - fireSpeed));
    }
    canFire = true;
}

engine::Sequence sniper::FirstPersonShot() {
    // canFire plays no part in this view. The bolt clip starts when the wait for the fire clip is
    // over, and FireGateCloses stays shut while it plays.
    if (currentammo >= 2) {
        Shoot();
        co_await engine::Seconds(ClipLength(fireAnim));
        SetClipSpeed(ejectshellAnim, ejectShellAnimSpeed);
        PlayClip(ejectshellAnim);
        PlaySound(readySound);
        co_await engine::Seconds(ClipLength(ejectshellAnim));
        co_return;
    }
    if (currentammo < 1) reload();
    Shoot();
    KickBack();
    co_await engine::Seconds(ClipLength(fireAnim));
}

void sniper::KickBack() {
    // The kick is added to the stored position, then the whole position is written: a z of 0.30
    // ends between 0.25 and 0.29.
    _tempLocalPosition.z += engine::Random::Range(kKickMin, kKickMax);
    myTransform().SetLocalPosition(_tempLocalPosition);
}

void sniper::ReloadExecution() {
    if (!IsFirstPerson()) {
        RunBound(ThirdPersonReload());
        return;
    }
    RunBound(FirstPersonReload());
    PlaySound(reloadSound);
    PlayClip(reloadAnim);
}

engine::Sequence sniper::ThirdPersonReload() {
    // Half of the reload, used on both sides of MoveRounds: a 2 s clip at state speed 0.8 gives
    // 1.2 s per half, 2.4 s in all. A sequence that ends during the first half has moved no
    // rounds.
    const float wait = ClipLength(reloadAnim) * 0.5f * (2 - reloadAnimationStateSpeed);
    BeginReload();
    PlaySound(reloadSound);
    PlayReloadClip({reloadAnim, reloadSound, true});
    ReloadAnimation();
    co_await engine::Seconds(wait);
    MoveRounds();
    co_await engine::Seconds(wait);
    PlaySound(readySound);
    co_await engine::Seconds(ejectShellWaitTime);
    EndReload();
}

engine::Sequence sniper::FirstPersonReload() {
    const float half = ClipLength(reloadAnim) * 0.5f;
    BeginReload();
    PlaySound(reloadSound);
    PlayClip(reloadAnim);
    co_await engine::Seconds(half);
    MoveRounds();
    co_await engine::Seconds(half);
    PlaySound(readySound);
    SetClipSpeed(ejectshellAnim, ejectShellAnimSpeed);
    PlayClip(ejectshellAnim);
    // The reload ends only after the bolt clip, so it counts as running through the bolt as well.
    co_await engine::Seconds(ClipLength(ejectshellAnim));
    EndReload();
}

void sniper::EnableFirstPerson() {
    WeaponScript::EnableFirstPerson();
    // Enabling starts with the idle sight, whatever was showing when the rifle was put away;
    // PoseAndSpread switches it from then on. If either object is absent, both are left as they
    // are.
    if (scope && scopeIdle) {
        scope->SetActive(false);
        scopeIdle->SetActive(true);
    }
}

void sniper::EnableThirdPerson() {
    myTransform().SetLocalRotation(_startingLocalRotation);
    WeaponScript::EnableThirdPerson();
}

engine::Sequence sniper::EjectShellAfter(float waitTime) {
    co_await WeaponScript::EjectShellAfter(waitTime);
    if (IsFirstPerson()) co_return;
    // Second way for canFire to come back: 0.5 s after the base sequence ends, independent of how
    // far ThirdPersonShot has got.
    co_await engine::Seconds(kBoltRestAfterCase);
    canFire = true;
}

void sniper::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (!IsFirstPerson()) {
        TakeThirdPersonReferences(references);
        return;
    }
    TakeFirstPersonReferences(references);
    // Both sight parts are fetched as plain components and only their objects kept, so any
    // component on them will do. The list must hold them at elements 3 and 5, with the camera at
    // 4.
    scope = &ReferenceAt<engine::Component>(references, kScopeElement).Object();
    scopeCamera = &ReferenceAt<engine::Camera>(references, kScopeCameraElement);
    // The sight's camera stays off until SwitchTelescopicSight takes charge of it.
    scopeCamera->Object().SetActive(false);
    scopeIdle = &ReferenceAt<engine::Component>(references, kScopeIdleElement).Object();
}

}  // namespace weapons
