/*
 * Turns shape descriptions into triangle meshes and reworks finished meshes in place. Most shapes
 * end up as calls to MeshBuilder::Quad or Triangle, which settle the winding and store three fresh
 * vertices per triangle; Build then copies the gathered arrays into a Mesh. Cylinder, Cone, Sphere
 * and Capsule only prepare a profile for Lathe, while Plane writes shared vertices straight into a
 * Mesh. Merge joins meshes and bakes in their transforms, and FlatShade, Jitter, Paint and
 * ProjectUv edit the mesh they are given. Each path calls Changed() after its last edit of the
 * arrays.
 */
#include "engine/kit/mesh_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace engine::kit {

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward, Vector2 ua, Vector2 ub, Vector2 uc) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is twice the area, so the limit drops triangles whose doubled area is
    // under 1e-7: legs of 0.0003 at a right angle give 9e-8 and are skipped. Callers may therefore
    // pass collapsed quads and let this line sort them out.
    if (n.SqrMagnitude() < 1e-14f) return;  // degenerate (a point on the axis of a lathe)
    if (outward.SqrMagnitude() > 0 && Vector3::Dot(n, outward) < 0) {
        // Swapping two corners reverses the winding; their UVs must swap too, or the texture would
        // shear.
        std::swap(b, c);
        std::swap(ub, uc);
    }
    // The four arrays grow in step, so the old vertex count is the index of this triangle's first
    // corner.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    uv_.insert(uv_.end(), {ua, ub, uc});
    colors_.insert(colors_.end(), {color, color, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    // Without a given direction the first half's own normal serves for both halves, so they can't
    // end up facing opposite ways.
    if (outward.SqrMagnitude() == 0) outward = Vector3::Cross(b - a, c - a);
    Triangle(a, b, c, outward, {0, 0}, {0, 1}, {1, 1});
    Triangle(a, c, d, outward, {0, 0}, {1, 1}, {1, 0});
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto m = std::make_shared<Mesh>();
    m->vertices = vertices_;
    m->uv = uv_;
    m->colors = colors_;
    // All triangles go into a single sub-mesh. Because no two triangles share a vertex, the
    // normals computed next are plain face normals. The builder keeps its data, so more can be
    // added and built again.
    m->submeshes = {indices_};
    m->RecalculateNormals();
    m->Changed();
    return m;
}

std::shared_ptr<Mesh> Box(Vector3 size, Color color) {
    MeshBuilder b;
    b.color = color;
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            Vector3 n = axes[axis] * sign;
            // The cyclic choice of u and v makes the corner order below wind correctly for the
            // negative sides only; passing n lets Triangle turn the positive ones.
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 c = Vector3::Scale(n, h);
            Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            b.Quad(c - du - dv, c - du + dv, c + du + dv, c + du - dv, n);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel, Color color) {
    Vector3 h = size * 0.5f;
    // The 0.99 keeps a sliver of each main face: a unit cube with bevel 2 is clamped to 0.495,
    // which leaves faces 0.01 wide.
    bevel = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (bevel <= 0) return Box(size, color);
    // The hull of three boxes, each shrunk by the bevel on two axes: faces, edge strips and corners.
    MeshBuilder b;
    b.color = color;
    auto corner = [&](float sx, float sy, float sz, int cut) {
        // A point of the corner region: `cut` names the axis that is pulled in by the bevel.
        Vector3 p{sx * h.x, sy * h.y, sz * h.z};
        // The axis `cut` keeps its full extent and the other two move in, so the point lies on the
        // face of that axis. With half size 1 and bevel 0.1, corner(1, 1, 1, 0) is (1, 0.9, 0.9).
        if (cut != 0) p.x -= sx * bevel;
        if (cut != 1) p.y -= sy * bevel;
        if (cut != 2) p.z -= sz * bevel;
        return p;
    };
    const float s[2] = {-1, 1};
    // Main faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : s) {
            // The sign pairs walk round the face; Quad needs its corners in that order, not
            // crosswise.
            const float us[4] = {-1, -1, 1, 1}, vs[4] = {-1, 1, 1, -1};
            Vector3 q[4];
            for (int k = 0; k < 4; ++k) {
                float v[3];
                v[axis] = sign;
                v[(axis + 1) % 3] = us[k];
                v[(axis + 2) % 3] = vs[k];
                q[k] = corner(v[0], v[1], v[2], axis);
            }
            Vector3 n;
            n[axis] = sign;
            b.Quad(q[0], q[1], q[2], q[3], n);
        }
    }
    // Edge strips between two faces, and the corner triangles.
    for (float sx : s)
        for (float sy : s)
            for (float sz : s) {
                Vector3 out{sx, sy, sz};
                // One point from each of the three faces that meet here. They are computed exactly
                // as the face corners are, so no gap opens between them.
                b.Triangle(corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2), out);
            }
    for (int axis = 0; axis < 3; ++axis) {
        int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (float s1 : s)
            for (float s2 : s) {
                // A point at one end of the edge that runs along `axis`; `cut` picks which of the
                // two neighbouring faces it lies on. The strip joins the two points at one end to
                // the two at the other.
                auto pt = [&](float along, int cut) {
                    float v[3];
                    v[axis] = along;
                    v[a1] = s1;
                    v[a2] = s2;
                    return corner(v[0], v[1], v[2], cut);
                };
                Vector3 n;
                n[a1] = s1;
                n[a2] = s2;
                b.Quad(pt(-1, a1), pt(1, a1), pt(1, a2), pt(-1, a2), n);
            }
    }
    return b.Build();
}

