// The level-up popup and the global-rank panel.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildLevelUpPopups(MenuUi& ui) {
    // TODO: issue 9 builds the level-up popup and the rank panel.
}

}  // namespace content::menu
