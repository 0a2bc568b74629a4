/*
 * Links a behaviour to the brain on its own object and, when a level is set, installs it there;
 * ApplyBehaviour works through the link that Initiate fills, so Initiate must run first.
 */
#include "game/bots/custom_ai_behaviour.h"

#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"

namespace bots {

void CustomAIBehaviour::Start() { ApplyBehaviour(); }

void CustomAIBehaviour::Initiate() {
    BaseScript* brain = GetComponent<BaseScript>();
    if (!brain) return;
    baseScript = brain;
    gunScript = brain->gunScript;
    soundScript = brain->audioScript;
    rotateToAimGunScript = brain->headLookScript;
    animationScript = brain->animationScript;
    coverFinderScript = brain->coverFinderScript;
    myTransform = brain->myTransform;
    navI = brain->navI;
    // Without a registry the mask keeps its earlier value.
    if (const ControllerScript* registry = ControllerScript::currentController.Get().Get())
        layerMask = registry->layerMask;
}

void CustomAIBehaviour::KillBehaviour() {
    OnEndBehaviour();
    engine::Destroy(*this);
}

void CustomAIBehaviour::ApplyBehaviour() {
    if (behaveLevel == BehaviourLevel::None) return;
    Initiate();
    BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (behaveLevel == BehaviourLevel::Combat)
        brain->combatBehaviour = this;
    else
        brain->idleBehaviour = this;
    // The slot is filled either way; a brain that disallows overriding is just not asked to switch
    // now.
    if (brain->canOverrideBehaviour) brain->SetBehaviour();
}

}  // namespace bots
