#pragma once
// One running game per profile: two copies writing the same saves would undo each other's progress.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// An exclusive hold on a profile folder for as long as the object lives. The hold is an advisory lock on a
/// file in the folder, so the system drops it when the process dies, however it dies.
class ProfileLock {
public:
    /// Creates `folder` if need be and takes the hold. Returns null when another process, or another
    /// ProfileLock in this one, already holds it, or when the folder cannot be made; `error` then holds a
    /// message fit to show the player.
    static std::unique_ptr<ProfileLock> Acquire(const std::filesystem::path& folder, std::string& error);

    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    const std::filesystem::path& Folder() const { return folder; }

private:
    ProfileLock(std::filesystem::path folder_, int fd_) : folder(std::move(folder_)), fd(fd_) {}

    std::filesystem::path folder;
    int fd;  ///< open lock file; closing it releases the hold
};

/// Where the player's profile lives when none is given: $XDG_DATA_HOME/quella-morne, or
/// ~/.local/share/quella-morne when that is unset or not an absolute path.
std::filesystem::path DefaultProfileFolder();

}  // namespace engine
