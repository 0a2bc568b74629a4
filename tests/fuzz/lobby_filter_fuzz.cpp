// The lobby filter over any text: it parses or is refused, never reads past the text, and a filter
// that parses gives the same answer each time it is asked about a room.

#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "server/relay/lobby_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using server::relay::LobbyFilter;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto filter = LobbyFilter::Parse(text);
    if (!filter) return 0;
    if (size > 512) std::abort();
    const LobbyFilter::Properties rooms[] = {
        {},
        {{"C0", std::int64_t{8}}, {"C1", std::string("DeathMatch")}},
        {{"C0", std::int64_t{-3}}, {"C1", std::string("")}, {"C2", std::int64_t{1} << 40}, {"C9", std::string("Ä")}},
    };
    const auto again = LobbyFilter::Parse(text);
    if (!again) std::abort();
    for (const auto& room : rooms)
        if (filter->Matches(room) != again->Matches(room)) std::abort();
    return 0;
}
