#pragma once
// The waypoint enemies: simple pooled gunmen for scenes that hold an EnemyManager. Each one walks
// between random way points on the navigation mesh (EnemyAI), senses the player inside its trigger
// sphere and sees it inside a view cone with a clear line (EnemySight), turns to the player and
// fires its launcher while it sees the player alive, otherwise follows the last sighting and gives
// up after a while. Contacts of objects tagged "PlayerBullet" lower its health (EnemyHealth); at
// zero it is replaced, shrinks away and goes back to its pool.
//
// They have nothing to do with the bots of the offline match.
//
// Layout of an enemy: the root holds the navigation agent, EnemyAI, EnemySight and its trigger
// sphere; EnemyHealth and its hit trigger sit on a child, so that only shots at the body count
// (a behaviour hears every trigger of its own object); the gun is a BasicLauncherWeapon on
// another child with an EnemyGunDriver beside it.

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/weapons/launcher_weapon.h"

namespace engine {
class NavMeshAgent;
class SphereCollider;
}  // namespace engine
namespace player {
class PlayerHealth;
}

namespace bots {

class EnemySight;

/// Walks, chases and shoots.
///
/// Hooks: Awake takes the agent and the sight; Start takes the manager's way points and heads for
/// one; Update shoots, chases or patrols.
class EnemyAI : public engine::Behaviour {
public:
    float patrolSpeed = 2;                          ///< units/s; see PatrolSpeed
    float chaseSpeed = 5;                           ///< units/s; see ChaseSpeed
    float chaseWaitTime = 5;                        ///< seconds without sight before a chase is given up
    float patrolWaitTime = 1;                       ///< seconds between way-point choices while patrolling
    engine::Ref<engine::Transform> wayPoints;       ///< the manager's way-point parent, copied at start
    engine::Ref<weapons::BasicLauncherWeapon> gun;  ///< fired at the player
    std::vector<engine::Ref<engine::Transform>> _patrolWayPoints;
    engine::Ref<EnemySight> _enemySight;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    float _chaseTimer = 0;   ///< seconds
    float _patrolTimer = 0;  ///< seconds
    int _wayPointIndex = 0;  ///< the way point last chosen

    /// Raised by OnEnemyKilled; nothing in the enemies raises it by itself.
    static inline engine::Static<engine::Event<void()>> enemyKilled;

    float ChaseSpeed() const { return chaseSpeed; }
    /// Stores the speed and gives it to the agent.
    void SetChaseSpeed(float value);
    float PatrolSpeed() const { return patrolSpeed; }
    void SetPatrolSpeed(float value);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Shooting();
    void Chasing();
    void Patrolling();
    /// Turns towards the last sighting by the clamped fraction `lerpSpeed`.
    void RotateTowardsPlayer(float lerpSpeed);
    void OnEnemyKilled();

private:
    void HeadForRandomWayPoint();
};

/// Senses the player inside the trigger sphere and sees it inside the view cone.
///
/// Hooks: Awake takes the agent and the sphere; the trigger callbacks (colliders tagged "Player"
/// only) keep the sighting.
class EnemySight : public engine::Behaviour {
public:
    engine::Vector3 resetLastSightingPosition{1000, 1000, 1000};  ///< means "no sighting"
    float fieldOfViewAngle = 110;                                 ///< degrees, the cone's full width
    /// Height above the feet of both sides at which the line of sight runs (the agent keeps an
    /// enemy's origin on the floor, where a line would graze it).
    float eyeHeight = 1.5f;
    bool playerInSight = false;
    bool playerInRange = false;
    engine::Vector3 personalLastSighting;  ///< the reset value when there is none
    /// The first player seen; emptied only when a check finds the player outside the cone.
    engine::Ref<engine::Transform> targetPlayer;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::SphereCollider> _playerDetectorColllider;  ///< its radius is the sight distance
    engine::Vector3 _previousPositionOfTarget;
    engine::Ref<player::PlayerHealth> playerHealth;  ///< of targetPlayer
    engine::Vector3 _direction;                      ///< the last check's direction to the player
    float _angle = 0;                                ///< degrees between _direction and the forward direction
    engine::RaycastHit _hit;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Length of the navigation path from the enemy to `target` via the path's corners; the
    /// straight distance when no path can be planned.
    float CalculatePathLength(engine::Vector3 target);

    /// Whether a sighting is held (the engine's approximate comparison with the reset value).
    bool HasSighting() const;

private:
    float SightDistance() const;
};

/// Health of an enemy, lowered by contacts of objects tagged "PlayerBullet".
///
/// Hooks: OnEnable (every spawn) restores full health and the hit trigger.
class EnemyHealth : public engine::Behaviour {
public:
    float damage = 5;                       ///< health lost per "PlayerBullet" contact
    engine::Ref<engine::Collider> trigger;  ///< the hit trigger, switched off at death
    float health = 100;

    /// Raised at each death; the manager spawns a replacement.
    static inline engine::Static<engine::Event<void()>> enemyKilled;

    float Health() const { return health; }
    /// Stores the value; at 0 or below the enemy dies (see the class comment), once until its
    /// next spawn.
    void SetHealth(float value);
    void TakeDamage(float amount) { SetHealth(health - amount); }

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnEnemyKilled();

    static constexpr float kFullHealth = 100;

private:
    /// The pooled enemy this health belongs to.
    engine::SceneObject& EnemyObject() const;
};

/// Carried by some enemy objects; does nothing.
class EnemyShooting : public engine::Behaviour {};

/// Lets an enemy's BasicLauncherWeapon fire without a player behind it. The launcher framework
/// fires through the owner's Shooter and its animation key frames, which only a local player has;
/// this gives the gun, when it wakes, fire and reload behaviours of its own: shots at a steady
/// rate along the muzzle with the gun's spread, each a line of fire whose hit on a player reaches
/// that player's hub as a bullet hit, and a timed reload when the magazine runs dry. The gun still
/// spawns its projectile, flash, shell and sound for every shot.
class EnemyGunDriver : public engine::Behaviour {
public:
    float shotInterval = 0.35f;  ///< seconds between shots
    float reloadTime = 2;        ///< seconds
    float damagePerShot = 60;    ///< raw damage of a hit, before the player's own scaling
    /// Layers the line of fire stops at.
    int hitMask = engine::Physics::DefaultRaycastLayers;

    engine::Ref<weapons::BasicLauncherWeapon> gun;  ///< the launcher on the same object

    void Awake() override;

    /// An id that no catalogue weapon carries, so a hit names no weapon of the player's.
    static constexpr std::uint8_t kEnemyWeaponId = 250;
};

}  // namespace bots
