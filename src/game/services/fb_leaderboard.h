#pragma once
// FBLeaderboard: the friends leaderboard window opened by the top bar's ranking button.

#include "engine/scene/object.h"

namespace services {

class FBLeaderboard : public engine::Behaviour {
public:
    // TODO: issue 12 fills the window with the friends' scores.
};

}  // namespace services
