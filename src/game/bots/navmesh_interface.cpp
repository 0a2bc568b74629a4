/*
 * Passes movement orders and path questions on to the navigation agent that Initialize takes from
 * the bot's object. The reference is resolved again in each call that uses it, and a null result
 * ends the call before the agent is touched. Setting a destination, testing for arrival and
 * reading the distance left also need the agent enabled; the settings and the path and link
 * questions reach a disabled one too.
 */
#include "game/bots/navmesh_interface.h"

#include <cmath>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"

namespace bots {

void NavmeshInterface::Initialize(engine::SceneObject& object) {
    myTransform = &object.GetTransform();
    lastPos = object.GetTransform().Position();
    agent = object.GetComponent<engine::NavMeshAgent>();
}

void NavmeshInterface::SetDestination(engine::Vector3 destination) {
    if (engine::NavMeshAgent* a = agent.Get(); a && a->Enabled()) a->SetDestination(destination);
}

bool NavmeshInterface::ReachedDestination() {
    const engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->Enabled()) return false;
    const float left = a->remainingDistance();
    // A path still being computed has no meaningful distance yet, so a reading of 0 counts as
    // arrival only once nothing is pending. An infinite or NaN distance counts as not arrived.
    return std::isfinite(left) && left <= 0 && !a->pathPending();
}

bool NavmeshInterface::PathPartial() {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->pathStatus() == engine::NavMeshPathStatus::PathPartial;
}

bool NavmeshInterface::PathPending() {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->pathPending();
}

bool NavmeshInterface::HasPath() {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->hasPath();
}

std::vector<engine::Vector3> NavmeshInterface::GetNavmeshVertices() {
    // Asks the active mesh and not the agent, so it works before Initialize. The triangulation is
    // requested again on every call.
    return engine::NavMesh::Active().CalculateTriangulation().vertices;
}

void NavmeshInterface::SetSpeed(float speed) {
    if (engine::NavMeshAgent* a = agent.Get()) a->speed = speed;
}

float NavmeshInterface::GetSpeed() {
    const engine::NavMeshAgent* a = agent.Get();
    return a ? a->speed : 0;
}

void NavmeshInterface::SetAcceleration(float acceleration) {
    if (engine::NavMeshAgent* a = agent.Get()) a->acceleration = acceleration;
}

float NavmeshInterface::GetAcceleration() {
    const engine::NavMeshAgent* a = agent.Get();
    return a ? a->acceleration : 0;
}

void NavmeshInterface::SetStoppingDistance(float distance) {
    if (engine::NavMeshAgent* a = agent.Get()) a->stoppingDistance = distance;
}

float NavmeshInterface::GetStoppingDistance() {
    const engine::NavMeshAgent* a = agent.Get();
    return a ? a->stoppingDistance : 0;
}

float NavmeshInterface::GetRemainingDistance() {
    const engine::NavMeshAgent* a = agent.Get();
    // A 0 from here can also mean a missing or disabled agent; ReachedDestination tells these
    // apart from arrival.
    return a && a->Enabled() ? a->remainingDistance() : 0;
}

bool NavmeshInterface::OnNavmeshLink() {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->isOnOffMeshLink();
}

void NavmeshInterface::CompleteOffMeshLink() {
    if (engine::NavMeshAgent* a = agent.Get()) a->CompleteOffMeshLink();
}

void NavmeshInterface::DisableAgent() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a) return;
    // Stop is given while the agent is still enabled; an agent that is already off skips it.
    if (a->Enabled()) a->Stop();
    a->SetEnabled(false);
}

void NavmeshInterface::EnableAgent() {
    engine::NavMeshAgent* a = agent.Get();
    // An enabled agent is left as it is, so this does not resume one that was stopped without
    // being disabled.
    if (!a || a->Enabled()) return;
    a->SetEnabled(true);
    a->Resume();
}

bool NavmeshInterface::HaveOffMeshLinkInPath() {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->nextOffMeshLinkData().valid;
}

}  // namespace bots
