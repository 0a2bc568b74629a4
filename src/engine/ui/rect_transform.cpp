/*
 * Works out where a rectangle lies by walking up its ancestors: FrameOf takes the parent's frame,
 * applies the anchors, then adds the object's own rotation and scale, ending at the root canvas or
 * the screen. Nothing is cached, so a query sees the latest anchors and transforms, at a cost that
 * grows with depth. The setters solve the same equations backwards and change only anchors,
 * anchoredPosition and sizeDelta.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

/// An object's map to the screen and its rectangle in its own space.
struct Frame {
    Affine2 toScreen;
    Rect rect;
};

// A canvas nested under another one is not a root and is laid out like an ordinary rectangle.
bool IsRootCanvas(const SceneObject& o) {
    if (!o.GetComponent<Canvas>()) return false;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Affine2 RotationScale(const Transform& t) {
    Quaternion q = t.LocalRotation();
    Vector3 s = t.LocalScale();
    // Only the x and y of the turned axes are kept, so a tilt out of the screen plane shows as
    // foreshortening.
    Vector3 x = q * Vector3::Right(), y = q * Vector3::Up();
    return {x.x * s.x, x.y * s.x, y.x * s.y, y.y * s.y, 0, 0};
}

Frame FrameOf(const SceneObject& o);

Frame ParentFrame(const SceneObject& o) {
    if (const SceneObject* p = o.Parent()) return FrameOf(*p);
    return {Affine2{}, Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
}

/// Where the pivot sits in the parent's space, and the rectangle's own size.
void Place(const RectTransform& rt, const Rect& parent, Vector2& pivotInParent, Vector2& size) {
    // In a parent 400 wide starting at x = -200, anchors 0 to 1 with sizeDelta -20 give a width of
    // 380, and a centred pivot lands at x = 0.
    Vector2 span = rt.anchorMax - rt.anchorMin;
    size = {parent.width * span.x + rt.sizeDelta.x, parent.height * span.y + rt.sizeDelta.y};
    pivotInParent = {parent.x + parent.width * (rt.anchorMin.x + span.x * rt.pivot.x) + rt.anchoredPosition.x,
                     parent.y + parent.height * (rt.anchorMin.y + span.y * rt.pivot.y) + rt.anchoredPosition.y};
}

Frame FrameOf(const SceneObject& o) {
    // A root canvas takes its size from the screen, not from its own RectTransform: 1920 pixels at
    // scale 2 make 960 units, with the origin in the corner.
    if (IsRootCanvas(o)) {
        float s = o.GetComponent<Canvas>()->ScaleFactor();
        return {Affine2{s, 0, 0, s, 0, 0},
                Rect{0, 0, static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s}};
    }
    Frame parent = ParentFrame(o);
    const auto* rt = o.GetComponent<RectTransform>();
    // An object without a rectangle passes its parent's frame on unchanged, so its own rotation
    // and scale have no effect on the widgets below.
    if (!rt) return parent;
    Vector2 at, size;
    Place(*rt, parent.rect, at, size);
    Affine2 local = RotationScale(o.GetTransform());
    local.tx = at.x;
    local.ty = at.y;
    // The local map applies first, then the parent's. The rectangle is offset so that the pivot is
    // its origin, which is why it turns and grows about the pivot.
    return {parent.toScreen * local, Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y}};
}

}  // namespace

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation has to be undone through the inverted linear part, because the forward map
    // adds it last.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}
// Moves the lower-left corner and leaves the upper-right one in place. With a centred pivot,
// moving it right by 10 narrows the rectangle by 10 and shifts the pivot by 5.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

// Takes away what the anchors already span: 300 wide in a 400 parent with anchors 0 to 1 stores
// -100. The pivot stays put, so the edges move around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentFrame(Object()).rect;
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::GetRect() const { return FrameOf(Object()).rect; }
Vector2 RectTransform::Size() const {
    Rect r = GetRect();
    return {r.width, r.height};
}
Affine2 RectTransform::LocalToScreen() const { return FrameOf(Object()).toScreen; }

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Frame f = FrameOf(Object());
    const Rect& r = f.rect;
    return {f.toScreen.Apply({r.x, r.y}), f.toScreen.Apply({r.x, r.yMax()}), f.toScreen.Apply({r.xMax(), r.yMax()}),
            f.toScreen.Apply({r.xMax(), r.y})};
}

// For a turned rectangle this is the box around all four corners, larger than the rectangle
// itself.
Rect RectTransform::ScreenBounds() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::Position() const { return LocalToScreen().Apply({0, 0}); }

// The target is brought into the parent's space and the difference added to anchoredPosition, so
// the anchors and size stay as they are.
void RectTransform::SetPosition(Vector2 screen) {
    Frame parent = ParentFrame(Object());
    Vector2 target = parent.toScreen.Inverse().Apply(screen);
    Vector2 at, size;
    Place(*this, parent.rect, at, size);
    anchoredPosition += target - at;
}

Vector2 RectTransform::LocalPosition() const {
    Frame parent = ParentFrame(Object());
    Vector2 at, size;
    Place(*this, parent.rect, at, size);
    // A root canvas's space starts at the screen's corner; its pivot is still its own.
    Vector2 pivotOfParent{0, 0};
    // An ordinary parent's pivot is its origin, so this yields 0. A root canvas 960 wide with a
    // centred pivot yields x = 480.
    if (const SceneObject* p = Object().Parent()) {
        if (auto* prt = p->GetComponent<RectTransform>())
            pivotOfParent = {parent.rect.x + parent.rect.width * prt->pivot.x,
                             parent.rect.y + parent.rect.height * prt->pivot.y};
    }
    return at - pivotOfParent;
}

void RectTransform::SetLocalPosition(Vector2 p) { anchoredPosition += p - LocalPosition(); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Frame f = FrameOf(Object());
    // Inverse returns the identity for a flattened map, which would test raw screen pixels against
    // the rectangle, so that case is refused first.
    if (std::fabs(f.toScreen.Determinant()) < 1e-12f) return false;
    Vector2 p = f.toScreen.Inverse().Apply(screen);
    const Rect& r = f.rect;
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

RectTransform* RectTransform::ParentRect() const {
    if (IsRootCanvas(Object())) return nullptr;
    for (SceneObject* p = Object().Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top and keeps the last canvas found, so the outermost one wins over
    // nested ones.
    for (const SceneObject* p = &Object(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) found = c;
    return found;
}

// The lookup can change the object, and an added rectangle starts with the default centred anchors
// and 100x100 size.
RectTransform& RectOf(SceneObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) return *rt;
    return o.AddComponent<RectTransform>();
}

}  // namespace engine
