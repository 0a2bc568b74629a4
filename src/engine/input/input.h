#pragma once
// Keys, mouse, axes and the on-screen controls, read by the game each frame. The input service
// drains the InputQueue at each frame start (before any Start or Update), so every script of a
// frame sees the same keys. "Went down" and "went up" hold for the frame the event arrived in.
//
// Axes: "Horizontal" and "Vertical" come from WASD and the arrows, eased at kAxisSpeed per second
// (GetAxisRaw is the unsmoothed -1/0/1); "Mouse X" and "Mouse Y" are rates, the frame's mouse delta
// in pixels divided by the frame time, unclamped; "Mouse ScrollWheel" is the frame's wheel. Any
// other name reads the virtual axis the on-screen controls set ("CnHorizontal", ...).
//
// Keyboard and mouse stand in for the on-screen controls through bindings (control name -> key).
// A binding acts only while a control of that name is registered and accepts keys, which it does
// while its object is active, its widget enabled and interactable: hiding a control is how the
// game forbids an action. Mouse buttons go to their controls unless they press a widget.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/math/vector.h"

namespace engine {

class Entity;

/// One row of the table that ties keys to on-screen controls.
struct KeyBinding {
    std::string control;  ///< control name: a virtual button ("Jump"), stick ("CnHorizontal") or key control
    std::string
        key;  ///< a key name of InputEvent, "WheelUp"/"WheelDown" for a wheel notch, or "MouseMotion" for the look pad
    std::string role;  ///< for the stick: "Up", "Down", "Left", "Right"; empty for buttons
};

/// An on-screen control that bindings can drive (the widgets in ui/ implement it).
class BoundControl {
public:
    virtual ~BoundControl() = default;
    virtual const std::string& ControlName() const = 0;
    /// Shown, enabled and interactable.
    virtual bool AcceptsKeys() const = 0;
    virtual void BindingDown(std::string_view role) = 0;
    virtual void BindingUp(std::string_view role) = 0;
    /// The mouse moved at `rate` pixels per second while the cursor is locked.
    virtual void BindingMotion(Vector2 rate) {}
};

namespace Input {

inline constexpr float kAxisSpeed = 3;  ///< units per second the eased axes move

/// Adds the input service to the current device once.
void Ensure();
/// Where the window or the driver puts raw events; drained at the next frame start.
InputQueue& Queue();
void Push(InputEvent e);
/// This frame's raw events, in order (the widgets' event system reads them).
const std::vector<InputEvent>& FrameEvents();

bool GetKey(std::string_view name);
bool GetKeyDown(std::string_view name);
bool GetKeyUp(std::string_view name);
/// 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
/// Screen pixels, origin bottom left.
Vector2 MousePosition();
/// Pixels the mouse moved this frame.
Vector2 MouseDelta();

float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
/// Virtual buttons first ("Jump", "CnFire", ...), then "Fire1" (left mouse), "Fire2" (left
/// shift, run), "Submit" (Enter) and "Cancel" (Escape).
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

/// The default table: WASD and arrows move, mouse look, left fire, right aim, R reload, G grenade,
/// Space jump, C crouch, Q switch weapon, V camera, E pick up, H med kit, Enter chat, Esc back.
std::vector<KeyBinding> DefaultBindings();
/// The table in force; the game may replace it.
std::vector<KeyBinding>& Bindings();

void RegisterControl(BoundControl& control);
void UnregisterControl(BoundControl& control);

/// The game wants mouse look (the cursor locks unless a panel frees it).
void SetLookWanted(bool on);
/// A panel (by entity) wants the cursor free while it is alive and asks.
void RequestFreeCursor(const Entity& panel, bool on);
/// A text box (by entity) has the keyboard while it is alive and asks: key presses then go to it
/// and not to the controls their bindings stand for.
void SetTextEntry(const Entity& field, bool on);
bool IsTextEntryActive();
/// Answers whether a mouse press at a point would land on a widget (set by the widgets).
void SetWidgetQuery(bool (*query)(Vector2 screenPoint));

}  // namespace Input

/// Buttons and axes that on-screen controls set and the game reads. Presses are edge-triggered:
/// down and up hold for the frame they happened in; clicked is a release after a press.
namespace VirtualInput {
void SetAxis(std::string_view name, float value);
/// An axis that reads `value` for this frame only and 0 afterwards (drag and mouse rates).
void SetFrameAxis(std::string_view name, float value);
float GetAxis(std::string_view name);
void Press(std::string_view name);
void Release(std::string_view name);
/// A press and release in one frame.
void Click(std::string_view name);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
bool GetButtonClicked(std::string_view name);
bool HasButton(std::string_view name);
/// Releases every button (no up edges) and zeroes every axis.
void ResetAll();
}  // namespace VirtualInput

}  // namespace engine
