#include "content/hud/match_hud.h"

#include "game/hud/mini_map.h"

namespace content::matchhud {

using engine::SceneObject;

::hud::MiniMap& BuildMinimap(const std::string& mazeName) {
    // TODO: issue 8 builds the minimap rig (camera, canvas, plane, picture of the maze, icons).
    auto& root = SceneObject::Create("MiniMapRoot");
    return SceneObject::Create("MiniMap", &root.GetTransform()).AddComponent<::hud::MiniMap>();
}

void BuildMinimapIcon(::hud::MiniMapItem& icon) {
    // TODO: issue 8 draws the icon's picture for the minimap camera.
}

}  // namespace content::matchhud
