// A region on a real socket: a client greets it over loopback and is welcomed.

#include "server/relay/region_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/wire/endpoint.h"

namespace region_host_test {

namespace {

using namespace engine::relay;

TEST(RegionHost, AClientOnLoopbackIsWelcomedAndTheRegionStopsCleanly) {
    server::relay::RegionHost host({.region = 0, .name = "eu"});
    ASSERT_TRUE(host.Start("127.0.0.1", 0));
    auto client = engine::net::Endpoint::Open({.channels = 2});
    const auto peer = client->Connect({"127.0.0.1", host.Port()});
    bool welcomed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!welcomed && std::chrono::steady_clock::now() < until) {
        for (engine::net::NetEvent e; client->Poll(e, 5);) {
            if (e.kind == engine::net::NetEvent::Kind::Connected) {
                engine::net::Writer w;
                w.U8(static_cast<std::uint8_t>(ClientOp::Hello));
                w.U32(kProtocolVersion);
                w.Text("1.0");
                w.U8(0);
                w.Text("");
                w.Text("");
                w.Text("Ranger");
                client->Send(peer, kReliableChannel, w.Bytes(), engine::net::Delivery::Reliable);
            }
            if (e.kind == engine::net::NetEvent::Kind::Received && !e.bytes.empty())
                welcomed = static_cast<ServerOp>(e.bytes[0]) == ServerOp::Welcome;
        }
    }
    EXPECT_TRUE(welcomed);
    const auto counted = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (host.Peers() != 1 && std::chrono::steady_clock::now() < counted)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(host.Peers(), 1u);
    host.Stop();
}

}  // namespace

}  // namespace region_host_test
