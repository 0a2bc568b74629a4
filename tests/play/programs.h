#pragma once
// For scenarios that run this build's own programs on loopback: a port that nothing holds, and
// the child's side of starting a program.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace play {

/// A loopback port that nothing holds just now, of the given socket type (SOCK_DGRAM, SOCK_STREAM).
inline std::uint16_t FreePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    std::uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

inline std::uint16_t FreeUdpPort() { return FreePort(SOCK_DGRAM); }

/// In a forked child: becomes the program of `args` (its path first); a program that cannot be
/// started ends the child with 127, as a shell does.
[[noreturn]] inline void BecomeProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

}  // namespace play
