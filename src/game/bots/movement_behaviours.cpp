/*
 * Decides where a bot should walk: each cycle writes targetVector and leaves the travelling to
 * navigation. Initiate copies limits from the brain where a behaviour keeps its own, so it must
 * run before the first cycle. Skirmish, Patrol and Wander alternate between choosing a point and
 * waiting to reach it, with a flag that survives from cycle to cycle.
 */
#include "game/bots/movement_behaviours.h"

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/bots/base_script.h"
#include "game/bots/navmesh_interface.h"

namespace bots {

namespace {
// Limits compared with this must be squared too: points 15 apart give 225.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }
}  // namespace

// ---- ChargeTarget ----

void ChargeTarget::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* brain = baseScript.Get())
        minDistToTargetIfNotInCover = brain->minDistToTargetIfNotInCover * brain->minDistToTargetIfNotInCover;
}

void ChargeTarget::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    // A key point outranks the enemy, so the charge is suspended while one is set.
    if (const engine::Transform* key = brain->keyTransform.Get()) {
        targetVector = key->Position();
        return;
    }
    const engine::Transform* target = brain->targetTransform.Get();
    // targetVector keeps its last value, so the bot finishes the way it was going.
    if (!target) return;
    const engine::Vector3 me = myTransform->Position();
    const engine::Vector3 enemy = target->Position();
    // Close and in plain sight: hold the ground and let the gun work.
    if (SqrDistance(me, enemy) <= minDistToTargetIfNotInCover &&
        !engine::Physics::Linecast(brain->GetEyePos(), enemy, layerMask)) {
        // Its own position as destination leaves nothing to walk. With a limit of 10, stored as
        // 100, an enemy 8 away (64) in clear view stops the bot here, while one 12 away (144)
        // draws it on.
        targetVector = me;
    } else {
        targetVector = enemy;
    }
}

// ---- Skirmish ----

void Skirmish::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    minDistFromTarget = brain->minSkirmishDistFromTarget;
    maxDistFromTarget = brain->maxSkirmishDistFromTarget;
    canCrossBehindTarget = brain->canCrossBehindTarget;
    maxTimeToWaitAtEachPoint = brain->maxTimeToWaitAtEachSkirmishPoint;
}

void Skirmish::AICycle() {
    BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (haveADestTarget) {
        if (framesUntilCanReachObject < 0 && navI->ReachedDestination() && !brain->usingDynamicObject) {
            haveADestTarget = false;
            // The pause is a random share of the maximum: a draw of 0.5 with 3 seconds gives 1.5.
            timeLeftAtThisPoint = maxTimeToWaitAtEachPoint * engine::Random::Value();
        }
    } else if (timeLeftAtThisPoint <= 0) {
        // Without an enemy no point is chosen, and the next cycle tries again.
        if (const engine::Transform* target = brain->targetTransform.Get()) targetVector = NewPointAround(*target);
    }
    framesUntilCanReachObject -= 1;
    // Also runs down during travel, which does no harm because arrival sets a fresh pause.
    timeLeftAtThisPoint -= brain->cycleTime;
}

engine::Vector3 Skirmish::NewPointAround(const engine::Transform& target) {
    const engine::Vector3 centre = target.Position();
    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    // A flat direction with x and z each within half a unit of zero. Draws of 0.9 and 0.2 give
    // (0.4, 0, -0.3), normalized to (0.8, 0, -0.6); at a range of 10 the point lies 8 along x and
    // -6 along z from the enemy.
    engine::Vector3 dir{r1 - 0.5f, 0, r2 - 0.5f};
    // Without leave to cross, the point stays on the bot's side of the enemy.
    if (!canCrossBehindTarget && engine::Vector3::Dot(dir, centre - myTransform->Position()) > 0) dir = -dir;
    dir = dir.Normalized();
    const engine::Vector3 p = centre + dir * engine::Random::Range(minDistFromTarget, maxDistFromTarget);
    // Returns before haveADestTarget is set, so the next cycle may draw another point.
    if (p == engine::Vector3::Zero()) return centre;
    const float clearHeight = baseScript->dodgingClearHeight;
    engine::RaycastHit hit;
    // The far end is raised, so the line climbs toward the point and can clear low obstacles near
    // it.
    const bool blocked = engine::Physics::Linecast(centre, p + engine::Vector3{0, clearHeight, 0}, hit, layerMask);
    // Restarted for each point so that arrival at the previous one isn't taken for arrival here.
    // AICycle lowers it to 4 in this same cycle, which makes the sixth cycle after it the first
    // that can count.
    framesUntilCanReachObject = 5;
    haveADestTarget = true;
    return blocked ? hit.point : p;
}

