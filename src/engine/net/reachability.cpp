/*
 * Answers whether an up, non-loopback interface has an IP address, resolves host names, and
 * measures how long an address takes to answer a TCP connection attempt. Reachability hands out
 * pings through StartPing, which prefers an installed maker over the real Ping. A Ping begins its
 * non-blocking connect in the constructor, and repeated isDone calls then carry it to an answer or
 * a failure. Both paths share fd_ and done_: an open descriptor means the attempt is still
 * pending, and Finish records the answer.
 */
#include "engine/net/reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace engine::net {

namespace {

// Steady time has an arbitrary origin, so only the difference between two readings means anything;
// changes to the system clock do not disturb it.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Reachability& Reachability::Of(Device& device) {
    // An existing service is returned untouched, so a resolver replaced earlier stays in place.
    if (Reachability* found = device.Find<Reachability>()) return *found;
    Reachability& made = device.Add<Reachability>(device);
    made.resolver = ResolveHost;
    return made;
}

NetworkReachability Reachability::Current() const {
    if (state_) return *state_;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool lan = false;
    for (ifaddrs* a = list; a && !lan; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, which would crash the family read
        // below.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = a->ifa_flags;
        lan = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return lan ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::unique_ptr<Ping> Reachability::StartPing(const std::string& address) const {
    if (pinger) return pinger(address);
    return std::make_unique<Ping>(address);
}

bool Reachability::RequestHotspot() {
    // A desktop has no hotspot to switch on; the request is taken and nothing changes.
    return true;
}

std::vector<std::string> ResolveHost(const std::string& hostName) {
    std::vector<std::string> v4, v6;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (hostName.empty() || ::getaddrinfo(hostName.c_str(), nullptr, &hints, &found) != 0) return {};
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ai_family == AF_INET) {
            ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
            v4.emplace_back(text);
        } else if (a->ai_family == AF_INET6) {
            ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
            v6.emplace_back(text);
        }
    }
    ::freeaddrinfo(found);
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

Ping::Ping(const std::string& address, std::uint16_t probePort) : ip(address) {
    startSeconds_ = WallSeconds();
    sockaddr_storage to{};
    socklen_t size = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&to);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&to);
    if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(probePort);
        size = sizeof *v4;
    } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(probePort);
        size = sizeof *v6;
    } else {
        // With fd_ at -1 and done_ false, valid() and isDone() both report false.
        return;
    }
    fd_ = ::socket(to.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), size) == 0 || errno == ECONNREFUSED) {
        Finish();
    } else if (errno != EINPROGRESS) {
        ::close(fd_);
        fd_ = -1;
    }
}

Ping::~Ping() {
    if (fd_ >= 0) ::close(fd_);
}

void Ping::Finish() {
    done_ = true;
    // The clock stops when the answer is noticed, not when it arrives: a reply after 5 ms that is
    // first polled at 16 ms gives about 16.
    time = static_cast<int>((WallSeconds() - startSeconds_) * 1000);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool Ping::isDone() {
    if (done_ || fd_ < 0) return done_;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    // Writability only says that the attempt has ended; SO_ERROR tells how.
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    // Taken or refused, the address answered; anything else (no route, no host) is no answer.
    if (error == 0 || error == ECONNREFUSED) {
        Finish();
    } else {
        ::close(fd_);
        // Clearing the descriptor makes the failure final and keeps the destructor from closing it
        // again.
        fd_ = -1;
    }
    return done_;
}

}  // namespace engine::net
