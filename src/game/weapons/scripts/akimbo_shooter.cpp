/*
 * Runs a pair of pistols that fire in turn, in first and third person, on top of the firing and
 * reload flow of WeaponScript. One flag, fireleft, picks the muzzle, clip and trigger of each shot
 * and flips at its end. First person plays the clips of a single model; third person drives two
 * models and swaps the character's animator controller while the weapon is out. Many overrides
 * therefore branch on the view first. A companion component draws the left pistol's laser by
 * copying the end point of the right one.
 */
#include "game/weapons/scripts/akimbo_shooter.h"

#include "engine/anim/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

namespace {
constexpr float kIkResetDelay = 0.5f;      ///< seconds after aiming is allowed again
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
constexpr float kMuzzleFlashTime = 0.05f;  ///< seconds a timed flash shows
// Places in the reference list of the first-person view; place 0 holds the clip player.
constexpr std::size_t kShellPos1 = 1, kShellPos2 = 2, kMuzzle1 = 3, kMuzzle2 = 4;
}  // namespace

akimboShooter::akimboShooter(CharacterType view) : WeaponScript(view) {
    const bool firstPerson = view == CharacterType::FPS;
    // The two views take opposite settings: first person updates the spread every frame, third
    // person the dry fire.
    spreadEveryFrame = firstPerson;
    dryFireEveryFrame = !firstPerson;
    // Messages arrive by these strings, so renaming a method must leave its string unchanged.
    OnMessage("ejectshell1Method", &akimboShooter::ejectshell1Method);
    OnMessage("ejectshell2Method", &akimboShooter::ejectshell2Method);
    OnMessage("ejectshell1", &akimboShooter::ejectshell1);
    OnMessage("ejectshell2", &akimboShooter::ejectshell2);
    OnMessage("flashthemuzzle1", &akimboShooter::flashthemuzzle1);
    OnMessage("flashthemuzzle2", &akimboShooter::flashthemuzzle2);
}

// ---- readiness ----

void akimboShooter::FirstFrame() {
    if (IsFirstPerson()) {
        WeaponScript::FirstFrame();
        return;
    }
    // Third person does not run the base first frame, so the steps it needs are done here, ending
    // in onstart.
    startingLocalRotation = myTransform().LocalEulerAngles();
    StopClipPlayer();
    if (engine::Animation* left = leftHandAnimation.Get()) left->Stop();
    onstart();
}

void akimboShooter::onstart() {
    if (!IsFirstPerson())
        if (engine::Animation* left = leftHandAnimation.Get()) left->Stop();
    WeaponScript::onstart();  // ends with aiming allowed, through SetCanaim
}

void akimboShooter::PoseAndSpread() {
    if (IsFirstPerson() || !retract) {
        WeaponScript::PoseAndSpread();
        return;
    }
    // While retracted, this replaces the base pose on every call, so firing and aiming stay
    // blocked until retract is cleared.
    canfire = false;
    SetCanaim(false);
}

// Forbidding aim moves the aim to the spine at once, while allowing it restores the aim parameters
// only after kIkResetDelay. First person, or a copy without a character animation controller,
// changes the flag alone.
void akimboShooter::SetCanaim(bool value) {
    canaim = value;
    if (IsFirstPerson() || !thirdPersonAnimationController) return;
    if (!value) {
        if (IKTargetSetter* setter = ikTargetSetter.Get()) setter->SetAimTransform(spineAimTransform.Get());
        return;
    }
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ResetIkParams(); }, kIkResetDelay);
}

void akimboShooter::ResetIkParams() {
    if (IKTargetSetter* setter = ikTargetSetter.Get()) setter->SetAimIKParameters();
}

// ---- a shot ----

bool akimboShooter::ChestInAkimboState() {
    const int state = ReadChestState();
    return state == _trooperFire1Hash || state == _trooperFire2Hash || state == _trooperReloadHash;
}

// In third person only the copy with authority can be held back; on the others this gate stays
// open whatever animation is playing.
bool akimboShooter::FireGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays();
    return HasAuthorityToUse() && (ChestInAkimboState() || ClipPlayerPlays());
}

