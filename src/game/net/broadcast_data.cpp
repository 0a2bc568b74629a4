#include "game/net/broadcast_data.h"

#include <charconv>
#include <vector>

#include "game/match/game_start_data.h"

namespace net {

namespace {

/// A whole field read as a plain decimal integer, an optional leading "-" included.
std::optional<int> ReadInt(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || at != end || field.empty()) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(from));
            return fields;
        }
        fields.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
}

}  // namespace

// ---- BroadcastData ----

void BroadcastData::SetJoinedPlayerCount(int value) {
    joinedPlayerCount = value;
    OnJoinedValueChanged(value);
}

void BroadcastData::SetAvailablePlayerCount(int value) {
    availablePlayerCount = value;
    OnAvailableValueChanged(value);
}

void BroadcastData::OnJoinedValueChanged(int value) {
    if (!joinedValueChanged.Empty()) joinedValueChanged(value);
}

void BroadcastData::OnAvailableValueChanged(int value) {
    if (!availbleValueChanged.Empty()) availbleValueChanged(value);
}

std::string BroadcastData::SerializeBroadcastData() const {
    // The fields are split at commas on the other side, so the player's name may hold none.
    std::string name = gameName;
    for (char& c : name)
        if (c == ',') c = ' ';
    return name + "," + std::to_string(maxPlayers) + "," + gameMode + "," + mazeName + "," +
           std::to_string(availablePlayerCount) + "," + std::to_string(joinedPlayerCount);
}

std::optional<BroadcastData> BroadcastData::DeserializeBroadcastData(const std::string& text) {
    std::string_view view(text);
    // The text may come padded with NULs to the end of the receive buffer.
    while (!view.empty() && view.back() == '\0') view.remove_suffix(1);
    const std::vector<std::string_view> fields = SplitAtCommas(view);
    if (fields.size() < 6) return std::nullopt;
    const std::optional<int> maxPlayers = ReadInt(fields[1]);
    const std::optional<int> available = ReadInt(fields[4]);
    const std::optional<int> joined = ReadInt(fields[5]);
    if (!maxPlayers || !available || !joined) return std::nullopt;
    // The maze name is shown and later loaded as a scene: only one the game ships is taken.
    const std::string* maze = match::GameStartData::FindKnownMaze(fields[3]);
    if (!maze) return std::nullopt;
    std::optional<BroadcastData> record(std::in_place);
    record->gameName = std::string(fields[0]);
    record->maxPlayers = *maxPlayers;
    record->gameMode = std::string(fields[2]);
    record->mazeName = *maze;
    record->SetAvailablePlayerCount(*available);
    record->SetJoinedPlayerCount(*joined);
    return record;
}

}  // namespace net
