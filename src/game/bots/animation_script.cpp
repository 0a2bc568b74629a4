/*
 * Runs a bot's body actions as sequences: melee, using a dynamic object and crossing a link. Each
 * sets directionToFace and then waits, frame by frame, until Facing reports that the body has come
 * round; the sequences do not turn it themselves. References are looked up again after a wait,
 * because what they point to may be gone by then. The cover methods only record state.
 */
#include "game/bots/animation_script.h"

#include "engine/anim/animator.h"
#include "game/bots/base_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/rotate_to_aim_gun_script.h"

namespace bots {

AnimationScript::AnimationScript() { OnMessage("PlayDeathAnimation", &AnimationScript::PlayDeathAnimation); }

void AnimationScript::Start() {
    if (engine::Transform* body = myAIBodyTransform.Get()) {
        // Made a root so that the body no longer moves with its former parent.
        if (body->Parent()) body->SetParent(nullptr, true);
    } else {
        SetEnabled(false);
    }
    myTransform = &GetTransform();
    // Bots have no animator of their own: the component stays off until the brain enables it.
    if (!myBaseScript || !animator) {
        SetEnabled(false);
    } else {
        animator->speed = 1;
    }
}

void AnimationScript::OnEnable() { isVLerping = false; }

// Also ends the turning loop in StartMelee and skips its delay.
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

bool AnimationScript::Facing(float tolerance) const {
    const engine::Transform* body = myAIBodyTransform.Get();
    // A missing body counts as facing, so the loops that wait on this cannot hang without one.
    return !body || engine::Vector3::Angle(directionToFace, body->Forward()) <= tolerance;
}

void AnimationScript::FaceLevel(engine::Vector3 dir) {
    // Height is dropped so that it adds nothing to the angle: for a level body looking along z, a
    // target at (0, 3, 3) is 0 degrees off instead of 45.
    dir.y = 0;
    directionToFace = dir;
}

engine::Sequence AnimationScript::StartMelee() {
    // Aims afresh on each pass, since the target may move, and returns false once the brain, body
    // or target is gone, which ends the wait.
    auto aimAtTarget = [this] {
        const BaseScript* brain = myBaseScript.Get();
        const engine::Transform* body = myAIBodyTransform.Get();
        const engine::Transform* target = brain ? brain->targetTransform.Get() : nullptr;
        if (!body || !target) return false;
        FaceLevel(target->Position() - body->Position());
        return true;
    };
    aimAtTarget();
    while (isPlaying && aimAtTarget() && !Facing(maxAngleDeviation)) co_await engine::NextFrame();
    if (isPlaying && myAIBodyTransform) co_await engine::Seconds(meleeAnimationLength);
    // Reached on every way out of the loop, so the brain is told the melee is over even when the
    // target was lost.
    if (BaseScript* brain = myBaseScript.Get()) brain->StopMelee();
}

engine::Sequence AnimationScript::DynamicObjectAnimation(std::string transitionName, engine::Vector3 dir,
                                                         engine::Ref<DynamicObject> dynamicObjectScript,
                                                         float timeToWait) {
    FaceLevel(dir);
    while (!Facing(maxAngleDeviation)) co_await engine::NextFrame();
    currentlyRotating = false;
    co_await engine::Seconds(kDynamicObjectPause);
    if (DynamicObject* use = dynamicObjectScript.Get()) use->AffectDynamicObject();
    currentlyRotating = true;
    // Looked up a second time because the object may have been destroyed by its own effect.
    if (DynamicObject* use = dynamicObjectScript.Get()) use->EndDynamicObjectUsage();
}

void AnimationScript::Parkour(engine::Vector3 dir, const std::string& transitionName, engine::Vector3 lerPos) {
    onLink = true;
    if (RotateToAimGunScript* aim = rotateGunScript.Get()) aim->Deactivate();
    // Kept for any transition other than Vault and Leap.
    float tolerance = kDefaultLinkAngle;
    if (transitionName == "Vault") {
        tolerance = vaultMaxAngle;
    } else if (transitionName == "Leap") {
        tolerance = leapMaxAngle;
    }
    StartCoroutine(ParkourMove(dir, tolerance));
}

engine::Sequence AnimationScript::ParkourMove(engine::Vector3 dir, float tolerance) {
    isVLerping = true;
    co_await engine::Seconds(kParkourSettle);
    // Nothing else clears the flag before the bot's next respawn, so the move clears it itself.
    isVLerping = false;
    FaceLevel(dir);
    // Holds the move until the gun neither fires nor reloads; a missing gun counts as idle.
    auto gunBusy = [this] {
        const GunScript* gun = gunScript.Get();
        return gun && (gun->IsFiring() || gun->IsReloading());
    };
    while (!Facing(tolerance) || isVLerping || gunBusy()) co_await engine::NextFrame();
    currentlyRotating = false;
    currentlyRotating = true;
    // Cleared last, so the bot counts as on the link through the whole wait.
    onLink = false;
}

}  // namespace bots
