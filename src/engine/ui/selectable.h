#pragma once
// Widgets the player presses. A selectable fades its target graphic's tint between the colours of
// its states (normal, highlighted under the pointer, pressed, disabled) over fadeDuration seconds
// of unscaled time. It takes presses only while interactable and every group above allows it.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

class RectTransform;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  ///< seconds
};

class Selectable : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  ///< defaults to a graphic on the same object

    void Awake() override;
    void OnEnable() override;
    /// Forgets the pointer: a widget switched off under it hears no exit, and would come back
    /// highlighted or pressed.
    void OnDisable() override;
    void Update() override;

    /// Interactable and allowed by the groups above.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

private:
    Color Target() const;
    bool hovered_ = false, pressed_ = false;
    Color from_, current_ = Color::White();
    float fade_ = 1;  ///< 0..1 of the way from `from_` to the state's colour
    State shown_ = State::Normal;
};

/// Raises onClick when pressed and released over it (after the pointer-up).
class Button : public Selectable, public PointerClickHandler {
public:
    /// Run-time listeners; onClick.Invoke() clicks from code without the hit test.
    Event<void()> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<Graphic> graphic;  ///< shown while on (the check mark)
    Ref<ToggleGroup> group;
    Event<void(bool)> onValueChanged;

    void Awake() override;
    void OnDestroy() override;
    bool IsOn() const { return isOn_; }
    /// Raises onValueChanged only on a change; a group switches the others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

/// Keeps at most one of its toggles on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    /// Engine use: toggles join and leave.
    void Join(Toggle& t);
    void Leave(Toggle& t);
    void TurnedOn(Toggle& t);
    std::vector<Toggle*> Toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

/// A value in [minValue, maxValue], dragged along the rectangle from left to right.
class Slider : public Selectable, public DragHandler, public BeginDragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    ///< stretched to the value
    Ref<RectTransform> handleRect;  ///< placed at the value
    Event<void(float)> onValueChanged;

    float Value() const { return value_; }
    /// Clamps (and rounds for whole numbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
