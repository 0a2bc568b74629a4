#include "engine/storage/file_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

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

constexpr const char* kUnfinished = ".saving";
constexpr std::size_t kRandomPart = 6;  ///< the letters and digits that mkstemp puts for "XXXXXX"

/// Whether `name` is ".<file>.<random part>" + `suffix`, with the random part as mkstemp makes it; gives <file>.
std::optional<std::string_view> TemporaryOf(std::string_view name, std::string_view suffix) {
    if (name.size() < 1 + 1 + 1 + kRandomPart + suffix.size() || name.front() != '.' || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    name.remove_suffix(suffix.size());
    const std::string_view random = name.substr(name.size() - kRandomPart);
    if (name[name.size() - kRandomPart - 1] != '.' ||
        !std::all_of(random.begin(), random.end(), [](unsigned char c) { return std::isalnum(c); })) {
        return std::nullopt;
    }
    return name.substr(1, name.size() - kRandomPart - 2);
}

}  // namespace

std::size_t RemoveUnfinishedSaves(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> left;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        const auto saving = TemporaryOf(name, kUnfinished);
        // A temporary of an earlier version has no suffix of its own: it counts only beside its file.
        const auto earlier = saving ? saving : TemporaryOf(name, "");
        if (saving || (earlier && !earlier->empty() &&
                       std::filesystem::is_regular_file(it->path().parent_path() / *earlier, ec))) {
            left.push_back(it->path());
        }
    }
    for (const auto& path : left) removed += std::filesystem::remove(path, ec) ? 1 : 0;
    return removed;
}

void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, unsigned permissions) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    // mkstemp gives a name no other writer uses, so two saves of the same file never share a temporary;
    // its suffix tells it from every real file when a later start clears what a killed save left.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX" + kUnfinished)).string();
    FileDescriptor out(::mkostemps(pattern.data(), static_cast<int>(std::strlen(kUnfinished)), O_CLOEXEC));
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
