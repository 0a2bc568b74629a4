// The crate popup.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildCratePopup(MenuUi& ui) {
    // TODO: issue 9 builds the crate popup.
}

}  // namespace content::menu
