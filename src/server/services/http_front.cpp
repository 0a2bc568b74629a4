/*
 * One thread, the door, runs an epoll loop that accepts clients, reads their bytes into memory and
 * checks each request's framing. A whole request goes through a locked queue to a pool of workers,
 * which run the router against memory and hand the connection back through a second list and an
 * eventfd. A connection moves from Reading to Working to Sending, then back to Reading or on to
 * Draining. Its fields have no lock: while it is Working they belong to the worker, otherwise to
 * the door. Listen starts the threads, so TLS is set up before it; Stop joins them.
 */
#include "server/services/http_front.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "server/services/api.h"

namespace server::services {

namespace {

using Clock = std::chrono::steady_clock;

// Both the longest epoll wait and the gap between sweeps, so a deadline is noticed roughly up to
// 100 ms late.
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr auto kDrainFor = std::chrono::seconds(1);  ///< reading what a refused client still sends
constexpr std::size_t kReadChunk = 64 * 1024;
// Values of epoll's data.u64. Connection ids count up from 2, so they cannot be taken for the
// listener or the wake-up.
constexpr std::uint64_t kListenTag = 0, kWakeTag = 1, kFirstConnection = 2;
constexpr rlim_t kFilesBesideConnections = 256;  ///< the store, the relay and the rest of the process

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Compares without regard to case. The sizes are compared first because std::equal takes its
// length from `a` alone; the casts are needed because tolower is undefined for negative char
// values.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result is a view into the caller's text, so it lives no longer than that text does.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The address as text and the port in host byte order. An IPv4 client that reaches an IPv6 socket
// arrives as a mapped address and is written as plain IPv4, so its text is the same on either kind
// of socket.
std::pair<std::string, int> AddressOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        return {text, ntohs(v4.sin_port)};
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
        ::inet_ntop(AF_INET, &v6.sin6_addr.s6_addr[12], text, sizeof text);
    } else {
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
    return {text, ntohs(v6.sin6_port)};
}

/// Raises the open-file limit as far as the system allows: each connection is a file.
rlim_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // Raises the soft limit to the hard one. If the system refuses, `limit` keeps the old
        // value, so the caller still counts with what is in force.
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur;
}

// The reason doubles as the body: "Bad Request" gives Content-Length 11.
std::string Canned(int status, const char* reason) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(std::strlen(reason)) +
           "\r\nConnection: close\r\n\r\n" + reason;
}

// The map in Impl owns it through a unique_ptr, so its address stays put while the groups, the
// queue and the done list hold raw pointers to it.
struct Connection {
    enum class Phase { Reading, Working, Sending, Draining };

    // Also its epoll tag. Ids are not reused as descriptors are, so an event left over from a
    // connection closed earlier in the same batch finds nothing in the map.
    std::uint64_t id = 0;
    int fd = -1;
    SSL* ssl = nullptr;
    std::string peer, group, local;
    int peerPort = 0, localPort = 0;
    // Its own place in its group's list, which lets Close remove it without a search.
    std::list<Connection*>::iterator inGroup;

    Phase phase = Phase::Reading;
    // What it limits depends on the phase: waiting idle, receiving a request, sending the answer
    // or draining. Sweep ignores it during Working.
    Clock::time_point deadline;
    bool started = false;        ///< a byte of the current request has come (or a TLS handshake is due)
    std::string in;              ///< what the client sent that no worker has served yet
    std::size_t scanned = 0;     ///< bytes of `in` searched for the head's end
    std::size_t headEnd = 0;     ///< the head's length once it is whole
    std::size_t requestEnd = 0;  ///< the head's and the body's
    std::string out;             ///< the answer, or an interim "100 Continue", not yet sent
    std::size_t sent = 0;
    bool closeAfter = false;  ///< once `out` is sent
    bool peerDone = false;    ///< the client has sent all it will send
    int served = 0;
    bool readWantsWrite = false, writeWantsRead = false;  ///< TLS waits on the other direction
    std::uint32_t watched = 0;                            ///< the epoll events asked for
    // Whether `fd` is in the epoll set now; Watch chooses between adding and modifying by it.
    bool registered = false;
};

