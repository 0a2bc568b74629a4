/*
 * Turns the aim request into a raised or lowered guard. PoseAndSpread compares isguarding with
 * lastguarding and calls the virtual doguard on a change; HandleFireRequest then stores the new
 * state, so it has to run after that comparison. The first person answers with a coroutine that
 * shows the guard and plays a clip, the third person with animator triggers and a new aim axis.
 * Copies with authority send the change, and TriggerMethod applies it on the receiving copy. The
 * third-person guard also depends on the shield's animator controller, which goes on shortly after
 * enabling.
 */
#include "game/weapons/scripts/shield.h"

#include "engine/anim/animation.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr const char* kShieldTrigger = "Shield";
// This spelling and the animator's differ in the case of one letter. TriggerMethod compares
// exactly, so the two constants cannot stand in for each other.
constexpr const char* kUnShieldTrigger = "UnShield";          ///< on the wire
constexpr const char* kUnshieldAnimatorTrigger = "Unshield";  ///< in the character's animator
const engine::Vector3 kGuardAimAxis{-0.8f, -0.8f, 1};
const engine::Vector3 kSpineAimAxis{0.7f, -0.4f, 1};
const engine::Vector3 kForwardAxis{0, 0, 1};
constexpr float kIkResetDelay = 0.5f;      ///< seconds after the aim is allowed again
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
}  // namespace

shield::shield(CharacterType view) : WeaponScript(view) {
    const bool firstPerson = view == CharacterType::FPS;
    dryFireEveryFrame = !firstPerson;
    // The third-person clip player is left as it is.
    stopsClipsWhenReady = firstPerson;
    showsAimWhenReady = true;
}

// ---- readiness ----

void shield::FirstFrame() {
    // Evens the two flags so that the starting state does not count as a guard change.
    lastguarding = isguarding;
    if (IsFirstPerson()) {
        WeaponScript::FirstFrame();
        return;
    }
    // The third-person copy leaves its clip player as it is.
    if (gunClipTransform) gunclipStartingLocalPosition = gunClipTransform->LocalPosition();
    // WeaponScript::FirstFrame is skipped in this view, so onstart is called directly.
    onstart();
}

// ---- the guard ----

void shield::PoseAndSpread() {
    // While the gun is being put away the guard is forced down, and doguard runs only if the
    // shield was up in the last handled frame.
    if (retract) {
        if (IsFirstPerson()) {
            WeaponScript::PoseAndSpread();
        } else {
            canaim = false;
            canfire = false;
        }
        isguarding = false;
        if (lastguarding) doguard();
        return;
    }
    // The third-person copy raises the shield whenever aim is held; its reload drops the change.
    isguarding = IsFirstPerson() ? AimInput() && canaim : AimInput();
    // Taken from the request before doguard runs. If Guard then resets isguarding because the
    // controller is not on yet, firing still stays off for this frame.
    canfire = !isguarding;
    inaccuracy = spreadNormal;
    if (IsFirstPerson()) {
        MoveGunTowards(normalposition, _step);
        TargetRestFields();
    }
    if (isguarding != lastguarding) doguard();
}

void shield::HandleFireRequest() {
    WeaponScript::HandleFireRequest();
    // Kept until the end of the frame's handling: stored before PoseAndSpread's comparison, it
    // would hide every change from doguard.
    lastguarding = isguarding;
}

void shield::doguard() { RunBound(GuardSequence()); }

engine::Sequence shield::GuardSequence() {
    if (isreloading) co_return;
    // Read once, so that the guard, the sent trigger and the clip agree on one direction.
    const bool raising = isguarding;
    // The guard changes before the clip plays: it stops shots from the start of the raising and is
    // gone from the start of the lowering.
    ShowGuard(raising);
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(raising ? kShieldTrigger : kUnShieldTrigger);
    const std::string clip = raising ? guardAnim : unguardAnim;
    PlayClip(clip);
    co_await engine::Seconds(ClipLength(clip));
}

// ---- views ----

