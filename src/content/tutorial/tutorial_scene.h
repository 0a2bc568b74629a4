#pragma once
// The tutorial match's scene, "TutorialScene": a small training yard built from the maze kit, the
// match objects of an offline maze, and the tutorial's own objects: the four enemies' places, the
// walking circles with their trigger zones, the intro figure and camera, the player's set-up, and
// the tutorial's own controls, instruction panels, arrows and pickup menu (the match HUD stays off).
//
// The yard is walked in this order: the start, then zone 6 a few steps ahead, zone 7 at the first
// circle beside enemy 2, zones 9, 10 and 11 at the circles that lead round the long wall to enemies
// 3 and 4, which stand out of sight of the start.

#include <string>

namespace engine {
class Device;
}

namespace content::tutorial {

inline constexpr const char* kTutorialScene = "TutorialScene";
/// The description the yard is built from, and the name of its minimap picture.
inline constexpr const char* kTutorialMaze = "TutorialMaze";

/// Registers the scene and the yard's minimap picture on `device`.
void RegisterTutorialScene(engine::Device& device);

}  // namespace content::tutorial
