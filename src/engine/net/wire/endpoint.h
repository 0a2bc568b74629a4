#pragma once
// One UDP endpoint of game traffic: a listening server or a client, with numbered channels that
// are reliable and ordered or unreliable, connection and disconnection notices, and time-outs.
// The LAN layer and the relay (client and server) are built on it; nothing above them sees the
// library underneath.
//
//   auto server = engine::net::Endpoint::Listen({"127.0.0.1", 0}, {.channels = 5});
//   auto client = engine::net::Endpoint::Open({.channels = 5});
//   const engine::net::PeerId host = client->Connect({"127.0.0.1", server->Port()});
//   ...each frame: for (engine::net::NetEvent e; server->Poll(e);) ...
//   client->Send(host, 0, bytes, engine::net::Delivery::Reliable);
//
// Everything is non-blocking and single-threaded: an endpoint is used from the thread that made
// it. Poll moves traffic both ways; Flush only sends. A packet longer than MaxPacketBytes is
// refused by the sender and dropped by the receiver; a datagram longer than the transport reads
// (4096 bytes) is dropped by the socket itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::net {

struct Address {
    std::string host = "127.0.0.1";  ///< a dotted IPv4 address or a host name
    std::uint16_t port = 0;          ///< 0 when listening: any free port
};

/// A remote end of one endpoint; never reused while the endpoint lives. 0 is none.
using PeerId = std::uint32_t;

enum class Delivery : std::uint8_t {
    Reliable,     ///< arrives once, in order with the channel's other reliable packets
    Unreliable,   ///< may be lost; a late one is dropped in favour of a newer one
    Unsequenced,  ///< may be lost or come out of order
};

struct NetEvent {
    enum class Kind : std::uint8_t { Connected, Disconnected, Received };
    Kind kind = Kind::Received;
    PeerId peer = 0;
    std::uint8_t channel = 0;
    std::vector<std::uint8_t> bytes;  ///< Received only
    /// Connected (server side): the number the client passed to Connect. Disconnected: the
    /// number the other side passed to Disconnect, 0 on a time-out.
    std::uint32_t data = 0;
};

struct EndpointOptions {
    std::uint8_t channels = 1;  ///< 1..32
    std::size_t maxPeers = 64;  ///< connections at once, both ways; further ones are refused
    /// An unanswering peer is disconnected after this long; one whose round trips have been long,
    /// after up to three times as long.
    std::uint32_t timeoutMs = 5000;
    std::size_t maxPacketBytes = 64 * 1024;
    /// The socket's receive and send buffers; 0 keeps the transport's own (256 KiB). A server of
    /// hundreds of peers wants more, so that a moment's pause does not drop what comes meanwhile;
    /// the system caps it (net.core.rmem_max and wmem_max on Linux).
    std::size_t socketBufferBytes = 0;
    /// Listening: a connection request takes a peer slot only once its sender has answered this
    /// end's challenge (engine/net/wire/connect_gate.h), and an address and port hold one peer at a
    /// time: a proved request from one that holds a peer ends that link (Disconnected, data 0) first.
    /// Every endpoint answers the challenges of the ends it connects to.
    bool challengeRequests = false;
    /// Listening: the peers one IP address may hold at once, whatever ports it sends from; a
    /// request past them is dropped. 0 leaves the transport's own limit (4,095).
    std::size_t maxPeersPerHost = 0;
};

class Endpoint {
public:
    /// A server on `bind` (port 0: any free one). Empty when the address cannot be bound.
    static std::unique_ptr<Endpoint> Listen(const Address& bind, const EndpointOptions& options);
    /// An endpoint that only connects out.
    static std::unique_ptr<Endpoint> Open(const EndpointOptions& options);

    virtual ~Endpoint() = default;

    /// Starts a connection; its Connected (or Disconnected, when it fails) event follows. 0 when
    /// the host name does not resolve or no peer slot is free.
    virtual PeerId Connect(const Address& to, std::uint32_t data = 0) = 0;
    /// Queues one packet; false when the peer is unknown, the channel does not exist or the
    /// packet is too long.
    virtual bool Send(PeerId peer, std::uint8_t channel, std::span<const std::uint8_t> bytes, Delivery delivery) = 0;
    /// Ends a connection after its queued packets have gone; `now` drops them and tells the
    /// other side at once. Either way no event about this peer follows on this side.
    virtual void Disconnect(PeerId peer, std::uint32_t data = 0, bool now = false) = 0;
    /// Sends and receives; true with the next event, false when nothing came within `waitMs`.
    virtual bool Poll(NetEvent& event, std::uint32_t waitMs = 0) = 0;
    /// The next event of what Poll has already received, without sending or receiving anything:
    /// a busy server takes a whole batch this way and then sends its answers at once with Flush,
    /// where polling for each packet would walk every peer each time.
    virtual bool Next(NetEvent& event) = 0;
    /// Sends what is queued without waiting for anything.
    virtual void Flush() = 0;

    /// The bound port (a listening endpoint's, or a client's own local one).
    virtual std::uint16_t Port() const = 0;
    /// The peer's address as "a.b.c.d:port", empty when unknown.
    virtual std::string PeerAddress(PeerId peer) const = 0;
    /// The peer's mean round trip, in milliseconds; nullopt when unknown.
    virtual std::optional<std::uint32_t> RoundTripMs(PeerId peer) const = 0;
    virtual std::size_t Connections() const = 0;
    /// The socket, for a thread that waits on many endpoints at once (poll, epoll) before polling
    /// the ones with traffic; only the endpoint reads and writes it.
    virtual int Descriptor() const = 0;
};

}  // namespace engine::net
