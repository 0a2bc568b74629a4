/*
 * Checks outgoing links and passes them to the desktop's opener program. Open is the way in: it
 * refuses what IsAllowed rejects, records the link, and calls Launch unless the device is
 * headless. Launch starts the opener as a child process and does not wait for it.
 */
#include "engine/system/system_links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

SystemLinks& SystemLinks::Of(Device& device) {
    if (SystemLinks* found = device.Find<SystemLinks>()) return *found;
    return device.Add<SystemLinks>(device);
}

namespace {

// The size test comes first because std::equal reads as many characters from b as a holds. The
// casts matter because std::tolower is undefined for negative char values.
bool SameWithoutCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool SystemLinks::IsAllowed(std::string_view url, Kinds kinds) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view scheme = url.substr(0, colon);
    const std::string_view rest = url.substr(colon + 1);
    if (SameWithoutCase(scheme, "mailto")) {
        // Three characters is the shortest address with something on both sides of the sign, as in
        // "a@b".
        return kinds == Kinds::WebAndMail && rest.size() >= 3 && rest.find('@') != std::string_view::npos;
    }
    if (!SameWithoutCase(scheme, "http") && !SameWithoutCase(scheme, "https")) return false;
    // A page needs "//" and a host before any path, query or fragment.
    if (rest.substr(0, 2) != "//") return false;
    // For "//example.org/x" the slash is found at 13, so the host is the 11 characters from
    // position 2. With no delimiter the count becomes huge and substr cuts it at the end.
    const std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    return !host.empty() && host.front() != '-';
}

bool SystemLinks::Open(std::string_view url, Kinds kinds) {
    if (!IsAllowed(url, kinds)) {
        Log::Warning("link refused: not an address the game opens");
        return false;
    }
    std::string link(url);
    // Recorded before the headless test, so headless devices list it too; it also stays listed
    // when Launch fails.
    opened_.push_back(link);
    if (device_.Options().headless) return true;
    return Launch(link);
}

bool SystemLinks::Launch(const std::string& url) {
#if defined(__APPLE__)
    const char* opener = "open";
#else
    const char* opener = "xdg-open";
#endif
    // The argument array needs writable char pointers, so both strings are copied into locals that
    // outlive the spawn call.
    std::string program(opener);
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("link not opened: the desktop has no opener");
        return false;
    }
    // The opener returns at once; reap it off the main thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
