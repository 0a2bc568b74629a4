// The menu's top bar.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildTopBar(MenuUi& ui) {
    // TODO: issue 9 builds the counters, name, medal, bar and buttons.
}

}  // namespace content::menu
