// The relay's own program on loopback, attacked as a hostile client would: floods of connection
// requests that never answer, one address that answers from many ports, and a flood of datagrams
// one byte longer than the transport reads.
// Meanwhile two players in a room ping the region and one streams to the other: what they see must
// not change, and a player who comes during a flood must get in at once.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "engine/net/connection_request.h"
#include "engine/net/wire/endpoint.h"
#include "engine/net/wire/relay_protocol.h"

namespace relay_attack_test {

#ifdef QM_SERVER_PROGRAM
namespace {

using namespace engine::relay;
using Clock = std::chrono::steady_clock;
using engine::net::NetEvent;
using engine::net::Writer;
using engine::net::testing::ConnectionRequest;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// A loopback UDP socket on a port of its own, for the attackers; -1 when none is left.
int UdpSocket() {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return s;
    if (s >= 0) ::close(s);
    return -1;
}

std::uint16_t FreeUdpPort() {
    const int s = UdpSocket();
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

/// A player of the game's own protocol, on an endpoint of its own: greets the region, may take a
/// room, and notes the round trips of its pings and the gaps between the streams it receives.
struct Player {
    std::unique_ptr<engine::net::Endpoint> endpoint;
    engine::net::PeerId server = 0;
    bool welcomed = false, inRoom = false, gone = false;
    int actor = 0;
    int pingsSent = 0;
    std::vector<double> roundTripsMs;
    int streams = 0;
    Clock::time_point lastStream{};
    double longestStreamGapMs = 0;

    explicit Player(std::uint16_t port) {
        static const engine::net::EndpointOptions kAsTheGame{
            .channels = 2, .maxPeers = 1, .timeoutMs = 10000, .maxPacketBytes = kMaxPacketBytes};
        endpoint = engine::net::Endpoint::Open(kAsTheGame);
        server = endpoint->Connect({"127.0.0.1", port});
    }

    void Send(ClientOp op, const std::function<void(Writer&)>& fields, std::uint8_t channel = kReliableChannel) {
        Writer w;
        w.U8(static_cast<std::uint8_t>(op));
        fields(w);
        endpoint->Send(server, channel, w.Bytes(),
                       channel == kStreamChannel ? engine::net::Delivery::Unreliable : engine::net::Delivery::Reliable);
    }
    static std::uint32_t Micros() {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
    }
    void Ping() {
        ++pingsSent;
        Send(ClientOp::Ping, [](Writer& w) { w.U32(Micros()); });
    }
    void Stream() {
        Send(
            ClientOp::Stream,
            [&](Writer& w) {
                w.Int(actor * kViewsPerPlayer + 1);
                WriteValues(w, {Value(1.5f)});
            },
            kStreamChannel);
    }
    void Pump() {
        for (NetEvent e; endpoint->Poll(e);) {
            if (e.kind == NetEvent::Kind::Connected) {
                Send(ClientOp::Hello, [](Writer& w) {
                    w.U32(kProtocolVersion);
                    w.Text("");
                    w.U8(static_cast<std::uint8_t>(AuthType::None));
                    w.Text("");
                    w.Text("");
                    w.Text("Ranger");
                });
            } else if (e.kind == NetEvent::Kind::Disconnected) {
                gone = true;
            } else if (!e.bytes.empty()) {
                engine::net::Reader r(std::span(e.bytes).subspan(1), kMaxPacketBytes);
                switch (static_cast<ServerOp>(e.bytes[0])) {
                    case ServerOp::Welcome:
                        welcomed = true;
                        break;
                    case ServerOp::RoomJoined:
                        r.Text();
                        r.U8();
                        r.Bool();
                        r.Bool();
                        ReadProperties(r);
                        actor = r.Int();
                        inRoom = true;
                        break;
                    case ServerOp::Pong:
                        roundTripsMs.push_back((Micros() - r.U32()) / 1000.0);
                        break;
                    case ServerOp::Stream:
                        if (streams++ > 0) longestStreamGapMs = std::max(longestStreamGapMs, MsSince(lastStream));
                        lastStream = Clock::now();
                        break;
                    default:
                        break;
                }
            }
        }
        endpoint->Flush();
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

class RelayAttack : public ::testing::Test {
protected:
    void SetUp() override {
        port_ = FreeUdpPort();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string port = std::to_string(port_);
            ::execl(QM_SERVER_PROGRAM, QM_SERVER_PROGRAM, "--port", port.c_str(), "--region", "0", "--services-port",
                    "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Two players in one room, as the flood finds them.
        first_ = std::make_unique<Player>(port_);
        second_ = std::make_unique<Player>(port_);
        ASSERT_TRUE(Until([&] { return first_->welcomed && second_->welcomed; }, 10000)) << "the relay did not start";
        for (Player* p : {first_.get(), second_.get()})
            p->Send(ClientOp::JoinLobby, [](Writer& w) {
                w.Text("distributedLobby");
                w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
            });
        first_->Send(ClientOp::CreateRoom, [](Writer& w) {
            w.Text("under-fire");
            w.U8(4);
            w.Bool(true);
            w.Bool(true);
            w.Int(0);
            w.Int(0);
            WriteProperties(w, {});
            w.Packed(0);
            w.Text("distributedLobby");
            w.U8(static_cast<std::uint8_t>(LobbyType::SqlLobby));
        });
        ASSERT_TRUE(Until([&] { return first_->inRoom; }, 3000));
        second_->Send(ClientOp::JoinRoom, [](Writer& w) { w.Text("under-fire"); });
        ASSERT_TRUE(Until([&] { return second_->inRoom; }, 3000));
    }
    void TearDown() override {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    /// Runs the room's players (a ping each and a stream every 20 ms) and `more` until `done` or
    /// `ms` have passed; true when `done`.
    bool Until(const std::function<bool()>& done, double ms, const std::function<void()>& more = {}) {
        const auto start = Clock::now();
        while (MsSince(start) < ms) {
            for (Player* p : {first_.get(), second_.get()})
                if (p) p->Pump();
            if (more) more();
            if (done()) return true;
            if (beating_ && first_ && first_->inRoom && second_ && second_->inRoom && MsSince(lastBeat_) >= 20) {
                lastBeat_ = Clock::now();
                first_->Ping();
                second_->Ping();
                first_->Stream();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    /// Lets the answers to the last pings come in; the pause is no gap in the stream.
    void Quiet() {
        beating_ = false;
        Until([] { return false; }, 200);
        beating_ = true;
        second_->streams = 0;
    }
    /// What the room's players saw since the last look: every round trip and the longest gap in
    /// the stream; the counts start again.
    struct Seen {
        std::vector<double> roundTripsMs;
        int unanswered = 0;
        double longestStreamGapMs = 0;
    };
    Seen Look() {
        Seen seen;
        for (Player* p : {first_.get(), second_.get()}) {
            seen.roundTripsMs.insert(seen.roundTripsMs.end(), p->roundTripsMs.begin(), p->roundTripsMs.end());
            seen.unanswered += p->pingsSent - static_cast<int>(p->roundTripsMs.size());
            p->roundTripsMs.clear();
            p->pingsSent = 0;
        }
        seen.longestStreamGapMs = second_->longestStreamGapMs;
        second_->longestStreamGapMs = 0;
        return seen;
    }

    /// The room's players saw the attack as they saw the quiet before it: every ping answered about
    /// as fast, the stream without a gap, nobody dropped.
    void ExpectUnnoticed(const Seen& before) {
        Quiet();
        const Seen during = Look();
        EXPECT_FALSE(first_->gone || second_->gone);
        EXPECT_EQ(during.unanswered, 0);
        ASSERT_FALSE(during.roundTripsMs.empty());
        const double worst = *std::max_element(during.roundTripsMs.begin(), during.roundTripsMs.end());
        std::printf("round trip before %.2f ms, during the attack median %.2f ms, longest %.2f ms\n",
                    Median(before.roundTripsMs), Median(during.roundTripsMs), worst);
        EXPECT_LE(Median(during.roundTripsMs), Median(before.roundTripsMs) + 5) << "median round trip, ms";
        EXPECT_LE(worst, 50) << "longest round trip, ms";
        EXPECT_LE(during.longestStreamGapMs, 100) << "the stream is sent every 20 ms";
    }

    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    std::unique_ptr<Player> first_, second_;
    Clock::time_point lastBeat_{};
    bool beating_ = true;
};

TEST_F(RelayAttack, AFloodOfConnectionRequestsLocksNoNewPlayerOutAndTheRoomNoticesNothing) {
    constexpr int kPorts = 1000, kRequests = 4100, kFloods = 3;
    std::vector<int> attackers;
    for (int i = 0; i < kPorts; ++i)
        if (const int s = UdpSocket(); s >= 0) attackers.push_back(s);
    ASSERT_EQ(attackers.size(), static_cast<std::size_t>(kPorts));
    sockaddr_in relay{};
    relay.sin_family = AF_INET;
    relay.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    relay.sin_port = htons(port_);

    Until([] { return false; }, 1000);
    Quiet();
    const Seen before = Look();
    std::mt19937 random(7);
    for (int flood = 0; flood < kFloods; ++flood) {
        // The requests go out over a tenth of a second; the new player comes in the middle of them.
        std::unique_ptr<Player> newcomer;
        Clock::time_point came;
        int sent = 0;
        const auto start = Clock::now();
        auto attack = [&] {
            const int due = std::min(kRequests, static_cast<int>(MsSince(start) / 100 * kRequests) + 1);
            for (; sent < due; ++sent) {
                const auto request = ConnectionRequest(random());
                ::sendto(attackers[static_cast<std::size_t>(sent % kPorts)], request.data(), request.size(), 0,
                         reinterpret_cast<sockaddr*>(&relay), sizeof relay);
            }
            if (!newcomer && sent >= kRequests / 2) {
                newcomer = std::make_unique<Player>(port_);
                came = Clock::now();
            }
            if (newcomer) newcomer->Pump();
        };
        EXPECT_TRUE(Until([&] { return newcomer && newcomer->welcomed; }, 2000, attack))
            << "flood " << flood << ": the new player is locked out";
        if (newcomer && newcomer->welcomed) {
            const double waited = MsSince(came);
            std::printf("flood %d: the new player was welcomed after %.1f ms\n", flood, waited);
            EXPECT_LE(waited, 1000) << "flood " << flood << ": the new player's wait";
        }
        Until([&] { return sent >= kRequests; }, 1000, attack);
        EXPECT_EQ(sent, kRequests);
    }
    for (int s : attackers) ::close(s);
    ExpectUnnoticed(before);
}

TEST_F(RelayAttack, OneAddressThatAnswersTheChallengeFromManyPortsHoldsOnlyItsShare) {
    // The game's own endpoints answer the challenge: a host that runs a hundred of them, each on a
    // port of its own at 127.0.0.3, gets the server's 32 peers an address and no more.
    constexpr int kPorts = 100, kPerAddress = 32;
    std::vector<std::unique_ptr<engine::net::Endpoint>> attackers;
    for (int i = 0; i < kPorts; ++i) {
        auto e = engine::net::Endpoint::Listen({"127.0.0.3", 0}, {.channels = 2, .maxPeers = 1});
        ASSERT_TRUE(e);
        ASSERT_NE(e->Connect({"127.0.0.1", port_}), 0u);
        attackers.push_back(std::move(e));
    }
    Until([] { return false; }, 1000);
    Quiet();
    const Seen before = Look();
    int connected = 0;
    const auto attack = [&] {
        for (auto& a : attackers) {
            for (NetEvent e; a->Poll(e);) connected += e.kind == NetEvent::Kind::Connected;
        }
    };
    Until([] { return false; }, 3000, attack);
    std::printf("%d of %d ports of one address got a peer\n", connected, kPorts);
    EXPECT_EQ(connected, kPerAddress);

    // Another address still gets in at once while they hold theirs.
    const auto came = Clock::now();
    Player newcomer(port_);
    EXPECT_TRUE(Until([&] { return newcomer.welcomed; }, 1000,
                      [&] {
                          newcomer.Pump();
                          attack();
                      }))
        << "the new player is locked out";
    std::printf("the new player was welcomed after %.1f ms\n", MsSince(came));
    ExpectUnnoticed(before);
}

TEST_F(RelayAttack, AFloodOfDatagramsOneByteTooLongLeavesTheRoundTripAsItWas) {
    constexpr double kFloodMs = 8000;
    Until([] { return false; }, 1000);
    Quiet();
    const Seen before = Look();

    std::atomic<bool> stop = false;
    std::atomic<long> flooded = 0;
    std::thread flood([&] {
        const int s = UdpSocket();
        sockaddr_in relay{};
        relay.sin_family = AF_INET;
        relay.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        relay.sin_port = htons(port_);
        const std::vector<std::uint8_t> oversized(4097, 0x5A);
        while (!stop)
            if (::sendto(s, oversized.data(), oversized.size(), 0, reinterpret_cast<sockaddr*>(&relay), sizeof relay) >
                0)
                ++flooded;
        ::close(s);
    });
    Until([] { return false; }, kFloodMs);
    stop = true;
    flood.join();
    std::printf("%ld datagrams of 4,097 bytes in %.0f s\n", flooded.load(), kFloodMs / 1000);
    EXPECT_GT(flooded, 100000) << "the flood";
    ExpectUnnoticed(before);
}

}  // namespace
#endif

}  // namespace relay_attack_test