/// One whole request, served from memory; the answer is kept to be sent by the door.
class RequestStream final : public httplib::Stream {
public:
    RequestStream(const Connection& c, std::string& out) : c_(c), out_(out) {}
    bool is_readable() const override { return at_ < c_.requestEnd; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // Stops at this request's end even when `in` already holds the start of the next one. At
        // the end it returns 0, which a reader takes as the end of the stream.
        const std::size_t n = std::min(size, c_.requestEnd - at_);
        std::memcpy(ptr, c_.in.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // Takes the whole piece at once, so a slow client holds up the door's sending and not a
        // worker.
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.peer;
        port = c_.peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.local;
        port = c_.localPort;
    }
    // No socket: the request is in memory, and the workers never touch the network.
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const Connection& c_;
    std::string& out_;
    std::size_t at_ = 0;
};

}  // namespace

// The connections and groups are touched by the door's thread alone. Workers share only the queue,
// the done list, their two flags and the one connection each is answering.
struct HttpFront::Impl {
    Router& router;
    HttpLimits limits;
    std::size_t maxBodyBytes;
    std::size_t maxConnections = 0;
    SSL_CTX* tls = nullptr;
    int listener = -1, epoll = -1, wake = -1;
    // False while the listener is out of the epoll set for want of descriptors.
    bool accepting = true;

    std::thread door;
    std::vector<std::thread> workers;
    std::atomic<bool> stopping{false};

    std::uint64_t nextId = kFirstConnection;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections;
    std::unordered_map<std::string, std::list<Connection*>> groups;  ///< oldest first

    std::mutex queueMutex;
    std::condition_variable queueReady;
    std::deque<Connection*> queue;  ///< whole requests for the workers
    bool workersStop = false;
    std::mutex doneMutex;
    std::vector<Connection*> done;  ///< answered by a worker, for the door to send

    Impl(Router& r, const HttpLimits& l) : router(r), limits(l), maxBodyBytes(0) {}

    // HttpFront's destructor calls Stop first, so no thread still uses these descriptors or the
    // TLS context.
    ~Impl() {
        for (int fd : {listener, epoll, wake}) {
            if (fd >= 0) ::close(fd);
        }
        if (tls) SSL_CTX_free(tls);
    }

    // ---- the door's thread ----

    void Run() {
        epoll_event events[256];
        auto nextSweep = Clock::now() + kSweepEvery;
        while (!stopping) {
            // The timeout lets the sweep run when no client stirs. A failed wait returns -1, and
            // the loop over events is then skipped.
            const int n = ::epoll_wait(epoll, events, 256, static_cast<int>(kSweepEvery.count()));
            for (int i = 0; i < n; ++i) {
                const std::uint64_t tag = events[i].data.u64;
                if (tag == kListenTag) {
                    Accept();
                } else if (tag == kWakeTag) {
                    std::uint64_t count;
                    // Reading resets the eventfd's counter, so one wake-up may stand for several
                    // answers. It comes before the list is taken: an answer added after that
                    // writes again and wakes the next wait.
                    [[maybe_unused]] auto r = ::read(wake, &count, sizeof count);
                    TakeAnswered();
                } else if (auto it = connections.find(tag); it != connections.end()) {
                    Serve(*it->second);
                }
            }
            // Judged by the clock and not by a timed-out wait, since a busy door may not time out
            // at all.
            if (const auto now = Clock::now(); now >= nextSweep) {
                Sweep(now);
                nextSweep = now + kSweepEvery;
            }
        }
        {
            // The flag changes under the lock, or a worker that has just found nothing to do could
            // miss the notification and sleep on.
            std::lock_guard lock(queueMutex);
            workersStop = true;
        }
        queueReady.notify_all();
        // Workers hold raw pointers to connections, so they must end before any Working connection
        // is closed. Requests still queued are dropped.
        for (auto& w : workers) w.join();
        workers.clear();
        while (!connections.empty()) Close(*connections.begin()->second);
    }

