#pragma once
// Maze: the maze of a match scene: its spawn points and the gate indicator.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Transform;
}

namespace match {

class Maze : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> spawnPointsParent;
    engine::Ref<engine::SceneObject> gateIndicator;

    void ShowGateIndicator() {}  // TODO: issue 5
    void HideGateIndicator() {}  // TODO: issue 5
};

}  // namespace match
