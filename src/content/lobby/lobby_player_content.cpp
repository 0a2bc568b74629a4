// The lobby player template, also the player list's row.

#include "content/lobby/lobby_scene.h"

namespace content::lobbyscene {

void BuildLobbyPlayerTemplate(LobbySceneObjects& objects) {
    // TODO: issue 10 builds the lobby player template with its identity, lobby player and register.
}

}  // namespace content::lobbyscene