void shield::EnableFirstPerson() {
    _tempLocalPosition = myTransform().LocalPosition();
    isguarding = false;
    lastguarding = false;
    if (myanimation) {
        // With aim already held the shield starts raised, on the last frame of its clip.
        // lastguarding stays false, so the next PoseAndSpread that still finds the aim held treats
        // it as a change, unless FirstFrame has evened the flags.
        if (AimInput()) {
            PoseClipPlayerAtEnd(guardAnim);
            isguarding = true;
        } else {
            PoseClipPlayerAtEnd(fireAnim);
        }
    }
    // Runs even without a clip player, so the guard matches isguarding in each case.
    ShowGuard(isguarding);
}

void shield::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    TakeFirstPersonReferences(references);
    engine::Component* model = OptionalReferenceAt<engine::Component>(references, 3);
    engine::Transform* guard = shieldGuard.Get();
    // Without the model or the guard nothing is attached, and the guard stays under its present
    // parent.
    if (!model || !guard) return;
    guard->SetParent(&model->Object().GetTransform(), false);
    ShowGuard(isguarding);
}

void shield::ShowGuard(bool raised) {
    if (engine::Transform* guard = shieldGuard.Get()) guard->Object().SetActive(raised);
}

// ---- third person ----

void shieldThirdPerson::Awake() {
    shield::Awake();
    Properties().stateChangeTrigger.Add(this, &shieldThirdPerson::TriggerMethod);
}

void shieldThirdPerson::OnDestroy() {
    shield::OnDestroy();
    // The component may already be gone at this point, hence the lookup with a test. Removing the
    // handler keeps the trigger from calling a destroyed object.
    if (WeaponCommonProperties* gun = GetComponent<WeaponCommonProperties>())
        gun->stateChangeTrigger.Remove(this, &shieldThirdPerson::TriggerMethod);
}

void shieldThirdPerson::doguard() {
    // A change during a reload is dropped; it is acted on only at the next change of the aim.
    if (isreloading) return;
    if (isguarding)
        Guard();
    else
        UnGuard();
}

// False for the first moments after enabling, until ChangeAnimation has run, and for as long as no
// shield controller is assigned.
bool shieldThirdPerson::RunsShieldController() const {
    const player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    return character && character->animator && shieldAnimatorController &&
           character->animator->RuntimeController() == shieldAnimatorController;
}

void shieldThirdPerson::Guard() {
    if (!RunsShieldController()) {
        // Asked again on every frame the aim keeps arriving, until the controller is on.
        isguarding = false;
        return;
    }
    // A copy with authority raises the shield only from the chest's aim state, so not in the
    // middle of a shot or reload. A copy without authority follows its owner whatever its own
    // chest is doing.
    if (!ChestAtRest() && HasAuthorityToUse()) return;
    TriggerGuardAnimation();
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(kShieldTrigger);
}

void shieldThirdPerson::UnGuard() {
    // With authority the shield is lowered, and the change sent, only when the chest has reached
    // the guard state. Without authority both branches lower it.
    if (ReadChestState() == trooperShieldGuardHash) {
        if (HasAuthorityToUse()) inventory->StateChangeTrigger(kUnShieldTrigger);
        TriggerUnGuardAnimation();
    } else if (!HasAuthorityToUse()) {
        TriggerUnGuardAnimation();
    }
}

void shieldThirdPerson::TriggerGuardAnimation() {
    SetAnimatorTrigger(kShieldTrigger);
    // The aim solver is optional; without it only the animator shows the guard.
    if (IKTargetSetter* ik = ikTargetSetter.Get()) ik->AssignAimAxis(kGuardAimAxis);
}

void shieldThirdPerson::TriggerUnGuardAnimation() {
    SetAnimatorTrigger(kUnshieldAnimatorTrigger);
    if (IKTargetSetter* ik = ikTargetSetter.Get()) ik->AssignAimAxis(kForwardAxis);
}

// Calls Guard and UnGuard directly, past doguard and its reload test. Both send only with
// authority, so a copy without it does not echo the trigger. Other triggers are ignored.
void shieldThirdPerson::TriggerMethod(const std::string& trigger) {
    if (trigger == kShieldTrigger)
        Guard();
    else if (trigger == kUnShieldTrigger)
        UnGuard();
}

