#include "game/bots/gun_script.h"

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/player/player_manager.h"
#include "game/weapons/raycastfire.h"

namespace bots {

void GunScript::Awake() {
    // TODO: issue 7 subscribes to the weapon and view changes, takes the registry's target mask
    // with "Trigger", defaults the grenade spawn, halves the cone and squares the distances.
}

void GunScript::Start() {
    // TODO: issue 7 starts WaitForMatch.
}

void GunScript::OnDestroy() {
    // TODO: issue 7 kills the firing cycle and drops the match subscriptions.
}

void GunScript::AssignTarget(engine::Transform* newTarget, engine::Transform* newLOSTarget) {
    targetTransform = newTarget;
    LOSTargetTransform = newLOSTarget;
    losTargetAvailable = newLOSTarget != nullptr;
    aware = true;
}

void GunScript::ChangeTargets(engine::Transform* newl, engine::Transform* newt) {
    LOSTargetTransform = newl;
    targetTransform = newt;
    losTargetAvailable = newl != nullptr;
}

void GunScript::EndEngage() {
    targetTransform = nullptr;
    aware = false;
}

void GunScript::SetEnemyBaseScript(BaseScript* x) { myAIBaseScript = x; }

void GunScript::OnGameStart() {
    // TODO: issue 7
}

void GunScript::OnGunChanged() {
    // TODO: issue 7
}

void GunScript::PlayerViewChanged(bool isFps) {
    // TODO: issue 7
}

void GunScript::OnPlayerLeft(player::PlayerManager& player) {
    // TODO: issue 7
}

engine::Sequence GunScript::WaitForMatch() {
    // TODO: issue 7
    co_return;
}

engine::Sequence GunScript::BulletFiringCycle() {
    // TODO: issue 7
    co_return;
}

void GunScript::Fire() {
    // TODO: issue 7
}

void GunScript::FireOneShot() {
    // TODO: issue 7
}

void GunScript::FireOneGrenade() {
    // TODO: issue 7
}

}  // namespace bots
