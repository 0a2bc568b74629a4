#pragma once
// The C++ spelling of a type's name ("player::PlayerManager"), for log lines and for the names of
// objects that code makes for a class.

#include <string_view>

namespace foundation {

template <class T>
constexpr std::string_view TypeName() {
    // The compiler writes the deduced type into the function's own signature text.
    std::string_view text = __PRETTY_FUNCTION__;
    std::string_view::size_type start = text.find("T = ");
    if (start == std::string_view::npos) return text;
    start += 4;
    std::string_view::size_type end = text.find_first_of(";]", start);
    return text.substr(start, end - start);
}

}  // namespace foundation
