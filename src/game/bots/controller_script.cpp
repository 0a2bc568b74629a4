/*
 * Keeps the list of avatars in a match and turns it into what each bot knows: its allies, its
 * enemies and the sounds near it. Adding, removing or re-teaming an avatar alters currentTargets
 * and then, unless ChangeAgentsTeam is told otherwise, pushes fresh lists to the registered
 * scripts through the team query. The same object holds the shared cover claims, cover nodes and
 * parkour links, and bots reach it through the static currentController. Awake has to run before a
 * cover finder starts, because the finder copies the nodes and the layer mask from here.
 */
#include "game/bots/controller_script.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/object.h"
#include "game/bots/cover.h"
#include "game/bots/squads.h"
#include "game/bots/target_script.h"
#include "game/bots/world_objects.h"

namespace bots {

engine::Static<engine::Ref<ControllerScript>> ControllerScript::currentController;
engine::Static<bool> ControllerScript::pMode;

Target::Target(int uniqueIdentifier, int teamID, engine::Ref<engine::Transform> transform,
               engine::Ref<TargetScript> targetScript)
    : uniqueIdentifier(uniqueIdentifier),
      teamID(teamID),
      transform(std::move(transform)),
      targetScript(std::move(targetScript)) {}

namespace {

bool OnTeams(const std::vector<int>& teams, int team) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
}

}  // namespace

void ControllerScript::Awake() {
    currentController = this;
    Object().SetTag(std::string(kTag));
    coverNodeScripts.clear();
    for (engine::SceneObject* cover : engine::FindGameObjectsWithTag(kCoverTag))
        coverNodeScripts.emplace_back(cover->GetComponent<CoverNodeScript>());
    pMode = usePerformanceMode;
    // Squared in place because isDynamicCoverSpotCurrentlyUsed compares squared distances: the
    // default 3 becomes 9, so a claim 2.9 away (8.41) blocks a spot and one 3.1 away (9.61) does
    // not. A second run would square it again.
    minDistForDynamicCoverSimilarity *= minDistForDynamicCoverSimilarity;
}

int ControllerScript::AddTarget(int teamID, engine::Transform* t, TargetScript* s) {
    // Raised before use, so the first id is 1 when the counter starts at 0. Removal does not lower
    // it, and an avatar registered twice gets two different ids.
    ++currentID;
    currentTargets.emplace_back(currentID, teamID, t, s);
    UpdateAllEnemiesEnemyLists();
    return currentID;
}

void ControllerScript::RemoveTargetFromTargetList(int id) {
    // Every registration of the avatar goes: an avatar given a team twice is registered twice, and
    // an entry left behind would keep a destroyed script in every list.
    const auto gone = std::remove_if(currentTargets.begin(), currentTargets.end(), [id](const Target& t) {
        // Matches the id the script reports, not the entry's own uniqueIdentifier, because two
        // entries of one avatar differ in the latter.
        const TargetScript* script = t.targetScript.Get();
        return script && script->GetUniqueID() == id;
    });
    if (gone == currentTargets.end()) return;
    currentTargets.erase(gone, currentTargets.end());
    UpdateAllEnemiesEnemyLists();
}

void ControllerScript::UpdateAllEnemiesEnemyLists() {
    // A copy: a script's update may register or remove avatars.
    const std::vector<Target> targets = currentTargets;
    for (const Target& t : targets) {
        TargetScript* script = t.targetScript.Get();
        if (!script) continue;
        // The loop walks the copy, but these queries read the live currentTargets, so an avatar
        // registered by an earlier script in this pass already appears in the later lists.
        script->UpdateEnemyAndAllyLists(GetCurrentTargetsWithIDs(script->alliedTeamsIDs),
                                        GetCurrentTargetsWithIDs(script->enemyTeamsIDs));
    }
}

void ControllerScript::ChangeAgentsTeam(int id, int newTeam, bool updateLists) {
    // Compares the id issued to the entry itself, so for an avatar registered twice one call moves
    // one entry. When several avatars change team, passing false for updateLists until the last
    // call rebuilds the lists once.
    for (Target& t : currentTargets)
        if (t.uniqueIdentifier == id) t.teamID = newTeam;
    if (updateLists) UpdateAllEnemiesEnemyLists();
}

std::vector<Target> ControllerScript::GetCurrentTargets() const { return currentTargets; }

