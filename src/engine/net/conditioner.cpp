/*
 * Relays UDP datagrams between clients and one target through a single background thread, adding
 * delay and loss in both directions. Whatever arrives at the front socket or at a client's own
 * upstream socket passes a loss draw and then waits in a queue ordered by due time until it is
 * sent on. Once the thread runs, the sessions, queue and random generator belong to it alone, and
 * other threads touch only the atomic stop flag and counters. The constructor therefore starts the
 * thread last, and the destructor joins it before closing any socket.
 */
#include "engine/net/conditioner.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <thread>
#include <vector>

namespace engine::net {

namespace {

using Clock = std::chrono::steady_clock;

// Non-blocking, because Run reads each socket until recvfrom fails; a blocking socket would stall
// the whole relay there.
int UdpSocket() { return ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

struct Datagram {
    Clock::time_point due;
    int fd;
    sockaddr_in to;
    std::vector<std::uint8_t> bytes;
    // With std::greater this puts the earliest due datagram on top of the queue.
    bool operator>(const Datagram& o) const { return due > o.due; }
};

}  // namespace

struct LinkConditioner::Impl {
    LinkConditions conditions;
    sockaddr_in target{};
    int front = -1;  ///< where clients send
    std::uint16_t port = 0;
    /// One upstream socket per client address, so the server sees each client apart.
    std::map<std::uint64_t, std::pair<int, sockaddr_in>> sessions;
    std::priority_queue<Datagram, std::vector<Datagram>, std::greater<>> queue;
    std::mt19937_64 random;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> passed{0}, dropped{0};
    std::thread thread;

    static std::uint64_t Key(const sockaddr_in& a) {
        return (static_cast<std::uint64_t>(a.sin_addr.s_addr) << 16) | a.sin_port;
    }
    void Enqueue(int fd, const sockaddr_in& to, const std::uint8_t* data, std::size_t size) {
        // The draw lies in [0, 100), so 0 percent drops nothing and 100 drops everything; at 5, a
        // draw of 3.2 is lost.
        if (std::uniform_real_distribution<double>(0, 100)(random) < conditions.lossPercent) {
            ++dropped;
            return;
        }
        queue.push({Clock::now() + std::chrono::milliseconds(conditions.delayMs), fd, to, {data, data + size}});
    }
    void Run() {
        std::uint8_t buffer[65536];
        while (!stop) {
            std::vector<pollfd> fds{{front, POLLIN, 0}};
            // Runs parallel to fds: entry 0 is a placeholder for the front socket, the others name
            // the session behind each descriptor.
            std::vector<std::uint64_t> keys{0};
            for (auto& [key, s] : sessions) {
                fds.push_back({s.first, POLLIN, 0});
                keys.push_back(key);
            }
            // At most 5 ms, so a stop request is noticed soon. A datagram due in 3 ms gives 3, one
            // due in 40 gives 5, an overdue one 0.
            int wait = 5;
            if (!queue.empty()) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(queue.top().due - Clock::now());
                wait = static_cast<int>(std::clamp<long long>(ms.count(), 0, 5));
            }
            ::poll(fds.data(), fds.size(), wait);
            for (std::size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                for (;;) {
                    sockaddr_in from{};
                    socklen_t size = sizeof from;
                    const ssize_t n =
                        ::recvfrom(fds[i].fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
                    if (n < 0) break;
                    if (i == 0) {
                        auto& session = sessions[Key(from)];
                        // A new map entry starts with descriptor 0, which here means no socket
                        // yet.
                        if (session.first <= 0) {
                            session.first = UdpSocket();
                            session.second = from;
                        }
                        Enqueue(session.first, target, buffer, static_cast<std::size_t>(n));
                    } else {
                        // Replies leave through the front socket, so the client sees them come
                        // from the port it sent to.
                        Enqueue(front, sessions[keys[i]].second, buffer, static_cast<std::size_t>(n));
                    }
                }
            }
            while (!queue.empty() && queue.top().due <= Clock::now()) {
                const Datagram& d = queue.top();
                ::sendto(d.fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&d.to),
                         sizeof d.to);
                ++passed;
                // Popped only after the send, since d refers into the queue.
                queue.pop();
            }
        }
    }
};

LinkConditioner::LinkConditioner(const Address& target, const LinkConditions& conditions)
    : impl_(std::make_unique<Impl>()) {
    impl_->conditions = conditions;
    impl_->random.seed(conditions.seed);
    impl_->target.sin_family = AF_INET;
    impl_->target.sin_port = htons(target.port);
    // Accepts numeric IPv4 only; on failure the port stays 0 and no thread starts.
    if (::inet_pton(AF_INET, target.host.c_str(), &impl_->target.sin_addr) != 1) return;
    impl_->front = UdpSocket();
    sockaddr_in bind{};
    bind.sin_family = AF_INET;
    bind.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (impl_->front < 0 || ::bind(impl_->front, reinterpret_cast<sockaddr*>(&bind), sizeof bind) != 0) return;
    socklen_t size = sizeof bind;
    ::getsockname(impl_->front, reinterpret_cast<sockaddr*>(&bind), &size);
    impl_->port = ntohs(bind.sin_port);
    impl_->thread = std::thread([this] { impl_->Run(); });
}

LinkConditioner::~LinkConditioner() {
    impl_->stop = true;
    if (impl_->thread.joinable()) impl_->thread.join();
    if (impl_->front >= 0) ::close(impl_->front);
    for (auto& [key, s] : impl_->sessions)
        if (s.first > 0) ::close(s.first);
}

std::uint16_t LinkConditioner::Port() const { return impl_->port; }
std::uint64_t LinkConditioner::Passed() const { return impl_->passed; }
std::uint64_t LinkConditioner::Dropped() const { return impl_->dropped; }

}  // namespace engine::net
