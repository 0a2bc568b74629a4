#pragma once
// The matchmaking filter of a lobby: a condition on the rooms' lobby properties C0 to C9, parsed
// here and evaluated here, never handed to a database.
//
//   C1 = "TeamdeathMatch" AND C0 BETWEEN 7 AND 14
//
// Grammar (keywords in any case):
//   condition  = term { OR term }
//   term       = factor { AND factor }
//   factor     = NOT factor | "(" condition ")" | comparison
//   comparison = key op value | key BETWEEN value AND value
//   key        = C0 .. C9
//   op         = "=" | "<>" | "!=" | "<" | "<=" | ">" | ">="
//   value      = integer | "text" | 'text'
// A comparison with a property the room lacks, or of a number with a text, is false.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace server::relay {

class LobbyFilter {
public:
    using Value = std::variant<std::int64_t, std::string>;
    /// A room's lobby properties by key ("C0"...).
    using Properties = std::map<std::string, Value, std::less<>>;

    /// The filter of that text; nullopt when it does not parse, is longer than 512 bytes or nests
    /// deeper than 16. An empty text matches every room.
    static std::optional<LobbyFilter> Parse(std::string_view text);

    bool Matches(const Properties& room) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

}  // namespace server::relay
