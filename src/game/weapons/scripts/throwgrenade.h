#pragma once
// throwgrenade: the frag-grenade thrower of a player's "FragGrenade" gun objects (a first-person
// one on the local human's copy, a third-person one on every copy). Every weapon script's grenade
// sequence activates the thrower's object and asks it to throwstuff, directly or by the message
// "throwstuff". A throw hides the gun in hand (and, in third person, both hand holders), bends the
// upper body's aim, tells the other devices where the grenade leaves and where it goes (acting
// copies only), releases a grenade from the pool "Bullet" after `ejectdelay`, reports the throw and
// then brings the hand-held guns back. The thrower implements the weapon contract only so that its
// gun's hub can manage its authority: it never fires, reloads or reads input.
//
// Throws may overlap (a second throwstuff within `ejectdelay`); the gun model goes back to its
// detached rest (the hub's pre-disable event) only when the last running throw has ended, so a
// later release still leaves from the player's hand.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/weapon_functions.h"

namespace engine {
class Animation;
}

namespace match {
class GrenadeEventRegister;
}

namespace player {
class PlayerManager;
class playercontroller;
}  // namespace player

namespace weapons {

class IKTargetSetter;
class WeaponCommonProperties;
class WeaponManager;
class weaponselector;

class throwgrenade : public foundation::BehaviourBase, public WeaponRequests {
public:
    float throwforce = 200;                                  ///< strength of the throw; also scales the random spin
    float ejectdelay = 1;                                    ///< seconds from the start of a throw to the release
    engine::Ref<engine::SceneObject> projectile;             ///< the grenade template (carries a grenade)
    engine::Ref<engine::Transform> spineAimTransform;        ///< optional: what the upper body aims with while throwing
    engine::Ref<engine::Transform> leftHandWeapons;          ///< third person: the hand holders hidden while throwing
    engine::Ref<engine::Transform> rightHandWeapons;         ///< third person
    engine::Ref<player::PlayerManager> player;               ///< the owning player
    engine::Ref<player::playercontroller> playercontroller;  ///< taken from player
    engine::Ref<WeaponManager> weaponManager;                ///< taken from player
    engine::Ref<weaponselector> inventory;                   ///< taken from the weapon manager
    engine::Ref<engine::Animation> myanimation;              ///< the thrower model's clip player (SetReferences)
    engine::Ref<engine::Transform> _lastAimTransform;        ///< the upper body's aim before the throw
    bool usageLimitApplied = false;                          ///< from the gun's hub
    int usageLimit = 0;                                      ///< from the gun's hub, later the grenade register's
    int usageCount = 0;                                      ///< grenades used; the register keeps it
    engine::Event<void()> grenadeThrown;                     ///< raised after an acting copy released a grenade
    engine::Ref<WeaponCommonProperties> weaponProperties;    ///< the hub of the thrower's own gun object
    bool initialized = false;                                ///< set-up done
    engine::Ref<IKTargetSetter> ikSetter;                    ///< optional: the character's upper-body aim
    engine::Ref<match::GrenadeEventRegister> grenadeEventRegister;  ///< the register of this gun object
    engine::Vector3 origin;                                         ///< release point told by the acting device
    engine::Vector3 lookDirection;                                  ///< throw direction told by the acting device
    float deltaAngle = -10;  ///< degrees the direction is tilted about the gun's right axis

    throwgrenade();

    // ---- IWeaponFunctions: the thrower takes no part in firing or reloading ----
    void fire() override {}
    void reload() override {}
    void ThrowGrenade() override {}
    void UpdateDamage(float) override {}
    void UpdateClipSize(int) override {}
    void UpdateAmmoCount(int, int) override {}
    /// Element 0: the thrower model's clip player.
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override {}
    void doRetract() override {}

    /// Starts a throw; also reached by the message "throwstuff".
    void throwstuff();
    /// A round ended: the count starts again when uses are limited.
    void OnPlayerRespawned();

    /// The first activation runs the set-up.
    void Awake() override { SetUp(); }

    /// Throws started and not yet restored.
    int RunningThrows() const { return _runningThrows; }

private:
    /// Hub, damage, limits and the player's parts; only the first call acts.
    void SetUp();
    /// Direction and force at once, release after the delay, restore after a short wait.
    engine::Sequence ThrowSequence(float waitTime);
    /// The grenade from the pool at `at`, pushed and spun; nothing without pool or template.
    void Release(engine::Vector3 at, engine::Vector3 force);
    /// Hand holders, aim and the gun in hand come back; the gun model rests once no throw runs.
    void Restore();
    /// The local player or one of this device's bots: this copy decides the throw and tells it.
    bool Acting() const { return HasAuthorityToUse(); }
    bool IsBot() const;

    int _runningThrows = 0;
};

}  // namespace weapons
