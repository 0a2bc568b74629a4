#pragma once
// Pickups placed in a maze: an ammunition clip for one slot (TriggerClip), a frag grenade
// (grenadepickup) and a gun stand (TriggerWeapon). Each finds the player's slots when it starts
// and credits them when a collider tagged "Player" walks into its trigger, whichever player's it
// is.

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Collider;
}

namespace weapons {

class weaponselector;

/// What the three pickups share: the player whose slots they credit.
class ScenePickup : public engine::Behaviour {
public:
    /// The player object whose slots are credited; found when not configured.
    engine::Ref<engine::SceneObject> player;

    void Start() override;
    /// A pickup taken from the pool again can be taken again.
    void OnEnable() override { _taken = false; }
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// The player object to take the slots from when none is configured.
    virtual engine::SceneObject* FindPlayer() const;
    /// Credits the slots and takes the pickup away.
    virtual void PickedUp(weaponselector& slots) = 0;

private:
    engine::Ref<weaponselector> _slots;
    bool _taken = false;  ///< credited already; the object goes away at the frame's end
};

/// Adds a clip of rounds to the reserve of one slot, then goes back to the pool "Bullet".
class TriggerClip : public ScenePickup {
public:
    int weaponNumber = 0;  ///< the slot credited
    int ammo = 0;          ///< rounds added

protected:
    /// The first object with the first-person movement controller.
    engine::SceneObject* FindPlayer() const override;
    void PickedUp(weaponselector& slots) override;
};

/// One more frag grenade.
class grenadepickup : public ScenePickup {
protected:
    void PickedUp(weaponselector& slots) override;
};

/// A gun stand: it only plays the pickup sound and goes away.
class TriggerWeapon : public ScenePickup {
public:
    int weaponNumber = 0;  ///< the slot of the gun on the stand

protected:
    void PickedUp(weaponselector& slots) override;
};

}  // namespace weapons
