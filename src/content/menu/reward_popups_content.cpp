// The reward popups.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildRewardPopups(MenuUi& ui) {
    // TODO: issue 9 builds the reward popups.
}

}  // namespace content::menu
