#pragma once
// Dropped guns: the pool of pickup objects (GunPrefabManager), the round's dropped guns
// (GunPickupManager), one dropped gun (WeaponForPickUp) and the player's reaction to touching one.

#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/weapons/gun_models.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class WeaponForPickUp : public engine::Behaviour {
public:
    // TODO: issue 6 takes the owner's current weapon, places itself 2 units above the owner,
    // moves to the layer "WeaponDetector" and switches its collider on.
    void SetWeapon(player::PlayerManager& owner) {}
};

/// The dropped guns of the round, by pickup id.
class GunPickupManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GunPickupManager>> Instance;

    void Awake() override { Instance = this; }
    // TODO: issue 6 keeps the dropped guns; until then there are none.
    /// Removes every dropped gun of the round.
    void OnRoundCompleted() {}
    /// Makes a pickup of the named weapon under `parent` and registers it under `pickupId`;
    /// null until dropped guns exist.
    WeaponForPickUp* GetWeaponForPickup(const std::string& weaponName, const std::string& pickupId,
                                        engine::Transform& parent) {
        return nullptr;
    }
};

/// The player's weapon-pickup response.
// TODO: issue 6 derives it from player::IPlayerCollisionResponse and takes the touched pickup.
class WeaponPickUpCollisionResponse {
public:
    virtual ~WeaponPickUpCollisionResponse() = default;
    // TODO: issue 6 removes that dropped gun on this device.
    /// Another device reported that player `playerId` picked up the dropped gun `pickupId`.
    void OnWeaponPickedUpOf(int playerId, const std::string& pickupId) {}

    void CollisionOccured(engine::Transform& owner, engine::Transform& other) {}
    void CollisionExited(engine::Transform& owner, engine::Transform& other) {}
};

}  // namespace weapons
