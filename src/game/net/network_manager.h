#pragma once
// The relay side of online play. NetworkManager follows the relay client: the connection, the lobby
// "distributedLobby", creating, finding and joining rooms, the room's properties and its life until
// the device leaves. PhotonLauncher connects to a region; NetworkManagerEventRegister hands the
// settings of a joined room to the match settings holder.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/net/broadcast_data.h"
#include "game/net/internet_connection_checker.h"

namespace net {

/// An inclusive range of skill buckets that matchmaking looks in.
struct PlayerDistributionParams {
    int minKillRatio = 0;
    int maxKillRatio = 0;
};

class NetworkManager : public engine::Behaviour, public engine::relay::RelayCallbacks {
public:
    static engine::Static<engine::Ref<NetworkManager>> Instance;

    /// The name of the room this device created last; empty after a failed creation.
    std::string roomname;
    const std::string& Roomname() const { return roomname; }
    std::vector<PlayerDistributionParams> _playerDistributionParams;
    std::uint8_t MaxPlayersPerRoom = 4;
    /// The players the waiting room counted at its last check.
    int totalReadyPlayers = 0;
    /// Run and cleared when the relay lobby is joined (the invitation popup's join).
    std::function<void()> JoinedButtonAction;
    /// Run and cleared when the relay lobby is joined (the dashboard's quick play).
    std::function<void()> QuickJoinButtonAction;
    /// The current room was entered by quick play.
    bool IsQuickJoin = false;
    /// The player is joining an existing room rather than creating one.
    bool IsPlay = false;
    /// The waiting room already started the match of the current room.
    bool gameIsGoingToStartAlreadyCalled = false;
    bool isExitedFromOnline = false;  ///< set by DisconnectPhoton: the coming disconnection was asked for
    /// The connection closed without the player leaving; read and cleared by the menu's return.
    bool openDisconnectPopup = false;
    /// The relay client is connected.
    bool connectedToRelay = false;
    /// Raised with the JSON text of the room property "GSD" when a joined room's properties are read.
    engine::Event<void(const std::string&)> gameStartDataReceived;
    /// Social-network ids of the saved friends, last sent for the friends' status query.
    std::vector<std::string> _photonFbUserid;
    /// Kept from a named join; nothing runs it.
    std::function<void()> actionOnRoomfull;
    /// Run once when the room has been left.
    std::function<void()> _roomLeftCallback;

    void Awake() override;
    /// Registers for the relay client's events, and parses the skill ranges now and after every
    /// remote-configuration fetch.
    void Start() override;
    void OnDestroy() override;

    // --- connection --------------------------------------------------------------------------
    /// The player's own disconnection from the relay service.
    void DisconnectPhoton();
    void SetPlayerName(const std::string& value);
    void SendFriendsStatusRequestToPhoton();
    void FriendListsFind(const std::vector<std::string>& photonFriendsId);
    /// Raises gameStartDataReceived with the text.
    void OnGameStartDataReceived(const std::string& gameStartData);
    void LoadMainMeunScene();
    /// Waits for the player template, then (unless joining or in quick play) hides the loading screen.
    engine::Sequence WaitTillPrefabLoads();

    // --- rooms and matchmaking ---------------------------------------------------------------
    void CreatePrivateRoom();
    void CreatePublicRoom();
    /// A new initial room property table.
    engine::relay::Properties SetRoomProperty();
    /// Applies a joined room's "maze", "GSD" and "gm". A maze name that is not one of the twelve
    /// keeps the current maze.
    void SaveRoomProperty();
    /// Writes the current match settings into "GSD".
    void SetRoomProperties();
    /// Re-reads the skill ranges of the player's region.
    void OnRemoteConfigValueChanged();
    void JoinRandomRoom();
    void QuickPlay();
    void JoinRoomBy(const std::string& roomName, std::function<void()> onRoomFull = {});
    /// Leaves the current room; the callback runs once when it has been left.
    void LeaveRoom(std::function<void()> roomLeftCallback = {});
    void JoinInvitedRoom(const std::string& roomName);
    void SetCustomPlayerProperties(const engine::relay::Player& player, const std::string& status);
    /// A maze name, at random or from the remote quick-play sequence.
    std::string GetRandomMazeName(bool considerRemoteSequence);
    void SetRandomMazeWhileQuickJoin();
    /// The mode name inside a room name.
    static std::string GetGameModeFromRoomName(const std::string& roomName);
    int GetNumberofPlayerInRoom() const;
    std::vector<engine::relay::Player> GetPlayerList() const;
    std::vector<engine::relay::RoomInfo> GetRoomList() const;
    /// The room's master client; null when there is none.
    const engine::relay::Player* GetMasterPlayerInRoom() const;

