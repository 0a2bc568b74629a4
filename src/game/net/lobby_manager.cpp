#include "game/net/lobby_manager.h"

#include "game/foundation/utility.h"

namespace net {

engine::Static<engine::Ref<LobbyManager>> LobbyManager::s_Singleton;

void LobbyManager::OnEnable() {
    foundation::Utility::InitializeSingleton(s_Singleton, *this, false);
    LanLobbyManager::OnEnable();
}

// ---- LobbyManager ----

void LobbyManager::Start() {
    // TODO: issue 10 when it starts it registers the LAN player and bot templates (GetLanPlayerPrefab,
    // GetLanBotPlayerPrefab) as "PlayerPrefab" and "AiPrefab".
}

void LobbyManager::StartHostRequested() {
    // TODO: issue 10 builds StartHostRequested.
}

void LobbyManager::StopHostRequest() {
    // TODO: issue 10 stops hosting 1 s later.
}

void LobbyManager::StartClientRequested() {
    // TODO: issue 10 joins the host whose address was set.
}

void LobbyManager::StopClientRequest() {
    // TODO: issue 10 leaves 1 s later.
}

void LobbyManager::StopClientClbk() {
    // TODO: issue 10 stops the client at once.
}

void LobbyManager::SetBroadcastData() {
    // TODO: issue 10 puts the host's advertisement text into the discovery component.
}

void LobbyManager::PlayerConnectedOrDisconnected(int totalPlayers) {
    // TODO: issue 10 updates the host's advertised counts and rebuilds the advertisement.
}

void LobbyManager::AddPlayer(engine::SceneObject& lobbyPlayer, bool local) {
    // TODO: issue 10 adds a row to the player list.
}

void LobbyManager::GameStartDataReceived(const std::string& gameStartData) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void LobbyManager::OnGameStartDataReceived(const std::string& gameStartData) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void LobbyManager::OnStartHostEvent() {
    // TODO: issue 10 builds OnStartHostEvent.
}

void LobbyManager::OnClientDisconnectedEvent() {
    // TODO: issue 10 builds OnClientDisconnectedEvent.
}

void LobbyManager::OnGameIsGoingToStart(std::function<void()> action) {
    // TODO: issue 10 builds OnGameIsGoingToStart.
}

void LobbyManager::SetBackButtonDelegate(std::function<void()> backAction, bool clearFirst) {
    // TODO: issue 10 replaces (clearFirst) or extends the back actions.
}

void LobbyManager::GoBackButton() {
    // TODO: issue 10 runs the back actions, then replaces them by one that does nothing.
}

void LobbyManager::KickPlayer(engine::lan::Connection& connection) {
    // TODO: issue 10 sends the kick message to that connection.
}

void LobbyManager::KickedMessageHandler(engine::lan::Message& message) {
    // TODO: issue 10 the client's handler of the kick message.
}

void LobbyManager::DestroyLobbyManager() {
    // TODO: issue 10 destroys this lobby manager's object while a lobby manager exists.
}

void LobbyManager::OnLobbyStartHost() {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyClientConnect(engine::lan::Connection& connection) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyClientDisconnect(engine::lan::Connection& connection) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnClientError(engine::lan::Connection& connection, int errorCode) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

engine::SceneObject* LobbyManager::OnLobbyServerCreateLobbyPlayer(engine::lan::Connection& connection,
                                                                  short playerControllerId) {
    // TODO: issue 10 handles this callback of the LAN lobby.
    return nullptr;
}

void LobbyManager::OnLobbyServerSceneChanged(const std::string& scene) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyClientSceneChanged(engine::lan::Connection& connection) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

bool LobbyManager::OnLobbyServerSceneLoadedForPlayer(engine::SceneObject& lobbyPlayer,
                                                     engine::SceneObject& gamePlayer) {
    // TODO: issue 10 hands the player over through the lobby hook.
    return true;
}

void LobbyManager::OnLobbyServerPlayersReady() {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyServerPlayerRemoved(engine::lan::Connection& connection, short playerControllerId) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyClientAddPlayerFailed() {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

void LobbyManager::OnLobbyServerDisconnect(engine::lan::Connection& connection) {
    // TODO: issue 10 handles this callback of the LAN lobby.
}

engine::Sequence LobbyManager::ServerCountdownCoroutine() {
    // TODO: issue 10 returns sends the start call to each lobby player, one per frame, then changes the scene.
    co_return;
}

// ---- LobbyManagerEventRegister ----

void LobbyManagerEventRegister::Start() {
    // TODO: issue 10 builds Start.
}

void LobbyManagerEventRegister::OnDestroy() {
    // TODO: issue 10 builds OnDestroy.
}

// ---- LobbyMainMenu ----

void LobbyMainMenu::Start() {
    // TODO: issue 10 initialises the lobby manager's discovery.
}

void LobbyMainMenu::OnEnable() {
    // TODO: issue 10 clears broadcastResults.
}

void LobbyMainMenu::OnClickHost() {
    // TODO: issue 10 builds OnClickHost.
}

void LobbyMainMenu::OnClickJoin() {
    // TODO: issue 10 builds OnClickJoin.
}

void LobbyMainMenu::OnShowServer() {
    // TODO: issue 10 listens for hosts; stopping is added to the lobby's back actions.
}

void LobbyMainMenu::OnHostConnectButton(const std::string& address) {
    // TODO: issue 10 builds OnHostConnectButton.
}

void LobbyMainMenu::OnClickDedicated() {
    // TODO: issue 10 starts the LAN server without a local client.
}

void LobbyMainMenu::OnClickOpenServerList() {
    // TODO: issue 10 builds OnClickOpenServerList.
}

void LobbyMainMenu::SetDataOnHost() {
    // TODO: issue 10 builds SetDataOnHost.
}

void LobbyMainMenu::SetStartGameDataOnHost() {
    // TODO: issue 10 builds SetStartGameDataOnHost.
}

void LobbyMainMenu::StartBroadcastDataOnHost() {
    // TODO: issue 10 builds StartBroadcastDataOnHost.
}

void LobbyMainMenu::OnGameGoingToStart() {
    // TODO: issue 10 hides the panel.
}

void LobbyMainMenu::onEndEditIP(const std::string& text) {
    // TODO: issue 10 builds onEndEditIP.
}

void LobbyMainMenu::onEndEditGameName(const std::string& text) {
    // TODO: issue 10 builds onEndEditGameName.
}

// ---- LobbyInfoPanel ----

void LobbyInfoPanel::Display(const std::string& info, const std::string& buttonText,
                             std::function<void()> buttonAction) {
    // TODO: issue 10 shows the info text.
}

void LobbyInfoPanel::OnEnable() {
    // TODO: issue 10 starts the 4 s timer that closes the panel with the menu's back action.
}

engine::Sequence LobbyInfoPanel::CloseAfterDelay() {
    // TODO: issue 10 builds CloseAfterDelay.
    co_return;
}

}  // namespace net
