/*
 * Writes tagged log lines to standard error, prefixed with the current device's name when there is
 * one.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/core/device.h"
#include "engine/core/log.h"

namespace engine::Log {

bool Verbose() {
    // Read once, on the first call; later changes to the environment have no effect.
    static const bool verbose = std::getenv("QM_VERBOSE") != nullptr;
    return verbose;
}

void Write(Level level, std::string_view text) {
    const char* tag = level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
    Device* d = Device::CurrentOrNull();
    std::string line = d ? fmt::format("[{}] {}: {}\n", d->Name(), tag, text) : fmt::format("{}: {}\n", tag, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace engine::Log