    // --- room life -----------------------------------------------------------------------
    /// Leaves the current room 2 s later to move on to another.
    void JoinAnotherRoom();
    /// Out of a room: shows the loading screen and moves on to another quick-play room.
    void OtherRoomJoinProcess();
    /// Every second frame, until the relay client is in the lobby; then JoinRandomRoom.
    engine::Sequence JoinRoomOnLobbyJoined();
    /// The master writes the remaining round time to the room.
    void UpdateRoundTime(engine::TimeSpan remaining);
    /// Asks the relay service to make the local player the master client.
    void MakeMeMasterClient();

    // --- relay client events -------------------------------------------------------------
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnLeftLobby() override;
    void OnConnectFailed(engine::relay::DisconnectCause cause) override;
    void OnDisconnected(engine::relay::DisconnectCause cause) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnMasterClientSwitched(const engine::relay::Player& newMaster) override;
    void OnRoomListUpdate(const std::vector<engine::relay::RoomInfo>& rooms) override;
    void OnRoomPropertiesUpdate(const engine::relay::Properties& changed) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) override;

    /// The lobby's filter: the mode, and the skill range that holds the local player's bucket.
    std::string MatchmakingFilter() const;

private:
    /// Asks the relay for a room by name, as this manager's own join.
    void JoinByName(const std::string& roomName);
    /// The rooms this manager asked for by name and has no answer for: a join failure of any
    /// other room (the clan room's, say) is not this manager's to handle.
    std::vector<std::string> joinsAsked;

    void CreateRoom(bool isPrivate);
    /// The lobby-joined steps, 0.1 s after the lobby is joined.
    void LobbyJoinedSteps();
    /// The steps after a connection attempt failed.
    void ConnectionFailedSteps();
    /// The steps after the connection closed.
    void DisconnectionSteps();
    /// Unloads the online match scene if one is loaded, then loads the menu scene.
    engine::Sequence ReturnToMenu();
    void SubscribeSceneLoaded();
    /// Once, for the next scene loaded: starts WaitForSceneLoaded.
    void LoadScene(engine::Scene& scene);
    /// 1 s later, hides the loading screen if it still shows.
    engine::Sequence WaitForSceneLoaded();
    void UnloadScene(engine::Scene& scene);
};

/// Connects to the relay service in a region (4 stands for the saved region).
class PhotonLauncher : public engine::Behaviour {
public:
    /// The first launcher created.
    static engine::Static<engine::Ref<PhotonLauncher>> Instance;
    /// The application version sent with every connection.
    std::string gameVersion;

    void Awake() override;
    /// Connected already: joins a random room with no expectations. Otherwise AuthenticateUser.
    static void Connect(int regionCode);
    /// Sets the login (a social-network user with the account service's short-lived ticket, or
    /// none) and connects to the region. A connection that cannot even be asked for (a region the
    /// service does not have, a login without its token) fails as an unanswered one does.
    void AuthenticateUser(int regionCode);

private:
    static void Refused(engine::relay::DisconnectCause cause);
};

/// Subscribes the match settings holder to the relay room manager's settings-received event.
class NetworkManagerEventRegister : public engine::Behaviour {
public:
    bool _registered = false;

    void OnEnable() override { RegisterMethods(); }
    void OnDisable() override { UnRegisterMethods(); }
    /// Adds the settings holder's OnGameStartDataReceived to NetworkManager::gameStartDataReceived.
    void RegisterMethods();
    /// Removes it again.
    void UnRegisterMethods();
};

}  // namespace net
