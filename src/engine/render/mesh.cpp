/*
 * Derives bounds, normals and tangents from a mesh's vertex and index arrays. Tangents are built
 * from the normals, so after an edit to the geometry the normals come first. RecalculateBounds
 * leaves the version alone; Changed and the other two recalculations move it on. Indices are used
 * unchecked and must lie within the vertex array.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::Changed() {
    RecalculateBounds();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    for (auto& sub : submeshes) {
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = vertices[sub[i]], b = vertices[sub[i + 1]], c = vertices[sub[i + 2]];
            // Clockwise triangles face the viewer in this left-handed world.
            Vector3 n = Vector3::Cross(b - a, c - a);
            // The cross product keeps its length, twice the triangle's area, so large faces weigh
            // more in the normal of a shared vertex.
            for (int k = 0; k < 3; ++k) normals[sub[i + k]] += n;
        }
    }
    for (auto& n : normals) n = n.Normalized();
    ++version_;
}

void Mesh::RecalculateTangents() {
    tangents.assign(vertices.size(), Vector4{1, 0, 0, 1});
    if (uv.size() != vertices.size() || normals.size() != vertices.size()) return;
    std::vector<Vector3> tan(vertices.size()), bit(vertices.size());
    for (auto& sub : submeshes) {
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            std::uint32_t i0 = sub[i], i1 = sub[i + 1], i2 = sub[i + 2];
            Vector3 e1 = vertices[i1] - vertices[i0], e2 = vertices[i2] - vertices[i0];
            Vector2 d1 = uv[i1] - uv[i0], d2 = uv[i2] - uv[i0];
            float r = d1.x * d2.y - d2.x * d1.y;
            // A triangle with almost no area in UV space gives no tangent direction, and dividing
            // by r would swamp its neighbours' sums.
            if (std::fabs(r) < 1e-12f) continue;
            r = 1.f / r;
            Vector3 t = (e1 * d2.y - e2 * d1.y) * r, b = (e2 * d1.x - e1 * d2.x) * r;
            for (auto k : {i0, i1, i2}) {
                tan[k] += t;
                bit[k] += b;
            }
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 n = normals[i];
        // Taking out the part along the normal leaves the tangent at right angles to it.
        Vector3 t = (tan[i] - n * Vector3::Dot(n, tan[i])).Normalized();
        if (t.SqrMagnitude() == 0) t = Vector3::Right();
        // The sign records mirrored UVs: -1 where the summed bitangent runs against cross(n, t).
        float w = Vector3::Dot(Vector3::Cross(n, t), bit[i]) < 0 ? -1.f : 1.f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
    ++version_;
}

int Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
    std::vector<std::uint32_t> out;
    for (auto& s : submeshes) out.insert(out.end(), s.begin(), s.end());
    return out;
}

}  // namespace engine
