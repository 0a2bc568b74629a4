#pragma once
// Baked light for static meshes, done once at load on the CPU: each vertex's colour becomes its
// albedo times (ambient x open sky + sun x facing x sun visibility), with shadows and contact
// darkening found by casting rays against the geometry given. Draw baked meshes with the Unlit
// shader, whose light is the vertex colour.

#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Mesh;

struct BakeTarget {
    Mesh* mesh = nullptr;
    Matrix4x4 localToWorld;
};

struct BakeSettings {
    Vector3 sunDirection{0.3f, -0.8f, 0.5f};  ///< the way sunlight travels, world space
    Color sun{1, 0.95f, 0.85f, 1};
    Color ambient{0.35f, 0.38f, 0.45f, 1};
    int occlusionRays = 12;          ///< rays over the hemisphere per vertex; 0 skips contact darkening
    float occlusionRadius = 2;       ///< world units; nearer hits darken more
    float occlusionStrength = 0.8f;  ///< 0..1, how dark a fully closed corner gets
    float shadowDistance = 200;      ///< world units a shadow ray looks for a caster
};

/// Bakes into the vertex colours of every target's mesh; the occluders are all the targets plus the
/// extra meshes (both in world space through their matrices). Vertex colours without light are
/// taken as the albedo; a mesh baked twice darkens twice, so bake fresh copies.
void BakeLighting(const std::vector<BakeTarget>& targets, const BakeSettings& settings,
                  const std::vector<BakeTarget>& extraOccluders = {});

/// Nearest hit of a ray against world-space triangles, for the baker and its tests.
class TriangleTree {
public:
    explicit TriangleTree(std::vector<Vector3> triangleCorners);
    /// True when something lies along the ray within `maxDistance`; `distance` gets the nearest.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float* distance = nullptr) const;
    int TriangleCount() const { return static_cast<int>(corners_.size() / 3); }

private:
    struct Node {
        Vector3 lo, hi;
        int first = 0, count = 0;  ///< leaf range in order_, or count 0 for an inner node
        int left = -1, right = -1;
    };
    int Build(int first, int count);
    std::vector<Vector3> corners_;
    std::vector<int> order_;
    std::vector<Node> nodes_;
};

}  // namespace engine
