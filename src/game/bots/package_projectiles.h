#pragma once
// What the bot package's characters shoot, throw and use in a level that holds them: a fast
// bullet that flies by ray steps, a hand grenade that flies a 45-degree arc and warns the bots near
// where it lands, the blast itself, a barrel that blows up when shot enough, and the level objects
// that call bots over to operate them (one of them pushed by a force, which can open a cover node).
// The game's own bots shoot the game's weapons: none of these is on them. Damage goes out as the
// float messages "Damage" and "SingleHitBoxDamage", which the package's hit boxes answer.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"

namespace engine {
class Rigidbody;
}

namespace bots {

class CoverNodeScript;

/// A bullet that moves `speed` units a second along its forward, testing the way with a ray each
/// frame, and sends its damage message to what it hits. Steps once at once when created.
class BulletScript : public engine::Behaviour {
public:
    std::string damageMethodName = "Damage";  ///< sent with `damage` to what the bullet hits
    float speed = 1000;                       ///< units per second
    int layerMask = 0;                        ///< what the bullet's ray can hit
    float maxLifeTime = 3;                    ///< seconds before the bullet removes itself
    float damage = 16;
    float bulletForce = 100;  ///< impulse given to a struck body
    /// On a hit of `hitEffectTag`, and the burst of a homing bullet.
    engine::Ref<engine::SceneObject> hitEffect;
    float hitEffectDestroyTime = 1;  ///< seconds
    std::string hitEffectTag = "HitBox";
    engine::Ref<engine::SceneObject> missEffect;  ///< on any other hit
    float missEffectDestroyTime = 1;              ///< seconds
    float timeToDestroyAfterHitting = 0.5f;       ///< seconds the bullet lingers after a hit
    engine::RaycastHit hit;                       ///< what the last step struck
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> target;  ///< a homing bullet's target
    float homingTrackingSpeed = 3;          ///< turn rate towards the target
    float minDistToDetonate = 0.5f;         ///< a homing bullet bursts this near its target
    float minDistToDetonateSqr = 0;
    std::string friendlyTag;  ///< objects with this tag get no damage

    /// Takes its transform, steps once and starts its lifetime.
    void Awake() override;
    void Update() override;

    void SetDistToDetonate(float x) { minDistToDetonateSqr = x * x; }
    void SetAsHoming(engine::Transform* t);

private:
    void Move();
    engine::Sequence Hit();
    engine::Sequence Lifetime();
};

/// A hand grenade: held without gravity until thrown at a point or dropped, it goes off
/// `timeTilExplode` seconds later; a thrown one warns the bots near it at its first collision after
/// `timeUntilWarningCanBeGiven` seconds.
class GrenadeScript : public engine::Behaviour {
public:
    float timeTilExplode = 3;                    ///< fuse, seconds
    engine::Ref<engine::SceneObject> explosion;  ///< made where the grenade goes off
    engine::Vector3 target;                      ///< landing point
    /// Bots this near are warned; holds its square once the warning has been given.
    float warningRadius = 7;
    float timeUntilWarningCanBeGiven = 1;  ///< seconds after the throw
    bool hasTarget = false;
    int layerMask = 0;  ///< what hides a bot from the warning
    bool warned = false;
    bool canBeWarnedYet = false;
    engine::Ref<engine::Rigidbody> myRigidBody;
    float runAwayBuffer = 3;  ///< added to the distance handed to a warned bot

    /// Answers the message "DropGrenade".
    GrenadeScript();

    /// Takes the body and holds it up: a grenade in a hand does not fall.
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Throws the grenade on a 45-degree arc that lands at `pos`.
    void SetTarget(engine::Vector3 pos);
    /// Lets the grenade fall where it is and lights the fuse; nobody is warned of it.
    void DropGrenade();

private:
    void Throw();
    void Warn();
    engine::Sequence Fuse();
    engine::Sequence WarningDelay();
};

/// The blast: when created it sends every collider within its radius that no obstacle shelters a
/// damage message, falling off from full at the centre to nothing at the rim, pushes their bodies
/// in the next frame and removes itself `explosionTime` seconds later.
class ExplosionScript : public engine::Behaviour {
public:
    std::string damageMethodName = "Damage";
    float explosionRadius = 5;
    float explosionPower = 10;  ///< explosion force on bodies
    float upwardsPower = 10;    ///< how much the force also throws them up
    float damage = 200;         ///< at the centre
    int layerMask = 0;          ///< what shelters a collider from the blast
    float explosionTime = 5;    ///< seconds before the blast removes itself
    bool scaleDamageByDistance = true;
    bool showBlastRadius = false;             ///< for editing tools only
    bool shouldDoSingleHitboxDamage = false;  ///< send "SingleHitBoxDamage" in place of damageMethodName

    void Awake() override;

    /// The damage a collider `distance` units from the centre takes.
    float DamageAt(float distance) const;

private:
    engine::Sequence Explode();
};

/// A barrel that blows up once its health falls below 0.
class ExplosiveBarrelScript : public engine::Behaviour {
public:
    float health = 50;
    engine::Ref<engine::SceneObject> explosion;
    bool exploded = false;

    /// Answers "Damage" and "SingleHitBoxDamage".
    ExplosiveBarrelScript();

    void Damage(float damage);
    void SingleHitBoxDamage(float damage) { Damage(damage); }
};

/// A level object (a door, a switch) that now and then calls a bot of the listed teams near it to
/// come and operate it, and stays off once one has come.
class DynamicObjectScript : public engine::Behaviour {
public:
    std::vector<int> teamsToAlert;  ///< teams whose bots may use the object
    float lookForTeamsRadius = 20;
    float timeBetweenChecks = 1;                            ///< seconds
    engine::Ref<engine::Transform> dynamicObjectTransform;  ///< where the bot goes; required
    std::string dynamicObjectAnimationClipKey = "DynamicObject";
    std::string dynamicObjectMethod = "UseDynamicObject";  ///< the message the bot sends the object
    bool requireEngaging = true;                           ///< only for a bot that is engaging
    bool currentlyEnabled = true;                          ///< the object is on offer
    bool showRadius = true;                                ///< for editing tools only
    float oddsToLookEachCycle = 0.1f;                      ///< chance per check that bots are asked
    float timeToWait = 1;                                  ///< seconds, handed to the bot

    void Start() override;

    void EnableDynamicObject() { currentlyEnabled = true; }
    void DisableDynamicObject() { currentlyEnabled = false; }

private:
    engine::Sequence OfferCycle();
};

/// A level object that a bot pushes: its body gets a shove along a direction of the object's own,
/// and a cover node behind it can come into use a second later.
class DynamicObjectAddForceScript : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rigidBodyToAddForceTo;
    float forceToAdd = 100;  ///< impulse strength
    bool shouldResetKinematic = false;
    float timeUntilIsKinematicAgain = 2;  ///< seconds
    /// The push in the object's own axes (right, up, forward).
    engine::Vector3 relativeVectorToAddForceIn{0, 0, 1};
    bool showVector = false;  ///< for editing tools only
    engine::Ref<CoverNodeScript> coverNodeToActivate;

    /// Answers the message "UseDynamicObject".
    DynamicObjectAddForceScript();

    /// Frees the cover node from its parent, so that it stays where the level put it.
    void Awake() override;

    /// The push.
    engine::Sequence UseDynamicObject();

private:
    void OnUseDynamicObject() { StartCoroutine(UseDynamicObject()); }
};

}  // namespace bots
