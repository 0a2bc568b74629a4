#include "game/bots/animation_script.h"

#include "game/bots/base_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/rotate_to_aim_gun_script.h"

namespace bots {

AnimationScript::AnimationScript() { OnMessage("PlayDeathAnimation", &AnimationScript::PlayDeathAnimation); }

void AnimationScript::Start() {
    // TODO: issue 7 detaches the body, takes the own transform and disables itself without a
    // brain or an animator.
}

void AnimationScript::OnEnable() { isVLerping = false; }

void AnimationScript::OnApplicationQuit() { isPlaying = false; }

void AnimationScript::StartAdvancedCover(engine::Vector3 standDir, int faceDir) {
    useAdvancedCover = true;
    coverFaceDirection = faceDir;
    coverStandDirection = standDir;
    enteredCover = false;
    startedFireCycle = false;
}

void AnimationScript::EndAdvancedCover() {
    useAdvancedCover = false;
    useCustomRotation = false;
    enteredCover = false;
}

engine::Sequence AnimationScript::StartMelee() {
    // TODO: issue 7
    co_return;
}

engine::Sequence AnimationScript::DynamicObjectAnimation(std::string transitionName, engine::Vector3 dir,
                                                         engine::Ref<DynamicObject> dynamicObjectScript,
                                                         float timeToWait) {
    // TODO: issue 7
    co_return;
}

void AnimationScript::Parkour(engine::Vector3 dir, const std::string& transitionName, engine::Vector3 lerPos) {
    // TODO: issue 7
}

}  // namespace bots
