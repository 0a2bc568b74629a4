#pragma once
// RagdollController, PlayerBoneColliderManager: the avatar's ragdoll at death and its per-bone
// hit colliders.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class RagdollController : public foundation::BehaviourBase {
public:
    void EnableRagdoll(const engine::Vector3& direction, int force, bool isLocal) {}  // TODO: issue 5
    void DisableRagdoll() {}                                                          // TODO: issue 5
};

class PlayerBoneColliderManager : public foundation::BehaviourBase {
public:
    void Initialize() {}                  // TODO: issue 5
    void EnableColliders(bool enable) {}  // TODO: issue 5
    void OnPlayerDied() {}                // TODO: issue 5
    void OnPlayerRespawned() {}           // TODO: issue 5
};

}  // namespace player
