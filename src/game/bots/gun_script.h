#pragma once
// GunScript: the bot's trigger finger. Several times a second it checks for a clear line of fire
// from the muzzle of the bot's current game weapon to its enemy and, when it has one, pulls the
// trigger as a player's automatic fire would; the weapon's hit-scan component then casts the shot
// from the muzzle with the weapon's spread. Now and then it throws a grenade. Rate of fire,
// ammunition, reload, spread and damage all stay the game weapon's.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace player {
class PlayerManager;
}
namespace weapons {
class raycastfire;
}

namespace bots {

class BaseScript;
class AnimationScript;
class SoundScript;

class GunScript : public foundation::BehaviourBase {
public:
    engine::Ref<BaseScript> myAIBaseScript;
    engine::Ref<AnimationScript> animationScript;
    engine::Ref<SoundScript> soundScript;
    std::vector<int> enemyTeams;                           ///< the brain's enemy teams, sent with the gunfire sound
    engine::Ref<engine::Transform> bulletSpawn;            ///< the current weapon's muzzle
    bool canCurrentlyFire = true;                          ///< false while the bot operates a dynamic object
    engine::Ref<engine::SceneObject> secondaryFireObject;  ///< the grenade handed to the brain's throw
    float secondaryFireProbability = 0.05f;
    float minDistForSecondaryFire = 10;
    float maxDistForSecondaryFire = 50;
    engine::Vector3 lastPosTargetSeen;      ///< the grenade's target
    bool canThrowGrenade = true;            ///< false during the grenade pause
    float minTimeBetweenSecondaryFire = 4;  ///< seconds
    float maxSecondaryFireAngle = 40;       ///< degrees, the full cone; halved when created
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> LOSTargetTransform;  ///< the enemy's line-of-sight point
    int targetLayerMask = 0;  ///< what the line of fire can hit: the registry's, plus "Trigger"
    bool aware = false;       ///< has a target: the firing cycle acts only then
    bool isFiring = false;    ///< a pass of the firing cycle is under way
    bool isWaiting = false;
    float coverTransitionTime = 0.45f;  ///< seconds; a pass in cover waits 1.5 times this first
    float soundRadius = 7;              ///< of the gunfire sound; 0 or less sends none
    float minimumDistToFireGun = 0;     ///< squared when created
    float maximumDistToFireGun = 9999;  ///< squared when created
    engine::SequenceHandle bulletFireRoutine;
    engine::Ref<weapons::raycastfire> raycastfire;  ///< the hit-scan component of the player's camera
    float timer = 30;                               ///< lowered every pass; grenades only below 0
    bool fireAllowed = false;
    bool bulletSpawnNotNull = false;
    bool losTargetAvailable = false;  ///< the line-of-sight point is set and its player still plays
    engine::RaycastHit _hit;          ///< the last line-of-fire hit
    engine::Ref<engine::Transform> grenadeSpawn;
    bool locatedNewGrenadeTargetYet = false;
    bool isReloading = false;  ///< reloading belongs to the game weapon

    void Awake() override;
    /// Joins the match (WaitForMatch).
    void Start() override;
    void OnDestroy() override;

    void AssignTarget(engine::Transform* newTarget, engine::Transform* newLOSTarget);
    void ChangeTargets(engine::Transform* newl, engine::Transform* newt);
    void EndEngage();
    void SetAware() { aware = true; }
    void SetCanCurrentlyFire(bool b) { canCurrentlyFire = b; }
    void SetEnemyBaseScript(BaseScript* x);
    bool IsFiring() const { return isFiring; }
    bool IsReloading() const { return isReloading; }

    void OnGameStart();
    /// The weapon manager's weapon change: takes the new muzzle.
    void OnGunChanged();
    /// The player view's switch; finds the hit-scan component once in third person.
    void PlayerViewChanged(bool isFps);
    void OnPlayerLeft(player::PlayerManager& player);

    /// The line of fire reaches no further, whatever maximumDistToFireGun says.
    static constexpr float kLineOfFireLength = 50;
    /// Seconds between two passes of the firing cycle (plus one frame).
    static constexpr float kPassInterval = 0.08f;

private:
    engine::Sequence WaitForMatch();
    /// Runs BulletFiringCycle after each frame's other work, until the object goes.
    void StartFiringCycle();
    engine::Sequence BulletFiringCycle();
    /// Casts the line of fire from the muzzle to the enemy's line-of-sight point into _hit.
    void TestLineOfFire();
    void Fire();
    void FireOneShot();
    void FireOneGrenade();
    /// Hears the hub's weapon and view changes for good.
    void Listen(player::PlayerManager* hub);
    /// The bot's player hub, through the brain.
    player::PlayerManager* Hub() const;
    bool Sprinting() const;
};

}  // namespace bots
