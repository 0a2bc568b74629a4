#include "game/weapons/scripts/shotgun.h"

#include "engine/anim/animation.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

namespace {
constexpr float kThirdPersonFireClipSpeed = 0.6f;  ///< of fireAnimationStateSpeed
constexpr float kShellInShare = 0.4f;              ///< of a one-shell clip before the shell is in
constexpr float kControllerDelay = 0.05f;          ///< seconds after enabling
constexpr std::size_t kHandShellElement = 3;
}  // namespace

shotgun::shotgun(CharacterType view) : WeaponScript(view) {
    dryFireEveryFrame = view != CharacterType::FPS;
    shellForce = {};
    shellTorque = {};
}

// ---- readiness ----

void shotgun::FirstFrame() {
    if (IsFirstPerson()) {
        WeaponScript::FirstFrame();
        return;
    }
    startingLocalRotation = myTransform().LocalEulerAngles();
    StopClipPlayer();
    inaccuracy = spreadNormal;
    onstart();
}

void shotgun::onstart() {
    if (IsFirstPerson()) SetShown(handshell, false);
    WeaponScript::onstart();
}

// ---- a shot ----

bool shotgun::ChestInAim() { return ReadChestState() == trooperAimHash; }

void shotgun::fire() {
    if (IsFirstPerson()) {
        if (ClipPlayerPlays() || _shotRunning) return;
        RunBound(setfire());
        // Refused while the fire clip plays; the per-frame step reloads once the clips are over.
        if (currentammo <= 0) reload();
        return;
    }
    if (currentammo < 1 && HasAuthorityToUse()) {
        reload();
        return;
    }
    // The shotgun's chest layer fires only from its aim state.
    if (HasAuthorityToUse() && !ChestInAim()) return;
    RunBound(setfire());
}

engine::Sequence shotgun::setfire() {
    if (IsFirstPerson())
        co_await FirstPersonShot();
    else
        co_await ThirdPersonShot();
}

engine::Sequence shotgun::ThirdPersonShot() {
    if (currentammo < 2) {
        if (currentammo < 1 && HasAuthorityToUse()) {
            reload();
            co_return;
        }
        // The last shell is not pumped.
        Shoot();
        co_await engine::Seconds(ClipLength(fireAnim) * (2 - fireAnimationStateSpeed));
        co_return;
    }
    Shoot();
    PlayClip(pumpAnim);  // takes over from the fire clip
    co_await engine::Seconds(ClipLength(pumpAnim));
    PlaySound(pumpSound);
}

engine::Sequence shotgun::FirstPersonShot() {
    const bool pumps = currentammo >= 2;
    Shoot();
    if (!pumps) co_return;  // the last shell: the fire clip alone gates the next request
    _shotRunning = true;
    co_await engine::Seconds(ClipLength(fireAnim));
    PlaySound(pumpSound);
    PlayClip(pumpAnim);
    co_await engine::Seconds(ClipLength(pumpAnim));
    _shotRunning = false;
}

void shotgun::PlayFireClip() {
    if (!IsFirstPerson()) SetClipSpeed(fireAnim, fireAnimationStateSpeed * kThirdPersonFireClipSpeed);
    PlayClip(fireAnim);
}

void shotgun::FireAnimation() {
    if (IsFirstPerson()) return;
    SetAnimatorFloat("fireAnimationSpeed", fireAnimationStateSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Fire");
}

// ---- a reload ----

bool shotgun::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    return (HasAuthorityToUse() && !ChestInAim()) || !canreload || isreloading;
}

void shotgun::SetReloadBarTime() {
    // The estimate counts the whole reserve when it is smaller than the tube.
    const int shells = ammo >= clipSize ? clipSize - currentammo : ammo;
    const float perShell = IsFirstPerson() ? perBulletReloadTime / reloadSpeed : perBulletReloadTime;
    Properties().reloadTime = static_cast<float>(shells) * perShell + pumpingTime;
}

void shotgun::ReloadExecution() { RunBound(IsFirstPerson() ? FirstPersonReload() : ThirdPersonReload()); }

void shotgun::InsertShell() {
    if (currentammo >= clipSize || ammo < 1) return;
    ammo -= 1;
    currentammo += 1;
    WriteCountsOfOwnGun();
}

engine::Sequence shotgun::ThirdPersonReload() {
    const float rs = reloadAnimationStateSpeed;
    const float clipSpeed = rs * reloadSpeed;
    BeginReload();
    SetClipSpeed(toreloadAnim, clipSpeed);
    PlayClip(toreloadAnim);
    SetAnimatorFloat("reloadAnimationSpeed", clipSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
    co_await engine::Seconds(ClipLength(toreloadAnim) * (2 - rs) / reloadSpeed);
    while (!TubeDone()) {
        SetClipSpeed(reloadonceAnim, clipSpeed);
        PlayClip(reloadonceAnim);
        SetAnimatorTrigger("ReloadOnce");
        co_await engine::Seconds(ClipLength(reloadonceAnim) * ((1 - rs) / reloadSpeed + 1) * kShellInShare);
        PlaySound(reloadonceSound);
        InsertShell();
    }
    PlaySound(reloadlastSound);
    SetClipSpeed(pumpAnim, fireAnimationStateSpeed);
    PlayClip(pumpAnim);
    SetAnimatorTrigger("ReloadEnd");
    co_await engine::Seconds(ClipLength(pumpAnim) * (2 - fireAnimationStateSpeed));
    EndReload();
}

engine::Sequence shotgun::FirstPersonReload() {
    BeginReload();
    PlayClip(toreloadAnim);
    co_await engine::Seconds(ClipLength(toreloadAnim));
    while (!TubeDone()) {
        const float once = ClipLength(reloadonceAnim) / reloadSpeed;
        SetClipSpeed(reloadonceAnim, reloadSpeed);
        PlayClip(reloadonceAnim);
        PlaySound(reloadonceSound);
        SetShown(handshell, true);
        co_await engine::Seconds(kShellInShare * once);
        InsertShell();
        SetShown(handshell, false);
        co_await engine::Seconds((1 - kShellInShare) * once);
    }
    PlaySound(reloadlastSound);
    PlayClip(reloadlastAnim);
    co_await engine::Seconds(ClipLength(reloadlastAnim));
    EndReload();
}

// ---- a grenade throw, views ----

void shotgun::BeginGrenadeThrow() {
    if (!IsFirstPerson()) _isGrenadeThrowing = true;
    WeaponScript::BeginGrenadeThrow();
}

void shotgun::EndGrenadeThrow() {
    WeaponScript::EndGrenadeThrow();
    if (!IsFirstPerson()) _isGrenadeThrowing = false;
}

void shotgun::EnableThirdPerson() {
    PoseClipPlayerAtEnd(fireAnim);
    _isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void shotgun::ChangeAnimation() {
    PutControllerOnCharacter(shotgunRuntimeAnimatorController, defaultRuntimeAnimatorController);
}

void shotgun::GetDefaultRunTimeAnimatorController() {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        defaultRuntimeAnimatorController = character->overrideController;
}

void shotgun::DisableThirdPerson() {
    if (!_isGrenadeThrowing) PutBackController(defaultRuntimeAnimatorController);
}

void shotgun::ejectshellMethod() {
    if (IsFirstPerson())
        SpawnShell();
    else
        WeaponScript::ejectshellMethod();
}

void shotgun::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (!IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        return;
    }
    TakeFirstPersonReferences(references);
    handshell = &ReferenceAt<engine::Transform>(references, kHandShellElement);
}

}  // namespace weapons
