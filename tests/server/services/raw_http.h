#pragma once
// HTTP as a hostile client speaks it: raw TCP connections from any loopback address (the whole of
// 127/8 is this machine's on Linux), bytes sent when the test likes, and the server's answer read
// back with its time. Every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace raw_http {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// As many open files as the system allows this process: an attack holds many sockets.
inline void RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// A connected socket from loopback address `from` to 127.0.0.1:`port`, or -1.
inline int Connect(const std::string& from, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in own{};
    own.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &own.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Whether the server has closed `fd` (or reset it), waiting at most `seconds`; what it sent
/// meanwhile is read and dropped.
inline bool ClosedWithin(int fd, double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) return false;
        char buffer[4096];
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
    }
}

struct Answer {
    int status = 0;  ///< 0: none came whole in time
    std::string head, body;
};

/// Reads one whole answer (head and Content-Length body) from `fd`, waiting at most `seconds`.
inline Answer Read(int fd, double seconds, std::string* leftover = nullptr) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::string got = leftover ? *leftover : std::string();
    Answer answer;
    for (;;) {
        const std::size_t headEnd = got.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            const std::string head = got.substr(0, headEnd + 4);
            for (const char* name : {"Content-Length: ", "content-length: "}) {
                if (const auto at = head.find(name); at != std::string::npos) {
                    length = std::stoul(head.substr(at + std::string_view(name).size()));
                }
            }
            if (got.size() >= headEnd + 4 + length) {
                answer.head = head;
                answer.body = got.substr(headEnd + 4, length);
                answer.status = head.size() > 12 ? std::stoi(head.substr(9, 3)) : 0;
                if (leftover) *leftover = got.substr(headEnd + 4 + length);
                return answer;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return answer;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return answer;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

/// One request on a new connection from `from`, and its answer within `seconds`.
inline Answer Exchange(const std::string& from, int port, const std::string& request, double seconds) {
    const int fd = Connect(from, port);
    if (fd < 0) return {};
    Answer answer = Send(fd, request) ? Read(fd, seconds) : Answer{};
    ::close(fd);
    return answer;
}

inline std::string Get(const std::string& path) { return "GET " + path + " HTTP/1.1\r\nHost: quella\r\n\r\n"; }

inline std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: quella\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace raw_http
