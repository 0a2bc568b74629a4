#pragma once
// playercontroller: first-person movement of an avatar: walk, run, crouch, jump, ladders,
// footsteps; its character collider is switched off at death.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class CharacterController;
}

namespace player {

class PlayerManager;

class playercontroller : public foundation::BehaviourBase {
public:
    engine::Event<void(bool)> movementInputDetected;
    float speedMultiplier = 1;

    void OnPlayerDied() {}                 // TODO: issue 5
    void OnPlayerRespawn() {}              // TODO: issue 5
    void OnSfxSettingsChanged(bool on) {}  // TODO: issue 5
    /// Whether the character collider detects collisions.
    void EnableCharacterCollider(bool enable) {}  // TODO: issue 5
};

class PlayerRotation : public foundation::BehaviourBase {
public:
    void ApplyRotation() {}                         // TODO: issue 5
    void SetTargetPlayer(PlayerManager* target) {}  // TODO: issue 5
};

class PlayerVerticalRotation : public foundation::BehaviourBase {
public:
    void ApplyRotation() {}  // TODO: issue 5
    void LateStepCall() {}   // TODO: issue 5
};

}  // namespace player
