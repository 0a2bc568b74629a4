// The menu's 3D backdrop and cameras.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildMenuBackdrop(engine::Scene& scene, MenuUi& ui) {
    // TODO: issue 9 builds the menu camera, character, maze model and background camera.
}

}  // namespace content::menu
