#pragma once
// BroadcastData: a LAN game's advertisement. The host keeps its own record in the match settings
// holder and broadcasts it as one comma-separated line; the join screen keeps the last record read
// from each host it hears.

#include <optional>
#include <string>

#include "engine/core/event.h"

namespace net {

struct BroadcastData {
    std::string gameName;
    int maxPlayers = 2;
    int joinedPlayerCount = 0;
    int availablePlayerCount = 0;
    std::string gameMode = "DeathMatch";
    std::string mazeName;
    /// Raised with the new joined count.
    engine::Event<void(int)> joinedValueChanged;
    /// Raised with the new free-place count.
    engine::Event<void(int)> availbleValueChanged;

    int JoinedPlayerCount() const { return joinedPlayerCount; }
    /// Stores the count, then raises joinedValueChanged with it (also when it did not change).
    void SetJoinedPlayerCount(int value);
    int AvailablePlayerCount() const { return availablePlayerCount; }
    /// Stores the count, then raises availbleValueChanged with it (also when it did not change).
    void SetAvailablePlayerCount(int value);
    void OnJoinedValueChanged(int value);
    void OnAvailableValueChanged(int value);

    /// gameName "," maxPlayers "," gameMode "," mazeName "," availablePlayerCount ","
    /// joinedPlayerCount; a "," inside the game name is written as a space.
    std::string SerializeBroadcastData() const;
    /// A record read from an advertisement; NULs after the last number are ignored. A text that does
    /// not read (or names no known maze) gives no record.
    static std::optional<BroadcastData> DeserializeBroadcastData(const std::string& text);
};

}  // namespace net
