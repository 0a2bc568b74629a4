#pragma once
// WeaponCommonProperties: one weapon of a weapon set (a gun object) and what every weapon shares.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/player/camera_mode.h"

namespace weapons {

class WeaponCommonProperties : public engine::Behaviour {
public:
    std::string weaponName;
    std::uint8_t weaponId = 0;
    std::uint8_t upgradeLevel = 0;
    /// The camera modes this gun may be used in, set per gun in the data.
    std::vector<player::CameraMode> supportedCameraModes;
    int usageLimit = 0;

    // TODO: issue 6 finds the weapon script (the first IWeaponFunctions on the gun object) and
    // reads the category from it; until then no weapon has a category.
    foundation::WeaponCategory GetWeaponCategory() const { return foundation::WeaponCategory::None; }
};

}  // namespace weapons
