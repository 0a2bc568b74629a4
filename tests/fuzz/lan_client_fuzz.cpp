// A joining device's LAN client fed packets as if from the server it is connected to. Each step
// of the input is a byte (bits 0-2: the channel, bit 7: run a frame after it) and a packet.
// Nothing a server sends may crash the client or throw inside its frame.

#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "fuzz/lan_fixture.h"

namespace {

/// The server end: a bare endpoint that takes every connection and says nothing.
engine::net::Endpoint& Server() {
    static auto server = engine::net::Endpoint::Listen(
        {"127.0.0.1", 0},
        {.channels = engine::lan::kChannelCount, .maxPeers = 4000, .maxPacketBytes = engine::lan::kMaxFrameBytes});
    if (!server) std::abort();
    return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    net::Endpoint& server = Server();
    LanDevice guest;
    {
        DeviceScope scope(guest.device);
        guest.manager->networkPort = server.Port();
        guest.manager->StartClient();
    }
    if (!Pump(guest, server, [&] { return LanClient::Of(guest.device).isConnected(); })) {
        std::fprintf(stderr, "the client could not connect; input skipped\n");
        return 0;
    }

    Input in(data, size);
    int frames = 0;
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const auto packet = in.Packet();
        {
            DeviceScope scope(guest.device);
            LanClient::Of(guest.device).ReceiveForTest(packet, how & 7);
        }
        if ((how & 0x80) || ++frames % 8 == 0) guest.Step();
    }
    guest.Step();
    {
        DeviceScope scope(guest.device);
        guest.manager->StopClient();
    }
    for (net::NetEvent e; server.Poll(e);) {
    }
    return 0;
}
