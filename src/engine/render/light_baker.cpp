#include "engine/render/light_baker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/math/mathf.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
constexpr int kLeafSize = 4;
constexpr float kBias = 1e-3f;  ///< world units a ray starts off its surface
}  // namespace

TriangleTree::TriangleTree(std::vector<Vector3> corners) : corners_(std::move(corners)) {
    order_.resize(corners_.size() / 3);
    std::iota(order_.begin(), order_.end(), 0);
    if (!order_.empty()) Build(0, static_cast<int>(order_.size()));
}

int TriangleTree::Build(int first, int count) {
    Node node;
    node.lo = node.hi = corners_[order_[first] * 3];
    for (int i = first; i < first + count; ++i)
        for (int k = 0; k < 3; ++k) {
            node.lo = Vector3::Min(node.lo, corners_[order_[i] * 3 + k]);
            node.hi = Vector3::Max(node.hi, corners_[order_[i] * 3 + k]);
        }
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    // Split at the median of the longest axis.
    Vector3 size = node.hi - node.lo;
    int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
    auto centre = [&](int t) { return corners_[t * 3][axis] + corners_[t * 3 + 1][axis] + corners_[t * 3 + 2][axis]; };
    int half = count / 2;
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&](int a, int b) { return centre(a) < centre(b); });
    int left = Build(first, half);
    int right = Build(first + half, count - half);
    nodes_[index].left = left;
    nodes_[index].right = right;
    return index;
}

bool TriangleTree::Raycast(Vector3 o, Vector3 d, float maxDistance, float* distance) const {
    if (nodes_.empty()) return false;
    Vector3 inv{1 / (d.x != 0 ? d.x : 1e-20f), 1 / (d.y != 0 ? d.y : 1e-20f), 1 / (d.z != 0 ? d.z : 1e-20f)};
    float best = maxDistance;
    bool hit = false;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        float t0 = 0, t1 = best;
        for (int a = 0; a < 3; ++a) {
            float ta = (n.lo[a] - o[a]) * inv[a], tb = (n.hi[a] - o[a]) * inv[a];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1) continue;
        if (n.count == 0) {
            if (top + 2 <= 64) {
                stack[top++] = n.left;
                stack[top++] = n.right;
            }
            continue;
        }
        for (int i = n.first; i < n.first + n.count; ++i) {
            // Moller-Trumbore, both faces.
            Vector3 a = corners_[order_[i] * 3], b = corners_[order_[i] * 3 + 1], c = corners_[order_[i] * 3 + 2];
            Vector3 e1 = b - a, e2 = c - a;
            Vector3 p = Vector3::Cross(d, e2);
            float det = Vector3::Dot(e1, p);
            if (std::fabs(det) < 1e-12f) continue;
            float invDet = 1 / det;
            Vector3 s = o - a;
            float u = Vector3::Dot(s, p) * invDet;
            if (u < 0 || u > 1) continue;
            Vector3 q = Vector3::Cross(s, e1);
            float v = Vector3::Dot(d, q) * invDet;
            if (v < 0 || u + v > 1) continue;
            float t = Vector3::Dot(e2, q) * invDet;
            if (t > kBias && t < best) {
                best = t;
                hit = true;
            }
        }
    }
    if (hit && distance) *distance = best;
    return hit;
}

void BakeLighting(const std::vector<BakeTarget>& targets, const BakeSettings& settings,
                  const std::vector<BakeTarget>& extra) {
    std::vector<Vector3> corners;
    auto gather = [&](const BakeTarget& t) {
        if (!t.mesh) return;
        for (auto& sub : t.mesh->submeshes)
            for (auto i : sub) corners.push_back(t.localToWorld.MultiplyPoint3x4(t.mesh->vertices[i]));
    };
    for (auto& t : targets) gather(t);
    for (auto& t : extra) gather(t);
    TriangleTree tree(std::move(corners));

    Vector3 toSun = -settings.sunDirection.Normalized();
    // A fixed spread of directions over the upper hemisphere (z up), cosine-weighted.
    std::vector<Vector3> spread;
    for (int i = 0; i < settings.occlusionRays; ++i) {
        float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(settings.occlusionRays);
        float phi = static_cast<float>(i) * 2.39996323f;  // golden angle
        float r = std::sqrt(u);
        spread.push_back({r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.f, 1 - u))});
    }
    for (const BakeTarget& t : targets) {
        if (!t.mesh) continue;
        Mesh& m = *t.mesh;
        if (m.normals.size() != m.vertices.size()) m.RecalculateNormals();
        m.colors.resize(m.vertices.size(), Color::White());
        Matrix4x4 normalM = t.localToWorld.Inverse().Transpose();
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            Vector3 p = t.localToWorld.MultiplyPoint3x4(m.vertices[i]);
            Vector3 n = normalM.MultiplyVector(m.normals[i]).Normalized();
            Vector3 start = p + n * (kBias * 10);
            float facing = std::max(0.f, Vector3::Dot(n, toSun));
            float lit = facing > 0 && !tree.Raycast(start, toSun, settings.shadowDistance) ? facing : 0.f;
            float open = 1;
            if (!spread.empty()) {
                // A frame about the normal for the hemisphere.
                Vector3 tangent = std::fabs(n.y) < 0.9f ? Vector3::Cross(Vector3::Up(), n).Normalized()
                                                        : Vector3::Cross(Vector3::Right(), n).Normalized();
                Vector3 bitangent = Vector3::Cross(n, tangent);
                float closed = 0;
                for (Vector3 s : spread) {
                    Vector3 dir = tangent * s.x + bitangent * s.y + n * s.z;
                    float dist = 0;
                    if (tree.Raycast(start, dir, settings.occlusionRadius, &dist)) {
                        closed += 1 - dist / settings.occlusionRadius;
                    }
                }
                open = 1 - settings.occlusionStrength * closed / static_cast<float>(spread.size());
            }
            Color albedo = m.colors[i];
            Color light = settings.ambient * open + settings.sun * lit;
            m.colors[i] = Color{albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, albedo.a};
        }
        m.Changed();
    }
}

}  // namespace engine
