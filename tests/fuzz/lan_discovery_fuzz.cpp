// LAN discovery's reading of a heard packet, over any bytes: the first byte picks which of the
// header's fields the listener expects to differ from the packet's; the rest is the packet. A text
// it gives is UTF-8, converted from whole UTF-16LE, and only for the listener's own game and build.

#include <cstdlib>

#include "engine/net/lan_manager.h"
#include "engine/net/wire/buffer.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t expect = in.Byte();
    const auto packet = in.Rest();
    engine::net::Reader header(packet);
    const int key = static_cast<int>(header.U32());
    const int version = static_cast<int>(header.U32());
    const int subVersion = static_cast<int>(header.U32());
    // The listener's own values: the packet's, each one off when its bit of `expect` says so.
    const auto text = engine::lan::LanDiscovery::ReadBroadcast(
        packet, key ^ (expect & 1), version ^ ((expect >> 1) & 1), subVersion ^ ((expect >> 2) & 1));
    if (!text) return 0;
    if ((expect & 7) != 0 || !header.Ok()) std::abort();
    if (!engine::net::IsUtf8(*text) || packet.size() > 12 + 2 * 1023 || (packet.size() - 12) % 2 != 0) std::abort();
    return 0;
}
