/*
 * Keeps one muzzle transform, projectilePos, as the single source of the pose for spawning and for
 * the relay to the inventory. A replayed shot first moves that transform and then takes the
 * ordinary fire path, so later steps need not know where the shot came from.
 */
#include "game/weapons/scripts/projectile_script.h"

#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

ProjectileScript::ProjectileScript(CharacterType view) : WeaponScript(view) {}

void ProjectileScript::Awake() {
    // Filled in before the base Awake, so that anything it triggers already finds the gun's
    // properties and HUD helper.
    weaponProperties = GetComponent<WeaponCommonProperties>();
    if (!aimHelper) aimHelper = GetComponent<AimHelper>();
    WeaponScript::Awake();
}

void ProjectileScript::RegisterWithGun() {
    if (IsFirstPerson()) {
        WeaponScript::RegisterWithGun();
        return;
    }
    Properties().RegisterWeaponFunctions(static_cast<IWeaponFunctionsExtended&>(*this), false);
}

void ProjectileScript::fire(engine::Vector3 position, engine::Quaternion rotation) {
    engine::Transform& from = *projectilePos;
    // The transform keeps this pose after the shot; it is not put back.
    from.SetPosition(position);
    from.SetRotation(rotation);
    fire();
}

void ProjectileScript::doNormal() {
    SwitchHelpers(true);
    onstart();
}

void ProjectileScript::doRetract() {
    SwitchHelpers(false);
    WeaponScript::doRetract();
}

void ProjectileScript::SwitchHelpers(bool out) {
    if (AimHelper* buttons = aimHelper.Get()) buttons->MaroVaroAvyo(out);
}

void ProjectileScript::SendMuzzlePose() {
    const engine::Transform& from = *projectilePos;
    inventory->FireWeapon(from.Position(), from.Rotation());
}

engine::SceneObject* ProjectileScript::SpawnProjectile() {
    engine::Pool* pool = engine::FindPool(foundation::Constants::BulletPoolName);
    if (!pool) return nullptr;
    // The source's template is kept for later shots. If it gives null, nothing is spawned and the
    // next shot asks again.
    if (!projectile && projectileSource) projectile = projectileSource();
    if (!projectile) return nullptr;
    const engine::Transform& from = *projectilePos;
    return &pool->Spawn(*projectile, from.Position(), from.Rotation());
}

}  // namespace weapons
