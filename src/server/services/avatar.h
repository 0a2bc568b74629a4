#pragma once
// The picture that stands for a player who has never uploaded one: the initials of the name, in
// white, on a colour that the user id picks, so that every player is told apart at a glance.

#include <string>
#include <string_view>

namespace server::services {

/// Up to two capital letters or digits: the first character of the first two words of `name`.
std::string Initials(std::string_view name);

/// A `width` x `height` PNG of the player's avatar (1 to 1024 pixels a side).
std::string AvatarPng(std::string_view uid, std::string_view name, int width, int height);

}  // namespace server::services
