/*
 * Takes an enemy from sensing a player to hurting it. The trigger callbacks of the sight write the
 * last sighting, the visibility flag and the player's health reference; the AI reads them each
 * frame to shoot, chase or patrol. The behaviour installed on the gun keeps its own clock for
 * shots and reloads, casts the line of fire and sends the damage message to what it strikes. The
 * enemy's own health runs apart from this: bullet contacts lower it, and the first drop to zero
 * hands the enemy to the manager.
 */
#include "game/bots/waypoint_enemy.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "game/bots/enemy_manager.h"
#include "game/foundation/constants.h"
#include "game/player/player_health.h"
#include "game/weapons/damage_parameters.h"

namespace bots {

// ---- EnemyAI ----

void EnemyAI::SetChaseSpeed(float value) {
    // Both speed setters write the agent's single speed, so the call made last decides how fast
    // the enemy walks, whichever state it is in.
    chaseSpeed = value;
    if (_navMeshAgent) _navMeshAgent->speed = value;
}

void EnemyAI::SetPatrolSpeed(float value) {
    patrolSpeed = value;
    if (_navMeshAgent) _navMeshAgent->speed = value;
}

void EnemyAI::Awake() {
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _enemySight = GetComponent<EnemySight>();
}

void EnemyAI::Start() {
    // Without a manager, a parent already set in wayPoints stays in use.
    if (EnemyManager* manager = EnemyManager::Instance()) wayPoints = manager->wayPoints;
    _patrolWayPoints.clear();
    if (engine::Transform* parent = wayPoints.Get())
        for (int i = 0; i < parent->ChildCount(); ++i) _patrolWayPoints.emplace_back(&parent->GetChild(i));
    HeadForRandomWayPoint();
}

void EnemyAI::HeadForRandomWayPoint() {
    if (_patrolWayPoints.empty()) return;
    // The draw does not exclude the current point, so the same one can come up twice in a row.
    _wayPointIndex = engine::Random::Range(0, static_cast<int>(_patrolWayPoints.size()));
    engine::Transform* point = _patrolWayPoints[static_cast<std::size_t>(_wayPointIndex)].Get();
    if (point && _navMeshAgent) _navMeshAgent->SetDestination(point->Position());
}

void EnemyAI::Update() {
    EnemySight* sight = _enemySight.Get();
    if (!sight) return;
    player::PlayerHealth* target = sight->playerHealth.Get();
    // A dead player in plain view does not count as a target; the enemy then falls through to
    // chasing while a sighting is held.
    const bool shooting = sight->playerInSight && target && target->Health() > 0;
    // The agent would turn the enemy to face where it walks and spoil the aim while it shoots.
    if (_navMeshAgent) _navMeshAgent->updateRotation = !shooting;
    if (shooting) {
        Shooting();
    } else if (sight->HasSighting()) {
        Chasing();
    } else {
        Patrolling();
    }
}

void EnemyAI::Shooting() {
    // At a 0.02 s frame this turns 8 percent of the remaining angle. No destination is set here,
    // so the agent keeps walking to the last one it was given.
    RotateTowardsPlayer(engine::Time::Delta() * 4);
    if (gun) gun->Fire();
}

void EnemyAI::Chasing() {
    EnemySight& sight = *_enemySight;
    engine::NavMeshAgent& agent = *_navMeshAgent;
    agent.SetDestination(sight.personalLastSighting);
    // Update shoots at a living player in sight, so this case is left for one without health. The
    // timer stays at zero and the chase is not given up while the player is visible.
    if (sight.playerInSight) {
        _chaseTimer = 0;
        return;
    }
    _chaseTimer += engine::Time::Delta();
    if (_chaseTimer >= chaseWaitTime) {
        // Writing the reset value makes HasSighting false, which sends the next Update to
        // patrolling. A player still inside the sphere cancels this, because OnTriggerStay writes
        // its position again.
        sight.personalLastSighting = sight.resetLastSightingPosition;
        _chaseTimer = 0;
    }
    // The enemy has reached the sighting but does not see the player sensed nearby, so it turns,
    // at half the shooting rate, to bring the player into its view cone.
    if (sight.playerInRange && agent.remainingDistance() <= agent.stoppingDistance)
        RotateTowardsPlayer(engine::Time::Delta() * 2);
}

void EnemyAI::Patrolling() {
    _patrolTimer += engine::Time::Delta();
    // Time alone triggers the next choice; arrival is not checked, so an agent still under way is
    // sent elsewhere. The timer pauses during a chase and resumes from its old value.
    if (_patrolTimer < patrolWaitTime) return;
    HeadForRandomWayPoint();
    _patrolTimer = 0;
}

void EnemyAI::RotateTowardsPlayer(float lerpSpeed) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 look = _enemySight->personalLastSighting - t.Position();
    // Standing on the sighting leaves no direction to look in. The limit is a squared length, so
    // it stands for 0.0001 units.
    if (look.SqrMagnitude() < 1e-8f) return;
    t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), engine::Quaternion::LookRotation(look), lerpSpeed));
}

