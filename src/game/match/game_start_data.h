#pragma once
// GameStartData: the settings of one match (maze, round time, freeze time, auto fire and a few
// values that only travel with it). The lobby screens fill it, relay rooms and the LAN lobby carry
// it to every device as JSON text, and match::DataManager keeps the current record.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"

namespace match {

class GameStartData {
public:
    // The data fields, in the order of the keys of the JSON text.
    std::string mazeName = "WarehouseMaze";
    int buyTime = 10;     ///< seconds; nothing in the match acts on it
    int freezeTime = 5;   ///< seconds at the start of every round
    int roundLimit = 1;   ///< travels with the record; nothing acts on it
    int noOfPlayers = 5;  ///< player capacity of a LAN game
    int noOfBots = 0;     ///< travels with the record; nothing acts on it
    int roundTime = 5;    ///< minutes
    bool autoFire = true;

    /// Raised with the new minutes by every write of RoundTime, also an unchanged one. Not part
    /// of the JSON text.
    engine::Event<void(int)> roundTimeChangedAction;

    const std::string& MazeName() const { return mazeName; }
    /// Also points the LAN lobby, when there is one, at the maze's LAN scene.
    void SetMazeName(const std::string& name);
    int RoundTime() const { return roundTime; }
    void SetRoundTime(int minutes);
    int NoOfPlayers() const { return noOfPlayers; }
    void SetNoOfPlayers(int players) { noOfPlayers = players; }

    std::string SerializeGameStartData() const { return SerializeGameStartData(*this); }
    static std::string SerializeGameStartData(const GameStartData& data);
    /// Reads a record from the settings text; keys that are missing keep their defaults. Throws
    /// engine::JsonError when the text is not a settings object (not JSON, not an object, or a
    /// value of the wrong kind).
    static GameStartData DeserializeGameStartData(std::string_view text);

    /// The mazes a received maze name may name, filled by the game's content at start-up. A name
    /// from a peer is only ever taken when it is one of these.
    static engine::Static<std::vector<std::string>> knownMazeNames;
    /// The known maze of that name, or null.
    static const std::string* FindKnownMaze(std::string_view name);
};

}  // namespace match
