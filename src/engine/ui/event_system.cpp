/*
 * Turns raw input events into calls on handler components and answers hit-test questions about the
 * screen. OnFrameStart lays the UI out once and passes each event to Feed, which routes mouse and
 * touch events to PointerDown, PointerMove and PointerUp. Those three hit test through RaycastAll
 * and keep one PointerEventData per pointer id, so a release can be matched with the object that
 * took the press. Press and Tap go through the same path, so code and players meet the same rules.
 * Text and keys skip the hit test and go to the selected object.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

/// Calls `f` on every live component of `o` itself (not its parents) that is an H.
template <class H, class F>
void OnEach(SceneObject* o, F f) {
    if (!o) return;
    for (auto& c : o->Components()) {
        if (!c->Alive()) continue;
        // A disabled behaviour hears nothing, while a component that is not a behaviour just has
        // to be alive.
        if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) Device::Current().Guard("ui event", [&] { f(*h); });
    }
}

// Delivers only when `o` itself carries a live H. FindHandler may climb to a parent, and the owner
// test rejects that, so an object that took a press without handling H does not pass the event
// upwards.
template <class H, class F>
void Send(SceneObject* o, F f) {
    if (!o) return;
    SceneObject* owner = nullptr;
    if (FindHandler<H>(o, &owner) && owner == o) OnEach<H>(o, f);
}

// Lists `o` first, then its ancestors up to the root; a null `o` gives an empty list.
std::vector<SceneObject*> Chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->Parent()) out.push_back(o);
    return out;
}

void LayOutNow() {
    if (auto* ui = Device::Current().Find<UiSystem>()) ui->Layout();
}

}  // namespace

namespace {
/// Whether a mouse press at the point would press a widget rather than reach the game.
bool PressesWidget(Vector2 point) {
    auto* es = Device::Current().Find<EventSystem>();
    if (!es) return false;
    SceneObject* hit = es->ObjectAt(point);
    // Widgets that merely scroll or take selection do not count here; a down, click or drag
    // handler on the hit object or above it does.
    return FindHandler<PointerDownHandler>(hit) || FindHandler<PointerClickHandler>(hit) ||
           FindHandler<DragHandler>(hit);
}
}  // namespace

// The registered function looks up the current device's event system at each call, so the
// registration keeps no pointer to this instance.
EventSystem::EventSystem() { Input::SetWidgetQuery(&PressesWidget); }
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    UiSystem::Ensure();
    return *Device::Current().Find<EventSystem>();
}

void EventSystem::OnFrameStart() {
    const auto& events = Input::FrameEvents();
    // Frames without input skip the layout pass.
    if (events.empty()) return;
    // Hit tests see the rectangles that code changed since the last frame's layout.
    LayOutNow();
    for (const InputEvent& e : events) Feed(e);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 point) {
    std::vector<RaycastResult> out;
    auto* ui = Device::Current().Find<UiSystem>();
    if (!ui) return out;
    auto items = ui->Collect();
    // Items come in drawing order, so walking them backwards meets the topmost graphic first, and
    // a hit's depth is simply its index in the result.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const UiItem& item = *it;
        if (!item.graphic->raycastTarget || !item.blocksRaycasts || item.alpha <= 0) continue;
        // A canvas without a GraphicRaycaster still takes input; one whose raycaster is disabled
        // does not.
        if (auto* caster = item.canvas->GetComponent<GraphicRaycaster>(); caster && !caster->Enabled()) continue;
        if (item.clip.width > 0 && !item.clip.Contains(point)) continue;
        if (!item.graphic->Rect().ContainsScreenPoint(point)) continue;
        out.push_back({item.graphic, &item.graphic->Object(), static_cast<int>(out.size())});
    }
    return out;
}

SceneObject* EventSystem::ObjectAt(Vector2 point) {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().object;
}

namespace {
Vector2 CentreOf(const SceneObject& widget) {
    auto* rt = widget.GetComponent<RectTransform>();
    return rt ? rt->ScreenCenter() : Vector2{};
}
}  // namespace

bool EventSystem::IsPressable(const SceneObject& widget) {
    if (!widget.ActiveInHierarchy() || !widget.GetComponent<RectTransform>()) return false;
    LayOutNow();
    SceneObject* top = ObjectAt(CentreOf(widget));
    if (!top) return false;
    const Transform& w = widget.GetTransform();
    const Transform& t = top->GetTransform();
    // The hit may be the widget, something inside it (a label on a button) or an ancestor, as when
    // the widget's own graphic ignores raycasts and the panel behind it is hit instead. A sibling
    // or an unrelated object on top makes this false.
    return top == &widget || t.IsChildOf(w) || w.IsChildOf(t);
}

// True means that the tap was sent, not that a click handler ran. The handlers have already run
// when this returns, so the widget may have changed or been deactivated.
bool EventSystem::Press(const SceneObject& widget) {
    if (!IsPressable(widget)) return false;
    Tap(CentreOf(widget));
    return true;
}

void EventSystem::Tap(Vector2 point) {
    PointerDown(point);
    PointerUp(point);
}

// Creates the record on first use. References into an unordered_map survive later insertions, so a
// caller may keep this one while a handler brings in another pointer id.
PointerEventData& EventSystem::Pointer(int id) {
    auto& p = pointers_[id];
    p.pointerId = id;
    return p;
}

// Compares the two ancestor chains, so objects on both hear nothing. Moving from one button to its
// neighbour in the same panel sends exit to the first and enter to the second, but neither to the
// panel. Exits run from the deepest object upwards, enters from the root side down.
void EventSystem::Hover(PointerEventData& p, SceneObject* hit) {
    SceneObject* old = p.pointerEnter.Get();
    if (old == hit) return;
    auto before = Chain(old), after = Chain(hit);
    for (SceneObject* o : before)
        if (std::find(after.begin(), after.end(), o) == after.end())
            OnEach<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(p); });
    // Set between the two passes: exit handlers still see the old object here, enter handlers the
    // new one.
    p.pointerEnter = hit;
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            OnEach<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::PointerDown(Vector2 point, int id, int button) {
    auto& p = Pointer(id);
    p.position = p.pressPosition = point;
    p.delta = {};
    p.button = button;
    auto hits = RaycastAll(point);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().object;
    p.current = hits.empty() ? RaycastResult{} : hits.front();
    // Comes before the press because a finger has no earlier move: its enter must precede its
    // down.
    Hover(p, hit);

    SceneObject* selectable = nullptr;
    // A press where nothing handles selection leaves this null, so pressing empty space clears the
    // selection. The old object hears its deselect before the down event is sent.
    FindHandler<SelectHandler>(hit, &selectable);
    if (selectable != selected_.Get()) SetSelected(selectable);

    SceneObject* press = nullptr;
    FindHandler<PointerDownHandler>(hit, &press);
    // An object that handles down takes the press; failing that, the nearest click handler is
    // remembered so that the release can click it.
    if (press) {
        Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
    } else {
        FindHandler<PointerClickHandler>(hit, &press);
    }
    p.pointerPress = press;
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    SceneObject* drag = nullptr;
    // The drag target is fixed at the press, so it keeps receiving the drag after the pointer has
    // left its rectangle.
    FindHandler<DragHandler>(hit, &drag);
    p.pointerDrag = drag;
}

void EventSystem::PointerMove(Vector2 point, int id) {
    auto& p = Pointer(id);
    p.delta = point - p.position;
    p.position = point;
    auto hits = RaycastAll(point);
    p.current = hits.empty() ? RaycastResult{} : hits.front();
    Hover(p, p.current.object);
    SceneObject* drag = p.pointerDrag.Get();
    // Hover above is tracked with or without a press; dragging needs both a press and a target
    // found by it.
    if (!p.pressed || !drag) return;
    // Measured from the press point, not the previous position, so slow movement adds up. After a
    // press at (100, 100), a move to (106, 107) is about 9.2 pixels and stays a press, while (106,
    // 108) is exactly 10 and starts the drag.
    if (!p.dragging && Vector2::Distance(point, p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
        // A drag that starts on something other than the pressed widget cancels the press.
        if (SceneObject* press = p.pointerPress.Get(); press && press != drag) {
            Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
            // Cleared so that the release does not send a second up or a click.
            p.pointerPress = nullptr;
        }
        // When one object takes both press and drag, it keeps its press and can still be clicked
        // after the drag.
        p.eligibleForClick = p.pointerPress.Get() != nullptr;
    }
    // The move that begins the drag also delivers its first OnDrag, so the target gets both calls
    // in order.
    if (p.dragging) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(Vector2 point, int id, int button) {
    auto& p = Pointer(id);
    // A release away from the last position is treated as a move first, so hover is updated and a
    // drag can begin even if no move event came in between.
    if (point != p.position) PointerMove(point, id);
    p.button = button;
    SceneObject* hit = ObjectAt(point);
    SceneObject* clickOwner = nullptr;
    FindHandler<PointerClickHandler>(hit, &clickOwner);
    if (SceneObject* press = p.pointerPress.Get()) {
        Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        // The release must lie over the object that took the press. Its activity is checked here,
        // after OnPointerUp, because that handler may have deactivated it.
        if (p.eligibleForClick && clickOwner == press && press->ActiveInHierarchy()) {
            ++p.clickCount;
            Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
        }
    }
    // The drag ends after the click, while `dragging` is still set, so a click handler can tell
    // that the press was also a drag.
    if (p.dragging) {
        if (SceneObject* drag = p.pointerDrag.Get())
            Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.pointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.pressed = p.dragging = p.eligibleForClick = false;
    // Fingers and code pointers leave the screen when they lift; the mouse stays where it is.
    if (id != -1) Hover(p, nullptr);
}

void EventSystem::Feed(const InputEvent& e) {
    // A locked cursor silences the mouse cases below; touch, text and keys still go through.
    bool locked = Screen::State().cursorLocked;
    switch (e.kind) {
        case InputEvent::MouseMove:
            if (!locked) PointerMove(e.position, -1);
            break;
        case InputEvent::MouseDown:
            if (!locked && e.key == "MouseLeft") PointerDown(e.position, -1, 0);
            break;
        case InputEvent::MouseUp:
            if (!locked && e.key == "MouseLeft") PointerUp(e.position, -1, 0);
            break;
        case InputEvent::Wheel:
            if (!locked) {
                auto& p = Pointer(-1);
                SceneObject* owner = nullptr;
                // The wheel goes by the mouse's last recorded position and leaves its press and
                // hover state alone.
                FindHandler<ScrollHandler>(ObjectAt(p.position), &owner);
                Send<ScrollHandler>(owner, [&](ScrollHandler& h) { h.OnScroll(p, e.delta.y); });
            }
            break;
        case InputEvent::TouchDown:
            PointerDown(e.position, e.finger, 0);
            break;
        case InputEvent::TouchMove:
            PointerMove(e.position, e.finger);
            break;
        case InputEvent::TouchUp:
            PointerUp(e.position, e.finger, 0);
            break;
        case InputEvent::Text:
            // Text goes to the selected object itself, not to its parents; with no selection
            // nothing happens.
            OnEach<TextInputHandler>(selected_.Get(), [&](TextInputHandler& h) { h.OnTextInput(e.text); });
            break;
        case InputEvent::KeyDown:
            OnEach<TextInputHandler>(selected_.Get(), [&](TextInputHandler& h) { h.OnKeyPressed(e.key); });
            break;
        default:
            break;
    }
}

void EventSystem::SetSelected(SceneObject* o) {
    SceneObject* old = selected_.Get();
    if (old == o) return;
    // Stored before the callbacks, so a handler that asks for the selection sees the new object,
    // and one that selects the same object again returns at once instead of recursing.
    selected_ = o;
    OnEach<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
    OnEach<SelectHandler>(o, [](SelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
    // Uses find rather than Pointer so that asking about an unknown id does not create a record.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
}

std::vector<EventSystem::WidgetInfo> EventSystem::VisibleWidgets() {
    std::vector<WidgetInfo> out;
    auto* ui = Device::Current().Find<UiSystem>();
    if (!ui) return out;
    LayOutNow();
    for (const UiItem& item : ui->Collect()) {
        if (!item.drawn || item.alpha <= 0) continue;
        SceneObject& o = item.graphic->Object();
        Rect r = item.graphic->Rect().ScreenBounds();
        if (r.width <= 0 || r.height <= 0) continue;
        // Wholly off the screen (a panel slid out of view) is not something a player can see.
        const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
        if (r.xMax() <= 0 || r.yMax() <= 0 || r.x >= width || r.y >= height) continue;
        WidgetInfo w{&o, o.Name(), "", r, false};
        if (auto* t = o.GetComponentInChildren<Text>()) w.text = t->PlainText();
        SceneObject* owner = nullptr;
        // A click handler is preferred as the owner; a down handler counts when no click handler
        // exists on the object or above it.
        if (!FindHandler<PointerClickHandler>(&o, &owner)) FindHandler<PointerDownHandler>(&o, &owner);
        // Tests the centre of this graphic, not of its owner, so a label and its button can get
        // different answers.
        w.pressable = owner && IsPressable(o);
        if (auto* s = owner ? FindHandler<Selectable>(owner) : nullptr)
            w.pressable = w.pressable && s->IsInteractable();
        out.push_back(std::move(w));
    }
    return out;
}

// Goes through the graphics in drawing order and returns the first match that can be pressed. The
// first match that cannot be pressed is kept and returned if no better one turns up, so a caller
// can tell a blocked widget from an absent one, which gives null.
SceneObject* EventSystem::FindWidget(std::string_view textOrName) {
    auto* ui = Device::Current().Find<UiSystem>();
    if (!ui) return nullptr;
    LayOutNow();
    SceneObject* fallback = nullptr;
    for (const UiItem& item : ui->Collect()) {
        if (!item.drawn || item.alpha <= 0) continue;
        SceneObject* o = &item.graphic->Object();
        SceneObject* candidate = nullptr;
        if (o->Name() == textOrName) candidate = o;
        // The object's name is tried first; the text must match in full.
        if (auto* t = dynamic_cast<Text*>(item.graphic); !candidate && t && t->PlainText() == textOrName) {
            SceneObject* owner = nullptr;
            FindHandler<PointerClickHandler>(o, &owner);
            candidate = owner ? owner : o;
        }
        if (!candidate) continue;
        if (IsPressable(*candidate)) return candidate;
        if (!fallback) fallback = candidate;
    }
    return fallback;
}

}  // namespace engine
