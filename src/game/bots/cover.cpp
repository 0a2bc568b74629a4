/*
 * Decides where a bot hides from its target and moves it into and out of that place. Cover nodes
 * work out their firing point and wall direction at start; the finder picks a node, or a spot
 * found in the geometry, that is hidden from the target yet has a firing point with a clear line.
 * The Cover behaviour claims the result, steers the bot there through targetVector and, on
 * arrival, starts a timer that ends the stay. Claims are visible to other bots, as the node's
 * occupied flag or an entry in the registry's spot list, so each must be released through
 * LeaveCover.
 */
#include "game/bots/cover.h"

#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/sound_script.h"
#include "game/foundation/debug_helper.h"

namespace bots {

namespace {
/// Farther than any node: the direction search starts here.
constexpr float kNoWallYet = 999999;
/// Seconds between the leave timer's safety checks.
constexpr float kSafetyCheckInterval = 1;
/// What a safety check takes off the time left in cover while the bot is in it, and while it is not.
constexpr float kCoverTimePerCheck = 1;
constexpr float kCoverTimePerCheckOutside = 0.25f;

// Compare the result with squared limits: a gap of 5 gives 25.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }

/// Something of `mask` lies on the straight line from `from` to `to`.
bool Blocked(engine::Vector3 from, engine::Vector3 to, int mask) { return engine::Physics::Linecast(from, to, mask); }

ControllerScript* Registry() { return ControllerScript::currentController.Get().Get(); }

// Without a registry no spot counts as taken, so the search still works but bots cannot keep off
// each other's spots.
bool SpotInUse(engine::Vector3 p) {
    const ControllerScript* registry = Registry();
    return registry && registry->isDynamicCoverSpotCurrentlyUsed(p);
}

// Positive degrees turn to the right seen from above: forward turned by 90 is right, by -90 left.
engine::Vector3 TurnAboutUp(engine::Vector3 v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) * v;
}
}  // namespace

// --- cover node ------------------------------------------------------------------------------------

void CoverNodeScript::Start() {
    // The order matters: FindFaceDir reads both the firing point from SetPositions and the wall
    // direction that AutoSetCoverDirection may replace.
    SetPositions();
    AutoSetCoverDirection();
    FindFaceDir();
}

void CoverNodeScript::SetPositions() {
    const engine::Transform& t = GetTransform();
    myPosition = t.Position();
    // The offset's axes are not the usual ones: x runs along the node's forward, y up and z to its
    // right. An offset of (0, 1.5, 1) puts the firing point 1.5 up and 1 to the right. It is
    // worked out once, so a node moved later keeps its old points.
    sightNodePosition =
        myPosition + t.Forward() * SightNodeOffSet.x + t.Up() * SightNodeOffSet.y + t.Right() * SightNodeOffSet.z;
}

void CoverNodeScript::AutoSetCoverDirection() {
    if (!shouldAutoChooseDirection) return;
    // CompareDists keeps its running minimum in this member, so it must be reset before the four
    // rays or an earlier result would win.
    closestDistSoFar = kNoWallYet;
    const engine::Transform& t = GetTransform();
    myPosition = t.Position();
    // Stays the answer when none of the four rays hits a wall; this is the world's forward, not
    // the node's.
    engine::Vector3 current = engine::Vector3::Forward();
    CompareDists(t.Right(), current);
    CompareDists(-t.Right(), current);
    CompareDists(-t.Forward(), current);
    CompareDists(t.Forward(), current);
    advancedCoverDirection = current;
}

void CoverNodeScript::CompareDists(engine::Vector3 direction, engine::Vector3& current) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(myPosition, direction, hit, INFINITY, layerMask)) return;
    const float d = SqrDistance(myPosition, hit.point);
    // Both sides are squared, so the start value 999999 admits walls up to about 1000 units away.
    // On a tie the direction tried first stays.
    if (d < closestDistSoFar) {
        closestDistSoFar = d;
        current = direction;
    }
}

