// The profile panel.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildProfile(MenuUi& ui) {
    // TODO: issue 9 builds the profile panel and its statistics.
}

}  // namespace content::menu
