// The LAN waiting room, the team list and the join popup.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildLanWaitingRoom(menu::MenuUi& ui) {
    // TODO: issue 10 builds the LAN waiting room with the player list, the team list and the join popup.
}

}  // namespace content::lobbyscene
