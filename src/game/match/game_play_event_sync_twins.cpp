#include "game/match/game_play_event_sync_twins.h"

#include "game/foundation/interface_helper.h"

namespace match {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<GamePlayEventSyncPhoton, IGamePlayEventSyncParticipant,
                                          player::IPlayerParticipant>(foundation::kRelayTwinOrder) &&
    GamePlayEventSyncPhoton::RegisterRelayMethods();
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<GamePlayEventSyncLokar, IGamePlayEventSyncParticipant,
                                          player::IPlayerParticipant>(foundation::kLanTwinOrder);
}  // namespace

GamePlayEventSyncPhoton::GamePlayEventSyncPhoton() : receiveGameEventCountMethodName("ReceiveGameEventCount") {}

bool GamePlayEventSyncPhoton::RegisterRelayMethods() {
    static const bool registered = engine::relay::RelayMethods::AddWithSender<GamePlayEventSyncPhoton>(
        "ReceiveGameEventCount", &GamePlayEventSyncPhoton::ReceiveGameEventCount);
    return registered;
}

// ---- GamePlayEventSyncPhoton ----

bool GamePlayEventSyncPhoton::IsLocalPlayer() const {
    // TODO: issue 10 answers whether the avatar's view belongs to this device.
    return false;
}

void GamePlayEventSyncPhoton::SendGameEventCount(const std::string& eventName, int count) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void GamePlayEventSyncPhoton::ReceiveGameEventCount(const std::string& eventName, int count) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void GamePlayEventSyncPhoton::ReceiveGameEventCount(const engine::relay::MessageInfo& info,
                                                    const std::string& eventName, int count) {
    // TODO: issue 10 arrival: acts on a copy neither owned nor a bot, and only when the view's owner sent it.
}

// ---- GamePlayEventSyncLokar ----

bool GamePlayEventSyncLokar::IsLocalPlayer() const {
    // TODO: issue 10 answers whether this copy is the LAN layer's local player or has authority.
    return false;
}

void GamePlayEventSyncLokar::Start() {
    // TODO: issue 10 subscribes ReceiveGameEventCount to the event.
}

void GamePlayEventSyncLokar::OnDestroy() {
    // TODO: issue 10 removes the subscription.
}

bool GamePlayEventSyncLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void GamePlayEventSyncLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void GamePlayEventSyncLokar::SendGameEventCount(const std::string& eventName, int count) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void GamePlayEventSyncLokar::ReceiveGameEventCount(const std::string& eventName, int count) {
    // TODO: issue 10 hands the arrival to the mediator on a copy that may act on it.
}

void GamePlayEventSyncLokar::CmdSendGamePlayEventData(const std::string& eventName, int count) {
    // TODO: issue 10 runs the command on the server's copy.
}

void GamePlayEventSyncLokar::RaiseEventSendGamePlayEventData(const std::string& eventName, int count) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace match
