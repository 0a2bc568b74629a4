#pragma once
// WatchTowerClimbHelper: the trigger at the foot (or the top) of a watch tower. A player walking
// into it is moved to the tower's other end while a short fade covers the screen.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace match {

class WatchTowerClimbHelper : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;

    engine::Ref<engine::Transform> climbUpTeleportPoint;
    engine::Ref<engine::Transform> climbDownTeleportPoint;
    /// This trigger sends climbers up (true) or down.
    bool climbingUp = false;

    void OnTriggerEnter(engine::Collider& other) override;

    /// The point this trigger sends climbers to; null when it is not set.
    engine::Transform* ChosenPoint() const;
};

}  // namespace match
