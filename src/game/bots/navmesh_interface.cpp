#include "game/bots/navmesh_interface.h"

#include "engine/nav/nav_agent.h"

namespace bots {

void NavmeshInterface::Initialize(engine::SceneObject& object) {
    // TODO: issue 7 takes the object's transform, its position and its agent.
}

void NavmeshInterface::SetDestination(engine::Vector3 destination) {
    // TODO: issue 7
}

bool NavmeshInterface::ReachedDestination() {
    // TODO: issue 7
    return false;
}

bool NavmeshInterface::PathPartial() {
    // TODO: issue 7
    return false;
}

bool NavmeshInterface::PathPending() {
    // TODO: issue 7
    return false;
}

bool NavmeshInterface::HasPath() {
    // TODO: issue 7
    return false;
}

std::vector<engine::Vector3> NavmeshInterface::GetNavmeshVertices() {
    // TODO: issue 7 reads the scene mesh's triangulation.
    return {};
}

void NavmeshInterface::SetSpeed(float speed) {
    // TODO: issue 7
}

float NavmeshInterface::GetSpeed() {
    // TODO: issue 7
    return 0;
}

void NavmeshInterface::SetAcceleration(float acceleration) {
    // TODO: issue 7
}

float NavmeshInterface::GetAcceleration() {
    // TODO: issue 7
    return 0;
}

void NavmeshInterface::SetStoppingDistance(float distance) {
    // TODO: issue 7
}

float NavmeshInterface::GetStoppingDistance() {
    // TODO: issue 7
    return 0;
}

float NavmeshInterface::GetRemainingDistance() {
    // TODO: issue 7
    return 0;
}

bool NavmeshInterface::OnNavmeshLink() {
    // TODO: issue 7
    return false;
}

void NavmeshInterface::CompleteOffMeshLink() {
    // TODO: issue 7
}

void NavmeshInterface::DisableAgent() {
    // TODO: issue 7
}

void NavmeshInterface::EnableAgent() {
    // TODO: issue 7
}

bool NavmeshInterface::HaveOffMeshLinkInPath() {
    // TODO: issue 7
    return false;
}

}  // namespace bots
