/*
 * Traces rays against a tree of world-space triangles to work out the sun and ambient light on
 * meshes, then stores it as vertex colours or as a light map. Both bakes first build a probe,
 * which copies the triangles into its tree, so meshes can be changed afterwards without disturbing
 * the rays. The light-map path groups triangles into flat patches, sizes and packs them, lights
 * their texels in parallel and at last rebuilds the meshes with uv2. Patch positions, the map's
 * size and the patch axes are shared by lighting and rebuilding, so none of them may change
 * between the two.
 */
#include "engine/render/light_baker.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <thread>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// A range of this many triangles or fewer becomes a leaf, so a range that gets split has at least
// five.
constexpr int kLeafSize = 4;
/// Levels of the tree split by surface; below them by halves, which keep it within kStackDepth.
constexpr int kSurfaceSplitDepth = 32;
// Visiting an inner node pops one entry and pushes two, so the stack grows by one per level. After
// 32 surface levels, halving takes about 28 more to bring a billion triangles down to leaves of
// four.
constexpr int kStackDepth = 64;
// Raycast ignores hits at this distance or nearer. The probe starts its rays ten times as far out,
// 0.01 units along the normal, so that a surface does not shade itself.
constexpr float kBias = 1e-3f;  ///< world units a ray starts off its surface
}  // namespace

// Takes three corners per triangle. Build only reorders the index list; the triangles are then
// stored in that final order, so a leaf's first and count index triangles_ directly. Each is kept
// as a corner and two edges, the form the hit test needs. Without triangles there are no nodes,
// which Raycast checks for.
TriangleTree::TriangleTree(std::vector<Vector3> corners) {
    std::vector<int> order(corners.size() / 3);
    std::iota(order.begin(), order.end(), 0);
    if (!order.empty()) Build(corners, order, 0, static_cast<int>(order.size()), 0);
    triangles_.reserve(order.size());
    for (int t : order) {
        const Vector3 a = corners[t * 3], b = corners[t * 3 + 1], c = corners[t * 3 + 2];
        triangles_.push_back({a, b - a, c - a});
    }
}

// Makes the node for order[first, first + count) and returns its index. The parent is added before
// its children, so the root is node 0, where Raycast begins. The range must not be empty, as its
// first triangle starts the box.
int TriangleTree::Build(const std::vector<Vector3>& corners, std::vector<int>& order, int first, int count, int depth) {
    Node node;
    node.lo = node.hi = corners[order[first] * 3];
    Vector3 centreLo = corners[order[first] * 3], centreHi = centreLo;
    for (int i = first; i < first + count; ++i) {
        const Vector3* t = &corners[order[i] * 3];
        for (int k = 0; k < 3; ++k) {
            node.lo = Vector3::Min(node.lo, t[k]);
            node.hi = Vector3::Max(node.hi, t[k]);
        }
        // Splits are chosen by triangle centres, whose box can be much smaller than the triangles'
        // own; binning over it spreads the centres across all the bins.
        const Vector3 centre = (t[0] + t[1] + t[2]) * (1.f / 3);
        centreLo = Vector3::Min(centreLo, centre);
        centreHi = Vector3::Max(centreHi, centre);
    }
    // Kept as an index, because the recursive calls add to nodes_ and may move its storage; a
    // reference to this node would dangle.
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    // Split where the children's surfaces, weighted by their triangles, are least: the cost of a
    // ray through the node. Centres are sorted into bins along each axis and the bin edges tried.
    constexpr int kBins = 16;
    // Half the surface of a box. The missing factor of two is the same for all candidates, so it
    // does not affect which is cheapest.
    auto area = [](Vector3 lo, Vector3 hi) {
        const Vector3 e = hi - lo;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    };
    auto centreOf = [&](int t, int axis) {
        return (corners[t * 3][axis] + corners[t * 3 + 1][axis] + corners[t * 3 + 2][axis]) * (1.f / 3);
    };
    int bestAxis = -1, bestEdge = 0;
    float bestCost = std::numeric_limits<float>::max();
    // Deep down, halves only, so that the traversal's stack always suffices.
    for (int axis = 0; axis < 3 && depth < kSurfaceSplitDepth; ++axis) {
        const float lo = centreLo[axis], extent = centreHi[axis] - lo;
        // Centres that coincide on this axis cannot be parted along it, and the division by extent
        // below needs a value above zero.
        if (!(extent > 1e-6f)) continue;
        struct Bin {
            Vector3 lo, hi;
            int count = 0;
        } bins[kBins];
        for (int i = first; i < first + count; ++i) {
            const int t = order[i];
            // With lo 0 and extent 8, a centre at 3 falls in bin 6. The centre at 8 would give 16,
            // one past the end, so it is held to bin 15.
            const int b = std::min(kBins - 1, static_cast<int>((centreOf(t, axis) - lo) / extent * kBins));
            Bin& bin = bins[b];
            for (int k = 0; k < 3; ++k) {
                const Vector3 c = corners[t * 3 + k];
                // The first corner of a bin's first triangle starts the box; later ones widen it.
                // Otherwise the box would also take in whatever an empty bin held.
                bin.lo = bin.count || k ? Vector3::Min(bin.lo, c) : c;
                bin.hi = bin.count || k ? Vector3::Max(bin.hi, c) : c;
            }
            ++bin.count;
        }
        // Swept from the right, entry b describes bins b to 15 together. The sweep from the left
        // can then price each edge without going over the bins again.
        float rightArea[kBins] = {};
        int rightCount[kBins] = {};
        Vector3 rlo, rhi;
        int n = 0;
        for (int b = kBins - 1; b > 0; --b) {
            if (bins[b].count) {
                rlo = n ? Vector3::Min(rlo, bins[b].lo) : bins[b].lo;
                rhi = n ? Vector3::Max(rhi, bins[b].hi) : bins[b].hi;
                n += bins[b].count;
            }
            rightArea[b] = n ? area(rlo, rhi) : 0;
            rightCount[b] = n;
        }
        Vector3 llo, lhi;
        int m = 0;
        for (int edge = 1; edge < kBins; ++edge) {
            const Bin& bin = bins[edge - 1];
            if (bin.count) {
                llo = m ? Vector3::Min(llo, bin.lo) : bin.lo;
                lhi = m ? Vector3::Max(lhi, bin.hi) : bin.hi;
                m += bin.count;
            }
            // An edge with all triangles on one side divides nothing.
            if (m == 0 || rightCount[edge] == 0) continue;
            const float cost =
                area(llo, lhi) * static_cast<float>(m) + rightArea[edge] * static_cast<float>(rightCount[edge]);
            // Strictly less, so among equal costs the first axis and lowest edge stay, and the
            // same input gives the same tree.
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestEdge = edge;
            }
        }
    }
    // Without a surface split the range is cut in the middle as it stands: five triangles become
    // two and three.
    int half = count / 2;
    int axis = 0;
    if (bestAxis >= 0) {
        axis = bestAxis;
        const float lo = centreLo[axis], extent = centreHi[axis] - lo;
        // The test repeats the binning formula exactly, so the triangles that go left are those
        // counted in the bins below bestEdge. Change both together.
        auto* middle = std::partition(order.data() + first, order.data() + first + count, [&](int t) {
            return std::min(kBins - 1, static_cast<int>((centreOf(t, axis) - lo) / extent * kBins)) < bestEdge;
        });
        half = static_cast<int>(middle - (order.data() + first));
    }
    // With one side empty, a child would get the same range again and the recursion would not
    // shrink it. The median leaves both sides filled.
    if (half <= 0 || half >= count) {
        // At the median of the longest axis.
        const Vector3 size = node.hi - node.lo;
        axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
        half = count / 2;
        std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                         [&](int a, int b) { return centreOf(a, axis) < centreOf(b, axis); });
    }
    int left = Build(corners, order, first, half, depth + 1);
    int right = Build(corners, order, first + half, count - half, depth + 1);
    // Written once both subtrees are complete, through the index, since nodes_ may have moved
    // meanwhile.
    nodes_[index].left = left;
    nodes_[index].right = right;
    nodes_[index].axis = axis;
    return index;
}

