// The first step of a connection to a listening endpoint that asks for it: a request gets through
// only with the challenge that was sent back to its own address, for that request, lately.

#include "engine/net/wire/connect_gate.h"

#include <gtest/gtest.h>

#include "engine/net/connection_request.h"

namespace connect_gate_test {

namespace {

using engine::net::ConnectGate;
using engine::net::IsChallenge;
using engine::net::testing::ConnectionRequest;
using Verdict = ConnectGate::Verdict;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kHost = 0x0100007F;
constexpr std::uint16_t kPort = 40000;
constexpr std::uint64_t kNow = 1'000'000'000;

// A proof is the request with the challenge directly behind it, so in a proof the challenge starts
// at request.size().
Bytes Proved(const Bytes& request, const engine::net::Challenge& challenge) {
    Bytes proof = request;
    proof.insert(proof.end(), challenge.begin(), challenge.end());
    return proof;
}

// The time is an argument of Screen, so a late proof can be tested without waiting. The same proof
// is admitted 10,000 after the challenge was made and refused 20,000 after.
TEST(ConnectGate, ARequestGetsThroughOnlyWithTheChallengeSentBackToItsOwnAddressForItLately) {
    const ConnectGate gate;
    const Bytes request = ConnectionRequest(7);
    const auto first = gate.Screen(request, kHost, kPort, kNow);
    ASSERT_EQ(first.verdict, Verdict::Challenge);
    EXPECT_TRUE(IsChallenge(first.challenge));
    EXPECT_LT(first.challenge.size(), request.size()) << "an answer never outweighs the request";

    const Bytes proof = Proved(request, first.challenge);
    const auto admitted = gate.Screen(proof, kHost, kPort, kNow + 10'000);
    EXPECT_EQ(admitted.verdict, Verdict::Admit);
    EXPECT_EQ(admitted.requestBytes, request.size()) << "the transport reads the request alone";

    struct Case {
        const char* what;
        Bytes datagram;
        std::uint32_t host;
        std::uint16_t port;
        std::uint64_t now;
    };
    const ConnectGate other;
    // Each row changes one thing that the challenge is bound to. A proof that does not hold is
    // answered with a new challenge, so an honest client that was merely slow can try again.
    const Case refused[] = {
        {"from another port", proof, kHost, kPort + 1, kNow},
        {"from another host", proof, kHost + 1, kPort, kNow},
        {"on another request", Proved(ConnectionRequest(8), first.challenge), kHost, kPort, kNow},
        {"twenty seconds on", proof, kHost, kPort, kNow + 20'000},
    };
    for (const Case& c : refused) {
        const auto screened = gate.Screen(c.datagram, c.host, c.port, c.now);
        EXPECT_EQ(screened.verdict, Verdict::Challenge) << c.what;
        EXPECT_NE(screened.challenge, first.challenge) << c.what;
    }
    // Nothing differs here but the gate, so a challenge is good only at the gate that made it.
    EXPECT_EQ(other.Screen(proof, kHost, kPort, kNow).verdict, Verdict::Challenge) << "another endpoint's key";
}

TEST(ConnectGate, OtherTrafficPassesAndWhatOnlyLooksLikeARequestIsDropped) {
    const ConnectGate gate;
    const Bytes request = ConnectionRequest(7);
    // The bytes are taken by value, so every variant starts from an untouched request.
    auto with = [&](std::size_t at, std::uint8_t value, Bytes bytes) {
        bytes.at(at) = value;
        return bytes;
    };
    // One byte is changed in each: the low byte of the peer number, the top byte of the header's
    // flags, and the command. None of them is a plain connection request any more, so the gate
    // lets them by.
    const Bytes toAPeer = with(1, 0x05, request);
    const Bytes compressed = with(0, 0xCF, request);
    const Bytes ping = with(4, 0x85, request);
    // A request is 52 bytes. Thirty are too few, and five zero bytes behind it are too short to be
    // a challenge.
    Bytes cutShort(request.begin(), request.begin() + 30), padded = request;
    padded.resize(request.size() + 5);
    // The third byte of a challenge holds its version. One from another version is answered with a
    // challenge of this gate's own instead of being dropped.
    Bytes newer = Proved(request, gate.Screen(request, kHost, kPort, kNow).challenge);
    newer[request.size() + 2] = engine::net::kConnectGateVersion + 1;

    const std::pair<const Bytes*, Verdict> cases[] = {
        {&toAPeer, Verdict::Pass},  {&compressed, Verdict::Pass}, {&ping, Verdict::Pass},
        {&cutShort, Verdict::Drop}, {&padded, Verdict::Drop},     {&newer, Verdict::Challenge},
    };
    for (const auto& [datagram, verdict] : cases)
        EXPECT_EQ(gate.Screen(*datagram, kHost, kPort, kNow).verdict, verdict) << datagram->size() << " bytes";
    // An empty datagram passes as well, and must not be read out of bounds.
    EXPECT_EQ(gate.Screen({}, kHost, kPort, kNow).verdict, Verdict::Pass);
}

}  // namespace

}  // namespace connect_gate_test
