#pragma once
// A bad network on purpose: a UDP relay on loopback between a client and a server that holds every
// datagram for a delay and drops a share of them, both ways. Tests and benchmarks point the client
// at Port() instead of the server. It runs on a thread of its own, on wall time.
//
//   engine::net::LinkConditioner lag({"127.0.0.1", serverPort}, {.delayMs = 100, .lossPercent = 5});
//   client.Connect("127.0.0.1", lag.Port());

#include <cstdint>
#include <memory>

#include "engine/net/wire/endpoint.h"

namespace engine::net {

struct LinkConditions {
    int delayMs = 0;         ///< one way
    double lossPercent = 0;  ///< of datagrams, each way
    std::uint64_t seed = 1;  ///< of the losses
};

class LinkConditioner {
public:
    LinkConditioner(const Address& target, const LinkConditions& conditions);
    ~LinkConditioner();
    LinkConditioner(const LinkConditioner&) = delete;
    LinkConditioner& operator=(const LinkConditioner&) = delete;

    /// The loopback port that leads to the target; 0 when it could not bind.
    std::uint16_t Port() const;
    /// Datagrams passed on and dropped so far.
    std::uint64_t Passed() const;
    std::uint64_t Dropped() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net
