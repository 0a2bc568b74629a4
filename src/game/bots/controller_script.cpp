#include "game/bots/controller_script.h"

#include <utility>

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

void ControllerScript::Awake() {
    // TODO: issue 7 becomes the scene's registry, tags its object, collects the cover nodes,
    // copies the performance mode and squares the similarity distance.
}

int ControllerScript::AddTarget(int teamID, engine::Transform* t, TargetScript* s) {
    // TODO: issue 7 registers the avatar and rebuilds the enemy lists.
    return 0;
}

void ControllerScript::RemoveTargetFromTargetList(int id) {
    // TODO: issue 7
}

void ControllerScript::UpdateAllEnemiesEnemyLists() {
    // TODO: issue 7
}

void ControllerScript::ChangeAgentsTeam(int id, int newTeam, bool updateLists) {
    // TODO: issue 7
}

std::vector<Target> ControllerScript::GetCurrentTargets() const {
    // TODO: issue 7
    return {};
}

std::vector<Target> ControllerScript::GetCurrentTargetsWithIDs(const std::vector<int>& teams) const {
    // TODO: issue 7
    return {};
}

std::vector<engine::Ref<engine::Transform>> ControllerScript::GetCurrentAIsWithIDs(
    const std::vector<int>& teams) const {
    // TODO: issue 7
    return {};
}

std::vector<Target> ControllerScript::GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius,
                                                                engine::Vector3 position) const {
    // TODO: issue 7
    return {};
}

bool ControllerScript::TargetOnTeamsInRadius(const std::vector<int>& teams, float radius,
                                             engine::Vector3 position) const {
    // TODO: issue 7
    return false;
}

void ControllerScript::CreateSound(engine::Vector3 position, float radius, const std::vector<int>& teams) {
    // TODO: issue 7
}

void ControllerScript::CreateSound(engine::Vector3 position, float radius) {
    // TODO: issue 7
}

void ControllerScript::AddACoverSpot(engine::Vector3 p) { currentDynamicCoverSpots.push_back(p); }

void ControllerScript::RemoveACoverSpot(engine::Vector3 p) {
    // TODO: issue 7 removes the first equal spot.
}

bool ControllerScript::isDynamicCoverSpotCurrentlyUsed(engine::Vector3 p) const {
    // TODO: issue 7
    return false;
}

void ControllerScript::AddParkourLink(ParkourNavLink& link) { parkourLinks.emplace_back(&link); }

bool ControllerScript::GetClosestParkourLink(engine::Vector3 p, engine::Ref<ParkourNavLink>& link) const {
    // TODO: issue 7
    return false;
}

void SquadMemberSetter::Awake() {
    if (CaptainScript* squad = captain.Get()) squad->squadMembers = squadMembers;
}

}  // namespace bots
