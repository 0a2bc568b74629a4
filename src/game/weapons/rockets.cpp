/*
 * Carries pooled projectiles through one flight: enabling launches them, and a hit or a timeout
 * sets off their effect. The straight rocket and its gas variant share Explode, which hands the
 * shooter, weapon id and damage to the spawned blast. The homing missile turns in Update and gets
 * its velocity in FixedUpdate, while a separate impact object does its effects and its return to
 * the pool. The arrow instead stays parented to what it struck. Because objects are reused,
 * OnEnable restores speeds, velocities and the arrow's list of struck roots.
 */
#include "game/weapons/rockets.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/fast_implementations.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/explosions.h"
#include "game/weapons/pool_returns.h"
#include "game/weapons/thrown_projectiles.h"

namespace weapons {

namespace {
/// The missile aims this far above its target's feet.
constexpr float kAimHeight = 2;
/// The missile goes off this long before its lifetime is up.
constexpr float kSelfDetonationLead = 0.5f;
constexpr float kPushUpwardsModifier = 3;

engine::Pool* BulletPool() { return engine::FindPool(foundation::Constants::BulletPoolName); }
}  // namespace

// ---- rocket ----

void rocket::Awake() {
    if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody>();
    // An unexploded rocket goes back to the pool "Bullet" waitTime seconds after it is spawned.
    TimedDespawn* despawn = GetComponent<TimedDespawn>();
    if (!despawn) despawn = &Object().AddComponent<TimedDespawn>();
    // Written even when the object already had the component, so waitTime overrides a delay
    // configured there.
    despawn->delayTime = waitTime;
}

// The body may still carry the motion of its last flight, so both velocities are cleared before
// the push. The force runs along the rocket's own z axis, so the rotation given at the spawn
// decides where it flies.
void rocket::OnEnable() {
    engine::Rigidbody* body = myRigidbody.Get();
    if (!body) return;
    body->SetAngularVelocity(engine::Vector3::Zero());
    body->SetVelocity(engine::Vector3::Zero());
    body->AddRelativeForce({0, 0, speed}, forceMode);
}

void rocket::OnCollisionEnter(const engine::Collision&) { OnImpact(); }

void rocket::OnTriggerEnter(engine::Collider& other) {
    // The collider may sit on a limb or another child, so the tag is looked up on the root.
    if (other.GetTransform().Root().CompareTag(foundation::Constants::PlayerTag)) Explode();
}

void rocket::OnImpact() { Explode(); }

void rocket::Despawn() {
    if (engine::Pool* pool = BulletPool()) pool->Despawn(Object());
}

explosionForce* rocket::Explode() {
    engine::Pool* pool = BulletPool();
    // A rocket that already went back ignores the other contacts of the same step.
    if (!pool || !Object().ActiveInHierarchy()) return nullptr;
    // The blast must be spawned before Despawn, while position and shooter still belong to this
    // flight.
    explosionForce* blast = SpawnExplosion(explosion.Get(), GetTransform().Position(), engine::Quaternion::Identity(),
                                           owner, sourceWeaponId, radiusOfEffect, damage);
    pool->Despawn(Object());
    return blast;
}

// ---- GasBomb ----

void GasBomb::OnImpact() {
    // Checked here as well because Explode answers null both when it refuses and when the blast
    // template has no blast part. Without this test, a second contact in the same step would leave
    // a second cloud.
    if (!Object().ActiveInHierarchy()) return;
    const engine::Vector3 at = GetTransform().Position();
    Explode();
    engine::Pool* pool = BulletPool();
    engine::SceneObject* prefab = gasParticles.Get();
    if (!pool || !prefab) return;
    engine::SceneObject& cloud = pool->Spawn(*prefab, at, engine::Quaternion::Identity());
    if (auto* gas = cloud.GetComponent<GasDamage>()) {
        gas->owner = owner;
        gas->damage = damage;
        gas->sourceWeaponId = sourceWeaponId;
    }
}

// ---- Rocket ----

void Rocket::Awake() {
    AmmoBase::Awake();
    // FixedUpdate raises Speed during a flight, so the configured value is kept here for OnEnable
    // to restore at the next spawn.
    startingSpeed = Speed;
}

void Rocket::OnEnable() {
    AmmoBase::OnEnable();
    timeCount = engine::Time::Now();
    Speed = startingSpeed;
}

void Rocket::Update() {
    // With LifeTime 5 the missile goes off 4.5 seconds after it was enabled.
    if (engine::Time::Now() >= timeCount + LifeTime - kSelfDetonationLead) {
        AmmoDamageBase* impact = damage.Get();
        if (impact && impact->ammoCollisionEffectBehaviour) {
            impact->ammoCollisionEffectBehaviour->OnAmmoCollision(*impact);
            // The impact normally returns the missile to the pool, and a pooled missile must not
            // go on steering. If it is still active, for instance because no pool was found, it
            // flies on and tries again next frame.
            if (!Object().ActiveInHierarchy()) return;
        }
    }
    Steer();
    if (Seeker) Search();
    // Runs last, so a target dropped by Steer keeps locked set during this frame's Search; a new
    // target can be chosen from the next frame on.
    if (!Target) locked = false;
}

void Rocket::Steer() {
    engine::SceneObject* target = Target.Get();
    if (!target) return;
    engine::Transform& me = GetTransform();
    const engine::Vector3 aim = target->GetTransform().Position() + engine::Vector3::Up() * kAimHeight;
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(aim - me.Position());
    // Turns by a fraction of the remaining angle: with Damping 3 and a frame of 0.02 seconds, 6
    // percent of it.
    me.SetRotation(engine::Quaternion::Slerp(me.Rotation(), wanted, engine::Time::Delta() * Damping));
    const engine::Vector3 toAim = foundation::FastImplementations::GetNormalize(aim - me.Position());
    // Measured after the turn. At 0.5 the target is given up once it lies more than 60 degrees off
    // the nose.
    if (engine::Vector3::Dot(toAim, me.Forward()) < TargetLockDirection) Target = nullptr;
}

void Rocket::Search() {
    // Counts frames, not seconds: from 0 with DurationLock 40, the first 41 calls only count and
    // the 42nd searches.
    if (timetorock <= DurationLock) {
        ++timetorock;
        return;
    }
    if (locked || Target) return;
    engine::Transform& me = GetTransform();
    float nearest = std::numeric_limits<float>::max();
    for (const std::string& tag : TargetTag) {
        for (engine::SceneObject* candidate : engine::FindGameObjectsWithTag(tag)) {
            const engine::Vector3 offset = candidate->GetTransform().Position() - me.Position();
            const float distance = offset.Magnitude();
            const engine::Vector3 direction = foundation::FastImplementations::GetNormalize(offset);
            // The same cone as in Steer, so a target just chosen is not dropped at once for its
            // angle alone. A candidate exactly at DistanceLock is refused.
            if (engine::Vector3::Dot(direction, me.Forward()) < TargetLockDirection ||
                distance >= static_cast<float>(DistanceLock))
                continue;
            locked = true;
            if (distance < nearest) {
                nearest = distance;
                Target = candidate;
            }
        }
    }
}

void Rocket::FixedUpdate() {
    const float step = engine::Time::FixedDelta();
    // Speed is multiplied by the step, so 1000 at a step of 0.02 gives 20 units per second; Noise
    // is added unscaled. The result replaces the body's velocity at every step.
    velocity = GetTransform().Forward() * Speed * step + engine::Vector3{engine::Random::Range(-Noise.x, Noise.x),
                                                                         engine::Random::Range(-Noise.y, Noise.y),
                                                                         engine::Random::Range(-Noise.z, Noise.z)};
    if (engine::Rigidbody* body = myBody.Get()) body->SetVelocity(velocity);
    if (Speed < SpeedMax) Speed += SpeedMult * step;
}

// ---- RocketDamage ----

void RocketDamage::Awake() { ammoCollisionEffectBehaviour = std::make_shared<RocketCollisionEffectBehaviour>(); }

void RocketCollisionEffectBehaviour::OnAmmoCollision(AmmoDamageBase& ammo) {
    engine::Pool* pool = BulletPool();
    if (!pool) return;
    engine::Transform& at = ammo.GetTransform();
    if (engine::SceneObject* effect = ammo.Effect.Get()) pool->Spawn(*effect, at.Position(), at.Rotation());
    if (engine::SceneObject* effect = ammo.currentCollisionEffectPrefab.Get())
        pool->Spawn(*effect, at.Position(), at.Rotation());
    if (ammo.Explosive) ExplosionDamage(ammo);
    pool->Despawn(ammo.Object());
}

void RocketCollisionEffectBehaviour::ExplosionDamage(AmmoDamageBase& ammo) {
    // This object serves more than one impact, so the root remembered from the last blast must not
    // be skipped in this one. Only one root is remembered, which filters colliders of the same
    // root that come in a row.
    lastObject = nullptr;
    const engine::Vector3 centre = ammo.GetTransform().Position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, ammo.ExplosionRadius)) {
        engine::SceneObject& root = collider->Object().Root();
        if (!ammo.DoDamageCheck(root) || &root == lastObject.Get()) continue;
        lastObject = &root;
        if (auto* body = collider->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(ammo.ExplosionForce, centre, ammo.ExplosionRadius, kPushUpwardsModifier);
    }
}

