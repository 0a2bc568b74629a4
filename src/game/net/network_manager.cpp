#include "game/net/network_manager.h"

namespace net {

engine::Static<engine::Ref<NetworkManager>> NetworkManager::Instance;
engine::Static<engine::Ref<PhotonLauncher>> PhotonLauncher::Instance;

void NetworkManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void PhotonLauncher::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// ---- NetworkManager ----

void NetworkManager::Start() {
    // TODO: issue 10 registers for the relay client's events, and parses the skill ranges now and after every
    // remote-configuration fetch.
}

void NetworkManager::DisconnectPhoton() {
    // TODO: issue 10 the player's own disconnection from the relay service.
}

void NetworkManager::SetPlayerName(const std::string& value) {
    // TODO: issue 10 builds SetPlayerName.
}

void NetworkManager::SendFriendsStatusRequestToPhoton() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void NetworkManager::FriendListsFind(const std::vector<std::string>& photonFriendsId) {
    // TODO: issue 10 builds FriendListsFind.
}

void NetworkManager::OnGameStartDataReceived(const std::string& gameStartData) {
    // TODO: issue 10 raises gameStartDataReceived with the text.
}

void NetworkManager::LoadMainMeunScene() {
    // TODO: issue 10 builds LoadMainMeunScene.
}

engine::Sequence NetworkManager::WaitTillPrefabLoads() {
    // TODO: issue 10 returns waits for the player template, then (unless joining or in quick play) hides the loading
    // screen.
    co_return;
}

void NetworkManager::CreatePrivateRoom() {
    // TODO: issue 10 builds CreatePrivateRoom.
}

void NetworkManager::CreatePublicRoom() {
    // TODO: issue 10 builds CreatePublicRoom.
}

engine::relay::Properties NetworkManager::SetRoomProperty() {
    // TODO: issue 10 returns a new initial room property table.
    return {};
}

void NetworkManager::SaveRoomProperty() {
    // TODO: issue 10 applies a joined room's "maze", "GSD" and "gm". A maze name that is not one of the twelve keeps
    // the current maze.
}

void NetworkManager::SetRoomProperties() {
    // TODO: issue 10 writes the current match settings into "GSD".
}

void NetworkManager::OnRemoteConfigValueChanged() {
    // TODO: issue 10 re-reads the skill ranges of the player's region.
}

void NetworkManager::JoinRandomRoom() {
    // TODO: issue 10 builds JoinRandomRoom.
}

void NetworkManager::QuickPlay() {
    // TODO: issue 10 builds QuickPlay.
}

void NetworkManager::JoinRoomBy(const std::string& roomName, std::function<void()> onRoomFull) {
    // TODO: issue 10 builds JoinRoomBy.
}

void NetworkManager::LeaveRoom(std::function<void()> roomLeftCallback) {
    // TODO: issue 10 leaves the current room; the callback runs once when it has been left.
}

void NetworkManager::JoinInvitedRoom(const std::string& roomName) {
    // TODO: issue 10 builds JoinInvitedRoom.
}

void NetworkManager::SetCustomPlayerProperties(const engine::relay::Player& player, const std::string& status) {
    // TODO: issue 10 builds SetCustomPlayerProperties.
}

std::string NetworkManager::GetRandomMazeName(bool considerRemoteSequence) {
    // TODO: issue 10 returns a maze name, at random or from the remote quick-play sequence.
    return {};
}

void NetworkManager::SetRandomMazeWhileQuickJoin() {
    // TODO: issue 10 builds SetRandomMazeWhileQuickJoin.
}

std::string NetworkManager::GetGameModeFromRoomName(const std::string& roomName) {
    // TODO: issue 10 returns the mode name inside a room name.
    return {};
}

int NetworkManager::GetNumberofPlayerInRoom() const {
    // TODO: issue 10 builds GetNumberofPlayerInRoom.
    return 0;
}

std::vector<engine::relay::Player> NetworkManager::GetPlayerList() const {
    // TODO: issue 10 builds GetPlayerList.
    return {};
}

std::vector<engine::relay::RoomInfo> NetworkManager::GetRoomList() const {
    // TODO: issue 10 builds GetRoomList.
    return {};
}

const engine::relay::Player* NetworkManager::GetMasterPlayerInRoom() const {
    // TODO: issue 10 returns the room's master client; null when there is none.
    return nullptr;
}

void NetworkManager::JoinAnotherRoom() {
    // TODO: issue 10 leaves the current room 2 s later to move on to another.
}

void NetworkManager::OtherRoomJoinProcess() {
    // TODO: issue 10 out of a room: shows the loading screen and moves on to another quick-play room.
}

engine::Sequence NetworkManager::JoinRoomOnLobbyJoined() {
    // TODO: issue 10 returns every second frame, until the relay client is in the lobby; then JoinRandomRoom.
    co_return;
}

void NetworkManager::UpdateRoundTime(engine::TimeSpan remaining) {
    // TODO: issue 10 the master writes the remaining round time to the room.
}

void NetworkManager::MakeMeMasterClient() {
    // TODO: issue 10 asks the relay service to make the local player the master client.
}

void NetworkManager::OnConnected() {
    // TODO: issue 10 builds OnConnected.
}

void NetworkManager::OnConnectedToMaster() {
    // TODO: issue 10 builds OnConnectedToMaster.
}

void NetworkManager::OnJoinedLobby() {
    // TODO: issue 10 builds OnJoinedLobby.
}

void NetworkManager::OnLeftLobby() {
    // TODO: issue 10 builds OnLeftLobby.
}

void NetworkManager::OnConnectFailed(engine::relay::DisconnectCause cause) {
    // TODO: issue 10 builds OnConnectFailed.
}

void NetworkManager::OnDisconnected(engine::relay::DisconnectCause cause) {
    // TODO: issue 10 builds OnDisconnected.
}

void NetworkManager::OnCreatedRoom() {
    // TODO: issue 10 builds OnCreatedRoom.
}

void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
    // TODO: issue 10 builds OnCreateRoomFailed.
}

