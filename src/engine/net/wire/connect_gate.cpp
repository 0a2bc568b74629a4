#include "engine/net/wire/connect_gate.h"

#include <enet/enet.h>
#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace engine::net {

namespace {

constexpr std::uint8_t kMagic[2] = {'Q', 'M'};
/// A cookie holds for the epoch it was made in and the next one.
constexpr std::uint64_t kEpochMs = 10000;

static_assert(crypto_shorthash_BYTES == kChallengeBytes - 3 && crypto_shorthash_KEYBYTES == 16);
// The transport drops what it takes for a compressed packet (it has no compressor): so does an
// endpoint that does not know challenges.
static_assert((kMagic[0] << 8 & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0);

/// Where a datagram is the transport's connection request to no peer yet: its length and the
/// request's connection id.
struct Request {
    std::size_t bytes = 0;
    const std::uint8_t* connectId = nullptr;  ///< 4 bytes as sent
};
bool ReadRequest(std::span<const std::uint8_t> d, Request& out) {
    if (d.size() < sizeof(enet_uint16)) return false;
    const unsigned field = static_cast<unsigned>(d[0]) << 8 | d[1];
    if ((field & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
        (field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0)
        return false;
    const std::size_t header =
        (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
    if (d.size() <= header || (d[header] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
    out.bytes = header + sizeof(ENetProtocolConnect);
    if (d.size() < out.bytes) {
        out.bytes = 0;  // cut short: no request at all
        return true;
    }
    out.connectId = d.data() + header + offsetof(ENetProtocolConnect, connectID);
    return true;
}

}  // namespace

bool IsChallenge(std::span<const std::uint8_t> datagram) {
    return datagram.size() == kChallengeBytes && datagram[0] == kMagic[0] && datagram[1] == kMagic[1] &&
           datagram[2] == kConnectGateVersion;
}

ConnectGate::ConnectGate() {
    if (sodium_init() < 0) std::abort();
    randombytes_buf(key_.data(), key_.size());
}

Challenge ConnectGate::Make(const std::uint8_t* connectId, std::uint32_t host, std::uint16_t port,
                            std::uint64_t epoch) const {
    std::uint8_t in[4 + 4 + 2 + 8];
    std::memcpy(in, connectId, 4);
    std::memcpy(in + 4, &host, 4);
    std::memcpy(in + 8, &port, 2);
    std::memcpy(in + 10, &epoch, 8);
    Challenge c{kMagic[0], kMagic[1], kConnectGateVersion};
    crypto_shorthash(c.data() + 3, in, sizeof in, key_.data());
    return c;
}

ConnectGate::Screened ConnectGate::Screen(std::span<const std::uint8_t> datagram, std::uint32_t host,
                                          std::uint16_t port, std::uint64_t nowMs) const {
    Request request;
    if (!ReadRequest(datagram, request)) return {};
    const std::size_t bytes = request.bytes;
    if (bytes == 0 || (datagram.size() != bytes && datagram.size() != bytes + kChallengeBytes))
        return {.verdict = Verdict::Drop};
    const std::uint64_t epoch = nowMs / kEpochMs;
    const Challenge fresh = Make(request.connectId, host, port, epoch);
    if (datagram.size() == bytes + kChallengeBytes) {
        const auto proof = datagram.subspan(bytes);
        for (const std::uint64_t e : {epoch, epoch - 1}) {
            const Challenge c = e == epoch ? fresh : Make(request.connectId, host, port, e);
            if (sodium_memcmp(c.data(), proof.data(), c.size()) == 0) {
                Screened admitted{.verdict = Verdict::Admit, .requestBytes = bytes};
                std::memcpy(&admitted.connectId, request.connectId, sizeof admitted.connectId);
                return admitted;
            }
        }
    }
    return {.verdict = Verdict::Challenge, .requestBytes = bytes, .challenge = fresh};
}

}  // namespace engine::net
