#include "game/bots/interaction_behaviours.h"

#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/world_objects.h"

namespace bots {

void DynamicObject::StartDynamicObject(engine::Transform* target, const std::string& animation,
                                       const std::string& method, float waitTime) {
    // TODO: issue 7 stores the object and its use and clears the agent's stopping distance.
}

void DynamicObject::AICycle() {
    // TODO: issue 7 runs MoveToDynamicObject.
}

void DynamicObject::MoveToDynamicObject() {
    // TODO: issue 7
}

void DynamicObject::UseDynamicObject() {
    // TODO: issue 7
}

void DynamicObject::AffectDynamicObject() {
    // TODO: issue 7
}

void DynamicObject::EndDynamicObjectUsage() {
    // TODO: issue 7
}

void Parkour::Initiate() {
    CustomAIBehaviour::Initiate();
    // TODO: issue 7 switches the aim off and starts the move over the nearest link.
}

void Parkour::EachFrame() {
    // TODO: issue 7
}

void Parkour::OnEndBehaviour() {
    // TODO: issue 7
}

}  // namespace bots
