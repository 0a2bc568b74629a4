#include "game/net/broadcast_data.h"

namespace net {

// ---- BroadcastData ----

void BroadcastData::SetJoinedPlayerCount(int value) {
    // TODO: issue 10 stores the count, then raises joinedValueChanged with it (also when it did not change).
}

void BroadcastData::SetAvailablePlayerCount(int value) {
    // TODO: issue 10 stores the count, then raises availbleValueChanged with it (also when it did not change).
}

void BroadcastData::OnJoinedValueChanged(int value) {
    // TODO: issue 10 builds OnJoinedValueChanged.
}

void BroadcastData::OnAvailableValueChanged(int value) {
    // TODO: issue 10 builds OnAvailableValueChanged.
}

std::string BroadcastData::SerializeBroadcastData() const {
    // TODO: issue 10 returns gameName "," maxPlayers "," gameMode "," mazeName "," availablePlayerCount ","
    // joinedPlayerCount; a "," inside the game name is written as a space.
    return {};
}

std::optional<BroadcastData> BroadcastData::DeserializeBroadcastData(const std::string& text) {
    // TODO: issue 10 returns a record read from an advertisement; NULs after the last number are ignored. A text that
    // does not read (or names no known maze) gives no record.
    return {};
}

}  // namespace net