void CoverNodeScript::FindFaceDir() {
    engine::Vector3 d = sightNodePosition - myPosition;
    d.y = 0;
    // A quarter turn to the right of the wall: +1 when the firing point lies right of the wall.
    const engine::Vector3 w = TurnAboutUp(advancedCoverDirection, 90);
    // With the wall straight ahead, w points right: a firing point 1 to the right gives 1, one 1
    // to the left gives -1, and one directly above gives 0. The dot is rounded to a whole number,
    // so a sideways offset below one half also ends as 0.
    faceDir = static_cast<int>(std::lround(engine::Vector3::Dot(d, w)));
}

bool CoverNodeScript::ValidCoverCheck(engine::Vector3 targetPos) const {
    // A node is useful against this target only if the body is hidden at the node while the line
    // from the firing point is clear; a node hidden at both points offers no shot.
    return isActive && Blocked(myPosition, targetPos, layerMask) && !Blocked(sightNodePosition, targetPos, layerMask);
}

bool CoverNodeScript::CheckForSafety(engine::Vector3 targetPos) const {
    // The second vector runs from the enemy to the firing point, so it lines up with the wall
    // direction when the enemy is behind the bot. With angleForAdvancedCover at 90, an enemy
    // within 45 degrees of straight behind makes the node unsafe, even if something blocks the
    // line.
    if (isAdvancedCover &&
        engine::Vector3::Angle(advancedCoverDirection, sightNodePosition - targetPos) <= angleForAdvancedCover * 0.5f)
        return false;  // the enemy stands on the open side
    return Blocked(myPosition, targetPos, layerMask);
}

// Returns at once; until the delay has passed an inactive node keeps failing ValidCoverCheck.
void CoverNodeScript::ActivateNode(float delay) { StartCoroutine(EnableThisNode(delay)); }

engine::Sequence CoverNodeScript::EnableThisNode(float delay) {
    co_await engine::Seconds(delay);
    isActive = true;
}

// --- search result ---------------------------------------------------------------------------------

CoverData::CoverData(bool foundCover, engine::Vector3 hidingPosition, engine::Vector3 firingPosition,
                     bool isDynamicCover, engine::Ref<CoverNodeScript> coverNodeScript)
    : foundCover(foundCover),
      hidingPosition(hidingPosition),
      firingPosition(firingPosition),
      isDynamicCover(isDynamicCover),
      coverNodeScript(std::move(coverNodeScript)) {}

// --- finder ----------------------------------------------------------------------------------------

void CoverFinderScript::Start() {
    // The brain's walker is preferred, the object's own component is the fallback. With neither,
    // verts is not filled here and the navigation-mesh scan has no fresh vertices to look at.
    if (const BaseScript* brain = GetComponent<BaseScript>()) navI = brain->navI;
    if (!navI) navI = GetComponent<NavmeshInterface>();
    // With useOnlyStaticCover set the vertices are read this one time and reused; otherwise
    // FindDynamicCover reads them anew for each scan.
    if (useOnlyStaticCover && shouldUseDynamicCover && navI) verts = navI->GetNavmeshVertices();
    myTransform = &GetTransform();
    // The squares are taken once, so changing the plain distances afterwards has no effect on the
    // searches. minDistToAdvance is squared in place and must not pass through here twice.
    maxCoverDistSqrd = maxCoverDistFromEnemy * maxCoverDistFromEnemy;
    minCoverDistSqrd = minCoverDistFromEnemy * minCoverDistFromEnemy;
    defendingDistSquared = defendingDist * defendingDist;
    minDistToAdvance *= minDistToAdvance;
    const ControllerScript* registry = Registry();
    if (!registry) {
        foundation::DebugHelper::LogWarning("A cover finder needs the scene's bot registry: no cover nodes to use");
        return;
    }
    layerMask = registry->layerMask;
    // A copy of the list: nodes added to the registry after this point are not considered by this
    // finder.
    coverNodeScripts = registry->coverNodeScripts;
}

CoverData CoverFinderScript::FindCover(engine::Transform* target, engine::Transform* keyTransform) {
    return FindStaticCover(target, keyTransform);
}

CoverData CoverFinderScript::FindStaticCover(engine::Transform* target, engine::Transform* keyTransform) {
    if (!target || !myTransform) return {};
    const engine::Vector3 targetPos = target->Position();
    switch (currentCoverSeekMethod) {
        case CoverSeekMethods::WithinCombatRange:
        case CoverSeekMethods::AdvanceTowardsTarget:
            return FindCoverWithinCombatRange(targetPos, keyTransform);
        default:
            return FindRandomCover(targetPos, keyTransform);
    }
}

