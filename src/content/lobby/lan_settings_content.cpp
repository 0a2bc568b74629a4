// The LAN mode choice and the host's settings.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildLanModeAndSettings(menu::MenuUi& ui) {
    // TODO: issue 10 builds the LAN mode choice and settings screen and registers them.
}

}  // namespace content::lobbyscene
