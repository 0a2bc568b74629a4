#pragma once

#include <functional>
// ProjectileScript: what the guns that put a projectile into the world with each shot share (the
// rocket launcher, the pulse pistol and the crossbow), on top of the common shape of WeaponScript.
// The projectile is a template of the pool "Bullet" spawned at `projectilePos` and given the
// shooter's avatar, the gun's weapon id and the gun's damage. The third-person copy hears replayed
// shots with the muzzle pose (IWeaponFunctionsExtended) instead of the plain fire event, so a copy
// without authority fires only when a pose arrives. Switching in and out shows and hides the
// weapon's HUD buttons through its AimHelper when it has one.

#include <stdexcept>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_functions.h"

namespace weapons {

class AimHelper;

class ProjectileScript : public WeaponScript, public IWeaponFunctionsExtended {
public:
    engine::Ref<engine::SceneObject> projectile;  ///< template of the pool "Bullet"
    /// Gives the template at the first shot when none is set (content loads it only when needed).
    std::function<engine::SceneObject*()> projectileSource;
    engine::Ref<engine::Transform> projectilePos;          ///< the pose a new projectile takes
    engine::Ref<WeaponCommonProperties> weaponProperties;  ///< the gun's own, taken when created
    engine::Ref<AimHelper> aimHelper;                      ///< optional: the weapon's HUD buttons

    using WeaponScript::fire;
    /// Third person: a replayed shot from another device's muzzle pose.
    void fire(engine::Vector3 position, engine::Quaternion rotation) override;
    void doNormal() override;
    void doRetract() override;

    void Awake() override;

protected:
    explicit ProjectileScript(CharacterType view);

    /// The third-person copy registers through the pose form.
    void RegisterWithGun() override;
    /// No hit-scan settings (the crossbow hands its own).
    void HandSettingsToShooter() override {}
    void HandSpreadToShooter() override {}
    /// The switch-in (true) and switch-out (false) calls of the weapon's helpers.
    virtual void SwitchHelpers(bool out);
    /// The slots' relay of the muzzle pose (sent on only from an acting copy).
    void SendMuzzlePose();
    /// Spawns the projectile at projectilePos and fills in its owner, weapon id and damage; null
    /// without the pool. A template without a `Flight` component is an error of the gun's data.
    template <class Flight>
    Flight* Launch();

private:
    engine::SceneObject* SpawnProjectile();
};

template <class Flight>
Flight* ProjectileScript::Launch() {
    engine::SceneObject* spawned = SpawnProjectile();
    if (!spawned) return nullptr;
    auto* flight = spawned->GetComponent<Flight>();
    if (!flight) throw std::logic_error("a gun's projectile lacks the component its script fills in");
    flight->owner = &myTransform().Root().Object();
    flight->sourceWeaponId = weaponProperties->weaponId;
    flight->damage = weaponProperties->Damage();
    return flight;
}

}  // namespace weapons
