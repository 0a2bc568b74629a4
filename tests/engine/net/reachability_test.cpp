// The device's network state and the ping, on loopback only.

#include "engine/net/reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace reachability_test {

namespace {

using engine::net::NetworkReachability;
using engine::net::Ping;

/// Polls the ping until it is done or a second passes.
bool Answers(Ping& ping) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        if (ping.isDone()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(Reachability, AStateSetForTheDeviceHoldsUntilCleared) {
    engine::Device device;
    // Of hands back the same object for a device every time, as the last check shows, so a state
    // set here is seen by whoever asks later.
    auto& reach = engine::net::Reachability::Of(device);
    reach.SetState(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(reach.HotspotOn());
    EXPECT_TRUE(reach.RequestHotspot());
    EXPECT_EQ(&engine::net::Reachability::Of(device), &reach) << "one per device";
}

TEST(Reachability, ALoopbackAddressAnswersAPingWhetherItListensOrNot) {
    // A port that listens takes the connection.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    // INADDR_LOOPBACK is in host byte order, while the socket address needs network order.
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0 by the initialiser, so the system chooses one; getsockname below
    // reads back which.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t size = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size);
    // Kept as a plain number because it is used again after the listener is closed.
    const std::uint16_t open = ntohs(at.sin_port);
    Ping taken("127.0.0.1", open);
    EXPECT_TRUE(Answers(taken));
    EXPECT_GE(taken.time, 0);
    ::close(listener);

    // The same port, closed now, refuses: an answer all the same.
    Ping refused("127.0.0.1", open);
    // A refused connection is still a reply from the machine, so the ping counts it as done.
    EXPECT_TRUE(Answers(refused));

    // Text that is no address gives an invalid ping that never finishes; its time stays at -1,
    // which no real answer can have, as those are 0 or more.
    Ping nonsense("not an address");
    EXPECT_FALSE(nonsense.valid());
    EXPECT_FALSE(nonsense.isDone());
    EXPECT_EQ(nonsense.time, -1);
}

TEST(Reachability, NumericNamesResolveToThemselves) {
    EXPECT_EQ(engine::net::ResolveHost("127.0.0.1"), (std::vector<std::string>{"127.0.0.1"}));
    EXPECT_TRUE(engine::net::ResolveHost("").empty());
}

}  // namespace

}  // namespace reachability_test
