/*
 * Turns pointer events and key bindings into the named buttons and axes of VirtualInput. Enabling
 * a control registers it with Input; disabling it unregisters it and calls Released, so a hidden
 * control holds nothing down. AcceptsKeys is the shared gate for new presses, and it consults the
 * list of modal panels, whose last entry has the keys. Letting go is not gated, so a press can end
 * after a panel has opened over its control.
 */
#include "engine/ui/virtual_controls.h"

#include <algorithm>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
/// The enabled modal panels, in the order they were enabled.
Static<std::vector<Ref<ModalKeys>>> gModalPanels;

// The panel is removed before it is added, so it is listed at most once and enabling it again
// moves it to the end. The same pass drops references to destroyed panels.
void MarkModal(ModalKeys& panel, bool on) {
    std::vector<Ref<ModalKeys>>& list = gModalPanels.Get();
    std::erase_if(list, [&](const Ref<ModalKeys>& r) { return r.Get() == &panel || !r; });
    if (on) list.emplace_back(&panel);
}

/// Whether `control` is drawn over `panel`: on a canvas of a higher order, or on the same tree in a
/// later branch. Neither is over the other when one holds it.
bool DrawnOver(const Transform& control, const Transform& panel) {
    // Lists the transform and its ancestors with the root first, so two chains can be compared
    // from the top down.
    auto chain = [](const Transform& t) {
        std::vector<const Transform*> c;
        for (const Transform* p = &t; p; p = p->Parent()) c.push_back(p);
        std::reverse(c.begin(), c.end());
        return c;
    };
    std::vector<const Transform*> a = chain(control), b = chain(panel);
    // Different roots are compared by the canvas on each root. A root without a canvas, or equal
    // sorting orders, gives false.
    if (a.front() != b.front()) {
        const Canvas* over = a.front()->Object().GetComponent<Canvas>();
        const Canvas* under = b.front()->Object().GetComponent<Canvas>();
        return over && under && over->sortingOrder > under->sortingOrder;
    }
    // Skips the shared ancestors, so i lands on the first branches that differ. For root, A, x
    // against root, B it stops at 1 and compares A with B: sibling indices 2 and 1 put the control
    // on top. If either chain runs out first, one transform holds the other and the result is
    // false.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i < a.size() && i < b.size() && a[i]->GetSiblingIndex() > b[i]->GetSiblingIndex();
}
}  // namespace

void ModalKeys::OnEnable() { MarkModal(*this, true); }
void ModalKeys::OnDisable() { MarkModal(*this, false); }

const ModalKeys* ModalKeys::Current() {
    std::vector<Ref<ModalKeys>>& list = gModalPanels.Get();
    // Panels destroyed since the last change are dropped first, so the last entry is a live one.
    std::erase_if(list, [](const Ref<ModalKeys>& r) { return !r; });
    return list.empty() ? nullptr : list.back().Get();
}

void VirtualControl::Awake() {
    RectOf(Object());
    UiSystem::Ensure();
}

void VirtualControl::OnEnable() { Input::RegisterControl(*this); }

// Unregisters before calling Released, so the control has already left Input when it lets go of
// its presses.
void VirtualControl::OnDisable() {
    Input::UnregisterControl(*this);
    Released();
}

bool VirtualControl::AcceptsKeys() const {
    if (!IsActiveAndEnabled() || !interactable) return false;
    if (!GroupsAbove(Object()).interactable) return false;
    // A modal panel shuts out controls that are not inside it, except that with coversOnly set a
    // control drawn over it still passes.
    if (const ModalKeys* modal = ModalKeys::Current();
        modal && !GetTransform().IsChildOf(modal->GetTransform()) &&
        !(modal->coversOnly && DrawnOver(GetTransform(), modal->GetTransform())))
        return false;
    // One disabled graphic on the control's own object counts as hidden; a control without
    // graphics passes.
    for (Graphic* g : GetComponents<Graphic>())
        if (!g->Enabled()) return false;
    // A control on a canvas that is switched off is hidden too.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    return true;
}

// Counts presses so that a finger and a key can overlap: the first takes holds_ from 0 to 1 and
// presses, the second makes it 2 and does nothing more. Only the up that returns it to 0 releases.
void VirtualButton::BindingDown(std::string_view) {
    if (holds_++ == 0) VirtualInput::Press(buttonName);
}
void VirtualButton::BindingUp(std::string_view) {
    // An up that arrives at zero, such as after Released, is ignored and cannot make the count
    // negative.
    if (holds_ > 0 && --holds_ == 0) VirtualInput::Release(buttonName);
}
void VirtualButton::OnPointerDown(PointerEventData&) {
    if (AcceptsKeys()) BindingDown("");
}
void VirtualButton::OnPointerUp(PointerEventData&) { BindingUp(""); }
// Releases once however many presses were counted.
void VirtualButton::Released() {
    if (holds_ > 0) VirtualInput::Release(buttonName);
    holds_ = 0;
}

