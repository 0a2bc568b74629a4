#pragma once
// Detour objects behind a NavMesh; included by the navigation .cpp files only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/math/vector.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;

    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace nav {
/// Nodes the path search may visit; a maze of a few thousand polygons stays well under it.
inline constexpr int MaxSearchNodes = 4096;
/// Polygons a path may pass through (the most an agent's corridor holds).
inline constexpr int MaxPathPolys = 256;

inline const float* Ptr(const Vector3& v) { return &v.x; }
inline float* Ptr(Vector3& v) { return &v.x; }
inline Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

/// Nearest polygon to `point`, searching boxes that grow until one holds a polygon: an end off the
/// mesh is moved to the nearest point of it. Returns 0 when the mesh is empty.
dtPolyRef NearestPolyAnyDistance(const NavMesh& mesh, Vector3 point, Vector3& nearest);
/// The box of the first, close search: an agent's width around and its height above and below.
Vector3 NearExtents(const NavMeshBuildSettings& s);
/// How far (metres, across) a path's end may lie from the asked-for point and still be complete.
inline constexpr float EndTolerance = 0.1f;

/// A path found for a destination: the corridor, where it ends and how.
struct PlannedPath {
    std::vector<dtPolyRef> polys;
    std::vector<Vector3> corners;
    Vector3 end;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};
/// Plans from a point on polygon `startRef` towards `target`, which may lie off the mesh or out of
/// reach (the path then ends as near as it can). False when there is no mesh or no start.
bool Plan(const NavMesh& mesh, dtPolyRef startRef, Vector3 start, Vector3 target, PlannedPath& out);
/// Straight path corners along a polygon corridor.
std::vector<Vector3> Corners(const NavMesh& mesh, Vector3 from, Vector3 to, const dtPolyRef* polys, int count);
}  // namespace nav

}  // namespace engine