void EnemyAI::OnEnemyKilled() {
    if (!enemyKilled.Get().Empty()) enemyKilled.Get()();
}

// ---- EnemySight ----

void EnemySight::Awake() {
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    _playerDetectorColllider = GetComponent<engine::SphereCollider>();
    // Must happen before the first Update, or whatever the field held would count as a sighting
    // and be chased.
    personalLastSighting = resetLastSightingPosition;
}

bool EnemySight::HasSighting() const {
    return !engine::Vector3::Approximately(personalLastSighting, resetLastSightingPosition);
}

float EnemySight::SightDistance() const {
    return _playerDetectorColllider ? _playerDetectorColllider->WorldRadius() : 0;
}

void EnemySight::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::PlayerTag)) return;
    playerInRange = true;
}

void EnemySight::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::PlayerTag)) return;
    engine::Transform& player = other.GetTransform();
    // Stored before the view test, so a player who is merely sensed, behind the enemy or behind a
    // wall, is chased too.
    personalLastSighting = player.Position();
    // A seen player who has not moved needs no new ray. An unseen one is tested on every call,
    // since the enemy's own turning may bring it into view.
    if (playerInSight && personalLastSighting == _previousPositionOfTarget) return;

    const engine::Vector3 position = GetTransform().Position();
    _direction = personalLastSighting - position;
    _angle = engine::Vector3::Angle(_direction, GetTransform().Forward());
    // The field of view is the full width: 110 degrees allows 55 to either side, so a player at 50
    // passes and one at 60 does not.
    if (_angle < fieldOfViewAngle * 0.5f) {
        const engine::Vector3 eye = position + engine::Vector3::Up() * eyeHeight;
        engine::RaycastHit found;
        // Triggers are not in the way: other enemies' sight spheres and the player's own detectors.
        if (engine::Physics::Raycast(eye, _direction.Normalized(), found, SightDistance(),
                                     engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
            _hit = found;
            engine::Collider* struck = found.GetCollider();
            if (struck && struck->CompareTag(foundation::Constants::PlayerTag)) {
                playerInSight = true;
                if (!targetPlayer) {
                    targetPlayer = &player;
                    // Looked up once per target, on the struck player's own object; Update will
                    // not shoot while this is null.
                    playerHealth = player.Object().GetComponent<player::PlayerHealth>();
                }
            }
        }
    } else {
        playerInSight = false;
        targetPlayer = nullptr;
        playerHealth = nullptr;
    }
    _previousPositionOfTarget = personalLastSighting;
}

void EnemySight::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::PlayerTag)) return;
    // The last sighting is left in place, so the enemy still walks to where the player was last
    // sensed until the chase timer runs out.
    playerInSight = false;
    playerInRange = false;
    EnemyManager* manager = EnemyManager::Instance();
    player::PlayerHealth* health = other.Object().GetComponent<player::PlayerHealth>();
    EnemyAI* self = GetComponent<EnemyAI>();
    if (manager && health && self) manager->DeregisterEnemyWithTargetPlayer(*health, *self);
}

float EnemySight::CalculatePathLength(engine::Vector3 target) {
    const engine::Vector3 from = GetTransform().Position();
    engine::NavMeshPath path;
    if (_navMeshAgent && _navMeshAgent->IsActiveAndEnabled())
        engine::NavMesh::Active().CalculatePath(from, target, path);
    std::vector<engine::Vector3> points;
    // Both ends are added around the corners, so an empty path gives the straight distance, and a
    // corner equal to an end adds nothing. From (0,0,0) by corner (3,0,0) to (3,0,4) the sum is 3
    // + 4 = 7.
    points.push_back(from);
    for (const engine::Vector3& corner : path.corners) points.push_back(corner);
    points.push_back(target);
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += engine::Vector3::Distance(points[i - 1], points[i]);
    return length;
}

// ---- EnemyHealth ----

void EnemyHealth::OnEnable() {
    health = kFullHealth;
    if (trigger) trigger->SetEnabled(true);
}

void EnemyHealth::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::PlayerBullet)) return;
    SetHealth(health - damage);
}

void EnemyHealth::SetHealth(float value) {
    // Read before the new value overwrites it. With health 5 and damage 5 the first hit gives 0
    // and kills; another gives -5, finds the enemy already dead and only puts health back to 0.
    const bool alreadyDead = health <= 0;
    health = value;
    if (value > 0) return;
    health = 0;
    // A dead enemy waiting for its pool dies only once: no second replacement or despawn.
    if (alreadyDead) return;
    // Switched off first, so that further bullets no longer register while the listeners and the
    // manager deal with the death.
    if (trigger) trigger->SetEnabled(false);
    OnEnemyKilled();
    if (EnemyManager* manager = EnemyManager::Instance()) manager->KillEnemy(EnemyObject());
}

