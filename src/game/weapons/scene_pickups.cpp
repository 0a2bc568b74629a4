#include "game/weapons/scene_pickups.h"

#include "engine/physics/collider.h"
#include "engine/scene/pool.h"
#include "game/player/player_controller.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kPlayerObjectName = "playerController";
constexpr const char* kPoolName = "Bullet";
}  // namespace

void ScenePickup::Start() {
    engine::SceneObject* owner = player ? player.Get() : FindPlayer();
    if (owner) _slots = owner->GetComponentInParent<weaponselector>();
}

engine::SceneObject* ScenePickup::FindPlayer() const { return engine::FindObject(kPlayerObjectName); }

void ScenePickup::OnTriggerEnter(engine::Collider& other) {
    // A second collider of the player in the same frame finds the pickup already taken.
    if (_taken || !other.Object().CompareTag(kPlayerTag)) return;
    weaponselector* slots = _slots.Get();
    if (!slots) return;
    _taken = true;
    PickedUp(*slots);
}

engine::SceneObject* TriggerClip::FindPlayer() const {
    auto* mover = engine::FindObjectOfType<player::playercontroller>();
    return mover ? &mover->Object() : nullptr;
}

void TriggerClip::PickedUp(weaponselector& slots) {
    slots.PickAmmo(weaponNumber, ammo);
    slots.playSwithSound();
    engine::Pool* pool = engine::FindPool(kPoolName);
    if (pool && pool->IsSpawned(Object())) {
        pool->Despawn(Object());
    } else {
        // A clip placed in the maze was never taken from the pool: it is put away all the same.
        Object().SetActive(false);
    }
}

void grenadepickup::PickedUp(weaponselector& slots) {
    slots.grenade += 1;
    slots.playSwithSound();
    engine::Destroy(Object());
}

void TriggerWeapon::PickedUp(weaponselector& slots) {
    slots.playSwithSound();
    engine::Destroy(Object());
}

}  // namespace weapons
