#pragma once
// NavmeshInterface: the bot's navigation agent behind the few operations that the brain and the
// behaviours use. Everything is virtual so that a scene may put a different walker in its place.
// Without an agent every question answers no (or zero) and every order is dropped.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class NavMeshAgent;
}

namespace bots {

class NavmeshInterface : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;  ///< the agent of the bot's object
    engine::Vector3 lastPos;                  ///< where the bot stood when initialised
    engine::Vector3 returnVel;                ///< nothing sets it: stays zero
    engine::Ref<engine::Transform> myTransform;

    /// Remembers the object's transform and position and takes its agent.
    virtual void Initialize(engine::SceneObject& object);
    /// Only while the agent is enabled.
    virtual void SetDestination(engine::Vector3 destination);
    /// Enabled, no path pending and no path left.
    virtual bool ReachedDestination();
    virtual bool PathPartial();
    virtual engine::Vector3 GetDesiredVelocity() { return returnVel; }
    virtual bool PathPending();
    virtual bool HasPath();
    /// The vertices of the scene's navigation mesh.
    virtual std::vector<engine::Vector3> GetNavmeshVertices();
    virtual void SetSpeed(float speed);
    virtual float GetSpeed();
    virtual void SetAcceleration(float acceleration);
    virtual float GetAcceleration();
    virtual void SetStoppingDistance(float distance);
    virtual float GetStoppingDistance();
    /// The path left while the agent is enabled, else 0.
    virtual float GetRemainingDistance();
    virtual bool OnNavmeshLink();
    virtual void CompleteOffMeshLink();
    /// Stops an enabled agent, then disables it.
    virtual void DisableAgent();
    /// Enables a disabled agent and lets it walk again.
    virtual void EnableAgent();
    virtual bool HaveOffMeshLinkInPath();
};

}  // namespace bots
