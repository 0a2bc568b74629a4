#pragma once
// What the phone knows of its network: whether it reaches one at all, through a local network
// (Wi-Fi or cable) or only through carrier data; whether its own Wi-Fi hotspot is on; the look-up
// of a host name; and a ping whose result is read by polling.
//
//   engine::net::Ping ping("192.168.1.1");
//   ... each frame: if (ping.isDone()) { reached in ping.time ms }
//
// A ping is done once the address answers: here, once it replies to a connection attempt on the
// probe port, whether it takes the connection or refuses it (either proves that it is there). An
// address that says nothing is never done; the caller gives up after its own time-out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"

namespace engine::net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The network state of one device.
class Reachability : public Service {
public:
    explicit Reachability(Device& device) {}
    static Reachability& Of(Device& device);

    /// The set state, else what the machine's network interfaces show (a desktop has no carrier
    /// data: an interface that is up and not the loopback one counts as a local network).
    NetworkReachability Current() const;
    /// Fixes the state (tests, and builds that know better); nullopt reads the interfaces again.
    void SetState(std::optional<NetworkReachability> state) { state_ = state; }

    /// The phone's Wi-Fi hotspot; a desktop has none unless asked to pretend.
    bool HotspotOn() const { return hotspotOn_; }
    /// Asks the phone to switch its hotspot on; true when the request was taken.
    bool RequestHotspot();
    void SetHotspotOn(bool on) { hotspotOn_ = on; }

    /// The addresses of a host name, as text; empty when it does not resolve. It blocks: callers
    /// run it on a worker thread. Tests replace it so that no look-up leaves the machine.
    std::function<std::vector<std::string>(const std::string& hostName)> resolver;
    /// Starts a ping of the address; tests replace the maker with pings of their own.
    std::unique_ptr<class Ping> StartPing(const std::string& address) const;
    std::function<std::unique_ptr<class Ping>(const std::string& address)> pinger;

private:
    std::optional<NetworkReachability> state_;
    bool hotspotOn_ = false;
};

/// The system's look-up of a host name (blocking); IPv4 addresses first.
std::vector<std::string> ResolveHost(const std::string& hostName);

class Ping {
public:
    /// Starts a ping of an IPv4 or IPv6 address given as text.
    explicit Ping(const std::string& address, std::uint16_t probePort = 7);
    virtual ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    /// The address could be read and the attempt begun.
    virtual bool valid() const { return fd_ >= 0 || done_; }
    /// The address has answered; polls without waiting.
    virtual bool isDone();
    /// Milliseconds until the answer; -1 until done.
    int time = -1;
    const std::string ip;

private:
    void Finish();
    int fd_ = -1;
    bool done_ = false;
    double startSeconds_ = 0;
};

}  // namespace engine::net