// Takes the free node nearest the bot among those at a fitting distance from the target, and falls
// back to the nearest unfitting one. Say the range is 10 to 30, so 100 to 900 squared: a node
// outside it at squared distance 25 from the bot loses to one inside at 400, which in turn loses
// to one inside at 225.
CoverData CoverFinderScript::FindCoverWithinCombatRange(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    const engine::Vector3 myPos = myTransform->Position();
    // This cap binds nodes outside the range; the first node inside it is taken without regard to
    // bestDist.
    float bestDist = maxDistToCover;
    CoverNodeScript* best = nullptr;
    bool inRangeFound = false;
    for (const engine::Ref<CoverNodeScript>& ref : coverNodeScripts) {
        CoverNodeScript* node = ref.Get();
        if (!node || node->isOccupied()) continue;
        if (node->coverNodeGroup != static_cast<float>(coverNodeGroup)) continue;
        const engine::Vector3 nodePos = node->myPosition;
        // Passes over nodes close to the last cover chosen, so a bot leaving a spot does not pick
        // it again straight away.
        if (SqrDistance(nodePos, lastCoverPos) <= minDistBetweenLastCoverSquared) continue;
        // A bot with something to guard accepts only nodes nearer to it than defendingDist.
        if (keyTransform && SqrDistance(nodePos, keyTransform->Position()) >= defendingDistSquared) continue;
        if (!node->ValidCoverCheck(targetPos)) continue;

        const float dT = SqrDistance(nodePos, targetPos);
        const float dMe = SqrDistance(myPos, nodePos);
        if (minCoverDistSqrd < dT && dT < maxCoverDistSqrd) {
            // The first node inside the range wins over any outside it, however far it is.
            if (dMe < bestDist || !inRangeFound) {
                best = node;
                inRangeFound = true;
                bestDist = dMe;
            }
        } else if (dMe < bestDist && !inRangeFound) {
            best = node;
            bestDist = dMe;
        }
    }
    if (best) {
        lastCoverPos = best->myPosition;
        // Nothing is claimed yet: the node stays free for other bots until Cover::SetCover marks
        // it occupied.
        return {true, best->myPosition, best->sightNodePosition, false, best};
    }
    if (shouldUseDynamicCover && !ControllerScript::pMode.Get()) return FindDynamicCover(targetPos, keyTransform);
    return {};
}

// Any free node that hides the bot and offers a shot has an equal place in the draw; combat range,
// node group and the last cover used are not looked at here. The guarding distance still applies.
CoverData CoverFinderScript::FindRandomCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    std::vector<CoverNodeScript*> candidates;
    for (const engine::Ref<CoverNodeScript>& ref : coverNodeScripts) {
        CoverNodeScript* node = ref.Get();
        if (!node || node->isOccupied() || !node->ValidCoverCheck(targetPos)) continue;
        if (keyTransform && SqrDistance(node->myPosition, keyTransform->Position()) >= defendingDistSquared) continue;
        candidates.push_back(node);
    }
    if (!candidates.empty()) {
        CoverNodeScript* chosen = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        lastCoverPos = chosen->myPosition;
        return {true, chosen->myPosition, chosen->sightNodePosition, false, chosen};
    }
    if (shouldUseDynamicCover && !ControllerScript::pMode.Get()) return FindDynamicCover(targetPos, keyTransform);
    return {};
}

