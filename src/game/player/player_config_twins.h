#pragma once
// The transport twins of an avatar's outfit: PlayerConfigPhoton in a relay room, PlayerConfigLokar
// on the LAN. The owning copy sends its equipped-items text (and, unused, an avatar id); remote
// copies dress themselves from it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/net/relay.h"
#include "game/net/twin.h"
#include "game/player/player_config.h"

namespace player {

/// The outfit relay twin, beside the avatar's view.
class PlayerConfigPhoton : public net::RelayTwin, public IPlayerConfigParticipant {
public:
    PlayerConfigPhoton();

    std::string _receivePlayerAvatarIdMethodName;  ///< "ReceivePlayerAvatarId"
    std::string _receiveEquippedItemsMethodName;   ///< "ReceiveEquippedItems"

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    const std::shared_ptr<PlayerConfigMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerConfigMediator> mediator) override { _mediator = std::move(mediator); }

    /// Reads the view's ownership into the local flag.
    void Start() override;

    void SendPlayerAvatarId(std::uint8_t avatarId) override;
    void ReceivePlayerAvatarId(std::uint8_t avatarId) override;
    void SendEquippedItems(const std::string& equippedItems) override;
    void ReceiveEquippedItems(const std::string& equippedItems) override;

    // --- arrivals: act on a remote copy, and only when the view's owner sent them ----------------
    void ReceivePlayerAvatarId(const engine::relay::MessageInfo& info, std::uint8_t avatarId);
    void ReceiveEquippedItems(const engine::relay::MessageInfo& info, const std::string& equippedItems);

    static bool RegisterRelayMethods();

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    std::shared_ptr<PlayerConfigMediator> _mediator;
};

/// The outfit LAN twin: commands to the server, which raises the two events on every client.
class PlayerConfigLokar : public net::LanTwin<PlayerConfigLokar>, public IPlayerConfigParticipant {
public:
    static constexpr std::string_view kClassName = "PlayerConfigLokar";
    static constexpr std::uint8_t kChannel = 0;

    using SyncPlayerId = void(std::uint8_t);
    using SyncEquippedItem = void(const std::string&);
    engine::Event<SyncPlayerId> EventSyncPlayerId;
    engine::Event<SyncEquippedItem> EventSyncEquippedItems;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    /// This copy is the LAN layer's local player or has authority.
    bool IsLocalPlayer() const override;
    const std::shared_ptr<PlayerConfigMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerConfigMediator> mediator) override { _mediator = std::move(mediator); }

    /// Subscribes ReceivePlayerAvatarId and ReceiveEquippedItems to the two events.
    void Start() override;
    /// Removes both subscriptions.
    void OnDestroy() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    void SendPlayerAvatarId(std::uint8_t avatarId) override;
    void ReceivePlayerAvatarId(std::uint8_t avatarId) override;
    void SendEquippedItems(const std::string& equippedItems) override;
    void ReceiveEquippedItems(const std::string& equippedItems) override;

    void CmdSendPlayerAvatarId(std::uint8_t avatarId);
    void CmdSendSendEquippedItems(const std::string& equippedItems);

    static inline const net::Command<&PlayerConfigLokar::CmdSendPlayerAvatarId> cmdSendPlayerAvatarId{
        "CmdSendPlayerAvatarId"};
    static inline const net::Command<&PlayerConfigLokar::CmdSendSendEquippedItems> cmdSendSendEquippedItems{
        "CmdSendSendEquippedItems"};

private:
    void RaiseEventSyncPlayerId(std::uint8_t avatarId);
    void RaiseEventSyncEquippedItems(const std::string& equippedItems);

public:
    static inline const net::SyncEvent<&PlayerConfigLokar::RaiseEventSyncPlayerId> eventSyncPlayerId{
        "EventSyncPlayerId"};
    static inline const net::SyncEvent<&PlayerConfigLokar::RaiseEventSyncEquippedItems> eventSyncEquippedItems{
        "EventSyncEquippedItems"};

private:
    bool _isAI = false;
    std::shared_ptr<PlayerConfigMediator> _mediator;
};

}  // namespace player
