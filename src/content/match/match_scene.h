#pragma once
// The objects of a match besides its level: the ones kept across scenes (game mode, match
// settings, progress owner, player templates) and those of each maze scene (match controller,
// mode injector, maze manager, cameras, pickups and, offline, the player).

#include <string>

#include "game/match/game_mode_manager.h"

namespace engine {
class Device;
}

namespace content::matchscene {

/// Makes the kept match services once: later calls find them and change nothing. The menu builds
/// without `matchHud`: its dashboard is the one hub, and takes the match panels as it is built.
void EnsureKeptServices(bool matchHud = true);

/// The match objects of the maze scene `sceneName` ("WarehouseMaze", "WarehouseMazeOnline",
/// "WarehouseMazeLan"); built after the level.
void BuildMatchObjects(const std::string& sceneName);

/// Sets the mode and the maze of the next match and loads its offline scene. False when either
/// is not known.
bool StartOfflineMatch(const std::string& mazeName, match::GameMode mode);

}  // namespace content::matchscene
