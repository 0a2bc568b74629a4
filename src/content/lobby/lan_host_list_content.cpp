// The list of LAN hosts.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildLanHostList(menu::MenuUi& ui) {
    // TODO: issue 10 builds the LAN host list, its slots and its row template and registers it.
}

}  // namespace content::lobbyscene
