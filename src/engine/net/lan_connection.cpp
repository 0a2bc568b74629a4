/*
 * Carries messages over the two kinds of link and hands received ones to their handlers. A remote
 * send wraps the body in a four-byte header that Unframe checks and removes, while a local send
 * passes the body straight to the other side. Both refuse the same channels and sizes, so a host
 * meets the same limits as a remote client.
 */
#include "engine/core/log.h"
#include "engine/net/lan_internal.h"

namespace engine::lan::detail {

bool Unframe(std::span<const std::uint8_t> packet, std::uint16_t& type, std::span<const std::uint8_t>& body) {
    if (packet.size() < 4 || packet.size() > kMaxFrameBytes) return false;
    // Length and type are little-endian 16-bit values, and the length leaves out the header. A
    // packet starting 3, 0, 32, 0 must be 7 bytes long and has type 32. The body is a view into
    // the packet, not a copy.
    const std::size_t length = packet[0] | (packet[1] << 8);
    if (length != packet.size() - 4) return false;
    type = static_cast<std::uint16_t>(packet[2] | (packet[3] << 8));
    body = packet.subspan(4);
    return true;
}

net::Delivery DeliveryOf(std::uint8_t channel) {
    return channel == 1 || channel == 3 ? net::Delivery::Unreliable : net::Delivery::Reliable;
}

bool RemoteConnection::Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel) {
    if (!endpoint_ || channel >= kChannelCount || body.Size() + 4 > kMaxFrameBytes) return false;
    const std::vector<std::uint8_t> frame = Frame(type, body.Bytes());
    return endpoint_->Send(peer_, channel, frame, DeliveryOf(channel));
}

void RemoteConnection::Disconnect() {
    if (endpoint_) endpoint_->Disconnect(peer_);
    // The endpoint tells no more about this peer: the role finds it disconnected at its next poll.
    endpoint_ = nullptr;
}

bool LocalConnection::Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel) {
    if (!deliver_ || channel >= kChannelCount || body.Size() + 4 > kMaxFrameBytes) return false;
    Deliver deliver = deliver_;  // a handler may drop this link
    deliver(type, channel, body.Bytes());
    return true;
}

void LocalConnection::Disconnect() {
    if (!deliver_) return;
    // Cleared before the callback runs, so a Disconnect called from inside it returns at once.
    deliver_ = nullptr;
    if (auto tell = std::move(onDisconnect)) tell();
}

LanBehaviour* ComponentOfClass(SceneObject& object, std::type_index cls) {
    for (auto& c : object.Components())
        if (c->Alive() && std::type_index(typeid(*c)) == cls) return dynamic_cast<LanBehaviour*>(c.get());
    return nullptr;
}

void Dispatch(Connection& from, std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body,
              const std::unordered_map<std::uint16_t, Handler>& roleHandlers) {
    const Handler* handler = from.FindHandler(type);
    if (!handler) {
        auto it = roleHandlers.find(type);
        if (it == roleHandlers.end()) return;
        handler = &it->second;
    }
    // The reader and message live only for this call, so a handler must not keep pointers to them.
    net::Reader reader(body);
    Message message{.type = type, .channel = channel, .connection = &from, .reader = &reader};
    const Handler run = *handler;  // the handler may replace the table it came from
    run(message);
}

std::uint32_t CompatibilityHash() {
    std::string text;
    // Two classes A and B on channels 0 and 2 give "A=0;B=2;". A changed name, channel or order
    // changes the hash.
    for (const auto& [name, channel] : LanBehaviour::ClassChannels())
        text += name + "=" + std::to_string(channel) + ";";
    return net::NameHash(text);
}

}  // namespace engine::lan::detail
