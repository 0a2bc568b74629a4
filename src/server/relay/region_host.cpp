#include "server/relay/region_host.h"

#include <pthread.h>

#include <chrono>
#include <ctime>

#include "engine/net/wire/endpoint.h"

namespace server::relay {

namespace {
/// The shortest time between two batches of the transport's services, and the most services a batch runs.
constexpr std::chrono::microseconds kGather{1000};
constexpr int kServicesPerBatch = 4;
}  // namespace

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
    impl_->endpoint = engine::net::Endpoint::Listen({host, port}, {.channels = 2,
                                                                   .maxPeers = maxPeers,
                                                                   .timeoutMs = 10000,
                                                                   .maxPacketBytes = engine::relay::kMaxPacketBytes,
                                                                   .socketBufferBytes = 4 * 1024 * 1024,
                                                                   .challengeRequests = true,
                                                                   .maxPeersPerHost = settings_.maxPeersPerAddress});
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

double RegionHost::CpuSeconds() const {
    if (!thread_.joinable()) return 0;
    clockid_t clock;
    timespec used{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0 ||
        clock_gettime(clock, &used) != 0)
        return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void RegionHost::Run() {
    pthread_setname_np(pthread_self(), "relay-region");
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double lastTick = 0;
    auto handle = [&](engine::net::NetEvent& e) {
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
    };
    while (!stop_) {
        // Wait for traffic, take all that has come, then send every answer at once. Each service of
        // the transport walks all of its peers, so with hundreds of them it runs once a batch, never
        // once a packet: a batch gathers for a millisecond, and a few services in a row catch up
        // with a backlog before the periodic work.
        const auto batch = std::chrono::steady_clock::now();
        engine::net::NetEvent e;
        for (int service = 0; service < kServicesPerBatch && impl_->endpoint->Poll(e, service == 0 ? 5 : 0);
             ++service) {
            handle(e);
            while (impl_->endpoint->Next(e)) handle(e);
        }
        if (const double now = seconds(); now - lastTick >= 0.05) {
            lastTick = now;
            impl_->region->Tick(now);
            impl_->ForgetClosed();
            peers_ = impl_->region->Peers();
            rooms_ = impl_->region->Rooms();
        }
        impl_->endpoint->Flush();
        std::this_thread::sleep_until(batch + kGather);
    }
    impl_->endpoint->Flush();
}

}  // namespace server::relay