// Runs when no node fits and performance mode is off. The scan walks the mesh vertices and favours
// the one nearest to the guarded object, or to the bot when there is none.
CoverData CoverFinderScript::FindDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    if (dynamicCoverSelectionMode == DynamicCoverMethods::Raycasts)
        return FindRaycastDynamicCover(targetPos, keyTransform);

    // The navigation-mesh scan.
    if (!useOnlyStaticCover && navI) verts = navI->GetNavmeshVertices();
    const engine::Transform* around = keyTransform ? keyTransform : myTransform.Get();
    if (!around) return {};
    const engine::Vector3 heightOffset{0, dynamicCoverNodeHeightOffset, 0};
    const engine::Vector3 fireOffset{0, dynamicCoverNodeFireOffset, 0};
    const engine::Vector3 centre = around->Position() + heightOffset;
    const engine::Vector3 right = myTransform ? myTransform->Right() : engine::Vector3::Right();
    float bestDist = dynamicCoverMaxDistFromMe * dynamicCoverMaxDistFromMe;
    engine::Vector3 bestHide, bestFire;
    for (const engine::Vector3 v : verts) {
        // Since the sample is random, a scan may miss a usable vertex that a later one finds, and
        // two bots at the same place need not choose alike.
        if (engine::Random::Value() <= 0.5f) continue;  // about half the vertices are looked at
        const float dC = SqrDistance(v, centre);
        if (dC <= minDistBetweenLastCover) continue;
        const float dT = SqrDistance(v, targetPos);
        if (dC >= bestDist || !(minCoverDistSqrd < dT && dT < maxCoverDistSqrd)) continue;
        // A bot standing at the vertex must be able to shoot, so the line from firing height to
        // the target has to be clear.
        if (Blocked(v + fireOffset, targetPos, layerMask)) continue;
        const engine::Vector3 h = v + heightOffset;
        // Something must stand in the direction of the target within maxDistBehindDynamicCover, so
        // that the bot ends up close behind an obstacle and not merely far off with something in
        // between.
        if (!engine::Physics::Raycast(h, targetPos - h, maxDistBehindDynamicCover, layerMask)) continue;
        if (SpotInUse(h)) continue;
        if (!Blocked(targetPos, h, layerMask) && Blocked(h, targetPos, layerMask)) {
            bestHide = bestFire = h;
            bestDist = dC;
            if (useFirstDynamicCoverFound) break;
            continue;
        }
        // The vertex itself shows the bot: a step to either side may hide it behind the obstacle.
        for (const float side : {-1.f, 1.f}) {
            // The step follows the bot's own right axis. The bot will hide at s and come back to h
            // to fire, so the way between them must be open while s itself is out of the target's
            // sight. If both sides qualify and the search goes on, the right one replaces the
            // left.
            const engine::Vector3 s = h + right * side * dynamicCoverWidthNeededToHide;
            if (!Blocked(s, h, layerMask) && Blocked(s, targetPos, layerMask)) {
                bestHide = s;
                bestFire = h;
                bestDist = dC;
                if (useFirstDynamicCoverFound) break;
            }
        }
    }
    // bestHide still at zero is the sign that no vertex qualified; lastCoverPos then keeps its
    // earlier value.
    if (bestHide == engine::Vector3::Zero()) return {};
    lastCoverPos = bestHide;
    return {true, bestHide, bestFire, true, nullptr};
}

// Sends a fan of level-origin rays round the guarded object or the bot and returns the first
// fitting spot, not the nearest. With 30 degrees between casts there are 12 rays, the first 90
// degrees left of the target and the fourth straight at it.
CoverData CoverFinderScript::FindRaycastDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    const engine::Transform* around = keyTransform ? keyTransform : myTransform.Get();
    if (!around) return {};
    const engine::Vector3 from = around->Position();
    // The first ray goes to the left of the target, the fan then sweeps towards it and on round.
    engine::Vector3 dir = TurnAboutUp((targetPos - from).Normalized(), -90);
    engine::Vector3 ground = from;
    engine::RaycastHit hit;
    // Starting from the floor gives the rays the same height above ground whatever the height of
    // the transform's pivot; with no floor in reach the pivot itself is used.
    if (engine::Physics::Raycast(from, engine::Vector3::Down(), hit, maxRayDist, layerMask)) ground = hit.point;
    const engine::Vector3 origin = ground + engine::Vector3{0, rayCastHeightOffGround, 0};
    const engine::Vector3 fireOffset{0, dynamicCoverNodeFireOffset, 0};
    // A step of 0 or less would never come round: such a fan is one ray.
    const int step = angleBetweenCasts > 0 ? angleBetweenCasts : 360;
    for (int angle = 0; angle < 360; angle += step) {
        if (engine::Physics::Raycast(origin, dir, hit, maxRayDist, layerMask) && !SpotInUse(hit.point)) {
            // Steps back from the wall along the ray: a hit 8 away with distFromWallToBe 0.5 puts
            // the bot 7.5 away.
            const engine::Vector3 p = hit.point - dir * distFromWallToBe;
            const engine::Vector3 f = p + fireOffset;
            // The firing point is straight above the hiding point, so this accepts obstacles low
            // enough to shoot over but high enough to hide behind.
            if (Blocked(p, targetPos, layerMask) && !Blocked(f, targetPos, layerMask)) {
                lastCoverPos = p;
                return {true, p, f, true, nullptr};
            }
        }
        dir = TurnAboutUp(dir, static_cast<float>(step));
    }
    return {};
}