void EnemyHealth::OnEnemyKilled() {
    if (!enemyKilled.Get().Empty()) enemyKilled.Get()();
}

engine::SceneObject& EnemyHealth::EnemyObject() const {
    // Health sits on a child, while the manager needs the whole enemy; without an EnemyAI above,
    // the object itself stands in.
    if (EnemyAI* enemy = GetComponentInParent<EnemyAI>()) return enemy->Object();
    return Object();
}

// ---- EnemyGunDriver ----

namespace {

/// Fires and reloads an enemy's launcher on a timer, with a line of fire for the hit.
class EnemyGunBehaviour : public weapons::IFireBehaviour, public weapons::IReloadBehaviour {
public:
    explicit EnemyGunBehaviour(EnemyGunDriver& driver) : driver_(&driver) {}

    void Fire(weapons::LauncherWeaponBase& weapon) override {
        const float now = engine::Time::Now();
        if (!enabled_ || now < readyAt_) return;
        // No timer finishes a reload. The first Fire call after readyAt_ fills the magazine and
        // then goes on to shoot.
        if (reloading_) {
            reloading_ = false;
            weapon.FillWeaponMagazine();
        }
        if (weapon.Ammo() <= 0 && !weapon.InfinityAmmo) {
            Reload(weapon);
            return;
        }
        // Has to come before Shoot: it aims the projectile and refreshes the hit that Hurt uses
        // for this same shot.
        SetBulletDirection(weapon);
        weapon.Shoot();
        if (hasHit_) Hurt(weapon);
        readyAt_ = now + (driver_ ? driver_->shotInterval : 0);
    }

    void SetBulletDirection(weapons::LauncherWeaponBase& weapon) override {
        engine::Transform* muzzle = weapon.CurrentOuter();
        if (!muzzle) muzzle = &weapon.GetTransform();
        const engine::Vector3 origin = muzzle->Position();
        const engine::Vector3 direction = (muzzle->Forward() + weapons::LauncherSpread(weapon.Spread)).Normalized();
        const float range = static_cast<float>(weapon.MaxAimRange);
        const int mask = driver_ ? driver_->hitMask : engine::Physics::DefaultRaycastLayers;
        hasHit_ =
            engine::Physics::Raycast(origin, direction, hit_, range, mask, engine::QueryTriggerInteraction::Ignore);
        // A miss still needs a point to fly to, so the end of the range is used.
        const engine::Vector3 aim = hasHit_ ? hit_.point : origin + direction * range;
        weapon.SetAmmoTarget(aim);
        weapon.TakeMissilePose(aim);
    }

    void EnableFire(weapons::LauncherWeaponBase&, bool enable) override { enabled_ = enable; }

    void Reload(weapons::LauncherWeaponBase&) override {
        // A second request during a reload is ignored; otherwise repeated calls would keep pushing
        // the end time back.
        if (reloading_) return;
        reloading_ = true;
        readyAt_ = engine::Time::Now() + (driver_ ? driver_->reloadTime : 0);
    }

private:
    void Hurt(weapons::LauncherWeaponBase& weapon) {
        engine::Collider* struck = hit_.GetCollider();
        if (!struck) return;
        weapons::DamageParameters shot;
        shot.damage = driver_ ? driver_->damagePerShot : 0;
        shot.sourceId = EnemyGunDriver::kEnemyWeaponId;
        shot.originalSource = &weapon.Object().Root().GetTransform();
        shot.damageType = weapons::DamageParameters::DamageType::bullet;
        // Goes to the root of whatever the line struck, scenery included; it is up to the receiver
        // to react.
        struck->Object().Root().SendMessage("Damage", engine::MessageArg(shot));
    }

    engine::Ref<EnemyGunDriver> driver_;
    engine::RaycastHit hit_;
    bool hasHit_ = false;
    bool enabled_ = true;
    bool reloading_ = false;
    float readyAt_ = 0;  ///< game time of the next shot, or of the end of a reload
};

}  // namespace

void EnemyGunDriver::Awake() {
    if (!gun) gun = GetComponent<weapons::BasicLauncherWeapon>();
    weapons::BasicLauncherWeapon* launcher = gun.Get();
    if (!launcher) return;
    // One object fills both roles because Reload sets the flag and the time that Fire later reads.
    auto behaviour = std::make_shared<EnemyGunBehaviour>(*this);
    launcher->fireBehaviour = behaviour;
    launcher->reloadBehaviour = behaviour;
}

}  // namespace bots