// The abandoned point is dropped, so a later turn picks one around the enemy's position at that
// time.
void Skirmish::OnEndBehaviour() { haveADestTarget = false; }

// ---- Search ----

void Search::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* brain = baseScript.Get()) radiusToCallOffSearch = brain->radiusToCallOffSearch;
}

void Search::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (const engine::Transform* target = brain->targetTransform.Get()) {
        // The destination moves only when little path is left, so the bot heads for where the
        // enemy was last sampled instead of following each step.
        if (navI->GetRemainingDistance() < radiusToCallOffSearch) targetVector = target->Position();
    } else {
        targetVector = myTransform->Position();
    }
}

// ---- Patrol ----

void Patrol::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain || brain->patrolNodes.empty()) return;
    if (!haveAPatrolTarget) {
        patrolNodeDistSquared = brain->closeEnoughToPatrolNodeDist * brain->closeEnoughToPatrolNodeDist;
        // The index outlives the cycle, so it is checked again in case the list has become
        // shorter.
        if (currentPatrolIndex >= static_cast<int>(brain->patrolNodes.size())) currentPatrolIndex = 0;
        if (const engine::Transform* node = brain->patrolNodes[currentPatrolIndex].Get()) {
            targetVector = node->Position();
            haveAPatrolTarget = true;
        }
        // Advances even when the node is gone, so a missing one is skipped on the next cycle.
        // Three nodes are visited as 0, 1, 2, 0.
        currentPatrolIndex += 1;
        if (currentPatrolIndex >= static_cast<int>(brain->patrolNodes.size())) currentPatrolIndex = 0;
    } else if (SqrDistance(targetVector, myTransform->Position()) < patrolNodeDistSquared) {
        // Arrival uses up this cycle; the following one picks the next node.
        haveAPatrolTarget = false;
    }
}

// ---- Wander ----

void Wander::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (!haveCurrentWanderPoint) {
        const engine::Transform* key = brain->keyTransform.Get();
        // Around a key point the walk stays centred there; without one, each new square is centred
        // on wherever the bot stands, so it can drift.
        const engine::Vector3 centre = key ? key->Position() : myTransform->Position();
        const float r1 = engine::Random::Value();
        const float r2 = engine::Random::Value();
        // This is the full side of the square, hence the draws less 0.5: with 20, draws of 0.75
        // and 0.1 put the point 5 along x and -8 along z from the centre.
        const float d = brain->GetWanderDiameter();
        // Not tested against the mesh: the agent goes as near to the point as it can.
        targetVector = {centre.x + (r1 - 0.5f) * d, centre.y, centre.z + (r2 - 0.5f) * d};
        haveCurrentWanderPoint = true;
    } else if (!navI->PathPending() && navI->GetRemainingDistance() < brain->GetDistToChooseNewWanderPoint()) {
        // A path still being computed is ruled out first, since its remaining distance says
        // nothing yet about arrival.
        haveCurrentWanderPoint = false;
    }
}

// ---- MoveToTransform ----

void MoveToTransform::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    // Read again each cycle, so a moving key point is followed; if it disappears, the last
    // position remains the destination.
    if (const engine::Transform* key = brain->keyTransform.Get()) targetVector = key->Position();
}

}  // namespace bots
