#pragma once
// LobbyManager: the LAN lobby of "LobbyScene". It hosts a game (and advertises it), joins a found
// host, fills the lobby's slots, sends the match settings once every player is ready and moves
// every device into the maze's LAN scene. While one exists, the match is a LAN match.
//
// LobbyManagerEventRegister wires it to the match settings holder and the LAN screens; the other
// classes here are optional panels of the lobby scene.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/lan_manager.h"
#include "engine/scene/object.h"
#include "game/net/broadcast_data.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Text;
}  // namespace engine

namespace net {

class LobbyPlayerList;
class MyNetworkDiscovery;
class PlayerLobbyHook;

/// The kick message's body: empty.
struct KickMsg {};

class LobbyManager : public engine::lan::LanLobbyManager {
public:
    static engine::Static<engine::Ref<LobbyManager>> s_Singleton;
    /// The LAN message type of the kick message (an empty body).
    static constexpr std::uint16_t MsgKicked = engine::lan::MsgType::Kick;

    /// Seconds the lobby hook waits for every player's game object.
    int timeOutForInitializationMessage = 10;
    /// The scene loaded last is the play scene.
    bool isInGame = false;
    engine::Ref<LobbyPlayerList> lobbyPlayerList;
    engine::Ref<PlayerLobbyHook> lobbyHooks;
    engine::Ref<MyNetworkDiscovery> discovery;
    /// The LAN bot template.
    engine::Ref<engine::SceneObject> aiPrefab;

    /// The handlers of startHostEvent.
    using StartHostEvent = void();
    /// Raised when the host has started.
    engine::Event<StartHostEvent> startHostEvent;
    /// Raised on each device when its lobby player receives the start call, with the device's part
    /// of the scene change.
    engine::Event<void(std::function<void()>)> gameIsGoingToStart;
    /// Raised when this device's LAN client lost its connection or failed.
    engine::Event<void()> clientDisconnected;
    /// Raised on each LAN client with the settings JSON text the host sends once every lobby
    /// player is ready.
    engine::Event<void(const std::string&)> gameStartDataReceived;
    /// The lobby's own back actions.
    std::function<void()> backDelegate;

    /// The first enabled lobby manager takes s_Singleton; a second one destroys its own object.
    void OnEnable() override;
    /// When it starts it registers the LAN player and bot templates (GetLanPlayerPrefab,
    /// GetLanBotPlayerPrefab) as "PlayerPrefab" and "AiPrefab".
    void Start() override;
    /// Drops its scene-loaded handler.
    void OnDestroy() override;

    void StartHostRequested();
    /// Stops hosting 1 s later.
    void StopHostRequest();
    /// Joins the host whose address was set.
    void StartClientRequested();
    /// Leaves 1 s later.
    void StopClientRequest();
    /// Stops the client at once.
    void StopClientClbk();
    /// Puts the host's advertisement text into the discovery component.
    void SetBroadcastData();
    /// Updates the host's advertised counts and rebuilds the advertisement.
    void PlayerConnectedOrDisconnected(int totalPlayers);
    /// Adds a row to the player list.
    void AddPlayer(engine::SceneObject& lobbyPlayer, bool local);
    void GameStartDataReceived(const std::string& gameStartData);
    void OnGameStartDataReceived(const std::string& gameStartData);
    void OnStartHostEvent();
    void OnClientDisconnectedEvent();
    void OnGameIsGoingToStart(std::function<void()> action);
    /// Replaces (clearFirst) or extends the back actions.
    void SetBackButtonDelegate(std::function<void()> backAction, bool clearFirst);
    /// Runs the back actions, then replaces them by one that does nothing.
    void GoBackButton();
    /// Sends the kick message to that connection.
    void KickPlayer(engine::lan::Connection& connection);
    /// The client's handler of the kick message.
    void KickedMessageHandler(engine::lan::Message& message);
    /// Destroys this lobby manager's object while a lobby manager exists.
    void DestroyLobbyManager();

    // --- the LAN layer's lobby callbacks ----------------------------------------------------
    void OnLobbyStartHost() override;
    void OnLobbyClientConnect(engine::lan::Connection& connection) override;
    void OnLobbyClientDisconnect(engine::lan::Connection& connection) override;
    void OnClientError(engine::lan::Connection& connection, int errorCode) override;
    engine::SceneObject* OnLobbyServerCreateLobbyPlayer(engine::lan::Connection& connection,
                                                        short playerControllerId) override;
    void OnLobbyServerSceneChanged(const std::string& scene) override;
    void OnLobbyClientSceneChanged(engine::lan::Connection& connection) override;
    bool OnLobbyServerSceneLoadedForPlayer(engine::SceneObject& lobbyPlayer, engine::SceneObject& gamePlayer) override;
    void OnLobbyServerPlayersReady() override;
    void OnLobbyServerPlayerRemoved(engine::lan::Connection& connection, short playerControllerId) override;
    void OnLobbyClientAddPlayerFailed() override;
    void OnLobbyServerDisconnect(engine::lan::Connection& connection) override;

private:
    /// Sends the start call to each lobby player, one per frame.
    static engine::Sequence ServerCountdownCoroutine(engine::Ref<LobbyManager> self);
    /// isInGame follows the loaded scene.
    void OnSceneLoaded(engine::Scene& scene);
};

/// Subscribes the match settings holder to the LAN lobby's settings event, and the LAN screens to
/// its host-started, disconnection and start events, when it starts; removes them when destroyed.
class LobbyManagerEventRegister : public engine::Behaviour {
public:
    bool _registered = false;

    void Start() override;
    void OnDestroy() override;
};

/// A panel of the lobby scene with the game name and the maze choice.
class LobbyMainMenu : public engine::Behaviour {
public:
    engine::Ref<LobbyManager> lobbyManager;
    engine::Ref<engine::InputField> gameName;
    engine::Ref<engine::Dropdown> mazeDropDownList;
    std::map<std::string, BroadcastData> broadcastResults;

    /// Initialises the lobby manager's discovery.
    void Start() override;
    /// Clears broadcastResults.
    void OnEnable() override;
    void OnClickHost();
    void OnClickJoin();
    /// Listens for hosts; stopping is added to the lobby's back actions.
    void OnShowServer();
    void OnHostConnectButton(const std::string& address);
    /// Starts the LAN server without a local client.
    void OnClickDedicated();
    void OnClickOpenServerList();
    void SetDataOnHost();
    void SetStartGameDataOnHost();
    void StartBroadcastDataOnHost();
    /// Hides the panel.
    void OnGameGoingToStart();
    void onEndEditIP(const std::string& text);
    void onEndEditGameName(const std::string& text);
};

/// A message box of the lobby scene.
class LobbyInfoPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> singleButton;

    /// Shows the info text.
    void Display(const std::string& info, const std::string& buttonText, std::function<void()> buttonAction);
    /// Starts the 4 s timer that closes the panel with the menu's back action.
    void OnEnable() override;

private:
    static engine::Sequence CloseAfterDelay(engine::Ref<LobbyInfoPanel> self);
};

/// The countdown label of the lobby scene.
class LobbyCountdownPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> UIText;
};

/// A found server's entry of the lobby scene.
class LobbyServerEntry : public engine::Behaviour {
public:
    engine::Ref<engine::Text> serverInfoText;
    engine::Ref<engine::Text> slotInfo;
    engine::Ref<engine::Button> joinButton;
};

}  // namespace net
