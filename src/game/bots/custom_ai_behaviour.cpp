#include "game/bots/custom_ai_behaviour.h"

#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"

namespace bots {

void CustomAIBehaviour::Start() {
    // TODO: issue 7 runs ApplyBehaviour.
}

void CustomAIBehaviour::Initiate() {
    // TODO: issue 7 copies the brain's links and the registry's mask.
}

void CustomAIBehaviour::KillBehaviour() {
    // TODO: issue 7 ends the behaviour and destroys its component.
}

void CustomAIBehaviour::ApplyBehaviour() {
    // TODO: issue 7
}

}  // namespace bots
