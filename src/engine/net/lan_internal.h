#pragma once
// What the LAN server and client share inside the layer: the two kinds of connection and the
// reading of frames.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/net/wire/endpoint.h"
#include "engine/net/lan.h"

namespace engine::lan::detail {

/// Splits a packet into type and body; false when the length field does not match the packet.
bool Unframe(std::span<const std::uint8_t> packet, std::uint16_t& type, std::span<const std::uint8_t>& body);

/// A link over a socket: one peer of an endpoint.
class RemoteConnection final : public Connection {
public:
    RemoteConnection(net::Endpoint& endpoint, net::PeerId peer) : endpoint_(&endpoint), peer_(peer) {}
    bool Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel) override;
    void Disconnect() override;
    bool IsConnected() const override { return endpoint_ != nullptr; }
    net::PeerId Peer() const { return peer_; }
    /// The endpoint has gone or the peer has left: nothing more is sent.
    void Drop() { endpoint_ = nullptr; }

private:
    net::Endpoint* endpoint_;
    net::PeerId peer_;
};

/// The host's link between its own server and client: a frame sent on one side is handled on the
/// other inside the send.
class LocalConnection final : public Connection {
public:
    using Deliver = LanServer::LocalDeliver;
    explicit LocalConnection(Deliver deliver) : deliver_(std::move(deliver)) {}
    bool Send(std::uint16_t type, const net::Writer& body, std::uint8_t channel) override;
    void Disconnect() override;
    bool IsConnected() const override { return static_cast<bool>(deliver_); }
    void Drop() { deliver_ = nullptr; }
    /// Called by Disconnect, once, to tell both sides.
    std::function<void()> onDisconnect;

private:
    Deliver deliver_;
};

/// The delivery of a channel: 1 and 3 are unreliable, the others reliable and ordered.
net::Delivery DeliveryOf(std::uint8_t channel);

/// The component of `object` whose class is exactly `cls`, the first one; null when none.
LanBehaviour* ComponentOfClass(SceneObject& object, std::type_index cls);

/// The frame handler tables and the dispatch of one received frame: the connection's own
/// handler first, then the role's; an unknown type is dropped.
void Dispatch(Connection& from, std::uint16_t type, std::uint8_t channel, std::span<const std::uint8_t> body,
              const std::unordered_map<std::uint16_t, Handler>& roleHandlers);

/// The layer's hands on an identity's roles.
struct IdentityAccess {
    static void SetServer(NetIdentity& id, bool on, Connection* toClient) {
        id.isServer_ = on;
        id.connectionToClient_ = toClient;
    }
    static void SetClient(NetIdentity& id, bool on, Connection* toServer) {
        id.isClient_ = on;
        id.connectionToServer_ = toServer;
    }
    static void SetOwner(NetIdentity& id, bool localPlayer, bool authority, short controllerId) {
        id.isLocalPlayer_ = localPlayer;
        id.hasAuthority_ = authority;
        id.playerControllerId_ = controllerId;
    }
    static void SetConnectionToClient(NetIdentity& id, Connection* c, short controllerId) {
        id.connectionToClient_ = c;
        id.playerControllerId_ = controllerId;
    }
    static double& LastSend(LanBehaviour& b) { return b.lastSendTime_; }
};

/// The LAN behaviours of an object, in component order: the order their states travel in.
std::vector<LanBehaviour*> BehavioursOf(SceneObject& object);

/// The hash two peers must agree on: every class with its declared channel.
std::uint32_t CompatibilityHash();

}  // namespace engine::lan::detail
