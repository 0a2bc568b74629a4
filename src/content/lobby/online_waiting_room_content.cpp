// The online waiting room and its player rows.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildOnlineWaitingRoom(menu::MenuUi& ui) {
    // TODO: issue 10 builds the online waiting room and its row template and registers it.
}

}  // namespace content::lobbyscene
