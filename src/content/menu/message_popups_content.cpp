// The popup queue and the message popups.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildMessagePopups(MenuUi& ui) {
    // TODO: issue 9 builds the queue and the message popups.
}

}  // namespace content::menu
