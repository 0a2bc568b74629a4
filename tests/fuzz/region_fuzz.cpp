// A relay region fed a sequence of events from four peers: connections, disconnections, ticks
// and packets. Each step of the input is a byte (bits 0-2: what happens, bits 3-4: which peer,
// bit 5: the channel) and, for a packet, the packet. Peers 1 to 3 are connected at the start.
// Whatever comes, the region answers only connected peers, with whole messages of the protocol.

#include <cstdlib>
#include <set>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "server/relay/region.h"

namespace {

using namespace engine::relay;
using server::relay::PeerId;
using server::relay::Region;

/// The host's side: what the region sends, checked; a peer it closes is gone at once.
struct Host : Region::Outbox {
    std::set<PeerId> connected;
    std::vector<PeerId> closing;
    void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) override {
        if (!connected.count(peer) || bytes.empty() || channel > kStreamChannel) std::abort();
        if (bytes[0] < static_cast<std::uint8_t>(ServerOp::Welcome) ||
            bytes[0] > static_cast<std::uint8_t>(ServerOp::Pong))
            std::abort();
    }
    void Close(PeerId peer) override { closing.push_back(peer); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Host host;
    Region region({.appVersion = "1.0",
                   .verifyTicket = [](const std::string& id, const std::string& t) { return t == "proof-of-" + id; }},
                  host);
    auto connect = [&](PeerId p) {
        host.connected.insert(p);
        region.OnConnect(p);
    };
    auto disconnect = [&](PeerId p) {
        host.connected.erase(p);
        region.OnDisconnect(p);
    };
    for (PeerId p : {1u, 2u, 3u}) connect(p);
    double now = 0;
    fuzz::Input in(data, size);
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const PeerId peer = 1 + ((how >> 3) & 3);
        switch (how & 7) {
            case 0:
                if (!host.connected.count(peer)) connect(peer);
                break;
            case 1:
                if (host.connected.count(peer)) disconnect(peer);
                break;
            case 2:
                now += in.Byte() / 8.0;
                region.Tick(now);
                break;
            default: {
                const auto packet = in.Packet();
                now += 0.001;
                if (host.connected.count(peer)) region.OnReceive(peer, (how >> 5) & 1, packet, now);
                break;
            }
        }
        for (PeerId p : std::exchange(host.closing, {}))
            if (host.connected.count(p)) disconnect(p);
    }
    if (region.Peers() != host.connected.size()) std::abort();
    return 0;
}