void shieldThirdPerson::SetCanaim(bool value) {
    // Written at once, even without a character controller; only the solver's return to its
    // defaults waits 0.5 s, while the switch to the spine is immediate.
    canaim = value;
    if (!thirdPersonAnimationController) return;
    if (!value) {
        ChangeIkParameters();
        return;
    }
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ResetIkParams(); }, kIkResetDelay);
}

void shieldThirdPerson::ChangeIkParameters() {
    IKTargetSetter* ik = ikTargetSetter.Get();
    if (!ik) return;
    // Axis and transform are changed together here, and ResetIkParams undoes both.
    ik->AssignAimAxis(kSpineAimAxis);
    ik->SetAimTransform(spineAimTransform.Get());
}

void shieldThirdPerson::ResetIkParams() {
    IKTargetSetter* ik = ikTargetSetter.Get();
    if (!ik) return;
    ik->AssignAimAxis(kForwardAxis);
    ik->SetAimIKParameters();
}

// ---- a shot and a reload ----

bool shieldThirdPerson::FireGateCloses() { return HasAuthorityToUse() && !ChestAtRest(); }

void shieldThirdPerson::PlayFireClip() {
    SetClipSpeed(fireAnim, fireAnimSpeed);
    PlayClip(fireAnim);
}

void shieldThirdPerson::FireAnimation() { SetAnimatorTrigger("Fire"); }

// The raised guard is a different chest state from the aim state, so with authority a reload is
// refused until the shield is down.
bool shieldThirdPerson::ReloadRefused() { return (HasAuthorityToUse() && !ChestAtRest()) || !canreload || isreloading; }

void shieldThirdPerson::ReloadAnimation() { SetAnimatorTrigger("Reload"); }

// ---- a grenade throw ----

void shieldThirdPerson::BeginGrenadeThrow() {
    // Set before the base class begins the throw, so that DisableThirdPerson leaves the shield's
    // controller on the character.
    _isGrenadeThrowing = true;
    SetShown(shieldInLeftHand, false);
    shield::BeginGrenadeThrow();
}

void shieldThirdPerson::EndGrenadeThrow() {
    // A switch to another gun during the throw leaves the shield put away with its gun: a shown
    // shield would keep blocking beside the other gun.
    if (IsGunInHand() && Object().ActiveInHierarchy()) SetShown(shieldInLeftHand, true);
    retract = false;
    // Written directly and not through SetCanaim, so the aim solver is not touched here.
    canaim = true;
    if (throwgrenade* thrower = grenadethrower.Get()) thrower->Object().SetActive(false);
}

// ---- enabling ----

void shieldThirdPerson::EnableThirdPerson() {
    isguarding = false;
    // Both flags start at false, so an aim that is already held counts as a change and is retried
    // by Guard until the controller is on.
    lastguarding = false;
    SetShown(shieldInLeftHand, true);
    _isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void shieldThirdPerson::DisableThirdPerson() {
    SetShown(shieldInLeftHand, false);
    // Comes before the controller is put back, so the trigger still reaches the shield's own
    // controller and the aim axis returns to forward. UnGuard is bypassed: nothing is sent and the
    // chest's state does not matter.
    TriggerUnGuardAnimation();
    if (!_isGrenadeThrowing) PutBackController(defaultRuntimeAnimatorController);
}

void shieldThirdPerson::ChangeAnimation() {
    PutControllerOnCharacter(shieldAnimatorController, defaultRuntimeAnimatorController);
}

void shieldThirdPerson::GetDefaultRunTimeAnimatorController() {
    RememberCharacterController(defaultRuntimeAnimatorController);
}

// Replaces the base version without calling it, so no guard collider is attached to this copy's
// model. The last element is the shield, whatever the length of the list.
void shieldThirdPerson::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    Mount(ReferenceAt<engine::Component>(references, references.size() - 1), shieldInLeftHand.Get(), true);
}

}  // namespace weapons