std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments, Color color) {
    MeshBuilder b;
    b.color = color;
    segments = std::max(3, segments);
    auto at = [&](Vector2 p, int i) {
        // The modulo makes the last column reuse angle 0 exactly; sin(2π) in float is not quite 0
        // and would leave a hairline seam.
        float a = 2 * Mathf::PI * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vector3{std::sin(a) * p.x, p.y, std::cos(a) * p.x};
    };
    for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
        Vector2 p0 = profile[j], p1 = profile[j + 1];
        Vector2 d = p1 - p0;
        // A wall walked upwards has d = (0, h) and gives (h, 0), pointing away from the axis; a
        // base walked outwards has d = (r, 0) and gives (0, -r), pointing down.
        Vector2 n2{d.y, -d.x};  // outside on the right of the walk
        for (int i = 0; i < segments; ++i) {
            // The direction is taken at the middle of the segment, where the flat facet really
            // faces.
            float mid = 2 * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            Vector3 outward = Vector3{std::sin(mid), 0, std::cos(mid)} * n2.x + Vector3::Up() * n2.y;
            // Where a profile point has radius 0, two corners of the quad coincide; Triangle drops
            // the empty half and the other half remains as a fan triangle.
            b.Quad(at(p0, i), at(p1, i), at(p1, i + 1), at(p0, i + 1), outward);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color color) {
    // The profile starts and ends on the axis, which is what closes both ends. With 12 segments
    // this makes 12 + 24 + 12 = 48 triangles.
    return Lathe({{0, 0}, {radius, 0}, {radius, height}, {0, height}}, segments, color);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments, Color color) {
    return Lathe({{0, 0}, {radius, 0}, {0, height}}, segments, color);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, Color color) {
    // One ring would join pole to pole along the axis and leave no surface; two give a double
    // cone.
    rings = std::max(2, rings);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    // The cosine of ±π/2 in float is a tiny non-zero number. Forcing the poles onto the axis makes
    // their points coincide exactly.
    profile.front().x = profile.back().x = 0;
    return Lathe(profile, segments, color);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, Color color) {
    // Below two radii the caps would overlap: radius 0.5 with height 0.3 becomes height 1, which
    // is a sphere.
    height = std::max(height, 2 * radius);
    const int cap = 3;
    std::vector<Vector2> profile;
    for (int i = 0; i <= cap; ++i) {
        float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(i) / cap;
        profile.push_back({std::cos(a) * radius, radius + std::sin(a) * radius});
    }
    // The second arc starts at the full radius where the first one ended, so the profile step
    // between the two loops is the straight wall. At the minimum height that step has no length
    // and its quads are dropped.
    for (int i = 0; i <= cap; ++i) {
        float a = Mathf::PI / 2 * static_cast<float>(i) / cap;
        profile.push_back({std::cos(a) * radius, height - radius + std::sin(a) * radius});
    }
    profile.front().x = profile.back().x = 0;
    return Lathe(profile, segments, color);
}

std::shared_ptr<Mesh> Plane(Vector2 size, int cellsX, int cellsZ, Color color) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    auto m = std::make_shared<Mesh>();
    // Corners are shared between cells, so there is one more row and column than cells. Normals
    // are written directly, since all of them point up.
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            float u = static_cast<float>(x) / cellsX, v = static_cast<float>(z) / cellsZ;
            m->vertices.push_back({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y});
            m->uv.push_back({u, v});
            m->colors.push_back(color);
            m->normals.push_back(Vector3::Up());
        }
    auto& idx = m->submeshes[0];
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // Vertices lie row by row along X, so i + row is the neighbour in +Z. With cellsX = 2,
            // the second cell of the first row has i = 1 and yields 1, 4, 5 and 1, 5, 2.
            auto i = static_cast<std::uint32_t>(z * (cellsX + 1) + x);
            auto row = static_cast<std::uint32_t>(cellsX + 1);
            // Clockwise from above: +Z then +X.
            idx.insert(idx.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
        }
    m->Changed();
    return m;
}

