#pragma once
// The mazes the game ships, by number, and their scenes: each maze's description serves its
// offline scene "<Name>", its room scene "<Name>Online" and its local-network scene "<Name>Lan".
// The maze's minimap picture is a resource named as the maze.

#include <string>
#include <vector>

namespace engine {
class Device;
}

namespace content::mazes {

/// Names of the twelve mazes, in catalogue order.
const std::vector<std::string>& MazeNames();

/// The maze a new player plays first.
inline constexpr const char* kDefaultMaze = "WarehouseMaze";

/// Registers every maze's three scenes and its minimap picture on `device`.
void RegisterMazes(engine::Device& device);

}  // namespace content::mazes
