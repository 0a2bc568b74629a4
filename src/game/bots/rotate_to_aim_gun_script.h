#pragma once
// RotateToAimGunScript: turns a bot's body (yaw) and its aiming upper body (pitch) toward its enemy
// every frame, through the same rotation controls that a human player's input drives.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace bots {

class BaseScript;

class RotateToAimGunScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> spineBone;             ///< the player's first bone collider
    engine::Ref<engine::Transform> bulletSpawnTransform;  ///< the muzzle, set by the gun on each weapon change
    engine::Ref<engine::Transform> targetTransform;
    bool isEnabled = false;  ///< aiming is on
    float minDistToAim = 0;  ///< against the squared distance from target to spine; 16 in performance mode
    engine::Ref<BaseScript> myBaseScript;
    bool _targetTransformAvailable = false;  ///< the target is set and its player still plays

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Activate() { isEnabled = true; }
    void Deactivate() { isEnabled = false; }
    void SetTargetTransform(engine::Transform* x);
    /// The match controller's player leaving.
    void PlayerLeft(player::PlayerManager& player);
};

}  // namespace bots