std::vector<Target> ControllerScript::GetCurrentTargetsWithIDs(const std::vector<int>& teams) const {
    std::vector<Target> out;
    for (const Target& t : currentTargets) {
        const TargetScript* script = t.targetScript.Get();
        // A negative priority hides a target from this query and from the radius queries built on
        // it. The sound calls walk currentTargets directly, so such an avatar still hears.
        if (script && OnTeams(teams, t.teamID) && script->targetPriority >= 0) out.push_back(t);
    }
    return out;
}

std::vector<engine::Ref<engine::Transform>> ControllerScript::GetCurrentAIsWithIDs(
    const std::vector<int>& teams) const {
    std::vector<engine::Ref<engine::Transform>> out;
    for (const Target& t : GetCurrentTargetsWithIDs(teams)) out.push_back(t.transform);
    return out;
}

std::vector<Target> ControllerScript::GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius,
                                                                engine::Vector3 position) const {
    std::vector<Target> out;
    const float radiusSqr = radius * radius;
    for (const Target& t : GetCurrentTargetsWithIDs(teams)) {
        const engine::Transform* at = t.transform.Get();
        // The limit is exclusive: with radius 5 a target at exactly 5 gives 25 < 25 and is left
        // out, and radius 0 finds nobody.
        if (at && (at->Position() - position).SqrMagnitude() < radiusSqr) out.push_back(t);
    }
    return out;
}

bool ControllerScript::TargetOnTeamsInRadius(const std::vector<int>& teams, float radius,
                                             engine::Vector3 position) const {
    return !GetCurrentAIsWithinRadius(teams, radius, position).empty();
}

void ControllerScript::CreateSound(engine::Vector3 position, float radius, const std::vector<int>& teams) {
    const float radiusSqr = radius * radius;
    // Copied because HearSound runs the listener's own code, and a registration made there would
    // invalidate a loop over currentTargets.
    const std::vector<Target> targets = currentTargets;
    for (const Target& t : targets) {
        const engine::Transform* at = t.transform.Get();
        TargetScript* listener = t.targetScript.Get();
        if (!at || !listener || !OnTeams(teams, t.teamID)) continue;
        if ((at->Position() - position).SqrMagnitude() < radiusSqr) listener->HearSound(position);
    }
}

void ControllerScript::CreateSound(engine::Vector3 position, float radius) {
    const float radiusSqr = radius * radius;
    const std::vector<Target> targets = currentTargets;
    for (const Target& t : targets) {
        const engine::Transform* at = t.transform.Get();
        TargetScript* listener = t.targetScript.Get();
        if (at && listener && (at->Position() - position).SqrMagnitude() < radiusSqr) listener->HearSound(position);
    }
}

void ControllerScript::AddACoverSpot(engine::Vector3 p) { currentDynamicCoverSpots.push_back(p); }

void ControllerScript::RemoveACoverSpot(engine::Vector3 p) {
    // Drops a single matching claim, so when two bots hold the same point the other claim stands.
    // The caller must pass the point it added, give or take rounding.
    auto it = std::find_if(currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(),
                           [p](engine::Vector3 spot) { return engine::Vector3::Approximately(spot, p); });
    if (it != currentDynamicCoverSpots.end()) currentDynamicCoverSpots.erase(it);
}

bool ControllerScript::isDynamicCoverSpotCurrentlyUsed(engine::Vector3 p) const {
    return std::any_of(currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(), [&](engine::Vector3 spot) {
        return (spot - p).SqrMagnitude() < minDistForDynamicCoverSimilarity;
    });
}

void ControllerScript::AddParkourLink(ParkourNavLink& link) { parkourLinks.emplace_back(&link); }

bool ControllerScript::GetClosestParkourLink(engine::Vector3 p, engine::Ref<ParkourNavLink>& link) const {
    const engine::Ref<ParkourNavLink>* best = nullptr;
    float bestDistance = kNoLinkDistance;
    for (const engine::Ref<ParkourNavLink>& candidate : parkourLinks) {
        if (!candidate) continue;
        const float d = engine::Vector3::Distance(p, candidate->position);
        // Strictly nearer, so of two links at equal distance the one registered first is kept.
        if (d < bestDistance) {
            bestDistance = d;
            best = &candidate;
        }
    }
    if (!best) return false;
    link = *best;
    return true;
}

void SquadMemberSetter::Awake() {
    // Replaces the captain's list rather than adding to it; with no captain set nothing happens.
    if (CaptainScript* squad = captain.Get()) squad->squadMembers = squadMembers;
}

}  // namespace bots
