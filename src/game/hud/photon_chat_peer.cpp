#include "game/hud/photon_chat_peer.h"

namespace hud {

engine::Static<engine::Event<PhotonChatPeer::MessageHandler>> PhotonChatPeer::messageReceived;
engine::Static<engine::Event<PhotonChatPeer::MessageHandler>> PhotonChatPeer::broadcastMessageReceived;
engine::Static<engine::Ref<PhotonChatPeer>> PhotonChatPeer::_instance;

bool PhotonChatPeer::RegisterRelayMethods() {
    using engine::relay::RelayMethods;
    static const bool registered =
        RelayMethods::AddWithSender<PhotonChatPeer>("ReceiveBroadcastMessageRpc",
                                                    &PhotonChatPeer::ReceiveBroadcastMessageRpc) &&
        RelayMethods::AddWithSender<PhotonChatPeer>("ReceiveMessageRpc", &PhotonChatPeer::ReceiveMessageRpc);
    return registered;
}

// ---- PhotonChatPeer ----

PhotonChatPeer* PhotonChatPeer::instance() {
    // TODO: issue 10 returns the peer in use; when none is registered, the first one found in the scene.
    return nullptr;
}

void PhotonChatPeer::Awake() {
    // TODO: issue 10 registers itself when no peer is registered yet.
}

void PhotonChatPeer::BroadcastMessageInRoom(const std::string& message) {
    // TODO: issue 10 a line to every player of the room, the sender included.
}

void PhotonChatPeer::SendMessage(const engine::relay::Player* player, const std::string& message) {
    // TODO: issue 10 a line to one player; nothing when the player is missing.
}

void PhotonChatPeer::SendMessage(const std::vector<engine::relay::Player>* players, const std::string& message) {
    // TODO: issue 10 a line to each player of the list in order; nothing when the list is missing.
}

void PhotonChatPeer::EnableChatPeer(bool enable) {
    // TODO: issue 10 shows or hides the peer's object.
}

void PhotonChatPeer::ReceiveBroadcastMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                                                const std::string& message) {
    // TODO: issue 10 "ReceiveBroadcastMessageRpc": dropped unless the sender argument is the sender the relay reports.
}

void PhotonChatPeer::ReceiveMessageRpc(const engine::relay::MessageInfo& info, engine::relay::PlayerArg sender,
                                       const std::string& message) {
    // TODO: issue 10 "ReceiveMessageRpc": the same test.
}

// ---- ChatingPlayer ----

void ChatingPlayer::RefreshData() {
    // TODO: issue 10 the name is the player's nickname; the toggle goes off.
}

void ChatingPlayer::OnToggleChanged(bool on) {
    // TODO: issue 10 the highlight shows exactly while the toggle is on.
}

}  // namespace hud
