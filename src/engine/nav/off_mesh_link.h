#pragma once
// A hand-placed connection between two points of the navigation mesh that walking cannot join: a
// gap to leap, a wall to vault. Read when the mesh is built; agents whose path crosses it report
// it and cross it by themselves or wait for the game to move them over.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {

class OffMeshLink : public Behaviour {
public:
    Ref<Transform> startTransform;  ///< where the link leaves the mesh
    Ref<Transform> endTransform;    ///< where it lands
    bool biDirectional = true;      ///< may be crossed from the end to the start too
    /// Path cost per metre of the link; <= 0 costs the same as walking that far.
    float costOverride = -1;
};

}  // namespace engine
