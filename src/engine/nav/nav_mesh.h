#pragma once
// The walkable surface of a scene and the questions asked of it: nearest point, paths, rays along
// the surface and the surface itself for debugging. A NavMesh is made by NavMeshBuilder from world
// triangles; the device's Navigation service holds the one its agents walk on
// (`NavMesh::Active()`).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class OffMeshLink;
class Transform;

/// How agents of this mesh are shaped and what they can walk over.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  ///< metres; walls are kept this far away
    float agentHeight = 2.f;   ///< metres of head room a surface needs
    float agentClimb = 0.4f;   ///< metres; steps up to this are walked over
    float agentSlope = 45.f;   ///< degrees, 0..90; steeper faces are not walkable
    /// Horizontal sample size in metres; 0 = a third of the agent radius.
    float voxelSize = 0;
    /// Vertical sample size in metres; 0 = half the horizontal one.
    float voxelHeight = 0;
    /// Side of a square tile in metres; 0 builds the whole mesh as one piece.
    float tileSize = 0;
    /// Islands smaller than this (square metres) are dropped, so ledges and table tops do not count.
    float minRegionArea = 1.f;
};

enum class NavMeshPathStatus {
    PathComplete,  ///< reaches the requested end
    PathPartial,   ///< ends as near to it as the mesh allows
    PathInvalid,   ///< no path: the start is off the mesh, or there is no mesh
};

/// Result of a sample or a ray along the mesh.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;  ///< metres from the query point
    bool hit = false;
};

/// Corners of a path, from start to end, in world space.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    /// Sum of the corner-to-corner distances, metres.
    float Length() const;
};

/// The mesh's surface as plain triangles (the detailed heights agents walk on).
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  ///< three per triangle
};

/// An off-mesh link as the mesh stores it.
struct NavMeshLinkInfo {
    Vector3 start, end;
    bool bidirectional = true;
    float costModifier = -1;  ///< path cost per metre; <= 0 = the same as walking
    Ref<OffMeshLink> owner;   ///< the component it came from, or null
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The mesh of the current device's scene; an empty mesh (every query fails) before one is built.
    static NavMesh& Active();

    bool Empty() const;
    const NavMeshBuildSettings& Settings() const { return settings_; }
    /// Moves on with every build, so that agents know to join again.
    std::uint64_t Version() const { return version_; }

    /// The nearest point of the mesh no farther than `maxDistance` metres from `sourcePosition`.
    bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance) const;
    /// A path from `from` (which must lie near the mesh) towards `to`. An end off the mesh or out of
    /// reach gives a partial path to the nearest reachable point. True unless the path is invalid.
    bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const;
    /// Walks a straight line along the surface; true when an edge stops it before `to`, and `hit`
    /// then holds where and the edge's normal. False (and `hit` at `to`) when the way is clear.
    bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit) const;
    NavMeshTriangulation CalculateTriangulation() const;
    const std::vector<NavMeshLinkInfo>& Links() const { return links_; }

    /// Detour's objects, for the navigation code's own .cpp files.
    struct Detour;
    Detour& Internals() const { return *detour_; }

private:
    friend class NavMeshBuilder;
    friend class Navigation;
    std::unique_ptr<Detour> detour_;
    NavMeshBuildSettings settings_;
    std::vector<NavMeshLinkInfo> links_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
