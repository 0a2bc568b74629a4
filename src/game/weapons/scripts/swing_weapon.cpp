/*
 * Provides the building blocks from which a swung weapon assembles its frame and its swing.
 * Readying runs from onstart through the shooter's settings to ReadyWeapon, and doNormal repeats
 * it when the weapon comes back from being retracted. A swing is announced at once, while its hit
 * waits in firedelayed. In third person the weapon's controller goes on after enabling and comes
 * off on disabling, with defaultRuntimeAnimatorController holding what to restore and
 * _isGrenadeThrowing suppressing the restore.
 */
#include "game/weapons/scripts/swing_weapon.h"

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

namespace {
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
constexpr int kNoAmmunition = -1;          ///< tells the slots there is nothing to count
}  // namespace

SwingWeapon::SwingWeapon(CharacterType view) : WeaponScript(view) {
    inaccuracy = 0.02f;
    force = 500;
    damage = 50;
    range = 2;
    speed = 2;
    projectilecount = 1;
    normalFOV = 65;
    weaponnormalFOV = 32;
    spreadEveryFrame = false;
}

void SwingWeapon::Awake() {
    WeaponScript::Awake();
    // The gun camera sits under the main camera.
    if (!IsFirstPerson() || !weaponcamera) return;
    if (engine::SceneObject* above = weaponcamera->Object().Parent())
        _currentMainCamera = above->GetComponent<engine::Camera>();
}

void SwingWeapon::SeedGun() { Properties().SetDamage(damage); }

void SwingWeapon::onstart() {
    retract = false;
    // Stopped before ReadyWeapon starts the ready clip; the other way round, this would cut that
    // clip off.
    if (IsFirstPerson()) StopClipPlayer();
    HandSettingsToShooter();
    ReadyWeapon();
}

void SwingWeapon::ReadyWeapon() {
    inventory->InitCurrentWeaponAmmo(kNoAmmunition);
    inventory->ShowAim(false);
    PlaySound(kMeleeSound);
    if (IsFirstPerson()) PlayClip(ReadyClip());
}

void SwingWeapon::doNormal() {
    if (aimHelper) aimHelper->MaroVaroAvyo(true);
    retract = false;
    onstart();
}

void SwingWeapon::doRetract() {
    if (aimHelper) aimHelper->MaroVaroAvyo(false);
    WeaponScript::doRetract();
}

void SwingWeapon::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (IsFirstPerson()) myanimation = &ReferenceAt<engine::Animation>(references, 0);
}

void SwingWeapon::BeginGrenadeThrow() {
    // Set before the base call so that PutDefaultControllerBack already sees it if the throw
    // disables the weapon. The next EnableWithOwnController clears it, not the end of the throw.
    if (!IsFirstPerson()) _isGrenadeThrowing = true;
    WeaponScript::BeginGrenadeThrow();
}

void SwingWeapon::AnnounceSwing() {
    inventory->FireWeapon();
    PlaySound(kMeleeSound);
}

engine::Sequence SwingWeapon::firedelayed(float waitTime) {
    co_await engine::Seconds(waitTime);
    // The shooter is looked up after the wait, so one that has gone in the meantime means a swing
    // without a hit.
    if (raycastfire* shooter = weaponfirer.Get()) shooter->fireMelee();
}

void SwingWeapon::PoseTowards(float retractStep) {
    if (!IsFirstPerson()) return;
    if (retract)
        MoveGunTowards(retractPos, retractStep);
    else
        MoveGunTowards(normalposition, _step);
}

void SwingWeapon::RestingFrameStart() {
    if (IsFirstPerson()) {
        TrackFrameTime();
        TargetRestFields();
        Zoom();
    }
    HandleGrenadeRequest();
    PoseTowards(2 * _step);
}

const std::string& SwingWeapon::AnyOf(const std::vector<std::string>& names) {
    // Static because a reference is returned: the empty string has to outlive the call. For a
    // filled list the reference points into the caller's vector and lasts only as long as that
    // element.
    static const std::string kNone;
    if (names.empty()) return kNone;
    // The indexing relies on Range leaving out its upper bound: three names must give 0, 1 or 2.
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

void SwingWeapon::CrossFadeTo(const std::string& clip) {
    if (engine::Animation* clips = myanimation.Get()) clips->CrossFade(clip);
}

void SwingWeapon::EnableWithOwnController() {
    _isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void SwingWeapon::SwapInController(const std::shared_ptr<engine::RuntimeAnimatorController>& own) {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character || !character->animator || !own) return;
    // Without this test a repeated call could remember the weapon's own controller as the default,
    // and disabling would then restore the wrong one.
    if (character->animator->RuntimeController() == own) return;
    // Remembered before the swap, while the character still has its earlier controller.
    defaultRuntimeAnimatorController = character->overrideController;
    character->SetRuntimeAnimatorController(own);
}

bool SwingWeapon::PutDefaultControllerBack() {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    // During a throw the weapon's controller stays on the character. A true result means that a
    // character was found and no throw was running, even when no default had been remembered.
    if (!character || _isGrenadeThrowing) return false;
    // Before the weapon's controller went on there is nothing to put back; handing the character
    // no controller at all would stop its animation.
    if (defaultRuntimeAnimatorController) character->SetRuntimeAnimatorController(defaultRuntimeAnimatorController);
    return true;
}

void SwingWeapon::GetDefaultRunTimeAnimatorController() {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        defaultRuntimeAnimatorController = character->overrideController;
}

}  // namespace weapons
