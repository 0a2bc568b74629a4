/*
 * Carries a player's avatar id and equipped-items text between the copies of an avatar, over a
 * relay room or the LAN. Both twins test PlayerTwinRules before sending and again before handing
 * an arrival to the mediator. The relay path is a call by method name, an owner check, then the
 * plain Receive method. The LAN path is a command to the server, a sync event raised from there,
 * and a local event that reaches Receive only while Start's subscriptions stand.
 */
#include "game/player/player_config_twins.h"

#include "game/foundation/interface_helper.h"

namespace player {

namespace {
// Initialising this constant performs the registration. The && means the relay methods are added
// only when the interface registration returned true.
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
    // The function-local static adds the methods once, and later calls return the first result.
    // These names must match the strings set in the constructor, because Call finds the receiver
    // by name.
    static const bool registered = RelayMethods::AddWithSender<T>("ReceivePlayerAvatarId", &T::ReceivePlayerAvatarId) &&
                                   RelayMethods::AddWithSender<T>("ReceiveEquippedItems", &T::ReceiveEquippedItems);
    return registered;
}

// ---- PlayerConfigPhoton ----

void PlayerConfigPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void PlayerConfigPhoton::SendPlayerAvatarId(std::uint8_t avatarId) {
    // _isLocalPlayer is false until Start has read the view's ownership, so the answer here
    // depends on Start having run.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(_receivePlayerAvatarIdMethodName, engine::relay::RpcTarget::All, avatarId);
}

void PlayerConfigPhoton::ReceivePlayerAvatarId(std::uint8_t avatarId) {
    // An arrival without a mediator is dropped, not kept for later.
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->ReceivePlayerAvatarId(avatarId);
}

void PlayerConfigPhoton::SendEquippedItems(const std::string& equippedItems) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend())
        Call(_receiveEquippedItemsMethodName, engine::relay::RpcTarget::All, equippedItems);
}

void PlayerConfigPhoton::ReceiveEquippedItems(const std::string& equippedItems) {
    if (net::PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && _mediator)
        _mediator->ReceiveEquippedItems(equippedItems);
}

// What an avatar wears is its owner's to say: a call from anyone else is ignored.

void PlayerConfigPhoton::ReceivePlayerAvatarId(const engine::relay::MessageInfo& info, std::uint8_t avatarId) {
    // Without the info argument this picks the one-parameter overload, which applies the receive
    // rule and the mediator check.
    if (FromOwner(info)) ReceivePlayerAvatarId(avatarId);
}

void PlayerConfigPhoton::ReceiveEquippedItems(const engine::relay::MessageInfo& info,
                                              const std::string& equippedItems) {
    if (FromOwner(info)) ReceiveEquippedItems(equippedItems);
}

// ---- PlayerConfigLokar ----

namespace {
std::string LokarSignature(std::string_view method, std::string_view parameters) {
    return "void Drovenk.QuellaMorne.Gameplaycode.PlayerConfigLokar::" + std::string(method) + "(" +
           std::string(parameters) + ")";
}
}  // namespace

// Asked afresh on each call, unlike the relay twin's stored flag, so a change of authority counts
// at once.
bool PlayerConfigLokar::IsLocalPlayer() const { return isLocalPlayer() || hasAuthority(); }

// Until these subscriptions exist, a raised sync event finds no Receive method of this twin to
// call.
void PlayerConfigLokar::Start() {
    EventSyncPlayerId.Add(this, &PlayerConfigLokar::ReceivePlayerAvatarId);
    EventSyncEquippedItems.Add(this, &PlayerConfigLokar::ReceiveEquippedItems);
}

// Mirrors Start pair by pair; a subscription added there needs its removal here.
void PlayerConfigLokar::OnDestroy() {
    EventSyncPlayerId.Remove(this, &PlayerConfigLokar::ReceivePlayerAvatarId);
    EventSyncEquippedItems.Remove(this, &PlayerConfigLokar::ReceiveEquippedItems);
}

bool PlayerConfigLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // No synchronised state: the empty mask after the first time, and nothing to send.
    if (!initialState) writer.Packed(0);
    return false;
}

void PlayerConfigLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // Consumes the one packed value OnSerialize writes after the initial state, so that the reader
    // stays aligned for whatever follows.
    if (!initialState) reader.Packed();
}

void PlayerConfigLokar::SendPlayerAvatarId(std::uint8_t avatarId) {
    if (!net::ClientOnly(LokarSignature("SendPlayerAvatarId", "byte"))) return;
    if (!net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend()) return;
    // The server raises the event directly. Any other copy sends the command, whose handler raises
    // the same event on the server, so both routes end alike.
    if (isServer())
        eventSyncPlayerId.Send(*this, !EventSyncPlayerId.Empty(), avatarId);
    else
        cmdSendPlayerAvatarId.Send(*this, avatarId);
}

void PlayerConfigLokar::ReceivePlayerAvatarId(std::uint8_t avatarId) {
    if (net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MayReceive() && _mediator)
        _mediator->ReceivePlayerAvatarId(avatarId);
}

void PlayerConfigLokar::SendEquippedItems(const std::string& equippedItems) {
    if (!net::ClientOnly(LokarSignature("SendEquippedItems", "string"))) return;
    if (!net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MaySend()) return;
    if (isServer())
        eventSyncEquippedItems.Send(*this, !EventSyncEquippedItems.Empty(), equippedItems);
    else
        cmdSendSendEquippedItems.Send(*this, equippedItems);
}

void PlayerConfigLokar::ReceiveEquippedItems(const std::string& equippedItems) {
    if (net::PlayerTwinRules{IsLocalPlayer(), _isAI}.MayReceive() && _mediator)
        _mediator->ReceiveEquippedItems(equippedItems);
}

void PlayerConfigLokar::CmdSendPlayerAvatarId(std::uint8_t avatarId) {
    eventSyncPlayerId.Send(*this, !EventSyncPlayerId.Empty(), avatarId);
}

void PlayerConfigLokar::CmdSendSendEquippedItems(const std::string& equippedItems) {
    eventSyncEquippedItems.Send(*this, !EventSyncEquippedItems.Empty(), equippedItems);
}

// The sync event's arrival point: it fires the local event, which leads to ReceivePlayerAvatarId.
void PlayerConfigLokar::RaiseEventSyncPlayerId(std::uint8_t avatarId) { EventSyncPlayerId(avatarId); }

void PlayerConfigLokar::RaiseEventSyncEquippedItems(const std::string& equippedItems) {
    EventSyncEquippedItems(equippedItems);
}

}  // namespace player
