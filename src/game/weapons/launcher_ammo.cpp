/*
 * Flies launched projectiles, resolves their impacts or fuses and hands them back to the pool, and
 * also drives the visual bullet, the tracer and the casing sound. A projectile has two cooperating
 * parts: the body moves through a flight strategy on each physics step, while the damage part
 * waits for a collision or a fuse. Either event ends in OnDamaged and then the collision effect,
 * which for BulletDamage spawns the chosen prefab and despawns the projectile. Because objects are
 * reused, OnEnable restores the state of a single flight, while Start makes strategies and
 * subscriptions.
 */
#include "game/weapons/launcher_ammo.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/fast_implementations.h"
#include "game/match/game_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"

namespace weapons {

namespace {
engine::Pool* BulletPool() { return engine::FindPool(foundation::Constants::BulletPoolName); }

// A null transform is allowed and is passed on for a sound without a place, as the impact sound
// does.
void PlaySound(const std::string& audioId, engine::Transform* at) {
    if (audioId.empty()) return;
    if (auto* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX(audioId, at, 0.7f);
}

/// The hit tags that show blood.
bool IsCharacterTag(const engine::SceneObject& root) {
    return root.CompareTag(foundation::Constants::PlayerTag) || root.CompareTag(foundation::Constants::EnemyTag);
}
}  // namespace

void SetTrailSize(engine::TrailRenderer& trail, player::CameraMode mode) {
    const bool top = mode == player::CameraMode::TopView;
    trail.startWidth = trail.endWidth = top ? 0.15f : 0.07f;
    trail.time = top ? 0.2f : 0.1f;
}

// ---- flight strategies ----

void RigidbodyProjectileBehaviour::MoveProjectile(AmmoBase& ammo) {
    engine::Rigidbody* body = ammo.myBody.Get();
    if (!body) return;
    const engine::Vector3 direction = foundation::FastImplementations::GetNormalize(body->Velocity());
    // A body at rest gives no direction to look along, so the model keeps its last rotation. This
    // happens after a spawn, since OnEnable zeroes the velocity.
    if (direction == engine::Vector3::Zero()) return;
    ammo.GetTransform().SetRotation(engine::Quaternion::LookRotation(direction));
}

void NonRigidbodyProjectileBehaviour::MoveProjectile(AmmoBase& ammo) {
    // The velocity is rewritten on each step, so turning the projectile redirects its flight and
    // whatever a collision or gravity added is dropped.
    if (engine::Rigidbody* body = ammo.myBody.Get()) body->SetVelocity(ammo.GetTransform().Forward() * ammo.Speed);
}

// ---- AmmoBase ----

AmmoBase::AmmoBase() {
    rigidBodyProjectileBehaviours[true] = std::make_shared<RigidbodyProjectileBehaviour>();
    rigidBodyProjectileBehaviours[false] = std::make_shared<NonRigidbodyProjectileBehaviour>();
}

void AmmoBase::Awake() {
    myBody = GetComponent<engine::Rigidbody>();
    damage = GetComponent<AmmoDamageBase>();
}

// A reused body still carries the motion of its last flight. Clearing it here means a launcher
// must apply its own velocity and force after spawning, as LaunchBody does.
void AmmoBase::OnEnable() {
    if (engine::Rigidbody* body = myBody.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

// ---- Bullet ----

void Bullet::SetRigidbodyProjectile(bool value) {
    AmmoBase::SetRigidbodyProjectile(value);
    rigidBodyProjectileBehaviour = rigidBodyProjectileBehaviours[value];
}

void Bullet::Start() {
    if (RigidbodyProjectile()) {
        rigidBodyProjectileBehaviour = std::make_shared<RigidbodyProjectileBehaviour>();
    } else {
        rigidBodyProjectileBehaviour = std::make_shared<NonRigidbodyProjectileBehaviour>();
    }
    match::GameManager::cameraModeChanged.Get().Add(this, &Bullet::OnCameraModeChanged);
    _subscribed = true;
}

void Bullet::OnDestroy() {
    // An object destroyed before Start ran has no handler to remove.
    if (_subscribed) match::GameManager::cameraModeChanged.Get().Remove(this, &Bullet::OnCameraModeChanged);
}

void Bullet::FixedUpdate() {
    if (!myBody) return;
    if (rigidBodyProjectileBehaviour) rigidBodyProjectileBehaviour->MoveProjectile(*this);
    // The gain applies from the next step on. With the defaults, Speed and SpeedMax are both 80,
    // so the projectile keeps a constant speed; starting at 60 with SpeedMult 10, it would need
    // about two seconds to reach 80.
    if (Speed < SpeedMax) Speed += SpeedMult * engine::Time::FixedDelta();
}

void Bullet::OnCameraModeChanged() { SetTrailSize(); }

// The member hides the free function of the same name, so the call needs the namespace; without it
// the compiler would only consider this parameterless one.
void Bullet::SetTrailSize() {
    if (engine::TrailRenderer* line = trail.Get())
        weapons::SetTrailSize(*line, player::CameraManager::Instance().cameraMode());
}

// ---- BasicAmmoRigidBody ----

void BasicAmmoRigidBody::OnCollisionEnter(const engine::Collision&) { engine::Destroy(Object()); }

// ---- AmmoDamageBase ----

void AmmoDamageBase::OnEnable() { timetemp = engine::Time::Now(); }

// Owner must be set before this runs, otherwise no collider pair is excluded. The owner object
// needs a collider of its own for the step to apply, but the exclusion then covers the colliders
// under its whole root.
void AmmoDamageBase::Start() {
    engine::SceneObject* owner = Owner.Get();
    engine::Collider* own = GetComponent<engine::Collider>();
    if (owner && own && owner->GetComponent<engine::Collider>()) {
        for (engine::Collider* theirs : owner->Root().GetComponentsInChildren<engine::Collider>(true))
            engine::Physics::IgnoreCollision(*own, *theirs);
    }
}

void AmmoDamageBase::Update() {
    // Only a projectile that reacts to collisions may go without a fuse. With HitedActive false
    // and TimeActive 0 the next test passes at once, so it goes off on its first update; with
    // TimeActive 3 and a spawn at 10 s it goes off at 13 s.
    if (HitedActive && TimeActive <= 0) return;
    if (engine::Time::Now() < timetemp + TimeActive) return;
    OnDamaged();
    if (ammoCollisionEffectBehaviour) ammoCollisionEffectBehaviour->OnAmmoCollision(*this);
}

void AmmoDamageBase::NormalDamage(engine::SceneObject& hit) {
    // Damage of a launcher shot goes through the shot relay; the hub is only looked up.
    [[maybe_unused]] player::PlayerManager* hub = hit.Root().GetComponent<player::PlayerManager>();
}

// ---- ImpactAmmoDamage ----

void ImpactAmmoDamage::OnEnable() {
    AmmoDamageBase::OnEnable();
    _isDespawned = false;
}

void ImpactAmmoDamage::OnDamaged() { PlaySound(collisionSoundName, nullptr); }

// The effect is cleared before the filters and chosen by OnStruck only for an accepted strike. A
// rejected contact leaves _isDespawned false, so a later contact can still count.
void ImpactAmmoDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!HitedActive || _isDespawned) return;
    engine::SceneObject* hit = collision.gameObject.Get();
    if (!hit) return;
    currentCollisionEffectPrefab = nullptr;
    engine::SceneObject& root = hit->Root();
    if (!DoDamageCheck(root)) return;
    if (root.Tag() == Object().Tag() || hit->CompareTag(foundation::Constants::PlayerBullet)) return;
    OnStruck(*hit, root);
    // Set before the sound and the effect, so further contacts of the same flight are ignored and
    // the projectile is not spent twice.
    _isDespawned = true;
    OnDamaged();
    if (ammoCollisionEffectBehaviour) ammoCollisionEffectBehaviour->OnAmmoCollision(*this);
}

void ImpactAmmoDamage::OnStruck(engine::SceneObject&, engine::SceneObject& root) {
    if (IsCharacterTag(root)) currentCollisionEffectPrefab = bloodEffect;
}

// ---- BulletDamage ----

void BulletDamage::OnEnable() {
    ImpactAmmoDamage::OnEnable();
    // The launcher adds its weaponDamage after each spawn, so the value has to restart here. With
    // minDamage 10 and weaponDamage 5 each flight carries 15; without the reset a reused
    // projectile would carry 20 the next time.
    damage = minDamage;
}

void BulletDamage::Start() {
    AmmoDamageBase::Start();
    ammoCollisionEffectBehaviour = std::make_shared<BulletCollisionEffectBehaviour>();
}

void BulletDamage::OnStruck(engine::SceneObject& hit, engine::SceneObject& root) {
    currentCollisionEffectPrefab = IsCharacterTag(root) ? bloodEffect : Effect;
    NormalDamage(hit);
}

// The effect is spawned first because it takes its pose from the projectile, which is then given
// up. A null effect only skips the visual; without a pool the projectile stays as it is.
void BulletCollisionEffectBehaviour::OnAmmoCollision(AmmoDamageBase& ammo) {
    engine::Pool* pool = BulletPool();
    if (!pool) return;
    engine::Transform& at = ammo.GetTransform();
    if (engine::SceneObject* effect = ammo.currentCollisionEffectPrefab.Get())
        pool->Spawn(*effect, at.Position(), at.Rotation());
    pool->Despawn(ammo.Object());
}

// ---- BulletTransformer ----

void BulletTransformer::Awake() { _body = GetComponent<engine::Rigidbody>(); }

void BulletTransformer::OnEnable() {
    if (engine::Rigidbody* body = _body.Get()) body->SetVelocity(GetTransform().Forward() * speed);
    _isDespawned = false;
}

void BulletTransformer::Start() {
    _pool = BulletPool();
    match::GameManager::cameraModeChanged.Get().Add(this, &BulletTransformer::OnCameraModeChanged);
    _subscribed = true;
}

void BulletTransformer::OnDestroy() {
    if (_subscribed) match::GameManager::cameraModeChanged.Get().Remove(this, &BulletTransformer::OnCameraModeChanged);
}

void BulletTransformer::OnCameraModeChanged() {
    if (engine::TrailRenderer* line = trail.Get()) SetTrailSize(*line, player::CameraManager::Instance().cameraMode());
}

void BulletTransformer::PerformBulletHit() {
    engine::Pool* pool = _pool.Get();
    if (!pool) return;
    engine::Transform& at = GetTransform();
    pool->Spawn("BulletHit", at.Position(), engine::Quaternion::LookRotation(at.Forward()));
    pool->Despawn(Object());
    _isDespawned = true;
}

// ---- BulletTracer ----

void BulletTracer::Awake() {
    // A body that was already assigned is kept.
    if (!body) body = GetComponent<engine::Rigidbody>();
}

void BulletTracer::OnEnable() {
    engine::Rigidbody* rb = body.Get();
    if (!rb) return;
    rb->SetAngularVelocity(engine::Vector3::Zero());
    rb->SetVelocity(GetTransform().Forward() * velocity);
}

void BulletTracer::OnCollisionEnter(const engine::Collision&) {
    // Several contacts can arrive for one impact; a tracer that is already inactive is not
    // returned again.
    if (!Object().ActiveInHierarchy()) return;
    if (engine::Pool* pool = BulletPool()) pool->Despawn(Object());
}

// ---- BasicShellCasing ----

void BasicShellCasing::OnCollisionEnter(const engine::Collision&) {
    if (_collisionSoundName.empty()) return;
    // A casing that bounces quickly does not stack copies of its sound.
    if (auto* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFXIfNotPlaying(_collisionSoundName, &GetTransform(), 0.7f);
}

}  // namespace weapons
