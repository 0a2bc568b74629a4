#pragma once
// The relay server of this machine, for a game that names none: a running server holds a lock
// on its port, so a game finds it there or starts one in a process of its own, which ends with
// the game. Two servers never share a port: the second finds the lock taken and stops.
//
//   engine::relay::UseRelayServer(device, "", 5055, folder / "quella-morne-server");  // this machine
//   engine::relay::UseRelayServer(device, "relay.example", 5055, {});                  // a named host

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Device;
}

namespace engine::relay {

/// The port of region 0 unless told otherwise; region r is served on this + r.
inline constexpr std::uint16_t kDefaultRelayPort = 5055;

class LocalRelayServer {
public:
    /// A relay of this machine serves `port`.
    static bool Running(std::uint16_t port);
    /// Unless a relay of this machine serves `basePort`, starts `program` on loopback there and
    /// waits up to `waitSeconds` for it; true when one serves the port. The started server also
    /// serves the online services on `servicesPort` (none when 0).
    static bool Ensure(const std::filesystem::path& program, std::uint16_t basePort, double waitSeconds = 5,
                       std::uint16_t servicesPort = 0);
    /// Ends the server that this process started, if it still runs.
    static void StopStarted();
};

/// Points the device's relay client at `host` (a server the player named); with an empty host, at
/// this machine, whose server is started now (and again before a connection, should it have gone)
/// from `program`, serving the online services on `servicesPort` as well (none when 0).
void UseRelayServer(Device& device, const std::string& host, std::uint16_t basePort,
                    const std::filesystem::path& program, std::uint16_t servicesPort = 0);

}  // namespace engine::relay