    // Sets the epoll events that fit the phase. Call it after a change of phase or buffers if the
    // connection is to be heard from again.
    void Watch(Connection& c) {
        std::uint32_t want = 0;
        switch (c.phase) {
            case Connection::Phase::Reading: {
                // Once `in` is full, input is no longer asked for; epoll would otherwise report
                // the unread bytes again at each wait.
                const bool room = c.in.size() < limits.maxHeadBytes + maxBodyBytes;
                want = (room ? EPOLLIN : 0u) |
                       ((c.sent < c.out.size() && !c.writeWantsRead) || c.readWantsWrite ? EPOLLOUT : 0u);
                if (c.writeWantsRead) want |= EPOLLIN;
                break;
            }
            case Connection::Phase::Sending:
                want = c.writeWantsRead ? EPOLLIN : EPOLLOUT;
                break;
            case Connection::Phase::Draining:
                want = EPOLLIN;
                break;
            case Connection::Phase::Working:
                want = 0;
                break;
        }
        // A Working connection leaves the epoll set altogether, because epoll reports errors and
        // hang-ups even for an empty mask and the door would wake for nothing.
        if (want == 0) {
            if (c.registered) ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
            c.registered = false;
            c.watched = 0;
            return;
        }
        if (c.registered && want == c.watched) return;
        epoll_event e{};
        e.events = want;
        e.data.u64 = c.id;
        ::epoll_ctl(epoll, c.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &e);
        c.registered = true;
        c.watched = want;
    }

