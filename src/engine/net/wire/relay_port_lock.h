#pragma once
// The machine-wide mark of a relay serving a port: a relay holds it while it runs, so a second
// one on the same port stops at once and a game can tell that this machine already has a relay.

#include <cstdint>
#include <memory>

namespace engine::relay {

class RelayPortLock {
public:
    /// The lock of `port`; null when a relay of this machine holds it already.
    static std::unique_ptr<RelayPortLock> Take(std::uint16_t port);
    /// A relay of this machine holds `port`.
    static bool Held(std::uint16_t port) { return Take(port) == nullptr; }

    ~RelayPortLock();
    RelayPortLock(const RelayPortLock&) = delete;
    RelayPortLock& operator=(const RelayPortLock&) = delete;

private:
    explicit RelayPortLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine::relay
