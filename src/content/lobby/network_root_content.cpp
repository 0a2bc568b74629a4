// The relay room manager, kept across scenes.

#include "content/lobby/lobby_scene.h"
#include "engine/scene/scene.h"
#include "game/net/network_manager.h"
#include "game/services/update_checker.h"

namespace content::lobbyscene {

void EnsureNetworkRoot() {
    if (net::NetworkManager::Instance.Get().Get()) return;
    engine::SceneObject& root = engine::SceneObject::Create("NetworkManager");
    root.SetActive(false);
    engine::DontDestroyOnLoad(root);
    root.AddComponent<net::NetworkManager>();
    net::PhotonLauncher& launcher = root.AddComponent<net::PhotonLauncher>();
    // The relay serves one game version at a time; this build's is the one it asks for.
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    launcher.gameVersion = remote ? remote->applicationVersion : std::string("1.0");
    root.AddComponent<net::NetworkManagerEventRegister>();
    root.SetActive(true);
}

}  // namespace content::lobbyscene
