#pragma once
// The first step of a connection to a listening endpoint that asks for it: a request takes a peer
// slot only once its sender has shown that it receives at the address it sends from. The endpoint
// answers a bare request with a challenge, a cookie that only it can make, for that address and that
// request; the requester sends the same request again with the challenge after it, and only that
// reaches the transport. The endpoint keeps nothing for a request it has not seen proved, so a flood
// of requests from addresses that never answer holds no slot and costs one small answer each.
//
// On the wire, around the transport's own connection request (whose layout connect_gate.cpp reads):
//   challenge, endpoint to requester:  "QM", u8 version, 8-byte cookie (11 bytes, a fifth of a request)
//   proof, requester to endpoint:      the request, then the challenge as it came
// A challenge's first bytes read to the transport as a compressed packet, which it drops, so an
// endpoint that does not know challenges ignores them. A proof of another version, or with a cookie
// that has expired (after 10 to 20 s) or was made for another address or request, is answered with a
// fresh challenge.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::net {

inline constexpr std::uint8_t kConnectGateVersion = 1;
inline constexpr std::size_t kChallengeBytes = 11;
using Challenge = std::array<std::uint8_t, kChallengeBytes>;

/// True when `datagram` is a challenge of this version.
bool IsChallenge(std::span<const std::uint8_t> datagram);

class ConnectGate {
public:
    /// With a random key of its own.
    ConnectGate();

    enum class Verdict : std::uint8_t {
        Pass,       ///< not a connection request: the transport reads it as it came
        Admit,      ///< a proved request: the transport reads its first `requestBytes` only
        Challenge,  ///< an unproved request: `challenge` goes back to its sender, the transport never sees it
        Drop,       ///< something shaped like a request that no transport sends: nobody sees it
    };
    struct Screened {
        Verdict verdict = Verdict::Pass;
        std::size_t requestBytes = 0;
        /// Admit: the request's connection id, its four bytes as they came (as the transport keeps it).
        std::uint32_t connectId = 0;
        Challenge challenge{};
    };
    /// What to do with one datagram from `host`:`port` (as the transport holds them), at `nowMs` on a
    /// steady clock.
    Screened Screen(std::span<const std::uint8_t> datagram, std::uint32_t host, std::uint16_t port,
                    std::uint64_t nowMs) const;

private:
    /// The challenge for a request of that connection id (4 bytes as sent) from that address.
    Challenge Make(const std::uint8_t* connectId, std::uint32_t host, std::uint16_t port, std::uint64_t epoch) const;

    std::array<std::uint8_t, 16> key_{};
};

}  // namespace engine::net
