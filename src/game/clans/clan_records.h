#pragma once
// The two records the backend's clan replies carry, in typed-value JSON: every field is an object
// with one key naming its type, "S" (text), "N" (a number carried as text) or "L" (a list of typed
// values). All values are kept as text; a screen that needs a number parses it where it uses it
// (ParseCount). Absent keys leave a field none; keys a record does not have are skipped; a JSON
// number where text is expected is kept as its text.
//
// TopClanParser and TopClanMemberParser are the holders of the record types, as scene components
// that carry no behaviour of their own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace clans {

class TopClanParser : public engine::Behaviour {
public:
    struct MemberCount {
        std::optional<std::string> N;
    };
    struct Warwin {
        std::optional<std::string> N;
    };
    struct Clanid {
        std::optional<std::string> S;
    };
    struct L {
        std::optional<std::string> S;
    };
    struct Members {
        std::vector<TopClanParser::L> L;
    };
    struct Warloss {
        std::optional<std::string> N;
    };
    struct Gametitle {
        std::optional<std::string> S;
    };
    struct DisplayName {
        std::optional<std::string> S;
    };
    struct Iconid {
        std::optional<std::string> N;
    };

    /// The clan record; a field absent from the reply is none.
    struct TopClan {
        std::optional<MemberCount> member_count;
        std::optional<Warwin> warwin;
        std::optional<Clanid> clanid;
        std::optional<Members> members;
        std::optional<Warloss> warloss;
        std::optional<Gametitle> gametitle;
        std::optional<DisplayName> display_name;
        std::optional<Iconid> iconid;

        /// The member ids of `members`, in order; those without a text are left out.
        std::vector<std::string> MemberIds() const;
        /// Every field that the clan screens show is there (the game title is not read): a record
        /// without one is broken and shows nothing.
        bool HasShownFields() const;
    };

    /// A clan-data reply: one record; none (and a log line) when it is not a JSON object.
    static std::optional<TopClan> ParseClan(std::string_view json);
    /// A top-clans reply: an array of records, best first; none when it is not a JSON array.
    static std::optional<std::vector<TopClan>> ParseClans(std::string_view json);
};

class TopClanMemberParser : public engine::Behaviour {
public:
    struct Gamestate {
        std::optional<std::string> S;
    };
    struct Uid {
        std::optional<std::string> S;
    };
    struct Gametitle {
        std::optional<std::string> S;
    };
    struct Kills {
        std::optional<std::string> N;
    };

    struct TopClanMember {
        std::optional<Gamestate> gamestate;
        std::optional<Uid> uid;
        std::optional<Gametitle> gametitle;
        std::optional<Kills> kills;

        /// The member's user id; empty when the record has none.
        std::string UidText() const { return uid && uid->S ? *uid->S : std::string(); }
    };

    /// A member-records reply: an array of records; none when it is not a JSON array.
    static std::optional<std::vector<TopClanMember>> ParseMembers(std::string_view json);
};

/// An "N" text as a whole number ("007" is 7); none when it is absent or not a decimal integer,
/// which makes the record broken for a screen that needs the number.
std::optional<int> ParseCount(const std::optional<std::string>& text);

}  // namespace clans
