/*
 * Turns a camera's fields and transform into matrices, view planes, point conversions and rays,
 * and lists the active cameras of the current device in drawing order. World and screen points
 * meet in viewport space: WorldToScreenPoint and ScreenToWorldPoint each chain two steps through
 * it, and both kinds of ray start from ViewportToWorldPoint. Matrices and rectangles are worked
 * out afresh on each call, so a changed field or a moved transform needs no update call. Both
 * constructors join a RenderRegistry and the destructor leaves it; AllCameras walks that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/render_service.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each plane is the fourth row plus or minus one of the others (clip space -w..w on every axis).
    Frustum f;
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [](Vector4 a, Vector4 b, float sign) {
        Vector3 n{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
        float d = a.w + sign * b.w;
        float len = n.Magnitude();
        // Dividing d along with n makes GetDistanceToPoint answer in world units. A zero normal
        // stays undivided, which keeps NaN out of the planes.
        if (len > 0) {
            n /= len;
            d /= len;
        }
        return Plane{n, d};
    };
    // A point is inside on x when -w <= x <= w, so r3 + r0 gives the left plane and r3 - r0 the
    // right one, both facing inwards.
    f.planes[0] = make(r3, r0, 1);
    f.planes[1] = make(r3, r0, -1);
    f.planes[2] = make(r3, r1, 1);
    f.planes[3] = make(r3, r1, -1);
    f.planes[4] = make(r3, r2, 1);
    f.planes[5] = make(r3, r2, -1);
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box's corner furthest along the plane's normal.
        Vector3 far{box.center.x + (p.normal.x >= 0 ? box.extents.x : -box.extents.x),
                    box.center.y + (p.normal.y >= 0 ? box.extents.y : -box.extents.y),
                    box.center.z + (p.normal.z >= 0 ? box.extents.z : -box.extents.z)};
        // When even this corner lies behind the plane, the whole box does. A box beyond a corner
        // of the volume may be behind no single plane and still pass.
        if (p.GetDistanceToPoint(far) < 0) return false;
    }
    return true;
}

Camera::Camera() { registry_ = RenderRegistry::Join(*this); }

Camera::Camera(const Camera& o)
    : Component(o),
      orthographic(o.orthographic),
      fieldOfView(o.fieldOfView),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      depth(o.depth),
      cullingMask(o.cullingMask),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      targetTexture(o.targetTexture),
      fog(o.fog),
      enabled_(o.enabled_),
      rect_(o.rect_) {
    // The copy signs up by itself: registry_ and order_ are left out of the list above, while
    // targetTexture is shared with the source.
    registry_ = RenderRegistry::Join(*this);
}

Camera::~Camera() { RenderRegistry::Leave(registry_, *this); }

bool Camera::IsActive() const {
    SceneObject* o = ObjectOrNull();
    return enabled_ && o && !o->IsTemplate() && o->ActiveInHierarchy() && !o->IsDestroying();
}

void Camera::SetRect(engine::Rect r) {
    // The edges are clamped, not the size: x = -0.25 with width 0.5 gives edges 0 and 0.25, so
    // width 0.25. A rectangle wholly outside ends with size 0.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    rect_ = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Vector2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

engine::Rect Camera::PixelRect() const {
    Vector2 s = TargetSize();
    return {rect_.x * s.x, rect_.y * s.y, rect_.width * s.x, rect_.height * s.y};
}

float Camera::Aspect() const {
    engine::Rect p = PixelRect();
    return p.height > 0 && p.width > 0 ? p.width / p.height : 1.f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left at one, so a scaled object does not stretch the view and depth stays in world
    // units.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // Near stays above zero and far beyond near, so neither projection divides by an empty depth
    // range.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    float a = Aspect();
    if (orthographic) {
        float h = orthographicSize;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, n, f);
    }
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.f), a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Matrix4x4 p = ProjectionMatrix();
    Vector4 clip = p * Vector4{v.x, v.y, v.z, 1};
    float w = orthographic ? 1.f : clip.w;
    // A point level with the eye would divide by zero; the tiny w keeps its sign and gives a huge
    // but finite result.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    engine::Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    engine::Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1, z = vp.z;
    // In perspective the half height grows with distance: at 60 degrees and z = 10 it is 10 *
    // tan(30), about 5.77.
    float halfH = orthographic ? orthographicSize : z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local{nx * halfH * Aspect(), ny * halfH, z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    // Orthographic rays run parallel; perspective rays fan out from the eye.
    Vector3 dir = orthographic ? GetTransform().Forward() : (origin - GetTransform().Position()).Normalized();
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    Device* d = Device::CurrentOrNull();
    if (!d) return out;
    for (Camera* c : RenderService::Of(*d).Registry()->cameras) {
        if (c->IsActive()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

Camera* Camera::Main() {
    // The list is in drawing order, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : AllCameras()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace engine
