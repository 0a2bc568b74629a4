#pragma once
// The per-weapon scripts that the match and the player reach: the grenade thrower and the
// hit-scan shooter.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace weapons {

/// The grenade thrower of a player's grenade slot (first- and third-person variants).
class throwgrenade : public engine::Behaviour {
public:
    int usageCount = 0;  ///< grenades used
    int usageLimit = 0;  ///< grenades allowed
    /// Raised after a throw.
    engine::Event<void()> grenadeThrown;

    // TODO: issue 6 builds the throw; until then nothing is counted.
    /// Resets the usage count when a usage limit applies.
    void OnPlayerRespawned() {}
};

/// The hit-scan shooter of the guns.
class raycastfire : public engine::Behaviour {
public:
    // TODO: issue 6 builds the hit mask; for false it adds the layer "Player" to it.
    void SetMask(bool isLocalPlayer) {}
};

}  // namespace weapons
