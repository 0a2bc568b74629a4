#pragma once
// The flying projectiles that weapon scripts and launchers put into the world, all from the pool
// "Bullet". The spawning script fills in `owner` (the shooter's root), `sourceWeaponId` and
// `damage` right after taking one.
//   rocket      straight rocket of the rocket launcher: pushed once, it explodes at its first
//               collision or when it grazes a player's trigger; the explosion decides who is hurt
//   GasBomb     the pulse pistol's rocket: a collision also leaves a gas cloud
//   Rocket      homing missile of the launcher framework, with its impact part RocketDamage
//   arrow       bow and crossbow: sticks in what it strikes and hurts that object directly

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/launcher_ammo.h"

namespace weapons {

class explosionForce;

/// The straight rocket.
class rocket : public foundation::BehaviourBase {
public:
    float speed = 100;  ///< push given once at every spawn
    engine::Ref<engine::SceneObject> explosion;
    float waitTime = 5;  ///< seconds of flight before it goes back to the pool unexploded
    engine::Ref<engine::SceneObject> owner;
    std::uint8_t sourceWeaponId = 0;
    float radiusOfEffect = 10;
    float damage = 150;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    engine::Ref<engine::Rigidbody> myRigidbody;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Only a player's trigger sets it off.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Back to the pool at once, unexploded.
    void Despawn();

protected:
    /// The reaction to a physical collision.
    virtual void OnImpact();
    /// Spawns the explosion here with this rocket's values, returns the rocket to the pool, and
    /// answers the explosion's blast part (null when its template has none).
    explosionForce* Explode();
};

/// The pulse pistol's rocket: its collision also leaves a gas cloud.
class GasBomb : public rocket {
public:
    engine::Ref<engine::SceneObject> gasParticles;  ///< the cloud, carrying a GasDamage

protected:
    void OnImpact() override;
};

/// The homing missile.
class Rocket : public AmmoBase {
public:
    float Damping = 3;  ///< turn rate towards the target, per second
    engine::Vector3 Noise = {20, 20, 20};
    float TargetLockDirection = 0.5f;  ///< least dot product between forward and a target
    int DistanceLock = 70;
    int DurationLock = 40;  ///< frames after a spawn before it looks for targets
    bool Seeker = false;
    float LifeTime = 5;  ///< seconds after a spawn at which it goes off by itself
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0;
    float startingSpeed = 0;
    engine::Vector3 velocity;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Steer();
    void Search();
};

/// The impact part of the homing missile.
class RocketDamage : public ImpactAmmoDamage {
public:
    void Awake() override;
};

/// The homing missile's impact: effects, a push of nearby bodies, and back to the pool.
class RocketCollisionEffectBehaviour : public IAmmoCollisionEffectBehaviour {
public:
    engine::Ref<engine::SceneObject> lastObject;

    void OnAmmoCollision(AmmoDamageBase& ammo) override;
    void ExplosionDamage(AmmoDamageBase& ammo);
};

/// The arrow of the bow and the crossbow.
class arrow : public foundation::BehaviourBase {
public:
    float speed = 100;
    float damage = 50;
    engine::Ref<engine::SceneObject> owner;
    engine::ForceMode foreMode = engine::ForceMode::Impulse;
    std::uint8_t sourceWeaponId = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    int projectileLayer = -1;  ///< the layer "Projectiles": colliders on it are passed through
    std::vector<engine::Ref<engine::Transform>> tempList;  ///< roots struck in this flight

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace weapons
