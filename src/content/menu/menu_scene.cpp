// The front end's two scenes and the kept menu UI.

#include "content/menu/menu_scene.h"

namespace content::menu {

void InstallMenuScenes(engine::Device& device) {
    // TODO: issue 9 registers the start-up and menu scenes.
}

MenuUi& EnsureMenuUi() {
    // TODO: issue 9 builds the kept menu UI once and finds it after.
    static MenuUi ui;
    return ui;
}

}  // namespace content::menu
