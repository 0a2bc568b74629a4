#pragma once
// Dropped guns. When a player dies holding a primary or secondary gun, every device places a loose
// copy of it above the body under the same pickup id: the dead player's id followed by that
// copy's drop counter, with no separator (player 7's first drop is "70"). For a while a living
// local player who walks into it is offered to take it over with the dead owner's upgrade level;
// taking it removes it on every device. Loose guns also go when they expire and when a round ends.
//
// GunPickupManager is the scene's registry of loose guns by pickup id, WeaponForPickUp the part of
// every loose-gun template, WeaponPickUpCollisionResponse a player's reaction to touching one, and
// GunPickupObjectHandle a small part that hides its own object after a while.

#include <map>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_injector.h"
#include "game/weapons/gun_models.h"

namespace player {
class PlayerManager;
}

namespace weapons {

/// One loose gun.
class WeaponForPickUp : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> owner;  ///< the dead player who dropped it
    engine::Ref<engine::Collider> sphereCollider;
    int weaponId = 0;
    int upgradeLevel = 0;
    int ownerId = 0;
    std::string pickupId;
    bool isGunPickupManagerAvailable = false;
    float t = 0;  ///< seconds since it was placed

    /// Becomes a copy of the owner's current gun, 2 units above the owner, on the layer
    /// "WeaponDetector", with its trigger on.
    void SetWeapon(player::PlayerManager& ownerPlayer);
    /// Trigger off, and back to the pool "Bullet".
    void DestroyGun();

    void OnEnable() override;
    /// Expiry: after the progress owner's timeForWeaponPickup it leaves every registry and the scene.
    void Update() override;
};

/// The dropped guns of the scene, by pickup id.
class GunPickupManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<GunPickupManager>> Instance;

    std::map<std::string, engine::Ref<WeaponForPickUp>> weaponsForPickUp;

    void Awake() override { Instance = this; }
    /// A loose model of the weapon from the pool, under `parent` when one is given (a gun dropped at
    /// death has none), registered under `pickupId`; null when the weapon has no loose model.
    WeaponForPickUp* GetWeaponForPickup(const std::string& weaponName, const std::string& pickupId,
                                        engine::Transform* parent = nullptr);
    /// Gives the loose gun its id and registers it, unless the id is taken (the first stays).
    void RegisterWeaponForPickup(WeaponForPickUp& gun, const std::string& pickupId);
    /// Removes the registered gun of that id from the scene and the registry; an unknown id does
    /// nothing.
    void GunPickedUp(const std::string& pickupId);
    /// Removes every registered gun; the match controller calls it before the next round.
    void OnRoundCompleted();
};

/// A player copy's response to its pickup trigger touching a loose gun.
class WeaponPickUpCollisionResponse : public player::IPlayerCollisionResponse,
                                      public std::enable_shared_from_this<WeaponPickUpCollisionResponse> {
public:
    std::shared_ptr<match::IPlayerObjectProvider> _playerObjectProvider =
        std::make_shared<match::PlayerObjectProviderFromGameManager>();
    engine::Ref<player::PlayerManager> _owner;  ///< the local player whose prompt is open

    void CollisionOccured(engine::Transform& owner, engine::Transform& gun) override;
    void CollisionExited(engine::Transform& owner, engine::Transform& collisionPartner) override;
    void CloseGunPickupUi();
    /// Another device reported that player `uniqueId` took the loose gun `pickupId`.
    void OnWeaponPickedUpOf(int uniqueId, const std::string& pickupId);

private:
    /// The prompt's button: takes the gun over if it is still the one that was offered.
    void PickUp(engine::Ref<player::PlayerManager> player, engine::Ref<WeaponForPickUp> gun,
                const std::string& offeredId);
};

/// Hides its own object `onTimeValue` seconds after every enabling.
class GunPickupObjectHandle : public engine::Behaviour {
public:
    float onTimeValue = 5;  ///< seconds
    engine::SequenceHandle gunPickupCoroutine;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence HideLater(float seconds);
};

}  // namespace weapons
