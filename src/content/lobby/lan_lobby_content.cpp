// The LAN lobby manager and the discovery of the lobby scene.

#include "content/lobby/lobby_scene.h"

#include "engine/core/device.h"
#include "engine/scene/scene.h"
#include "game/match/game_start_data.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"

namespace content::lobbyscene {

namespace {

/// The LAN game's port and the smallest game.
constexpr std::uint16_t kLanPort = 7777;
constexpr int kMinimumPlayers = 2;
/// What host and joiners of this game and build share; other games' broadcasts are not heard.
constexpr int kBroadcastKey = 0x514d;
constexpr int kBroadcastVersion = 1;
constexpr int kBroadcastSubVersion = 1;

}  // namespace

void BuildLanLobby(engine::Scene& scene, LobbySceneObjects& objects) {
    // A lobby manager kept from an earlier visit stays the one.
    if (net::LobbyManager* kept = net::LobbyManager::s_Singleton.Get().Get()) {
        objects.lobbyManager = kept;
        return;
    }
    engine::SceneObject& root = engine::SceneObject::Create("LobbyManager");
    root.SetActive(false);
    auto& discovery = root.AddComponent<net::MyNetworkDiscovery>();
    discovery.broadcastPort = 47777;
    discovery.broadcastInterval = 1000;
    discovery.broadcastKey = kBroadcastKey;
    discovery.broadcastVersion = kBroadcastVersion;
    discovery.broadcastSubVersion = kBroadcastSubVersion;
    root.AddComponent<net::NetworkDiscoveryEventRegister>();

    auto& lobbyManager = root.AddComponent<net::LobbyManager>();
    lobbyManager.networkPort = kLanPort;
    // As many slots as the match settings give a LAN game (the host and four more), the places its
    // listing counts as free; the count lights go to 8.
    lobbyManager.maxPlayers = match::GameStartData().NoOfPlayers();
    lobbyManager.minPlayers = kMinimumPlayers;
    lobbyManager.lobbyScene = kLobbyScene;
    lobbyManager.discovery = &discovery;
    lobbyManager.lobbyPlayerPrefab = objects.lobbyPlayerTemplate;
    root.AddComponent<net::PlayerLobbyHook>();
    root.AddComponent<net::LobbyManagerEventRegister>();
    root.SetActive(true);
    objects.lobbyManager = &lobbyManager;
}

}  // namespace content::lobbyscene
