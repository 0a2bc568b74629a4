#pragma once
// Builds a NavMesh from world triangles: the colliders of the loaded scenes, explicit meshes and
// off-mesh links. Building is a load-time job (a maze builds once when it loads); call it again
// after the level changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class Collider;
class Mesh;

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings = {}) : settings(settings) {}

    NavMeshBuildSettings settings;

    /// Adds every enabled, non-trigger collider on an active object of the loaded scenes whose layer
    /// is in `layerMask` (bit n = layer n).
    void AddSceneColliders(std::uint32_t layerMask = ~0u);
    /// Adds every enabled OffMeshLink of the loaded scenes.
    void AddSceneLinks();
    void AddCollider(const Collider& collider);
    /// Adds a mesh's triangles, placed by `localToWorld`.
    void AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld);
    /// Adds world triangles, clockwise seen from the walkable side.
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices);
    void AddLink(const NavMeshLinkInfo& link) { links_.push_back(link); }

    std::size_t TriangleCount() const { return indices_.size() / 3; }

    /// Builds from what was added; an empty mesh when nothing walkable came of it.
    std::unique_ptr<NavMesh> Build() const;

    /// Collects the loaded scenes' colliders and links, builds, and makes the result the current
    /// device's mesh (agents join it at once). Returns the new mesh.
    static NavMesh& BuildActive(const NavMeshBuildSettings& settings = {}, std::uint32_t layerMask = ~0u);

private:
    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<NavMeshLinkInfo> links_;
};

}  // namespace engine
