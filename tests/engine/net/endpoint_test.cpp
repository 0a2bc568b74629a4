/*
 * Drives real endpoints over loopback UDP, from connecting and sending to leaving, timing out and
 * stalling. Most tests open a server on a free port, connect a client to it, and let Pump poll
 * both until the events they wait for have come. The events of both ends land in one list, so a
 * test tells them apart by peer or data, or by how many there are. Where a datagram must be odd or
 * a sender must not follow the protocol, BareSocket takes the client's place and speaks in raw
 * bytes.
 */
#include "engine/net/wire/endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/net/connection_request.h"
#include "engine/net/wire/connect_gate.h"

namespace endpoint_test {

namespace {

using engine::net::Delivery;
using engine::net::Endpoint;
using engine::net::NetEvent;
using Kind = NetEvent::Kind;

/// Polls both ends until `done` holds or two seconds of wall time pass.
bool Pump(std::vector<Endpoint*> ends, std::vector<NetEvent>& seen, const std::function<bool()>& done) {
    // Every end is drained before `done` is asked, so the list may already hold more events than
    // the condition needed. Events are appended and never cleared here; a test that counts a kind
    // afresh clears the list first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        for (Endpoint* e : ends)
            for (NetEvent ev; e->Poll(ev);) seen.push_back(ev);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

std::size_t Count(const std::vector<NetEvent>& events, Kind kind) {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const NetEvent& e : events) n += e.kind == kind;
    return n;
}

TEST(NetEndpoint, AClientConnectsSendsOnTwoChannelsAndLeaves) {
    // Port 0 has the system choose a free port, which is read back through Port(), so parallel
    // runs do not collide.
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 5});
    ASSERT_TRUE(server);
    ASSERT_NE(server->Port(), 0);
    auto client = Endpoint::Open({.channels = 5});
    const engine::net::PeerId host = client->Connect({"127.0.0.1", server->Port()}, 42);
    ASSERT_NE(host, 0u);

    std::vector<NetEvent> seen;
    // One Connected event comes from each end, hence two.
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Connected) == 2; }));
    // The number given to Connect arrives in the server's Connected event. That is how the
    // server's own name for the client, `guest`, is found; `host` is the client's name for the
    // server.
    engine::net::PeerId guest = 0;
    for (const NetEvent& e : seen)
        if (e.kind == Kind::Connected && e.data == 42) guest = e.peer;
    ASSERT_NE(guest, 0u) << "the server hears the client's number";
    EXPECT_EQ(server->Connections(), 1u);
    // A result of 0 from rfind at position 0 means that the text starts so; the client's port
    // follows the colon.
    EXPECT_EQ(server->PeerAddress(guest).rfind("127.0.0.1:", 0), 0u);

    const std::vector<std::uint8_t> one{1, 2, 3}, two{9};
    EXPECT_TRUE(client->Send(host, 0, one, Delivery::Reliable));
    EXPECT_TRUE(client->Send(host, 4, two, Delivery::Reliable));
    // Five channels are numbered 0 to 4, so 5 is the first one out of range.
    EXPECT_FALSE(client->Send(host, 5, two, Delivery::Reliable)) << "no sixth channel";
    EXPECT_FALSE(client->Send(host, 0, std::vector<std::uint8_t>(70 * 1024), Delivery::Reliable)) << "too long";
    // Events of the connection are cleared away, so that seen[0] and seen[1] are the two messages.
    seen.clear();
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Received) == 2; }));
    EXPECT_EQ(seen[0].bytes, one);
    EXPECT_EQ(seen[0].channel, 0);
    EXPECT_EQ(seen[1].bytes, two);
    EXPECT_EQ(seen[1].channel, 4);

    // The number 7 travels with the goodbye and comes out as the data of the server's event.
    client->Disconnect(host, 7);
    seen.clear();
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Disconnected) == 1; }));
    EXPECT_EQ(seen.back().peer, guest);
    EXPECT_EQ(seen.back().data, 7u);
    EXPECT_FALSE(client->Send(host, 0, one, Delivery::Reliable)) << "the peer is gone on this side at once";
}

// An attempt that fails must still be reported, as a Disconnected event without a Connected one
// before it. Otherwise a caller would wait for ever.
TEST(NetEndpoint, AConnectionToNobodyEndsInADisconnection) {
    auto client = Endpoint::Open({.channels = 1, .timeoutMs = 300});
    // A port that nothing listens on: take one and let it go.
    std::uint16_t port;
    {
        auto probe = Endpoint::Listen({"127.0.0.1", 0}, {});
        port = probe->Port();
    }
    const engine::net::PeerId peer = client->Connect({"127.0.0.1", port});
    std::vector<NetEvent> seen;
    // The wait is far longer than the 300 ms time-out, which leaves room for the transport's own
    // pace of retrying.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (std::chrono::steady_clock::now() < until && Count(seen, Kind::Disconnected) == 0) {
        for (NetEvent ev; client->Poll(ev);) seen.push_back(ev);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(Count(seen, Kind::Disconnected), 1u);
    EXPECT_EQ(seen.back().peer, peer);
    EXPECT_EQ(Count(seen, Kind::Connected), 0u);
}

}  // namespace

