#pragma once
// The objects of a relay room's match scene ("<Maze>Online"): the spawner that announces and makes
// every member's avatars, and the carrier of the room's chat lines, each on a view of the scene.

namespace content::matchscene {

/// Fixed view ids of the room scene's own objects.
inline constexpr int kControllerViewId = 1;
inline constexpr int kSpawnerViewId = 2;
inline constexpr int kChatPeerViewId = 3;

void BuildRelayMatchObjects();

}  // namespace content::matchscene
