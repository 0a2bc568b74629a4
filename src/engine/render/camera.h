#pragma once
// Cameras: where the world is seen from, for drawing and for the rules (visibility, aiming, screen
// positions of labels). Everything here works headless; only the drawing needs a GPU.
//
// A camera looks down its transform's +Z. Viewport coordinates run 0..1 from the lower-left corner of
// the camera's rectangle; screen coordinates are pixels from the lower-left corner of the screen (or
// of the target texture). The z of a viewport or screen point is the distance in world units in front
// of the camera, along its forward axis.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {

class RenderTexture;
struct RenderRegistry;

struct Ray {
    Vector3 origin;
    Vector3 direction;  ///< unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A plane n.p + d = 0 with n pointing inside the frustum.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

/// The six planes of a view volume: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> planes;
    /// From a view-projection matrix with clip depth -1..1.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    /// True when the box is at least partly inside.
    bool Intersects(const Bounds& box) const;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    Camera(const Camera& o);
    ~Camera() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    /// Enabled, attached and its object active in the hierarchy (templates never are).
    bool IsActive() const;

    bool orthographic = false;
    float fieldOfView = 60;      ///< vertical, degrees, 1..179
    float orthographicSize = 5;  ///< half the view's height, world units
    float nearClipPlane = 0.3f;  ///< world units
    float farClipPlane = 1000;   ///< world units
    /// Cameras draw in rising depth order; a later one draws over an earlier one.
    float depth = 0;
    /// Layers this camera draws: bit n stands for layer n.
    std::uint32_t cullingMask = 0xffffffffu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    /// Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    /// False draws this camera's view clear of the scene's fog (a map or picture seen from high up).
    bool fog = true;

    /// Normalised rectangle of the target the camera draws into, clamped to 0..1.
    engine::Rect Rect() const { return rect_; }
    void SetRect(engine::Rect r);
    /// The camera's rectangle in pixels of its target.
    engine::Rect PixelRect() const;
    /// Width over height of the pixel rectangle.
    float Aspect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }
    Frustum GetFrustum() const { return Frustum::FromMatrix(ViewProjectionMatrix()); }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// A ray from the near plane through the point (x, y; z is ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    /// The first enabled, active camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Every enabled, active camera of the current device in drawing order.
    static std::vector<Camera*> AllCameras();

private:
    friend struct RenderRegistry;
    /// Width and height in pixels of what the camera draws into.
    Vector2 TargetSize() const;

    bool enabled_ = true;
    engine::Rect rect_{0, 0, 1, 1};
    std::weak_ptr<RenderRegistry> registry_;
    std::uint64_t order_ = 0;  ///< creation order, to break depth ties
};

}  // namespace engine
