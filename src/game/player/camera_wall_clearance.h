#pragma once
// CameraWallClearance: keeps a camera rig that hangs behind the avatar's head on the near side of
// the walls between them. Each frame, after all movement, a ball the size of the camera's near
// plane is swept from the head out beside it and from there back towards the rig's resting place;
// where it meets the level the rig stops short of it, and where the way is clear again the rig
// goes back to rest. It stands aside
// while the rig's dead effect or spectating moves the rig.

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Transform;
}

namespace player {

class CameraController;

class CameraWallClearance : public foundation::BehaviourBase {
public:
    /// The rig whose dead effect and spectating this gives way to.
    engine::Ref<CameraController> rig;
    /// World units kept between the camera and a wall; covers the corners of its near plane.
    float radius = 0.3f;
    /// The layers that stop the camera: the level's.
    int layerMask = 0;

    void Awake() override;
    void LateUpdate() override;

private:
    /// How far towards `to` the ball gets from `from` before the level stops it.
    engine::Vector3 Sweep(engine::Vector3 from, engine::Vector3 to) const;

    engine::Vector3 _restLocalPosition;
};

}  // namespace player
