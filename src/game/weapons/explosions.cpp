/*
 * Turns sphere overlaps and trigger contacts into hits on player hubs. A blast gathers the
 * colliders around it and judges each root object once, while a lasting volume keeps two parallel
 * lists that OnTriggerStay fills and Update walks every frame. Both find the hub by object name
 * through playerObjectProvider and deal no damage once their owner is gone. The water goes past
 * the hub's damage entries and empties the victim's health directly, and the blood effect lays
 * pooled decals from particle collisions.
 */
#include "game/weapons/explosions.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/pool_returns.h"

namespace weapons {

namespace {
constexpr std::string_view kExplosionSound = "explosion";
/// Seconds the blast's sequence stays after the hits.
constexpr float kAfterDetonation = 0.1f;

bool IsCharacter(const engine::SceneObject& root) {
    return root.CompareTag(foundation::Constants::PlayerTag) || root.CompareTag(foundation::Constants::EnemyTag);
}
}  // namespace

// ---- explosionForce ----

void explosionForce::Awake() {
    // The blast goes back to the pool "Bullet" waitTime seconds after it is spawned.
    TimedDespawn* despawn = GetComponent<TimedDespawn>();
    // A despawn component already on the object is reused, and its delay is overwritten by
    // waitTime.
    if (!despawn) despawn = &Object().AddComponent<TimedDespawn>();
    despawn->delayTime = waitTime;
}

// Awake runs once per object but this runs at every enabling, so a blast taken from the pool again
// goes off again.
void explosionForce::OnEnable() { StartCoroutine(Explode()); }

void explosionForce::OnDisable() {
    if (engine::ParticleSystem* effect = _particleSystem.Get()) effect->Stop();
}

engine::Sequence explosionForce::Explode() {
    // Detonating at once would use the defaults, or the radius, damage and owner left from the
    // object's previous use.
    co_await engine::Seconds(0);
    Detonate();
    co_await engine::Seconds(kAfterDetonation);
}

void explosionForce::Detonate() {
    if (!Object().ActiveInHierarchy()) return;
    if (engine::ParticleSystem* effect = _particleSystem.Get()) effect->Play();
    GetTransform().SetRotation(engine::Quaternion::Euler(myrotation));
    if (auto* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(kExplosionSound, &GetTransform(), 0.7f);

    // A shooter who left while the projectile flew leaves a blast that is seen and heard only.
    engine::SceneObject* cause = owner.Get();
    if (!cause || !playerObjectProvider) return;
    const engine::Vector3 centre = GetTransform().Position();
    std::vector<const engine::SceneObject*> judged;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        engine::SceneObject& root = collider->Object().Root();
        if (std::find(judged.begin(), judged.end(), &root) != judged.end()) continue;
        // A player is judged by the first collider found of him.
        judged.push_back(&root);
        // The root is already in the judged list here, so a character whose first collider is a
        // part that takes no damage is spared by this blast altogether. Roots with other tags skip
        // the body part test and are settled by the hub lookup.
        if (IsCharacter(root) &&
            !AccessoryInformation::IsDamageApplicable(AccessoryInformation::GetAccesoryNo(collider->Tag())))
            continue;
        player::PlayerManager* hub = playerObjectProvider->GetPlayer(root.Name());
        if (!hub) continue;
        engine::Vector3 level = root.GetTransform().Position();
        level.y = centre.y;  // height does not soften a blast
        DamageParameters hit;
        // Falls off linearly with horizontal distance: with damage 150 and radius 5, a root 2
        // units away takes 150 * (1 - 0.4) = 90, and one at the centre takes the full 150.
        hit.damage = damage * (1 - engine::Vector3::Distance(centre, level) / radius);
        // Differs from kHeadAccessoryNo, so a blast does not count as a head hit.
        hit.detectedAccessoryNo = 0;
        hit.sourceId = sourceWeaponId;
        hit.originalSource = &cause->GetTransform();
        hit.damageType = DamageParameters::DamageType::explosion;
        hub->Damage(hit);
    }
}

// ---- lasting volumes ----

int DamageVolume::IndexOf(const engine::Transform& root) const {
    // Entries are matched by the identity of the root transform; -1 means the player is not
    // listed.
    for (std::size_t i = 0; i < _tempList.size(); ++i)
        if (_tempList[i].Get() == &root) return static_cast<int>(i);
    return -1;
}

// Both lists lose the same index, which keeps each root paired with its hub. Later entries move
// down by one.
void DamageVolume::RemoveAt(std::size_t index) {
    _tempList.erase(_tempList.begin() + static_cast<std::ptrdiff_t>(index));
    _tempPlayerList.erase(_tempPlayerList.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stay, unlike an enter event, repeats while contact lasts, so a player dropped by Update or
// OnDisable is listed again if he still stands inside. The IndexOf test keeps him from being
// listed twice, which would double his damage per frame.
void DamageVolume::OnTriggerStay(engine::Collider& other) {
    engine::Transform& root = other.GetTransform().Root();
    if (!root.CompareTag(foundation::Constants::PlayerTag) || IndexOf(root) >= 0 || !playerObjectProvider) return;
    // Only a collider on the object that bears the player's unique id (the root's) finds him.
    player::PlayerManager* hub = playerObjectProvider->GetPlayer(other.Object().Name());
    if (!hub) return;
    _tempList.emplace_back(&root);
    _tempPlayerList.emplace_back(hub);
}

// One collider leaving is enough to drop the player; if the collider that finds him is still
// inside, OnTriggerStay lists him again.
void DamageVolume::OnTriggerExit(engine::Collider& other) {
    engine::Transform& root = other.GetTransform().Root();
    if (!root.CompareTag(foundation::Constants::PlayerTag)) return;
    if (int index = IndexOf(root); index >= 0) RemoveAt(static_cast<std::size_t>(index));
}

void DamageVolume::Update() {
    _deltaTime = engine::Time::Delta();
    for (std::size_t i = 0; i < _tempList.size();) {
        engine::Transform* root = _tempList[i].Get();
        player::PlayerManager* hub = _tempPlayerList[i].Get();
        // A switched-off volume drops all its entries here instead of waiting for exit events. An
        // entry whose hub reference is empty stays listed but takes no hit, until its root goes or
        // leaves.
        const bool gone = !IsSwitchedOn() || !root || (hub && !hub->IsAlive()) || !root->Object().ActiveInHierarchy();
        if (gone) {
            RemoveAt(i);  // the next entry moved into this place
            continue;
        }
        if (hub) Hit(*hub);
        ++i;
    }
}

void DamageVolume::Hit(player::PlayerManager& player) {
    engine::SceneObject* cause = owner.Get();
    if (!cause) return;
    // With selfDamage off, the owner can stand in his own volume unhurt.
    if (!selfDamage && &player.GetTransform() == &cause->GetTransform()) return;
    DamageParameters hit;
    // Scaling by frame time makes the total independent of the frame rate: a frame of 0.02 seconds
    // deals 16, and a full second adds up to 800.
    hit.damage = kDamagePerSecond * _deltaTime;
    hit.detectedAccessoryNo = 0;
    hit.sourceId = sourceWeaponId;
    hit.originalSource = &cause->GetTransform();
    hit.damageType = DamageParameters::DamageType::particle;
    player.GasDamage(hit);
}

// Without this, a volume enabled again would start by hitting the players listed from its previous
// use.
void DamageVolume::OnDisable() {
    _tempList.clear();
    _tempPlayerList.clear();
}

bool flamedamage::IsSwitchedOn() const {
    const engine::CapsuleCollider* trigger = damageCollider.Get();
    // A missing collider counts as switched off, so Update then empties the lists.
    return trigger && trigger->Enabled();
}

// ---- Sea ----

void Sea::OnTriggerEnter(engine::Collider& other) {
    // Bots are tagged "Enemy", players "Player": the water takes both.
    if (!other.CompareTag(foundation::Constants::PlayerTag) && !other.CompareTag(foundation::Constants::EnemyTag))
        return;
    if (!playerObjectProvider) return;
    player::PlayerManager* hub = playerObjectProvider->GetPlayer(other.GetTransform().Root().Object().Name());
    if (!hub) return;
    // A hub without a playerId passes only as a bot; another player's remote copy is ignored here.
    const bool owned = (hub->playerId && hub->playerId->IsLocalPlayer()) || hub->IsAI();
    player::PlayerHealth* health = hub->playerHealth.Get();
    if (!owned || !health) return;
    DamageParameters fall;
    fall.damageType = DamageParameters::DamageType::khudkushi;
    // Stored before the health is emptied, so that the last hit on record is this one, with no
    // source, and not an earlier shooter's.
    health->SetDamageParams(fall);
    health->TakeFullDamage();
}

// ---- BloodParticleEffect ----

void BloodParticleEffect::OnEnable() {
    if (engine::ParticleSystem* blood = particleSystem.Get()) {
        blood->onParticleCollision.Add(this, &BloodParticleEffect::OnParticleCollision);
        _subscribed = true;
    }
}

void BloodParticleEffect::OnDisable() {
    // The reference is tested again because the particle system may have gone since OnEnable.
    if (_subscribed && particleSystem)
        particleSystem->onParticleCollision.Remove(this, &BloodParticleEffect::OnParticleCollision);
    _subscribed = false;
}

void BloodParticleEffect::OnParticleCollision(const engine::ParticleCollisionEvent& hit) {
    // Looked up at the first collision and tried again at later ones as long as no pool is found.
    if (!pool) pool = engine::FindPool(foundation::Constants::BulletPoolName);
    _collisionEvents.assign(1, hit);
    totalCollisions = static_cast<int>(_collisionEvents.size());
    engine::Pool* decals = pool.Get();
    engine::SceneObject* prefab = bloodDecal.Get();
    if (totalCollisions < 1 || !decals || !prefab) return;
    // The count goes by prefab name, so emitters sharing a prefab share the limit. With ten out,
    // the test 10 > 9 stops an eleventh until one returns to the pool.
    if (decals->CountSpawned(prefab->Name()) > kMaxDecals - 1) return;
    const engine::ParticleCollisionEvent& first = _collisionEvents.front();
    engine::SceneObject& laid = decals->Spawn(*prefab, first.point, engine::Quaternion::Identity());
    engine::Transform& at = laid.GetTransform();
    // Lays the decal flat against the surface. This replaces the whole rotation, so the random
    // turn that varies its look has to come after it.
    at.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), first.normal));
    at.Rotate(engine::Vector3::Up(), static_cast<float>(engine::Random::Range(0, 360)));
    decal = &at;
}

}  // namespace weapons
