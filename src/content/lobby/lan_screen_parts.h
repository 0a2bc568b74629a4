#pragma once
// What the LAN set-up screens share: a closed screen root under the menu's screens and the titled
// window centred below the top bar.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"
#include "engine/core/device.h"
#include "engine/text/localization.h"

namespace content::lobbyscene {

/// A full-screen root under the menu's screens, inactive until its panel shows it.
inline engine::RectTransform& ScreenRoot(menu::MenuUi& ui, const std::string& name) {
    engine::RectTransform& root = engine::kit::Node(*ui.screensRoot, name);
    root.Object().SetActive(false);
    return root;
}

/// The window of a LAN screen, centred below the top bar, with its title in the player's language.
inline engine::kit::PanelParts ScreenWindow(engine::RectTransform& root, const std::string& titleTerm,
                                            engine::Vector2 size) {
    const engine::kit::UiTheme& t = engine::kit::UiTheme::Current();
    engine::kit::PanelParts p = engine::kit::Panel(root, engine::Device::Current().Texts().Get(titleTerm));
    p.root->SetName("Window");
    if (p.title) menu::parts::Translate(*p.title, titleTerm);
    engine::kit::Place(engine::RectOf(*p.root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -t.topBarHeight / 2},
                       size);
    return p;
}

}  // namespace content::lobbyscene
