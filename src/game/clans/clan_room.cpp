/*
 * Gets the player into the clan's relay room by trying to join it by name first and creating it
 * only if the relay reports that it does not exist. The requests return at once and the outcome
 * arrives in the relay callbacks, so joinOrCreate carries the wanted name from CreateClanRoom to
 * OnJoinRoomFailed. The name is also stored in the preferences, from which OnJoinedLobby rejoins
 * the room. The remaining callbacks only log.
 */
#include "game/clans/clan_room.h"

#include "engine/storage/preferences.h"
#include "game/clans/clan_panel.h"
#include "game/foundation/debug_helper.h"

namespace clans {

engine::Static<engine::Ref<NetworkManager>> NetworkManager::Instance;

namespace {

using foundation::DebugHelper;
namespace relay = engine::relay;

relay::RelayClient& Client() { return relay::RelayClient::Of(engine::Device::Current()); }

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

relay::RoomOptions ClanRoomOptions() {
    relay::RoomOptions options;
    options.maxPlayers = NetworkManager::kMaxPlayers;
    options.isVisible = true;
    options.isOpen = true;
    return options;
}

}  // namespace

void NetworkManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

void NetworkManager::OnEnable() { Client().AddCallbackTarget(Object(), *this); }

// Dropping the pending name means that a join failure reported after enabling again cannot create
// a room from an old request.
void NetworkManager::OnDisable() {
    Client().RemoveCallbackTarget(*this);
    joinOrCreate.clear();
}

void NetworkManager::CreateClanRoom(const std::string& name) {
    relay::RelayClient& client = Client();
    if (!client.IsConnected() || !client.InLobby()) return;
    // Join first; OnJoinRoomFailed creates the room when there is none yet.
    joinOrCreate = name;
    // joinOrCreate is set before this call so that the failure callback finds the name whenever it
    // comes.
    client.JoinRoom(name);
    roomname = name;
    Prefs().SetString(kRoomKey, name);
}

// joinOrCreate is not set here, so with no other request pending a failed rejoin is logged and
// creates nothing.
void NetworkManager::RejoinClanRoom() {
    relay::RelayClient& client = Client();
    if (!client.IsConnected() || !client.InLobby() || !Prefs().HasKey(kRoomKey)) return;
    DebugHelper::Log("Key Found...");
    client.JoinRoom(Prefs().GetString(kRoomKey));
    DebugHelper::Log("Rejoin Called...");
}

void NetworkManager::OnJoinedLobby() {
    DebugHelper::Log("Join Lobby.");
    RejoinClanRoom();
}

void NetworkManager::OnJoinedRoom() {
    joinOrCreate.clear();
    DebugHelper::Log("Joined Room.");
    // Runs for every join reported here, whether it came from a create, a rejoin or another
    // caller.
    if (ClanPanel* window = Window()) window->OnPressedCloseClanPanelButton();
}

void NetworkManager::OnJoinRoomFailed(int code, const std::string& message) {
    DebugHelper::Log("Photon Room Join Failed.");
    if (joinOrCreate.empty()) return;
    // Taking the name and clearing it in one step lets a request lead to one create at most. Any
    // failure other than a missing room, such as a full one, ends the request here.
    const std::string name = std::exchange(joinOrCreate, std::string());
    if (code != relay::GameDoesNotExist) return;
    relay::RelayClient& client = Client();
    if (!client.IsConnected() || !client.InLobby()) return;
    client.CreateRoom(name, ClanRoomOptions(), relay::Lobby{});
}

void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
    DebugHelper::Log("Create Room Failed.");
    // Another member made the room between our join and our create: join it after all.
    if (code == relay::GameIdAlreadyExists && !roomname.empty() && Client().InLobby()) Client().JoinRoom(roomname);
}

void NetworkManager::OnConnectedToMaster() { DebugHelper::Log("Connected to Master."); }
void NetworkManager::OnConnectFailed(relay::DisconnectCause) { DebugHelper::Log("Failed to connect to photon."); }
void NetworkManager::OnCreatedRoom() { DebugHelper::Log("Room Created."); }
void NetworkManager::OnCustomAuthenticationFailed(const std::string& message) {
    DebugHelper::Log("Custom Authentication failed :" + message);
}
void NetworkManager::OnCustomAuthenticationResponse(const std::map<std::string, std::string>&) {
    DebugHelper::Log("Authentication Response.");
}
void NetworkManager::OnDisconnected(relay::DisconnectCause cause) {
    // A disconnect the client asked for writes one log line; an unexpected one writes two.
    if (cause != relay::DisconnectCause::ClientRequest && cause != relay::DisconnectCause::None)
        DebugHelper::Log("Connection fails.");
    DebugHelper::Log("Disconnected From Photon.");
}
void NetworkManager::OnLeftLobby() { DebugHelper::Log("Left Lobby."); }
void NetworkManager::OnLeftRoom() { DebugHelper::Log("Left Room"); }
void NetworkManager::OnMasterClientSwitched(const relay::Player&) { DebugHelper::Log("Master Client Switched."); }
void NetworkManager::OnRoomPropertiesUpdate(const relay::Properties&) {
    DebugHelper::Log("Custom Room Property Change.");
}
void NetworkManager::OnPlayerEnteredRoom(const relay::Player&) { DebugHelper::Log("New Player Connected."); }
void NetworkManager::OnPlayerLeftRoom(const relay::Player&) { DebugHelper::Log("Player Disconnected."); }
void NetworkManager::OnPlayerPropertiesUpdate(const relay::Player&, const relay::Properties&) {
    DebugHelper::Log("Player Property change.");
}
void NetworkManager::OnJoinRandomFailed(int, const std::string&) { DebugHelper::Log("Random room Joined Failed."); }

}  // namespace clans
