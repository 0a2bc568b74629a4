#include "game/player/player_config_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<PlayerConfigPhoton, IPlayerConfigParticipant, IPlayerParticipant>(
        foundation::kRelayTwinOrder) &&
    PlayerConfigPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<PlayerConfigLokar, IPlayerConfigParticipant, IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

PlayerConfigPhoton::PlayerConfigPhoton()
    : _receivePlayerAvatarIdMethodName("ReceivePlayerAvatarId"),
      _receiveEquippedItemsMethodName("ReceiveEquippedItems") {}

bool PlayerConfigPhoton::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    using T = PlayerConfigPhoton;
    static const bool registered = RelayMethods::AddWithSender<T>("ReceivePlayerAvatarId", &T::ReceivePlayerAvatarId) &&
                                   RelayMethods::AddWithSender<T>("ReceiveEquippedItems", &T::ReceiveEquippedItems);
    return registered;
}

// ---- PlayerConfigPhoton ----

void PlayerConfigPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void PlayerConfigPhoton::SendPlayerAvatarId(std::uint8_t avatarId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerConfigPhoton::ReceivePlayerAvatarId(std::uint8_t avatarId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerConfigPhoton::SendEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerConfigPhoton::ReceiveEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerConfigPhoton::ReceivePlayerAvatarId(const engine::relay::MessageInfo& info, std::uint8_t avatarId) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

void PlayerConfigPhoton::ReceiveEquippedItems(const engine::relay::MessageInfo& info,
                                              const std::string& equippedItems) {
    // TODO: issue 10 checks the sender and the copy, then hands the arrival to the mediator.
}

// ---- PlayerConfigLokar ----

bool PlayerConfigLokar::IsLocalPlayer() const {
    // TODO: issue 10 answers whether this copy is the LAN layer's local player or has authority.
    return false;
}

void PlayerConfigLokar::Start() {
    // TODO: issue 10 subscribes ReceivePlayerAvatarId and ReceiveEquippedItems to the two events.
}

void PlayerConfigLokar::OnDestroy() {
    // TODO: issue 10 removes both subscriptions.
}

bool PlayerConfigLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void PlayerConfigLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void PlayerConfigLokar::SendPlayerAvatarId(std::uint8_t avatarId) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerConfigLokar::ReceivePlayerAvatarId(std::uint8_t avatarId) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerConfigLokar::SendEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void PlayerConfigLokar::ReceiveEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void PlayerConfigLokar::CmdSendPlayerAvatarId(std::uint8_t avatarId) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerConfigLokar::CmdSendSendEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 runs the command on the server's copy.
}

void PlayerConfigLokar::RaiseEventSyncPlayerId(std::uint8_t avatarId) {
    // TODO: issue 10 raises the event on this copy.
}

void PlayerConfigLokar::RaiseEventSyncEquippedItems(const std::string& equippedItems) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace player
