#pragma once
// What the online lobby screens share: the full-screen root below the top bar with its centred
// panel, and the pictures the screens load by path (the dashboard's background, the maze pictures
// and the two lobby atlases of mode pictures, maze pictures and player lamps).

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

/// Registers the dashboard background, the maze pictures "MapImage/<map text>" and
/// "MapImage/<maze name>", and the atlases "GUI/MultiPlayer/CommonUI" (a picture per mode) and
/// "GUI/MultiPlayer/PlayerList" (the lamps "red" to "white" and a picture per map text), each
/// once per device.
void RegisterOnlinePictures();

/// A picture of a maze, from its minimap.
std::shared_ptr<engine::Sprite> MazePicture(const std::string& mazeName);

/// An image in its own rectangle, showing its sprite whole.
engine::Image& Picture(RectTransform& parent, const std::string& name, Vector2 size);

/// A small muted caption over a value line, in a column.
engine::Text& Caption(RectTransform& column, const std::string& name, const std::string& term, float width);

}  // namespace content::lobbyscene::online
