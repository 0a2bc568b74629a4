/*
 * Lets the player rearrange the HUD and applies the result to the real elements. A
 * CustomHUDObjectController sits on each editable element: it loads the stored layout when
 * enabled, follows drags and its scale slider, and stores the layout when disabled. A
 * CustomHUDObjectSetter reads the same two entries and places its own object, once in Awake and
 * again shortly after the editor panel reports that it was disabled. The two classes meet only
 * through the stored keys and that event, so both sides need the same elementName.
 */
#include "game/hud/hud_layout.h"

#include <optional>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace hud {

namespace {

/// Seconds between the editor's close and the real elements' reload.
constexpr float kReloadDelay = 0.5f;

// An element named "Fire" is stored under "FirePosition" and "FireScale". Changing a suffix or an
// elementName cuts the element off from the layouts already stored.
std::string PositionKey(const std::string& name) { return name + "Position"; }
std::string ScaleKey(const std::string& name) { return name + "Scale"; }

foundation::DataManager* Store() { return foundation::DataManager::Instance.Get().Get(); }

frontend::CustomHUDPanel* Editor() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->customHudPanel.Get() : nullptr;
}

/// The stored value, or none when the key is missing or cannot be read: an element whose entry
/// is damaged keeps its scene layout instead of shrinking to nothing or jumping to the corner.
template <class T>
std::optional<T> Stored(const std::string& key) {
    foundation::DataManager* store = Store();
    // Without a data manager the result looks like a missing entry, so callers keep the layout
    // they have.
    if (!store) return std::nullopt;
    return store->LoadStored<T>(key, false);
}

template <class T>
void Keep(const T& value, const std::string& key) {
    if (foundation::DataManager* store = Store()) store->SaveData<T>(value, key, false);
}

bool Exists(const std::string& key) {
    foundation::DataManager* store = Store();
    return store && store->ExistsData(key, false);
}

/// The rectangle's pivot in screen pixels, as the stored position.
engine::Vector3 ScreenPosition(const engine::RectTransform& rt) {
    engine::Vector2 at = rt.Position();
    return {at.x, at.y, 0};
}

void PlaceAt(engine::RectTransform& rt, engine::Vector3 at) { rt.SetPosition({at.x, at.y}); }

// The scale is uniform, which is why reading back x alone is enough elsewhere.
void ScaleTo(engine::Transform& t, float scale) { t.SetLocalScale({scale, scale, scale}); }

}  // namespace

// ---- CustomHUDObjectController ----

void CustomHUDObjectController::Awake() {
    engine::RectTransform& rt = engine::RectOf(Object());
    // The defaults must be taken before OnEnable applies the stored layout; otherwise a reset
    // would return to the player's own layout.
    defaultPosition_ = ScreenPosition(rt);
    defaultScale_ = GetTransform().LocalScale().x;
    if (scaleSlider) sliderRect_ = scaleSlider->GetComponent<engine::RectTransform>();
}

void CustomHUDObjectController::OnEnable() {
    if (scaleSlider) scaleSlider->Object().SetActive(false);
    engine::RectTransform& rt = engine::RectOf(Object());
    if (std::optional<engine::Vector3> at = Stored<engine::Vector3>(PositionKey(elementName))) PlaceAt(rt, *at);
    if (std::optional<float> scale = Stored<float>(ScaleKey(elementName))) {
        // Set without notification, because the scale is applied directly on the next line.
        if (scaleSlider) scaleSlider->SetValueWithoutNotify(*scale);
        ScaleTo(GetTransform(), *scale);
    } else if (scaleSlider) {
        // The slider must show the real scale even when nothing is stored, as Start and OnDisable
        // save the slider's value as the element's scale.
        scaleSlider->SetValueWithoutNotify(defaultScale_);
    }
    RePositionSlider();
}

void CustomHUDObjectController::Start() {
    if (frontend::CustomHUDPanel* editor = Editor()) {
        editor->uiItemClicked.Add(this, &CustomHUDObjectController::OnUiItemClicked);
        editor->resetToDefault.Add(this, &CustomHUDObjectController::OnResetToDefault);
    }
    // Fills in only missing entries, so a layout stored earlier survives; OnEnable has already put
    // the slider at the right value.
    if (!Exists(PositionKey(elementName))) Keep(ScreenPosition(engine::RectOf(Object())), PositionKey(elementName));
    if (!Exists(ScaleKey(elementName)))
        Keep(scaleSlider ? scaleSlider->Value() : GetTransform().LocalScale().x, ScaleKey(elementName));
}

