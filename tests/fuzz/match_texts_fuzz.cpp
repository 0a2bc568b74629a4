// The game's readers of the texts that peers send: the match settings (a relay room's "GSD" and
// the LAN lobby's settings call), a LAN host's advertisement and a pose record. The first byte
// picks the reader; the rest is the text. Settings either read or throw JsonError, nothing else;
// an advertisement names a known maze; a pose is finite. What a reader takes, written again and
// read back, is the same record.

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "fuzz/fuzz_input.h"
#include "game/match/game_start_data.h"
#include "game/net/broadcast_data.h"
#include "game/net/transform_sync_twins.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

bool Same(const match::GameStartData& a, const match::GameStartData& b) {
    return a.mazeName == b.mazeName && a.buyTime == b.buyTime && a.freezeTime == b.freezeTime &&
           a.roundLimit == b.roundLimit && a.noOfPlayers == b.noOfPlayers && a.noOfBots == b.noOfBots &&
           a.roundTime == b.roundTime && a.autoFire == b.autoFire;
}

void Settings(const std::string& text) {
    match::GameStartData read;
    try {
        read = match::GameStartData::DeserializeGameStartData(text);
    } catch (const engine::JsonError&) {
        return;
    }
    Check(Same(read, match::GameStartData::DeserializeGameStartData(read.SerializeGameStartData())));
}

void Advertisement(const std::string& text) {
    const auto read = net::BroadcastData::DeserializeBroadcastData(text);
    if (!read) return;
    Check(match::GameStartData::FindKnownMaze(read->mazeName) != nullptr);
    const auto again = net::BroadcastData::DeserializeBroadcastData(read->SerializeBroadcastData());
    Check(again && again->gameName == read->gameName && again->maxPlayers == read->maxPlayers &&
          again->gameMode == read->gameMode && again->mazeName == read->mazeName &&
          again->joinedPlayerCount == read->joinedPlayerCount &&
          again->availablePlayerCount == read->availablePlayerCount);
}

bool Finite(const net::TransformSyncData& d) {
    for (float v : {d.position.x, d.position.y, d.position.z, d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w})
        if (!std::isfinite(v)) return false;
    return true;
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void Pose(const std::string& text) {
    net::TransformSyncData read;
    if (!net::TransformSyncData::FromJson(text, read)) return;
    Check(Finite(read));
    net::TransformSyncData again;
    Check(net::TransformSyncData::FromJson(read.ToJson(), again));
    Check(SameBits(again.position.x, read.position.x) && SameBits(again.position.y, read.position.y) &&
          SameBits(again.position.z, read.position.z) && SameBits(again.rotation.x, read.rotation.x) &&
          SameBits(again.rotation.y, read.rotation.y) && SameBits(again.rotation.z, read.rotation.z) &&
          SameBits(again.rotation.w, read.rotation.w));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Device device({.name = "fuzz"});
    engine::DeviceScope scope(device);
    *match::GameStartData::knownMazeNames = {"WarehouseMaze", "SnowMaze", "CanyonMaze"};
    fuzz::Input in(data, size);
    const std::uint8_t which = in.Byte() % 3;
    const auto rest = in.Rest();
    const std::string text(reinterpret_cast<const char*>(rest.data()), rest.size());
    if (which == 0)
        Settings(text);
    else if (which == 1)
        Advertisement(text);
    else
        Pose(text);
    return 0;
}
