// The loading panel, its event register and the menu's start chain.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildLoadingScreen(MenuUi& ui) {
    // TODO: issue 9 builds the loading panel and the start chain.
}

}  // namespace content::menu
