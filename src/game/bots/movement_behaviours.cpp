#include "game/bots/movement_behaviours.h"

#include "game/bots/base_script.h"
#include "game/bots/navmesh_interface.h"

namespace bots {

void ChargeTarget::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 squares the brain's distance.
}

void ChargeTarget::AICycle() {
    // TODO: issue 7
}

void Skirmish::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 copies the brain's skirmish settings.
}

void Skirmish::AICycle() {
    // TODO: issue 7
}

void Skirmish::OnEndBehaviour() { haveADestTarget = false; }

void Search::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 copies the brain's radius.
}

void Search::AICycle() {
    // TODO: issue 7
}

void Patrol::AICycle() {
    // TODO: issue 7
}

void Wander::AICycle() {
    // TODO: issue 7
}

void MoveToTransform::AICycle() {
    // TODO: issue 7
}

}  // namespace bots
