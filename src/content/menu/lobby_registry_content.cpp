// The lobby registry and the match settings store, kept with the menu UI.

#include "content/menu/menu_scene.h"
#include "engine/scene/object.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"

namespace content::menu {

void BuildLobbyRegistry(MenuUi& ui) {
    engine::SceneObject& kept = ui.screen.object ? *ui.screen.object : ui.screen.root->Object();
    engine::SceneObject& registry = engine::SceneObject::Create("UIManager", &kept.GetTransform());
    ui.registry = &registry.AddComponent<lobby::UIManager>();
    ui.registry->mainmenu = ui.hub;
    ui.registry->mainmenuHeadding = ui.topBar;
    // The online and LAN lobby panels join the registry with their screens.
    engine::SceneObject& store = engine::SceneObject::Create("GameManager", &kept.GetTransform());
    ui.store = &store.AddComponent<lobby::GameManager>();
    // Both wake before the start chain, which may open the dashboard through the registry as it
    // wakes.
    store.GetTransform().SetAsFirstSibling();
    registry.GetTransform().SetAsFirstSibling();
}

}  // namespace content::menu
