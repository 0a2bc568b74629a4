/*
 * Turns the settings of one match into JSON text and back, and holds the setters that have side
 * effects. SetMazeName also updates the lobby and SetRoundTime raises an event, while reading a
 * record from text writes the fields directly and does neither. FindKnownMaze looks a name up in a
 * list that all records share.
 */
#include "game/match/game_start_data.h"

#include <cmath>
#include <limits>

#include "engine/core/json.h"
#include "game/net/lobby_manager.h"

namespace match {

engine::Static<std::vector<std::string>> GameStartData::knownMazeNames;

void GameStartData::SetMazeName(const std::string& name) {
    mazeName = name;
    // "WarehouseMaze" gives the lobby the scene "WarehouseMazeLan"; without a lobby only the field
    // changes.
    if (net::LobbyManager* lobby = net::LobbyManager::s_Singleton.Get().Get()) lobby->playScene = name + "Lan";
}

void GameStartData::SetRoundTime(int minutes) {
    roundTime = minutes;
    roundTimeChangedAction(minutes);
}

std::string GameStartData::SerializeGameStartData(const GameStartData& data) {
    engine::Json json = engine::Json::MakeObject();
    json["mazeName"] = data.mazeName;
    json["buyTime"] = data.buyTime;
    json["freezeTime"] = data.freezeTime;
    json["roundLimit"] = data.roundLimit;
    json["noOfPlayers"] = data.noOfPlayers;
    json["noOfBots"] = data.noOfBots;
    json["roundTime"] = data.roundTime;
    json["autoFire"] = data.autoFire;
    return json.Dump();
}

namespace {

void ReadCount(const engine::Json& json, std::string_view key, int& into) {
    const engine::Json* value = json.Find(key);
    if (!value) return;
    double number = value->AsNumber();
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. 7.0 passes as 7; 5.5 differs from its floor, 5, and throws.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        throw engine::JsonError("settings value \"" + std::string(key) + "\" is not a whole number in range");
    into = static_cast<int>(number);
}

}  // namespace

GameStartData GameStartData::DeserializeGameStartData(std::string_view text) {
    engine::Json json = engine::Json::Parse(text);
    if (!json.IsObject()) throw engine::JsonError("match settings are not a JSON object");
    GameStartData data;
    if (const engine::Json* name = json.Find("mazeName")) data.mazeName = name->AsString();
    ReadCount(json, "buyTime", data.buyTime);
    ReadCount(json, "freezeTime", data.freezeTime);
    ReadCount(json, "roundLimit", data.roundLimit);
    ReadCount(json, "noOfPlayers", data.noOfPlayers);
    ReadCount(json, "noOfBots", data.noOfBots);
    ReadCount(json, "roundTime", data.roundTime);
    if (const engine::Json* autoFire = json.Find("autoFire")) data.autoFire = autoFire->AsBool();
    return data;
}

const std::string* GameStartData::FindKnownMaze(std::string_view name) {
    // The result points into the shared list, so adding or removing names can leave it dangling.
    for (const std::string& known : *knownMazeNames)
        if (known == name) return &known;
    return nullptr;
}

}  // namespace match
