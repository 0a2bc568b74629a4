// The customisation screen's effects panel, which lists what the item on show does in a match,
// and its full-screen view of the preview.

#include <sstream>
#include <string>

#include "engine/core/device.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/player_customization.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"

namespace economy {

namespace {

// Does nothing when the reference yields null, so callers pass optional widgets without testing
// them. A scene object is switched directly and any other type through its Object(); if constexpr
// drops the unused branch, so neither kind needs the other's methods.
template <class T>
void Show(const engine::Ref<T>& widget, bool on) {
    if (T* w = widget.Get()) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            w->SetActive(on);
        else
            w->Object().SetActive(on);
    }
}

/// A number as the panel writes it: no trailing zeros, "12.5", "10".
std::string General(float value) {
    // Default stream formatting keeps at most six significant digits and drops trailing zeros:
    // 12.5f gives "12.5" and 10.0f gives "10", where std::to_string would give "12.500000".
    std::ostringstream text;
    text << value;
    return text.str();
}

/// The effect's line: the value and the description, or the description alone for the effects
/// that have no number a player would read.
std::string EffectLine(const CustomizableItemFunctions& effect) {
    const std::string description = engine::Device::Current().Texts().Get(effect.description);
    if (effect.functions == ItemFunctions::headDamMinusAfterKill ||
        effect.functions == ItemFunctions::damageMinusAfterKill)
        return description;
    return General(effect.uiValue) + " " + description;
}

}  // namespace

// Only this section's flag decides. With the head effects open, a press on the body icon switches
// the panel to the body; a second press closes it.
void PlayerCustomization::ToggleEffects(ItemCategory category) {
    if (!InfoShownOf(category)) {
        ShowEffects(category);
        return;
    }
    CloseEffects();
}

void PlayerCustomization::CloseEffects() {
    HideEffects();
    Show(informationPanel, false);
    _headInfo = _bodyInfo = _pantInfo = false;
    ShowAllPlusIcons();
}

void PlayerCustomization::SetIcons(ItemCategory shown) {
    Show(headPlusIcon, shown != ItemCategory::head);
    Show(headMinusIcon, shown == ItemCategory::head);
    Show(bodyPlusIcon, shown != ItemCategory::body);
    Show(bodyMinusIcon, shown == ItemCategory::body);
    Show(pantPlusIcon, shown != ItemCategory::pant);
    Show(pantMinusIcon, shown == ItemCategory::pant);
}

void PlayerCustomization::ShowAllPlusIcons() {
    for (auto* plus : {&headPlusIcon, &bodyPlusIcon, &pantPlusIcon}) Show(*plus, true);
    for (auto* minus : {&headMinusIcon, &bodyMinusIcon, &pantMinusIcon}) Show(*minus, false);
}

// The flags and icons change at once while the lines change only after the fade-out, so a press
// during the fade already counts as a press on an open section.
void PlayerCustomization::ShowEffects(ItemCategory category) {
    Show(informationPanel, true);
    SetIcons(category);
    _headInfo = category == ItemCategory::head;
    _bodyInfo = category == ItemCategory::body;
    _pantInfo = category == ItemCategory::pant;
    engine::CanvasGroup* group = informationCanvasGroup.Get();
    // With no group there is nothing to fade. FillEffects still runs, because it closes the panel
    // again for an item without effects.
    if (!group) {
        FillEffects(category);
        return;
    }
    // The callback runs later, so it checks that the screen still exists and fetches the group
    // again. FillEffects reads the selection at that moment, so an item clicked during the fade is
    // the one listed.
    engine::Ref<PlayerCustomization> self(this);
    foundation::Utility::FadeOutUiGroup(*group, kEffectsFadeOut, {}, [self, category] {
        if (!self) return;
        self->FillEffects(category);
        if (engine::CanvasGroup* g = self->informationCanvasGroup.Get())
            foundation::Utility::FadeInUiGroup(*g, kEffectsFadeIn);
    });
}

void PlayerCustomization::ClearEffects() {
    engine::CanvasGroup* group = informationCanvasGroup.Get();
    if (!group) return;
    // The true argument includes inactive children, which FillEffects depends on too: the lines
    // switched off here must be found again there.
    for (engine::Text* line : group->GetComponentsInChildren<engine::Text>(true)) {
        line->text.clear();
        line->Object().SetActive(false);
    }
}

void PlayerCustomization::HideEffects() { ClearEffects(); }

void PlayerCustomization::FillEffects(ItemCategory category) {
    ClearEffects();
    const int selected = SelectedOf(category);
    const PlayerCustomizableItem* item =
        selected >= 0 && selected <= 255
            ? PlayerCustomizableItemsHolder::Instance().GetCustomizableItemDataOf(static_cast<std::uint8_t>(selected))
            : nullptr;
    // Undoes what ShowEffects set up, so an item without effects leaves no empty panel and no
    // minus icon.
    if (!item || item->functions.empty()) {
        Show(informationPanel, false);
        ShowAllPlusIcons();
        _headInfo = _bodyInfo = _pantInfo = false;
        return;
    }
    engine::CanvasGroup* group = informationCanvasGroup.Get();
    if (!group) return;
    std::vector<engine::Text*> lines = group->GetComponentsInChildren<engine::Text>(true);
    // An item with more effects than lines shows the first ones.
    for (std::size_t i = 0; i < item->functions.size() && i < lines.size(); ++i) {
        lines[i]->text = EffectLine(item->functions[i]);
        lines[i]->Object().SetActive(true);
    }
}

// Climbs to the ancestor that sits directly under this screen: for screen > panel > viewport >
// list it returns the panel. A list that is not below the screen is returned itself, and null
// gives null.
engine::SceneObject* PlayerCustomization::ListPanelOf(engine::SceneObject* list) {
    engine::SceneObject* panel = list;
    while (panel && panel->Parent() && panel->Parent() != &Object()) panel = panel->Parent();
    return panel && panel->Parent() == &Object() ? panel : list;
}

void PlayerCustomization::FullScreenButtonClicked() {
    Show(fullScreenButton, false);
    engine::SceneObject* items = ListPanelOf(headScrollView.Get());
    engine::SceneObject* skins = ListPanelOf(textureScrollView.Get());
    // Full screen is not stored anywhere; it is read from the panels. One visible panel is enough
    // to count as shown, and both then get the same state, so they cannot stay out of step.
    const bool listsShown = (items && items->ActiveSelf()) || (skins && skins->ActiveSelf());
    if (items) items->SetActive(!listsShown);
    if (skins) skins->SetActive(!listsShown);
    Show(fullTouchPad, listsShown);
    Show(halfTouchPad, !listsShown);
    Show(fullScreenIcon, !listsShown);
    Show(smallScreenIcon, listsShown);
    // With a camera controller the button is still hidden when this method returns from the call;
    // without one it is shown again at once, or there would be no way back from here.
    frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
    if (frontend::UiCameraController* camera = hub ? hub->uiCameraController.Get() : nullptr)
        camera->CustomizationUiEnabled(!listsShown);
    else
        Show(fullScreenButton, true);
}

}  // namespace economy