// With a `distance` pointer it looks for the nearest hit and writes the pointer only if there is
// one; with null it returns at the first hit found, which is enough for shadows. Distances count
// in lengths of `d`, so `d` must be a unit vector for them to be world units. A hit at exactly
// maxDistance does not count.
bool TriangleTree::Raycast(Vector3 o, Vector3 d, float maxDistance, float* distance) const {
    if (nodes_.empty()) return false;
    const bool nearest = distance != nullptr;
    // A zero component becomes 1e-20, whose inverse is large but finite. An infinite inverse times
    // a zero difference would give NaN and spoil the box comparisons.
    const float inv[3] = {1 / (d.x != 0 ? d.x : 1e-20f), 1 / (d.y != 0 ? d.y : 1e-20f), 1 / (d.z != 0 ? d.z : 1e-20f)};
    const float origin[3] = {o.x, o.y, o.z};
    const bool forward[3] = {d.x >= 0, d.y >= 0, d.z >= 0};
    float best = maxDistance;
    bool hit = false;
    int stack[kStackDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        // The ray's interval inside the box starts as [0, best]. Since best falls with each nearer
        // hit, boxes that lie wholly beyond it are dropped by the test after the loop.
        float t0 = 0, t1 = best;
        for (int a = 0; a < 3; ++a) {
            float ta = (n.lo[a] - origin[a]) * inv[a], tb = (n.hi[a] - origin[a]) * inv[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1) continue;
        if (n.count == 0) {
            if (top + 2 <= kStackDepth) {
                // The child on the ray's side first, so that a near hit prunes the far one.
                const bool leftFirst = forward[n.axis];
                // The stack gives back the last entry first, so the child to visit first is pushed
                // second. For a ray going towards +x on a node split along x, that is the left
                // child.
                stack[top++] = leftFirst ? n.right : n.left;
                stack[top++] = leftFirst ? n.left : n.right;
            }
            continue;
        }
        for (int i = n.first; i < n.first + n.count; ++i) {
            // Moller-Trumbore, both faces.
            const Triangle& tri = triangles_[static_cast<std::size_t>(i)];
            Vector3 p = Vector3::Cross(d, tri.e2);
            float det = Vector3::Dot(tri.e1, p);
            // The determinant nears zero when the ray runs parallel to the triangle or the
            // triangle has no area; dividing by it would give meaningless coordinates. Its sign is
            // not tested, which is why both faces count.
            if (std::fabs(det) < 1e-12f) continue;
            float invDet = 1 / det;
            Vector3 s = o - tri.a;
            float u = Vector3::Dot(s, p) * invDet;
            if (u < 0 || u > 1) continue;
            Vector3 q = Vector3::Cross(s, tri.e1);
            float v = Vector3::Dot(d, q) * invDet;
            if (v < 0 || u + v > 1) continue;
            float t = Vector3::Dot(tri.e2, q) * invDet;
            if (t > kBias && t < best) {
                if (!nearest) return true;
                best = t;
                hit = true;
            }
        }
    }
    if (hit) *distance = best;
    return hit;
}

namespace {

/// The light arriving at one point of a surface: the part shared by vertex and light-map bakes.
class LightProbe {
public:
    // The defaults give a single ray at the sun's centre, hence hard shadows, which the vertex
    // bake uses. All directions are worked out here once, and the const methods only read them, so
    // many threads can share one probe.
    LightProbe(const std::vector<BakeTarget>& targets, const std::vector<BakeTarget>& extra,
               const BakeSettings& settings, int shadowRays = 1, float sunSpread = 0)
        : settings_(settings), tree_(Gather(targets, extra)), toSun_(-settings.sunDirection.Normalized()) {
        // A fixed spread of directions over the upper hemisphere (z up), cosine-weighted.
        for (int i = 0; i < settings.occlusionRays; ++i) {
            // The lengths sqrt(u) across and sqrt(1 - u) up make a unit vector. With four rays u
            // runs 0.125, 0.375, 0.625, 0.875, so none lies exactly along the normal or the
            // horizon.
            float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(settings.occlusionRays);
            float phi = static_cast<float>(i) * 2.39996323f;  // golden angle
            float r = std::sqrt(u);
            spread_.push_back({r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.f, 1 - u))});
        }
        // Rays towards points of the sun's disc, the first at its centre.
        Vector3 t, b;
        Frame(toSun_, t, b);
        for (int i = 0; i < std::max(1, shadowRays); ++i) {
            // The square root spreads the points evenly over the disc's area: of 16 rays, number 4
            // sits at half of sunSpread. As toSun_ has length one, sunSpread is the tangent of the
            // disc's angular radius.
            float r = sunSpread * std::sqrt(static_cast<float>(i) / static_cast<float>(std::max(1, shadowRays)));
            float phi = static_cast<float>(i) * 2.39996323f;
            sunRays_.push_back((toSun_ + t * (r * std::cos(phi)) + b * (r * std::sin(phi))).Normalized());
        }
    }

    /// World position and unit normal in, light out (not clamped).
    Color LightAt(Vector3 p, Vector3 n) const {
        float facing = Facing(n);
        // A surface turned away from the sun gets no direct light whatever the rays find, so they
        // are not cast.
        float open = facing > 0 ? SunOpen(p, n, 0, static_cast<int>(sunRays_.size())) : 0;
        // With facing 0.8 and three of four rays open, the sun counts 0.6.
        return Light(p, n, facing * open / static_cast<float>(sunRays_.size()));
    }

    /// How squarely a surface of unit normal `n` faces the sun, 0 when it faces away.
    float Facing(Vector3 n) const { return std::max(0.f, Vector3::Dot(n, toSun_)); }
    int SunRays() const { return static_cast<int>(sunRays_.size()); }
    /// Of the sun rays [first, last) from a point, how many reach the sky.
    float SunOpen(Vector3 p, Vector3 n, int first, int last) const {
        // Without the step along the normal, a ray could hit the very surface it starts on, or its
        // neighbour in the same plane.
        Vector3 start = p + n * (kBias * 10);
        int open = 0;
        for (int i = first; i < last; ++i)
            open += tree_.Raycast(start, sunRays_[static_cast<std::size_t>(i)], settings_.shadowDistance) ? 0 : 1;
        return static_cast<float>(open);
    }

    /// Ambient light under the open sky at the point, plus `lit` (facing times the open share of
    /// the sun) of the sun.
    Color Light(Vector3 p, Vector3 n, float lit) const { return Light(Sky(p, n), lit); }
    Color Light(float sky, float lit) const { return settings_.ambient * sky + settings_.sun * lit; }

    /// The share of the open sky that reaches the point, less the contact darkening.
    float Sky(Vector3 p, Vector3 n) const {
        // Casts the fixed spread, turned so that its z axis follows the normal, and weighs each
        // hit by nearness. With no occlusion rays the result is 1, the full ambient light.
        Vector3 start = p + n * (kBias * 10);
        float sky = 1;
        if (!spread_.empty()) {
            Vector3 tangent, bitangent;
            Frame(n, tangent, bitangent);
            float closed = 0;
            for (Vector3 s : spread_) {
                Vector3 dir = tangent * s.x + bitangent * s.y + n * s.z;
                float dist = 0;
                if (tree_.Raycast(start, dir, settings_.occlusionRadius, &dist)) {
                    // A hit at the surface counts 1 and one at the full radius 0, so darkening
                    // fades out without a visible limit. With radius 2, a hit at 0.5 adds 0.75.
                    closed += 1 - dist / settings_.occlusionRadius;
                }
            }
            // For eight rays whose hits add up to 3 and a strength of 0.8, the share is 1 - 0.8 *
            // 3 / 8 = 0.7.
            sky = 1 - settings_.occlusionStrength * closed / static_cast<float>(spread_.size());
        }
        return sky;
    }

    /// Two unit vectors at right angles to `n` and to each other.
    static void Frame(Vector3 n, Vector3& tangent, Vector3& bitangent) {
        // The cross product with up shrinks to nothing as the normal nears up or down, so beyond
        // 0.9 the right axis takes over. `n` must be a unit vector, or the bitangent will not be
        // one.
        tangent = std::fabs(n.y) < 0.9f ? Vector3::Cross(Vector3::Up(), n).Normalized()
                                        : Vector3::Cross(Vector3::Right(), n).Normalized();
        bitangent = Vector3::Cross(n, tangent);
    }

private:
    // Flattens the meshes to world-space corners, skipping targets without a mesh. The index lists
    // are joined end to end and later read in threes, so each submesh must hold whole triangles or
    // those after it would be cut wrongly. The extra targets cast shadows but are not lit.
    static std::vector<Vector3> Gather(const std::vector<BakeTarget>& targets, const std::vector<BakeTarget>& extra) {
        std::vector<Vector3> corners;
        auto gather = [&](const BakeTarget& t) {
            if (!t.mesh) return;
            for (auto& sub : t.mesh->submeshes)
                for (auto i : sub) corners.push_back(t.localToWorld.MultiplyPoint3x4(t.mesh->vertices[i]));
        };
        for (auto& t : targets) gather(t);
        for (auto& t : extra) gather(t);
        return corners;
    }

    // A reference, so the caller's settings must outlive the probe.
    const BakeSettings& settings_;
    TriangleTree tree_;
    Vector3 toSun_;
    std::vector<Vector3> spread_, sunRays_;
};

