/*
 * Drives the avatar's head animator and passes animation changes on through a mediator. For the
 * local player, SetAnimation turns movement input into triggers and parameters, applies them at
 * once and sends the trigger names out. For other players the mediator delivers triggers and
 * parameters to methods that ignore the local player, whose animator has already been driven
 * directly. The animator is looked up anew for each use and may be missing, so methods that touch
 * it check for null first.
 */
#include "game/player/player_animation_controller.h"

#include "game/foundation/constants.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
bool ActiveInScene(const engine::Animator& animator) { return animator.Object().ActiveInHierarchy(); }
}  // namespace

// --- mediator ------------------------------------------------------------------------------

void PlayerAnimationControllerMediator::ChangeAnimationClientMethod(const std::string& triggerName) {
    Send(&IPlayerAnimationControllerParticipant::ChangeAnimationClientMethod, triggerName);
}
void PlayerAnimationControllerMediator::SendAnimationParametersClientMethod(float horizontal, float vertical) {
    Send(&IPlayerAnimationControllerParticipant::SendAnimationParametersClientMethod, horizontal, vertical);
}
// Deliver calls the controller's own methods for incoming changes, whereas the Send methods above
// go out through the participant interface.
void PlayerAnimationControllerMediator::ChangeAnimation(const std::string& triggerName) {
    Deliver(&PlayerAnimationController::ChangeAnimation, triggerName);
}
void PlayerAnimationControllerMediator::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    Deliver(&PlayerAnimationController::SetReceivedAnimationParameterValues, horizontal, vertical);
}

// --- controller ----------------------------------------------------------------------------

void PlayerAnimationController::Awake() { PlayerAnimationControllerMediator::CreateInstance(*this); }

void PlayerAnimationController::Start() {
    // Hashed once here so that SetAnimation can compare integers; it relies on Start having run.
    _locomotionHash = engine::Animator::StringToHash(LocomotionStatePath);
    _idleHash = engine::Animator::StringToHash(IdleStatePath);
}

// Without a mediator the player counts as not local: SetAnimation then does nothing, while
// received values are still applied.
bool PlayerAnimationController::IsLocalPlayer() const { return _mediator && _mediator->IsLocalPlayer(); }

// Walks from the hub to its controller to the animator each time instead of caching it, so a
// replaced headAnimator is picked up by the next call.
engine::Animator* PlayerAnimationController::CurrentAnimator() const {
    PlayerManager* hub = playerManager.Get();
    if (!hub || !hub->fpsController) return nullptr;
    return hub->fpsController->headAnimator.Get();
}

void PlayerAnimationController::ChangeAnimationClientMethod(const std::string& triggerName) {
    if (_mediator) _mediator->ChangeAnimationClientMethod(triggerName);
}

void PlayerAnimationController::TriggerAnimation(const std::string& triggerName) {
    ChangeAnimationClientMethod(triggerName);
}

void PlayerAnimationController::SetReceivedAnimationParameterValues(float horizontal, float vertical) {
    if (!IsLocalPlayer()) SetAnimationParameters(horizontal, vertical);
}

void PlayerAnimationController::ChangeAnimation(const std::string& triggerName) {
    if (IsLocalPlayer()) return;
    PlayerManager* hub = playerManager.Get();
    // Received triggers go through the weapon manager and not straight to CurrentAnimator; without
    // one the trigger is dropped.
    if (hub && hub->weaponManager) hub->weaponManager->TriggerStateChange(triggerName);
}

void PlayerAnimationController::StartShootAnimation() {
    // Set on this animator only; unlike reloading, nothing is sent through the mediator from here.
    if (engine::Animator* animator = CurrentAnimator()) animator->SetTrigger(foundation::Constants::ShootTrigger);
}

void PlayerAnimationController::StartReloadingAnimation() {
    // The animator only serves as a condition here: the trigger is sent out and not set on it.
    if (CurrentAnimator()) ChangeAnimationClientMethod(std::string(foundation::Constants::ReloadTrigger));
}

void PlayerAnimationController::StartWinningCelebration() {
    ChangeAnimationClientMethod(std::string(foundation::Constants::WinAnimationTrigger));
}

