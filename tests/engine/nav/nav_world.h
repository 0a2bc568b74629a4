#pragma once
// Small worlds for the navigation tests: floors and walls of box colliders, and agents.

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace navtest {

/// A box collider centred on its object.
using TestBox = engine::BoxCollider;

/// A box with its top face at `top`, spanning [x0,x1] x [z0,z1], `thickness` metres deep.
inline TestBox& Box(float x0, float x1, float z0, float z1, float bottom, float top) {
    auto& o = engine::SceneObject::Create("box");
    o.GetTransform().SetPosition({(x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2});
    auto& b = o.AddComponent<TestBox>();
    b.SetSize({x1 - x0, top - bottom, z1 - z0});
    return b;
}

/// A floor whose walkable top is at y = 0.
inline TestBox& Floor(float x0, float x1, float z0, float z1) { return Box(x0, x1, z0, z1, -1, 0); }

inline engine::NavMeshAgent& Agent(engine::Vector3 at) {
    auto& o = engine::SceneObject::Create("agent");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<engine::NavMeshAgent>();
}

}  // namespace navtest
