// The share card and the phone-settings bridge.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildShareCard(MenuUi& ui) {
    // TODO: issue 9 builds the card and the bridge.
}

}  // namespace content::menu
