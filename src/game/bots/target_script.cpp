#include "game/bots/target_script.h"

#include "game/bots/base_script.h"

namespace bots {

void TargetScript::Awake() {
    // TODO: issue 7 takes the defaults of the transforms and the holder, halves the field of view,
    // squares the notice distance and introduces itself to the brain.
}

void TargetScript::Start() {
    // TODO: issue 7 starts StartSenses.
}

void TargetScript::OnDestroy() {
    // TODO: issue 7 leaves the registry and the match controller.
}

void TargetScript::OnApplicationQuit() { isPlaying = false; }

void TargetScript::OnTeamAssigned(int teamId, const std::vector<int>& enemyTeamIds) {
    // TODO: issue 7 stores the teams and registers the avatar.
}

void TargetScript::SetNewTeam(int newTeam) {
    // TODO: issue 7
}

void TargetScript::StartSearchingTargets() {
    // TODO: issue 7
}

void TargetScript::StopTargetSearching() {
    // TODO: issue 7
}

void TargetScript::OnGameStart() {
    // TODO: issue 7
}

void TargetScript::UpdateEnemyAndAllyLists(const std::vector<Target>& allies, const std::vector<Target>& enemies) {
    // TODO: issue 7
}

void TargetScript::NoticeATarget(const Target& t) {
    // TODO: issue 7
}

void TargetScript::CheckIfWeStillHaveAwareness() {
    // TODO: issue 7
}

void TargetScript::ChooseTarget() {
    // TODO: issue 7
}

void TargetScript::CheckForLOSAwareness(bool shouldCheck360Degrees) {
    // TODO: issue 7
}

void TargetScript::AlertAlliesOfEnemy_Shout() {
    // TODO: issue 7
}

void TargetScript::HearSound(engine::Vector3 soundPos) {
    // TODO: issue 7
}

void TargetScript::WarnOfGrenade(engine::Transform* grenade, float radius) {
    // TODO: issue 7
}

bool TargetScript::UseDynamicObject(engine::Transform* t, const std::string& methodName,
                                    const std::string& animationName, bool requireEngaging, float waitTime) {
    // TODO: issue 7
    return false;
}

void TargetScript::ApplyDamage(float amount) {
    // TODO: issue 7
}

engine::Sequence TargetScript::StartSenses() {
    // TODO: issue 7
    co_return;
}

engine::Sequence TargetScript::LoSLoop() {
    // TODO: issue 7
    co_return;
}

engine::Sequence TargetScript::TargetSelectionLoop() {
    // TODO: issue 7
    co_return;
}

engine::Sequence TargetScript::SetTimeUntilNextSound() {
    // TODO: issue 7
    co_return;
}

}  // namespace bots
