#pragma once
// The projectiles of thrown and laid weapons, all from the pool "Bullet"; the thrower or the remote
// bomb fills in `owner`, `sourceWeaponId` and `damage` when it takes one.
//   grenade          the frag grenade: explodes at its first contact with anything; no fuse
//   molotovcocktail  the molotov's bottle: bursts into a fire explosion and shards at its first
//                    trigger contact with anything but its thrower
//   remotebomb       a laid charge: blinks the remote fire button while a body stands at it and
//                    explodes a moment after it is detonated

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace hud {
class MiniMapItem;
}

namespace weapons {

class explosionForce;

/// Spawns `explosion` from the pool "Bullet" at a pose with the cause's values; answers the blast
/// part (null when the template has none or there is no pool).
explosionForce* SpawnExplosion(const engine::SceneObject* explosion, engine::Vector3 position,
                               engine::Quaternion rotation, const engine::Ref<engine::SceneObject>& owner,
                               std::uint8_t sourceWeaponId, float radius, float damage);
/// The same at the pose of `from`.
explosionForce* SpawnExplosion(const engine::SceneObject* explosion, const engine::Transform& from,
                               const engine::Ref<engine::SceneObject>& owner, std::uint8_t sourceWeaponId, float radius,
                               float damage);

class grenade : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> explosion;
    engine::Ref<engine::SceneObject> owner;
    float radiusOfEffect = 10;
    std::uint8_t sourceWeaponId = 0;
    float damage = 150;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

class molotovcocktail : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> explosion;    ///< the fire
    engine::Ref<engine::SceneObject> brokenmodel;  ///< shards left where it bursts
    engine::Ref<engine::SceneObject> owner;
    std::uint8_t sourceWeaponId = 0;
    float radiusOfEffect = 15;
    float damage = 150;
    engine::Ref<engine::Rigidbody> body;

    void Awake() override;
    /// Flying again: a dynamic body and trigger colliders.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetCollidersTrigger(bool trigger);
};

class remotebomb : public engine::Behaviour {
public:
    float waitdetonate = 0.8f;  ///< seconds from detonation to explosion
    engine::Ref<engine::SceneObject> explosion;
    engine::Ref<engine::SceneObject> owner;
    std::uint8_t sourceWeaponId = 0;
    float radiusOfEffect = 10;
    float damage = 150;
    engine::Ref<hud::MiniMapItem> miniMapItem;
    int targetLayer = -1;  ///< the layer "Body": what makes the remote fire button blink
    float t = 0;           ///< game time until which the blinking goes on
    bool effectStarted = false;

    void Awake() override;
    void OnTriggerStay(engine::Collider& other) override;
    void Update() override;
    void OnDisable() override;
    void detonate();
    engine::Sequence explode(float waitTime);
};

}  // namespace weapons
