#pragma once
// A viewport that shows part of a larger content rectangle (a child of the viewport). Dragging
// moves the content along the allowed axes; after a drag it glides on and slows by
// decelerationRate per second; it never leaves the viewport when clamped. The normalised position
// is 0..1 on each axis: 0 shows the left or bottom edge of the content, 1 the right or top edge.

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  ///< null: this object's rectangle
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the speed left after one second
    float scrollSensitivity = 20;     ///< canvas units per wheel step
    Event<void(Vector2)> onValueChanged;

    void Awake() override;
    void LateUpdate() override;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, float wheel) override;

private:
    RectTransform& View() const;
    /// Content bounds in the viewport's space.
    Rect ContentBounds() const;
    /// How far the content must move so that it stays inside the view.
    Vector2 Overshoot(Vector2 move) const;
    void MoveBy(Vector2 delta);
    Vector2 PointerInView(Vector2 screen) const;

    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, velocity_, lastPosition_;
};

/// Pages side by side in the content of the horizontal ScrollRect next to it, one per active child. It opens on
/// startPage, and after a drag it settles on the nearest page, or on the next one in the swipe's
/// direction when the swipe went past swipeThreshold.
class SnapPageList : public Behaviour, public EndDragHandler, public BeginDragHandler {
public:
    int startPage = 0;
    float snapSpeed = 12;       ///< 1/s: how quickly it settles
    float swipeThreshold = 40;  ///< screen pixels
    Event<void(int)> onPageChanged;

    void Start() override;
    void Update() override;
    int CurrentPage() const { return page_; }
    int PageCount() const;
    void GoToPage(int page);
    void NextPage() { GoToPage(page_ + 1); }
    void PreviousPage() { GoToPage(page_ - 1); }
    /// Jumps without gliding.
    void SetPageNow(int page);

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    ScrollRect* Scroll() const;
    float PageX(int page) const;
    int page_ = 0;
    bool settling_ = false;
    Vector2 dragStart_;
};

}  // namespace engine