// --- cover behaviour -------------------------------------------------------------------------------

void Cover::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* brain = baseScript.Get()) {
        maxTimeInCover = brain->maxTimeInCover;
        minTimeInCover = brain->minTimeInCover;
        minDistToTargetIfNotInCover = brain->minDistToTargetIfNotInCover;
    }
    // Squared after the brain's value has been copied; the other order would leave a plain
    // distance to be compared with squared ones.
    minDistToTargetIfNotInCover *= minDistToTargetIfNotInCover;
    timeTilNoCoverCharge = maxTimeTilNoCoverCharge;
}

// True from the moment a spot is claimed, while the bot is still on its way; arrival is told by
// the brain's inCover. A node is remembered by the brain, a dynamic spot by this behaviour's own
// flag.
bool Cover::HoldsCover() const {
    const BaseScript* brain = baseScript.Get();
    return (brain && brain->currentCoverNodeScript) || foundDynamicCover;
}

void Cover::Update() {
    // Runs down only while no spot is claimed, and SetCover refills it, so the bot heads for its
    // target only after a whole stretch without cover.
    if (!HoldsCover()) timeTilNoCoverCharge -= engine::Time::Delta();
}

// One cycle either looks after the claimed spot or searches for a new one, and when the search
// fails may send the bot towards its target. A spot claimed here steers the bot from the next
// cycle on, because targetVector is set before the search.
void Cover::AICycle() {
    BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (CoverFinderScript* finder = coverFinderScript.Get()) {
        const GunScript* gun = gunScript.Get();
        const bool fireFromCover = !brain->useAdvancedCover && gun && gun->IsFiring() && brain->shouldFireFromCover;
        // The bot steps out to the firing point while its gun fires and goes back to the hiding
        // point otherwise. With advanced cover it stays at the hiding point throughout.
        targetVector = fireFromCover ? brain->currentCoverNodeFiringPos : brain->currentCoverNodePos;

        if (HoldsCover()) {
            NavmeshInterface* walker = navI.Get();
            // A partial path means the walker cannot get to the spot, so the claim is given up and
            // the next cycle searches again.
            if (walker && walker->PathPartial()) LeaveCover();
            // A spot just given up is no cover to sit in.
            if (!HoldsCover() || brain->inCover) return;
            if (walker && walker->ReachedDestination()) {
                brain->inCover = true;
                // Started once per stay, since setting inCover makes the following cycles return
                // before this line.
                StartCoroutine(SetTimeToLeaveCover(engine::Random::Range(minTimeInCover, maxTimeInCover)));
            }
            return;
        }

        const CoverData found = finder->FindStaticCover(brain->targetTransform.Get(), brain->keyTransform.Get());
        if (found.foundCover) {
            SetCover(found.hidingPosition, found.firingPosition, found.isDynamicCover, found.coverNodeScript.Get());
            if (SoundScript* voice = soundScript.Get()) voice->PlayCoverAudio();
            return;
        }
    }
    if (brain->targetTransform && timeTilNoCoverCharge < 0) NoCoverFindDest();
}

// Without this a bot switching behaviour would keep its node occupied or its spot listed, and
// other bots would go on avoiding it.
void Cover::OnEndBehaviour() { LeaveCover(); }

