// The LAN lobby scene "LobbyScene".

#include "content/lobby/lobby_scene.h"

#include "engine/core/device.h"
#include "engine/scene/scene.h"

namespace content::lobbyscene {

void InstallLobbyScene(engine::Device& device) {
    // TODO: issue 10 registers kLobbyScene with BuildLobbyScene.
}

void BuildLobbyScene(engine::Scene& scene) {
    // TODO: issue 10 builds the lobby manager, its discovery and the lobby player template.
}

}  // namespace content::lobbyscene
