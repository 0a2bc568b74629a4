/*
 * Runs squad attacks as a chain of calls from CommandCenter down to the behaviours that steer
 * single bots. CommandCenter::Update polls on a timer; a start goes through AskForCaptain to
 * DistributeOrders, which has followers add a flank or suppress behaviour and hand it to their
 * brain. An end runs the same way down through EndOrders to KillBehaviour, and a captain's death
 * can enter that path too. Objects along the chain may vanish between calls, so they are held as
 * Refs and tested when used.
 */
#include "game/bots/squads.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/target_script.h"
#include "game/foundation/debug_helper.h"
#include "game/player/player_manager.h"

namespace bots {

// ---- CommandCenter ----

void CommandCenter::Update() {
    timeTillNextCheck -= engine::Time::Delta();
    // A check runs only once the timer is below zero. Each check either starts or ends a command,
    // so a command started now ends by this route at the next check at the earliest.
    if (timeTillNextCheck >= 0) return;
    if (currentlyCommanding)
        TryToEndCommand();
    else
        TryToStartCommand();
    timeTillNextCheck = checkInterval;
}

bool CommandCenter::EnemyInArea() const {
    const ControllerScript* controller = ControllerScript::currentController.Get().Get();
    const engine::Transform* defended = defendingStartingPos.Get();
    // A missing registry or defended position counts as no enemy, which blocks a start and also
    // ends a running command.
    return controller && defended &&
           controller->TargetOnTeamsInRadius(targetTeams, targetAreaRadius, defended->Position());
}

void CommandCenter::TryToStartCommand() {
    if (!EnemyInArea()) return;
    const engine::Transform* attackFrom = attackingStartingPos.Get();
    if (!attackFrom) return;
    // Dereferenced without a test because EnemyInArea has just returned true, which needs a
    // controller.
    const ControllerScript& controller = *ControllerScript::currentController.Get();
    for (const Target& candidate :
         controller.GetCurrentAIsWithinRadius(commandTeams, commandAreaRadius, attackFrom->Position())) {
        const TargetScript* script = candidate.targetScript.Get();
        CaptainScript* captain = script ? script->GetComponent<CaptainScript>() : nullptr;
        // The first captain to accept has already handed out its orders when this returns true. If
        // none accepts, the centre stays idle and asks again at the next check.
        if (captain && captain->AskForCaptain(this, flankingRoutes, suppressingPositions)) {
            currentCaptain = captain;
            currentlyCommanding = true;
            return;
        }
    }
}

void CommandCenter::TryToEndCommand() {
    if (EnemyInArea()) return;
    // Cleared before the captain is looked up, so the centre returns to idle even when the captain
    // no longer exists.
    currentlyCommanding = false;
    if (CaptainScript* captain = currentCaptain.Get()) captain->EndOrders();
}

// ---- CaptainScript ----

void CaptainScript::Start() {
    baseScript = GetComponent<BaseScript>();
    // Nothing else tells a captain of its death; the orders follow it when it is set to cancel them.
    if (player::PlayerManager* hub = baseScript ? baseScript->playerManager.Get() : nullptr) {
        hub->playerDied.Add(this, &CaptainScript::OnAIDeath);
        // Remembers the hub that was subscribed to, so OnDestroy unsubscribes from that one
        // without going through the brain.
        deathSource_ = hub;
    }
}

void CaptainScript::OnDestroy() {
    if (player::PlayerManager* hub = deathSource_.Get()) hub->playerDied.Remove(this, &CaptainScript::OnAIDeath);
}

bool CaptainScript::AskForCaptain(CommandCenter*, const std::vector<engine::Ref<FlankingRoute>>& routes,
                                  const std::vector<engine::Ref<engine::Transform>>& suppressPositions) {
    const BaseScript* brain = baseScript.Get();
    if (!brain || !brain->CanStartCommand()) return false;
    DistributeOrders(routes, suppressPositions);
    return true;
}

void CaptainScript::DistributeOrders(const std::vector<engine::Ref<FlankingRoute>>& routes,
                                     const std::vector<engine::Ref<engine::Transform>>& suppressPositions) {
    // The counters steer the alternation, and suppressors is also the index of the next position.
    // With five members able to do both, routes set and two positions, the orders are flank,
    // suppress 0, flank, suppress 1, flank.
    int flankers = 0;
    int suppressors = 0;
    const int positions = static_cast<int>(suppressPositions.size());
    const int routeCount = static_cast<int>(routes.size());
    for (const engine::Ref<FormationFollower>& ref : squadMembers) {
        FormationFollower* member = ref.Get();
        if (!member) continue;
        // A suppressor is added only while flankers lead, so the first order is a flank. Once the
        // positions run out, members fall through to flanking if they can.
        if (suppressors < flankers && suppressors < positions && member->canSuppress && positions > 0) {
            member->Suppress(suppressPositions[suppressors].Get());
            suppressors += 1;
        } else if (member->canFlank && routeCount > 0) {
            const FlankingRoute* route = routes[engine::Random::Range(0, routeCount)].Get();
            // An unset route leaves this member without an order and does not count as a flanker.
            if (!route) continue;
            member->Flank(route->GetRoute());
            flankers += 1;
        }
    }
}

void CaptainScript::EndOrders() {
    for (const engine::Ref<FormationFollower>& ref : squadMembers)
        if (FormationFollower* member = ref.Get()) member->EndOrders();
}

void CaptainScript::OnAIDeath() {
    if (shouldCancelOrdersOnDeath) EndOrders();
}

// ---- FormationFollower ----

void FormationFollower::Start() { baseScript = GetComponent<BaseScript>(); }

BaseScript* FormationFollower::Brain() {
    // Repeats the lookup when an order arrives while the brain is still unset, for instance before
    // Start.
    if (!baseScript) baseScript = GetComponent<BaseScript>();
    return baseScript.Get();
}

void FormationFollower::Flank(const std::vector<engine::Ref<engine::Transform>>& route) {
    BaseScript* brain = Brain();
    if (!brain) return;
    FlankBehaviour& flank = Object().AddComponent<FlankBehaviour>();
    flank.Initiate();
    flankBehave = &flank;
    brain->SetTacticalBehaviour(&flank);
    // Copies the list of nodes, so later edits to the route's list do not reach this order.
    flank.SetNodes(route);
}

void FormationFollower::Suppress(engine::Transform* position) {
    BaseScript* brain = Brain();
    if (!brain || !position) return;
    SuppressBehaviour& suppress = Object().AddComponent<SuppressBehaviour>();
    suppress.Initiate();
    suppressBehave = &suppress;
    brain->SetTacticalBehaviour(&suppress);
    suppress.SetTransformPos(position);
}

void FormationFollower::EndOrders() {
    if (FlankBehaviour* flank = flankBehave.Get())
        flank->KillBehaviour();
    else if (SuppressBehaviour* suppress = suppressBehave.Get())
        suppress->KillBehaviour();
}

// ---- FlankBehaviour ----

void FlankBehaviour::SetMinNodeDistSquared() {
    // Squared to match the squared length in AICycle: a distance of 2 is stored as 4.
    if (const BaseScript* brain = baseScript.Get())
        minNodeDistSquared = brain->closeEnoughToPatrolNodeDist * brain->closeEnoughToPatrolNodeDist;
}

// Alternates between picking a node and waiting to come near it, one step per call. The index
// moves on when a node is picked, so for three nodes it is already 3 while the bot walks to the
// last, and arriving there ends the order.
void FlankBehaviour::AICycle() {
    if (flankPositions.empty()) {
        foundation::DebugHelper::LogError("No Flank nodes set!  Please set the array in the inspector");
        return;
    }
    const int count = static_cast<int>(flankPositions.size());
    if (!haveANodeTarget) {
        if (currentPatrolIndex >= count) {
            KillBehaviour();
            return;
        }
        SetMinNodeDistSquared();
        if (const engine::Transform* node = flankPositions[currentPatrolIndex].Get()) {
            targetVector = node->Position();
            haveANodeTarget = true;
        }
        // Also advances past an unset node, which the next cycle then skips instead of retrying.
        currentPatrolIndex += 1;
    } else if ((targetVector - myTransform->Position()).SqrMagnitude() < minNodeDistSquared) {
        haveANodeTarget = false;
        if (currentPatrolIndex >= count) KillBehaviour();
    }
}

// ---- SuppressBehaviour ----

void SuppressBehaviour::SetTransformPos(engine::Transform* position) {
    suppressPos = position;
    // Takes the position once; moving the transform later does not move the target.
    if (position) targetVector = position->Position();
}

}  // namespace bots
