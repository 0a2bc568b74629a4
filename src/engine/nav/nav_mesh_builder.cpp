/*
 * Turns collected world triangles and links into a NavMesh, with Recast finding the walkable
 * surface and Detour storing it. The Add functions only gather input; Build leaves that input
 * untouched, derives the voxel grid from the settings, assigns cost areas to the links and then
 * runs BuildTile for each tile. Tiles that yield nothing are skipped, and if none yields anything
 * the returned mesh stays empty. BuildActive runs the whole sequence for the loaded scenes and
 * hands the result to Navigation.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/navigation.h"
#include "engine/nav/off_mesh_link.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"

namespace engine {

// Indices count from the start of the `vertices` passed in and are shifted past those already
// stored: with 100 vertices present, index 2 becomes 102. One or two indices left over at the end
// are ignored.
void NavMeshBuilder::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            throw std::out_of_range("navigation triangle names a missing vertex");
        for (int k = 0; k < 3; ++k) indices_.push_back(base + indices[i + k]);
    }
}

void NavMeshBuilder::AddCollider(const Collider& collider) {
    std::vector<Vector3> v;
    std::vector<std::uint32_t> i;
    collider.AppendWorldTriangles(v, i);
    AddTriangles(v, i);
}

// Vertices are transformed one for one and in order, so the mesh's own indices still fit them.
void NavMeshBuilder::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld) {
    std::vector<Vector3> v;
    v.reserve(mesh.vertices.size());
    for (auto& p : mesh.vertices) v.push_back(localToWorld.MultiplyPoint3x4(p));
    AddTriangles(v, mesh.AllTriangles());
}

void NavMeshBuilder::AddSceneColliders(std::uint32_t layerMask) {
    for (SceneObject* o : AllObjects(false)) {
        // The range test must come before the shift, because shifting a 32-bit value by a negative
        // amount or by 32 and more is undefined. A mask of 5 (binary 101) lets layers 0 and 2
        // through.
        if (o->Layer() < 0 || o->Layer() > 31 || !(layerMask & (1u << o->Layer()))) continue;
        for (Collider* c : o->GetComponents<Collider>()) {
            if (c->Enabled() && !c->IsTrigger()) AddCollider(*c);
        }
    }
}

void NavMeshBuilder::AddSceneLinks() {
    for (SceneObject* o : AllObjects(false)) {
        for (OffMeshLink* l : o->GetComponents<OffMeshLink>()) {
            // A link needs both ends. Their positions are copied now, so moving the transforms
            // later has no effect on the mesh until the next build.
            if (!l->Enabled() || !l->startTransform || !l->endTransform) continue;
            AddLink({l->startTransform->Position(), l->endTransform->Position(), l->biDirectional, l->costOverride,
                     Ref<OffMeshLink>(l)});
        }
    }
}

namespace {

/// Area 0 is plain ground; links with their own cost get areas from 1 up, one per distinct cost.
constexpr unsigned char GroundArea = 0;
// Detour's query filter refuses a polygon that has no flag set, so both ground and links carry
// this one.
constexpr unsigned short WalkFlag = 1;

// Settings shared by all tiles, with the bounds of the whole input. BuildTile works on a copy of
// `cfg` and fills in the bounds and cell counts of its own tile there.
struct Grid {
    rcConfig cfg{};
    float bmin[3], bmax[3];
    int tilesX = 1, tilesZ = 1;
    float tileWorld = 0;  ///< metres per tile side; 0 = one piece
};

/// Everything Recast makes for one tile; freed together.
struct TileWork {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Recast's free functions accept null, so BuildTile can return after any stage and what exists
    // by then is released.
    ~TileWork() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Parallel arrays in the layout Detour expects: entry i belongs to link i, and `verts` holds six
// floats per link (start, then end). `ids` holds the link's index in the mesh's Links(), through
// which Navigation later finds the owner.
struct LinkArrays {
    std::vector<float> verts, rad;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, dirs;
    std::vector<unsigned int> ids;
};

/// Builds one tile's Detour data; null when the tile has nothing walkable.
unsigned char* BuildTile(rcContext& ctx, const Grid& g, int tx, int tz, const std::vector<float>& verts,
                         const std::vector<int>& tris, const LinkArrays& links, const NavMeshBuildSettings& s,
                         int& size) {
    rcConfig cfg = g.cfg;
    rcVcopy(cfg.bmin, g.bmin);
    rcVcopy(cfg.bmax, g.bmax);
    if (g.tileWorld > 0) {
        // With a voxel size of 0.25, a radius of 0.5 and 10 m tiles from x = 0, tile 2 covers 20
        // to 30. Its border is 2 + 3 = 5 cells or 1.25 m, so it samples 18.75 to 31.25.
        cfg.bmin[0] = g.bmin[0] + tx * g.tileWorld;
        cfg.bmin[2] = g.bmin[2] + tz * g.tileWorld;
        cfg.bmax[0] = cfg.bmin[0] + g.tileWorld;
        cfg.bmax[2] = cfg.bmin[2] + g.tileWorld;
        // A border of samples beyond the tile keeps walls near its edge in view.
        float border = cfg.borderSize * cfg.cs;
        cfg.bmin[0] -= border;
        cfg.bmin[2] -= border;
        cfg.bmax[0] += border;
        cfg.bmax[2] += border;
    }
    // Comes after the border is added, so that the cell counts include it.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    TileWork w;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    w.solid = rcAllocHeightfield();
    if (!w.solid || !rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Triangles start as not walkable and only those facing up gently enough are marked. The steep
    // ones are rasterized all the same, so they still stand in the way as walls.
    std::vector<unsigned char> triAreas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, triAreas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), triAreas.data(), ntris, *w.solid,
                              cfg.walkableClimb))
        return nullptr;
    // The order matters: this pass makes low steps beside walkable ground walkable, while the next
    // two remove ledges and places without head room. Run last, it could give back what they
    // removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);

    w.chf = rcAllocCompactHeightfield();
    if (!w.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf))
        return nullptr;
    // Shrinks the surface by the agent's radius, so that later an agent can be treated as a point
    // on the mesh. It has to happen before regions are formed from what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *w.chf)) return nullptr;
    // Needs the distance field built just before. Regions under `minRegionArea` are dropped, and
    // those under `mergeRegionArea` are joined to a neighbour where possible.
    if (!rcBuildRegions(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    w.cset = rcAllocContourSet();
    if (!w.cset || !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset)) return nullptr;
    // Null stands for an empty tile as well as for a failed step; Build skips the tile in both
    // cases.
    if (w.cset->nconts == 0) return nullptr;
    w.pmesh = rcAllocPolyMesh();
    if (!w.pmesh || !rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh)) return nullptr;
    w.dmesh = rcAllocPolyMeshDetail();
    if (!w.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.dmesh))
        return nullptr;
    if (w.pmesh->npolys == 0) return nullptr;
    // Recast leaves the flags at zero, which the filter would refuse, and marks ground with its
    // own area number, which lies within the range handed out for link costs.
    for (int i = 0; i < w.pmesh->npolys; ++i) {
        w.pmesh->areas[i] = GroundArea;
        w.pmesh->flags[i] = WalkFlag;
    }

    dtNavMeshCreateParams p{};
    p.verts = w.pmesh->verts;
    p.vertCount = w.pmesh->nverts;
    p.polys = w.pmesh->polys;
    p.polyAreas = w.pmesh->areas;
    p.polyFlags = w.pmesh->flags;
    p.polyCount = w.pmesh->npolys;
    p.nvp = w.pmesh->nvp;
    p.detailMeshes = w.dmesh->meshes;
    p.detailVerts = w.dmesh->verts;
    p.detailVertsCount = w.dmesh->nverts;
    p.detailTris = w.dmesh->tris;
    p.detailTriCount = w.dmesh->ntris;
    // Each tile is offered all links; Detour keeps those that start inside the tile.
    p.offMeshConCount = static_cast<int>(links.ids.size());
    if (p.offMeshConCount > 0) {
        p.offMeshConVerts = links.verts.data();
        p.offMeshConRad = links.rad.data();
        p.offMeshConFlags = links.flags.data();
        p.offMeshConAreas = links.areas.data();
        p.offMeshConDir = links.dirs.data();
        p.offMeshConUserID = links.ids.data();
    }
    // These are in metres, unlike the fields of the same name in `cfg`, which count cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, w.pmesh->bmin);
    rcVcopy(p.bmax, w.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    // The block comes from Detour's allocator and belongs to the caller, who must give it to a
    // mesh or release it with dtFree.
    if (!dtCreateNavMeshData(&p, &data, &size)) return nullptr;
    return data;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build() const {
    auto out = std::make_unique<NavMesh>();
    out->settings_ = settings;
    out->links_ = links_;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // The mesh returned here carries its settings and links but has no query, so Empty() is true.
    if (indices_.empty()) return out;

    const NavMeshBuildSettings& s = settings;
    Grid g;
    rcConfig& cfg = g.cfg;
    // By default a radius of 0.5 gives cells about 0.167 wide and 0.083 high. The lower limit of
    // 0.05 keeps a very thin agent from blowing up the grid.
    cfg.cs = s.voxelSize > 0 ? s.voxelSize : std::max(s.agentRadius / 3, 0.05f);
    cfg.ch = s.voxelHeight > 0 ? s.voxelHeight : cfg.cs * 0.5f;
    cfg.walkableSlopeAngle = std::clamp(s.agentSlope, 0.f, 90.f);
    // Height and radius round up and climb rounds down, so rounding never lets an agent in where
    // it does not fit. With cells 0.2 wide and 0.1 high, a height of 1.85 becomes 19 cells, a
    // climb of 0.45 becomes 4 and a radius of 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square metres become cell counts: with 0.25 m cells, 1 square metre is 16 cells and the
    // merge limit of 20 is 320.
    cfg.minRegionArea = static_cast<int>(std::max(0.f, s.minRegionArea) / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20 / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // Back in metres: surface heights are sampled every six cells and may be off by one cell
    // height.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    std::vector<float> verts;
    verts.reserve(vertices_.size() * 3);
    Vector3 lo = vertices_[indices_[0]], hi = lo;
    for (auto& v : vertices_) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    // Bounds come from the vertices that triangles use, so a stray unused vertex does not stretch
    // the grid.
    for (auto i : indices_) {
        lo = Vector3::Min(lo, vertices_[i]);
        hi = Vector3::Max(hi, vertices_[i]);
    }
    std::vector<int> tris(indices_.begin(), indices_.end());
    g.bmin[0] = lo.x;
    g.bmin[1] = lo.y;
    g.bmin[2] = lo.z;
    g.bmax[0] = hi.x;
    g.bmax[1] = hi.y + s.agentHeight;
    g.bmax[2] = hi.z;

    if (s.tileSize > 0) {
        // A tile is at least 8 cells wide and is then rounded up to whole cells, so that
        // neighbours meet exactly. A size of 10 with 0.3 m cells becomes 34 cells, or 10.2 m.
        g.tileWorld = std::max(s.tileSize, cfg.cs * 8);
        cfg.tileSize = static_cast<int>(std::ceil(g.tileWorld / cfg.cs));
        g.tileWorld = cfg.tileSize * cfg.cs;
        // The erosion by the agent radius near a tile's edge depends on walls outside it, so the
        // border must be wider than that radius.
        cfg.borderSize = cfg.walkableRadius + 3;
        g.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / g.tileWorld)));
        g.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / g.tileWorld)));
    }

    LinkArrays la;
    std::map<float, unsigned char> costAreas;
    auto& filter = out->detour_->filter;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const NavMeshLinkInfo& l = links_[i];
        la.verts.insert(la.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        la.rad.push_back(s.agentRadius);
        la.flags.push_back(WalkFlag);
        la.dirs.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        la.ids.push_back(static_cast<unsigned int>(i));
        unsigned char area = GroundArea;
        // Links of equal cost share an area: costs 2, 5 and 2 give areas 1, 2 and 1. The cost
        // itself goes into this mesh's filter, which Navigation copies into the crowd. Zero and
        // negative costs stay in the ground area.
        if (l.costModifier > 0) {
            auto it = costAreas.find(l.costModifier);
            if (it != costAreas.end()) {
                area = it->second;
            } else if (costAreas.size() + 1 < DT_MAX_AREAS) {
                area = static_cast<unsigned char>(costAreas.size() + 1);
                costAreas.emplace(l.costModifier, area);
                filter.setAreaCost(area, l.costModifier);
            } else {
                // Out of areas: the link shares the area of the nearest cost already given one.
                auto best = costAreas.begin();
                // The map runs from low to high and the comparison is strict, so of two equally
                // near costs the lower one wins.
                for (auto c = costAreas.begin(); c != costAreas.end(); ++c)
                    if (std::fabs(c->first - l.costModifier) < std::fabs(best->first - l.costModifier)) best = c;
                area = best->second;
            }
        }
        la.areas.push_back(area);
    }

    auto& d = *out->detour_;
    d.mesh = dtAllocNavMesh();
    dtNavMeshParams np{};
    // Origin and tile size must match what BuildTile uses, or Detour would look for polygons in
    // the wrong tile.
    rcVcopy(np.orig, g.bmin);
    np.tileWidth = g.tileWorld > 0 ? g.tileWorld : hi.x - lo.x;
    np.tileHeight = g.tileWorld > 0 ? g.tileWorld : hi.z - lo.z;
    np.maxTiles = g.tilesX * g.tilesZ;
    np.maxPolys = 1 << 14;
    if (!d.mesh || dtStatusFailed(d.mesh->init(&np))) throw std::runtime_error("navigation mesh: out of memory");

    rcContext ctx(false);
    int built = 0;
    for (int tz = 0; tz < g.tilesZ; ++tz) {
        for (int tx = 0; tx < g.tilesX; ++tx) {
            int size = 0;
            unsigned char* data = BuildTile(ctx, g, tx, tz, verts, tris, la, s, size);
            if (!data) continue;
            // With DT_TILE_FREE_DATA the mesh takes over the block on success only; after a
            // failure it is still ours to free.
            if (dtStatusFailed(d.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            ++built;
        }
    }
    // Dropping the mesh and leaving the query null makes Empty() true, so queries fail cleanly
    // rather than search a mesh without tiles.
    if (built == 0) {
        dtFreeNavMesh(d.mesh);
        d.mesh = nullptr;
        return out;
    }
    d.query = dtAllocNavMeshQuery();
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, nav::MaxSearchNodes)))
        throw std::runtime_error("navigation query: out of memory");
    return out;
}

// The mesh that was active before is destroyed here, so references to it must be fetched again.
NavMesh& NavMeshBuilder::BuildActive(const NavMeshBuildSettings& settings, std::uint32_t layerMask) {
    NavMeshBuilder b(settings);
    b.AddSceneColliders(layerMask);
    b.AddSceneLinks();
    auto& nav = Navigation::Current();
    nav.SetMesh(b.Build());
    return nav.Mesh();
}

}  // namespace engine
