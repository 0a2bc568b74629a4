#pragma once
// The transport twins of the player hub, on every copy of an avatar: PlayerManagerPhoton in a
// relay room, PlayerManagerLokar on the LAN. They carry the avatar's kill, death and head-shot
// counts, crouch, jump and climb, the availability and respawn notices and the request to restart
// the round, and answer the hub's two questions: is this copy local, is this device the authority.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/player_participant.h"

namespace player {

/// The hub's relay twin, beside the avatar's view.
class PlayerManagerPhoton : public net::RelayTwin, public IPlayerManagerParticipant {
public:
    PlayerManagerPhoton();

    std::string respawnPlayerMethodName;         ///< "RespawnPlayerRpc"
    std::string receiveKillCountMethodName;      ///< "ReceiveKillCount"
    std::string receiveDeathCountMethodName;     ///< "ReceiveDeathCount"
    std::string receiveHeadShotCountMethodName;  ///< "ReceiveHeadShotCount"
    std::string restartGameMethodName;           ///< "RestartGameRpc", to the master client only
    std::string availabilityMethodName;          ///< "ReceivedAvailabilityMessage"
    std::string crouchingMethodName;             ///< "CrouchingReceived"
    std::string jumpMethodName;                  ///< "JumpReceived"
    std::string climbingMethodName;              ///< "ClimbingReceived"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// Whether the view was this device's when the twin started; false before.
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This device is the room's master client.
    bool IsServer() const override;
    const std::shared_ptr<PlayerManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerManagerMediator> mediator) override { _mediator = std::move(mediator); }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    // --- participant operations: sends leave a local or bot copy only ---------------------------
    void RestartGame() override;
    void RespawnPlayer() override;
    void RespawnPlayerReceived() override;
    void SendKillCount(int killCount) override;
    void ReceiveKillCount(int killCount) override;
    void SendDeathCount(int deathCount) override;
    void SendHeadShotCount(int headShotCount) override;
    void ReceiveDeathCount(int deathCount) override;
    void ReceiveHeadShotCount(int headShotCount) override;
    void SendAvailabilityMessage() override;
    void ReceivedAvailabilityMessage() override;
    void Crouching(bool start) override;
    void Jump() override;
    void CrouchingReceived(bool start) override;
    void JumpReceived() override;
    void Climbing(bool start) override;
    void ClimbingReceived(bool start) override;

    // --- arrivals: act on a remote copy, and only when the view's owner sent them ----------------
    void RespawnPlayerRpc(const engine::relay::MessageInfo& info);
    void ReceiveKillCount(const engine::relay::MessageInfo& info, int killCount);
    void ReceiveDeathCount(const engine::relay::MessageInfo& info, int deathCount);
    void ReceiveHeadShotCount(const engine::relay::MessageInfo& info, int headShotCount);
    void ReceivedAvailabilityMessage(const engine::relay::MessageInfo& info);
    void CrouchingReceived(const engine::relay::MessageInfo& info, bool start);
    void JumpReceived(const engine::relay::MessageInfo& info);
    void ClimbingReceived(const engine::relay::MessageInfo& info, bool start);
    /// On the master client's copy of the asking avatar: the match controller's RpcRestartGame.
    void RestartGameRpc(const engine::relay::MessageInfo& info);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerManagerMediator> _mediator;
};

/// The hub's LAN twin. The counts are synchronised variables held by the server; crouch, jump and
/// climb are synchronised events; the notices are client calls.
class PlayerManagerLokar : public net::LanTwin<PlayerManagerLokar>, public IPlayerManagerParticipant {
public:
    static constexpr std::string_view kClassName = "PlayerManagerLokar";
    static constexpr std::uint8_t kChannel = 4;

    /// Dirty bits of the synchronised counts, in declaration order.
    static constexpr std::uint32_t kKillCountBit = 1;
    static constexpr std::uint32_t kDeathCountBit = 2;
    static constexpr std::uint32_t kHeadshotCountBit = 4;