void MovementStick::SetValue(Vector2 v) {
    // Limits the value to the unit circle, so a diagonal is no faster than a straight push: (1, 1)
    // becomes about (0.71, 0.71).
    if (v.SqrMagnitude() > 1) v = v.Normalized();
    value_ = v;
    VirtualInput::SetAxis(horizontalAxisName, v.x);
    VirtualInput::SetAxis(verticalAxisName, v.y);
    if (auto* k = knob.Get()) k->anchoredPosition = v * movementRange;
}

void MovementStick::Follow(Vector2 screen) {
    auto& rt = RectOf(Object());
    // Measured from the rectangle's centre, wherever its pivot is. With a range of 50, a finger 25
    // units to the right gives x = 0.5; a range of zero gives no deflection.
    Vector2 local = rt.ScreenToLocal(screen) - rt.GetRect().Center();
    SetValue(movementRange > 0 ? local / movementRange : Vector2{});
}

void MovementStick::OnPointerDown(PointerEventData& e) {
    if (!AcceptsKeys()) return;
    // Read before touched_ changes, so onPressed stays silent if keys already held the stick. It
    // fires after Follow, when the value is up to date.
    bool was = IsPressed();
    touched_ = true;
    Follow(e.position);
    if (!was) onPressed();
}

void MovementStick::OnDrag(PointerEventData& e) {
    if (touched_) Follow(e.position);
}

void MovementStick::OnPointerUp(PointerEventData&) {
    if (!touched_) return;
    touched_ = false;
    // Centres the stick first; if keys are still held, KeysChanged then restores their direction,
    // and passing true keeps onPressed from firing again.
    SetValue({});
    if (!IsPressed())
        onReleased();
    else
        KeysChanged(true);
}

void MovementStick::KeysChanged(bool wasPressed) {
    // A finger outranks the keys: they are still recorded but do not move the stick until it
    // lifts. Opposite keys cancel, so Left with Right gives 0.
    if (!touched_) {
        auto held = [&](const char* r) { return keys_.count(r) ? 1.f : 0.f; };
        SetValue({held("Right") - held("Left"), held("Up") - held("Down")});
    }
    if (!wasPressed && IsPressed()) onPressed();
    if (wasPressed && !IsPressed()) onReleased();
}

void MovementStick::BindingDown(std::string_view role) {
    bool was = IsPressed();
    keys_.emplace(role);
    KeysChanged(was);
}

void MovementStick::BindingUp(std::string_view role) {
    bool was = IsPressed();
    // Erased through the iterator because the set finds by string_view without building a string,
    // while erasing by such a key needs C++23.
    if (auto it = keys_.find(role); it != keys_.end()) keys_.erase(it);
    KeysChanged(was);
}

void MovementStick::Released() {
    bool was = IsPressed();
    touched_ = false;
    keys_.clear();
    SetValue({});
    // Raised last, so listeners find the stick centred and no longer pressed.
    if (was) onReleased();
}

void LookPad::OnEnable() {
    VirtualControl::OnEnable();
    Input::SetLookWanted(true);
}

void LookPad::OnDisable() {
    VirtualControl::OnDisable();
    Input::SetLookWanted(false);
}

namespace {
/// The pad's axes are the pixels moved in a sixtieth of a second: independent of the frame rate,
/// and of the size that the look code, which turns by axis x sensitivity x frame time, expects.
constexpr float kLookFramesPerSecond = 60;
}  // namespace

void LookPad::BindingMotion(Vector2 rate) {
    VirtualInput::SetFrameAxis(horizontalAxisName, rate.x / kLookFramesPerSecond);
    VirtualInput::SetFrameAxis(verticalAxisName, rate.y / kLookFramesPerSecond);
}

void LookPad::OnDrag(PointerEventData& e) {
    if (!AcceptsKeys()) return;
    // Several drags can arrive in one frame, so their deltas are summed and each call writes the
    // total so far. Drags of 3 and 5 pixels in a 0.02 s frame make 400 pixels per second, an axis
    // value of about 6.7.
    if (frame_ != Time::Frame()) moved_ = {};
    frame_ = Time::Frame();
    moved_ += e.delta;
    float dt = Time::UnscaledDelta();
    // A frame of zero length gives a zero rate instead of a division by zero.
    Vector2 rate = dt > 0 ? moved_ / dt : Vector2{};
    VirtualInput::SetFrameAxis(horizontalAxisName, rate.x / kLookFramesPerSecond);
    VirtualInput::SetFrameAxis(verticalAxisName, rate.y / kLookFramesPerSecond);
}

bool KeyControl::AcceptsKeys() const {
    if (!VirtualControl::AcceptsKeys()) return false;
    // A Selectable on the same object can also refuse the key; without one the base test decides.
    auto* s = GetComponent<Selectable>();
    return !s || s->IsInteractable();
}

void KeyControl::BindingDown(std::string_view) {
    if (auto* b = GetComponent<Button>()) b->onClick();
}

}  // namespace engine