void NetworkManager::OnJoinedRoom() {
    // TODO: issue 10 builds OnJoinedRoom.
}

void NetworkManager::OnLeftRoom() {
    // TODO: issue 10 builds OnLeftRoom.
}

void NetworkManager::OnJoinRoomFailed(int code, const std::string& message) {
    // TODO: issue 10 builds OnJoinRoomFailed.
}

void NetworkManager::OnJoinRandomFailed(int code, const std::string& message) {
    // TODO: issue 10 builds OnJoinRandomFailed.
}

void NetworkManager::OnMasterClientSwitched(const engine::relay::Player& newMaster) {
    // TODO: issue 10 builds OnMasterClientSwitched.
}

void NetworkManager::OnRoomListUpdate(const std::vector<engine::relay::RoomInfo>& rooms) {
    // TODO: issue 10 builds OnRoomListUpdate.
}

void NetworkManager::OnRoomPropertiesUpdate(const engine::relay::Properties& changed) {
    // TODO: issue 10 builds OnRoomPropertiesUpdate.
}

void NetworkManager::OnCustomAuthenticationFailed(const std::string& message) {
    // TODO: issue 10 builds OnCustomAuthenticationFailed.
}

void NetworkManager::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) {
    // TODO: issue 10 builds OnCustomAuthenticationResponse.
}

void NetworkManager::LobbyJoinedSteps() {
    // TODO: issue 10 the lobby-joined steps, 0.1 s after the lobby is joined.
}

void NetworkManager::ConnectionFailedSteps() {
    // TODO: issue 10 the steps after a connection attempt failed.
}

void NetworkManager::DisconnectionSteps() {
    // TODO: issue 10 the steps after the connection closed.
}

engine::Sequence NetworkManager::WaitForSceneLoaded() {
    // TODO: issue 10 returns unloads the online match scene if one is loaded, then loads the menu scene.
    co_return;
}

// ---- PhotonLauncher ----

void PhotonLauncher::Connect(int regionCode) {
    // TODO: issue 10 connected already: joins a random room with no expectations. Otherwise AuthenticateUser.
}

void PhotonLauncher::AuthenticateUser(int regionCode) {
    // TODO: issue 10 sets the login (a social-network user with the account service's short-lived ticket, or none) and
    // connects to the region.
}

// ---- NetworkManagerEventRegister ----

void NetworkManagerEventRegister::RegisterMethods() {
    // TODO: issue 10 adds the settings holder's OnGameStartDataReceived to NetworkManager::gameStartDataReceived.
}

void NetworkManagerEventRegister::UnRegisterMethods() {
    // TODO: issue 10 removes it again.
}

}  // namespace net