namespace {

TEST(NetEndpoint, ABatchIsTakenWithOnePollAndTheRestWithoutTraffic) {
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 2, .socketBufferBytes = 1 << 20});
    auto client = Endpoint::Open({.channels = 2});
    const engine::net::PeerId host = client->Connect({"127.0.0.1", server->Port()});
    std::vector<NetEvent> seen;
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Connected) == 2; }));
    ASSERT_GT(server->Descriptor(), 0);

    // Next does not touch the socket, and Pump has already emptied the queue, so there is nothing
    // to hand out.
    NetEvent e;
    EXPECT_FALSE(server->Next(e)) << "nothing received yet";
    for (std::uint8_t k = 0; k < 5; ++k) client->Send(host, 0, std::vector<std::uint8_t>{k}, Delivery::Reliable);
    // The client is not polled again in this test, so this call is what puts the five packets on
    // their way.
    client->Flush();
    // One poll reads every packet that has come; Next hands out the others without sending or
    // receiving anything more.
    std::vector<std::uint8_t> got;
    // The sleep before each poll gives the whole batch time to arrive. The loop stops after the
    // first message, so the other four have to come out of Next below.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (got.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (server->Poll(e, 10) && e.kind == Kind::Received) got.push_back(e.bytes[0]);
    }
    while (server->Next(e))
        if (e.kind == Kind::Received) got.push_back(e.bytes[0]);
    EXPECT_EQ(got, (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
}

// The stall lasts 4 * 400 = 1600 ms. By then the client's packet has gone unanswered for much
// longer than the time-out allows.
TEST(NetEndpoint, AnEndThatStalledPastTheTimeOutKeepsAPeerThatAnsweredMeanwhile) {
    constexpr std::uint32_t kTimeoutMs = 400;
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 1, .timeoutMs = kTimeoutMs});
    auto client = Endpoint::Open({.channels = 1, .timeoutMs = kTimeoutMs});
    const engine::net::PeerId host = client->Connect({"127.0.0.1", server->Port()});
    std::vector<NetEvent> seen;
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Connected) == 2; }));

    // Both ends stop serving their sockets for far longer than the time-out, as the devices of
    // one thread do while each builds a scene, with a reliable packet under way.
    ASSERT_TRUE(client->Send(host, 0, std::vector<std::uint8_t>{7}, Delivery::Reliable));
    client->Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(4 * kTimeoutMs));

    // Back at work, the client reads the answers before it counts anything as lost.
    std::vector<NetEvent> after;
    // The condition never holds, so both ends run for the full two seconds, long enough for a
    // wrongful time-out to show. The client is listed first and so is polled before the server
    // gets its turn.
    Pump({client.get(), server.get()}, after, [] { return false; });
    // Exactly one: if the packet was sent again during the stall, the copy must not be delivered.
    EXPECT_EQ(Count(after, Kind::Received), 1u);
    EXPECT_EQ(Count(after, Kind::Disconnected), 0u);
    EXPECT_EQ(client->Connections(), 1u);
    EXPECT_EQ(server->Connections(), 1u);
}

}  // namespace

}  // namespace endpoint_test

namespace endpoint_test {

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A bare loopback socket that speaks to an endpoint datagram by datagram.
class BareSocket {
public:
    /// On `port` of its own, any free one when 0.
    explicit BareSocket(std::uint16_t to, std::uint16_t port = 0) {
        // Binding to a chosen port lets a test take over the address that an earlier client had.
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        own.sin_port = htons(port);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&own), sizeof own);
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to_.sin_port = htons(to);
    }
    // The object owns its descriptor, so it is handed around by reference and not copied.
    ~BareSocket() { ::close(fd_); }
    void Send(const Bytes& bytes) {
        ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }
    /// What came back while `server` was polled for a fifth of a second; its events go to `events`.
    std::vector<Bytes> Replies(Endpoint& server, std::vector<NetEvent>* events = nullptr) {
        // The full time is always spent, even after an answer has come, so that a surplus answer
        // is caught as well.
        std::vector<Bytes> replies;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            for (NetEvent e; server.Poll(e);)
                if (events) events->push_back(e);
            // With MSG_DONTWAIT, recv returns -1 once nothing is waiting, which ends the inner
            // loop and lets the server be polled again.
            Bytes buffer(8192);
            for (ssize_t n; (n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0;)
                replies.emplace_back(buffer.begin(), buffer.begin() + n);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return replies;
    }

private:
    // Member initialisers run before the constructor's body, which needs the socket open to bind
    // it.
    int fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to_{};
};

