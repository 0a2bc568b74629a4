// The name, rating and exit popups.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildNameRateExitPopups(MenuUi& ui) {
    // TODO: issue 9 builds the three popups.
}

}  // namespace content::menu