// The turn is read once at the top and flipped only at the end, so flash, clip and trigger belong
// to the same pistol. With fireleft false the shot uses muzzle1, fireAnim1 and "hit1"; the next
// uses muzzle2, fireAnim2 and "hit2".
void akimboShooter::Shoot() {
    // Right, left, right, ...: each copy keeps its own turn, through reloads, throws and switches.
    const bool left = fireleft;
    FlashMuzzle(left ? muzzle2.Get() : muzzle1.Get());
    weaponfirer->fire();
    PlaySound(fireSound);
    const std::string& clip = left ? fireAnim2 : fireAnim1;
    if (IsFirstPerson()) {
        SetClipSpeed(clip, fireAnimSpeed);
        PlayClip(clip);
    } else {
        // Each pistol's clip plays on its own model, at fireAnimSpeed alone.
        engine::Animation* clips = left ? leftHandAnimation.Get() : myanimation.Get();
        if (clips) {
            if (engine::AnimationState* state = clips->GetState(clip)) state->speed = fireAnimSpeed;
            clips->Play(clip);
        }
        // With a state speed of 1, fireAnimSpeed 1.2 and a compensator of 0.1, the character's
        // animation runs at 1.1. The speed is set before the trigger, so the state starts with it.
        SetAnimatorFloat("fireAnimationSpeed",
                         fireAnimationStateSpeed * fireAnimSpeed - thirdPersonAnimationSpeedCompensator);
        SetAnimatorTrigger(left ? "hit2" : "hit1");
    }
    fireleft = !left;
    // Not told which pistol fired: both draw on the same count of rounds.
    SpendRound();
}

// ---- a reload ----

bool akimboShooter::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // Copies without authority accept every reload, even in the middle of a fire or reload state.
    return HasAuthorityToUse() && (ChestInAkimboState() || !canreload || isreloading);
}

float akimboShooter::ReloadWaitOf(const std::string& clip) const {
    const float length = ClipLength(clip);
    // The state speed shifts the wait by seconds rather than scaling it: a 2 second clip waits 2.2
    // seconds at speed 0.8 and 1.8 seconds at 1.2.
    return IsFirstPerson() ? length : length + (1 - reloadAnimationStateSpeed);
}

void akimboShooter::PlayReloadClip(const ReloadChoice& choice) {
    WeaponScript::PlayReloadClip(choice);
    if (IsFirstPerson()) return;
    // The left model plays the clip of the same name, so it needs its own clip under that name.
    if (engine::Animation* left = leftHandAnimation.Get()) left->Play(choice.clip);
}

void akimboShooter::ReloadAnimation() {
    // No magazine swap: both pistols reload in the hands.
    if (IsFirstPerson()) return;
    SetAnimatorFloat("reloadAnimationSpeed", reloadAnimationStateSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
}

// ---- a grenade throw ----

void akimboShooter::BeginGrenadeThrow() {
    if (!IsFirstPerson()) {
        // Stays set after the throw ends; EnableThirdPerson clears it. DisableThirdPerson reads it
        // to tell a switch caused by a throw from an ordinary one.
        _isGrenadeThrowing = true;
        if (engine::Animation* left = leftHandAnimation.Get()) left->Object().SetActive(false);
    }
    WeaponScript::BeginGrenadeThrow();
}

void akimboShooter::EndGrenadeThrow() {
    if (!IsFirstPerson()) {
        if (engine::Animation* left = leftHandAnimation.Get()) {
            left->Object().SetActive(true);
            // The end of its fire clip serves as the left pistol's resting pose, as it does in
            // EnableThirdPerson.
            PoseAtEnd(left, fireAnim2);
        }
    }
    WeaponScript::EndGrenadeThrow();
}

// ---- views ----

void akimboShooter::doRetract() {
    // Third person has no hide clip here; its retracted state is handled in PoseAndSpread.
    if (!IsFirstPerson()) return;
    PlayClip(hideAnim);
    TargetRestFields();
}

void akimboShooter::EnableFirstPerson() {
    _tempLocalPosition = myTransform().LocalPosition();
    if (_animationAvailable) PoseClipPlayerAtEnd(fireAnim1);
}

void akimboShooter::EnableThirdPerson() {
    SetShown(leftHandPistol, true);
    if (myanimation) {
        PoseClipPlayerAtEnd(fireAnim1);
        PoseAtEnd(leftHandAnimation.Get(), fireAnim2);
    }
    _isGrenadeThrowing = false;
    // For these 0.05 seconds the character keeps the controller it had before.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
    _tempLocalPosition = myTransform().LocalPosition();
}

void akimboShooter::ChangeAnimation() {
    PutControllerOnCharacter(dualPistolRuntimeAnimatorController, defaultRuntimeAnimatorController);
}

void akimboShooter::GetDefaultRunTimeAnimatorController() {
    RememberCharacterController(defaultRuntimeAnimatorController);
}

void akimboShooter::DisableThirdPerson() {
    SetShown(leftHandPistol, false);
    // After a throw the two-pistol controller and the speeds stay until another weapon sets them.
    if (!thirdPersonAnimationController || _isGrenadeThrowing) return;
    // These parameters sit on the character's animator and would outlast this weapon, so a speed
    // left by a shot or reload would carry over to the next one.
    SetAnimatorFloat("reloadAnimationSpeed", 1);
    SetAnimatorFloat("fireAnimationSpeed", 1);
    PutBackController(defaultRuntimeAnimatorController);
}

// Third person expects the right model first and the left model last, whatever lies between; with
// a single entry the left model stays unset. First person needs places 1 to 4 filled, but place 0
// may be empty, and then EnableFirstPerson skips posing.
void akimboShooter::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (!IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        if (references.size() < 2) return;
        engine::Component& leftModel = ReferenceAt<engine::Component>(references, references.size() - 1);
        leftHandAnimation = leftModel.Object().GetComponent<engine::Animation>();
        Mount(leftModel, leftHandPistol.Get(), true);
        return;
    }
    engine::Animation* clips = OptionalReferenceAt<engine::Animation>(references, 0);
    myanimation = clips;
    _animationAvailable = clips != nullptr;
    shellPos1 = &ReferenceAt<engine::Transform>(references, kShellPos1);
    shellPos2 = &ReferenceAt<engine::Transform>(references, kShellPos2);
    muzzle1 = &ReferenceAt<engine::Transform>(references, kMuzzle1);
    muzzle2 = &ReferenceAt<engine::Transform>(references, kMuzzle2);
}

