#include "game/bots/rotate_to_aim_gun_script.h"

#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/player/player_manager.h"

namespace bots {

void RotateToAimGunScript::Awake() {
    // TODO: issue 7 disables the aim without a spine bone.
}

void RotateToAimGunScript::Start() {
    // TODO: issue 7 subscribes PlayerLeft and takes the performance-mode distance.
}

void RotateToAimGunScript::Update() {
    // TODO: issue 7 turns the body and tilts the aim toward the target.
}

void RotateToAimGunScript::OnDestroy() {
    // TODO: issue 7
}

void RotateToAimGunScript::SetTargetTransform(engine::Transform* x) {
    targetTransform = x;
    _targetTransformAvailable = x != nullptr;
}

void RotateToAimGunScript::PlayerLeft(player::PlayerManager& player) {
    // TODO: issue 7
}

}  // namespace bots
