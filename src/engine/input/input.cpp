/*
 * Turns queued raw events into per-frame input state and drives on-screen controls from keys. At
 * each frame start the service clears the last frame's edges, reads the queue into the key sets
 * and mouse values, eases the axes, and then applies the bindings, which need all of that.
 * Controls get BindingDown, BindingUp and BindingMotion calls through the binding table. A
 * separate store of named virtual axes and buttons is set from outside; the axis and button
 * getters combine it with the keys. Both stores are shared by every function here.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

struct ButtonState {
    bool held = false;
    // Edges are stored as frame numbers and compared with the current frame, so they expire by
    // themselves and nothing has to clear them. -1 means it has not happened.
    std::int64_t downFrame = -1, upFrame = -1, clickFrame = -1;
};

struct VirtualState {
    struct Axis {
        float value = 0;
        std::int64_t frame = -1;  ///< the only frame it holds, or -1 to hold until changed
    };
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, Axis, std::less<>> axes;
    std::map<std::string, ButtonState, std::less<>> buttons;
};

struct InputState {
    InputQueue queue;
    std::vector<InputEvent> frameEvents;
    // held lasts across frames, while down and up are rebuilt each frame. A key can be in both
    // down and up when it changed twice in a frame.
    std::set<std::string, std::less<>> held, down, up;
    std::set<std::string, std::less<>> consumed;  ///< mouse presses that went to a widget
    Vector2 mouse, delta, rate;
    float wheel = 0;
    float horizontal = 0, vertical = 0;  ///< eased axes
    std::vector<KeyBinding> bindings = Input::DefaultBindings();
    // Plain pointers in the order of registration, which ControlFor relies on; a control must
    // unregister before it is destroyed.
    std::vector<BoundControl*> controls;
    /// Key presses a control took and has not had back yet.
    struct Engaged {
        BoundControl* control;
        // Copies of the binding's strings, so a press is given back with the right role even if
        // the table is replaced while the key is down.
        std::string key, role;
    };
    std::vector<Engaged> engaged;
    bool lookWanted = false;
    // Panels that ask for a free cursor. The references are weak, so a destroyed panel stops
    // counting without having to withdraw.
    std::vector<Ref<Entity>> freeCursor;
    std::vector<Ref<Entity>> typing;  ///< text boxes that have the keyboard
    bool (*widgetQuery)(Vector2) = nullptr;
};

Static<InputState> gInput;
Static<VirtualState> gVirtual;

InputState& State() { return gInput.Get(); }

const char* MouseKey(int button) {
    return button == 0 ? "MouseLeft" : button == 1 ? "MouseRight" : button == 2 ? "MouseMiddle" : "";
}

// W and Up together still count as 1, and opposite keys cancel to 0.
float RawAxis(InputState& s, bool vertical) {
    auto held = [&](const char* k) { return s.held.count(k) > 0; };
    float plus = vertical ? (held("W") || held("Up")) : (held("D") || held("Right"));
    float minus = vertical ? (held("S") || held("Down")) : (held("A") || held("Left"));
    return plus - minus;
}

void UpdateCursor(InputState& s) {
    // Dead panels go first, or one destroyed while asking would keep the cursor free.
    std::erase_if(s.freeCursor, [](const Ref<Entity>& r) { return !r; });
    Screen::State().cursorLocked = s.lookWanted && s.freeCursor.empty();
    Screen::State().cursorVisible = !Screen::State().cursorLocked;
}

/// The control of that name shown last: a popup's "Back" over a screen's takes the key first.
BoundControl* ControlFor(InputState& s, std::string_view name, bool usableOnly) {
    // With usableOnly, a newer control that is hidden or disabled is passed over, and an older
    // usable one of the same name gets the key.
    for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it)
        if ((*it)->ControlName() == name && (!usableOnly || (*it)->AcceptsKeys())) return *it;
    return nullptr;
}

/// Adds or removes a weak entry; dead entries go too.
void Mark(std::vector<Ref<Entity>>& list, const Entity& e, bool on) {
    // Removing before adding keeps at most one entry per entity, however often it asks.
    std::erase_if(list, [&](const Ref<Entity>& r) { return r.Get() == &e || !r; });
    if (on) list.emplace_back(const_cast<Entity*>(&e));
}

// Gives back old presses first, then hands out new ones, then ends those already over. A key let
// go and pressed again in one frame is thus released and pressed anew.
void ApplyBindings(InputState& s) {
    bool locked = Screen::State().cursorLocked;
    std::erase_if(s.typing, [](const Ref<Entity>& r) { return !r; });
    bool typing = !s.typing.empty();
    // A key let go, or a control hidden or disabled while its key is held, gives the press back,
    // so that nothing stays down once its control stops taking keys.
    std::erase_if(s.engaged, [&](const InputState::Engaged& e) {
        if (!s.up.count(e.key) && e.control->AcceptsKeys()) return false;
        e.control->BindingUp(e.role);
        return true;
    });
    for (const KeyBinding& b : s.bindings) {
        if (b.key == "MouseMotion") {
            // Sent on each frame while the cursor is locked, even at zero rate, so the control
            // also learns that the mouse has stopped.
            if (BoundControl* c = ControlFor(s, b.control, true); c && locked) c->BindingMotion(s.rate);
            continue;
        }
        if (s.consumed.count(b.key)) continue;
        // Tests for the prefix "Mouse". Wheel notches don't have it, so text entry blocks them
        // along with the keyboard, while mouse buttons still act.
        bool isKey = b.key.rfind("Mouse", 0) != 0;
        // Looks at the press and not at held: a control that becomes usable while its key is
        // already down waits for the next press.
        if (s.down.count(b.key) && !(typing && isKey)) {
            if (BoundControl* c = ControlFor(s, b.control, true)) {
                c->BindingDown(b.role);
                s.engaged.push_back({c, b.key, b.role});
            }
        }
    }
    // Pressed and let go within the frame: a click.
    std::erase_if(s.engaged, [&](const InputState::Engaged& e) {
        // A wheel notch ends here too, as it is pressed and let go while the events are read.
        if (s.held.count(e.key)) return false;
        e.control->BindingUp(e.role);
        return true;
    });
}

/// Drains the queue at each frame start.
class InputSystem : public Service {
public:
    void OnFrameStart() override {
        InputState& s = State();
        s.down.clear();
        s.up.clear();
        for (auto it = s.consumed.begin(); it != s.consumed.end();)
            it = s.held.count(*it) ? std::next(it) : s.consumed.erase(it);
        s.delta = {};
        s.wheel = 0;
        s.frameEvents = std::move(s.queue.events);
        // A moved-from vector has no promised content, so it is emptied explicitly. Events pushed
        // later in this frame wait for the next one.
        s.queue.events.clear();
        // Read tests the lock to decide who owns a mouse press, so the lock must first reflect
        // panels that died since the last frame.
        UpdateCursor(s);
        for (const InputEvent& e : s.frameEvents) Read(s, e);
        float dt = Time::UnscaledDelta();
        // 12 pixels in 0.02 s give 600 per second; a frame of no length gives zero instead of a
        // division by it. Unscaled time keeps the rate independent of the time scale.
        s.rate = dt > 0 ? s.delta / dt : Vector2{};
        Ease(s.horizontal, RawAxis(s, false), dt);
        Ease(s.vertical, RawAxis(s, true), dt);
        ApplyBindings(s);
    }

private:
    static void KeyDown(InputState& s, const std::string& key) {
        // Repeated down events for a key already held are dropped, so auto-repeat makes no new
        // press.
        if (s.held.insert(key).second) s.down.insert(key);
    }
    static void KeyUp(InputState& s, const std::string& key) {
        // Letting go of a key that is not held makes no up edge, for instance when its release
        // arrives after a focus loss has already ended it.
        if (s.held.erase(key)) s.up.insert(key);
    }
    static void Read(InputState& s, const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::KeyDown:
                KeyDown(s, e.key);
                break;
            case InputEvent::KeyUp:
                KeyUp(s, e.key);
                break;
            case InputEvent::MouseDown:
                s.mouse = e.position;
                // A press on a widget belongs to the widget, not to the control its key stands for.
                if (!Screen::State().cursorLocked && s.widgetQuery && s.widgetQuery(e.position))
                    s.consumed.insert(e.key);
                KeyDown(s, e.key);
                break;
            case InputEvent::MouseUp:
                s.mouse = e.position;
                KeyUp(s, e.key);
                break;
            case InputEvent::MouseMove:
                s.mouse = e.position;
                // Several moves in one frame add up, while the position keeps the last one.
                s.delta += e.delta;
                break;
            case InputEvent::Wheel:
                s.wheel += e.delta.y;
                // Each notch is also a key pressed and let go at once, so that bindings can use it.
                if (e.delta.y != 0) {
                    const std::string notch = e.delta.y > 0 ? "WheelUp" : "WheelDown";
                    KeyDown(s, notch);
                    KeyUp(s, notch);
                }
                break;
            case InputEvent::Focus:
                if (!e.focused) {
                    // Losing focus lets go of every held key, as their releases may go to another
                    // window. The loop runs over a copy because KeyUp erases from held.
                    for (auto& k : std::vector<std::string>(s.held.begin(), s.held.end())) KeyUp(s, k);
                }
                break;
            default:
                break;
        }
    }
    static void Ease(float& v, float target, float dt) {
        // At 0.8 with the target now -1, the value drops to 0 and, with dt = 0.1, moves on to -0.3
        // in the same step. From rest, full deflection takes a third of a second.
        if (target != 0 && v != 0 && Mathf::Sign(target) != Mathf::Sign(v)) v = 0;  // snap on reversal
        v = Mathf::MoveTowards(v, target, kAxisSpeedLocal * dt);
    }
    static constexpr float kAxisSpeedLocal = Input::kAxisSpeed;
};

VirtualState& Virtual() { return gVirtual.Get(); }

}  // namespace

namespace Input {

void Ensure() {
    Device& d = Device::Current();
    // The lookup makes repeated calls harmless; Queue relies on that and calls this each time.
    if (!d.Find<InputSystem>()) d.Add<InputSystem>();
}

InputQueue& Queue() {
    Ensure();
    return State().queue;
}
void Push(InputEvent e) { Queue().events.push_back(std::move(e)); }
// The contents are replaced at the next frame start, so copy what must last longer.
const std::vector<InputEvent>& FrameEvents() { return State().frameEvents; }

bool GetKey(std::string_view name) { return State().held.count(name) > 0; }
bool GetKeyDown(std::string_view name) { return State().down.count(name) > 0; }
bool GetKeyUp(std::string_view name) { return State().up.count(name) > 0; }
bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 MousePosition() { return State().mouse; }
Vector2 MouseDelta() { return State().delta; }

float GetAxis(std::string_view name) {
    InputState& s = State();
    if (name == "Horizontal") return s.horizontal;
    if (name == "Vertical") return s.vertical;
    // Just the two movement axes are eased; other names take the raw path, which ends at the
    // virtual axes and gives 0 for an unknown name.
    return GetAxisRaw(name);
}

float GetAxisRaw(std::string_view name) {
    InputState& s = State();
    if (name == "Horizontal") return RawAxis(s, false);
    if (name == "Vertical") return RawAxis(s, true);
    if (name == "Mouse X") return s.rate.x;
    if (name == "Mouse Y") return s.rate.y;
    if (name == "Mouse ScrollWheel") return s.wheel;
    return VirtualInput::GetAxis(name);
}

namespace {
// Null means the name has no key behind it, and the callers then answer from the virtual button
// alone.
const char* BuiltInKey(std::string_view button) {
    if (button == "Fire1") return "MouseLeft";
    if (button == "Fire2") return "LeftShift";
    if (button == "Aim") return "MouseRight";
    if (button == "Submit") return "Enter";
    if (button == "Cancel") return "Escape";
    return nullptr;
}
}  // namespace

bool GetButton(std::string_view name) {
    if (VirtualInput::GetButton(name)) return true;
    const char* key = BuiltInKey(name);
    // Reads the key sets directly, so presses consumed by a widget and keys typed into a text box
    // still count here.
    return key && GetKey(key);
}
bool GetButtonDown(std::string_view name) {
    if (VirtualInput::GetButtonDown(name)) return true;
    const char* key = BuiltInKey(name);
    return key && GetKeyDown(key);
}
bool GetButtonUp(std::string_view name) {
    if (VirtualInput::GetButtonUp(name)) return true;
    const char* key = BuiltInKey(name);
    return key && GetKeyUp(key);
}

// Movement keys share one stick and differ by role. W and Up held together send "Up" twice, and
// each sends its own BindingUp.
std::vector<KeyBinding> DefaultBindings() {
    return {
        {"CnHorizontal", "W", "Up"},
        {"CnHorizontal", "S", "Down"},
        {"CnHorizontal", "A", "Left"},
        {"CnHorizontal", "D", "Right"},
        {"CnHorizontal", "Up", "Up"},
        {"CnHorizontal", "Down", "Down"},
        {"CnHorizontal", "Left", "Left"},
        {"CnHorizontal", "Right", "Right"},
        {"CnHorizontal1", "MouseMotion", ""},
        {"CnFire", "MouseLeft", ""},
        {"CnAim", "MouseRight", ""},
        {"CnReload", "R", ""},
        {"CnThrowGrenade", "G", ""},
        {"Jump", "Space", ""},
        {"Crouch", "C", ""},
        {"SwitchWeapon", "Q", ""},
        {"Camera", "V", ""},
        {"PickUp", "E", ""},
        {"MedKit", "H", ""},
        {"Chat", "Enter", ""},
        {"Back", "Escape", ""},
    };
}

// Changes act from the next frame start; presses already taken keep their own copy of key and
// role.
std::vector<KeyBinding>& Bindings() { return State().bindings; }

void RegisterControl(BoundControl& control) {
    auto& list = State().controls;
    // Registering again changes nothing, not even the place in the order. To come out on top, a
    // control has to unregister first.
    if (std::find(list.begin(), list.end(), &control) == list.end()) list.push_back(&control);
}
void UnregisterControl(BoundControl& control) {
    std::erase(State().controls, &control);
    // Its open presses are dropped without a BindingUp, so no pointer to the control remains in
    // this state.
    std::erase_if(State().engaged, [&](const InputState::Engaged& e) { return e.control == &control; });
}

void SetLookWanted(bool on) {
    State().lookWanted = on;
    // Applied at once rather than at the next frame start, so the screen state is right for the
    // rest of this frame.
    UpdateCursor(State());
}

void RequestFreeCursor(const Entity& panel, bool on) {
    Mark(State().freeCursor, panel, on);
    UpdateCursor(State());
}

void SetTextEntry(const Entity& field, bool on) { Mark(State().typing, field, on); }
bool IsTextEntryActive() {
    auto& list = State().typing;
    // Dead entries are purged elsewhere, so each reference is tested here.
    return std::any_of(list.begin(), list.end(), [](const Ref<Entity>& r) { return static_cast<bool>(r); });
}

void SetWidgetQuery(bool (*query)(Vector2)) { State().widgetQuery = query; }

}  // namespace Input

namespace VirtualInput {

namespace {
void Put(std::string_view name, float value, std::int64_t frame) {
    auto& axes = Virtual().axes;
    auto it = axes.find(name);
    if (it == axes.end()) it = axes.emplace(std::string(name), VirtualState::Axis{}).first;
    // The last writer wins in both value and lifetime: a SetAxis after a SetFrameAxis makes the
    // value lasting.
    it->second = {value, frame};
}
}  // namespace

void SetAxis(std::string_view name, float value) { Put(name, value, -1); }
void SetFrameAxis(std::string_view name, float value) { Put(name, value, Time::Frame()); }
float GetAxis(std::string_view name) {
    auto& axes = Virtual().axes;
    auto it = axes.find(name);
    if (it == axes.end()) return 0;
    // A frame axis from an earlier frame reads as 0 though its entry stays stored; a negative
    // frame marks a lasting value and skips the test.
    if (it->second.frame >= 0 && it->second.frame != Time::Frame()) return 0;
    return it->second.value;
}

namespace {
ButtonState& Button(std::string_view name) {
    auto& b = Virtual().buttons;
    auto it = b.find(name);
    // Creates the button on first use, so even a Release without a Press makes HasButton true.
    if (it == b.end()) it = b.emplace(std::string(name), ButtonState{}).first;
    return it->second;
}
// Lookup that never creates, so polling a name does not make HasButton true.
const ButtonState* Find(std::string_view name) {
    auto& b = Virtual().buttons;
    auto it = b.find(name);
    return it == b.end() ? nullptr : &it->second;
}
}  // namespace

void Press(std::string_view name) {
    ButtonState& b = Button(name);
    // A second press while held must not renew the down edge.
    if (b.held) return;
    b.held = true;
    b.downFrame = Time::Frame();
}
void Release(std::string_view name) {
    ButtonState& b = Button(name);
    // Without a press before it, a release leaves no up edge and no click.
    if (!b.held) return;
    b.held = false;
    b.upFrame = b.clickFrame = Time::Frame();
}
// Leaves the down, up and clicked edges set for this frame while GetButton reads false. A button
// already held gets no new down edge and is simply released.
void Click(std::string_view name) {
    Press(name);
    Release(name);
}
bool GetButton(std::string_view name) {
    auto* b = Find(name);
    return b && b->held;
}
bool GetButtonDown(std::string_view name) {
    auto* b = Find(name);
    return b && b->downFrame == Time::Frame();
}
bool GetButtonUp(std::string_view name) {
    auto* b = Find(name);
    return b && b->upFrame == Time::Frame();
}
bool GetButtonClicked(std::string_view name) {
    auto* b = Find(name);
    return b && b->clickFrame == Time::Frame();
}
bool HasButton(std::string_view name) { return Find(name) != nullptr; }
// Entries are erased, not zeroed, so HasButton is false until a name is used again, and a later
// Release of a button held before makes no edge.
void ResetAll() {
    Virtual().axes.clear();
    Virtual().buttons.clear();
}

}  // namespace VirtualInput

}  // namespace engine
