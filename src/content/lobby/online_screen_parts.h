#pragma once
// What the online lobby screens share: the full-screen root below the top bar with its centred
// panel, pictures and captions. The pictures they load by path are made by RegisterLobbyPictures.

#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/screen_parts.h"

namespace content::lobbyscene::online {

namespace kit = engine::kit;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

/// The panel of a lobby screen: as wide as a 4:3 screen allows, below the top bar.
inline constexpr float kPanelWidth = 900;
inline constexpr float kPanelHeight = 580;

struct OnlineScreen {
    RectTransform* root = nullptr;     ///< full screen, inactive until shown
    kit::PanelParts panel;             ///< centred below the top bar
    RectTransform* content = nullptr;  ///< the panel's inside
};

/// A screen root under the menu's screens with a backdrop and a titled panel.
OnlineScreen Screen(menu::MenuUi& ui, const std::string& name, const std::string& titleTerm);

/// An image in its own rectangle, showing its sprite whole.
engine::Image& Picture(RectTransform& parent, const std::string& name, Vector2 size);

/// A small muted caption over a value line, in a column.
engine::Text& Caption(RectTransform& column, const std::string& name, const std::string& term, float width);

}  // namespace content::lobbyscene::online