// Call it only when no cover is held, as AICycle does; it overwrites the old claim without
// releasing it.
void Cover::SetCover(engine::Vector3 hidingPos, engine::Vector3 firingPos, bool isDynamic, CoverNodeScript* node) {
    BaseScript* brain = baseScript.Get();
    if (!brain) return;
    timeTilNoCoverCharge = maxTimeTilNoCoverCharge;
    brain->currentCoverNodePos = hidingPos;
    brain->currentCoverNodeFiringPos = firingPos;
    // The bot must stand on the spot itself, since stopping short could leave it in view;
    // LeaveCover restores the usual distance.
    if (NavmeshInterface* walker = navI.Get()) walker->SetStoppingDistance(0);
    if (isDynamic) {
        foundDynamicCover = true;
        brain->foundDynamicCover = true;
        // The firing point is what gets listed, and LeaveCover removes it by the brain's
        // currentCoverNodeFiringPos, so that field must not change during the stay.
        if (ControllerScript* registry = Registry()) registry->AddACoverSpot(firingPos);
    } else if (node) {
        brain->currentCoverNodeScript = node;
        node->setOccupied(true);
        if (brain->useAdvancedCover)
            if (AnimationScript* animation = animationScript.Get())
                animation->StartAdvancedCover(node->advancedCoverDirection, node->faceDir);
    }
}

void Cover::LeaveCover() {
    BaseScript* brain = baseScript.Get();
    if (!brain) return;
    // Makes any running leave timer stale: it compares this count with the one it started with.
    ++heldCoverCount_;
    if (CoverNodeScript* node = brain->currentCoverNodeScript.Get()) {
        node->setOccupied(false);
        brain->currentCoverNodeScript = nullptr;
    } else if (foundDynamicCover) {
        // Has to come before foundDynamicCover is cleared below, because that flag is what tells
        // that a listed spot needs removing.
        if (ControllerScript* registry = Registry()) registry->RemoveACoverSpot(brain->currentCoverNodeFiringPos);
    }
    brain->inCover = false;
    brain->SetOrigStoppingDistance();
    foundDynamicCover = false;
    brain->foundDynamicCover = false;
    if (!brain->shouldFireFromCover)
        if (CoverFinderScript* finder = coverFinderScript.Get()) finder->ResetLastCoverPos();
    if (brain->useAdvancedCover)
        if (AnimationScript* animation = animationScript.Get()) animation->EndAdvancedCover();
}

void Cover::NoCoverFindDest() {
    const BaseScript* brain = baseScript.Get();
    const engine::Transform* target = brain ? brain->targetTransform.Get() : nullptr;
    const engine::Transform* me = myTransform.Get();
    if (!target || !me) return;
    const engine::Vector3 targetPos = target->Position();
    const bool closeAndSeen = SqrDistance(me->Position(), targetPos) <= minDistToTargetIfNotInCover &&
                              !Blocked(brain->GetEyePos(), targetPos, layerMask);
    // Own position as destination means standing still. With a limit of 5 (25 squared), a bot 4
    // away that sees the target stops, while one 4 away behind a wall keeps walking.
    targetVector = closeAndSeen ? me->Position() : targetPos;
}

// Counts down the stay and ends it early when the target can get at the bot. A time of 2.5 falls
// to 1.5, 0.5 and -0.5 over three checks a second apart, so the bot leaves after about 3 seconds.
// While inCover is false each check takes a quarter as much.
engine::Sequence Cover::SetTimeToLeaveCover(float timeToLeave) {
    // Ties the timer to one claim. If it starts at count 3 and the bot leaves, the count becomes
    // 4; a new claim runs its own timer, and this one ends on waking without touching the new
    // spot.
    const unsigned spot = heldCoverCount_;
    const auto stillHeld = [this, spot] { return spot == heldCoverCount_ && HoldsCover(); };
    while (timeToLeave > 0 && stillHeld()) {
        const BaseScript* brain = baseScript.Get();
        if (!brain) co_return;
        timeToLeave -= brain->inCover ? kCoverTimePerCheck : kCoverTimePerCheckOutside;
        if (const engine::Transform* target = brain->targetTransform.Get()) {
            const engine::Vector3 targetPos = target->Position();
            // A node judges safety itself, including the open side of advanced cover; a dynamic
            // spot has no node, so only the line from its hiding point to the target is tested.
            if (const CoverNodeScript* node = brain->currentCoverNodeScript.Get()) {
                if (!node->CheckForSafety(targetPos)) LeaveCover();
            } else if (!Blocked(brain->currentCoverNodePos, targetPos, layerMask)) {
                LeaveCover();
            }
        }
        co_await engine::Seconds(kSafetyCheckInterval);
    }
    // Checked again because the loop also ends when the spot was given up during a wait, and
    // leaving then could release a newer claim.
    if (stillHeld()) LeaveCover();
}

}  // namespace bots
