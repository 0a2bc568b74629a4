// A hosting device's LAN server fed packets as if from its connections: the host's own client and
// one remote peer. Each step of the input is a byte (bit 0: which connection, bits 1-3: the
// channel, bit 7: run a frame after it) and a packet. Nothing a peer sends may crash the host or
// throw inside its frame.

#include <cstdio>

#include "engine/net/lan_internal.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/lan_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fuzz;
    LanDevice host;
    std::uint16_t port = 0;
    {
        DeviceScope scope(host.device);
        if (!host.manager->StartHost()) return 0;
        port = LanServer::Of(host.device).Port();
    }
    auto far = net::Endpoint::Open({.channels = kChannelCount, .maxPeers = 1, .maxPacketBytes = kMaxFrameBytes});
    if (!far || far->Connect({"127.0.0.1", port}, engine::lan::detail::CompatibilityHash()) == 0) return 0;
    auto connections = [&] {
        DeviceScope scope(host.device);
        return LanServer::Of(host.device).Connections();
    };
    if (!Pump(host, *far, [&] { return connections().size() == 2; })) {
        std::fprintf(stderr, "the remote peer could not connect; input skipped\n");
        return 0;
    }

    Input in(data, size);
    int frames = 0;
    while (!in.Empty()) {
        const std::uint8_t how = in.Byte();
        const auto packet = in.Packet();
        {
            DeviceScope scope(host.device);
            LanServer& server = LanServer::Of(host.device);
            const auto all = server.Connections();
            if (!all.empty()) server.ReceiveForTest(*all[(how & 1) % all.size()], packet, (how >> 1) & 7);
        }
        if ((how & 0x80) || ++frames % 8 == 0) {
            host.Step();
            for (net::NetEvent e; far->Poll(e);) {
            }
        }
    }
    host.Step();
    DeviceScope scope(host.device);
    host.manager->StopHost();
    return 0;
}
