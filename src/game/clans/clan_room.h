#pragma once
// The clan's relay room: joined or created by name when the clan war gathers its members, and
// joined again after every lobby join while preference "ClanRoomname" names one.

#include <map>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/net/relay.h"
#include "engine/scene/object.h"

namespace clans {

class NetworkManager : public engine::Behaviour, public engine::relay::RelayCallbacks {
public:
    static engine::Static<engine::Ref<NetworkManager>> Instance;
    static constexpr const char* kRoomKey = "ClanRoomname";
    static constexpr int kMaxPlayers = 6;

    const std::string& Roomname() const { return roomname; }
    void SetRoomname(std::string value) { roomname = std::move(value); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Joins or creates the clan room (the clan-war screen's room sequence, connected and in a lobby).
    void CreateClanRoom(const std::string& roomname);
    /// Rejoins the remembered clan room; run when a lobby has been joined.
    void RejoinClanRoom();

    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnConnectedToMaster() override;
    void OnConnectFailed(engine::relay::DisconnectCause cause) override;
    void OnCreatedRoom() override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) override;
    void OnDisconnected(engine::relay::DisconnectCause cause) override;
    void OnLeftLobby() override;
    void OnLeftRoom() override;
    void OnMasterClientSwitched(const engine::relay::Player& newMaster) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnRoomPropertiesUpdate(const engine::relay::Properties& changed) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnPlayerEnteredRoom(const engine::relay::Player& player) override;
    void OnPlayerLeftRoom(const engine::relay::Player& player) override;
    void OnPlayerPropertiesUpdate(const engine::relay::Player& player,
                                  const engine::relay::Properties& changed) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;

private:
    std::string roomname;
    /// The clan room this object asked to join or create, until the relay answers: a join that
    /// finds no such room creates it, and a create that finds it made meanwhile joins it.
    std::string joinOrCreate;
};

}  // namespace clans
