#pragma once
// TeamManager: the two sides of team deathmatch: members, spawn points and the team cards.

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace match {

class TeamManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<TeamManager>> Instance;

    void PlayerJoinedDeathMatch(player::PlayerManager& player) {}  // TODO: issue 5
    void TeamPlayerDied(player::PlayerManager& player) {}          // TODO: issue 5
    void SendAllTeamCards() {}                                     // TODO: issue 5
};

}  // namespace match
