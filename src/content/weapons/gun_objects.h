#pragma once
// The gun objects of the player template: for every weapon of the gun table, one first-person
// object under the arms' hand holder and one third-person object under the body's hand holder,
// inactive, in the same slot order in weaponselector.Weapons and thirdPersonWeapons. Each carries,
// in order, its WeaponCommonProperties, its GunPrefabInstantiator (which loads the model when the
// gun is first shown), its script and its event register; the third-person object also holds the
// muzzle flash, the aim-laser line, the projectile and case points that bots and remote copies
// fire from.

#include <vector>

#include "content/weapons/gun_table.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/weapons/weapon_types.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace player {
class PlayerManager;
}

namespace weapons {
class raycastfire;
class weaponselector;
class WeaponManager;
class WeaponsInputTrigger;
}  // namespace weapons

namespace content::weapons {

/// What of the player the gun objects hang from and talk to.
struct GunObjectParts {
    engine::Transform* fpsHand = nullptr;              ///< the first-person arms' right-hand holder
    engine::Transform* thirdPersonHand = nullptr;      ///< the body's right-hand holder
    engine::Transform* thirdPersonLeftHand = nullptr;  ///< the body's left-hand holder: loose magazines
    ::weapons::weaponselector* slots = nullptr;
    ::weapons::WeaponManager* weaponManager = nullptr;
    ::weapons::WeaponsInputTrigger* inputTrigger = nullptr;
    ::weapons::raycastfire* fpsFirer = nullptr;          ///< on the first-person camera
    ::weapons::raycastfire* thirdPersonFirer = nullptr;  ///< on the third-person camera
    player::PlayerManager* player = nullptr;
    engine::Transform* fpsCamera = nullptr;     ///< the first-person view camera's rig: aiming zooms it
    engine::Camera* fpsWeaponCamera = nullptr;  ///< the camera that draws the first-person guns
};

/// The points of one gun object that its script is configured with.
struct GunObjectNodes {
    engine::SceneObject* muzzle = nullptr;          ///< third person: the flash shown by a shot
    engine::Transform* projectilePos = nullptr;     ///< third person: where projectiles leave
    engine::Transform* shellPos = nullptr;          ///< third person: where cases fly from
    engine::SceneObject* laserDrawer = nullptr;     ///< third person: the aim-laser line
    engine::Transform* gunClipTransform = nullptr;  ///< third person: the loose magazine's holder
};

/// Everything a script is wired with when it is attached.
struct ScriptContext {
    const GunRow& row;
    const GunObjectParts& parts;
    const GunObjectNodes& nodes;
};

struct GunObjects {
    std::vector<engine::SceneObject*> fps, thirdPerson;  ///< by slot
};

/// Builds both gun objects of every weapon and fills the slots' two arrays.
GunObjects AddGunObjects(const GunObjectParts& parts);
/// Adds the script of `kind` for a view to a gun object and wires it.
void AttachScript(ScriptKind kind, engine::SceneObject& gun, ::weapons::CharacterType view,
                  const ScriptContext& context);
/// Where a first-person gun rests in the arms' hand holder: the rifles' grips sit in the hand,
/// small guns ride higher so that they show (the scripts' rest position).
engine::Vector3 FirstPersonHold(const GunRow& row);
/// How a first-person gun is turned in that holder: straight ahead, but for the knife and the bat.
engine::Quaternion FirstPersonTurn(const GunRow& row);
/// Seconds of the local player's reload bar for a gun.
float ReloadBarSeconds(const GunRow& row);

}  // namespace content::weapons
