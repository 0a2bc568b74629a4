// The online dashboard: create, join and quick play.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildOnlineDashboard(menu::MenuUi& ui) {
    // TODO: issue 10 builds the online dashboard and registers it as online_CreateJoinPanel.
}

}  // namespace content::lobbyscene
