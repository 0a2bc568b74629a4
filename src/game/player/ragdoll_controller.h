#pragma once
// RagdollController switches an avatar's third-person body between animation and physics at
// death and pushes it away from the killer. PlayerBoneColliderManager moves the hit colliders on
// the body's bones between the layers that decide who can hit them: "Player" for the local
// player's own body, "Body" for everybody else's, "DeadBody" once dead.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class RagdollController : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Animator> myAnimator;  ///< switched off while the ragdoll is on
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;  ///< the first one takes the push
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    bool disableOnAwake = false;

    void Awake() override;

    /// Animation on, physics off: at start, respawn and restart.
    void DisableRagdoll();
    /// Physics on and a push of `force` along `direction` (a random one when it is zero); the
    /// local player's copy waits 0.1 s first.
    void EnableRagdoll(const engine::Vector3& direction, int force, bool isLocal);

    static constexpr float LocalPlayerDelay = 0.1f;  ///< seconds

private:
    void SwitchOnAndPush(engine::Vector3 direction, int force);
};

class PlayerBoneColliderManager : public foundation::BehaviourBase {
public:
    /// Hit colliders on the bones; the first is also the root bone of the combined outfit mesh.
    std::vector<engine::Ref<engine::Collider>> boneColliders;
    engine::Ref<PlayerManager> player;

    void Start() override;
    void OnDestroy() override;

    /// "Player" on the local player's copy, "Body" on every other; false: the dead layer.
    void EnableColliders(bool enable = true);
    /// "DeadBody".
    void DisableColldiers();
    void OnPlayerDied();
    void OnPlayerRespawned();
    void OnGameRestart();

    static constexpr float RestartSubscriptionDelay = 2;  ///< seconds after start
    static constexpr float ReEnableDelay = 1;             ///< seconds after a respawn or restart

private:
    void PutOnLayer(int layer);
    bool _subscribedToRestart = false;
};

}  // namespace player