/// Runs `work(i)` for i in [0, count) on every core.
void ParallelFor(int count, const std::function<void(int)>& work) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp then leaves one
    // thread, the caller's own.
    int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
    std::atomic<int> next{0};
    // The shared counter gives each index to exactly one thread, in no fixed order, so long items
    // do not hold up the rest. The work must write to places of its own. The calling thread takes
    // part too, so the pool holds one thread fewer.
    auto run = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    // The threads use locals of this call by reference, so they must end before it returns.
    // Callers also rely on all the work being done by then.
    for (auto& t : pool) t.join();
}

}  // namespace

// Multiplies the light into each target's vertex colours, which serve as the surface colour;
// missing ones count as white. The result replaces its own input, so baking the same mesh again
// multiplies the light in a second time.
void BakeLighting(const std::vector<BakeTarget>& targets, const BakeSettings& settings,
                  const std::vector<BakeTarget>& extra) {
    LightProbe probe(targets, extra, settings);
    for (const BakeTarget& t : targets) {
        if (!t.mesh) continue;
        Mesh& m = *t.mesh;
        if (m.normals.size() != m.vertices.size()) m.RecalculateNormals();
        m.colors.resize(m.vertices.size(), Color::White());
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
        // where the plain matrix would tilt them.
        Matrix4x4 normalM = t.localToWorld.Inverse().Transpose();
        ParallelFor(static_cast<int>(m.vertices.size()), [&](int i) {
            Vector3 p = t.localToWorld.MultiplyPoint3x4(m.vertices[i]);
            Vector3 n = normalM.MultiplyVector(m.normals[i]).Normalized();
            Color albedo = m.colors[i];
            Color light = probe.LightAt(p, n);
            // Alpha is kept, and the product is not clamped, so bright light can exceed 1.
            m.colors[i] = Color{albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, albedo.a};
        });
        m.Changed();
    }
}

