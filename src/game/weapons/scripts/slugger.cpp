/*
 * Supplies the settings and the few steps in which this gun differs from WeaponScript: pellet
 * count, a second shot sound, its own reload refusal and a pooled projectile. The ordinary shot
 * goes through the hit-scan shooter, which gets its range and pellet count from
 * HandSettingsToShooter. FireProjectile is a separate path, reached by message name. Both it and
 * the replayed third-person shot use projectilePos.
 */
#include "game/weapons/scripts/slugger.h"

#include "engine/anim/animation.h"
#include "engine/scene/pool.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/rockets.h"
#include "game/weapons/weapon_common_properties.h"

namespace weapons {

namespace {
constexpr std::size_t kProjectilePosElement = 3;
constexpr const char* kImpactSound = "slugImpact";
}  // namespace

slugger::slugger(CharacterType view) : WeaponScript(view) {
    spreadNormal = 0.03f;
    dryFireEveryFrame = true;
    shellForce = {20, 80, 0};
    shellTorque = {35, 45, 0};
    // The string is the name callers use, so it has to stay the same even if the method is
    // renamed.
    OnMessage("FireProjectile", &slugger::FireProjectile);
}

void slugger::FirstFrame() {
    WeaponScript::FirstFrame();
    if (IsFirstPerson()) inaccuracy = spreadNormal;
}

void slugger::HandSettingsToShooter() {
    // The spread reaches the shooter every frame; damage comes from the gun itself.
    raycastfire& shooter = *weaponfirer;
    shooter.SetRange(range);
    shooter.projectilecount = projectileCount;
}

void slugger::PlayShotSound() {
    PlaySound(fireSound);
    PlaySound(kImpactSound);
}

bool slugger::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // The copy with authority must wait until its chest layer has left the fire and reload states;
    // other copies skip that test.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

void slugger::FireProjectile() {
    engine::Pool* pool = engine::FindPool("Bullet");
    const engine::SceneObject* prefab = projectile.Get();
    const engine::Transform* point = projectilePos.Get();
    // Pool, template and point are all needed before anything is spawned; if one is absent, the
    // call does nothing.
    if (!pool || !prefab || !point) return;
    engine::SceneObject& shot = pool->Spawn(*prefab, point->Position(), point->Rotation());
    rocket* flying = shot.GetComponent<rocket>();
    if (!flying) return;
    // The owner is the root of the gun's hierarchy, not the gun itself.
    flying->owner = &myTransform().Root().Object();
    flying->sourceWeaponId = Properties().weaponId;
    flying->damage = Properties().Damage();
}

void slugger::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    WeaponScript::SetReferences(references);
    if (IsFirstPerson()) projectilePos = &ReferenceAt<engine::Transform>(references, kProjectilePosElement);
}

void sluggerThirdPerson::RegisterWithGun() {
    Properties().RegisterWeaponFunctions(static_cast<IWeaponFunctionsExtended&>(*this), false);
}

void sluggerThirdPerson::fire(engine::Vector3 position, engine::Quaternion rotation) {
    // The point is moved before fire() runs, so whatever reads it during the shot finds the
    // reported pose. Without a point the shot still runs.
    if (engine::Transform* point = projectilePos.Get()) {
        point->SetPosition(position);
        point->SetRotation(rotation);
    }
    fire();
}

}  // namespace weapons
