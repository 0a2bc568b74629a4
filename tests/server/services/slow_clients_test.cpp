// The server's own program against slow and idle clients: 500 connections from one address and 500
// spread over many, some sending nothing, some a header line a second, some a body a byte a second.
// Meanwhile a normal request, on a new connection from a clean address or from the attacker's, or
// on a kept connection, is answered within a second; and the server closes every slow one within
// its deadline (5 s idle, 10 s for a head, evicted at once when its address holds too many).

#include <poll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "raw_http.h"
#include "server_program.h"

namespace slow_clients_test {

#ifdef QM_SERVER_PROGRAM
namespace {

using raw_http::Clock;
using raw_http::SecondsSince;

constexpr int kFromOne = 500, kFromMany = 500;
constexpr double kIdleDeadline = 5, kHeadDeadline = 10;
constexpr double kSlack = 2;       ///< the server sweeps its deadlines ten times a second; the machine may be busy
constexpr double kAttackFor = 16;  ///< longer than any deadline

enum class Kind { Idle, SlowHead, SlowBody };

struct Attacker {
    int fd = -1;
    Kind kind = Kind::Idle;
    Clock::time_point connected;
    double closedAfter = -1;  ///< seconds from connecting to the server's close
};

TEST(SlowClients, AThousandSlowOrIdleConnectionsLeaveNormalRequestsAnsweredWithinASecond) {
    raw_http::RaiseOpenFileLimit();
    server_program::ServerProgram server;
    ASSERT_TRUE(server.Start());
    const int port = server.Port();

    std::vector<Attacker> attackers;
    for (int i = 0; i < kFromOne + kFromMany; ++i) {
        // 127.0.0.2 alone, then 127.0.0.10 to 127.0.0.254, two or three connections each.
        const std::string from = i < kFromOne ? "127.0.0.2" : "127.0.0." + std::to_string(10 + (i - kFromOne) % 245);
        Attacker a;
        a.fd = raw_http::Connect(from, port);
        ASSERT_GE(a.fd, 0) << "connection " << i;
        a.kind = static_cast<Kind>(i % 3);
        a.connected = Clock::now();
        if (a.kind == Kind::SlowHead) raw_http::Send(a.fd, "POST /auth/signin HTTP/1.1\r\nHost: quella\r\n");
        if (a.kind == Kind::SlowBody)
            raw_http::Send(a.fd, raw_http::Post("/auth/signin", std::string(2000, ' ')).substr(0, 120));
        attackers.push_back(a);
    }

    // Normal requests while the attack lasts, one every quarter of a second.
    std::atomic<bool> attacking{true};
    std::vector<double> fresh, fromAttacker, kept;
    int unanswered = 0;
    std::thread normal([&] {
        const int keptFd = raw_http::Connect("127.0.0.1", port);
        std::string leftover;
        for (int round = 0; round < 24 && attacking; ++round) {
            auto start = Clock::now();
            const auto a = raw_http::Exchange("127.0.0.1", port, raw_http::Get("/sync/remote-config"), 5);
            fresh.push_back(SecondsSince(start));
            unanswered += a.status != 200;
            start = Clock::now();
            const auto b = raw_http::Exchange("127.0.0.2", port, raw_http::Get("/sync/remote-config"), 5);
            fromAttacker.push_back(SecondsSince(start));
            unanswered += b.status != 200;
            start = Clock::now();
            raw_http::Send(keptFd, raw_http::Get("/auth/me"));
            const auto c = raw_http::Read(keptFd, 5, &leftover);
            kept.push_back(SecondsSince(start));
            unanswered += c.status != 401;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        ::close(keptFd);
    });

    // The attack: every slow connection sends a little more each second until the server closes it.
    const auto attackStart = Clock::now();
    auto nextTrickle = attackStart;
    std::size_t open = attackers.size();
    std::vector<pollfd> polls;
    while (open > 0 && SecondsSince(attackStart) < kAttackFor) {
        if (Clock::now() >= nextTrickle) {
            for (auto& a : attackers) {
                if (a.closedAfter >= 0 || a.kind == Kind::Idle) continue;
                raw_http::Send(a.fd, a.kind == Kind::SlowHead ? std::string("X-Slow: 1\r\n") : std::string(" "));
            }
            nextTrickle += std::chrono::seconds(1);
        }
        polls.clear();
        std::vector<Attacker*> which;
        for (auto& a : attackers) {
            if (a.closedAfter >= 0) continue;
            polls.push_back({a.fd, POLLIN, 0});
            which.push_back(&a);
        }
        if (::poll(polls.data(), polls.size(), 50) <= 0) continue;
        for (std::size_t i = 0; i < polls.size(); ++i) {
            if (!polls[i].revents) continue;
            char buffer[4096];
            if (::recv(polls[i].fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) continue;
            which[i]->closedAfter = SecondsSince(which[i]->connected);
            ::close(which[i]->fd);
            --open;
        }
    }
    attacking = false;
    normal.join();

    EXPECT_EQ(unanswered, 0);
    ASSERT_FALSE(fresh.empty());
    EXPECT_LT(*std::max_element(fresh.begin(), fresh.end()), 1.0) << "a new connection from a clean address";
    EXPECT_LT(*std::max_element(fromAttacker.begin(), fromAttacker.end()), 1.0) << "from the attacker's address";
    EXPECT_LT(*std::max_element(kept.begin(), kept.end()), 1.0) << "on a kept connection";

    int stillOpen = 0, late = 0;
    for (const auto& a : attackers) {
        if (a.closedAfter < 0) {
            ++stillOpen;
            ::close(a.fd);
            continue;
        }
        const double deadline = a.kind == Kind::Idle ? kIdleDeadline : kHeadDeadline + 1;
        late += a.closedAfter > deadline + kSlack;
    }
    EXPECT_EQ(stillOpen, 0) << "slow connections the server never closed";
    EXPECT_EQ(late, 0) << "slow connections closed after their deadline";
}

}  // namespace
#endif

}  // namespace slow_clients_test
