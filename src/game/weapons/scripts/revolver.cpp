/*
 * Runs both views of the gun from one class, branching on IsFirstPerson(). ReloadExecution picks a
 * coroutine that opens the cylinder, calls LoadOneRound once per pass until LoadingDone, then
 * closes it, all between BeginReload and EndReload. bulletactivator links the first-person
 * coroutine to ShowRounds; ChamberClip reads the same kLoadingOrder, so the clip played and the
 * round that appears belong to one chamber. In the third person, enabling puts the gun's animator
 * controller on the character and disabling gives the remembered one back, except during a grenade
 * throw.
 */
#include "game/weapons/scripts/revolver.h"

#include <array>

#include "engine/anim/animation.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/player_rotation.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
/// The order in which the chambers are loaded (and shown): chamber 5 first, chamber 1 last.
constexpr std::array<int, 6> kLoadingOrder = {5, 6, 3, 4, 2, 1};
constexpr float kOpenWaitShare = 0.6f;     ///< of the opening clip before the loaded chambers show
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
// bullet1 comes from element 3 and bullet6 from element 8.
constexpr std::size_t kFirstRoundElement = 3;
}  // namespace

revolver::revolver(CharacterType view) : WeaponScript(view) {}

void revolver::Awake() {
    WeaponScript::Awake();
    if (!IsFirstPerson() && recoilCamera) cameracontroller = recoilCamera->GetComponent<player::camerarotate>();
}

// The number must be 1 to 6; it is not checked here. The member itself is returned, which lets
// SetReferences assign through the call.
engine::Ref<engine::Transform>& revolver::Round(int number) {
    static constexpr std::array<engine::Ref<engine::Transform> revolver::*, kChambers> kRounds = {
        &revolver::bullet1, &revolver::bullet2, &revolver::bullet3,
        &revolver::bullet4, &revolver::bullet5, &revolver::bullet6};
    return this->*kRounds[static_cast<std::size_t>(number - 1)];
}

const std::string& revolver::ChamberClip(int loaded) const {
    static const std::string kNone;
    if (loaded < 0 || loaded >= kChambers) return kNone;
    static constexpr std::array<const std::string revolver::*, kChambers> kClips = {
        &revolver::reloadB1Anim, &revolver::reloadB2Anim, &revolver::reloadB3Anim,
        &revolver::reloadB4Anim, &revolver::reloadB5Anim, &revolver::reloadB6Anim};
    // With 2 rounds loaded, kLoadingOrder[2] is 3, so entry 2 of kClips, reloadB3Anim, is
    // returned.
    return this->*kClips[static_cast<std::size_t>(kLoadingOrder[static_cast<std::size_t>(loaded)] - 1)];
}

void revolver::PlayReady() {
    PlaySound(readySound);
    PlayClip(readyAnim);
}

void revolver::ShowRounds() {
    // A count outside 0 to 6 leaves the rounds as they are. With a count of 2, chambers 5 and 6
    // are shown and the other four hidden.
    if (!IsFirstPerson() || bulletactivator < 0 || bulletactivator > kChambers) return;
    for (int i = 0; i < kChambers; ++i)
        SetShown(Round(kLoadingOrder[static_cast<std::size_t>(i)]), i < bulletactivator);
}

void revolver::Shoot() {
    // cameracontroller stays empty when recoilCamera is not set; the shot then goes ahead without
    // the kick.
    if (!IsFirstPerson() && cameracontroller) cameracontroller->dorecoil(recoil);
    WeaponScript::Shoot();
}

bool revolver::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // The chest's state counts only on a copy with authority; other copies are held back by
    // canreload and isreloading alone.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

void revolver::SetReloadBarTime() {
    // With the default values a round takes 0.6 / 2 = 0.3 s of the bar in the first person and 0.6
    // s in the third.
    SetRoundByRoundReloadBar(IsFirstPerson() ? perBulletReloadTime / reloadSpeed : perBulletReloadTime,
                             extraReloadTime);
}

void revolver::ReloadExecution() { RunBound(IsFirstPerson() ? FirstPersonReload() : ThirdPersonReload()); }

