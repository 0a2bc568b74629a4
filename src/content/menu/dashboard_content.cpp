// The menu hub and its dashboard.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildDashboard(MenuUi& ui) {
    // TODO: issue 9 builds the dashboard panels and buttons.
}

}  // namespace content::menu
