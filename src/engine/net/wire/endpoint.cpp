#include "engine/net/wire/endpoint.h"

#include <enet/enet.h>
#ifdef __linux__
#include <linux/filter.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "engine/net/wire/connect_gate.h"

namespace engine::net {

namespace {

void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

bool Resolve(const Address& address, ENetAddress& out) {
    out.port = address.port;
    return enet_address_set_host(&out, address.host.c_str()) == 0;
}

bool SameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

/// The socket drops a datagram longer than the transport reads before anyone sees it. The transport
/// would take each for a failed read and end its service there, one datagram a service, so that a
/// flood of them would stall every peer behind them.
void DropOverlongDatagrams(ENetSocket socket) {
#ifdef __linux__
    constexpr std::uint32_t kUdpHeaderBytes = 8;  // the kernel's filter counts the datagram's header
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, kUdpHeaderBytes + ENET_PROTOCOL_MAXIMUM_MTU, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFF),
    };
    const sock_fprog program{.len = static_cast<unsigned short>(std::size(code)), .filter = code};
    setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
#endif
}

class EnetEndpoint;
/// The endpoint whose transport this thread is servicing: the transport's hook for what it receives
/// has no room for it.
thread_local EnetEndpoint* tServicing = nullptr;

class EnetEndpoint final : public Endpoint {
public:
    EnetEndpoint(ENetHost* host, const EndpointOptions& options) : host_(host), options_(options) {
        host_->maximumPacketSize = options.maxPacketBytes;
        host_->maximumWaitingData = options.maxPacketBytes * 4;
        host_->intercept = &Intercept;
        if (options.challengeRequests) gate_.emplace();
    }
    ~EnetEndpoint() override {
        for (auto& [id, peer] : peers_) enet_peer_reset(peer);
        enet_host_destroy(host_);
    }

    PeerId Connect(const Address& to, std::uint32_t data) override {
        ENetAddress address;
        if (!Resolve(to, address)) return 0;
        ENetPeer* peer = enet_host_connect(host_, &address, options_.channels, data);
        if (!peer) return 0;
        return Adopt(peer);
    }

    bool Send(PeerId id, std::uint8_t channel, std::span<const std::uint8_t> bytes, Delivery delivery) override {
        ENetPeer* peer = Find(id);
        if (!peer || channel >= options_.channels || bytes.size() > options_.maxPacketBytes) return false;
        if (peer->state != ENET_PEER_STATE_CONNECTED) return false;
        enet_uint32 flags = 0;
        if (delivery == Delivery::Reliable) flags = ENET_PACKET_FLAG_RELIABLE;
        if (delivery == Delivery::Unsequenced) flags = ENET_PACKET_FLAG_UNSEQUENCED;
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) return false;
        if (enet_peer_send(peer, channel, packet) != 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }

    void Disconnect(PeerId id, std::uint32_t data, bool now) override {
        ENetPeer* peer = Find(id);
        if (!peer) return;
        Forget(peer);
        if (now) {
            enet_peer_disconnect_now(peer, data);
        } else {
            enet_peer_disconnect_later(peer, data);
        }
    }

    bool Poll(NetEvent& event, std::uint32_t waitMs) override {
        GraceAfterStall();
        if (TakeReplaced(event)) return true;
        const Servicing servicing(this);
        ENetEvent e;
        while (enet_host_service(host_, &e, waitMs) > 0) {
            if (Translate(e, event)) return true;
            waitMs = 0;
        }
        return TakeReplaced(event);
    }

    bool Next(NetEvent& event) override {
        if (TakeReplaced(event)) return true;
        ENetEvent e;
        while (enet_host_check_events(host_, &e) > 0)
            if (Translate(e, event)) return true;
        return false;
    }

    void Flush() override { enet_host_flush(host_); }

    std::uint16_t Port() const override {
        ENetAddress address;
        if (enet_socket_get_address(host_->socket, &address) != 0) return 0;
        return address.port;
    }

    std::string PeerAddress(PeerId id) const override {
        const ENetPeer* peer = Find(id);
        if (!peer) return {};
        char ip[64] = {};
        if (enet_address_get_host_ip(&peer->address, ip, sizeof ip) != 0) return {};
        return std::string(ip) + ":" + std::to_string(peer->address.port);
    }

    std::optional<std::uint32_t> RoundTripMs(PeerId id) const override {
        const ENetPeer* peer = Find(id);
        if (!peer) return std::nullopt;
        return peer->roundTripTime;
    }

