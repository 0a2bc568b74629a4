#pragma once
// The weapon set of the local player: the two guns in use this match and the change requests.

#include <string>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace weapons {

/// The weapon set of the local player: the two guns in use this match and the change requests.
class WeaponSetManager : public engine::Behaviour {
public:
    /// Asks for a change to the named weapon.
    engine::Event<void(const std::string&)> weaponChangeRequest;
    // TODO: issue 6 builds the weapon set and its unlocks.
};

}  // namespace weapons
