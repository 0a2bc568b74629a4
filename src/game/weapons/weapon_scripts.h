#pragma once
// The per-weapon scripts that the match and the player reach directly: the grenade thrower, and
// the hit-scan shooter they fire through.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/weapons/raycastfire.h"

namespace weapons {

/// The grenade thrower of a player's grenade slot (first- and third-person variants).
class throwgrenade : public engine::Behaviour {
public:
    int usageCount = 0;  ///< grenades used
    int usageLimit = 0;  ///< grenades allowed
    /// The pose of a throw reported by another device.
    engine::Vector3 origin;
    engine::Vector3 lookDirection;
    /// Raised after a throw.
    engine::Event<void()> grenadeThrown;

    // TODO: issue 6 builds the throw; until then nothing is thrown or counted.
    /// Throws one grenade from the player's hand.
    void throwstuff() {}
    /// Resets the usage count when a usage limit applies.
    void OnPlayerRespawned() {}
};

}  // namespace weapons