    std::size_t Connections() const override {
        return static_cast<std::size_t>(std::count_if(
            peers_.begin(), peers_.end(), [](const auto& p) { return p.second->state == ENET_PEER_STATE_CONNECTED; }));
    }

    int Descriptor() const override { return static_cast<int>(host_->socket); }

private:
    struct Servicing {
        explicit Servicing(EnetEndpoint* e) : outer(tServicing) { tServicing = e; }
        ~Servicing() { tServicing = outer; }
        EnetEndpoint* outer;
    };
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
        EnetEndpoint* self = tServicing;
        return self && self->host_ == host ? self->Screen() : 0;
    }
    /// Each datagram before the transport reads it: 1 when it is not for the transport. A challenge
    /// from where this end connects to is answered with the proof; a listening end that asks for
    /// proofs lets through only proved connection requests, one peer an address.
    int Screen() {
        const std::span<const std::uint8_t> datagram(host_->receivedData, host_->receivedDataLength);
        const ENetAddress from = host_->receivedAddress;
        if (IsChallenge(datagram)) {
            Prove(from, datagram);
            return 1;
        }
        if (!gate_) return 0;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const auto screened = gate_->Screen(datagram, from.host, from.port,
                                            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        switch (screened.verdict) {
            case ConnectGate::Verdict::Pass:
                return 0;
            case ConnectGate::Verdict::Admit:
                if (!MakeRoom(from, screened.connectId)) return 1;
                host_->receivedDataLength = screened.requestBytes;
                return 0;
            case ConnectGate::Verdict::Challenge:
                SendRaw(from, screened.challenge);
                return 1;
            case ConnectGate::Verdict::Drop:
                break;
        }
        return 1;
    }
    /// Sends the connection request to `to` again, with the challenge after it.
    void Prove(const ENetAddress& to, std::span<const std::uint8_t> challenge) {
        for (auto& [id, peer] : peers_) {
            if (peer->state != ENET_PEER_STATE_CONNECTING || !SameAddress(peer->address, to)) continue;
            const ENetOutgoingCommand* request = ConnectionRequest(peer);
            if (!request) return;
            const ENetProtocolHeader header{
                .peerID = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                              static_cast<enet_uint16>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)),
                .sentTime = ENET_HOST_TO_NET_16(host_->serviceTime & 0xFFFF)};
            std::uint8_t proof[sizeof header + sizeof(ENetProtocolConnect) + kChallengeBytes];
            std::memcpy(proof, &header, sizeof header);
            std::memcpy(proof + sizeof header, &request->command.connect, sizeof(ENetProtocolConnect));
            std::memcpy(proof + sizeof header + sizeof(ENetProtocolConnect), challenge.data(), kChallengeBytes);
            SendRaw(to, proof);
            return;
        }
    }
    /// The peer's connection request as the transport queued it, sent or not.
    static const ENetOutgoingCommand* ConnectionRequest(ENetPeer* peer) {
        for (ENetList* list : {&peer->sentReliableCommands, &peer->outgoingCommands})
            for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list); it = enet_list_next(it)) {
                const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(it);
                if ((command->command.header.command & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT)
                    return command;
            }
        return nullptr;
    }
    /// Makes room for a proved request from `address`; false when it is one the transport has
    /// already taken (its own resend). An end connects here once at a time, so a peer the address
    /// still holds is one it has left without a word (its socket closed, and the same port given to
    /// a new one): that link ends now, and its Disconnected event comes first.
    bool MakeRoom(const ENetAddress& address, std::uint32_t connectId) {
        for (ENetPeer* p = host_->peers; p < host_->peers + host_->peerCount; ++p) {
            if (p->state == ENET_PEER_STATE_DISCONNECTED || !SameAddress(p->address, address)) continue;
            if (p->connectID == connectId) return false;
            if (const PeerId id = IdOf(p)) {
                Forget(p);
                replaced_.push_back(id);
            }
            enet_peer_reset(p);
        }
        return true;
    }
    bool TakeReplaced(NetEvent& out) {
        if (replaced_.empty()) return false;
        out = NetEvent{.kind = NetEvent::Kind::Disconnected, .peer = replaced_.front()};
        replaced_.erase(replaced_.begin());
        return true;
    }
    void SendRaw(const ENetAddress& to, std::span<const std::uint8_t> bytes) {
        ENetBuffer buffer{.data = const_cast<std::uint8_t*>(bytes.data()), .dataLength = bytes.size()};
        enet_socket_send(host_->socket, &to, &buffer, 1);
    }

    /// After this end went unserviced for long (a long frame, a scene being built), the answers
    /// that came meanwhile still wait in the socket, but the transport counts time-outs before it
    /// reads them, and answers to what it sends only now are still to come: for one time-out's
    /// length after the stall, the time-out is stretched by the stall, so that a peer that does
    /// answer is not dropped.
    void GraceAfterStall() {
        const auto now = std::chrono::steady_clock::now();
        const bool first = lastPoll_ == std::chrono::steady_clock::time_point{};
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastPoll_).count();
        lastPoll_ = now;
        if (!first && gap > static_cast<long long>(options_.timeoutMs / 2)) {
            SetTimeouts(options_.timeoutMs + static_cast<std::uint32_t>(gap));
            stretchedUntil_ = now + std::chrono::milliseconds(options_.timeoutMs);
            stretched_ = true;
        } else if (stretched_ && now >= stretchedUntil_) {
            SetTimeouts(options_.timeoutMs);
            stretched_ = false;
        }
    }
    void SetTimeouts(std::uint32_t ms) {
        for (auto& [id, peer] : peers_) Timeouts(peer, ms);
    }
    /// A peer that stops answering is dropped once its resends are used up and `ms` have passed;
    /// the resends are spaced by its round trip, and a peer whose round trips were long (the
    /// other end stalled a while) has fewer of them within that time, so it gets up to three
    /// times as long: one lost packet after a stall is then resent, not taken for a dead peer.
    static void Timeouts(ENetPeer* peer, std::uint32_t ms) { enet_peer_timeout(peer, 0, ms, 3 * ms); }

    PeerId Adopt(ENetPeer* peer) {
        const PeerId id = ++lastId_;
        peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
        peers_[id] = peer;
        Timeouts(peer, options_.timeoutMs);
        return id;
    }
    static PeerId IdOf(const ENetPeer* peer) {
        return static_cast<PeerId>(reinterpret_cast<std::uintptr_t>(peer->data));
    }
    ENetPeer* Find(PeerId id) const {
        auto it = peers_.find(id);
        return it == peers_.end() ? nullptr : it->second;
    }
    void Forget(ENetPeer* peer) {
        peers_.erase(IdOf(peer));
        peer->data = nullptr;
    }

    bool Translate(const ENetEvent& e, NetEvent& out) {
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = IdOf(e.peer);
                if (id == 0) id = Adopt(e.peer);  // an incoming connection
                out = NetEvent{.kind = NetEvent::Kind::Connected, .peer = id, .data = e.data};
                return true;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const PeerId id = IdOf(e.peer);
                if (id == 0) return false;  // already forgotten by Disconnect
                Forget(e.peer);
                out = NetEvent{.kind = NetEvent::Kind::Disconnected, .peer = id, .data = e.data};
                return true;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const PeerId id = IdOf(e.peer);
                out = NetEvent{.kind = NetEvent::Kind::Received, .peer = id, .channel = e.channelID};
                out.bytes.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                return id != 0;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
        return false;
    }

    ENetHost* host_;
    EndpointOptions options_;
    std::optional<ConnectGate> gate_;
    std::vector<PeerId> replaced_;  ///< peers whose address connected again, to be told as gone
    std::unordered_map<PeerId, ENetPeer*> peers_;
    std::chrono::steady_clock::time_point lastPoll_{};
    std::chrono::steady_clock::time_point stretchedUntil_{};
    bool stretched_ = false;
    PeerId lastId_ = 0;
};

