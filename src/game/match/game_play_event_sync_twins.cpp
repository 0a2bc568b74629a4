/*
 * Carries award totals from the owning copy of an avatar to the other copies, over a relay room or
 * the LAN. The relay twin calls a method by name on all members. The LAN twin sends a command,
 * whose handler sends a synchronised event that each copy listens to from Start to OnDestroy. Both
 * paths end in a guard that keeps the owner and copies marked as bots from storing what arrives,
 * then pass the count to the mediator.
 */
#include "game/match/game_play_event_sync_twins.h"

#include "game/foundation/interface_helper.h"

namespace match {

namespace {
// The relay method is registered only if the interface registration returned true, because &&
// stops at the first false.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<GamePlayEventSyncPhoton, IGamePlayEventSyncParticipant,
                                          player::IPlayerParticipant>(foundation::kRelayTwinOrder) &&
    GamePlayEventSyncPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<GamePlayEventSyncLokar, IGamePlayEventSyncParticipant,
                                          player::IPlayerParticipant>(foundation::kLanTwinOrder);
}  // namespace

// Must equal the name given in RegisterRelayMethods, since the call finds its receiver by this
// text.
GamePlayEventSyncPhoton::GamePlayEventSyncPhoton() : receiveGameEventCountMethodName("ReceiveGameEventCount") {}

bool GamePlayEventSyncPhoton::RegisterRelayMethods() {
    // The function-local static makes the registration run once, however often this is called.
    static const bool registered = engine::relay::RelayMethods::AddWithSender<GamePlayEventSyncPhoton>(
        "ReceiveGameEventCount", &GamePlayEventSyncPhoton::ReceiveGameEventCount);
    return registered;
}

// ---- GamePlayEventSyncPhoton ----

bool GamePlayEventSyncPhoton::IsLocalPlayer() const { return ViewIsMine(); }

void GamePlayEventSyncPhoton::SendGameEventCount(const std::string& eventName, int count) {
    // The target includes the sender itself; its own message is dropped by the guard in
    // ReceiveGameEventCount.
    if (ViewIsMine() || _isAI) Call(receiveGameEventCountMethodName, engine::relay::RpcTarget::All, eventName, count);
}

void GamePlayEventSyncPhoton::ReceiveGameEventCount(const std::string& eventName, int count) {
    // The owner already stored the total before sending it. Without a mediator the count is
    // dropped.
    if (!ViewIsMine() && !_isAI && _mediator) _mediator->ReceiveGameEventCount(eventName, count);
}

void GamePlayEventSyncPhoton::ReceiveGameEventCount(const engine::relay::MessageInfo& info,
                                                    const std::string& eventName, int count) {
    // Only the member who owns the avatar's view speaks for its awards.
    if (FromOwner(info)) ReceiveGameEventCount(eventName, count);
}

// ---- GamePlayEventSyncLokar ----

bool GamePlayEventSyncLokar::IsLocalPlayer() const { return isLocalPlayer() || hasAuthority(); }

void GamePlayEventSyncLokar::Start() {
    // Registered under this as owner, which is what lets OnDestroy remove it. The lambda holds a
    // bare this, so the subscription must not outlive the object.
    EventSendGamePlayEventData.Add(
        this, [this](const std::string& eventName, int count) { ReceiveGameEventCount(eventName, count); });
}

void GamePlayEventSyncLokar::OnDestroy() { EventSendGamePlayEventData.RemoveAll(this); }

bool GamePlayEventSyncLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    return LanBehaviour::OnSerialize(writer, initialState);  // no variables: the empty state
}

void GamePlayEventSyncLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    LanBehaviour::OnDeserialize(reader, initialState);
}

void GamePlayEventSyncLokar::SendGameEventCount(const std::string& eventName, int count) {
    if (!net::ClientOnly(
            "void Drovenk.QuellaMorne.Gameplaycode.GamePlayEventSyncLokar::SendGameEventCount(string,int)"))
        return;
    // A bot has no local player behind it, so its flag is accepted in place of ownership.
    if (IsLocalPlayer() || _isAI) cmdSendGamePlayEventData.Send(*this, eventName, count);
}

void GamePlayEventSyncLokar::ReceiveGameEventCount(const std::string& eventName, int count) {
    if (!IsLocalPlayer() && !_isAI && _mediator) _mediator->ReceiveGameEventCount(eventName, count);
}

void GamePlayEventSyncLokar::CmdSendGamePlayEventData(const std::string& eventName, int count) {
    // Also passes whether this copy's event has a subscriber, which holds once Start has run here.
    eventSendGamePlayEventData.Send(*this, !EventSendGamePlayEventData.Empty(), eventName, count);
}

void GamePlayEventSyncLokar::RaiseEventSendGamePlayEventData(const std::string& eventName, int count) {
    // The handler bound to the synchronised event; through the subscription made in Start it leads
    // to ReceiveGameEventCount.
    EventSendGamePlayEventData(eventName, count);
}

}  // namespace match
