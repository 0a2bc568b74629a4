#pragma once
// Small worlds for the navigation tests: boxes that stand in for the physics module's colliders.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace navtest {

/// An axis-aligned box centred on its object, `size` metres across, scaled by nothing.
class TestBox : public engine::Collider {
public:
    engine::Vector3 size{1, 1, 1};

    void SetTriggerForTest(bool on) { isTrigger_ = on; }
    void SetEnabledForTest(bool on) { enabled_ = on; }

    engine::Bounds WorldBounds() const override {
        engine::Bounds b;
        b.center = GetTransform().Position();
        b.extents = size * 0.5f;
        return b;
    }
    void AppendWorldTriangles(std::vector<engine::Vector3>& v, std::vector<std::uint32_t>& idx) const override {
        using engine::Vector3;
        engine::Bounds b = WorldBounds();
        Vector3 lo = b.Min(), hi = b.Max();
        auto corner = [&](int i) { return Vector3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}; };
        // Each face as corner numbers, then turned so that it is clockwise seen from outside.
        const std::array<std::array<int, 4>, 6> faces = {
            {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
        const std::array<Vector3, 6> outward = {Vector3::Left(), Vector3::Right(), Vector3::Down(),
                                                Vector3::Up(),   Vector3::Back(),  Vector3::Forward()};
        for (int f = 0; f < 6; ++f) {
            for (auto tri : {std::array<int, 3>{faces[f][0], faces[f][1], faces[f][2]},
                             std::array<int, 3>{faces[f][0], faces[f][2], faces[f][3]}}) {
                Vector3 a = corner(tri[0]), bb = corner(tri[1]), c = corner(tri[2]);
                // Clockwise from outside in this left-handed world is what gives a cross product
                // (b - a) x (c - a) pointing outward.
                if (Vector3::Dot(Vector3::Cross(bb - a, c - a), outward[f]) < 0) std::swap(bb, c);
                auto base = static_cast<std::uint32_t>(v.size());
                v.insert(v.end(), {a, bb, c});
                idx.insert(idx.end(), {base, base + 1, base + 2});
            }
        }
    }
};

/// A box with its top face at `top`, spanning [x0,x1] x [z0,z1], `thickness` metres deep.
inline TestBox& Box(float x0, float x1, float z0, float z1, float bottom, float top) {
    auto& o = engine::SceneObject::Create("box");
    o.GetTransform().SetPosition({(x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2});
    auto& b = o.AddComponent<TestBox>();
    b.size = {x1 - x0, top - bottom, z1 - z0};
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
