#include "engine/storage/profile_lock.h"

#include "engine/storage/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kLockFileName = ".lock";
constexpr const char* kProfileFolderName = "quella-morne";

}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = fmt::format("Cannot create the profile folder {}: {}", folder.string(), ec.message());
        return nullptr;
    }
    std::filesystem::path lockFile = folder / kLockFileName;
    // Close-on-exec, so that a program the game starts does not keep the profile held after the game quits.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("Cannot open the profile lock {}: {}", lockFile.string(), std::strerror(errno));
        return nullptr;
    }
    // flock belongs to the open file, not the process, so a second open in this process is refused too.
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = fmt::format("Another copy of Quella Morne is already running on the profile {}.", folder.string());
        } else {
            error = fmt::format("Cannot lock the profile {}: {}", folder.string(), std::strerror(err));
        }
        return nullptr;
    }
    // Held now, so no save of this profile is under way: what a killed one left can go.
    RemoveUnfinishedSaves(folder);
    return std::unique_ptr<ProfileLock>(new ProfileLock(folder, fd));
}

ProfileLock::~ProfileLock() { ::close(fd); }

std::filesystem::path DefaultProfileFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / kProfileFolderName;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".local" / "share" / kProfileFolderName;
}

}  // namespace engine
