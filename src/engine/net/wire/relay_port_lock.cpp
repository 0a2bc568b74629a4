/*
 * Turns a port number into an exclusive flock on a per-port file in the temporary directory, and
 * keeps it through the open descriptor that the returned object owns.
 */
#include "engine/net/wire/relay_port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::relay {

std::unique_ptr<RelayPortLock> RelayPortLock::Take(std::uint16_t port) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quella-morne-relay-" + std::to_string(port) + ".lock");
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    // Released by the system when the holder ends, however it ends.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<RelayPortLock>(new RelayPortLock(fd));
}

RelayPortLock::~RelayPortLock() {
    // Closing the descriptor gives up the lock; the file itself stays and marks nothing without
    // one.
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine::relay
