/*
 * Builds the shared pieces of the menu's popups and the motion they show with. MakePopup puts an
 * overlay, a panel and, if asked, a PopupScaleIn together and hands them back inactive, for the
 * caller to fill and to give a behaviour. The label and button helpers make a kit part and attach
 * a LocalizedText holding its term. SlideIn has to come after its element is placed, because it
 * records that place when called.
 */
#include "content/menu/popup_shell.h"

#include "engine/core/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/ui_animations.h"

namespace content::menu {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::Vector2;

// Sets the panel back to `from` before the tween, so a popup shown again starts small whatever
// scale it was left at. With the defaults it grows from 0.85 to 1 in 0.18 seconds, and OutBack
// carries it a little past 1 before it settles. An object without children is left alone.
void PopupScaleIn::OnEnable() {
    engine::Transform& mine = Object().GetTransform();
    if (mine.ChildCount() == 0) return;
    engine::Transform& panel = mine.GetChild(0);
    panel.SetLocalScale({from, from, from});
    engine::Tweening().Scale(panel, {1, 1, 1}, seconds).SetEase(engine::Ease::OutBack);
}

void SlideIn(engine::SceneObject& shown, engine::SceneObject& element, Vector2 from, float delay) {
    // Short, so that a popup is readable at once; easing out, so that it settles softly.
    constexpr float kIntroSeconds = 0.3f;
    // Intros of the same `shown` share one UIAnimation: a second call adds to its list, not a
    // second component.
    auto* intro = shown.GetComponent<foundation::UIAnimation>();
    if (!intro) intro = &shown.AddComponent<foundation::UIAnimation>();
    RectTransform& rect = engine::RectOf(element);
    // Read before the element is moved below, or the offset would end up in the destination too.
    // With a place of (10, 20) and a `from` of (0, 48), the slide runs from (10, 68) to (10, 20).
    const Vector2 place = rect.LocalPosition();
    foundation::PositionAnimationParameters move;
    move.uiElement = &element;
    move.positionTweenType = engine::Ease::OutQuad;
    move.currentPosition = {place.x + from.x, place.y + from.y, 0};
    move.destinationPosition = {place.x, place.y, 0};
    move.positionAnimationTime = kIntroSeconds;
    move.pAnimationStartDelay = delay;
    intro->positionParameters.push_back(move);
    rect.SetLocalPosition(place + from);
    element.SetActive(false);
}

RectTransform& Placed(RectTransform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 pivot, Vector2 position, Vector2 size) {
    return kit::Place(kit::Node(parent, name), anchorMin, anchorMax, pivot, position, size);
}

PopupShell MakePopup(RectTransform& parent, const std::string& name, const std::string& titleTerm, Vector2 size,
                     bool scaleIn) {
    const kit::UiTheme& theme = kit::UiTheme::Current();
    RectTransform& overlay = kit::Node(parent, name);
    kit::AddImage(overlay.Object(), kit::UiSprites::Current().solid, theme.dim);
    PopupShell shell;
    shell.root = &overlay.Object();
    // PopupScaleIn scales child 0, so nothing may be added under the overlay before this panel.
    shell.panel = kit::Panel(overlay, titleTerm.empty() ? std::string() : titleTerm);
    shell.panel.root->SetName(name + "Panel");
    kit::Place(*shell.panel.root->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    if (shell.panel.title) shell.panel.title->Object().AddComponent<engine::LocalizedText>().SetTerm(titleTerm);
    shell.content = shell.panel.content;
    if (scaleIn) overlay.Object().AddComponent<PopupScaleIn>();
    overlay.Object().SetActive(false);
    return shell;
}

engine::Text& TermLabel(RectTransform& parent, const std::string& term, int size, engine::Color colour,
                        engine::TextAnchor alignment, engine::FontStyle style) {
    engine::Text& text =
        kit::Label(parent, engine::Device::Current().Texts().Get(term), size, colour, alignment, style);
    text.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return text;
}

engine::Text& FittedTermLabel(RectTransform& parent, const std::string& term, int size, engine::Color colour,
                              engine::FontStyle style) {
    engine::Text& text = kit::FittedLabel(parent, term, size, colour, style);
    text.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return text;
}

kit::ButtonParts TermButton(RectTransform& parent, const std::string& term, kit::ButtonStyle style, char32_t icon) {
    kit::ButtonParts parts = kit::Button(parent, term, style, icon);
    if (parts.label) parts.label->Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return parts;
}

RectTransform& ButtonRow(RectTransform& content) {
    RectTransform& row = kit::Row(content, "Buttons", kit::UiTheme::Current().spaceM, engine::TextAnchor::MiddleCenter);
    // Anchored to both bottom corners: the width follows the content, the height is fixed.
    kit::Place(row, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kit::UiTheme::Current().buttonHeight});
    return row;
}

}  // namespace content::menu
