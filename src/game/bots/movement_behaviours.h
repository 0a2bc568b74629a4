#pragma once
// The standing behaviours a brain creates once and keeps: the combat moves (charge the enemy, hop
// around it) and the idle ones (search, patrol, wander, go to a key point). Each keeps its own
// progress while another behaviour runs and carries on from there when it is chosen again.

#include "game/bots/custom_ai_behaviour.h"

namespace bots {

/// Combat of the Berserker kind: runs at the enemy, and holds its ground once close in plain sight.
class ChargeTarget : public CustomAIBehaviour {
public:
    float minDistToTargetIfNotInCover = 0;  ///< the brain's value, squared

    void Initiate() override;
    void AICycle() override;
};

/// Combat of the Skirmish kind: hops between random points around the enemy and pauses at each.
class Skirmish : public CustomAIBehaviour {
public:
    float minDistFromTarget = 7;
    float maxDistFromTarget = 20;
    bool haveADestTarget = false;
    int framesUntilCanReachObject = 0;  ///< cycles before arrival may count
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachPoint = 3;  ///< seconds
    float timeLeftAtThisPoint = 0;       ///< seconds

    void Initiate() override;
    void AICycle() override;
    void OnEndBehaviour() override;

private:
    /// A random point at skirmish range around the enemy, pulled in to the first wall the enemy
    /// would see in between.
    engine::Vector3 NewPointAround(const engine::Transform& target);
};

/// Idle: heads for the enemy once little path is left, or stands still without one.
class Search : public CustomAIBehaviour {
public:
    float radiusToCallOffSearch = 0;

    void Initiate() override;
    void AICycle() override;
};

/// Idle: walks the brain's patrol nodes in order, round and round.
class Patrol : public CustomAIBehaviour {
public:
    bool haveAPatrolTarget = false;
    int currentPatrolIndex = 0;
    float patrolNodeDistSquared = 0;

    void AICycle() override;
};

/// Idle: strolls to random points of a square around the bot or its key point.
class Wander : public CustomAIBehaviour {
public:
    bool haveCurrentWanderPoint = false;

    void AICycle() override;
};

/// Idle: goes to the brain's key transform.
class MoveToTransform : public CustomAIBehaviour {
public:
    void AICycle() override;
};

}  // namespace bots
