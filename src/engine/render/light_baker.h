#pragma once
// Baked light for static meshes, done once at load on the CPU: ambient x open sky + sun x facing x
// sun visibility, with shadows and contact darkening found by casting rays against the geometry
// given. Either into the vertex colours (coarse, for props) or into a light map, a texture shared
// by all the targets that each flat patch of them is laid out on (smooth shadows on big floors).
// Draw baked meshes with the Unlit shader.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Mesh;
class Texture;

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

struct LightmapSettings {
    float texelsPerUnit = 4;   ///< lowered for all patches alike when the map would not fit
    int maxSize = 2048;        ///< texels along either side of the map
    int shadowRays = 4;        ///< rays towards the sun per texel, spread for a soft edge
    float sunSpread = 0.012f;  ///< radians: the sun's apparent radius, which sets the softness
    /// Texels of box blur within each patch after the bake: turns the stair steps of a coarse map
    /// into a soft edge. 0 keeps the texels as lit.
    int blurRadius = 1;
};

/// Bakes light into one map for all the targets and returns it, for `Material::lightmap` of the
/// targets' materials; the texture holds half the light, so that twice the light of white fits.
/// Each target's mesh is rewritten: every flat patch gets vertices of its own, placed in the map by
/// `uv2`. Vertex colours stay as they are: they are the albedo. Null when there is nothing to bake.
std::shared_ptr<Texture> BakeLightmap(const std::vector<BakeTarget>& targets, const BakeSettings& settings,
                                      const LightmapSettings& map = {},
                                      const std::vector<BakeTarget>& extraOccluders = {});

/// Nearest hit of a ray against world-space triangles, for the baker and its tests.
class TriangleTree {
public:
    explicit TriangleTree(std::vector<Vector3> triangleCorners);
    /// True when something lies along the ray within `maxDistance`; `distance` gets the nearest.
    /// Without `distance` it stops at the first hit it meets, which is all a shadow ray needs.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float* distance = nullptr) const;
    int TriangleCount() const { return static_cast<int>(triangles_.size()); }

private:
    struct Node {
        Vector3 lo, hi;
        int first = 0, count = 0;  ///< leaf range in triangles_, or count 0 for an inner node
        int left = -1, right = -1;
        int axis = 0;  ///< of the split: the left child holds the lower centres along it
    };
    /// One corner and the two edges from it, in leaf order, so that a leaf's triangles lie together.
    struct Triangle {
        Vector3 a, e1, e2;
    };
    int Build(const std::vector<Vector3>& corners, std::vector<int>& order, int first, int count, int depth);
    std::vector<Node> nodes_;
    std::vector<Triangle> triangles_;
};

}  // namespace engine