namespace {

/// One flat patch of one target: triangles that share edges and lie in one plane.
struct Chart {
    // Index into the targets passed to the bake.
    int target = 0;
    std::vector<std::uint32_t> triangles;        ///< indices into the target's triangle list
    Vector3 origin, normal, tangent, bitangent;  ///< the plane, world space
    Vector2 lo, hi;                              ///< extent on the plane
    int width = 1, height = 1;                   ///< texels inside the border
    int x = 0, y = 0;                            ///< corner of the border in the map
    Vector2 scale;                               ///< texels per world unit along tangent, bitangent
};

// A triangle by its mesh's vertex indices, unlike the tree's, which holds positions. The submesh
// is remembered so that the rebuilt mesh can put the triangle back under the same one.
struct Triangle {
    std::uint32_t corner[3];
    int submesh;
};

// Follows parents to the root, which stands for the whole group, and points nodes passed on the
// way at their grandparents so that later searches are shorter.
int Find(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

/// Lays the charts out in rows of falling height; false when they do not fit in `maxSize`.
bool Pack(std::vector<Chart*>& charts, int maxSize, int& mapWidth, int& mapHeight) {
    // Each patch takes two texels more each way for its border. The width doubles from 64 until a
    // square of it holds the total area with a fifth to spare: 10000 texels ask for 12000, so 128
    // is chosen.
    double area = 0;
    int widest = 0;
    for (Chart* c : charts) {
        area += static_cast<double>(c->width + 2) * (c->height + 2);
        widest = std::max(widest, c->width + 2);
    }
    mapWidth = 64;
    while (mapWidth < maxSize && (mapWidth < widest || static_cast<double>(mapWidth) * mapWidth < area * 1.2))
        mapWidth *= 2;
    if (widest > mapWidth) return false;
    // Falling height means the first patch of a row is its tallest, so little space is lost above
    // the others. Pointers are sorted, leaving the charts themselves in the order that later steps
    // index.
    std::sort(charts.begin(), charts.end(), [](Chart* a, Chart* b) { return a->height > b->height; });
    int x = 0, y = 0, row = 0;
    for (Chart* c : charts) {
        if (x + c->width + 2 > mapWidth) {
            x = 0;
            y += row;
            row = 0;
        }
        c->x = x;
        c->y = y;
        x += c->width + 2;
        row = std::max(row, c->height + 2);
    }
    mapHeight = y + row;
    return mapHeight <= maxSize;
}

}  // namespace

std::shared_ptr<Texture> BakeLightmap(const std::vector<BakeTarget>& targets, const BakeSettings& settings,
                                      const LightmapSettings& map, const std::vector<BakeTarget>& extra) {
    // The probe copies all the geometry now, so rewriting the meshes at the end is harmless to it.
    LightProbe probe(targets, extra, settings, map.shadowRays, map.sunSpread);

    // Split every target into flat patches.
    std::vector<std::vector<Triangle>> triangles(targets.size());
    std::vector<Chart> charts;
    for (std::size_t ti = 0; ti < targets.size(); ++ti) {
        const BakeTarget& t = targets[ti];
        if (!t.mesh) continue;
        const Mesh& m = *t.mesh;
        auto& tris = triangles[ti];
        for (std::size_t s = 0; s < m.submeshes.size(); ++s)
            for (std::size_t k = 0; k + 2 < m.submeshes[s].size(); k += 3)
                tris.push_back(
                    {{m.submeshes[s][k], m.submeshes[s][k + 1], m.submeshes[s][k + 2]}, static_cast<int>(s)});
        std::vector<Vector3> faceNormal(tris.size());
        std::vector<float> faceOffset(tris.size());
        bool hasNormals = m.normals.size() == m.vertices.size();
        Matrix4x4 normalM = t.localToWorld.Inverse().Transpose();
        for (std::size_t i = 0; i < tris.size(); ++i) {
            Vector3 a = t.localToWorld.MultiplyPoint3x4(m.vertices[tris[i].corner[0]]);
            Vector3 b = t.localToWorld.MultiplyPoint3x4(m.vertices[tris[i].corner[1]]);
            Vector3 c = t.localToWorld.MultiplyPoint3x4(m.vertices[tris[i].corner[2]]);
            faceNormal[i] = Vector3::Cross(b - a, c - a).Normalized();
            // The mesh's own normals say which side is out.
            if (hasNormals && Vector3::Dot(faceNormal[i], normalM.MultiplyVector(m.normals[tris[i].corner[0]])) < 0)
                faceNormal[i] = -faceNormal[i];

            // The plane's distance from the world origin along its normal. Together with the
            // normal it tells whether two triangles lie in the same plane rather than in parallel
            // ones.
            faceOffset[i] = Vector3::Dot(faceNormal[i], a);
        }
        std::vector<int> parent(tris.size());
        std::iota(parent.begin(), parent.end(), 0);
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (std::size_t i = 0; i < tris.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                // The smaller index goes first in the key, since neighbours usually run along
                // their shared edge in opposite directions. Edges match by vertex index, so
                // triangles that meet at duplicated vertices are not joined here.
                std::uint32_t a = tris[i].corner[k], b = tris[i].corner[(k + 1) % 3];
                auto [it, fresh] = edges.try_emplace({std::min(a, b), std::max(a, b)}, static_cast<int>(i));
                if (fresh) continue;
                auto j = static_cast<std::size_t>(it->second);
                // A dot product of 0.999 allows about 2.6 degrees between the normals. Both limits
                // compare two neighbours, not a triangle with its whole patch.
                if (Vector3::Dot(faceNormal[i], faceNormal[j]) > 0.999f &&
                    std::fabs(faceOffset[i] - faceOffset[j]) < 1e-3f)
                    parent[Find(parent, static_cast<int>(i))] = Find(parent, static_cast<int>(j));
            }
        std::map<int, std::size_t> chartOf;
        for (std::size_t i = 0; i < tris.size(); ++i) {
            if (faceNormal[i].SqrMagnitude() < 0.5f) continue;  // degenerate: left dark at the map's corner
            // Maps a group's root to its place in charts; the first triangle met of a group
            // creates the patch and sets its axes.
            auto [it, fresh] = chartOf.try_emplace(Find(parent, static_cast<int>(i)), charts.size());
            if (fresh) {
                Chart c;
                c.target = static_cast<int>(ti);
                c.normal = faceNormal[i];
                // The first edge sets the patch's axes, so that rectangles lie square in the map.
                Vector3 a = t.localToWorld.MultiplyPoint3x4(m.vertices[tris[i].corner[0]]);
                Vector3 b = t.localToWorld.MultiplyPoint3x4(m.vertices[tris[i].corner[1]]);
                c.origin = a;
                // Taking out the part along the normal keeps the tangent in the plane, so it and
                // the bitangent measure true world lengths there.
                c.tangent = (b - a - c.normal * Vector3::Dot(b - a, c.normal)).Normalized();
                c.bitangent = Vector3::Cross(c.normal, c.tangent);
                charts.push_back(c);
            }
            charts[it->second].triangles.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Nothing to light: the caller gets null and the meshes stay as they were.
    if (charts.empty()) return nullptr;
    for (Chart& c : charts) {
        const BakeTarget& t = targets[static_cast<std::size_t>(c.target)];
        bool first = true;
        for (std::uint32_t tri : c.triangles)
            for (std::uint32_t v : triangles[static_cast<std::size_t>(c.target)][tri].corner) {
                Vector3 d = t.localToWorld.MultiplyPoint3x4(t.mesh->vertices[v]) - c.origin;
                Vector2 q{Vector3::Dot(d, c.tangent), Vector3::Dot(d, c.bitangent)};
                c.lo = first ? q : Vector2{std::min(c.lo.x, q.x), std::min(c.lo.y, q.y)};
                c.hi = first ? q : Vector2{std::max(c.hi.x, q.x), std::max(c.hi.y, q.y)};
                first = false;
            }
    }

    // Size the patches, coarser for all of them alike until the map fits.
    std::vector<Chart*> order;
    // Pointers into the vector hold because no chart is added from here on.
    for (Chart& c : charts) order.push_back(&c);
    int mapWidth = 0, mapHeight = 0;
    int maxSize = std::max(64, map.maxSize);
    // Starting from 10 texels per unit, the tries run 10, 8, 6.4 and so on. They stop below 0.02
    // even without a fit, which is why later steps check rows against the map's height.
    for (float density = std::max(0.01f, map.texelsPerUnit);; density *= 0.8f) {
        for (Chart& c : charts) {
            Vector2 extent = c.hi - c.lo;
            c.width = std::clamp(static_cast<int>(std::ceil(extent.x * density)), 1, maxSize - 2);
            c.height = std::clamp(static_cast<int>(std::ceil(extent.y * density)), 1, maxSize - 2);
            // Sizes are whole texels, so the scale is stretched to fill them: an extent of 2.5 at
            // density 3 needs 7.5, gets 8 texels and a scale of 3.2. The floor on the extent
            // avoids dividing by zero.
            c.scale = {static_cast<float>(c.width) / std::max(extent.x, 1e-4f),
                       static_cast<float>(c.height) / std::max(extent.y, 1e-4f)};
        }
        if (Pack(order, maxSize, mapWidth, mapHeight) || density < 0.02f) break;
    }
    mapHeight = std::min(mapHeight, maxSize);

    // Light every texel, the one-texel border round each patch too, so that filtering finds light.
    auto texture = std::make_shared<Texture>(mapWidth, mapHeight);
    texture->wrap = TextureWrapMode::Clamp;
    texture->mipmaps = false;
    texture->filter = FilterMode::Bilinear;
    std::vector<std::uint8_t>& px = texture->Pixels();
    std::fill(px.begin(), px.end(), std::uint8_t{0});
    // Opaque alpha everywhere; texels outside the patches stay black.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    std::vector<std::pair<int, int>> rows;  // chart, row
    for (std::size_t ci = 0; ci < charts.size(); ++ci)
        for (int j = 0; j < charts[ci].height + 2; ++j) rows.emplace_back(static_cast<int>(ci), j);
    auto pointOf = [](const Chart& c, int i, int j) {
        // Texel 0 is the border, so texel 1 is the first inside and its centre lies half a texel
        // from the edge. With lo 0 and scale 4, texel 1 is at 0.125 and texel 0 at -0.125. The uv2
        // written below must agree with this.
        float u = c.lo.x + (static_cast<float>(i) - 0.5f) / c.scale.x;
        float v = c.lo.y + (static_cast<float>(j) - 0.5f) / c.scale.y;
        return c.origin + c.tangent * u + c.bitangent * v;
    };
    // The sun first through each texel's centre ray alone. The other rays only soften an edge, which
    // is narrower than a texel unless the caster is far: they are cast where a neighbour's centre
    // ray differs, and elsewhere the centre ray speaks for them all.
    const int sunRays = probe.SunRays();
    // One byte per texel, laid out like the map. Threads can write neighbouring bytes at once,
    // which the packed bits of a vector<bool> would not allow. This pass must end before shading
    // begins, as shading also reads the rows above and below.
    std::vector<std::uint8_t> centreOpen(static_cast<std::size_t>(mapWidth) * mapHeight, 0);
    ParallelFor(static_cast<int>(rows.size()), [&](int r) {
        const Chart& c = charts[static_cast<std::size_t>(rows[static_cast<std::size_t>(r)].first)];
        int j = rows[static_cast<std::size_t>(r)].second;
        if (c.y + j >= mapHeight || probe.Facing(c.normal) <= 0) return;
        for (int i = 0; i < c.width + 2; ++i)
            centreOpen[static_cast<std::size_t>(c.y + j) * mapWidth + c.x + i] =
                probe.SunOpen(pointOf(c, i, j), c.normal, 0, 1) > 0 ? 1 : 0;
    });
    // Contact darkening fades over a few texels, so it is found on every other texel each way and
    // filled in between; the sun's sharper shadows keep every texel.
    struct Coarse {
        std::size_t first = 0;  ///< into `sky`
        int columns = 0;
    };
    // Every other texel plus the last: five texels give samples at 0, 2, 4, and six give 0, 2, 4,
    // 5. Without the last one, an even size would have nothing to blend towards at its far edge.
    auto coarseOf = [](int texels) { return texels / 2 + 1; };
    auto coarseAt = [](int k, int texels) { return std::min(2 * k, texels - 1); };
    std::vector<Coarse> coarse(charts.size());
    std::vector<std::pair<int, int>> coarseRows;  // chart, coarse row
    std::size_t skies = 0;
    for (std::size_t ci = 0; ci < charts.size(); ++ci) {
        const Chart& c = charts[ci];
        // Rows that really lie in the map. The same h must be used for sampling and for blending,
        // or the two would disagree about which texel a coarse row stands for.
        const int h = std::min(c.height + 2, mapHeight - c.y);
        if (h <= 0) continue;
        coarse[ci] = {skies, coarseOf(c.width + 2)};
        for (int k = 0; k < coarseOf(h); ++k) coarseRows.emplace_back(static_cast<int>(ci), k);
        skies += static_cast<std::size_t>(coarse[ci].columns) * coarseOf(h);
    }
    std::vector<float> sky(skies, 1.f);
    ParallelFor(static_cast<int>(coarseRows.size()), [&](int r) {
        const auto [ci, k] = coarseRows[static_cast<std::size_t>(r)];
        const Chart& c = charts[static_cast<std::size_t>(ci)];
        const Coarse& g = coarse[static_cast<std::size_t>(ci)];
        const int j = coarseAt(k, std::min(c.height + 2, mapHeight - c.y));
        for (int q = 0; q < g.columns; ++q)
            sky[g.first + static_cast<std::size_t>(k) * g.columns + q] =
                probe.Sky(pointOf(c, coarseAt(q, c.width + 2), j), c.normal);
    });
    ParallelFor(static_cast<int>(rows.size()), [&](int r) {
        const int ci = rows[static_cast<std::size_t>(r)].first;
        const Chart& c = charts[static_cast<std::size_t>(ci)];
        int j = rows[static_cast<std::size_t>(r)].second;
        if (c.y + j >= mapHeight) return;
        const int h = std::min(c.height + 2, mapHeight - c.y);
        const Coarse& g = coarse[static_cast<std::size_t>(ci)];
        // Between which coarse rows this row lies, and how far along.
        auto between = [&](int i, int texels, int& k0, int& k1, float& t) {
            // For six texels, texel 3 lies between samples 1 and 2, at texels 2 and 4, so t is
            // 0.5. At the last texel of an odd size both samples are the same, and t is set to 0
            // instead of dividing by zero.
            k0 = i / 2;
            k1 = std::min(k0 + 1, coarseOf(texels) - 1);
            const int a = coarseAt(k0, texels), b = coarseAt(k1, texels);
            t = b > a ? static_cast<float>(i - a) / static_cast<float>(b - a) : 0.f;
        };
        int row0 = 0, row1 = 0;
        float ty = 0;
        between(j, h, row0, row1, ty);
        const float facing = probe.Facing(c.normal);
        for (int i = 0; i < c.width + 2; ++i) {
            Vector3 at = pointOf(c, i, j);
            float lit = 0;
            if (facing > 0) {
                auto open = [&](int x, int y) {
                    return centreOpen[static_cast<std::size_t>(c.y + y) * mapWidth + c.x + x];
                };
                // Neighbours are looked up within the patch's own rectangle only, since the texel
                // beyond it in the map may belong to another patch.
                const std::uint8_t mine = open(i, j);
                bool edge = false;
                for (int y = std::max(0, j - 1); y <= std::min(h - 1, j + 1) && !edge; ++y)
                    for (int x = std::max(0, i - 1); x <= std::min(c.width + 1, i + 1); ++x)
                        edge = edge || open(x, y) != mine;
                // Ray 0 is already known from the first pass, so the rest start at 1. With 16
                // rays, an open centre and 9 of the other 15 open give 10 / 16.
                float reach =
                    edge ? mine + probe.SunOpen(at, c.normal, 1, sunRays) : mine * static_cast<float>(sunRays);
                lit = facing * reach / static_cast<float>(sunRays);
            }
            int col0 = 0, col1 = 0;
            float tx = 0;
            between(i, c.width + 2, col0, col1, tx);
            auto coarseSky = [&](int k, int q) { return sky[g.first + static_cast<std::size_t>(k) * g.columns + q]; };
            const float open = (coarseSky(row0, col0) * (1 - tx) + coarseSky(row0, col1) * tx) * (1 - ty) +
                               (coarseSky(row1, col0) * (1 - tx) + coarseSky(row1, col1) * tx) * ty;
            Color light = probe.Light(open, lit);
            std::uint8_t* p = &px[(static_cast<std::size_t>(c.y + j) * mapWidth + c.x + i) * 4];
            // Light is stored at half strength to leave room up to 2: light 1 becomes 128, light 2
            // becomes 255 and anything brighter is cut off. Whoever samples the map has to double
            // it.
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(light.r * 0.5f, 0.f, 1.f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(light.g * 0.5f, 0.f, 1.f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(light.b * 0.5f, 0.f, 1.f) * 255));
        }
    });
    if (map.blurRadius > 0) {
        // Within a patch's own rectangle only, so that no light bleeds between patches.
        ParallelFor(static_cast<int>(charts.size()), [&](int ci) {
            const Chart& c = charts[static_cast<std::size_t>(ci)];
            int w = c.width + 2, h = std::min(c.height + 2, mapHeight - c.y);
            if (h <= 0) return;
            // The averages are taken from this copy, because texels already blurred in place would
            // otherwise feed into those after them.
            std::vector<float> rgb(static_cast<std::size_t>(w) * h * 3);
            auto at = [&](int i, int j) { return &px[(static_cast<std::size_t>(c.y + j) * mapWidth + c.x + i) * 4]; };
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    for (int k = 0; k < 3; ++k) rgb[(static_cast<std::size_t>(j) * w + i) * 3 + k] = at(i, j)[k];
            int r = map.blurRadius;
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    float sum[3] = {0, 0, 0};
                    int n = 0;
                    // The window is cut at the patch's edges and n counts what remains, so edges
                    // do not darken: with radius 1 a corner averages four texels, an inner texel
                    // nine.
                    for (int dj = std::max(0, j - r); dj <= std::min(h - 1, j + r); ++dj)
                        for (int di = std::max(0, i - r); di <= std::min(w - 1, i + r); ++di, ++n)
                            for (int k = 0; k < 3; ++k) sum[k] += rgb[(static_cast<std::size_t>(dj) * w + di) * 3 + k];
                    for (int k = 0; k < 3; ++k) at(i, j)[k] = static_cast<std::uint8_t>(std::lround(sum[k] / n));
                }
        });
    }
    // Comes after the last change to the pixels, so that what is applied is the finished, blurred
    // map.
    texture->Apply();

    // Rewrite each target: vertices of their own per patch, placed by uv2.
    std::vector<std::vector<const Chart*>> chartsOf(targets.size());
    for (const Chart& c : charts) chartsOf[static_cast<std::size_t>(c.target)].push_back(&c);
    for (std::size_t ti = 0; ti < targets.size(); ++ti) {
        if (!targets[ti].mesh) continue;
        Mesh& m = *targets[ti].mesh;
        const Matrix4x4& toWorld = targets[ti].localToWorld;
        Mesh out;
        out.submeshes.assign(m.submeshes.size(), {});
        // An attribute is carried over when it has one entry per vertex; otherwise the rebuilt
        // mesh leaves it empty, as partial lists could not be indexed by the old vertex numbers.
        bool hasNormals = m.normals.size() == m.vertices.size(), hasUv = m.uv.size() == m.vertices.size();
        bool hasColors = m.colors.size() == m.vertices.size(), hasTangents = m.tangents.size() == m.vertices.size();
        for (const Chart* c : chartsOf[ti]) {
            // Starts anew for each patch, so a vertex on the edge between two patches is copied
            // into both, as it needs a different uv2 in each. Within one patch it stays shared.
            std::map<std::uint32_t, std::uint32_t> fresh;
            for (std::uint32_t tri : c->triangles) {
                const Triangle& t = triangles[ti][tri];
                for (std::uint32_t v : t.corner) {
                    auto [it, added] = fresh.try_emplace(v, static_cast<std::uint32_t>(out.vertices.size()));
                    if (added) {
                        out.vertices.push_back(m.vertices[v]);
                        if (hasNormals) out.normals.push_back(m.normals[v]);
                        if (hasUv) out.uv.push_back(m.uv[v]);
                        if (hasColors) out.colors.push_back(m.colors[v]);
                        if (hasTangents) out.tangents.push_back(m.tangents[v]);
                        Vector3 d = toWorld.MultiplyPoint3x4(m.vertices[v]) - c->origin;
                        // The 1 skips the border, so the patch's lowest point lands on the edge
                        // between texels 0 and 1, matching the points that were lit. A patch at x
                        // 10 and 8 texels wide spans 11 to 19, divided by the map's width.
                        float u = static_cast<float>(c->x + 1) + (Vector3::Dot(d, c->tangent) - c->lo.x) * c->scale.x;
                        float w = static_cast<float>(c->y + 1) + (Vector3::Dot(d, c->bitangent) - c->lo.y) * c->scale.y;
                        out.uv2.push_back({u / static_cast<float>(mapWidth), w / static_cast<float>(mapHeight)});
                    }
                    // Goes to the triangle's former submesh, so the submeshes keep their number
                    // and order.
                    out.submeshes[static_cast<std::size_t>(t.submesh)].push_back(it->second);
                }
            }
        }
        m.vertices = std::move(out.vertices);
        m.normals = std::move(out.normals);
        m.uv = std::move(out.uv);
        m.uv2 = std::move(out.uv2);
        m.colors = std::move(out.colors);
        m.tangents = std::move(out.tangents);
        // The old weights were listed by the old vertex numbers and are not copied over, so they
        // are removed rather than left pointing at the wrong vertices.
        m.boneWeights.clear();
        m.submeshes = std::move(out.submeshes);
        m.Changed();
    }
    return texture;
}

}  // namespace engine
