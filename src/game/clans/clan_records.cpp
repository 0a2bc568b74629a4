/*
 * Turns the backend's JSON replies into clan and member records and judges whether their texts are
 * usable. The public parsers first run Parse, which catches malformed JSON, then check the outer
 * shape, then hand each object to ClanOf or MemberOf, which read it field by field through Typed
 * and TextOf. A bad outer shape rejects the whole reply with a log line, while a bad field only
 * stays none and is not logged. Callers therefore have two later checks: HasShownFields for
 * presence and ParseCount for number format.
 */
#include "game/clans/clan_records.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/json.h"
#include "game/foundation/debug_helper.h"

namespace clans {

namespace {

using foundation::DebugHelper;

// A typed value's text: a JSON text as it stands, a JSON number as its shortest text; anything
// else (absent, null, a list) is none.
std::optional<std::string> TextOf(const engine::Json* value) {
    if (!value) return std::nullopt;
    if (value->IsString()) return value->AsString();
    if (value->IsNumber()) {
        const double n = value->AsNumber();
        // Whole numbers get plain digits, so 12.0 becomes "12", which ParseCount accepts. The
        // finite and size tests must come before the cast, since converting a double that long
        // long cannot hold is undefined. Below 1e15 a double still holds every whole number
        // exactly.
        if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15) {
            return std::to_string(static_cast<long long>(n));
        }
        // Fractions and very large values end up here. The shortest form of a double takes at most
        // 24 characters, so 32 bytes are enough. 12.5 is kept as "12.5", which ParseCount later
        // turns down.
        char buffer[32];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
        return error == std::errc() ? std::optional<std::string>(std::string(buffer, end)) : std::nullopt;
    }
    return std::nullopt;
}

// One typed-value field of a record: none when the key is absent or does not hold an object.
template <typename T>
std::optional<T> Typed(const engine::Json& record, std::string_view key, std::string_view type) {
    const engine::Json* field = record.Find(key);
    if (!field || !field->IsObject()) return std::nullopt;
    T value;
    // The record type decides which member is filled, while `type` decides which JSON key is read.
    // The two must agree at each call: a struct with an S member goes with "S", the others with
    // "N".
    if constexpr (requires { value.S; }) {
        value.S = TextOf(field->Find(type));
    } else {
        value.N = TextOf(field->Find(type));
    }
    // An object without the expected key still gives a value, with its text none. Readers must
    // therefore test both levels, as HasShownFields does with `warwin && warwin->N`.
    return value;
}

std::optional<TopClanParser::Members> MembersOf(const engine::Json& record) {
    const engine::Json* field = record.Find("members");
    if (!field || !field->IsObject()) return std::nullopt;
    TopClanParser::Members members;
    if (const engine::Json* list = field->Find("L"); list && list->IsArray()) {
        for (const engine::Json& item : list->Items()) {
            // An item without a text is still added, so the list keeps the reply's length and
            // order; MemberIds drops such items later.
            TopClanParser::L entry;
            if (item.IsObject()) entry.S = TextOf(item.Find("S"));
            members.L.push_back(std::move(entry));
        }
    }
    return members;
}

TopClanParser::TopClan ClanOf(const engine::Json& record) {
    TopClanParser::TopClan clan;
    clan.member_count = Typed<TopClanParser::MemberCount>(record, "member_count", "N");
    clan.warwin = Typed<TopClanParser::Warwin>(record, "warwin", "N");
    clan.clanid = Typed<TopClanParser::Clanid>(record, "clanid", "S");
    clan.members = MembersOf(record);
    clan.warloss = Typed<TopClanParser::Warloss>(record, "warloss", "N");
    clan.gametitle = Typed<TopClanParser::Gametitle>(record, "gametitle", "S");
    clan.display_name = Typed<TopClanParser::DisplayName>(record, "display_name", "S");
    clan.iconid = Typed<TopClanParser::Iconid>(record, "iconid", "N");
    return clan;
}

TopClanMemberParser::TopClanMember MemberOf(const engine::Json& record) {
    TopClanMemberParser::TopClanMember member;
    member.gamestate = Typed<TopClanMemberParser::Gamestate>(record, "gamestate", "S");
    member.uid = Typed<TopClanMemberParser::Uid>(record, "uid", "S");
    member.gametitle = Typed<TopClanMemberParser::Gametitle>(record, "gametitle", "S");
    member.kills = Typed<TopClanMemberParser::Kills>(record, "kills", "N");
    return member;
}

// The reply as JSON; none, with a log line naming `what`, when it is not JSON at all.
std::optional<engine::Json> Parse(std::string_view json, std::string_view what) {
    try {
        return engine::Json::Parse(json);
    } catch (const engine::JsonError& e) {
        DebugHelper::LogWarning(std::string(what) + " is not JSON: " + e.what());
        return std::nullopt;
    }
}

// Every element of an array reply read as a record; none when the reply or an element has the
// wrong shape.
template <typename Record, typename Read>
std::optional<std::vector<Record>> ParseArray(std::string_view json, std::string_view what, Read read) {
    const auto reply = Parse(json, what);
    if (!reply) return std::nullopt;
    if (!reply->IsArray()) {
        DebugHelper::LogWarning(std::string(what) + " is not an array of records");
        return std::nullopt;
    }
    std::vector<Record> records;
    for (const engine::Json& item : reply->Items()) {
        // One element that is not an object discards the whole list, including records already
        // read. An object with missing fields passes, because the field readers leave those none.
        if (!item.IsObject()) {
            DebugHelper::LogWarning(std::string(what) + " holds something that is not a record");
            return std::nullopt;
        }
        records.push_back(read(item));
    }
    return records;
}

}  // namespace

std::vector<std::string> TopClanParser::TopClan::MemberIds() const {
    std::vector<std::string> ids;
    if (!members) return ids;
    for (const L& entry : members->L) {
        if (entry.S) ids.push_back(*entry.S);
    }
    return ids;
}

// Only presence is tested. An empty member list passes, and so does a count such as "abc", so a
// number still has to go through ParseCount.
bool TopClanParser::TopClan::HasShownFields() const {
    return member_count && member_count->N && warwin && warwin->N && clanid && clanid->S && members && warloss &&
           warloss->N && display_name && display_name->S && iconid && iconid->N;
}

std::optional<TopClanParser::TopClan> TopClanParser::ParseClan(std::string_view json) {
    const auto reply = Parse(json, "A clan record");
    if (!reply) return std::nullopt;
    if (!reply->IsObject()) {
        DebugHelper::LogWarning("A clan record is not a JSON object");
        return std::nullopt;
    }
    return ClanOf(*reply);
}

std::optional<std::vector<TopClanParser::TopClan>> TopClanParser::ParseClans(std::string_view json) {
    return ParseArray<TopClan>(json, "The top clans", ClanOf);
}

std::optional<std::vector<TopClanMemberParser::TopClanMember>> TopClanMemberParser::ParseMembers(
    std::string_view json) {
    return ParseArray<TopClanMember>(json, "The member records", MemberOf);
}

std::optional<int> ParseCount(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars skips no blanks and takes no plus sign, so " 7" and "+7" fail. The check on
    // `stop` refuses trailing characters: "12a" stops after 12. A value too large for int sets
    // `error`. A minus sign is accepted, so "-5" gives -5 and callers that need a count of zero or
    // more must check that themselves.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace clans
