#pragma once
// The engine's log. Information goes to standard error only when QM_VERBOSE is set; warnings
// and errors always do. Never log a password, a token or a query.

#include <fmt/format.h>

#include <string_view>

namespace engine::Log {

enum class Level { Info, Warning, Error };
void Write(Level level, std::string_view text);
bool Verbose();

template <class... A>
void Info(fmt::format_string<A...> f, A&&... args) {
    if (Verbose()) Write(Level::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<A>(args)...));
}

}  // namespace engine::Log