engine::Sequence revolver::ThirdPersonReload() {
    const float rs = reloadAnimationStateSpeed;
    const float compensator = thirdPersonAnimationSpeedCompensator;
    BeginReload();
    PlaySound(toreloadSound);
    SetClipSpeed(toreloadAnim, rs);
    PlayClip(toreloadAnim);
    SetAnimatorFloat("reloadAnimationSpeed", rs - compensator);
    SetAnimatorTrigger("Reload");
    // The factor 2 - rs shortens the wait as the clip speeds up: at rs 1.2 it is 0.8, so 0.48 of
    // the clip's length passes here. rs has to stay below 2 for the wait to remain positive.
    co_await engine::Seconds(ClipLength(toreloadAnim) * (2 - rs) * kOpenWaitShare);
    // Tested before each round, so a reload with nothing to load goes straight from opening to
    // closing.
    while (!LoadingDone()) {
        SetClipSpeed(reloadonceAnim, rs * reloadSpeed);
        PlayClip(reloadonceAnim);
        SetAnimatorFloat("reloadOnceAnimationSpeed", reloadOnceAnimationStateSpeed * reloadSpeed - compensator);
        SetAnimatorTrigger("ReloadOnce");
        PlaySound(reloadonceSound);
        co_await engine::Seconds(ClipLength(reloadonceAnim) * (2 - rs) / reloadSpeed);
        LoadOneRound();
    }
    PlaySound(reloadlastSound);
    SetClipSpeed(reloadlastAnim, rs);
    PlayClip(reloadlastAnim);
    SetAnimatorFloat("reloadEndAnimationSpeed", reloadEndAnimationStateSpeed - compensator);
    SetAnimatorTrigger("ReloadEnd");
    co_await engine::Seconds(ClipLength(reloadlastAnim) * (2 - rs));
    EndReload();
}

engine::Sequence revolver::FirstPersonReload() {
    BeginReload();
    PlaySound(toreloadSound);
    PlayClip(toreloadAnim);
    co_await engine::Seconds(ClipLength(toreloadAnim) * kOpenWaitShare);
    // From here the count restarts at the rounds really in the clip, and the remaining 40 % of the
    // opening plays with it.
    bulletactivator = currentammo;
    co_await engine::Seconds(ClipLength(toreloadAnim) * (1 - kOpenWaitShare));
    while (!LoadingDone()) {
        // Past the sixth chamber there is no clip: the round still goes in, a frame later.
        const std::string& chamber = ChamberClip(bulletactivator);
        SetClipSpeed(chamber, reloadSpeed);
        PlayClip(chamber);
        PlaySound(reloadonceSound);
        // Raised before the wait, so the visible count leads the round that LoadOneRound adds once
        // the clip is over.
        bulletactivator += 1;
        co_await engine::Seconds(ClipLength(chamber) / reloadSpeed);
        LoadOneRound();
    }
    PlaySound(reloadlastSound);
    PlayClip(reloadlastAnim);
    co_await engine::Seconds(ClipLength(reloadlastAnim));
    EndReload();
}

void revolver::BeginGrenadeThrow() {
    // Set before the base class begins the throw, so that a DisableThirdPerson from then on leaves
    // the character's controller in place.
    if (!IsFirstPerson()) isGrenadeThrowing = true;
    WeaponScript::BeginGrenadeThrow();
}

void revolver::EnableThirdPerson() {
    PoseClipPlayerAtEnd(fireAnim);
    isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void revolver::ChangeAnimation() {
    PutControllerOnCharacter(revolverRuntimeAnimatorController, defaultRuntimeAnimatorController);
}

void revolver::GetDefaultRunTimeAnimatorController() { RememberCharacterController(defaultRuntimeAnimatorController); }

void revolver::DisableThirdPerson() {
    // During a throw both the controller and the animator speeds stay; EnableThirdPerson clears
    // the flag when the gun comes back.
    if (!thirdPersonAnimationController || isGrenadeThrowing) return;
    PutBackController(defaultRuntimeAnimatorController);
    SetAnimatorFloat("reloadAnimationSpeed", 1);
    SetAnimatorFloat("fireAnimationSpeed", 1);
}

void revolver::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (!IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        return;
    }
    TakeFirstPersonReferences(references);
    for (int number = 1; number <= kChambers; ++number)
        Round(number) =
            &ReferenceAt<engine::Transform>(references, kFirstRoundElement + static_cast<std::size_t>(number - 1));
}

}  // namespace weapons
