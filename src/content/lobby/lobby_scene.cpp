// The LAN lobby scene "LobbyScene".

#include "content/lobby/lobby_scene.h"

#include "content/match/match_scene.h"
#include "engine/core/device.h"
#include "engine/scene/scene.h"

namespace content::lobbyscene {

void InstallLobbyScene(engine::Device& device) { device.Scenes().Register(kLobbyScene, BuildLobbyScene); }

void BuildLobbyScene(engine::Scene& scene) {
    // The match settings holder, the templates and the menu UI the lobby works with are kept
    // services; the lobby manager is made once and then kept, so a later visit finds it again.
    matchscene::EnsureKeptServices();
    LobbySceneObjects objects;
    BuildLobbyPlayerTemplate(objects);
    BuildLanLobby(scene, objects);
}

}  // namespace content::lobbyscene
