#pragma once
// DamageParameters: what one hit carries into the player character. Handed to the hub's Damage
// and GasDamage and kept as the avatar's last hit.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace weapons {

struct DamageParameters {
    enum class DamageType : int {
        bullet = 0,
        explosion = 1,
        melee = 2,
        projectile = 3,
        particle = 4,   ///< flame and gas
        khudkushi = 5,  ///< by the avatar's own hand, such as a fall into the sea
    };

    float damage = 0;             ///< the raw damage of the hit
    int detectedAccessoryNo = 0;  ///< the body part that was hit; kHeadAccessoryNo is the head
    std::uint8_t sourceId = 0;    ///< weapon id of the weapon that caused the hit
    /// The shooter, or the owner of the projectile or volume; may be empty.
    engine::Ref<engine::Transform> originalSource;
    DamageType damageType = DamageType::bullet;

    static constexpr int kHeadAccessoryNo = 3;
};

}  // namespace weapons
