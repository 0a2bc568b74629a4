// The LAN dashboard: host or join.

#include "content/lobby/lobby_scene.h"
#include "content/menu/menu_scene.h"

namespace content::lobbyscene {

void BuildLanDashboard(menu::MenuUi& ui) {
    // TODO: issue 10 builds the LAN dashboard and registers it as lan_CreateJoinPanel.
}

}  // namespace content::lobbyscene
