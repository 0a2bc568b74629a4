#pragma once
// Small building blocks shared by the menu's screens and popups: placed translated labels (the
// popups' TermLabel in a rectangle of its own), labels filled by code, translated buttons, a dimmed window root whose
// first child is the panel that scales in, placed buttons, and the guest picture.

#include <string>

#include "content/menu/popup_shell.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/kit/texture_kit.h"
#include "engine/kit/ui_kit.h"
#include "engine/kit/ui_theme.h"
#include "engine/text/localization.h"
#include "engine/ui/localized_text.h"

namespace content::menu::parts {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

/// Makes a label show a term, re-translated when the language changes.
inline engine::Text& Translate(engine::Text& label, const std::string& term) {
    label.text = engine::Device::Current().Texts().Get(term);
    label.Object().AddComponent<engine::LocalizedText>().SetTerm(term);
    return label;
}

/// A label in its own placed rectangle.
inline engine::Text& PlacedTermLabel(RectTransform& parent, const std::string& name, const std::string& term,
                                     Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 at, Vector2 size,
                                     int fontSize, engine::Color colour, TextAnchor alignment = TextAnchor::MiddleLeft,
                                     engine::FontStyle style = engine::FontStyle::Normal) {
    RectTransform& box = kit::Place(kit::Node(parent, name), anchorMin, anchorMax, pivot, at, size);
    engine::Text& label = content::menu::TermLabel(box, term, fontSize, colour, alignment, style);
    label.raycastTarget = false;
    return label;
}

/// A label that code fills in, which lets presses through to what lies under it.
inline engine::Text& Plain(RectTransform& box, int size, engine::Color colour,
                           TextAnchor anchor = TextAnchor::MiddleLeft,
                           engine::FontStyle style = engine::FontStyle::Normal) {
    engine::Text& text = kit::Label(box, "", size, colour, anchor, style);
    text.raycastTarget = false;
    return text;
}

inline kit::ButtonParts TermButton(RectTransform& parent, const std::string& name, const std::string& term,
                                   kit::ButtonStyle style = kit::ButtonStyle::Primary, char32_t icon = 0) {
    kit::ButtonParts b = kit::Button(parent, engine::Device::Current().Texts().Get(term), style, icon);
    b.root->SetName(name);
    if (b.label) Translate(*b.label, term);
    return b;
}

inline RectTransform& Placed(kit::ButtonParts& b, Vector2 anchor, Vector2 pivot, Vector2 at, Vector2 size) {
    return kit::Place(engine::RectOf(*b.root), anchor, anchor, pivot, at, size);
}

inline RectTransform& Sized(kit::ButtonParts& b, float width, float height) {
    kit::Size(engine::RectOf(*b.root), width, height);
    return engine::RectOf(*b.root);
}

struct Window {
    RectTransform* root = nullptr;  ///< full screen, dimmed, inactive until opened
    kit::PanelParts panel;          ///< the root's first child: the part that scales in
};

/// A dimmed full-screen root whose first child is a centred panel of `size` with a translated title.
inline Window DimmedWindow(RectTransform& parent, const std::string& name, const std::string& titleTerm, Vector2 size) {
    Window w;
    w.root = &kit::Node(parent, name);
    w.root->Object().SetActive(false);
    w.panel = kit::Panel(*w.root, engine::Device::Current().Texts().Get(titleTerm));
    w.panel.root->SetName("Window");
    if (w.panel.title) Translate(*w.panel.title, titleTerm);
    kit::Place(engine::RectOf(*w.panel.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    // The dim goes on the root itself, so that the panel stays its first child.
    kit::AddImage(w.root->Object(), kit::UiSprites::Current().solid, kit::UiTheme::Current().dim);
    return w;
}

/// The picture of a player who has none of their own ("GPP"): the account icon, painted once for
/// every screen that shows players.
inline void RegisterGuestPicture() {
    constexpr int kSide = 128;  ///< pixels
    engine::Resources& assets = engine::Device::Current().Assets();
    if (assets.Exists("GPP")) return;
    const engine::Color colour = kit::UiTheme::Current().textMuted;
    assets.Register("GPP", [colour]() -> std::shared_ptr<engine::Asset> {
        return kit::TextIcon(kSide, kit::IconText(kit::Icon::Account), colour, "Material Design Icons");
    });
}

}  // namespace content::menu::parts