void PlayerAnimationController::StartDeadAnimation() {
    engine::Animator* animator = CurrentAnimator();
    if (!animator) return;
    // Taking the weapon layer to weight 0 keeps it from blending over the death pose;
    // ResetAnimations gives it back weight 1. The weight is touched only on an active object, but
    // the trigger is set either way.
    if (ActiveInScene(*animator)) animator->SetLayerWeight(WeaponLayer, 0);
    animator->SetTrigger(foundation::Constants::DeadTrigger);
}

void PlayerAnimationController::StopAnimation() {
    engine::Animator* animator = CurrentAnimator();
    if (!animator) return;
    // Speed 0 freezes the current pose until ResetAnimations sets it to 1 again.
    animator->speed = 0;
    _currentRuntimeAnimatorController = animator->RuntimeController();
}

void PlayerAnimationController::ResetAnimations() {
    engine::Animator* animator = CurrentAnimator();
    if (!animator) return;
    animator->speed = 1;
    if (ActiveInScene(*animator)) animator->SetLayerWeight(WeaponLayer, 1);
    // Rebind returns the animator to its default state, so both flags must be cleared too, or
    // SetAnimation would believe a trigger had already been fired and hold it back.
    _isLocomotionAnimationSet = false;
    _isIdleAnimationSet = false;
    animator->Rebind();
}

void PlayerAnimationController::SetRunTimeAnimatorController(
    std::shared_ptr<engine::RuntimeAnimatorController> controller) {
    _currentRuntimeAnimatorController = std::move(controller);
    ResetAnimations();
}

void PlayerAnimationController::StartJumpAnimation(const std::string& triggerName) {
    if (engine::Animator* animator = CurrentAnimator()) animator->SetTrigger(triggerName);
}

void PlayerAnimationController::SetAnimationLayerWeight(int layer, float weight) {
    engine::Animator* animator = CurrentAnimator();
    if (animator && ActiveInScene(*animator)) animator->SetLayerWeight(layer, weight);
}

void PlayerAnimationController::SetAnimation(float horizontal, float vertical) {
    if (!IsLocalPlayer()) return;
    engine::Animator* animator = CurrentAnimator();
    if (!animator) return;
    // During a transition the state being entered is what counts; judging by the one being left
    // would ask again for a change already under way.
    _currentLegsLayerAnimatorState =
        animator->IsInTransition(0) ? animator->GetNextAnimatorStateInfo(0) : animator->GetCurrentAnimatorStateInfo(0);
    const int stateHash = _currentLegsLayerAnimatorState.fullPathHash;
    if (horizontal != 0 || vertical != 0) {
        // The hash alone is not enough, because a trigger takes effect later and the old state may
        // still show for some frames. Going from idle to input (0, 1) fires once and sets the
        // flag, and the following calls pass by. Back at (0, 0) the idle branch fires once and
        // clears the flag for the next start.
        if (stateHash != _locomotionHash && !_isLocomotionAnimationSet) {
            _isLocomotionAnimationSet = true;
            _isIdleAnimationSet = false;
            animator->SetTrigger(foundation::Constants::LocomotionTrigger);
            ChangeAnimationClientMethod(std::string(foundation::Constants::LocomotionTrigger));
        }
    } else if (stateHash != _idleHash && !_isIdleAnimationSet) {
        _isIdleAnimationSet = true;
        _isLocomotionAnimationSet = false;
        animator->SetTrigger(foundation::Constants::IdleTrigger);
        ChangeAnimationClientMethod(std::string(foundation::Constants::IdleTrigger));
    }
    // Written on every call, trigger or not, so the blend follows the input while the state stays
    // the same.
    SetAnimationParameters(horizontal, vertical);
}

void PlayerAnimationController::SetAnimationParameters(float horizontal, float vertical) {
    engine::Animator* animator = CurrentAnimator();
    if (!animator) return;
    animator->SetFloat(foundation::Constants::YFloat, vertical);
    animator->SetFloat(foundation::Constants::XFloat, horizontal);
}

}  // namespace player
