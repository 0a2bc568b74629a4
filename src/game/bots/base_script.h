#pragma once
// BaseScript: the brain of one bot. It keeps the bot's current behaviour and switches it (idle while
// no enemy is noticed, combat while engaging, a squad's tactical order, short overrides such as a
// dodge or a grenade flight), lets it decide every 0.2 s, steers the navigation agent to its target
// point, chooses melee, sprint and aim, hands the enemy to the gun and the aim, and follows the
// match: it starts with the game, stops at death and round end, and resumes at respawn and restart.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace player {
class PlayerManager;
}

namespace bots {

class GunScript;
class SoundScript;
class RotateToAimGunScript;
class AnimationScript;
class CoverFinderScript;
class CoverNodeScript;
class TargetScript;
class NavmeshInterface;
class CustomAIBehaviour;
class SpawnerScript;

class BaseScript : public engine::Behaviour {
public:
    enum class AIType { Berserker = 0, Tactical = 1, Custom = 2, Skirmish = 3 };
    enum class IdleBehaviour { Search = 1, Patrol = 2, Wander = 3, MoveToTransform = 4, Custom = 5 };
    enum class AIBehaviour {
        GoToMoveTarget = 0,
        Cover = 1,
        Search = 2,
        Dodging = 3,
        Patrolling = 4,
        Wander = 5,
        UseDynamicObject = 6,
        InvestigateSound = 7,
        Custom = 8,
        MoveToTransform = 9,
        RunFromGrenade = 10,
        Skirmish = 11,
        Parkour = 12,
        Stagger = 13,
        ThrowGrenade = 14,
    };

    // ---- links: set by the bot preparation or found at run time ----
    engine::Ref<GunScript> gunScript;
    engine::Ref<SoundScript> audioScript;
    engine::Ref<RotateToAimGunScript> headLookScript;
    engine::Ref<AnimationScript> animationScript;
    engine::Ref<CoverFinderScript> coverFinderScript;
    engine::Ref<player::PlayerManager> playerManager;
    engine::Ref<TargetScript> myTargetScript;             ///< set by the target script (SetTargetObj)
    engine::Ref<NavmeshInterface> navmeshInterfaceClass;  ///< a preset walker, optional
    engine::Ref<NavmeshInterface> navI;                   ///< the walker in use
    engine::Ref<engine::Transform> myTransform;
    int _layerMask = 0;                              ///< obstacle layers, copied from the registry at start
    engine::Ref<engine::Transform> targetTransform;  ///< the current enemy

    // ---- speeds (units per second) and kind ----
    float sprintSpeed = 10;
    float runSpeed = 8;
    float alertSpeed = 6;
    float idleSpeed = 5;  ///< lowered to runSpeed when created if larger
    AIType myAIType = AIType::Tactical;
    IdleBehaviour myIdleBehaviour = IdleBehaviour::Wander;
    float cycleTime = 0.2f;   ///< seconds between decisions
    float perfCycleTime = 2;  ///< seconds between decisions in performance mode

    // ---- behaviour slots ----
    engine::Ref<CustomAIBehaviour> currentBehaviour;
    engine::Ref<CustomAIBehaviour> idleBehaviour;
    engine::Ref<CustomAIBehaviour> combatBehaviour;
    engine::Ref<CustomAIBehaviour> tacticalBehaviour;
    bool canOverrideBehaviour = true;     ///< false while a locking override runs
    bool usingOverrideBehaviour = false;  ///< set at the first override, never cleared

    // ---- state flags ----
    bool engaging = false;
    bool inCover = false;
    bool foundDynamicCover = false;
    bool isDodging = false;
    bool isMeleeing = false;
    bool isSprinting = false;
    bool usingDynamicObject = false;
    bool inParkour = false;
    bool isStaggered = false;

    // ---- cover held (written by the cover behaviour) ----
    engine::Ref<CoverNodeScript> currentCoverNodeScript;
    engine::Vector3 currentCoverNodePos;        ///< hiding position
    engine::Vector3 currentCoverNodeFiringPos;  ///< firing position

    // ---- working values ----
    engine::Vector3 lastHeardNoisePos;
    engine::Vector3 vectorLast;                ///< the last target point sent to the agent
    float timeUntilNextDodge = 0;              ///< a random share of timeBetweenLoSDodges when created
    engine::Vector3 dodgeClearHeightCheckPos;  ///< (0, dodgingClearHeight, 0)
    engine::Ref<engine::Transform> transformToRunFrom;
    engine::Ref<engine::SceneObject> grenadePrefab;  ///< the pending grenade throw
    engine::Vector3 targetPos;
    engine::Ref<engine::Transform> grenadeSpawn;
    engine::Ref<SpawnerScript> spawnerScript;  ///< the wave spawner that made this bot
    bool spawnerScriptExists = false;
    float origAgentStoppingDist = 0;
    engine::SequenceHandle aiRoutine;  ///< the running decision cycle

