#pragma once
// The three ways the local player watches a match.

namespace player {

enum class CameraMode : int {
    TopView = 0,      ///< orthographic camera above the maze
    FPS = 1,          ///< first-person rig
    ThirdPerson = 2,  ///< rig behind the avatar
};

}  // namespace player
