#pragma once
// Turns a maze description into the objects of a maze scene:
//   "Sun"             the light the bake used, for what is drawn live
//   "CullingObjects"  the level: ground, walls and pieces with their colliders, merged by area, and
//                     under "Props" the breakable and flowing props, each drawn on its own
//   "Shrapnel"        the inactive templates of the pieces the breakable props shatter into
//   "Roofs"           roof objects, each merged on its own (hidden from the top view)
//   "Maze"            the spawn points "1".."N"
//   "TeamManager"     "TeamOneSpawnPoints" and "TeamTwoSpawnPoints", each "1".."N"
//   "Gate"            the gate's controller, doors with colliders and the trigger tagged "Gate"
//                     (mazes with survival); "GateMarker", its marker's canvas
//   "CullingAreas"    one automatic culling area a box (scale = size), each showing its listed areas
//   "Sea"             water, where there is sea
// Light is baked at build into one map that every level material shares; the navigation mesh is
// built from the colliders.

#include <memory>
#include <string>

#include "content/mazes/maze_description.h"

namespace engine {
class Texture;
}

namespace content::mazes {

/// Figures of one build, for tests and the load bench.
struct BuildReport {
    int triangles = 0;      ///< drawn triangles of the whole level
    int lightmapSize = 0;   ///< texels along the light map's wider side
    float seconds = 0;      ///< wall-clock time of the whole build
    float bakeSeconds = 0;  ///< of which the light bake
};

/// Builds `maze` into the current scene.
BuildReport BuildMaze(const MazeDescription& maze);

/// A picture of the built maze from above, `size` pixels square: drawn by a camera when the device
/// can draw, else painted from the plan.
std::shared_ptr<engine::Texture> MinimapPicture(const MazeDescription& maze, int size = 512);

/// Layer and tags the level's colliders carry.
inline constexpr const char* kFloorTag = "Floor";
inline constexpr const char* kWallTag = "Wall";
inline constexpr const char* kGateTag = "Gate";

}  // namespace content::mazes
