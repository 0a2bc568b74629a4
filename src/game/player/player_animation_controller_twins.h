#pragma once
// The transport twins of an avatar's animation: PlayerAnimationControllerPhoton in a relay room,
// PlayerAnimationControllerLokar on the LAN. The owning copy sends animation triggers (and, unused,
// the locomotion pair); remote copies play them on their third-person model.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/player_animation_controller.h"

namespace player {

/// The animation relay twin, beside the avatar's view.
class PlayerAnimationControllerPhoton : public net::RelayTwin, public IPlayerAnimationControllerParticipant {
public:
    PlayerAnimationControllerPhoton();

    std::string changeAnimationMethodName;  ///< "ChangeAnimation"
    std::string setParametersMethodName;    ///< "SetReceivedAnimationParameterValues"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PlayerAnimationControllerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerAnimationControllerMediator> mediator) override {
        _mediator = std::move(mediator);
    }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    void SendAnimationParametersClientMethod(float horizontal, float vertical) override;
    void ChangeAnimationClientMethod(const std::string& triggerName) override;
    void SetReceivedAnimationParameterValues(float horizontal, float vertical) override;
    void ChangeAnimation(const std::string& triggerName) override;

    // --- arrivals: act on a copy neither local nor a bot, sent by the view's owner ---------------
    void SetReceivedAnimationParameterValues(const engine::relay::MessageInfo& info, float horizontal, float vertical);
    void ChangeAnimation(const engine::relay::MessageInfo& info, const std::string& triggerName);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerAnimationControllerMediator> _mediator;
};

/// The animation LAN twin: commands to the server, which raises the two events on every client.
class PlayerAnimationControllerLokar : public net::LanTwin<PlayerAnimationControllerLokar>,
                                       public IPlayerAnimationControllerParticipant {
public:
    static constexpr std::string_view kClassName = "PlayerAnimationControllerLokar";
    static constexpr std::uint8_t kChannel = 0;

    using AnimationChanged = void(const std::string&);
    using AnimationValuesChanged = void(float, float);
    engine::Event<AnimationChanged> EventanimationChanged;
    engine::Event<AnimationValuesChanged> EventAnimationValuesChanged;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PlayerAnimationControllerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerAnimationControllerMediator> mediator) override {
        _mediator = std::move(mediator);
    }

    /// Subscribes ChangeAnimation and SetReceivedAnimationParameterValues to the two events.
    void Start() override;
    /// Removes both subscriptions.
    void OnDestroy() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendAnimationParametersClientMethod(float horizontal, float vertical) override;
    void ChangeAnimationClientMethod(const std::string& triggerName) override;
    void SetReceivedAnimationParameterValues(float horizontal, float vertical) override;
    void ChangeAnimation(const std::string& triggerName) override;

    void CmdSendAnimationParameters(float horizontal, float vertical);
    void CmdChangeAnimation(const std::string& triggerName);

    static inline const net::Command<&PlayerAnimationControllerLokar::CmdSendAnimationParameters>
        cmdSendAnimationParameters{"CmdSendAnimationParameters"};
    static inline const net::Command<&PlayerAnimationControllerLokar::CmdChangeAnimation> cmdChangeAnimation{
        "CmdChangeAnimation"};

private:
    void RaiseEventanimationChanged(const std::string& triggerName);
    void RaiseEventAnimationValuesChanged(float horizontal, float vertical);

public:
    static inline const net::SyncEvent<&PlayerAnimationControllerLokar::RaiseEventanimationChanged>
        eventanimationChanged{"EventanimationChanged"};
    static inline const net::SyncEvent<&PlayerAnimationControllerLokar::RaiseEventAnimationValuesChanged>
        eventAnimationValuesChanged{"EventAnimationValuesChanged"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerAnimationControllerMediator> _mediator;
};

}  // namespace player
