#pragma once
// The menu scene on a driven device: when the game's own "Mainmenu" is not registered yet, a
// stand-in registers one from the menu's builders (the kept root with the dashboard, then the
// backdrop on every load), and the dashboard is shown once, as the start chain does.

#include <string>

#include "content/menu/menu_scene.h"
#include "engine/core/device.h"
#include "engine/kit/ui_kit.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"

namespace play {

/// Makes sure "Mainmenu" exists on the current device and loads it; the dashboard shows on the
/// first load.
inline void OpenMenu(engine::Device& device) {
    using content::menu::MenuUi;
    if (!device.Scenes().Exists(content::menu::kMenuScene)) {
        device.Scenes().Register(content::menu::kMenuScene, [](engine::Scene& scene) {
            static engine::Static<MenuUi> kept;
            MenuUi& ui = kept.Get();
            if (!ui.hub) {
                auto& root = engine::SceneObject::Create("StartScreenUIManager");
                engine::DontDestroyOnLoad(root);
                ui.root = &root.AddComponent<frontend::StartScreenUIManager>();
                // Above the HUD, so that the loading screen covers a match's start.
                ui.screen = engine::kit::Screen("MenuUi", 30);
                engine::DontDestroyOnLoad(*ui.screen.object);
                ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
                engine::RectTransform& loading = engine::kit::Node(*ui.screen.root, "LoadingPanel");
                engine::kit::AddImage(loading.Object(), engine::kit::UiSprites::Current().solid,
                                      engine::kit::UiTheme::Current().background);
                loading.Object().SetActive(false);
                ui.root->loadingPanel = &loading.Object().AddComponent<frontend::LoadingPanel>();
                content::menu::BuildMenuBackdrop(scene, ui);
                content::menu::BuildDashboard(ui);
                ui.hub->EnableInUi();
            } else {
                content::menu::BuildMenuBackdrop(scene, ui);
            }
        });
    }
    device.Scenes().Load(content::menu::kMenuScene);
}

}  // namespace play
