#pragma once
// Launcher ammunition: the pooled objects that launchers fire and eject. AmmoBase is the body of a
// launcher projectile (speed, flight strategy), AmmoDamageBase its damage part (what a collision
// or a fuse shows, and removing the projectile). Bullet is the plain launcher projectile with its
// trail; BulletDamage picks the hit effect. A launcher projectile never lowers health itself:
// the damage of a shot travels through the shot relay.
//
// Also here: the two flight strategies (ballistic body, or a body driven along its forward axis),
// the visual bullet BulletTransformer, the tracer BulletTracer that other devices' copies of
// hit-scan guns show, and the launcher shell casing BasicShellCasing.
// Every object here comes from and goes back to the pool "Bullet"; per-spawn state is reset when
// it is enabled.

#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/camera_mode.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/shell.h"
#include "game/weapons/weapon_common_properties.h"

namespace engine {
class Rigidbody;
class Pool;
}  // namespace engine

namespace weapons {

class AmmoBase;
class AmmoDamageBase;

/// Moves a launcher projectile one physics step.
class IRigidBodyProjectileBehaviour {
public:
    virtual ~IRigidBodyProjectileBehaviour() = default;
    virtual void MoveProjectile(AmmoBase& ammo) = 0;
};

/// The body flies ballistically; the model turns to follow its path.
class RigidbodyProjectileBehaviour : public IRigidBodyProjectileBehaviour {
public:
    void MoveProjectile(AmmoBase& ammo) override;
};

/// The body is driven along the projectile's forward axis at its current speed.
class NonRigidbodyProjectileBehaviour : public IRigidBodyProjectileBehaviour {
public:
    void MoveProjectile(AmmoBase& ammo) override;
};

/// What a projectile shows when it strikes, or when its fuse runs out.
class IAmmoCollisionEffectBehaviour {
public:
    virtual ~IAmmoCollisionEffectBehaviour() = default;
    virtual void OnAmmoCollision(AmmoDamageBase& ammo) = 0;
};

/// The body of every launcher projectile.
class AmmoBase : public WeaponSystemBase {
public:
    float Speed = 80;     ///< units/s now
    float SpeedMax = 80;  ///< units/s cap
    float SpeedMult = 1;  ///< units/s gained per second
    engine::Ref<engine::Rigidbody> myBody;
    engine::Ref<AmmoDamageBase> damage;
    /// The flight strategies by rigidbody mode: true ballistic, false driven.
    std::map<bool, std::shared_ptr<IRigidBodyProjectileBehaviour>> rigidBodyProjectileBehaviours;
    std::shared_ptr<IRigidBodyProjectileBehaviour> rigidBodyProjectileBehaviour;

    AmmoBase();
    /// Finds the body and the damage part.
    void Awake() override;
    /// Every spawn: the body stops moving and turning.
    void OnEnable() override;
};

/// The plain launcher projectile.
class Bullet : public AmmoBase {
public:
    engine::Ref<engine::TrailRenderer> trail;

    void SetRigidbodyProjectile(bool value) override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCameraModeChanged();
    void SetTrailSize();

private:
    bool _subscribed = false;
};

/// A projectile pushed once and destroyed by its first collision.
class BasicAmmoRigidBody : public AmmoBase {
public:
    float _forwardForce = 1000;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

/// A ray-cast projectile; nothing beyond the ammunition body.
class BasicAmmoRayCast : public AmmoBase {
public:
    float _fireDistance = 100;
    float speed = 0;
    bool _isHit = false;
};

/// The damage part of a launcher projectile: explosion settings, the fuse and the chosen effect.
class AmmoDamageBase : public DamageBase {
public:
    bool Explosive = false;
    float ExplosionRadius = 20;
    float ExplosionForce = 1000;
    bool HitedActive = true;  ///< reacts to collisions
    float TimeActive = 0;     ///< fuse, seconds; 0 for none
    float timetemp = 0;       ///< game time of the current spawn
    engine::Ref<engine::SceneObject> currentCollisionEffectPrefab;
    std::shared_ptr<IAmmoCollisionEffectBehaviour> ammoCollisionEffectBehaviour;

    virtual void OnDamaged() {}
    /// The fuse counts from every spawn, so a pooled projectile that comes back gets a full fuse.
    void OnEnable() override;
    /// The projectile passes through its owner's colliders.
    void Start() override;
    /// A running fuse sets the projectile off once it is out.
    void Update() override;
    /// Finds the struck player's hub; a launcher projectile hurts nobody by itself.
    void NormalDamage(engine::SceneObject& hit);
};

/// The damage part of a projectile that is spent at its first impact: what it strikes is judged
/// once per spawn (ignored and same-tag roots and other players' projectiles let it fly on), a
/// sound plays and the collision effect runs.
class ImpactAmmoDamage : public AmmoDamageBase {
public:
    bool _isDespawned = false;
    std::string collisionSoundName;  ///< may be empty

    void OnEnable() override;
    /// The impact sound, not placed, spatial blend 0.7.
    void OnDamaged() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    /// Chooses the effect for an accepted strike of `hit` (root `root`): blood on a character.
    virtual void OnStruck(engine::SceneObject& hit, engine::SceneObject& root);
};

/// The damage part of Bullet: blood on players, the impact effect elsewhere.
class BulletDamage : public ImpactAmmoDamage {
public:
    void OnEnable() override;
    void Start() override;

protected:
    void OnStruck(engine::SceneObject& hit, engine::SceneObject& root) override;
};

/// Shows the chosen effect where the projectile is and gives the projectile back to the pool.
class BulletCollisionEffectBehaviour : public IAmmoCollisionEffectBehaviour {
public:
    void OnAmmoCollision(AmmoDamageBase& ammo) override;
};

/// A visual bullet that flies straight at `speed`.
class BulletTransformer : public engine::Behaviour {
public:
    float speed = 100;  ///< units/s
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::SceneObject> hitPrefab, muzzleFlash, shellcasing;  ///< not used by its steps

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision&) override {}
    void OnCameraModeChanged();
    /// Shows the pool's "BulletHit" here and returns itself; nothing calls it.
    void PerformBulletHit();

private:
    engine::Ref<engine::Pool> _pool;
    engine::Ref<engine::Rigidbody> _body;
    bool _isDespawned = false;
    bool _subscribed = false;
};

/// The streak that other devices' copies of a hit-scan gun show; it ends at the first thing it hits.
class BulletTracer : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;
    float velocity = 200;  ///< units/s

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

/// The shell case of a launcher; it rattles on whatever it strikes.
class BasicShellCasing : public ShellCasingBase {
public:
    std::string _collisionSoundName;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

/// Trail sizes by camera mode: wider and longer from the top view.
void SetTrailSize(engine::TrailRenderer& trail, player::CameraMode mode);

}  // namespace weapons
