// The online team choice.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildOnlineTeamSelection(menu::MenuUi& ui) {
    // TODO: issue 10 builds the online team choice and its row template and registers it.
}

}  // namespace content::lobbyscene
