#pragma once
// The crate pictures shared by the crate panel and the crate popup: a wooden crate seen from above
// and to the side, in each crate's paint, in four frames of its lid lifting.

#include <string>

namespace content::menu {

/// Frames of the opening, 1 (shut) to 4 (lid raised, light spilling out).
constexpr int kCrateFrames = 4;

/// Registers "CrateUi/" + colour + frame for every crate colour ("Gold", "Yellow", "Green", "Blue").
void RegisterCratePictures();
/// The asset path of a frame.
std::string CratePicture(const std::string& colour, int frame);

}  // namespace content::menu
