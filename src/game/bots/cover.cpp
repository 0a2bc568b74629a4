#include "game/bots/cover.h"

#include <utility>

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/sound_script.h"

namespace bots {

// --- cover node ------------------------------------------------------------------------------------

void CoverNodeScript::Start() {
    // TODO: issue 7 runs SetPositions, AutoSetCoverDirection and FindFaceDir.
}

void CoverNodeScript::SetPositions() {
    // TODO: issue 7
}

void CoverNodeScript::AutoSetCoverDirection() {
    // TODO: issue 7
}

void CoverNodeScript::CompareDists(engine::Vector3 direction, engine::Vector3& current) {
    // TODO: issue 7
}

void CoverNodeScript::FindFaceDir() {
    // TODO: issue 7
}

bool CoverNodeScript::ValidCoverCheck(engine::Vector3 targetPos) const {
    // TODO: issue 7
    return false;
}

bool CoverNodeScript::CheckForSafety(engine::Vector3 targetPos) const {
    // TODO: issue 7
    return false;
}

void CoverNodeScript::ActivateNode(float delay) {
    // TODO: issue 7 starts EnableThisNode.
}

engine::Sequence CoverNodeScript::EnableThisNode(float delay) {
    // TODO: issue 7
    co_return;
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
    // TODO: issue 7 takes the brain's walker, the mesh's vertices, the squares and the registry's
    // mask and nodes.
}

CoverData CoverFinderScript::FindCover(engine::Transform* target, engine::Transform* keyTransform) {
    return FindStaticCover(target, keyTransform);
}

CoverData CoverFinderScript::FindStaticCover(engine::Transform* target, engine::Transform* keyTransform) {
    // TODO: issue 7
    return {};
}

CoverData CoverFinderScript::FindCoverWithinCombatRange(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    // TODO: issue 7
    return {};
}

CoverData CoverFinderScript::FindRandomCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    // TODO: issue 7
    return {};
}

CoverData CoverFinderScript::FindDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    // TODO: issue 7
    return {};
}

CoverData CoverFinderScript::FindRaycastDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform) {
    // TODO: issue 7
    return {};
}

// --- cover behaviour -------------------------------------------------------------------------------

void Cover::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 copies the brain's cover times and distance and fills the charge timer.
}

void Cover::AICycle() {
    // TODO: issue 7
}

void Cover::OnEndBehaviour() {
    // TODO: issue 7 runs LeaveCover.
}

void Cover::Update() {
    // TODO: issue 7
}

void Cover::SetCover(engine::Vector3 hidingPos, engine::Vector3 firingPos, bool isDynamic, CoverNodeScript* node) {
    // TODO: issue 7
}

void Cover::LeaveCover() {
    // TODO: issue 7
}

void Cover::NoCoverFindDest() {
    // TODO: issue 7
}

engine::Sequence Cover::SetTimeToLeaveCover(float timeToLeave) {
    // TODO: issue 7
    co_return;
}

}  // namespace bots
