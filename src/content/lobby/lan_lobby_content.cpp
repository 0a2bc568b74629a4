// The LAN lobby manager and the discovery of the lobby scene.

#include "content/lobby/lobby_scene.h"

namespace content::lobbyscene {

void BuildLanLobby(engine::Scene& scene, LobbySceneObjects& objects) {
    // TODO: issue 10 builds the lobby manager (hook, register) and the discovery (register) of the lobby scene.
}

}  // namespace content::lobbyscene
