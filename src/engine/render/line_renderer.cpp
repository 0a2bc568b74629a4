/*
 * Turns a list of points into a flat strip of triangles that faces the camera, for lines with set
 * positions and for trails left by a moving transform. Both renderers' `Collect` gather
 * world-space points with a 0..1 value for each, have `BuildRibbon` refill their own mesh, and
 * queue it with an identity matrix. A trail's points come from `Advance`, which ages, drops and
 * adds them.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
Bounds BoundsOf(const std::vector<Vector3>& points, float width, Vector3 fallback) {
    // No points gives a zero-sized box at the fallback, without the width padding.
    if (points.empty()) return {fallback, {}};
    Bounds b{points[0], {}};
    for (auto& p : points) b.Encapsulate(p);
    // Half the width on every axis covers the ribbon whichever way it turns to face a camera.
    b.extents += Vector3{width, width, width} * 0.5f;
    return b;
}
}  // namespace

// `along` needs an entry for each point: it blends width and colour and becomes the u coordinate.
void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& along, const Camera& camera,
                 float startWidth, float endWidth, Color startColor, Color endColor, Mesh& m) {
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    // One empty submesh is there even on the early return, and the index code below relies on it.
    m.submeshes.assign(1, {});
    if (points.size() < 2) {
        m.Changed();
        return;
    }
    Vector3 eye = camera.GetTransform().Position();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Runs from the previous to the next point; the ends use themselves in place of the
        // missing neighbour.
        Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        // Perpendicular to both the line and the view ray, so the strip shows its full width to
        // the eye.
        Vector3 side = Vector3::Cross(tangent, points[i] - eye).Normalized();
        float t = along[i];
        float half = Mathf::Lerp(startWidth, endWidth, t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        m.vertices.insert(m.vertices.end(), {points[i] - side * half, points[i] + side * half});
        m.uv.insert(m.uv.end(), {{t, 0}, {t, 1}});
        m.colors.insert(m.colors.end(), {c, c});
        Vector3 n = (eye - points[i]).Normalized();
        m.normals.insert(m.normals.end(), {n, n});
        if (i > 0) {
            auto b = static_cast<std::uint32_t>(2 * i);
            // Two triangles join this pair of vertices to the last: for i = 1, (0, 2, 3) and (0,
            // 3, 1).
            m.submeshes[0].insert(m.submeshes[0].end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
        }
    }
    m.Changed();
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) throw NullReference("line position index out of range");
    positions[static_cast<std::size_t>(index)] = p;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(GetTransform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::GetBounds() const {
    return BoundsOf(WorldPoints(), std::max(startWidth, endWidth), GetTransform().Position());
}

void LineRenderer::Collect(const Camera& camera, std::vector<DrawItem>& out) {
    if (positions.size() < 2 || !sharedMaterial()) return;
    if (!ribbon_) ribbon_ = std::make_shared<Mesh>();
    std::vector<Vector3> pts = WorldPoints();
    std::vector<float> along(pts.size());
    // Spaced by index, not length: three points get 0, 0.5 and 1. The size check above keeps the
    // divisor at least 1.
    for (std::size_t i = 0; i < pts.size(); ++i) along[i] = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    BuildRibbon(pts, along, camera, startWidth, endWidth, startColor, endColor, *ribbon_);
    out.push_back({ribbon_, 0, sharedMaterials[0].get(), Matrix4x4::Identity(), nullptr, true});
}

void TrailRenderer::Advance(float dt) {
    for (auto& p : points_) p.age += dt;
    std::erase_if(points_, [&](const Point& p) { return p.age > time; });
    // Points already laid keep ageing and expiring while emission is off.
    if (!emitting) return;
    Vector3 here = GetTransform().Position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, 0});
    }
}

Bounds TrailRenderer::GetBounds() const {
    std::vector<Vector3> pts;
    for (auto& p : points_) pts.push_back(p.position);
    // The head is part of the drawn ribbon, so the box must reach it.
    pts.push_back(GetTransform().Position());
    return BoundsOf(pts, std::max(startWidth, endWidth), GetTransform().Position());
}

void TrailRenderer::Collect(const Camera& camera, std::vector<DrawItem>& out) {
    // One stored point is enough, as the head supplies the second.
    if (points_.empty() || !sharedMaterial()) return;
    if (!ribbon_) ribbon_ = std::make_shared<Mesh>();
    // Newest first: the head is the transform itself.
    std::vector<Vector3> pts{GetTransform().Position()};
    std::vector<float> along{0};
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        pts.push_back(it->position);
        // With `time` 2, a point aged 0.5 gets 0.25; a `time` of 0 skips the division.
        along.push_back(time > 0 ? std::clamp(it->age / time, 0.f, 1.f) : 1.f);
    }
    BuildRibbon(pts, along, camera, startWidth, endWidth, startColor, endColor, *ribbon_);
    out.push_back({ribbon_, 0, sharedMaterials[0].get(), Matrix4x4::Identity(), nullptr, true});
}

}  // namespace engine
