#include "engine/storage/file_io.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Describe(const char* what, const std::filesystem::path& file, int err) {
    return fmt::format("Cannot {} {}: {}", what, file.string(), std::strerror(err));
}

/// Closes a descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd_) : fd(fd_) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    /// Closes now and reports the error, since a failed close can be the first sign of a lost write.
    int Close() {
        int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StoreError(Describe("write", file, errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) throw StoreError(Describe("open folder", folder, errno));
    if (::fsync(dir.Get()) != 0) throw StoreError(Describe("flush folder", folder, errno));
}

}  // namespace

void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, unsigned permissions) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    // mkstemp gives a name no other writer uses, so two saves of the same file never share a temporary.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    FileDescriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.Get() < 0) throw StoreError(Describe("create a temporary file for", file, errno));
    std::filesystem::path temporary = pattern;
    try {
        // mkstemp makes the file private to the user; the target takes the permissions asked for.
        if (::fchmod(out.Get(), static_cast<mode_t>(permissions)) != 0)
            throw StoreError(Describe("set permissions on", temporary, errno));
        WriteAll(out.Get(), bytes, temporary);
        if (::fsync(out.Get()) != 0) throw StoreError(Describe("flush", temporary, errno));
        if (out.Close() != 0) throw StoreError(Describe("close", temporary, errno));
        if (::rename(temporary.c_str(), file.c_str()) != 0) throw StoreError(Describe("replace", file, errno));
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(folder);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw StoreError(Describe("open", file, errno));
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StoreError(Describe("read", file, errno));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path aside = file.string() + ".damaged";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = fmt::format("{}.damaged.{}", file.string(), n);
    }
    if (!ec) std::filesystem::rename(file, aside, ec);
    if (ec) throw StoreError(fmt::format("Cannot move the damaged file {} aside: {}", file.string(), ec.message()));
    return aside;
}

}  // namespace engine
