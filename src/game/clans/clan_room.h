#pragma once
// The clan's relay room: joined or created by name when the clan war gathers its members, and
// joined again after every lobby join while preference "ClanRoomname" names one.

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

private:
    std::string roomname;
};

}  // namespace clans
