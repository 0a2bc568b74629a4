/*
 * Takes over a bot's movement, aim and gun while it uses something in the level, then hands them
 * back. DynamicObject walks by writing targetVector each cycle, and on arrival passes itself to
 * the animation, which calls back to affect the object. Its phases hang on the brain's
 * usingDynamicObject flag, which separates walking from using. Parkour does its work in Initiate,
 * then waits for the animation to leave the link before it settles the bot's position.
 */
#include "game/bots/interaction_behaviours.h"

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/world_objects.h"

namespace bots {

// ---- DynamicObject ----

void DynamicObject::StartDynamicObject(engine::Transform* target, const std::string& animation,
                                       const std::string& method, float waitTime) {
    movementTargetTransform = target;
    dynamicObjectAnimation = animation;
    methodToCall = method;
    timeToWait = waitTime;
    // Lets the bot walk right up to the object; EndDynamicObjectUsage restores the usual distance.
    if (NavmeshInterface* nav = navI.Get()) nav->SetStoppingDistance(0);
    if (BaseScript* brain = baseScript.Get()) brain->usingDynamicObject = false;
}

void DynamicObject::AICycle() { MoveToDynamicObject(); }

void DynamicObject::MoveToDynamicObject() {
    const engine::Transform* target = movementTargetTransform.Get();
    if (!target) {
        KillBehaviour();
        return;
    }
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    // The countdown gives navigation time to take up the new destination before its arrival report
    // counts. Starting from 5, the first six cycles see 5 down to 0, so the seventh is the
    // earliest that can begin the use.
    if (framesUntilCanReachObject < 0 && navI->ReachedDestination() && !brain->usingDynamicObject) {
        UseDynamicObject();
    } else if (!brain->usingDynamicObject) {
        targetVector = target->Position();
    }
    framesUntilCanReachObject -= 1;
}

void DynamicObject::UseDynamicObject() {
    BaseScript* brain = baseScript.Get();
    const engine::Transform* target = movementTargetTransform.Get();
    if (!brain || !target) return;
    // Speed, aim and gun are all taken away here, so each way out of a use has to pass through
    // EndDynamicObjectUsage to get them back.
    navI->SetSpeed(0);
    if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) aim->Deactivate();
    if (GunScript* gun = gunScript.Get()) gun->SetCanCurrentlyFire(false);
    // Set before the animation starts, so that a use that ends at once still finds the bot busy
    // and gives it back its speed and gun.
    brain->usingDynamicObject = true;
    if (AnimationScript* anim = animationScript.Get()) {
        StartCoroutine(anim->DynamicObjectAnimation(dynamicObjectAnimation, target->Forward(),
                                                    engine::Ref<DynamicObject>(this), timeToWait));
    }
}

void DynamicObject::AffectDynamicObject() {
    if (const engine::Transform* target = movementTargetTransform.Get()) target->Object().SendMessage(methodToCall);
}

void DynamicObject::EndDynamicObjectUsage() {
    // Restores only what UseDynamicObject took. Ending before arrival, or a second time, skips
    // this block and just kills the behaviour.
    if (BaseScript* brain = baseScript.Get(); brain && brain->usingDynamicObject) {
        brain->SetProperSpeed();
        brain->SetOrigStoppingDistance();
        brain->usingDynamicObject = false;
        if (GunScript* gun = gunScript.Get()) gun->SetCanCurrentlyFire(true);
        movementTargetTransform = nullptr;
    }
    KillBehaviour();
}

// ---- Parkour ----

void Parkour::Initiate() {
    CustomAIBehaviour::Initiate();
    if (!baseScript) return;
    if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) {
        // Remembered before it is switched off, so that OnEndBehaviour doesn't turn on aiming that
        // was off beforehand.
        origRotateToAimGun = aim->isEnabled;
        aim->isEnabled = false;
    }
    const ControllerScript* controller = ControllerScript::currentController.Get().Get();
    // Leaving here or at the next check keeps started false, and OnEndBehaviour then moves nothing
    // but still restores the aim.
    if (!controller || !controller->GetClosestParkourLink(GetTransform().Position(), linkObj)) return;
    const ParkourNavLink* link = linkObj.Get();
    AnimationScript* anim = animationScript.Get();
    if (!link || !link->destTransform || !anim) return;
    started = true;
    // The first argument is an offset, not a place: a link at (2, 0, 0) leading to (2, 1, 3) gives
    // (0, 1, 3).
    anim->Parkour(link->destTransform->Position() - link->position, link->animString, link->position);
}

void Parkour::EachFrame() {
    const AnimationScript* anim = animationScript.Get();
    if (!anim || !anim->onLink) KillBehaviour();
}

void Parkour::OnEndBehaviour() {
    if (started) {
        // Only a crossing that began has a mesh link to complete and a new position to adopt.
        if (NavmeshInterface* nav = navI.Get()) nav->CompleteOffMeshLink();
        const AnimationScript* anim = animationScript.Get();
        // The animated body has travelled across the link, so the bot's own transform is brought
        // to where it ended up.
        if (const engine::Transform* body = anim ? anim->myAIBodyTransform.Get() : nullptr)
            myTransform->SetPositionAndRotation(body->Position(), body->Rotation());
    }
    // Cleared even if no crossing began, because GunScript holds its fire for as long as this is
    // set.
    if (BaseScript* brain = baseScript.Get()) brain->inParkour = false;
    if (origRotateToAimGun)
        if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) aim->Activate();
}

}  // namespace bots
