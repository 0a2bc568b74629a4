/*
 * Turns thrown and laid objects into explosions: a contact, a trigger or a timed coroutine calls
 * SpawnExplosion, which takes the blast from the pool and gives it the cause's owner, weapon id,
 * radius and damage. The spent object goes back to the same pool, so state left by one use has to
 * be undone before the next. Where the pool, the menu or a reference is missing, the step that
 * needs it is skipped.
 */
#include "game/weapons/thrown_projectiles.h"

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/weapons/explosions.h"

namespace weapons {

namespace {
constexpr std::string_view kGlassBreakSound = "glassbreak";
/// Seconds the remote fire button keeps blinking after a body was last at a charge.
constexpr float kBlinkHold = 1;

engine::Pool* BulletPool() { return engine::FindPool(foundation::Constants::BulletPoolName); }

hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}
}  // namespace

explosionForce* SpawnExplosion(const engine::SceneObject* explosion, engine::Vector3 position,
                               engine::Quaternion rotation, const engine::Ref<engine::SceneObject>& owner,
                               std::uint8_t sourceWeaponId, float radius, float damage) {
    engine::Pool* pool = BulletPool();
    if (!pool || !explosion) return nullptr;
    engine::SceneObject& spawned = pool->Spawn(*explosion, position, rotation);
    auto* blast = spawned.GetComponent<explosionForce>();
    if (!blast) return nullptr;
    // These values are written after Spawn returns, so code that runs during the spawn cannot see
    // them yet.
    blast->owner = owner;
    blast->sourceWeaponId = sourceWeaponId;
    blast->radius = radius;
    blast->damage = damage;
    return blast;
}

explosionForce* SpawnExplosion(const engine::SceneObject* explosion, const engine::Transform& from,
                               const engine::Ref<engine::SceneObject>& owner, std::uint8_t sourceWeaponId, float radius,
                               float damage) {
    return SpawnExplosion(explosion, from.Position(), from.Rotation(), owner, sourceWeaponId, radius, damage);
}

// ---- grenade ----

void grenade::OnCollisionEnter(const engine::Collision&) {
    // Several contacts can arrive in one physics step; an object already despawned by the first
    // must not explode again.
    if (!Object().ActiveInHierarchy()) return;
    SpawnExplosion(explosion.Get(), GetTransform(), owner, sourceWeaponId, radiusOfEffect, damage);
    if (engine::Pool* pool = BulletPool()) pool->Despawn(Object());
}

// ---- molotovcocktail ----

void molotovcocktail::Awake() { body = GetComponent<engine::Rigidbody>(); }

void molotovcocktail::SetCollidersTrigger(bool trigger) {
    for (engine::Collider* collider : Object().GetComponents<engine::Collider>()) collider->SetTrigger(trigger);
}

void molotovcocktail::OnEnable() {
    // Undoes the kinematic state a burst leaves behind and clears the speeds, so a reused bottle
    // does not start with its last flight's motion.
    if (engine::Rigidbody* rb = body.Get()) {
        rb->SetIsKinematic(false);
        rb->SetAngularVelocity(engine::Vector3::Zero());
        rb->SetVelocity(engine::Vector3::Zero());
    }
    SetCollidersTrigger(true);
}

void molotovcocktail::OnTriggerEnter(engine::Collider& other) {
    // Comparing the root object makes every collider in the thrower's hierarchy count as the
    // thrower, not just the top one.
    if (&other.GetTransform().Root().Object() == owner.Get() || !Object().ActiveInHierarchy()) return;
    engine::Transform& at = GetTransform();
    SpawnExplosion(explosion.Get(), at, owner, sourceWeaponId, radiusOfEffect, damage);
    if (auto* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX(kGlassBreakSound, &at, 0.7f);
    if (engine::Pool* pool = BulletPool()) {
        if (engine::SceneObject* shards = brokenmodel.Get()) pool->Spawn(*shards, at.Position(), at.Rotation());
        pool->Despawn(Object());
    }
    SetCollidersTrigger(false);
    if (engine::Rigidbody* rb = body.Get()) rb->SetIsKinematic(true);
}

// ---- remotebomb ----

void remotebomb::Awake() { targetLayer = engine::LayerMask::NameToLayer(foundation::Constants::BodyLayer); }

void remotebomb::OnTriggerStay(engine::Collider& other) {
    if (other.Object().Layer() != targetLayer) return;
    // Each physics step with a body at the charge moves the deadline on: last touched at 12.0, the
    // blinking ends in the first Update after 13.0.
    t = engine::Time::Now() + kBlinkHold;
    // The flag limits the start call to one per spell of blinking, though this handler runs
    // repeatedly.
    if (effectStarted) return;
    if (hud::InGamePlayUi* hud = Hud()) hud->StartRemoterFireButtonFading();
    effectStarted = true;
}

void remotebomb::Update() {
    if (engine::Time::Now() <= t) return;
    if (hud::InGamePlayUi* hud = Hud()) hud->StopRemoterButtonFading();
    effectStarted = false;
}

void remotebomb::OnDisable() {
    if (hud::MiniMapItem* icon = miniMapItem.Get()) icon->HideItem();
}

void remotebomb::detonate() { StartCoroutine(explode(waitdetonate)); }

engine::Sequence remotebomb::explode(float waitTime) {
    // The pose is read after the wait, so the blast appears where the charge is then, not where it
    // was when detonated.
    co_await engine::Seconds(waitTime);
    SpawnExplosion(explosion.Get(), GetTransform(), owner, sourceWeaponId, radiusOfEffect, damage);
    // Stopped here as well, because a despawned charge gets no further Update to end the blinking.
    if (hud::InGamePlayUi* hud = Hud()) hud->StopRemoterButtonFading();
    effectStarted = false;
    if (engine::Pool* pool = BulletPool()) pool->Despawn(Object());
}

}  // namespace weapons