    void Accept() {
        for (;;) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            const int fd =
                ::accept4(listener, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE) {
                    // No file for it: accepting waits for the next sweep, which frees the dead ones.
                    ::epoll_ctl(epoll, EPOLL_CTL_DEL, listener, nullptr);
                    // The listener stays readable while a client waits, so leaving it in the set
                    // would make the loop spin until a descriptor came free.
                    accepting = false;
                }
                return;
            }
            auto [peer, peerPort] = AddressOf(address);
            std::string group = AddressGroup(peer);
            // Done before the newcomer joins its group, so it cannot be chosen to make way for
            // itself.
            if (!MakeRoom(group)) {
                ::close(fd);
                continue;
            }
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto c = std::make_unique<Connection>();
            c->id = nextId++;
            c->fd = fd;
            c->peer = std::move(peer);
            c->peerPort = peerPort;
            c->group = std::move(group);
            sockaddr_storage own{};
            socklen_t ownLength = sizeof own;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&own), &ownLength) == 0) {
                std::tie(c->local, c->localPort) = AddressOf(own);
            }
            if (tls) {
                c->ssl = SSL_new(tls);
                if (!c->ssl) {
                    ::close(fd);
                    continue;
                }
                // There is no separate handshake step: in accept state the first SSL_read carries
                // it out.
                SSL_set_fd(c->ssl, fd);
                SSL_set_accept_state(c->ssl);
            }
            // A TLS connection's handshake is part of its first request's time.
            c->started = tls != nullptr;
            c->deadline = Clock::now() + Seconds(tls ? limits.requestSeconds : limits.idleSeconds);
            auto& members = groups[c->group];
            members.push_back(c.get());
            c->inGroup = std::prev(members.end());
            // Taken before the move, after which `c` is empty.
            Connection& added = *c;
            connections.emplace(added.id, std::move(c));
            Watch(added);
        }
    }

    /// Room for one more connection from `group`: at a limit, the oldest connection that waits
    /// on its client (from that address, or from the address that holds most) makes way.
    bool MakeRoom(const std::string& group) {
        const auto members = groups.find(group);
        // The limit of one address holds even when the server has room. A newcomer then replaces
        // one of its own group, so the others lose nothing. If the whole group is Working, it is
        // turned away.
        if (members != groups.end() && members->second.size() >= limits.maxPerAddress) {
            return CloseOldestWaiting(members->second);
        }
        if (connections.size() < maxConnections) return true;
        auto most = groups.end();
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            // Only a strictly larger group replaces the choice, so among equals the first one met
            // stays.
            if (most == groups.end() || it->second.size() > most->second.size()) most = it;
        }
        return most != groups.end() && CloseOldestWaiting(most->second);
    }

    bool CloseOldestWaiting(std::list<Connection*>& members) {
        for (Connection* c : members) {
            if (c->phase != Connection::Phase::Working) {
                // Close may erase the group and with it `members`, so the loop must not go on
                // after it.
                Close(*c);
                return true;
            }
        }
        return false;
    }

    // Ends the connection and destroys `c`, so callers return without touching it again. It must
    // not be called during Working, when a worker still holds the pointer.
    void Close(Connection& c) {
        if (c.registered) ::epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
        if (c.ssl) SSL_free(c.ssl);
        ::close(c.fd);
        auto members = groups.find(c.group);
        members->second.erase(c.inGroup);
        if (members->second.empty()) groups.erase(members);
        connections.erase(c.id);  // last: it owns `c`
    }

    void Sweep(Clock::time_point now) {
        // Collected first and closed afterwards, because Close erases from the map that this loop
        // walks.
        std::vector<Connection*> late;
        for (auto& [id, c] : connections) {
            if (c->phase != Connection::Phase::Working && now >= c->deadline) late.push_back(c.get());
        }
        for (Connection* c : late) Close(*c);
        if (!accepting) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u64 = kListenTag;
            // If adding the listener fails, `accepting` stays false and the next sweep tries
            // again.
            accepting = ::epoll_ctl(epoll, EPOLL_CTL_ADD, listener, &e) == 0;
        }
    }

    /// What the socket has for `c`: bytes, 0 at its end, -1 for nothing yet, -2 for a fault.
    ssize_t Receive(Connection& c, char* buffer, std::size_t size) {
        if (!c.ssl) {
            const ssize_t n = ::recv(c.fd, buffer, size, 0);
            if (n >= 0) return n;
            // An interrupted call counts as nothing yet; epoll reports the socket again if bytes
            // are waiting.
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
        }
        c.readWantsWrite = false;
        const int n = SSL_read(c.ssl, buffer, static_cast<int>(std::min<std::size_t>(size, INT32_MAX)));
        if (n > 0) return n;
        switch (SSL_get_error(c.ssl, n)) {
            case SSL_ERROR_WANT_READ:
                return -1;
            case SSL_ERROR_WANT_WRITE:
                c.readWantsWrite = true;
                return -1;
            case SSL_ERROR_ZERO_RETURN:
                return 0;
            default:
                // OpenSSL's error queue belongs to the thread and so is shared by the door's
                // connections. An entry left behind could make SSL_get_error misjudge the next
                // one.
                ERR_clear_error();
                return -2;
        }
    }

    /// Sends what it can of `c.out`; false on a fault.
    bool Flush(Connection& c) {
        // True means only that nothing broke. If `out` holds 10000 bytes and the socket takes
        // 4000, `sent` is 4000, the result is true and the next call goes on from there, so
        // callers compare `sent` with the size.
        while (c.sent < c.out.size()) {
            const char* at = c.out.data() + c.sent;
            const std::size_t left = c.out.size() - c.sent;
            if (!c.ssl) {
                const ssize_t n = ::send(c.fd, at, left, MSG_NOSIGNAL);
                if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
                c.sent += static_cast<std::size_t>(n);
                continue;
            }
            c.writeWantsRead = false;
            const int n = SSL_write(c.ssl, at, static_cast<int>(std::min<std::size_t>(left, INT32_MAX)));
            if (n > 0) {
                c.sent += static_cast<std::size_t>(n);
                continue;
            }
            const int why = SSL_get_error(c.ssl, n);
            if (why == SSL_ERROR_WANT_WRITE) return true;
            if (why == SSL_ERROR_WANT_READ) {
                c.writeWantsRead = true;
                return true;
            }
            ERR_clear_error();
            return false;
        }
        c.out.clear();
        c.sent = 0;
        return true;
    }

    void Serve(Connection& c) {
        switch (c.phase) {
            case Connection::Phase::Reading:
                // Part of a "100 Continue" may still be waiting to go out while the body is being
                // read.
                if (!Flush(c)) return Close(c);
                return Read(c);
            case Connection::Phase::Sending:
                return Send(c);
            case Connection::Phase::Draining:
                return Drain(c);
            case Connection::Phase::Working:
                return;
        }
    }

    void Read(Connection& c) {
        char buffer[kReadChunk];
        const std::size_t room = limits.maxHeadBytes + maxBodyBytes;
        while (c.in.size() < room) {
            // Asks for no more than the room left, so one connection's input stays within the head
            // and body limits together.
            const ssize_t n = Receive(c, buffer, std::min(sizeof buffer, room - c.in.size()));
            if (n == -1) break;
            if (n < 0) return Close(c);
            if (n == 0) {
                // A client may end its side once its request is sent: the request is still answered.
                c.peerDone = true;
                break;
            }
            c.in.append(buffer, static_cast<std::size_t>(n));
            StartRequest(c);
        }
        Examine(c);
    }

    /// The first bytes of a request start its deadline; blank lines before it are skipped.
    void StartRequest(Connection& c) {
        // Once the head is found, its offsets count from the front of `in`, so nothing may be
        // erased there.
        if (c.headEnd != 0) return;
        std::size_t blank = 0;
        while (blank + 1 < c.in.size() && c.in[blank] == '\r' && c.in[blank + 1] == '\n') blank += 2;
        if (blank > 0) {
            c.in.erase(0, blank);
            c.scanned = 0;
        }
        // Set once for each request: later bytes do not extend the time, and blank lines alone do
        // not start it.
        if (!c.started && !c.in.empty()) {
            c.started = true;
            c.deadline = Clock::now() + Seconds(limits.requestSeconds);
        }
    }

    /// Hands the request to a worker once it is whole; refuses it when it breaks a limit.
    void Examine(Connection& c) {
        if (c.phase != Connection::Phase::Reading) return;
        if (c.headEnd == 0) {
            // The blank line may be split between two reads. With 100 bytes searched and "\r\n\r"
            // at their end, the search resumes at 97 and finds it when the last "\n" comes.
            const std::size_t from = c.scanned >= 3 ? c.scanned - 3 : 0;
            const std::size_t end = c.in.find("\r\n\r\n", from);
            if (end == std::string::npos || end + 4 > limits.maxHeadBytes) {
                c.scanned = c.in.size();
                if (c.in.size() > limits.maxHeadBytes) return Refuse(c, 431, "Request Header Fields Too Large");
                // A client that has finished sending cannot complete its request, so there is
                // nothing left to wait for.
                return c.peerDone ? Close(c) : Watch(c);
            }
            c.headEnd = end + 4;
            if (const int status = ReadHead(c)) {
                return Refuse(c, status,
                              status == 431   ? "Request Header Fields Too Large"
                              : status == 413 ? "Payload Too Large"
                              : status == 411 ? "Length Required"
                              : status == 417 ? "Expectation Failed"
                                              : "Bad Request");
            }
        }
        if (c.in.size() < c.requestEnd) return c.peerDone ? Close(c) : Watch(c);
        // The phase and the epoll set change before the push: from then on the connection is the
        // worker's.
        c.phase = Connection::Phase::Working;
        Watch(c);
        {
            std::lock_guard lock(queueMutex);
            queue.push_back(&c);
        }
        queueReady.notify_one();
    }

    /// Reads the whole head's framing: the body's length, and whether the client waits to be told
    /// to send it. 0, or the status that refuses the request.
    int ReadHead(Connection& c) {
        // Leaves off the blank line but keeps the last header's line end, so each search below
        // finds one. For "GET / HTTP/1.1\r\nHost: a\r\n\r\n" the head is 27 bytes, the view 25,
        // and the loop starts at 16 and ends at 25.
        std::string_view head(c.in.data(), c.headEnd - 2);
        std::size_t lines = 0, length = 0, expectAt = std::string::npos, expectLength = 0;
        bool hasLength = false;
        std::size_t at = head.find("\r\n") + 2;  // past the request line
        while (at < head.size()) {
            const std::size_t end = head.find("\r\n", at);
            const std::string_view line = head.substr(at, end - at);
            if (++lines > limits.maxHeaderLines) return 431;
            const std::size_t colon = line.find(':');
            if (colon != std::string_view::npos) {
                const std::string_view name = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
                if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return 400;
                if (SameWord(name, "Content-Length")) {
                    // Fifteen digits at most, so stoull cannot overflow or throw.
                    if (value.empty() || value.size() > 15 ||
                        value.find_first_not_of("0123456789") != std::string_view::npos) {
                        return 400;
                    }
                    const std::size_t n = std::stoull(std::string(value));
                    // A repeated length is accepted if it says the same; two different ones would
                    // leave the body's end in doubt.
                    if (hasLength && n != length) return 400;
                    hasLength = true;
                    length = n;
                } else if (SameWord(name, "Transfer-Encoding")) {
                    return 411;  // the game's requests carry their length; a chunked body is refused
                } else if (SameWord(name, "Expect")) {
                    if (!SameWord(value, "100-continue")) return 417;
                    // Only noted here, since erasing now would shift the text under `head` and
                    // `line`.
                    expectAt = at;
                    expectLength = end + 2 - at;
                }
            }
            at = end + 2;
        }
        if (length > maxBodyBytes) return 413;
        if (expectAt != std::string::npos) {
            // The door answers "100 Continue" itself, at once, and httplib never sees the question.
            c.in.erase(expectAt, expectLength);
            c.headEnd -= expectLength;
            // No interim answer is needed when the body has already come.
            if (c.in.size() < c.headEnd + length) {
                c.out += "HTTP/1.1 100 Continue\r\n\r\n";
                if (!Flush(c)) return 400;
            }
        }
        c.requestEnd = c.headEnd + length;
        // Time for the body on top of the request's own: 200000 bytes at 50000 a second add 4
        // seconds.
        c.deadline += Seconds(static_cast<double>(length) / static_cast<double>(limits.bodyBytesPerSecond));
        return 0;
    }

    /// Answers with a fixed refusal and closes, reading for a moment what the client still sends
    /// so that the refusal reaches it.
    void Refuse(Connection& c, int status, const char* reason) {
        c.in.clear();
        // Appended, since the rest of a "100 Continue" may still be in `out`.
        c.out += Canned(status, reason);
        c.closeAfter = true;
        c.phase = Connection::Phase::Sending;
        c.deadline = Clock::now() + Seconds(limits.replySeconds);
        Send(c);
    }

    void TakeAnswered() {
        std::vector<Connection*> answered;
        {
            std::lock_guard lock(doneMutex);
            // The swap keeps the lock short, so workers do not wait while the door sends.
            answered.swap(done);
        }
        for (Connection* c : answered) {
            c->phase = Connection::Phase::Sending;
            c->deadline = Clock::now() + Seconds(limits.replySeconds);
            Send(*c);
        }
    }

    void Send(Connection& c) {
        if (!Flush(c)) return Close(c);
        // Not all has gone out yet; Serve calls this again when the socket is ready.
        if (c.sent < c.out.size() || c.writeWantsRead) return Watch(c);
        if (c.closeAfter) {
            if (c.ssl) SSL_shutdown(c.ssl);
            ::shutdown(c.fd, SHUT_WR);
            // Closing a socket that still has unread input can make the system reset it, and the
            // client could lose the answer. So only the sending side ends here, and Drain reads
            // on.
            c.phase = Connection::Phase::Draining;
            c.deadline = Clock::now() + kDrainFor;
            return Watch(c);
        }
        // Ready for the next request, which may have come with this one.
        c.phase = Connection::Phase::Reading;
        c.started = false;
        c.scanned = 0;
        c.deadline = Clock::now() + Seconds(limits.idleSeconds);
        // Bytes already in `in` belong to the next request, whose time starts now and not with the
        // next read.
        StartRequest(c);
        // These bytes are already decrypted inside OpenSSL; epoll sees only the socket and might
        // not report them.
        if (c.ssl && SSL_pending(c.ssl) > 0) return Read(c);
        Examine(c);
    }

    // Throws away what comes until the client closes, the socket fails or Sweep finds the deadline
    // past.
    void Drain(Connection& c) {
        char buffer[kReadChunk];
        for (;;) {
            const ssize_t n = c.ssl ? Receive(c, buffer, sizeof buffer) : ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && (c.ssl ? n == -2 : errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))) {
                return Close(c);
            }
            if (n < 0) return;
        }
    }

    // ---- the workers ----

    void Work() {
        for (;;) {
            Connection* c = nullptr;
            {
                std::unique_lock lock(queueMutex);
                queueReady.wait(lock, [this] { return workersStop || !queue.empty(); });
                // Checked before the queue, so a stopping worker takes no further request.
                if (workersStop) return;
                c = queue.front();
                queue.pop_front();
            }
            Answer(*c);
            {
                std::lock_guard lock(doneMutex);
                // The connection is listed before the door is woken, so the door finds it there.
                done.push_back(c);
            }
            const std::uint64_t one = 1;
            [[maybe_unused]] auto r = ::write(wake, &one, sizeof one);
        }
    }

    void Answer(Connection& c) {
        // Decided before the router runs, so that it can tell the client. `served` does not yet
        // count this request: with a limit of 100, the one that finds 99 is the last.
        const bool last = stopping || c.peerDone || c.served + 1 >= limits.requestsPerConnection;
        bool closed = false, answered = false;
        try {
            RequestStream stream(c, c.out);
            answered = router.process_request(stream, last, closed, nullptr);
        } catch (...) {
            answered = false;
        }
        ++c.served;
        c.closeAfter = !answered || closed || last;
        // Takes away this request only; what follows is the start of the next. The zeroed offsets
        // make Examine look for a new head.
        c.in.erase(0, c.requestEnd);
        c.headEnd = c.requestEnd = 0;
    }
};

