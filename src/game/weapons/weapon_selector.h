#pragma once
// weaponselector: the weapon slots of a player, and which slot is in hand.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace weapons {

class weaponselector : public engine::Behaviour {
public:
    int nextselect = 0;  ///< the slot index asked for next
    bool CanSwitch = true;
    /// While true the slots hide the held weapon (set while climbing).
    bool hideweapons = false;
    /// Raised when switching weapons (and views) becomes allowed or forbidden.
    engine::Event<void(bool)> switchWeaponAbilityChanged;

    // TODO: issue 6 builds the slots (aim, dead mark, switching); until then these do nothing.
    /// Hides the aim for a human player, marks the slots dead and disables the slots component.
    void OnPlayerDied() {}
    /// Clears the dead mark, hides the aim for a human player and enables the slots again.
    void OnPlayerRespawn() {}
    /// Requests a switch to the next weapon slot.
    void OnCycleWeaponPressed() {}
};

/// The weapon set manager of a player.
class WeaponSetManager : public engine::Behaviour {
public:
    /// Asks for a change to the named weapon.
    engine::Event<void(const std::string&)> weaponChangeRequest;
};

}  // namespace weapons
