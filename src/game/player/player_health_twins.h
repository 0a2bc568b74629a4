#pragma once
// The transport twins of an avatar's health: PlayerHealthPhoton in a relay room, PlayerHealthLokar
// on the LAN. The owning copy sends its health and armour in percent after a hit; every remote copy
// takes them. Nothing is kept for late joiners.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/player_health.h"

namespace player {

/// The health relay twin, beside the avatar's view.
class PlayerHealthPhoton : public net::RelayTwin, public IPlayerHealthParticipant {
public:
    PlayerHealthPhoton();

    std::string setHealthMethodName;        ///< "SetHealth"
    std::string setKevlarHealthMethodName;  ///< "SetKevlarHealth"
    std::string setAmmoShooterMethodName;   ///< "SetLastAmmoShooter"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PlayerHealthMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerHealthMediator> mediator) override { _mediator = std::move(mediator); }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    void SetHealth(float health) override;
    void SetKevlarHealth(float armour) override;
    void SendPlayerHealthData(float health) override;
    void SendPlayerKevlarHealthData(float armour) override;
    void SendLastShooterName(int shooterId) override;
    void SetLastAmmoShooter(int shooterId) override;

    // --- arrivals: act on a remote copy, and only when the view's owner sent them ----------------
    void SetHealth(const engine::relay::MessageInfo& info, float health);
    void SetKevlarHealth(const engine::relay::MessageInfo& info, float armour);
    void SetLastAmmoShooter(const engine::relay::MessageInfo& info, int shooterId);

    static bool RegisterRelayMethods();

private:
    net::PlayerTwinRules Rules() const;

    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerHealthMediator> _mediator;
};

/// The health LAN twin: commands to the server, which raises the health and armour events (and
/// answers the last-shooter command with a client call). It has no synchronised variables.
class PlayerHealthLokar : public net::LanTwin<PlayerHealthLokar>, public IPlayerHealthParticipant {
public:
    static constexpr std::string_view kClassName = "PlayerHealthLokar";
    static constexpr std::uint8_t kChannel = 4;

    using PlayerHealthChanged = void(float);
    engine::Event<PlayerHealthChanged> EventPlayerHealthChanged;
    engine::Event<PlayerHealthChanged> EventPlayerKevlarHealthChanged;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PlayerHealthMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerHealthMediator> mediator) override { _mediator = std::move(mediator); }

    /// Subscribes SetHealth and SetKevlarHealth to the two events.
    void Start() override;
    /// Removes both subscriptions.
    void OnDestroy() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SetHealth(float health) override;
    void SetKevlarHealth(float armour) override;
    void SendPlayerHealthData(float health) override;
    void SendPlayerKevlarHealthData(float armour) override;
    void SendLastShooterName(int shooterId) override;
    void SetLastAmmoShooter(int shooterId) override;

    void CmdSyncPlayerHealth(float health);
    void CmdSyncPlayerKevlarHealth(float armour);
    void CmdSendLastShooterName(int shooterId);
    void RpcSetLastAmmoShooter(int shooterId);

    static inline const net::Command<&PlayerHealthLokar::CmdSyncPlayerHealth> cmdSyncPlayerHealth{
        "CmdSyncPlayerHealth"};
    static inline const net::Command<&PlayerHealthLokar::CmdSyncPlayerKevlarHealth> cmdSyncPlayerKevlarHealth{
        "CmdSyncPlayerKevlarHealth"};
    static inline const net::Command<&PlayerHealthLokar::CmdSendLastShooterName> cmdSendLastShooterName{
        "CmdSendLastShooterName"};
    static inline const net::ClientCall<&PlayerHealthLokar::RpcSetLastAmmoShooter> rpcSetLastAmmoShooter{
        "RpcSetLastAmmoShooter"};

private:
    net::PlayerTwinRules Rules() const;
    void RaiseEventPlayerHealthChanged(float health);
    void RaiseEventPlayerKevlarHealthChanged(float armour);

public:
    static inline const net::SyncEvent<&PlayerHealthLokar::RaiseEventPlayerHealthChanged> eventPlayerHealthChanged{
        "EventPlayerHealthChanged"};
    static inline const net::SyncEvent<&PlayerHealthLokar::RaiseEventPlayerKevlarHealthChanged>
        eventPlayerKevlarHealthChanged{"EventPlayerKevlarHealthChanged"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerHealthMediator> _mediator;
};

}  // namespace player