HttpFront::HttpFront(Router& router, const HttpLimits& limits) : impl_(std::make_unique<Impl>(router, limits)) {}

HttpFront::~HttpFront() { Stop(); }

// Call it before Listen, since the door reads `tls` without a lock at each accept.
bool HttpFront::UseTls(const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                       std::string& error) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx) {
        error = "TLS cannot start";
        return false;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // Flush relies on both modes: SSL_write may take only part of the data, and a repeated write
    // may find `out` moved to other memory after it has grown.
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
        ERR_clear_error();
        SSL_CTX_free(ctx);
        error = "the certificate or its key cannot be read";
        return false;
    }
    // Replaced only once the new certificate and key have loaded, so a failed call leaves the
    // earlier context in place.
    if (impl_->tls) SSL_CTX_free(impl_->tls);
    impl_->tls = ctx;
    return true;
}

// Returns the port bound, or 0 with `error` set. The threads start last, when the fields they read
// have been filled in.
std::uint16_t HttpFront::Listen(const std::string& host, std::uint16_t port, std::string& error) {
    Impl& d = *impl_;
    const auto fail = [&] {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return std::uint16_t{0};
    };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return fail();
    }
    // Stops at the first address that can be bound and listened on.
    for (addrinfo* a = found; a && d.listener < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1, off = 0;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Lets an IPv6 socket take IPv4 clients as well, which AddressOf turns back into plain
        // IPv4.
        if (a->ai_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            d.listener = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (d.listener < 0) return fail();
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(d.listener, reinterpret_cast<sockaddr*>(&bound), &length);
    // Asked of the system, since port 0 lets it pick one.
    const int boundPort = AddressOf(bound).second;

    d.epoll = ::epoll_create1(EPOLL_CLOEXEC);
    d.wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d.epoll < 0 || d.wake < 0) {
        error = "cannot wait on connections";
        return 0;
    }
    for (auto [fd, tag] : {std::pair{d.listener, kListenTag}, std::pair{d.wake, kWakeTag}}) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = tag;
        ::epoll_ctl(d.epoll, EPOLL_CTL_ADD, fd, &e);
    }
    d.maxBodyBytes = d.router.PayloadLimit();
    // A client that goes away while TLS writes to it must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const rlim_t files = RaiseOpenFileLimit();
    // Leaves descriptors for the rest of the process: a limit of 1024 allows 768 connections. At
    // 512 or less half is kept, so 400 allows 200. The configured maximum still caps both.
    d.maxConnections = std::min<std::size_t>(
        d.limits.maxConnections, files > 2 * kFilesBesideConnections ? files - kFilesBesideConnections : files / 2);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // With no count configured, 2 cores give 4 workers and 64 give 16.
    const int count = d.limits.workers > 0 ? d.limits.workers : static_cast<int>(std::clamp(cores, 4u, 16u));
    for (int i = 0; i < count; ++i) d.workers.emplace_back([&d] { d.Work(); });
    d.door = std::thread([&d] { d.Run(); });
    return static_cast<std::uint16_t>(boundPort);
}

void HttpFront::Stop() {
    Impl& d = *impl_;
    // Without a started door, or after an earlier Stop, there is nothing to end.
    if (!d.door.joinable()) return;
    d.stopping = true;
    const std::uint64_t one = 1;
    // Wakes the door at once instead of leaving it to its timeout. The join then lasts until the
    // workers have finished the requests in hand.
    [[maybe_unused]] auto r = ::write(d.wake, &one, sizeof one);
    d.door.join();
}

}  // namespace server::services