/// Whether one of `replies` accepts the connection request of that id.
bool Accepted(const std::vector<Bytes>& replies, std::uint32_t connectId) {
    // The id sits at the same offset as in the request, where 12 bytes and eight four-byte fields
    // come before it. It is in network order, so id 2 reads 00 00 00 02. The mask removes the
    // flags kept in the upper half of the command byte, and the size check keeps the reads within
    // the reply.
    constexpr std::size_t kCommand = 4, kConnectId = 44;  // past a header with its send time
    return std::any_of(replies.begin(), replies.end(), [&](const Bytes& r) {
        return r.size() >= kConnectId + 4 && (r[kCommand] & 0x0F) == 3 &&
               (std::uint32_t{r[kConnectId]} << 24 | std::uint32_t{r[kConnectId + 1]} << 16 |
                std::uint32_t{r[kConnectId + 2]} << 8 | r[kConnectId + 3]) == connectId;
    });
}

TEST(NetEndpoint, AConnectionRequestTakesAPeerOnlyOnceItsSenderAnsweredTheChallengeAndAnAddressHoldsOne) {
    using engine::net::testing::ConnectionRequest;
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 2, .maxPeers = 8, .challengeRequests = true});
    // The bare socket proves the request that the challenge answered.
    std::vector<NetEvent> events;
    // Sends the bare request, takes the single challenge that comes back, and sends the request
    // again with the challenge behind it. The result tells whether the server then accepted that
    // connection id.
    auto prove = [&](BareSocket& bare, std::uint32_t connectId) {
        bare.Send(ConnectionRequest(connectId));
        const auto replies = bare.Replies(*server, &events);
        EXPECT_EQ(replies.size(), 1u) << "a bare request is answered once, with nothing but a challenge";
        if (replies.empty() || !engine::net::IsChallenge(replies[0])) return false;
        Bytes proof = ConnectionRequest(connectId);
        proof.insert(proof.end(), replies[0].begin(), replies[0].end());
        bare.Send(proof);
        return Accepted(bare.Replies(*server, &events), connectId);
    };
    BareSocket first(server->Port());
    EXPECT_TRUE(prove(first, 1)) << "the answered request gets its peer";

    // An endpoint of the game answers the challenge by itself. Gone without a word, its port taken
    // by a new socket, it is gone for the server too once that socket's request is proved.
    auto client = Endpoint::Open({.channels = 2});
    client->Connect({"127.0.0.1", server->Port()});
    std::vector<NetEvent> seen;
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Connected) == 2; }));
    // The port has to be read while the client still exists; the next line destroys it without a
    // Disconnect.
    const std::uint16_t port = client->Port();
    client.reset();
    BareSocket second(server->Port(), port);
    // Only what happens during the second proof may count towards the disconnection expected
    // below.
    events.clear();
    EXPECT_TRUE(prove(second, 2));
    EXPECT_EQ(Count(events, Kind::Disconnected), 1u) << "the link the address held ended";
    // The bare sockets never complete the handshake after being accepted, so neither counts as a
    // connection.
    EXPECT_EQ(server->Connections(), 0u);
}

// The 64 long datagrams make 262,208 bytes, which the 1 MiB socket buffer is asked to hold
// together with the real packet queued behind them.
TEST(NetEndpoint, DatagramsLongerThanTheTransportReadsDoNotStandBeforeAPeersPackets) {
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 1, .socketBufferBytes = 1 << 20});
    auto client = Endpoint::Open({.channels = 1});
    const engine::net::PeerId host = client->Connect({"127.0.0.1", server->Port()});
    std::vector<NetEvent> seen;
    ASSERT_TRUE(Pump({server.get(), client.get()}, seen, [&] { return Count(seen, Kind::Connected) == 2; }));

    BareSocket bare(server->Port());
    for (int i = 0; i < 64; ++i) bare.Send(Bytes(4097, 0x5A));
    client->Send(host, 0, std::vector<std::uint8_t>{42}, Delivery::Reliable);
    client->Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Counts the polls that did not yield the message, up to three. A server that spent one poll
    // on each long datagram would need 65 to reach it.
    int polls = 0;
    for (NetEvent e; polls < 3 && !(server->Poll(e) && e.kind == Kind::Received);) ++polls;
    EXPECT_LT(polls, 3) << "polls without the packet";
}

}  // namespace

}  // namespace endpoint_test