// Dragging, scaling and resetting change only the scene; this is where their result is stored.
void CustomHUDObjectController::OnDisable() {
    Keep(ScreenPosition(engine::RectOf(Object())), PositionKey(elementName));
    Keep(scaleSlider ? scaleSlider->Value() : GetTransform().LocalScale().x, ScaleKey(elementName));
}

void CustomHUDObjectController::OnDestroy() {
    if (frontend::CustomHUDPanel* editor = Editor()) {
        editor->uiItemClicked.Remove(this, &CustomHUDObjectController::OnUiItemClicked);
        editor->resetToDefault.Remove(this, &CustomHUDObjectController::OnResetToDefault);
    }
}

void CustomHUDObjectController::OnPointerDown(engine::PointerEventData&) {
    // The press goes to the panel rather than straight to the slider, because the other elements
    // have to react to it too.
    if (frontend::CustomHUDPanel* editor = Editor()) editor->UiItemClicked(Object());
}

void CustomHUDObjectController::OnDrag(engine::PointerEventData& e) {
    engine::RectOf(Object()).SetPosition(e.position);
    // The slider is placed by its own rectangle, so it has to be moved after each change of the
    // element's position or scale.
    RePositionSlider();
}

void CustomHUDObjectController::OnScaleSliderChanged(float value) {
    ScaleTo(GetTransform(), value);
    RePositionSlider();
}

void CustomHUDObjectController::OnUiItemClicked(engine::SceneObject& pressed) {
    if (!scaleSlider) return;
    // Each element compares itself with the pressed one, so showing one slider hides the others.
    if (&pressed == &Object()) {
        if (!scaleSlider->Object().ActiveSelf()) scaleSlider->Object().SetActive(true);
        RePositionSlider();
    } else {
        scaleSlider->Object().SetActive(false);
    }
}

// Nothing is written here; the defaults reach the store when the element is disabled.
void CustomHUDObjectController::OnResetToDefault() {
    PlaceAt(engine::RectOf(Object()), defaultPosition_);
    ScaleTo(GetTransform(), defaultScale_);
    if (scaleSlider) {
        scaleSlider->SetValueWithoutNotify(defaultScale_);
        RePositionSlider();
        scaleSlider->Object().SetActive(false);
    }
}

void CustomHUDObjectController::RePositionSlider() {
    if (!sliderRect_ || !scaleSlider) return;
    engine::RectTransform& rt = engine::RectOf(Object());
    // Puts the slider above the element's scaled upper half. A height of 100 at scale 1.5 with a
    // yDelta of 20 gives 100 * 0.5 * 1.5 + 20 = 95 units. Adding to the element's anchoredPosition
    // assumes that both rectangles have the same parent and anchors.
    sliderRect_->anchoredPosition =
        rt.anchoredPosition + engine::Vector2{0, rt.Size().y * 0.5f * scaleSlider->Value() + yDelta};
}

// ---- CustomHUDObjectSetter ----

void CustomHUDObjectSetter::Awake() {
    // The scene layout is saved first as the fallback, since LoadAndAssign overwrites only what it
    // finds in the store.
    savedPosition = ScreenPosition(engine::RectOf(Object()));
    savedScale = GetTransform().LocalScale().x;
    LoadAndAssign();
}

// Puts the element back to the last loaded layout each time it is shown, without reading the store
// again.
void CustomHUDObjectSetter::OnEnable() {
    PlaceAt(engine::RectOf(Object()), savedPosition);
    ScaleTo(GetTransform(), savedScale);
}

void CustomHUDObjectSetter::Start() {
    if (frontend::CustomHUDPanel* editor = Editor()) editor->disabled.Add(this, &CustomHUDObjectSetter::SetMe);
}

void CustomHUDObjectSetter::OnDestroy() {
    if (frontend::CustomHUDPanel* editor = Editor()) editor->disabled.Remove(this, &CustomHUDObjectSetter::SetMe);
}

// Position and scale are read independently, so one missing entry does not hold back the other.
void CustomHUDObjectSetter::LoadAndAssign() {
    if (std::optional<engine::Vector3> at = Stored<engine::Vector3>(PositionKey(elementName))) {
        savedPosition = *at;
        PlaceAt(engine::RectOf(Object()), savedPosition);
    }
    if (std::optional<float> scale = Stored<float>(ScaleKey(elementName))) {
        savedScale = *scale;
        ScaleTo(GetTransform(), savedScale);
    }
}

void CustomHUDObjectSetter::SetMe() {
    // The wait gives the editor's elements time to store their layout in OnDisable; reading at
    // once could fetch the old values.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { LoadAndAssign(); }, kReloadDelay);
}

}  // namespace hud