std::unique_ptr<Endpoint> Make(const ENetAddress* bind, const EndpointOptions& options) {
    InitializeOnce();
    const std::uint8_t channels = std::clamp<std::uint8_t>(options.channels, 1, 32);
    EndpointOptions o = options;
    o.channels = channels;
    ENetHost* host = enet_host_create(bind, std::max<std::size_t>(options.maxPeers, 1), channels, 0, 0);
    if (!host) return nullptr;
    DropOverlongDatagrams(host->socket);
    if (options.maxPeersPerHost > 0) host->duplicatePeers = options.maxPeersPerHost;
    if (options.socketBufferBytes > 0) {
        const int bytes = static_cast<int>(std::min<std::size_t>(options.socketBufferBytes, 1u << 30));
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, bytes);
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, bytes);
    }
    return std::make_unique<EnetEndpoint>(host, o);
}

}  // namespace

std::unique_ptr<Endpoint> Endpoint::Listen(const Address& bind, const EndpointOptions& options) {
    InitializeOnce();
    ENetAddress address;
    if (!Resolve(bind, address)) return nullptr;
    return Make(&address, options);
}

std::unique_ptr<Endpoint> Endpoint::Open(const EndpointOptions& options) { return Make(nullptr, options); }

}  // namespace engine::net