namespace {
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

/// Ear clipping of a simple polygon given counter-clockwise; appends index triples.
void Triangulate(const std::vector<Vector2>& poly, std::vector<std::array<int, 3>>& out) {
    // Holds the indices of the corners not yet cut off, still in outline order. A polygon of n
    // corners that clips fully gives n - 2 triangles.
    std::vector<int> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
    int guard = static_cast<int>(poly.size() * poly.size()) + 8;
    while (left.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            int ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            Vector2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Corners on a straight line count as reflex too, so no flat triangle is emitted for
            // them here.
            if (Cross2(b - a, c - b) <= 0) continue;  // reflex
            bool inside = false;
            for (int k : left) {
                if (k == ia || k == ib || k == ic) continue;
                Vector2 p = poly[k];
                // The point is inside when it is on the left of all three edges; lying on an edge
                // counts as inside and blocks the ear.
                if (Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A full pass without an ear means no later pass could find one; the triangles found so
        // far are kept.
        if (!clipped) break;
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
}
}  // namespace

std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float depth, Color color) {
    MeshBuilder b;
    b.color = color;
    if (outline.size() < 3) return b.Build();
    std::vector<Vector2> poly = outline;
    float area = 0;
    // The sum is twice the signed area, but only its sign matters: positive for counter-clockwise.
    // Both the wall directions and the ear clipping below depend on that order.
    for (std::size_t i = 0; i < poly.size(); ++i) area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
    if (area < 0) std::reverse(poly.begin(), poly.end());
    float hz = depth * 0.5f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], c = poly[(i + 1) % poly.size()];
        Vector2 d = c - a;
        Vector3 outward{d.y, -d.x, 0};  // counter-clockwise outline: outside on the right
        b.Quad({a.x, a.y, -hz}, {a.x, a.y, hz}, {c.x, c.y, hz}, {c.x, c.y, -hz}, outward);
    }
    std::vector<std::array<int, 3>> tris;
    Triangulate(poly, tris);
    for (auto& t : tris) {
        Vector2 p0 = poly[t[0]], p1 = poly[t[1]], p2 = poly[t[2]];
        // Both caps use the same index triples; the direction passed in turns the winding of each.
        // No UVs are given, so cap vertices all get (0, 0).
        b.Triangle({p0.x, p0.y, hz}, {p1.x, p1.y, hz}, {p2.x, p2.y, hz}, Vector3::Forward());
        b.Triangle({p0.x, p0.y, -hz}, {p1.x, p1.y, -hz}, {p2.x, p2.y, -hz}, Vector3::Back());
    }
    return b.Build();
}

