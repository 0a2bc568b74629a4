#pragma once
// On-screen controls of the match: buttons, the movement stick and the look pad. Each registers
// under a control name while enabled, so that the key bindings of the input layer can stand in for
// it; a binding acts only while the control is shown, enabled and interactable.

#include <set>
#include <string>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"

namespace engine {

class RectTransform;

/// Shared by the controls: registration and the test for "shown, enabled and interactable".
class VirtualControl : public Behaviour, public BoundControl {
public:
    bool interactable = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool AcceptsKeys() const override;

protected:
    /// Called when the control stops taking input (hidden or disabled); lets go of what it holds.
    virtual void Released() {}
};

/// A named virtual button ("Jump", "CnFire", ...), held while pressed by a pointer or its key.
class VirtualButton : public VirtualControl, public PointerDownHandler, public PointerUpHandler {
public:
    std::string buttonName = "Jump";

    const std::string& ControlName() const override { return buttonName; }
    void BindingDown(std::string_view role) override;
    void BindingUp(std::string_view role) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void Released() override;

private:
    int holds_ = 0;  ///< pointer and key presses now down
};

/// The movement stick: the knob follows the finger within movementRange of the centre and the
/// axes read -1..1; it re-centres on release. Movement keys raise the same callbacks.
class MovementStick : public VirtualControl, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    std::string horizontalAxisName = "CnHorizontal";
    std::string verticalAxisName = "CnVertical";
    float movementRange = 50;  ///< canvas units from the centre to full deflection
    Ref<RectTransform> knob;   ///< moved with the finger; optional
    Event<void()> onPressed, onReleased;

    const std::string& ControlName() const override { return horizontalAxisName; }
    void BindingDown(std::string_view role) override;
    void BindingUp(std::string_view role) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    Vector2 Value() const { return value_; }
    bool IsPressed() const { return touched_ || !keys_.empty(); }

protected:
    void Released() override;

private:
    void Follow(Vector2 screen);
    void SetValue(Vector2 v);
    void KeysChanged(bool wasPressed);
    Vector2 value_;
    bool touched_ = false;
    std::set<std::string, std::less<>> keys_;
};

/// The look pad: dragging a finger over it sets its axes to the drag rate (pixels per second)
/// for that frame; the mouse stands in while the cursor is locked. An enabled pad asks for mouse
/// look, so the cursor locks unless a panel frees it.
class LookPad : public VirtualControl, public PointerDownHandler, public DragHandler {
public:
    std::string horizontalAxisName = "CnHorizontal1";
    std::string verticalAxisName = "CnVertical1";

    void OnEnable() override;
    void OnDisable() override;

    const std::string& ControlName() const override { return horizontalAxisName; }
    void BindingDown(std::string_view) override {}
    void BindingUp(std::string_view) override {}
    void BindingMotion(Vector2 rate) override;
    void OnPointerDown(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;

private:
    std::int64_t frame_ = -1;
    Vector2 moved_;  ///< pixels dragged this frame
};

/// Lets a key press a button widget ("SwitchWeapon" on Q): the key clicks it while it is shown
/// and interactable.
class KeyControl : public VirtualControl {
public:
    std::string controlName;

    const std::string& ControlName() const override { return controlName; }
    bool AcceptsKeys() const override;
    void BindingDown(std::string_view role) override;
    void BindingUp(std::string_view) override {}
};

/// A panel that has the keys while it is enabled: controls outside it take no keys or presses, so
/// a key cannot act on the screen that the panel covers. With several enabled, the one enabled
/// last has them.
class ModalKeys : public Behaviour {
public:
    /// Only what it covers loses the keys: a control drawn over it (a popup over a loading
    /// screen) keeps them.
    bool coversOnly = false;

    void OnEnable() override;
    void OnDisable() override;
    /// The panel that has the keys now, or null.
    static const ModalKeys* Current();
};

/// Frees the cursor while it is enabled (menus, pause, chat); mouse look locks it otherwise.
class CursorFreePanel : public Behaviour {
public:
    void OnEnable() override { Input::RequestFreeCursor(*this, true); }
    void OnDisable() override { Input::RequestFreeCursor(*this, false); }
};

}  // namespace engine