// ---- spent cases ----

void akimboShooter::ejectshell1Method() {
    if (HasAuthorityToUse()) SpawnShellAt(shellPos1.Get());
}

void akimboShooter::ejectshell2Method() {
    if (HasAuthorityToUse()) SpawnShellAt(shellPos2.Get());
}

void akimboShooter::ejectshell1(float waitTime) { RunBound(EjectShellFrom(waitTime, shellPos1)); }

void akimboShooter::ejectshell2(float waitTime) { RunBound(EjectShellFrom(waitTime, shellPos2)); }

// The point is taken by value because the sequence outlives the call that started it.
engine::Sequence akimboShooter::EjectShellFrom(float waitTime, engine::Ref<engine::Transform> point) {
    co_await engine::Seconds(waitTime);
    // Asked after the wait, since authority may have changed in the meantime.
    if (!HasAuthorityToUse()) co_return;
    engine::SceneObject* spent = SpawnShellAt(point.Get());
    // Only third person pushes and spins the case from here.
    if (!spent || IsFirstPerson()) co_return;
    if (auto* body = spent->GetComponent<engine::Rigidbody>()) {
        body->AddRelativeForce(shellForce);
        body->AddRelativeTorque(shellTorque);
    }
}

void akimboShooter::flashthemuzzle1() { RunBound(FlashBriefly(muzzle1)); }

void akimboShooter::flashthemuzzle2() { RunBound(FlashBriefly(muzzle2)); }

engine::Sequence akimboShooter::FlashBriefly(engine::Ref<engine::Transform> flash) {
    SetShown(flash, true);
    co_await engine::Seconds(kMuzzleFlashTime);
    SetShown(flash, false);
}

// ---- AkimboShooterExtension ----

void AkimboShooterExtension::Awake() {
    weaponProperties = GetComponent<WeaponCommonProperties>();
    if (WeaponCommonProperties* gun = weaponProperties.Get())
        if (engine::SceneObject* node = gun->laserDrawer.Get())
            rightPistolLaserDrawer = node->GetComponent<engine::LineRenderer>();
}

void AkimboShooterExtension::SetLeftPistolLaserDrawer(engine::LineRenderer* drawer) {
    // Null is ignored, so a drawer set earlier stays in use.
    if (drawer) leftPistolLaserDrawer = drawer;
}

// Both lines end at the same point, because the left one takes point 1 of the right one and starts
// from its own position. The left line is switched off when the gun lacks authority or the right
// line is disabled.
void AkimboShooterExtension::LateUpdate() {
    engine::LineRenderer* right = rightPistolLaserDrawer.Get();
    engine::LineRenderer* left = leftPistolLaserDrawer.Get();
    if (!right || !left) return;
    const WeaponCommonProperties* gun = weaponProperties.Get();
    if (!gun || !gun->GetPlayerAuthorityStatus() || !right->Enabled()) {
        if (left->Enabled()) left->SetEnabled(false);
        return;
    }
    if (!left->Enabled()) left->SetEnabled(true);
    // A line with fewer than two points has no end to copy, so the left line keeps its last
    // points.
    if (!right->Object().ActiveInHierarchy() || right->positionCount() < 2) return;
    const engine::Vector3 from = left->GetTransform().Position();
    const engine::Vector3 to = right->positions[1];
    if (left->positionCount() < 2) left->SetPositionCount(2);
    left->SetPosition(0, from);
    left->SetPosition(1, to);
    if (engine::Transform* mount = left->GetTransform().Parent()) {
        const engine::Vector3 towards = to - from;
        // A zero vector gives no direction to face, so the mount keeps its rotation when both ends
        // coincide.
        if (towards.SqrMagnitude() > 0) mount->SetForward(towards);
    }
    if (left->startWidth != right->startWidth) {
        left->startWidth = right->startWidth;
        left->endWidth = right->endWidth;
    }
}

}  // namespace weapons
