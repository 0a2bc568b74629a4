/*
 * Turns pointer events into widget state: tinted selectables, buttons, grouped toggles and
 * sliders. Pointer handlers in the base only set flags; Update derives the state from them each
 * frame and fades the tint towards its colour. Toggles and sliders send every value change through
 * their own Set, which drops changes that alter nothing, refreshes the visuals and then notifies.
 * A ToggleGroup holds references to its members and switches the others off when one reports that
 * it turned on.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::Awake() {
    RectOf(Object());
    UiSystem::Ensure();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Starts in the present state's colour with the fade complete, so a widget that is switched on
    // doesn't fade in from an old tint.
    shown_ = CurrentState();
    current_ = Target();
    fade_ = 1;
    if (auto* g = targetGraphic.Get()) g->SetTint(current_);
}

void Selectable::OnDisable() { hovered_ = pressed_ = false; }

bool Selectable::IsInteractable() const { return interactable && GroupsAbove(Object()).interactable; }

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: disabled hides a press, and a press hides the highlight.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::Target() const {
    switch (CurrentState()) {
        case State::Highlighted:
            return colors.highlightedColor;
        case State::Pressed:
            return colors.pressedColor;
        case State::Disabled:
            return colors.disabledColor;
        default:
            return colors.normalColor;
    }
}

void Selectable::Update() {
    // A graphic added after the selectable becomes its target.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    State s = CurrentState();
    if (s != shown_) {
        shown_ = s;
        // Starts from the colour on screen, so a change in mid-fade doesn't jump. With
        // fadeDuration 0.1 and dt 0.02 the fade takes five frames.
        from_ = current_;
        fade_ = colors.fadeDuration > 0 ? 0.f : 1.f;
    }
    if (fade_ < 1) fade_ = std::min(1.f, fade_ + Time::UnscaledDelta() / colors.fadeDuration);
    // The target is read again each frame, so edits to `colors` show without a state change.
    current_ = Color::Lerp(from_, Target(), fade_);
    if (auto* g = targetGraphic.Get()) g->SetTint(current_);
}

void Selectable::OnPointerEnter(PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { hovered_ = false; }
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button == 0 && IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability isn't checked here, so a widget disabled while held still drops its press on
    // release.
    if (e.button == 0) pressed_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    onClick();
}

void Toggle::Awake() {
    // The override replaces the base Awake, which finds the target graphic, so it has to be
    // called.
    Selectable::Awake();
    if (auto* g = group.Get()) g->Join(*this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (auto* g = group.Get()) g->Leave(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* g) {
    // The old group is left before the new one is joined, so the toggle isn't listed in both.
    // Arriving switched on turns the new group's other toggles off.
    if (auto* old = group.Get()) old->Leave(*this);
    group = g;
    if (g) {
        g->Join(*this);
        if (isOn_) g->TurnedOn(*this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    // The last toggle on in a group that forbids switching off stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff) {
        bool other = false;
        // Switching off is allowed if another member is on, since the group then still has one.
        for (Toggle* t : g->Toggles()) other = other || (t != this && t->IsOn());
        if (!other) return;
    }
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // The others go off before this toggle's own event, so its listeners find the group settled.
    // They raise their events even when this change is made without notify.
    if (on && g) g->TurnedOn(*this);
    if (notify) onValueChanged(on);
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = allowSwitchOff;
    // Lifted for the loop because Set would otherwise refuse to switch off the last toggle; the
    // setting is put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::Join(Toggle& t) {
    for (auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(&t);
}
void ToggleGroup::Leave(Toggle& t) {
    // Also clears out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.Get() == &t || !r; });
}
void ToggleGroup::TurnedOn(Toggle& on) {
    for (Toggle* t : Toggles())
        if (t != &on && t->IsOn()) {
            bool allow = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = allow;
        }
}
// Builds a new list, so a listener that joins or leaves during a loop over it doesn't disturb the
// iteration.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (auto* t = r.Get()) out.push_back(t);
    return out;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Accepts a reversed range: with minValue 10 and maxValue 0 the value is still held in 0..10,
    // and the slider runs from 10 down to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Stops here when nothing changed, so the call from LateUpdate doesn't raise an event every
    // frame.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged(v);
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.f : Mathf::InverseLerp(minValue, maxValue, value_);
}
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::LateUpdate() {
    // Keeps the value inside a range that code changed since.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (auto* f = fillRect.Get()) {
        // Only the horizontal anchors follow the value; the vertical ones stay as they were set
        // up.
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {t, f->anchorMax.y};
    }
    if (auto* h = handleRect.Get()) {
        h->anchorMin = {t, h->anchorMin.y};
        h->anchorMax = {t, h->anchorMax.y};
    }
}

void Slider::FromPointer(Vector2 screen) {
    auto& rt = RectOf(Object());
    Rect r = rt.GetRect();
    Vector2 local = rt.ScreenToLocal(screen);
    // With a left edge at -50, width 200 and a pointer at 100, the share is 0.75; on a range of 0
    // to 10 that is 7.5, or 8 with wholeNumbers. A rectangle without width is skipped to avoid
    // dividing by zero.
    if (r.width > 0) SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base records the press, which the pressed tint depends on; the value then jumps to the
    // pointer.
    Selectable::OnPointerDown(e);
    if (e.button == 0 && IsInteractable()) FromPointer(e.position);
}
void Slider::OnBeginDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

}  // namespace engine
