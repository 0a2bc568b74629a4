#pragma once
// The transport twins of the pro-pack effect: PropackEffectorPhoton in a relay room,
// PropackEffectorLokar on the LAN. The local copy sends whether its pro pack is on; the other
// copies switch the pack's look. Only the local flag decides, for sending and for receiving.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/propack_effector.h"

namespace player {

/// The pro-pack relay twin, beside the avatar's view.
class PropackEffectorPhoton : public net::RelayTwin, public IPropackEffectParticipant {
public:
    PropackEffectorPhoton();

    std::string receivePropackStatusMethodName;  ///< "ReceivePropackStatus"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PropackEffectorMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PropackEffectorMediator> mediator) override { _mediator = std::move(mediator); }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    /// Passes to SendPropackStatusMethod.
    void SendPropackStatus(bool enabled) override;
    void ReceivePropackStatus(bool enabled) override;
    /// On the local copy: "ReceivePropackStatus" (enabled) to all.
    void SendPropackStatusMethod(bool enabled);

    /// Arrival: acts on a copy that is not local, and only when the view's owner sent it.
    void ReceivePropackStatus(const engine::relay::MessageInfo& info, bool enabled);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PropackEffectorMediator> _mediator;
};

/// The pro-pack LAN twin: one synchronised bool, written on the server by the command.
class PropackEffectorLokar : public net::LanTwin<PropackEffectorLokar>, public IPropackEffectParticipant {
public:
    static constexpr std::string_view kClassName = "PropackEffectorLokar";
    static constexpr std::uint8_t kChannel = 4;
    static constexpr std::uint32_t kIsPropackEnabledBit = 1;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PropackEffectorMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PropackEffectorMediator> mediator) override { _mediator = std::move(mediator); }

    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    /// The bool alone for a new copy, else the dirty mask and the bool when bit 1 is set.
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    /// Passes to SendPropackStatusMethod.
    void SendPropackStatus(bool enabled) override;
    /// The change hook of the synchronised bool: on a copy that is not local, to the mediator.
    void ReceivePropackStatus(bool enabled) override;
    /// Client only; on the local copy: CmdSendpropackStatus (enabled).
    void SendPropackStatusMethod(bool enabled);

    bool isPropackEnabled() const { return _isPropackEnabled; }
    /// Runs the hook on a host first (outside the hook guard), then stores the value and sets its
    /// dirty bit when it changed.
    void SetIsPropackEnabled(bool value);

    void CmdSendpropackStatus(bool enabled);
    static inline const net::Command<&PropackEffectorLokar::CmdSendpropackStatus> cmdSendpropackStatus{
        "CmdSendpropackStatus"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    bool _isPropackEnabled = false;
    std::shared_ptr<PropackEffectorMediator> _mediator;
};

}  // namespace player
