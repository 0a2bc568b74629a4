#pragma once
// The transport twins of an avatar's award counters: GamePlayEventSyncPhoton in a relay room,
// GamePlayEventSyncLokar on the LAN. The owning copy sends each award's new total by name; every
// other copy stores it for the end-of-round scoreboard.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/net/relay.h"
#include "game/match/game_play_event_sync.h"
#include "game/net/twin.h"

namespace match {

/// The award relay twin, beside the avatar's view. The local test reads the view each time.
class GamePlayEventSyncPhoton : public net::RelayTwin, public IGamePlayEventSyncParticipant {
public:
    GamePlayEventSyncPhoton();

    std::string receiveGameEventCountMethodName;  ///< "ReceiveGameEventCount"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// The avatar's view belongs to this device.
    bool IsLocalPlayer() const override;
    const std::shared_ptr<GamePlayEventSyncMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GamePlayEventSyncMediator> mediator) override { _mediator = std::move(mediator); }

    void SendGameEventCount(const std::string& eventName, int count) override;
    void ReceiveGameEventCount(const std::string& eventName, int count) override;

    /// Arrival: acts on a copy neither owned nor a bot, and only when the view's owner sent it.
    void ReceiveGameEventCount(const engine::relay::MessageInfo& info, const std::string& eventName, int count);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    std::shared_ptr<GamePlayEventSyncMediator> _mediator;
};

/// The award LAN twin: a command to the server, which raises the event on every client.
class GamePlayEventSyncLokar : public net::LanTwin<GamePlayEventSyncLokar>, public IGamePlayEventSyncParticipant {
public:
    static constexpr std::string_view kClassName = "GamePlayEventSyncLokar";
    static constexpr std::uint8_t kChannel = 0;

    engine::Event<void(const std::string&, int)> EventSendGamePlayEventData;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// This copy is the LAN layer's local player or has authority.
    bool IsLocalPlayer() const override;
    const std::shared_ptr<GamePlayEventSyncMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GamePlayEventSyncMediator> mediator) override { _mediator = std::move(mediator); }

    /// Subscribes ReceiveGameEventCount to the event.
    void Start() override;
    /// Removes the subscription.
    void OnDestroy() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendGameEventCount(const std::string& eventName, int count) override;
    void ReceiveGameEventCount(const std::string& eventName, int count) override;

    void CmdSendGamePlayEventData(const std::string& eventName, int count);
    static inline const net::Command<&GamePlayEventSyncLokar::CmdSendGamePlayEventData> cmdSendGamePlayEventData{
        "CmdSendGamePlayEventData"};

private:
    void RaiseEventSendGamePlayEventData(const std::string& eventName, int count);

public:
    static inline const net::SyncEvent<&GamePlayEventSyncLokar::RaiseEventSendGamePlayEventData>
        eventSendGamePlayEventData{"EventSendGamePlayEventData"};

private:
    bool _isAI = false;
    std::shared_ptr<GamePlayEventSyncMediator> _mediator;
};

}  // namespace match
