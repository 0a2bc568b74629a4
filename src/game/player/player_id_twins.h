#pragma once
// The transport twins of an avatar's identity: PlayerIdPhoton in a relay room, PlayerIdLokar on the
// LAN. They carry the player's name, social-network id, avatar name and team, and give the id every
// device knows the avatar by (the relay view id, or the LAN network id).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/player_id.h"

namespace player {

/// The identity relay twin, beside the avatar's view. Its calls are buffered for late joiners.
class PlayerIdPhoton : public net::RelayTwin, public IPlayerIdParticipant {
public:
    PlayerIdPhoton();

    std::string setPlayerNameMethodName;        ///< "SetReceivedPlayerName"
    std::string setPlayerFbIdMethodName;        ///< "SetReceivedPlayerFbId"
    std::string setPlayerAvatarNameMethodName;  ///< "SetReceivedPlayerAvatarName"
    std::string setPlayerTeamIdMethodName;      ///< "RpcSetReceivedPlayerTeamId"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This device is the room's master client.
    bool IsServer() const;
    const std::shared_ptr<PlayerIdMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerIdMediator> mediator) override { _mediator = std::move(mediator); }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    void SendPlayerNameClientMethod(const std::string& name) override;
    void SendPlayerIdClientMethod(int id) override;
    void SendPlayerColorClientMethod(const engine::Color& color) override;
    void SendPlayerAvatarNameClientMethod(const std::string& avatarName) override;
    void SendPlayerFbId(const std::string& fbId) override;
    void SendPlayerTeamId(int teamId) override;
    void SetReceivedPlayerName(const std::string& name) override;
    void SetReceivedPlayerId(int id) override;
    void RpcSetReceivedPlayerTeamId(int teamId) override;
    void SetReceivedPlayerColor(const engine::Color& color) override;
    void SetReceivedPlayerAvatarName(const std::string& avatarName) override;
    void SetReceivedPlayerFbId(const std::string& fbId) override;
    /// The avatar's view id.
    int Id() const override;

    // --- arrivals -------------------------------------------------------------------------
    /// From the view's owner or the master client (or the master just replaced).
    void SetReceivedPlayerName(const engine::relay::MessageInfo& info, const std::string& name);
    /// From the master client (or the master just replaced) only.
    void RpcSetReceivedPlayerTeamId(const engine::relay::MessageInfo& info, int teamId);
    /// From the view's owner only.
    void SetReceivedPlayerAvatarName(const engine::relay::MessageInfo& info, const std::string& avatarName);
    /// From the view's owner only.
    void SetReceivedPlayerFbId(const engine::relay::MessageInfo& info, const std::string& fbId);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerIdMediator> _mediator;
};

/// The identity LAN twin: five synchronised variables written on the server (name, id, colour,
/// avatar name, social-network id), commands that ask the server to write them, and the team id
/// as a client call.
class PlayerIdLokar : public net::LanTwin<PlayerIdLokar>, public IPlayerIdParticipant {
public:
    static constexpr std::string_view kClassName = "PlayerIdLokar";
    static constexpr std::uint8_t kChannel = 4;

    /// Dirty bits of the synchronised variables, in declaration order.
    static constexpr std::uint32_t kPlayerNameBit = 1;
    static constexpr std::uint32_t kIdBit = 2;
    static constexpr std::uint32_t kColorBit = 4;
    static constexpr std::uint32_t kPlayerAvatarNameBit = 8;
    static constexpr std::uint32_t kFbIdBit = 16;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// This copy is the LAN layer's local player or has authority.
    bool IsLocalPlayer() const override;
    const std::shared_ptr<PlayerIdMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerIdMediator> mediator) override { _mediator = std::move(mediator); }

    /// The five variables: all of them for a new copy, else the dirty mask and the dirty ones.
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    /// A new copy stores the values without hooks; later the hooks run for the set bits.
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendPlayerNameClientMethod(const std::string& name) override;
    void SendPlayerIdClientMethod(int id) override;
    void SendPlayerColorClientMethod(const engine::Color& color) override;
    void SendPlayerAvatarNameClientMethod(const std::string& avatarName) override;
    void SendPlayerFbId(const std::string& fbId) override;
    void SendPlayerTeamId(int teamId) override;
    /// The change hook of playerName.
    void SetReceivedPlayerName(const std::string& name) override;
    /// The change hook of id.
    void SetReceivedPlayerId(int id) override;
    /// The client call body: hands the team on, unless this device is the server.
    void RpcSetReceivedPlayerTeamId(int teamId) override;
    /// The change hook of color.
    void SetReceivedPlayerColor(const engine::Color& color) override;
    /// The change hook of playerAvatarName.
    void SetReceivedPlayerAvatarName(const std::string& avatarName) override;
    /// The change hook of fbId.
    void SetReceivedPlayerFbId(const std::string& fbId) override;
    /// The avatar's LAN network id.
    int Id() const override;

    // --- synchronised variables (written on the server through the setters) ---------------------
    const std::string& playerName() const { return _playerName; }
    int id() const { return _id; }
    const engine::Color& color() const { return _color; }
    const std::string& playerAvatarName() const { return _playerAvatarName; }
    const std::string& fbId() const { return _fbId; }
    /// Each write runs the hook on a host first (outside the hook guard), then stores the value and
    /// sets its dirty bit when it changed.
    void SetPlayerName(const std::string& value);
    void SetId(int value);
    void SetColor(const engine::Color& value);
    void SetPlayerAvatarName(const std::string& value);
    void SetFbId(const std::string& value);

    // --- command bodies (server) ----------------------------------------------------------
    void CmdSendPlayerName(const std::string& name);
    void CmdSendPlayerAvatarName(const std::string& avatarName);
    void CmdSendfbId(const std::string& fbId);
    /// Kept registered; a team id from a remote client is ignored.
    void CmdSendTeamId(int teamId);

    static inline const net::Command<&PlayerIdLokar::CmdSendPlayerName> cmdSendPlayerName{"CmdSendPlayerName"};
    static inline const net::Command<&PlayerIdLokar::CmdSendPlayerAvatarName> cmdSendPlayerAvatarName{
        "CmdSendPlayerAvatarName"};
    static inline const net::Command<&PlayerIdLokar::CmdSendfbId> cmdSendfbId{"CmdSendfbId"};
    static inline const net::Command<&PlayerIdLokar::CmdSendTeamId> cmdSendTeamId{"CmdSendTeamId"};
    static inline const net::ClientCall<&PlayerIdLokar::RpcSetReceivedPlayerTeamId> rpcSetReceivedPlayerTeamId{
        "RpcSetReceivedPlayerTeamId"};

private:
    bool _isAI = false;
    std::string _playerName;
    int _id = 0;
    engine::Color _color{0, 0, 0, 0};
    std::string _playerAvatarName;
    std::string _fbId;
    std::shared_ptr<PlayerIdMediator> _mediator;
};

}  // namespace player