    // ---- settings read by the behaviours, the gun and the animation ----
    float radiusToCallOffSearch = 5;
    float timeBetweenSafetyChecks = 1;
    float maxTimeInCover = 10;
    float minTimeInCover = 5;
    bool shouldFireFromCover = true;
    float minDistToTargetIfNotInCover = 5;
    bool useAdvancedCover = false;
    float dodgingSpeed = 6;
    float dodgingTime = 0.5f;
    float dodgingClearHeight = 1;
    float timeBetweenLoSDodges = 4;
    bool shouldTryAndDodge = true;
    float minDistToDodge = 5;
    float closeEnoughToPatrolNodeDist = 5;
    std::vector<engine::Ref<engine::Transform>> patrolNodes;
    float wanderDiameter = 50;
    float distToChooseNewWanderPoint = 4;
    engine::Ref<engine::Transform> keyTransform;
    bool canMelee = false;
    float meleeDamage = 100;
    float timeBetweenMelees = 2;
    float meleeRange = 2;  ///< squared when created
    float timeUntilMeleeDamageIsDealt = 0.2f;
    bool canSprint = false;
    float distFromTargetToSprint = 25;  ///< squared when created
    float minSkirmishDistFromTarget = 7;
    float maxSkirmishDistFromTarget = 20;
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachSkirmishPoint = 3;
    float distToRunFromGrenades = 10;
    bool shouldRunFromGrenades = true;
    bool canUseDynamicObject = true;
    float timeUntilBodyIsDestroyedAfterDeath = 60;
    bool canParkour = false;
    float staggerSpeed = 4;
    float staggerTime = 1.5f;
    float minDistRequiredToStagger = 2;
    float grenadeDelay = 0.25f;
    float remainingAnimDelay = 0.25f;

    /// Answers the message "SetWaveSpawner".
    BaseScript();

    void Awake() override;
    /// Joins the avatar and the match (StartBrain).
    void Start() override;
    /// The behaviour's per-frame step, parkour start and the dodge countdown.
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- game hooks ----
    void OnGameStart();
    void OnAIDied();
    void OnRoundCompleted();
    void OnGameRestart();
    void OnAIRespawned();
    /// Gun and aim off, agent off.
    void KillAI();

    // ---- cycle ----
    /// Starts the decision cycle (the performance one in performance mode), ending one that runs.
    void StartAiBehavior();
    engine::Sequence AICycle();
    engine::Sequence PerformanceAICycle();
    /// Sends the behaviour's target point to the agent when it moved.
    void MoveAI();

    // ---- behaviours ----
    void SetIdleBehaviour(CustomAIBehaviour* behaviour);
    void SetCombatBehaviour(CustomAIBehaviour* behaviour);
    /// A squad's order; takes precedence over combat and idle.
    void SetTacticalBehaviour(CustomAIBehaviour* behaviour);
    void SetBehaviour();
    void SetCurrentBehaviour(CustomAIBehaviour* behaviour);
    void SetOverrideBehaviour(CustomAIBehaviour* behaviour, bool locking);
    void KillOverrideBehaviour();
    /// A locking override runs.
    bool hasOverrideBehaviour() const { return !canOverrideBehaviour; }
    CustomAIBehaviour* GetIdleBehaviour();
    CustomAIBehaviour* GetCombatBehaviour();
    void GetDefaultBehaviours();
    /// Adds the kind's behaviour to the bot and initiates it; null for Custom.
    CustomAIBehaviour* GetNewBehaviour(AIBehaviour kind);

    // ---- target and engagement ----
    void SetMyTarget(engine::Transform* currentEnemyTransform, engine::Transform* losTargetTransform);
    void RemoveMyTarget();
    void StartEngage();
    void EndEngage();
    bool IsEnaging() const { return engaging; }

    // ---- speeds, all through the walker ----
    void SetSpeed(float speed);
    void SetAlertSpeed();
    void SetSprintSpeed();
    /// runSpeed while engaging, else idleSpeed.
    void SetProperSpeed();
    float MaxSpeed() const { return runSpeed; }

    // ---- reactions ----
    void CheckToSeeIfWeShouldDodge();
    engine::Sequence WaitBetweenDodges();
    engine::Sequence AttackInMelee();
    /// Melee damage is not dealt.
    void DealDamage(engine::Vector3 enemyPos);
    /// The animation's end of a melee.
    void StopMelee();
    void WarnOfGrenade(engine::Transform* grenade, float radius);
    /// Started by name ("HearSound") by the target script.
    engine::Sequence HearSound(engine::Vector3 s);
    bool SetDynamicObject(engine::Transform* newMovementObjectTransform, const std::string& newMethodToCall,
                          const std::string& animation, bool requireEngaging, float waitTime = 1);
    void StartParkour();
    void StaggerAgent();
    void ThrowGrenade(engine::SceneObject* grenade, engine::Vector3 tPos, engine::Transform* spawnPos);
    /// Not staggered, dodging, in parkour nor using a dynamic object: a captain may command.
    bool CanStartCommand() const;

    // ---- accessors and small setters ----
    void SetTargetObj(TargetScript* script);
    /// The agent's stopping distance back to origAgentStoppingDist.
    void SetOrigStoppingDistance();
    void ShouldFireFromCover(bool shouldFire) { shouldFireFromCover = shouldFire; }
    bool UsingDynamicObject() const { return usingDynamicObject; }
    /// A cover node or a dynamic spot is held.
    bool HaveCover() const;
    engine::Transform* GetTranform() const { return myTransform.Get(); }
    engine::Vector3 GetCurrentCoverNodePos() const { return currentCoverNodePos; }
    int GetLayerMask() const { return _layerMask; }
    bool isCurrentlyActive() const;
    /// The target script's enemy teams; none without one.
    std::vector<int> GetEnemyTeamIDs() const;
    NavmeshInterface* GetAgent() const { return navI.Get(); }
    float GetWanderDiameter() const { return wanderDiameter; }
    float GetDistToChooseNewWanderPoint() const { return distToChooseNewWanderPoint; }
    /// The target script's eye; the bot's own position without one.
    engine::Vector3 GetEyePos() const;
    void SetWaveSpawner(SpawnerScript* spawner);

private:
    engine::Sequence StartBrain();
    /// One enabled pass of AICycle.
    void DecisionPass();
    /// Neither held by a locking override (a dodge not yet under way among them), dodging,
    /// meleeing, in parkour, staggered, on a link nor hiding in advanced cover.
    bool FreeForShortAction() const;
};

}  // namespace bots
