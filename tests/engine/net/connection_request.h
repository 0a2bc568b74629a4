#pragma once
// The transport's connection request as a client sends it, for tests that speak to an endpoint
// from a bare socket: 52 bytes in network order, a header to no peer yet with its send time, and the
// connect command (acknowledge flag, control channel, first reliable number) with a client's usual
// settings and the given connection id.

#include <cstdint>
#include <vector>

namespace engine::net::testing {

inline std::vector<std::uint8_t> ConnectionRequest(std::uint32_t connectId) {
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::uint32_t v, int size) {
        for (int k = size - 1; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    put(0x8FFF, 2);  // no peer yet, send time follows
    put(0, 2);
    put(0x82FF0001, 4);
    put(0, 2);  // the requester's own peer number
    put(0xFFFF, 2);
    for (std::uint32_t field : {1392u, 32768u, 2u, 0u, 0u, 5000u, 2u, 2u, connectId, 0u}) put(field, 4);
    return bytes;
}

}  // namespace engine::net::testing
