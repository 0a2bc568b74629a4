#pragma once
// A relay region on its own UDP port and thread: it feeds the region what the socket brings and
// sends what the region answers. A connection request takes one of its peer slots only once the
// sender has answered the socket's challenge (engine/net/wire/connect_gate.h), one peer an address
// and port, and at most RegionSettings::maxPeersPerAddress an IP address.
// Stop (or the destructor) ends the thread cleanly.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/relay/region.h"

namespace server::relay {

class RegionHost {
public:
    explicit RegionHost(RegionSettings settings);
    ~RegionHost();
    RegionHost(const RegionHost&) = delete;
    RegionHost& operator=(const RegionHost&) = delete;

    /// Binds `host`:`port` (0: any free port) and starts serving; false when it cannot bind.
    bool Start(const std::string& host, std::uint16_t port, std::size_t maxPeers = 4000);
    void Stop();
    std::uint16_t Port() const { return port_; }
    /// Peers and rooms as last counted by the region's thread.
    std::size_t Peers() const { return peers_; }
    std::size_t Rooms() const { return rooms_; }
    /// Processor seconds the region's thread has used so far; 0 when it is not running.
    double CpuSeconds() const;

private:
    void Run();

    RegionSettings settings_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> peers_{0}, rooms_{0};
    std::uint16_t port_ = 0;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
};

}  // namespace server::relay
