// The mission screen.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildMissionScreen(MenuUi& ui) {
    // TODO: issue 9 builds the mission screen and the missions manager.
}

}  // namespace content::menu
