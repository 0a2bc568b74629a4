#pragma once
// Squad play: a captain bot hands flank and suppress orders to the members of its squad.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace bots {

class FormationFollower;

/// The bot that leads a squad.
class CaptainScript : public engine::Behaviour {
public:
    std::vector<engine::Ref<FormationFollower>> squadMembers;
    // TODO: issue 7 builds the captain's orders.
};

/// A bot that takes a captain's orders.
class FormationFollower : public engine::Behaviour {
    // TODO: issue 7 builds the flank and suppress orders.
};

}  // namespace bots
