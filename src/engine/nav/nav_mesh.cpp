/*
 * Answers questions about a built mesh by passing them on to Detour's query object: nearest point,
 * path, ray along the surface, and the surface as triangles. These queries check Empty() first,
 * since there is no query object to call until a build has produced walkable ground. CalculatePath
 * and Raycast snap their start onto a polygon in a small box around it and work from the snapped
 * point. Planning is split in two: Plan finds the corridor of polygons and Corners pulls it tight
 * into points. The crowd code uses both as well, so agents and plain path queries follow the same
 * rules.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_detour.h"
#include "engine/nav/navigation.h"

namespace engine {

float NavMeshPath::Length() const {
    float sum = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
}

NavMesh::NavMesh() : detour_(std::make_unique<Detour>()) {}
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Active() { return Navigation::Current().Mesh(); }

// The builder creates the query last, once at least one tile is in the mesh, so a non-null query
// also means a non-null `mesh`.
bool NavMesh::Empty() const { return detour_->query == nullptr; }

namespace nav {

// Half extents of the search box. The default agent (radius 0.5, height 2) gets 1 m to each side
// and 2 m up and down; the lower limits keep a tiny agent from searching next to nothing.
Vector3 NearExtents(const NavMeshBuildSettings& s) {
    float side = std::max(s.agentRadius * 2, 0.5f);
    return {side, std::max(s.agentHeight, 1.f), side};
}

// Returns 0 only when all eight boxes are empty; `nearest` counts only with a nonzero result. The
// last box is 4^7 = 16384 times the first, so a reach of 1 m grows to about 16 km.
dtPolyRef NearestPolyAnyDistance(const NavMesh& mesh, Vector3 point, Vector3& nearest) {
    if (mesh.Empty()) return 0;
    auto& d = mesh.Internals();
    Vector3 ext = NearExtents(mesh.Settings());
    // Each box is four times as wide as the last; the last one spans any maze.
    for (int i = 0; i < 8; ++i) {
        dtPolyRef ref = 0;
        d.query->findNearestPoly(Ptr(point), Ptr(ext), &d.filter, &ref, Ptr(nearest));
        if (ref) return ref;
        ext = ext * 4;
    }
    return 0;
}

// The result holds at most MaxPathPolys corners, the size of the buffer, so a path with more turns
// is cut short.
std::vector<Vector3> Corners(const NavMesh& mesh, Vector3 from, Vector3 to, const dtPolyRef* polys, int count) {
    std::vector<Vector3> out;
    if (count <= 0) return out;
    std::vector<float> verts(MaxPathPolys * 3);
    int n = 0;
    mesh.Internals().query->findStraightPath(Ptr(from), Ptr(to), polys, count, verts.data(), nullptr, nullptr, &n,
                                             MaxPathPolys);
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(Vec(&verts[i * 3]));
    return out;
}

// True for a partial path too, so callers must read `out.status`. `startRef` has to be the polygon
// `start` lies on; 0 is refused.
bool Plan(const NavMesh& mesh, dtPolyRef startRef, Vector3 start, Vector3 target, PlannedPath& out) {
    out = {};
    if (mesh.Empty() || !startRef) return false;
    auto& d = mesh.Internals();
    Vector3 projected;
    dtPolyRef endRef = NearestPolyAnyDistance(mesh, target, projected);
    if (!endRef) return false;
    out.polys.resize(MaxPathPolys);
    int n = 0;
    dtStatus st =
        d.query->findPath(startRef, endRef, Ptr(start), Ptr(projected), &d.filter, out.polys.data(), &n, MaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    out.polys.resize(n);
    out.end = projected;
    // findPath also succeeds when it cannot get to `endRef`; the corridor then ends on the best
    // polygon it found, and the end point has to be pulled back onto that polygon.
    bool reached = out.polys.back() == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (!reached) d.query->closestPointOnPoly(out.polys.back(), Ptr(projected), Ptr(out.end), nullptr);
    Vector3 off = target - out.end;
    // Height is judged apart from the ground distance. With an agent height of 2, a target 1.5 m
    // straight above the path's end still counts as reached, while one 3 m above makes the path
    // partial.
    bool near = std::hypot(off.x, off.z) <= EndTolerance && std::fabs(off.y) <= mesh.Settings().agentHeight;
    out.status = reached && near ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    out.corners = Corners(mesh, start, out.end, out.polys.data(), n);
    return true;
}

}  // namespace nav

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (Empty() || !(maxDistance >= 0)) return false;
    Vector3 ext{maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    detour_->query->findNearestPoly(nav::Ptr(sourcePosition), nav::Ptr(ext), &detour_->filter, &ref, nav::Ptr(nearest));
    if (!ref) return false;
    float dist = Vector3::Distance(nearest, sourcePosition);
    // The box reaches farther at its corners than `maxDistance`: with 1 m, a point 0.9 m off along
    // both x and z is 1.27 m away and is rejected here.
    if (dist > maxDistance) return false;
    hit.position = nearest;
    hit.normal = Vector3::Up();
    hit.distance = dist;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) const {
    path.ClearCorners();
    if (Empty()) return false;
    Vector3 ext = nav::NearExtents(settings_);
    dtPolyRef startRef = 0;
    Vector3 start;
    detour_->query->findNearestPoly(nav::Ptr(from), nav::Ptr(ext), &detour_->filter, &startRef, nav::Ptr(start));
    nav::PlannedPath plan;
    if (!nav::Plan(*this, startRef, start, to, plan)) return false;
    path.corners = std::move(plan.corners);
    path.status = plan.status;
    return true;
}

bool NavMesh::Raycast(Vector3 from, Vector3 to, NavMeshHit& hit) const {
    hit = {};
    if (Empty()) return false;
    Vector3 ext = nav::NearExtents(settings_);
    dtPolyRef startRef = 0;
    Vector3 start;
    detour_->query->findNearestPoly(nav::Ptr(from), nav::Ptr(ext), &detour_->filter, &startRef, nav::Ptr(start));
    // Here `hit` keeps its defaults, unlike a clear way, which also returns false but puts `hit`
    // at `to`.
    if (!startRef) return false;
    float t = 0;
    Vector3 normal;
    dtPolyRef polys[nav::MaxPathPolys];
    int n = 0;
    detour_->query->raycast(startRef, nav::Ptr(start), nav::Ptr(to), &detour_->filter, &t, nav::Ptr(normal), polys, &n,
                            nav::MaxPathPolys);
    // Detour gives the fraction of the way to the wall, or a huge value when nothing was in the
    // way. With t = 0.25, a ray from x = 0 to x = 8 ends at x = 2.
    bool blocked = t <= 1.f;
    Vector3 end = blocked ? Vector3::LerpUnclamped(start, to, t) : to;
    // The ray runs in the plane; the point takes the height of the surface it ends on.
    if (n > 0) {
        float h = end.y;
        if (dtStatusSucceed(detour_->query->getPolyHeight(polys[n - 1], nav::Ptr(end), &h))) end.y = h;
    }
    hit.position = end;
    hit.normal = blocked ? normal : Vector3::Zero();
    hit.distance = Vector3::Distance(start, end);
    hit.hit = blocked;
    return blocked;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() const {
    NavMeshTriangulation out;
    if (Empty()) return out;
    const dtNavMesh& m = *detour_->mesh;
    for (int ti = 0; ti < m.getMaxTiles(); ++ti) {
        const dtMeshTile* tile = m.getTile(ti);
        if (!tile || !tile->header) continue;
        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            // Links are stored as polygons too but have no surface, and `detailMeshes` has no
            // entry for them.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[pi];
            int base = static_cast<int>(out.vertices.size());
            for (int v = 0; v < poly.vertCount; ++v) out.vertices.push_back(nav::Vec(&tile->verts[poly.verts[v] * 3]));
            for (int v = 0; v < pd.vertCount; ++v)
                out.vertices.push_back(nav::Vec(&tile->detailVerts[(pd.vertBase + v) * 3]));
            for (int t = 0; t < pd.triCount; ++t) {
                // Four bytes per triangle: three indices and a byte of edge flags. For a polygon
                // with 4 corners and base 10, index 1 gives vertex 11 (a corner) and index 5 gives
                // 15 (its second detail point).
                const unsigned char* tri = &tile->detailTris[(pd.triBase + t) * 4];
                // Indices below the polygon's own vertex count name its corners, the rest its detail points,
                // which is the order they were appended in.
                for (int k = 0; k < 3; ++k) out.indices.push_back(base + tri[k]);
            }
        }
    }
    return out;
}

}  // namespace engine
