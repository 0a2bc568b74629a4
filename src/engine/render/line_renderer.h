#pragma once
// Lines and trails: camera-facing ribbons for tracers, lasers and streaks. A LineRenderer draws the
// points it is given; a TrailRenderer leaves points behind its moving transform and drops each one
// `time` seconds later.

#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Builds a ribbon through world points facing `camera`, widths and colours running start to end.
void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& along, const Camera& camera,
                 float startWidth, float endWidth, Color startColor, Color endColor, Mesh& out);

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;  ///< world units
    Color startColor = Color::White(), endColor = Color::White();
    /// Positions are world points; otherwise they are in this object's space.
    bool useWorldSpace = true;

    void SetPosition(int index, Vector3 p);
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }

    Bounds GetBounds() const override;
    void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::shared_ptr<Mesh> ribbon_;
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() { AdvancesEachFrame(); }

    float time = 0.5f;                      ///< seconds a point lives
    float startWidth = 0.1f, endWidth = 0;  ///< world units, newest to oldest
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.1f;  ///< world units between recorded points
    bool emitting = true;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void Advance(float dt) override;
    Bounds GetBounds() const override;
    void Collect(const Camera& camera, std::vector<DrawItem>& out) override;

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    std::vector<Point> points_;  ///< oldest first
    std::shared_ptr<Mesh> ribbon_;
};

}  // namespace engine
