#include "game/clans/clan_records.h"

namespace clans {

// TODO: issue 13 reads the typed-value records; until then every reply is no record.

std::vector<std::string> TopClanParser::TopClan::MemberIds() const { return {}; }
std::optional<TopClanParser::TopClan> TopClanParser::ParseClan(std::string_view) { return std::nullopt; }
std::optional<std::vector<TopClanParser::TopClan>> TopClanParser::ParseClans(std::string_view) { return std::nullopt; }
std::optional<std::vector<TopClanMemberParser::TopClanMember>> TopClanMemberParser::ParseMembers(std::string_view) {
    return std::nullopt;
}
std::optional<int> ParseCount(const std::optional<std::string>&) { return std::nullopt; }

}  // namespace clans
