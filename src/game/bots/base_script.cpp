#include "game/bots/base_script.h"

#include "game/bots/animation_script.h"
#include "game/bots/cover.h"
#include "game/bots/custom_ai_behaviour.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/sound_script.h"
#include "game/bots/target_script.h"
#include "game/bots/world_objects.h"

namespace bots {

BaseScript::BaseScript() { OnMessage("SetWaveSpawner", &BaseScript::SetWaveSpawner); }

void BaseScript::Awake() {
    // TODO: issue 7 takes the own transform, draws the first dodge countdown, squares the melee and
    // sprint distances, sets up the walker, caps the idle speed and switches the aim off.
}

void BaseScript::Start() {
    // TODO: issue 7 starts StartBrain.
}

void BaseScript::LateUpdate() {
    // TODO: issue 7
}

void BaseScript::OnDestroy() {
    // TODO: issue 7 kills the cycle and drops its subscriptions.
}

void BaseScript::OnGameStart() {
    // TODO: issue 7
}

void BaseScript::OnAIDied() {
    // TODO: issue 7
}

void BaseScript::OnRoundCompleted() {
    // TODO: issue 7
}

void BaseScript::OnGameRestart() {
    // TODO: issue 7
}

void BaseScript::OnAIRespawned() {
    // TODO: issue 7
}

void BaseScript::KillAI() {
    // TODO: issue 7
}

void BaseScript::StartAiBehavior() {
    // TODO: issue 7
}

engine::Sequence BaseScript::AICycle() {
    // TODO: issue 7
    co_return;
}

engine::Sequence BaseScript::PerformanceAICycle() {
    // TODO: issue 7
    co_return;
}

void BaseScript::MoveAI() {
    // TODO: issue 7
}

void BaseScript::SetIdleBehaviour(CustomAIBehaviour* behaviour) {
    // TODO: issue 7
}

void BaseScript::SetCombatBehaviour(CustomAIBehaviour* behaviour) {
    // TODO: issue 7
}

void BaseScript::SetTacticalBehaviour(CustomAIBehaviour* behaviour) {
    // TODO: issue 7
}

void BaseScript::SetBehaviour() {
    // TODO: issue 7
}

void BaseScript::SetCurrentBehaviour(CustomAIBehaviour* behaviour) {
    // TODO: issue 7
}

void BaseScript::SetOverrideBehaviour(CustomAIBehaviour* behaviour, bool locking) {
    // TODO: issue 7
}

void BaseScript::KillOverrideBehaviour() {
    // TODO: issue 7
}

CustomAIBehaviour* BaseScript::GetIdleBehaviour() {
    // TODO: issue 7
    return nullptr;
}

CustomAIBehaviour* BaseScript::GetCombatBehaviour() {
    // TODO: issue 7
    return nullptr;
}

void BaseScript::GetDefaultBehaviours() {
    // TODO: issue 7
}

CustomAIBehaviour* BaseScript::GetNewBehaviour(AIBehaviour kind) {
    // TODO: issue 7 adds the kind's behaviour class and initiates it.
    return nullptr;
}

void BaseScript::SetMyTarget(engine::Transform* currentEnemyTransform, engine::Transform* losTargetTransform) {
    // TODO: issue 7
}

void BaseScript::RemoveMyTarget() {
    // TODO: issue 7
}

void BaseScript::StartEngage() {
    // TODO: issue 7
}

void BaseScript::EndEngage() {
    // TODO: issue 7
}

void BaseScript::SetSpeed(float speed) {
    // TODO: issue 7
}

void BaseScript::SetAlertSpeed() {
    // TODO: issue 7
}

void BaseScript::SetSprintSpeed() {
    // TODO: issue 7
}

void BaseScript::SetProperSpeed() {
    // TODO: issue 7
}

void BaseScript::CheckToSeeIfWeShouldDodge() {
    // TODO: issue 7
}

engine::Sequence BaseScript::WaitBetweenDodges() {
    // TODO: issue 7
    co_return;
}

engine::Sequence BaseScript::AttackInMelee() {
    // TODO: issue 7
    co_return;
}

void BaseScript::DealDamage(engine::Vector3 enemyPos) {}

void BaseScript::StopMelee() {
    // TODO: issue 7
}

void BaseScript::WarnOfGrenade(engine::Transform* grenade, float radius) {
    // TODO: issue 7
}

engine::Sequence BaseScript::HearSound(engine::Vector3 s) {
    // TODO: issue 7
    co_return;
}

bool BaseScript::SetDynamicObject(engine::Transform* newMovementObjectTransform, const std::string& newMethodToCall,
                                  const std::string& animation, bool requireEngaging, float waitTime) {
    // TODO: issue 7
    return false;
}

void BaseScript::StartParkour() {
    // TODO: issue 7
}

void BaseScript::StaggerAgent() {
    // TODO: issue 7
}

void BaseScript::ThrowGrenade(engine::SceneObject* grenade, engine::Vector3 tPos, engine::Transform* spawnPos) {
    // TODO: issue 7
}

bool BaseScript::CanStartCommand() const { return !isStaggered && !isDodging && !inParkour && !usingDynamicObject; }

void BaseScript::SetTargetObj(TargetScript* script) { myTargetScript = script; }

void BaseScript::SetOrigStoppingDistance() {
    // TODO: issue 7
}

bool BaseScript::HaveCover() const { return currentCoverNodeScript || foundDynamicCover; }

bool BaseScript::isCurrentlyActive() const { return Enabled(); }

std::vector<int> BaseScript::GetEnemyTeamIDs() const {
    if (const TargetScript* script = myTargetScript.Get()) return script->GetEnemyTeamIDs();
    return {};
}

engine::Vector3 BaseScript::GetEyePos() const {
    // TODO: issue 7
    return {};
}

void BaseScript::SetWaveSpawner(SpawnerScript* spawner) {
    spawnerScript = spawner;
    spawnerScriptExists = true;
}

engine::Sequence BaseScript::StartBrain() {
    // TODO: issue 7
    co_return;
}

}  // namespace bots