    engine::Event<void(bool)> EventCrouching;
    engine::Event<void(bool)> EventClimbing;
    engine::Event<void()> EventJump;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This copy runs on the LAN server.
    bool IsServer() const override;
    const std::shared_ptr<PlayerManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerManagerMediator> mediator) override { _mediator = std::move(mediator); }

    /// Subscribes CrouchingReceived, JumpReceived and ClimbingReceived to the three events.
    void Start() override;
    /// Removes the three subscriptions.
    void OnDestroy() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    /// The three counts: all of them for a new copy, else the dirty mask and the dirty counts.
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    /// A new copy stores the counts without hooks; later the hooks run for the set bits.
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    // --- participant operations ------------------------------------------------------------
    void RestartGame() override;
    void RespawnPlayer() override;
    void RespawnPlayerReceived() override;
    void SendKillCount(int killCount) override;
    void ReceiveKillCount(int killCount) override;
    void SendDeathCount(int deathCount) override;
    void SendHeadShotCount(int headShotCount) override;
    void ReceiveDeathCount(int deathCount) override;
    void ReceiveHeadShotCount(int headShotCount) override;
    void SendAvailabilityMessage() override;
    void ReceivedAvailabilityMessage() override;
    void Crouching(bool start) override;
    void Jump() override;
    void CrouchingReceived(bool start) override;
    void JumpReceived() override;
    void Climbing(bool start) override;
    void ClimbingReceived(bool start) override;

    // --- synchronised counts (written on the server) --------------------------------------------
    int KillCount() const { return _killCount; }
    int DeathCount() const { return _deathCount; }
    int HeadshotCount() const { return _headshotCount; }
    /// Each write runs the hook on a host first (outside the hook guard), then stores the value and
    /// sets its dirty bit when it changed.
    void SetKillCount(int value);
    void SetDeathCount(int value);
    void SetHeadshotCount(int value);

    // --- command bodies (server) ----------------------------------------------------------
    void CmdRespawnRpc();
    void CmdSendKillCount(int killCount);
    void CmdSendDeathCount(int deathCount);
    void CmdSendHeadShotCount(int headShotCount);
    void CmdAvailabilityRpc();
    void CmdCrouching(bool start);
    void CmdJump();
    void CmdClimbing(bool start);
    void CmdRestartGame();
    // --- client call bodies -------------------------------------------------------------
    void RpcRespawnRPC();
    void RpcAvailabilityMessage();

    static inline const net::Command<&PlayerManagerLokar::CmdRespawnRpc> cmdRespawnRpc{"CmdRespawnRpc"};
    static inline const net::Command<&PlayerManagerLokar::CmdSendKillCount> cmdSendKillCount{"CmdSendKillCount"};
    static inline const net::Command<&PlayerManagerLokar::CmdSendDeathCount> cmdSendDeathCount{"CmdSendDeathCount"};
    static inline const net::Command<&PlayerManagerLokar::CmdSendHeadShotCount> cmdSendHeadShotCount{
        "CmdSendHeadShotCount"};
    static inline const net::Command<&PlayerManagerLokar::CmdAvailabilityRpc> cmdAvailabilityRpc{"CmdAvailabilityRpc"};
    static inline const net::Command<&PlayerManagerLokar::CmdCrouching> cmdCrouching{"CmdCrouching"};
    static inline const net::Command<&PlayerManagerLokar::CmdJump> cmdJump{"CmdJump"};
    static inline const net::Command<&PlayerManagerLokar::CmdClimbing> cmdClimbing{"CmdClimbing"};
    static inline const net::Command<&PlayerManagerLokar::CmdRestartGame> cmdRestartGame{"CmdRestartGame"};
    static inline const net::ClientCall<&PlayerManagerLokar::RpcRespawnRPC> rpcRespawnRPC{"RpcRespawnRPC"};
    static inline const net::ClientCall<&PlayerManagerLokar::RpcAvailabilityMessage> rpcAvailabilityMessage{
        "RpcAvailabilityMessage"};

private:
    void RaiseEventCrouching(bool start);
    void RaiseEventClimbing(bool start);
    void RaiseEventJump();

public:
    static inline const net::SyncEvent<&PlayerManagerLokar::RaiseEventCrouching> eventCrouching{"EventCrouching"};
    static inline const net::SyncEvent<&PlayerManagerLokar::RaiseEventClimbing> eventClimbing{"EventClimbing"};
    static inline const net::SyncEvent<&PlayerManagerLokar::RaiseEventJump> eventJump{"EventJump"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    int _killCount = 0;
    int _deathCount = 0;
    int _headshotCount = 0;
    std::shared_ptr<PlayerManagerMediator> _mediator;
};

}  // namespace player
