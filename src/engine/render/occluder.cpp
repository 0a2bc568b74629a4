#include "engine/render/occluder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"

namespace engine {

namespace {

/// What the bounds grow by before the test, in world units: a point on their surface is never
/// taken for hidden on a rounding error.
constexpr float kMargin = 0.02f;

/// Whether the segment from `from` to `to` passes through the box of half size `h` at the origin.
bool SegmentMeetsBox(Vector3 from, Vector3 to, Vector3 h) {
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z}, half[3] = {h.x, h.y, h.z};
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float d = b[k] - a[k];
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(a[k]) > half[k]) return false;
            continue;
        }
        float ta = (-half[k] - a[k]) / d, tb = (half[k] - a[k]) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

/// How far `p` is from the box of half size `h` at the origin, squared; 0 inside it.
float SqrDistanceOutside(Vector3 p, Vector3 h) {
    const Vector3 out{std::max(std::fabs(p.x) - h.x, 0.f), std::max(std::fabs(p.y) - h.y, 0.f),
                      std::max(std::fabs(p.z) - h.z, 0.f)};
    return out.SqrMagnitude();
}

/// The proof, in the box's frame: the eye outside the box and farther than `nearest` from it, the
/// bounds' eight corners wholly beyond one face plane with the eye on the box's side of it, and the
/// segment from the eye to each corner through the box. Every ray from the eye to a point of the
/// bounds is then a positive mix of the eight corner rays, the box being convex it meets the box
/// there too, and it meets it before the face plane, so before the point.
bool Hidden(Vector3 eye, const Vector3 corners[8], Vector3 h, float nearest) {
    if (SqrDistanceOutside(eye, h) <= nearest * nearest) return false;
    const float half[3] = {h.x, h.y, h.z}, e[3] = {eye.x, eye.y, eye.z};
    bool apart = false;
    for (int k = 0; k < 3 && !apart; ++k)
        for (float side : {1.f, -1.f}) {
            if (side * e[k] >= half[k]) continue;
            bool beyond = true;
            for (int i = 0; i < 8 && beyond; ++i) {
                const float c[3] = {corners[i].x, corners[i].y, corners[i].z};
                beyond = side * c[k] >= half[k];
            }
            if (beyond) {
                apart = true;
                break;
            }
        }
    if (!apart) return false;
    for (int i = 0; i < 8; ++i)
        if (!SegmentMeetsBox(eye, corners[i], h)) return false;
    return true;
}

/// The corners of `bounds`, grown by the margin, in a frame turned by `toLocal` about `origin`.
void CornersIn(const Bounds& bounds, Vector3 origin, Quaternion toLocal, Vector3 out[8]) {
    const Vector3 c = toLocal * (bounds.center - origin);
    const Vector3 e = bounds.extents + Vector3{kMargin, kMargin, kMargin};
    const Vector3 ax = toLocal * Vector3{e.x, 0, 0}, ay = toLocal * Vector3{0, e.y, 0},
                  az = toLocal * Vector3{0, 0, e.z};
    for (int i = 0; i < 8; ++i)
        out[i] = c + (i & 1 ? ax : ax * -1.f) + (i & 2 ? ay : ay * -1.f) + (i & 4 ? az : az * -1.f);
}

}  // namespace

Occluders::Occluders() { registry_ = RenderRegistry::Join(*this); }

Occluders::Occluders(const Occluders& o) : Component(o), boxes(o.boxes) { registry_ = RenderRegistry::Join(*this); }

Occluders::~Occluders() { RenderRegistry::Leave(registry_, *this); }

bool Occluders::IsActive() const {
    SceneObject* o = ObjectOrNull();
    return o && !o->IsTemplate() && o->ActiveInHierarchy() && !o->IsDestroying();
}

bool HidesFrom(const OccluderBox& box, Vector3 eye, const Bounds& bounds, float nearest) {
    const Quaternion toLocal = Quaternion::Inverse(box.rotation);
    Vector3 corners[8];
    CornersIn(bounds, box.center, toLocal, corners);
    return Hidden(toLocal * (eye - box.center), corners, box.halfSize, nearest);
}

OcclusionView::OcclusionView(const Camera& camera, const std::vector<Occluders*>& occluders) {
    if (camera.orthographic || camera.clearFlags == CameraClearFlags::Depth ||
        camera.clearFlags == CameraClearFlags::Nothing)
        return;
    // The nearest a box may be: no point of the view nearer the eye than this is beyond the near
    // plane, so the near plane never cuts away the part of a box that hides.
    const float tanV = std::tan(std::clamp(camera.fieldOfView, 1.f, 179.f) * Mathf::Deg2Rad / 2);
    const float aspect = std::max(camera.Aspect(), 1e-3f);
    const float nearest = camera.nearClipPlane * std::sqrt(1 + tanV * tanV * (1 + aspect * aspect)) * 1.05f;
    eye_ = camera.GetTransform().Position();
    for (const Occluders* o : occluders) {
        if (!o->IsActive() || !camera.DrawsLayer(o->Object().Layer())) continue;
        for (const OccluderBox& b : o->boxes) {
            Prepared p{b.center, b.halfSize, Quaternion::Inverse(b.rotation), {}};
            p.eye = p.toLocal * (eye_ - b.center);
            if (SqrDistanceOutside(p.eye, b.halfSize) > nearest * nearest) boxes_.push_back(p);
        }
    }
}

bool OcclusionView::Hides(const Bounds& bounds) const {
    const std::size_t n = boxes_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = (lastHit_ + k) % n;
        const Prepared& p = boxes_[at];
        // A box that hides the bounds hides their centre: most boxes fail on that one segment.
        if (!SegmentMeetsBox(p.eye, p.toLocal * (bounds.center - p.center), p.halfSize)) continue;
        Vector3 corners[8];
        CornersIn(bounds, p.center, p.toLocal, corners);
        // The nearness was settled when the box was taken.
        if (Hidden(p.eye, corners, p.halfSize, 0)) {
            lastHit_ = at;
            return true;
        }
    }
    return false;
}

}  // namespace engine
