#include "game/hud/hud_layout.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace hud {

// ---- CustomHUDObjectController ----

void CustomHUDObjectController::Awake() {
    // TODO: issue 8 records the default position and scale and the slider's rectangle.
}

void CustomHUDObjectController::OnEnable() {
    // TODO: issue 8 applies the stored position and scale and hides the slider.
}

void CustomHUDObjectController::Start() {
    // TODO: issue 8 subscribes to the editor and stores the keys not stored yet.
}

void CustomHUDObjectController::OnDisable() {
    // TODO: issue 8 stores the position and the slider's scale.
}

void CustomHUDObjectController::OnDestroy() {
    // TODO: issue 8 removes the editor subscriptions while the editor exists.
}

void CustomHUDObjectController::OnPointerDown(engine::PointerEventData& e) {
    // TODO: issue 8 reports this copy to the editor.
}

void CustomHUDObjectController::OnDrag(engine::PointerEventData& e) {
    // TODO: issue 8 moves the copy to the touch point.
}

void CustomHUDObjectController::OnScaleSliderChanged(float value) {
    // TODO: issue 8 scales the copy by the slider.
}

void CustomHUDObjectController::OnUiItemClicked(engine::SceneObject& pressed) {
    // TODO: issue 8 shows this copy's slider when it was pressed, else hides it.
}

void CustomHUDObjectController::OnResetToDefault() {
    // TODO: issue 8 puts the copy back at its default position and scale.
}

void CustomHUDObjectController::RePositionSlider() {
    // TODO: issue 8 places the slider above the copy.
}

// ---- CustomHUDObjectSetter ----

void CustomHUDObjectSetter::Awake() {
    // TODO: issue 8 takes the scene layout, then the stored one.
}

void CustomHUDObjectSetter::OnEnable() {
    // TODO: issue 8 applies the saved position and scale.
}

void CustomHUDObjectSetter::Start() {
    // TODO: issue 8 subscribes SetMe to the editor's close.
}

void CustomHUDObjectSetter::OnDestroy() {
    // TODO: issue 8 removes the subscription while the editor exists.
}

void CustomHUDObjectSetter::LoadAndAssign() {
    // TODO: issue 8 loads the stored position and scale and applies them.
}

void CustomHUDObjectSetter::SetMe() {
    // TODO: issue 8 loads and assigns again 0.5 s later.
}

}  // namespace hud
