#pragma once
// Components that give a pooled weapon object (an effect, a case, a projectile) back to its pool:
// TimedDespawn a fixed time after each enabling, DespawnBackToPool once no camera sees it any more
// (or when an animation event asks by name, "DespawnObject").

#include <string>

#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace weapons {

class TimedDespawn : public foundation::BehaviourBase {
public:
    float delayTime = 4;  ///< seconds from enabling to the return
    std::string poolName = "Bullet";

    void OnEnable() override { t = 0; }
    void Update() override;

private:
    float t = 0;  ///< seconds since the last enabling
};

class DespawnBackToPool : public engine::Behaviour {
public:
    std::string poolName = "Bullet";  ///< the pool DespawnObject returns to
    bool isOnInvisibleDesawnAllowed = true;

    DespawnBackToPool();

    void OnEnable() override { _isDespawned = false; }
    /// Unseen by every camera: back to the pool "Bullet", once per use.
    void OnBecameInvisible() override;
    void DespawnObject();

private:
    bool _isDespawned = false;
};

}  // namespace weapons
