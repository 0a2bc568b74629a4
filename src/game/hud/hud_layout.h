#pragma once
// The player's own arrangement of the HUD: each movable control is stored by its element name as
// a position ("<name>Position", a 3D vector) and a uniform scale ("<name>Scale") in the encrypted
// save store. CustomHUDObjectController sits on each editable copy in the layout editor of the
// settings screen; CustomHUDObjectSetter sits on the real HUD element and applies what is stored.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/ui/event_system.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace hud {

/// The editable copy of one HUD element: dragged to move, scaled with its slider, stored when the
/// editor closes.
class CustomHUDObjectController : public engine::Behaviour,
                                  public engine::PointerDownHandler,
                                  public engine::DragHandler {
public:
    std::string elementName;                  ///< pairs the copy with its real element
    engine::Ref<engine::Slider> scaleSlider;  ///< shown above the element while it is chosen
    float yDelta = 0;                         ///< extra height of the slider above the element

    /// Records the default position and scale and the slider's rectangle.
    void Awake() override;
    /// Applies what is stored; the slider hides.
    void OnEnable() override;
    /// Subscribes to the editor and stores the defaults of elements never stored.
    void Start() override;
    /// Stores the position and the slider's scale.
    void OnDisable() override;
    void OnDestroy() override;

    /// Reports this copy to the editor.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnScaleSliderChanged(float value);
    /// The editor's pressed element: this copy shows its slider, every other hides its own.
    void OnUiItemClicked(engine::SceneObject& pressed);
    void OnResetToDefault();
    void RePositionSlider();

private:
    engine::Vector3 defaultPosition_;
    float defaultScale_ = 1;
    engine::Ref<engine::RectTransform> sliderRect_;
};

/// A real HUD element that takes the stored layout when created and shown, and again after the
/// layout editor closes.
class CustomHUDObjectSetter : public engine::Behaviour {
public:
    std::string elementName;  ///< pairs the element with its editable copy
    engine::Vector3 savedPosition;
    float savedScale = 1;

    void Awake() override;
    void OnEnable() override;
    /// Subscribes SetMe to the editor's close.
    void Start() override;
    void OnDestroy() override;
    void LoadAndAssign();
    /// The editor closed: load and assign again 0.5 s later.
    void SetMe();
};

}  // namespace hud
