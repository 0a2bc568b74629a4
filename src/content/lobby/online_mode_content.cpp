// The online mode choice and the map and round-time screen.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildOnlineModeAndMap(menu::MenuUi& ui) {
    // TODO: issue 10 builds the online mode and map screens and registers them.
}

}  // namespace content::lobbyscene
