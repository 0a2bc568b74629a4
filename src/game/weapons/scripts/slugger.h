#pragma once
// The slugger, both views: a magazine-fed gun whose every shot casts a dozen pellets and adds an
// impact sound, reloaded whole with a 50/50 split, with a loose magazine in the third-person
// hand. Its third-person copy hears only the gun's fire-with-pose event (which nothing sends
// today), and it carries a projectile shot that the gun's clips may call by name.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; sluggerThirdPerson is the third-person copy.
class slugger : public WeaponScript {
public:
    int projectileCount = 12;                      ///< pellets per shot, handed to the shooter
    engine::Ref<engine::SceneObject> projectile;   ///< template of FireProjectile, from the pool "Bullet"
    engine::Ref<engine::Transform> projectilePos;  ///< where it leaves (first person: from the model)

    slugger() : slugger(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    /// A projectile from the pool "Bullet" at projectilePos, owned by this player and carrying the
    /// gun's id and damage. Nothing in the scripts calls it.
    void FireProjectile();

protected:
    explicit slugger(CharacterType view);

    void FirstFrame() override;
    void HandSettingsToShooter() override;
    void PlayShotSound() override;
    bool ReloadRefused() override;
};

class sluggerThirdPerson : public slugger, public IWeaponFunctionsExtended {
public:
    sluggerThirdPerson() : slugger(CharacterType::ThirdPerson) {}

    using slugger::fire;
    /// A replayed shot: the projectile point takes the reported muzzle pose, then the shot runs.
    void fire(engine::Vector3 position, engine::Quaternion rotation) override;

protected:
    /// The projectile form: the gun's fire-with-pose event reaches the script, its plain fire
    /// event does not.
    void RegisterWithGun() override;
};

}  // namespace weapons
