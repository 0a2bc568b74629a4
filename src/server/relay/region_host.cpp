#include "server/relay/region_host.h"

#include <chrono>

#include "engine/net/wire/endpoint.h"

namespace server::relay {

struct RegionHost::Impl : Region::Outbox {
    std::unique_ptr<engine::net::Endpoint> endpoint;
    std::unique_ptr<Region> region;

    void Send(PeerId peer, std::uint8_t channel, std::vector<std::uint8_t> bytes) override {
        endpoint->Send(peer, channel, bytes,
                       channel == engine::relay::kStreamChannel ? engine::net::Delivery::Unreliable
                                                                : engine::net::Delivery::Reliable);
    }
    void Close(PeerId peer) override {
        endpoint->Disconnect(peer);
        closing.push_back(peer);
    }
    /// The endpoint tells nothing more of a peer this side closed: the region forgets it here.
    void ForgetClosed() {
        while (!closing.empty()) {
            const PeerId peer = closing.back();
            closing.pop_back();
            region->OnDisconnect(peer);
        }
    }
    std::vector<PeerId> closing;
};

RegionHost::RegionHost(RegionSettings settings) : settings_(std::move(settings)) {}

RegionHost::~RegionHost() { Stop(); }

bool RegionHost::Start(const std::string& host, std::uint16_t port, std::size_t maxPeers) {
    if (thread_.joinable()) return true;
    impl_ = std::make_unique<Impl>();
    impl_->endpoint = engine::net::Endpoint::Listen(
        {host, port}, {.channels = 2, .maxPeers = maxPeers, .timeoutMs = 10000, .maxPacketBytes = 16 * 1024});
    if (!impl_->endpoint) return false;
    port_ = impl_->endpoint->Port();
    impl_->region = std::make_unique<Region>(settings_, *impl_);
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void RegionHost::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    impl_.reset();
}

void RegionHost::Run() {
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double lastTick = 0;
    while (!stop_) {
        engine::net::NetEvent e;
        if (impl_->endpoint->Poll(e, 5)) {
            switch (e.kind) {
                case engine::net::NetEvent::Kind::Connected:
                    impl_->region->OnConnect(e.peer);
                    break;
                case engine::net::NetEvent::Kind::Disconnected:
                    impl_->region->OnDisconnect(e.peer);
                    break;
                case engine::net::NetEvent::Kind::Received:
                    impl_->region->OnReceive(e.peer, e.channel, e.bytes, seconds());
                    break;
            }
            impl_->ForgetClosed();
        }
        if (const double now = seconds(); now - lastTick >= 0.05) {
            lastTick = now;
            impl_->region->Tick(now);
            peers_ = impl_->region->Peers();
            rooms_ = impl_->region->Rooms();
            impl_->endpoint->Flush();
        }
    }
    impl_->endpoint->Flush();
}

}  // namespace server::relay