std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts) {
    auto out = std::make_shared<Mesh>();
    out->submeshes.clear();
    bool skinned = false;
    // Decided before any vertex is copied: if one piece has bone weights, every vertex must get an
    // entry, so that the weights stay parallel to the vertices.
    for (auto& p : parts) skinned = skinned || (p.mesh && !p.mesh->boneWeights.empty());
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        auto base = static_cast<std::uint32_t>(out->vertices.size());
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With a
        // scale of (2, 1, 1), the normal of a 45 degree slope, (1, 1, 0), becomes (0.5, 1, 0)
        // before it is normalized.
        Matrix4x4 normalM = p.transform.Inverse().Transpose();
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            out->vertices.push_back(p.transform.MultiplyPoint3x4(m.vertices[i]));
            // Attributes a piece lacks are filled with defaults, which keeps all arrays the same
            // length.
            Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::Up();
            out->normals.push_back(normalM.MultiplyVector(n).Normalized());
            out->uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
            out->uv2.push_back(i < m.uv2.size() ? m.uv2[i] : Vector2{});
            out->colors.push_back((i < m.colors.size() ? m.colors[i] : Color::White()) * p.tint);
            if (skinned) out->boneWeights.push_back(i < m.boneWeights.size() ? m.boneWeights[i] : BoneWeight{});
        }
        for (std::size_t s = 0; s < m.submeshes.size(); ++s) {
            std::size_t target = p.submesh >= 0 ? static_cast<std::size_t>(p.submesh) : s;
            // A piece sent to sub-mesh 2 of an empty result creates 0, 1 and 2, the first two
            // without triangles.
            if (out->submeshes.size() <= target) out->submeshes.resize(target + 1);
            for (auto i : m.submeshes[s]) out->submeshes[target].push_back(base + i);
        }
    }
    if (out->submeshes.empty()) out->submeshes.resize(1);
    out->Changed();
    return out;
}

void FlatShade(Mesh& m) {
    Mesh flat;
    flat.submeshes.clear();
    // An attribute is carried over only if it has one entry per vertex; otherwise it comes out
    // empty.
    bool hasUv = m.uv.size() == m.vertices.size(), hasColor = m.colors.size() == m.vertices.size();
    bool hasBones = m.boneWeights.size() == m.vertices.size();
    for (auto& sub : m.submeshes) {
        std::vector<std::uint32_t> idx;
        for (auto i : sub) {
            // Each index becomes a vertex of its own: a quad with 4 vertices and 6 indices ends
            // with 6 vertices. Vertices that no triangle uses disappear.
            idx.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back(m.vertices[i]);
            if (hasUv) flat.uv.push_back(m.uv[i]);
            if (hasColor) flat.colors.push_back(m.colors[i]);
            if (hasBones) flat.boneWeights.push_back(m.boneWeights[i]);
        }
        flat.submeshes.push_back(std::move(idx));
    }
    m.vertices = std::move(flat.vertices);
    m.uv = std::move(flat.uv);
    m.colors = std::move(flat.colors);
    m.boneWeights = std::move(flat.boneWeights);
    m.submeshes = std::move(flat.submeshes);
    // The old tangents no longer match the new vertices.
    m.tangents.clear();
    m.RecalculateNormals();
    m.Changed();
}

void Jitter(Mesh& m, float amount, std::uint64_t seed) {
    RandomSource rng(seed);
    std::map<std::tuple<long, long, long>, Vector3> moved;
    auto key = [](Vector3 p) {
        // Positions are compared in thousandths of a unit, so 1.0001 and 1.0004 both give 1000 and
        // share one offset. The key is taken before the vertex moves.
        return std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000));
    };
    for (auto& v : m.vertices) {
        auto k = key(v);
        auto it = moved.find(k);
        if (it == moved.end()) {
            // Braces evaluate left to right, so the draws are x, y, z in that order and a seed
            // gives the same shape again.
            Vector3 d{rng.Range(-amount, amount), rng.Range(-amount, amount), rng.Range(-amount, amount)};
            it = moved.emplace(k, d).first;
        }
        v += it->second;
    }
    m.RecalculateNormals();
    m.Changed();
}

void Paint(Mesh& m, Color color) {
    // assign also sets the length, so this works on a mesh that had no colours.
    m.colors.assign(m.vertices.size(), color);
    m.Changed();
}

void ProjectUv(Mesh& m) {
    if (m.normals.size() != m.vertices.size()) m.RecalculateNormals();
    m.uv.resize(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3 p = m.vertices[i], n = m.normals[i];
        float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        // Ties go to Y first and then X, so a 45 degree roof is mapped like a floor. The vertex
        // (3, 2, 5) with a normal along X gets the UV (5, 2).
        m.uv[i] = ay >= ax && ay >= az ? Vector2{p.x, p.z} : ax >= az ? Vector2{p.z, p.y} : Vector2{p.x, p.y};
    }
    m.Changed();
}

}  // namespace engine::kit
