#pragma once
// PlayerAnimationController: the networked animation of an avatar. It plays the one-shot states
// (death, shot) on the head animator of the avatar's first-person controller and relays weapon
// state triggers from the owner copy (the local player or a bot) to the other copies, where they
// reach the current third-person weapon through the weapon manager. The third-person body is
// driven by ThirdPersonAnimationController.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;
class PlayerAnimationController;
class PlayerAnimationControllerMediator;

/// What the animation logic and its relay and LAN twins answer to.
class IPlayerAnimationControllerParticipant : public IPlayerParticipant {
public:
    virtual const std::shared_ptr<PlayerAnimationControllerMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PlayerAnimationControllerMediator> mediator) = 0;
    virtual void SendAnimationParametersClientMethod(float horizontal, float vertical) = 0;
    virtual void ChangeAnimationClientMethod(const std::string& triggerName) = 0;
    virtual void SetReceivedAnimationParameterValues(float horizontal, float vertical) = 0;
    virtual void ChangeAnimation(const std::string& triggerName) = 0;
};

/// Sends go to the twin and are dropped without one; receives reach the controller.
class PlayerAnimationControllerMediator
    : public foundation::ParticipantMediator<PlayerAnimationControllerMediator, PlayerAnimationController,
                                             IPlayerAnimationControllerParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void ChangeAnimationClientMethod(const std::string& triggerName);
    void SendAnimationParametersClientMethod(float horizontal, float vertical);
    void ChangeAnimation(const std::string& triggerName);
    void SetReceivedAnimationParameterValues(float horizontal, float vertical);
};

class PlayerAnimationController : public foundation::BehaviourBase, public IPlayerAnimationControllerParticipant {
public:
    engine::Ref<PlayerManager> playerManager;

    void Awake() override;
    void Start() override;

    // --- IPlayerAnimationControllerParticipant ----------------------------------------------
    const std::shared_ptr<PlayerAnimationControllerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerAnimationControllerMediator> mediator) override {
        _mediator = std::move(mediator);
    }
    /// Does nothing: the owner sends no locomotion pair (the wiring still subscribes it).
    void SendAnimationParametersClientMethod(float horizontal, float vertical) override {}
    void ChangeAnimationClientMethod(const std::string& triggerName) override;
    /// From the mediator: applied on copies that are not the local player.
    void SetReceivedAnimationParameterValues(float horizontal, float vertical) override;
    /// From the mediator: on copies that are not the local player, hands the trigger to the
    /// avatar's current weapon.
    void ChangeAnimation(const std::string& triggerName) override;
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;

    /// The head animator of the hub's first-person controller; null when there is none.
    engine::Animator* CurrentAnimator() const;

    /// Sends a weapon state trigger to the other copies; nothing plays here.
    void TriggerAnimation(const std::string& triggerName);
    void StartShootAnimation();
    void StartReloadingAnimation();
    void StartWinningCelebration();
    void StartDeadAnimation();
    void StopAnimation();
    void ResetAnimations();
    void SetRunTimeAnimatorController(std::shared_ptr<engine::RuntimeAnimatorController> controller);
    void StartJumpAnimation(const std::string& triggerName);
    void SetAnimationLayerWeight(int layer, float weight);
    /// The owner copy's locomotion step: the "Idle" or "Locomotion" trigger (here and sent) and
    /// the blend floats. Only on the local player.
    void SetAnimation(float horizontal, float vertical);
    void SetAnimationParameters(float horizontal, float vertical);

    void OnPlayerDied() {}
    void OnPlayerSpawned() {}
    void OnGameRestart() {}

    static constexpr std::string_view LocomotionStatePath = "LegsLayer.Locomotion";
    static constexpr std::string_view IdleStatePath = "LegsLayer.Idle";
    static constexpr int WeaponLayer = 1;

private:
    std::shared_ptr<PlayerAnimationControllerMediator> _mediator;
    bool _isAi = false;
    engine::AnimatorStateInfo _currentLegsLayerAnimatorState;
    int _locomotionHash = 0;
    int _idleHash = 0;
    bool _isLocomotionAnimationSet = false;
    bool _isIdleAnimationSet = false;
    std::shared_ptr<engine::RuntimeAnimatorController> _currentRuntimeAnimatorController;
};

}  // namespace player
