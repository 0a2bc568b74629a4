#pragma once
// What the menu's popups share: a dimmed overlay whose first child is the panel (scaled in each
// time the popup shows), and labels and buttons that show a term in the player's language.

#include <string>

#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/scene/object.h"

namespace engine {
class LocalizedText;
}

namespace content::menu {

/// Scales its object's first child in from a little below full size whenever it shows.
class PopupScaleIn : public engine::Behaviour {
public:
    float from = 0.85f;
    float seconds = 0.18f;
    void OnEnable() override;
};

struct PopupShell {
    engine::SceneObject* root = nullptr;  ///< the overlay, inactive; the popup's behaviour goes here
    engine::kit::PanelParts panel;        ///< the overlay's first child
    engine::RectTransform* content = nullptr;
};
/// An inactive popup under `parent`: a dimmed overlay over the whole screen and a centred panel of
/// `size` titled by `titleTerm` (none when empty). `scaleIn` adds the showing's scale-in.
PopupShell MakePopup(engine::RectTransform& parent, const std::string& name, const std::string& titleTerm,
                     engine::Vector2 size, bool scaleIn = true);

/// A label showing a term, following the language.
engine::Text& TermLabel(engine::RectTransform& parent, const std::string& term, int size, engine::Color colour,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        engine::FontStyle style = engine::FontStyle::Normal);
/// A fitted label (for rows and columns) showing a term.
engine::Text& FittedTermLabel(engine::RectTransform& parent, const std::string& term, int size, engine::Color colour,
                              engine::FontStyle style = engine::FontStyle::Normal);
/// A kit button whose label shows a term.
engine::kit::ButtonParts TermButton(engine::RectTransform& parent, const std::string& term,
                                    engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Primary,
                                    char32_t icon = 0);
/// A row of buttons along the bottom of a popup's content.
engine::RectTransform& ButtonRow(engine::RectTransform& content);
/// An intro: `element` waits hidden, `from` away from where it was built, and slides into its place
/// each time `shown` shows, after `delay` seconds. Several intros of one `shown` play together. Its
/// place must not hang on the screen's size (centred, or inside a panel of fixed size).
void SlideIn(engine::SceneObject& shown, engine::SceneObject& element, engine::Vector2 from, float delay = 0);
/// A node placed by anchors, pivot, position and size.
engine::RectTransform& Placed(engine::RectTransform& parent, const std::string& name, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                              engine::Vector2 size);

}  // namespace content::menu
