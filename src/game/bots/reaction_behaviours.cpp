#include "game/bots/reaction_behaviours.h"

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"

namespace bots {

void Dodge::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 saves the agent's stopping distance and acceleration.
}

void Dodge::AICycle() {
    // TODO: issue 7
}

void Dodge::OnEndBehaviour() {
    // TODO: issue 7
}

engine::Sequence Dodge::DodgeSequence() {
    // TODO: issue 7
    co_return;
}

void InvestigateSound::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 copies the brain's radius.
}

void InvestigateSound::AICycle() {
    // TODO: issue 7
}

void InvestigateSound::OnEndBehaviour() {
    // TODO: issue 7 removes the component.
}

void RunAwayFromGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 picks a reachable point out of the grenade's reach.
}

void RunAwayFromGrenade::AICycle() {
    // TODO: issue 7
}

void Stagger::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 starts StaggerSequence when there is room behind the bot.
}

void Stagger::OnEndBehaviour() {
    // TODO: issue 7
}

engine::Sequence Stagger::StaggerSequence() {
    // TODO: issue 7
    co_return;
}

void ThrowGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 starts TossSequence.
}

void ThrowGrenade::OnEndBehaviour() {
    // TODO: issue 7
}

void ThrowGrenade::OnDestroy() {
    // TODO: issue 7
}

engine::Sequence ThrowGrenade::TossSequence() {
    // TODO: issue 7
    co_return;
}

}  // namespace bots
