#pragma once
// playercontroller: first-person movement of the local player's avatar: walk, run, crouch, jump,
// fall and climb ladders on the engine's character capsule, the head camera's standing or
// crouching height, footstep, jump and landing sounds, and the movement values for the
// first-person animators. It tells the hub about crouching, jumping and climbing so that the
// other devices can show them. Turning is PlayerRotation's job.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_rotation.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class Transform;
}  // namespace engine
namespace weapons {
class weaponselector;
}

namespace player {

class PlayerManager;

class playercontroller : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Transform> mycamera;
    engine::Ref<engine::Transform> recoilCamera;
    float jumpHeight = 2;  ///< upward speed of a jump, units per second
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    float gravity = 20;
    float speed = 0;
    float normalspeed = 4;
    float runspeed = 8;
    float crouchspeed = 1;
    float crouchHeight = 1;
    float normalHeight = 2;
    bool crouching = false;
    float camerahighposition = 1.75f;
    float cameralowposition = 0.9f;
    float cameranextposition = 1.75f;
    float cameranewpositionY = 0;
    float dampTime = 2;
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 right;
    engine::Vector3 moveDirection;
    engine::Vector3 localvelocity;
    bool climbladder = false;
    engine::Vector3 ladderposition;
    engine::Vector3 climbdirection;
    float climbspeed = 2;
    bool canclimb = true;
    engine::Vector3 addVector;
    bool running = false;
    bool canrun = true;
    bool canrun2 = true;
    engine::Ref<engine::AudioSource> myAudioSource;   ///< footstep loops, and the jump sound
    engine::Ref<engine::AudioSource> myAudioSource2;  ///< take-off and landing
    std::shared_ptr<engine::AudioClip> walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
    engine::Vector3 targetDirection;
    engine::Vector3 targetVelocity;
    float airTime = 0;
    bool prevGrounded = false;
    engine::Ref<engine::Animator> weaponAnimator;
    engine::Ref<engine::Animator> headAnimator;
    int mask = 0;  ///< layers that block standing up or crouching
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<weapons::weaponselector> inventory;
    float nextcheck = 0;
    /// Raw stick values (x, y); (0, 0) once when the stick comes to rest.
    engine::Event<void(float, float)> movementInputDetected;
    engine::Ref<PlayerManager> playerManager;
    float xSensitivity = 50;
    float ySensitivity = 50;
    float speedIncreaseTime = 4;
    float speedIncreaseInputThreshold = 0.3f;
    float speedIncrementFactor = 2;
    float minForceToClimb = 0.2f;
    bool allowExecution = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnPlayerDied();
    void OnPlayerRespawn();
    void OnGameRestart();
    /// Mutes both sources when sound effects are off.
    void OnSfxSettingsChanged(bool enable);
    /// Raises the stick ramp's ceiling by `percent` (the speed item).
    void IncreaseSpeedBy(float percent);
    void OnMovementInputDetected(float x, float y);
    /// Whether the character capsule takes part in collisions (off while dead).
    void EnableCharacterCollider(bool enable);

private:
    /// Flips crouching unless something lies within reach above the head.
    void CrouchCheck();
    void PlayLoop(const std::shared_ptr<engine::AudioClip>& clip);
    void PauseLoop();
    bool IsOwnersLocalPlayer() const;

    bool onceZeroSent = false;
    bool _wasClimbing = false;
};

}  // namespace player