// ---- arrow ----

void arrow::Awake() {
    projectileLayer = foundation::Constants::kProjectilesLayer;
    if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody>();
}

void arrow::OnEnable() {
    tempList.clear();
    // It may still hang in what it struck on its last flight.
    GetTransform().SetParent(nullptr, true);
    engine::Rigidbody* body = myRigidbody.Get();
    if (!body) return;
    // A landed arrow was left kinematic, and a kinematic body does not respond to forces, so this
    // must come before the push.
    body->SetIsKinematic(false);
    body->SetVelocity(engine::Vector3::Zero());
    body->SetAngularVelocity(engine::Vector3::Zero());
    body->AddRelativeForce({0, 0, speed}, foreMode);
}

void arrow::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* struck = collision.collider.Get();
    if (!struck) return;
    engine::Transform& root = struck->GetTransform().Root();
    if (&root.Object() == owner.Get()) return;
    // Compared by root, so an arrow touching several colliders of one character hurts it once per
    // flight.
    for (const auto& seen : tempList)
        if (seen.Get() == &root) return;
    if (struck->Object().Layer() == projectileLayer) return;

    engine::Transform& me = GetTransform();
    if (!collision.contacts.empty()) me.SetPosition(collision.contacts.front().point);
    tempList.emplace_back(&root);
    // Keeps the world position while parenting, so the arrow stays at the contact point and then
    // moves with what it struck.
    me.SetParent(&struck->GetTransform(), true);
    if (root.CompareTag(foundation::Constants::PlayerTag) || root.CompareTag(foundation::Constants::EnemyTag)) {
        me.SetPosition(struck->GetTransform().Position());
        // A shield takes the arrow and the player counts as struck for the rest of the flight.
        if (!AccessoryInformation::IsDamageApplicable(AccessoryInformation::GetAccesoryNo(struck->Tag()))) return;
    }
    DamageParameters hit;
    hit.damage = damage;
    hit.detectedAccessoryNo = 0;
    hit.sourceId = sourceWeaponId;
    if (engine::SceneObject* shooter = owner.Get()) hit.originalSource = &shooter->GetTransform();
    hit.damageType = DamageParameters::DamageType::projectile;
    root.Object().SendMessage("Damage", engine::MessageArg(hit));
    // Stops physics from moving the arrow, which from here on follows its new parent.
    if (engine::Rigidbody* body = myRigidbody.Get()) body->SetIsKinematic(true);
}

}  // namespace weapons
