/*
 * Sends chat lines between players in a relay room and raises one of two static events when a line
 * arrives, one for room-wide lines and one for direct ones. The static senders go through a single
 * shared peer and quietly do nothing when none is found. Each line carries the local player's
 * actor number, which the receiving end compares with the sender the relay reports before raising
 * the event. The row type at the end shows a player's name with a toggle.
 */
#include "game/hud/photon_chat_peer.h"

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace hud {

engine::Static<engine::Event<PhotonChatPeer::MessageHandler>> PhotonChatPeer::messageReceived;
engine::Static<engine::Event<PhotonChatPeer::MessageHandler>> PhotonChatPeer::broadcastMessageReceived;
engine::Static<engine::Ref<PhotonChatPeer>> PhotonChatPeer::_instance;

namespace {

engine::relay::RelayClient& Client() { return engine::relay::RelayClient::Of(engine::Device::Current()); }

/// The room's player the relay names as a call's sender; null when it is not in the room.
const engine::relay::Player* Sender(const engine::relay::MessageInfo& info, engine::relay::PlayerArg claimed) {
    // The line names its writer; only the writer the relay saw may be named.
    if (info.senderActor == 0 || claimed.actorNumber != info.senderActor) return nullptr;
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!room) return nullptr;
    // The result points into the room's own player list, so use it at once and don't store it.
    for (const engine::relay::Player& p : room->players)
        if (p.actorNumber == info.senderActor) return &p;
    return nullptr;
}

// Without a local player the number is 0. Sender() then drops the line: a claim of 0 against a
// relay sender of 3 does not match.
engine::relay::PlayerArg Me() {
    const engine::relay::Player* me = Client().LocalPlayer();
    return {me ? me->actorNumber : 0};
}

}  // namespace

bool PhotonChatPeer::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    // The static initialiser registers both names on the first call only; later calls return the
    // stored result.
    static const bool registered =
        RelayMethods::AddWithSender<PhotonChatPeer>("ReceiveBroadcastMessageRpc",
                                                    &PhotonChatPeer::ReceiveBroadcastMessageRpc) &&
        RelayMethods::AddWithSender<PhotonChatPeer>("ReceiveMessageRpc", &PhotonChatPeer::ReceiveMessageRpc);
    return registered;
}

// ---- PhotonChatPeer ----

PhotonChatPeer* PhotonChatPeer::instance() {
    if (PhotonChatPeer* peer = _instance.Get().Get()) return peer;
    std::vector<PhotonChatPeer*> found = engine::FindObjectsOfType<PhotonChatPeer>();
    if (found.empty()) return nullptr;
    _instance = found.front();
    return found.front();
}

void PhotonChatPeer::Awake() {
    RegisterRelayMethods();
    // The first peer to wake keeps the slot while it lives; a later one does not replace it.
    if (!_instance.Get().Get()) _instance = this;
}

void PhotonChatPeer::BroadcastMessageInRoom(const std::string& message) {
    if (PhotonChatPeer* peer = instance())
        peer->Call(peer->receiveBroadcastMessageMethod, engine::relay::RpcTarget::All, Me(), message);
}

void PhotonChatPeer::SendMessage(const engine::relay::Player* player, const std::string& message) {
    PhotonChatPeer* peer = instance();
    if (!player || !peer) return;
    if (engine::relay::RelayView* view = peer->View())
        view->RpcTo(peer->receiveMessageMethod, player->actorNumber, Me(), message);
}

// Makes one direct call per entry, so a player listed twice gets the line twice and an empty list
// sends nothing.
void PhotonChatPeer::SendMessage(const std::vector<engine::relay::Player>* players, const std::string& message) {
    if (!players) return;
    for (const engine::relay::Player& p : *players) SendMessage(&p, message);
}

void PhotonChatPeer::EnableChatPeer(bool enable) {
    if (PhotonChatPeer* peer = instance()) peer->Object().SetActive(enable);
}

void PhotonChatPeer::ReceiveBroadcastMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                                                const std::string& message) {
    if (const engine::relay::Player* from = Sender(info, sender)) broadcastMessageReceived.Get()(*from, message);
}

void PhotonChatPeer::ReceiveMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                                       const std::string& message) {
    if (const engine::relay::Player* from = Sender(info, sender)) messageReceived.Get()(*from, message);
}

// ---- ChatingPlayer ----

void ChatingPlayer::RefreshData() {
    if (engine::Text* name = playerName.Get()) name->text = player.nickName;
    // A refreshed row starts unticked, whatever its earlier state.
    if (engine::Toggle* toggle = playerToggle.Get()) toggle->SetIsOn(false);
}

void ChatingPlayer::OnToggleChanged(bool on) {
    if (engine::Image* image = bg.Get()) image->SetEnabled(on);
}

}  // namespace hud
