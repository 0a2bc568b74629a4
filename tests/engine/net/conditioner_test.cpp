/*
 * Runs a real client and server over loopback with a LinkConditioner between them that delays and
 * drops packets. The client connects to the conditioner's port, which stands in front of the
 * server's, and sends fifty numbered reliable messages once connected.
 */
#include "engine/net/conditioner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace conditioner_test {

namespace {

using namespace engine::net;

TEST(LinkConditioner, ReliableTrafficGetsThroughDelayAndLossAndTakesItsTime) {
    auto server = Endpoint::Listen({"127.0.0.1", 0}, {.channels = 1});
    LinkConditioner lag({"127.0.0.1", server->Port()}, {.delayMs = 50, .lossPercent = 10, .seed = 7});
    ASSERT_NE(lag.Port(), 0);
    auto client = Endpoint::Open({.channels = 1});
    const PeerId host = client->Connect({"127.0.0.1", lag.Port()});
    const auto start = std::chrono::steady_clock::now();
    int received = 0;
    bool connected = false;
    std::chrono::steady_clock::duration firstTrip{};
    while (received < 50 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        for (NetEvent e; client->Poll(e);) {
            if (e.kind == NetEvent::Kind::Connected && !connected) {
                connected = true;
                firstTrip = std::chrono::steady_clock::now() - start;
                for (std::uint8_t i = 0; i < 50; ++i)
                    client->Send(host, 0, std::vector<std::uint8_t>{i}, Delivery::Reliable);
            }
        }
        for (NetEvent e; server->Poll(e);) {
            if (e.kind == NetEvent::Kind::Received) {
                // Each message carries its own index, so a gap, a repeat or a swap shows up here.
                EXPECT_EQ(e.bytes[0], received) << "in order";
                ++received;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(received, 50) << "nothing reliable is lost";
    // The request and its answer are each held for 50 ms, which makes 100.
    EXPECT_GE(firstTrip, std::chrono::milliseconds(100)) << "a connection takes at least one round trip";
    // Without a dropped packet, the run would have shown nothing about loss.
    EXPECT_GT(lag.Dropped(), 0u);
}

}  // namespace

}  // namespace conditioner_test
