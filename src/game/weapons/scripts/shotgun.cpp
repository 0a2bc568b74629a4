/*
 * Each hook that WeaponScript calls picks the branch of the copy's view, and the shot and the
 * reload run as sequences that wait out their clips. A shot goes from the fire gate through
 * setfire to the view's own shot sequence, which may ask for a reload on an empty tube. The
 * third-person gate and reload refusal both rest on the chest layer's state and apply that test
 * only on the copy with authority. Enabling, disabling and grenade throws share
 * _isGrenadeThrowing, which decides whether the character's controller is put back.
 */
#include "game/weapons/scripts/shotgun.h"

#include "engine/anim/animation.h"
#include "game/foundation/behaviour_extension.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

namespace {
constexpr float kThirdPersonFireClipSpeed = 0.6f;  ///< of fireAnimationStateSpeed
constexpr float kShellInShare = 0.4f;              ///< of a one-shell clip before the shell is in
constexpr float kControllerDelay = 0.05f;          ///< seconds after enabling
constexpr std::size_t kHandShellElement = 3;
}  // namespace

shotgun::shotgun(CharacterType view) : WeaponScript(view) {
    fireClipAtOwnSpeed = true;
    dryFireEveryFrame = view != CharacterType::FPS;
    shellForce = {};
    shellTorque = {};
}

// ---- readiness ----

void shotgun::FirstFrame() {
    // Third person does not run the base first frame, so it sets its own spread and calls onstart
    // itself.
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
    // The hand starts empty; FirstPersonReload shows the shell only while one is on its way in.
    if (IsFirstPerson()) SetShown(handshell, false);
    WeaponScript::onstart();
}

// ---- a shot ----

bool shotgun::ChestInAim() { return ReadChestState() == trooperAimHash; }

// In third person a copy without authority is never held back here, so its own chest state cannot
// swallow a shot it has to show.
bool shotgun::FireGateCloses() {
    // Tested before the empty tube: the reload an empty tube asks for needs the same aim state.
    if (!IsFirstPerson()) return HasAuthorityToUse() && !ChestInAim();
    return WeaponScript::FireGateCloses();
}

engine::Sequence shotgun::setfire() {
    if (IsFirstPerson())
        co_await FirstPersonShot();
    else
        co_await ThirdPersonShot();
}

engine::Sequence shotgun::ThirdPersonShot() {
    // The count is read before Shoot: 2 shells or more lead to the pump, 1 takes the short path.
    // At 0 a copy with authority reloads instead, while one without it still goes on to Shoot.
    if (currentammo < 2) {
        if (currentammo < 1 && HasAuthorityToUse()) {
            reload();
            co_return;
        }
        // The last shell is not pumped.
        Shoot();
        // The factor 2 - speed lengthens the wait as the state slows: speed 1 gives one clip
        // length, 0.8 gives 1.2.
        co_await engine::Seconds(ClipLength(fireAnim) * (2 - fireAnimationStateSpeed));
        co_return;
    }
    Shoot();
    PlayClip(pumpAnim);  // takes over from the fire clip
    co_await engine::Seconds(ClipLength(pumpAnim));
    PlaySound(pumpSound);
}

engine::Sequence shotgun::FirstPersonShot() {
    // Taken before Shoot, so the decision rests on the count the shot started with: 2 pumps, 1
    // does not.
    const bool pumps = currentammo >= 2;
    Shoot();
    if (!pumps) co_return;  // the last shell: the fire clip alone gates the next request
    co_await PumpAfterFireClip(pumpSound, pumpAnim);
}

void shotgun::PlayFireClip() {
    if (IsFirstPerson()) {
        WeaponScript::PlayFireClip();
        return;
    }
    SetClipSpeed(fireAnim, fireAnimationStateSpeed * kThirdPersonFireClipSpeed);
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
    // The aim test binds only the copy with authority; canreload and isreloading bind both kinds.
    return (HasAuthorityToUse() && !ChestInAim()) || !canreload || isreloading;
}

void shotgun::SetReloadBarTime() {
    // With the default values first person passes 0.875 / 3, about 0.29 s per shell, and third
    // person the full 0.875 s; pumpingTime is passed undivided in both.
    SetRoundByRoundReloadBar(IsFirstPerson() ? perBulletReloadTime / reloadSpeed : perBulletReloadTime, pumpingTime);
}

void shotgun::ReloadExecution() { RunBound(IsFirstPerson() ? FirstPersonReload() : ThirdPersonReload()); }

engine::Sequence shotgun::ThirdPersonReload() {
    const float rs = reloadAnimationStateSpeed;
    const float clipSpeed = rs * reloadSpeed;
    BeginReload();
    SetClipSpeed(toreloadAnim, clipSpeed);
    PlayClip(toreloadAnim);
    SetAnimatorFloat("reloadAnimationSpeed", clipSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
    // With rs 1 and reloadSpeed 3 this waits a third of the clip length; with rs 0.8 it is 1.2 /
    // 3, or 0.4 of it.
    co_await engine::Seconds(ClipLength(toreloadAnim) * (2 - rs) / reloadSpeed);
    // Tested before each shell, so a reload with nothing to insert goes straight to closing. The
    // loop ends only because LoadOneRound brings LoadingDone closer.
    while (!LoadingDone()) {
        SetClipSpeed(reloadonceAnim, clipSpeed);
        PlayClip(reloadonceAnim);
        SetAnimatorTrigger("ReloadOnce");
        // At rs 1 this is 0.4 of the clip length whatever reloadSpeed is. The rest of the clip is
        // not waited for: once the shell is in, the next pass restarts the clip or the closing
        // pump replaces it.
        co_await engine::Seconds(ClipLength(reloadonceAnim) * ((1 - rs) / reloadSpeed + 1) * kShellInShare);
        PlaySound(reloadonceSound);
        LoadOneRound();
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
    while (!LoadingDone()) {
        // The real duration of one shell clip, split 0.4 to 0.6 around the loading: a 0.9 s clip
        // at speed 3 lasts 0.3 s, so the shell counts after 0.12 s and the next pass starts 0.18 s
        // later. reloadSpeed is a divisor and must stay above zero.
        const float once = ClipLength(reloadonceAnim) / reloadSpeed;
        SetClipSpeed(reloadonceAnim, reloadSpeed);
        PlayClip(reloadonceAnim);
        PlaySound(reloadonceSound);
        SetShown(handshell, true);
        co_await engine::Seconds(kShellInShare * once);
        LoadOneRound();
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
    // Set before the base call, so that if the throw disables the gun, DisableThirdPerson already
    // sees the flag and leaves the controller on. EndGrenadeThrow clears it in the reverse order,
    // after the base call.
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

void shotgun::GetDefaultRunTimeAnimatorController() { RememberCharacterController(defaultRuntimeAnimatorController); }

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
    // The order of the list is a contract with whoever fills it: third person reads just the
    // animation at element 0, first person also needs the hand shell at element 3.
    if (!IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        return;
    }
    TakeFirstPersonReferences(references);
    handshell = &ReferenceAt<engine::Transform>(references, kHandShellElement);
}

}  // namespace weapons
