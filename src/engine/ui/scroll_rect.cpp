/*
 * Moves a content rectangle inside a viewport from drags, wheel steps and code, and glides it to
 * whole pages. The pointer handlers and position setters write the content's anchored position,
 * and LateUpdate then measures or applies velocity, clamps, and raises onValueChanged once for the
 * frame's net movement. The pager works only through the normalised position of the ScrollRect on
 * its own object, and clears that velocity so that inertia doesn't pull against its easing.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kRestingSpeed = 1;  ///< canvas units per second below which gliding stops
}

void ScrollRect::Awake() {
    RectOf(Object());
    UiSystem::Ensure();
}

RectTransform& ScrollRect::View() const {
    if (auto* v = viewport.Get()) return *v;
    return RectOf(Object());
}

// The content is a child of the viewport, so moves in the view's space are moves of its
// anchored position.
Rect ScrollRect::ContentBounds() const {
    // Taking the minimum and maximum over the corners keeps the box right when the content is
    // scaled or rotated. Without content the result is an empty rectangle, which does no harm in
    // the clamping calls because MoveBy then does nothing.
    auto* c = content.Get();
    if (!c) return {};
    RectTransform& view = View();
    auto corners = c->GetWorldCorners();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto p : corners) {
        Vector2 l = view.ScreenToLocal(p);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns the correction still needed after `move`, zero on an axis that is in bounds. With a view
// from 0 to 100 and content 300 wide, a left edge at 20 gives -20, and one at -250 puts the right
// edge at 50 and gives +50.
Vector2 ScrollRect::Overshoot(Vector2 move) const {
    Rect view = View().GetRect();
    Rect cb = ContentBounds();
    cb.x += move.x;
    cb.y += move.y;
    Vector2 fix;
    // Smaller than the view: held at the left and the top.
    if (cb.width <= view.width)
        fix.x = view.x - cb.x;
    else if (cb.x > view.x)
        fix.x = view.x - cb.x;
    else if (cb.xMax() < view.xMax())
        fix.x = view.xMax() - cb.xMax();
    if (cb.height <= view.height)
        fix.y = view.yMax() - cb.yMax();
    else if (cb.y > view.y)
        fix.y = view.y - cb.y;
    else if (cb.yMax() < view.yMax())
        fix.y = view.yMax() - cb.yMax();
    return fix;
}

void ScrollRect::MoveBy(Vector2 delta) {
    if (auto* c = content.Get()) c->anchoredPosition += delta;
}

Vector2 ScrollRect::PointerInView(Vector2 screen) const { return View().ScreenToLocal(screen); }

Vector2 ScrollRect::NormalizedPosition() const {
    Rect view = View().GetRect();
    Rect cb = ContentBounds();
    // Content that fits the view has no scroll range, so that axis reads 0 instead of dividing by
    // zero or a negative range.
    float x = cb.width > view.width ? (view.x - cb.x) / (cb.width - view.width) : 0;
    float y = cb.height > view.height ? (view.y - cb.y) / (cb.height - view.height) : 0;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect view = View().GetRect();
    Rect cb = ContentBounds();
    Vector2 move;
    // Solves NormalizedPosition for the content's edge. With a view from 0 to 100, content 300
    // wide and p.x 0.5, the left edge belongs at -100.
    if (cb.width > view.width) move.x = (view.x - p.x * (cb.width - view.width)) - cb.x;
    if (cb.height > view.height) move.y = (view.y - p.y * (cb.height - view.height)) - cb.y;
    MoveBy(move);
    velocity_ = {};
}

void ScrollRect::OnPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    // Measured in the viewport's space, which stays put while the content moves under the pointer.
    pointerStart_ = PointerInView(e.position);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vector2 delta = PointerInView(e.position) - pointerStart_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // Placed from the drag's start, not by adding steps, so a pointer that went past a clamped
    // edge must come back the same distance before the content follows.
    content->anchoredPosition = contentStart_ + delta;
    if (movementType == MovementType::Clamped) MoveBy(Overshoot({}));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData&, float wheel) {
    Vector2 move = vertical ? Vector2{0, -wheel * scrollSensitivity} : Vector2{wheel * scrollSensitivity, 0};
    MoveBy(move);
    if (movementType == MovementType::Clamped) MoveBy(Overshoot({}));
}

void ScrollRect::LateUpdate() {
    auto* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDelta();
    Vector2 pos = c->anchoredPosition;
    if (dragging_) {
        // Blends in a share of the latest speed, a fifth at dt 0.02, so one jerky frame before
        // release doesn't decide the glide.
        if (dt > 0) velocity_ = Vector2::Lerp(velocity_, (pos - lastPosition_) / dt, std::min(1.f, dt * 10));
    } else if (inertia && velocity_.SqrMagnitude() > 0 && dt > 0) {
        // The power makes the slowing independent of frame rate: the factors of all frames in one
        // second multiply to decelerationRate.
        velocity_ *= std::pow(decelerationRate, dt);
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        MoveBy(velocity_ * dt);
        if (velocity_.Magnitude() < kRestingSpeed) velocity_ = {};
    } else {
        velocity_ = {};
    }
    if (!dragging_ && movementType == MovementType::Clamped) {
        Vector2 fix = Overshoot({});
        // Only the axis that hit an edge stops; the other glides on.
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
        MoveBy(fix);
    }
    // Compared with the last frame's end, so moves made by handlers or setters since then are
    // reported here too.
    if (c->anchoredPosition != lastPosition_) onValueChanged(NormalizedPosition());
    lastPosition_ = c->anchoredPosition;
}

ScrollRect* SnapPageList::Scroll() const { return GetComponent<ScrollRect>(); }

int SnapPageList::PageCount() const {
    auto* s = Scroll();
    if (!s || !s->content) return 0;
    int n = 0;
    for (auto& c : s->content->Object().Children()) n += c->ActiveSelf() ? 1 : 0;
    return n;
}

float SnapPageList::PageX(int page) const {
    int n = PageCount();
    // Spreads the pages over 0..1: three pages sit at 0, 0.5 and 1. A single page has no range and
    // stays at 0.
    return n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0.f;
}

void SnapPageList::Start() {
    // Layout comes first because the jump to startPage is worked out from the content's and
    // viewport's sizes.
    if (auto* ui = Device::Current().Find<UiSystem>()) ui->Layout();
    SetPageNow(startPage);
}

void SnapPageList::SetPageNow(int page) {
    auto* s = Scroll();
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs bounds in
    // order.
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    bool changed = page != page_;
    page_ = page;
    settling_ = false;
    if (s) {
        s->SetHorizontalNormalizedPosition(PageX(page_));
        s->StopMovement();
    }
    if (changed) onPageChanged(page_);
}

void SnapPageList::GoToPage(int page) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    // Set even when the page stays the same, so a short drag still glides back to it. The event
    // goes out at the start of the glide, not on arrival.
    settling_ = true;
    if (page == page_) return;
    page_ = page;
    onPageChanged(page_);
}

void SnapPageList::Update() {
    auto* s = Scroll();
    if (!s || !settling_ || s->IsDragging()) return;
    float x = s->HorizontalNormalizedPosition(), target = PageX(page_);
    // Covers a share of the remaining gap each frame, 60% at snapSpeed 12 and dt 0.05. The cap at
    // 1 keeps a long frame from passing the target.
    x += (target - x) * std::min(1.f, snapSpeed * Time::UnscaledDelta());
    if (std::fabs(target - x) < 1e-3f) {
        x = target;
        settling_ = false;
    }
    s->SetHorizontalNormalizedPosition(x);
    s->StopMovement();
}

void SnapPageList::OnBeginDrag(PointerEventData& e) {
    dragStart_ = e.pressPosition;
    settling_ = false;
}

void SnapPageList::OnEndDrag(PointerEventData& e) {
    auto* s = Scroll();
    int n = PageCount();
    if (!s || n == 0) return;
    // With four pages, a position of 0.4 gives 1.2 and so page 1.
    int nearest = static_cast<int>(std::lround(s->HorizontalNormalizedPosition() * static_cast<float>(n - 1)));
    float dx = e.position.x - dragStart_.x;
    // A swipe to the left brings the next page in.
    if (nearest == page_ && std::fabs(dx) > swipeThreshold) nearest = page_ + (dx < 0 ? 1 : -1);
    // GoToPage clamps, so a swipe beyond the first or last page settles back on it.
    GoToPage(nearest);
    s->StopMovement();
}

}  // namespace engine
