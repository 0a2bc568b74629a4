#pragma once
// The menu's character model and the shop's weapon data, as the progress owner asks them to
// refresh after a reset.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace economy {

class PlayerBodyReference : public engine::Behaviour {
public:
    // TODO: issue 10 dresses the menu's character model.
    /// Shows every equipped character item and applies the worn texture.
    void GiveEquippedItems() {}
};

class PlayerCustomization : public engine::Behaviour {
public:
    engine::Ref<PlayerBodyReference> playerBodyReference;
};

/// The per-weapon component of each weapon button on the weapon screen.
class GunWeaponUpgrader : public engine::Behaviour {
    // TODO: issue 10 builds the weapon screen's upgrader.
};

class GunSelectScripts : public engine::Behaviour {
public:
    // TODO: issue 10 builds the weapon screen.
    /// Rebuilds the shop's weapon-name-to-upgrader map from the progress record.
    void InitWeaponData() {}
};

}  // namespace economy
