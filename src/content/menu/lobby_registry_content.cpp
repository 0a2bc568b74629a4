// The lobby registry and the match settings store.

#include "content/menu/menu_scene.h"

namespace content::menu {

void BuildLobbyRegistry(MenuUi& ui) {
    // TODO: issue 9 builds the registry and the store.
}

}  // namespace content::menu
