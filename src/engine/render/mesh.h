#pragma once
// Triangle meshes on the CPU side: what content builds, what the renderer uploads, what mesh
// colliders and the navigation builder read, and what skinning deforms. Vertices and triangles
// are readable and writable; `Version()` moves on every change so that uploads can follow.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

/// Up to four bones that move a vertex, weights summing to 1.
struct BoneWeight {
    std::array<std::uint16_t, 4> index = {0, 0, 0, 0};
    std::array<float, 4> weight = {1, 0, 0, 0};
};

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;  ///< light-map coordinates, 0..1 over the whole map
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    /// Bone space from mesh space, one per bone of the skinned renderer.
    std::vector<Matrix4x4> bindposes;
    /// Triangle indices, one list per sub-mesh (one material each).
    std::vector<std::vector<std::uint32_t>> submeshes{{}};

    Bounds bounds;

    /// Call after editing: recomputes the bounds and moves the version on.
    void Changed();
    void RecalculateNormals();
    void RecalculateBounds();
    void RecalculateTangents();
    std::uint64_t Version() const { return version_; }
    int TriangleCount() const;
    /// All triangles of every sub-mesh, for colliders and navigation.
    std::vector<std::uint32_t> AllTriangles() const;

private:
    std::uint64_t version_ = 1;
};

}  // namespace engine
