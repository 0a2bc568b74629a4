#pragma once
// An agent that walks its object over the navigation mesh. Added at run time; it snaps to the mesh
// when it is enabled (which includes being added to a live object) and whenever its position is
// written from outside (a respawn), and then moves its transform itself each frame. It turns to
// face where it walks unless `updateRotation` is off; yaw written from outside is taken as the new
// heading. Disabling drops the path; every setter stays safe while disabled.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/object.h"

namespace engine {

class OffMeshLink;

/// An off-mesh link on an agent's way, oriented the way the agent crosses it.
struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos, endPos;
    Ref<OffMeshLink> offMeshLink;  ///< null for a link added to the builder by hand
    Ref<Transform> endTransform;   ///< the link's own end transform, whichever way it is crossed
};

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;        ///< metres per second, top walking speed
    float acceleration = 8;    ///< metres per second squared, 0..10000
    float angularSpeed = 120;  ///< degrees per second, 0..100000
    /// Metres of path left when the agent halts, counted once no corner remains between it and
    /// the destination.
    float stoppingDistance = 0;
    float radius = 0.5f;  ///< metres, for avoiding other agents
    float height = 2;     ///< metres
    /// 0..99; the higher, the more readily this agent gives way to others.
    int avoidancePriority = 50;
    bool updateRotation = true;
    /// Crosses off-mesh links by itself; otherwise it waits on the link for CompleteOffMeshLink.
    bool autoTraverseOffMeshLink = true;
    /// Holds still with its path kept; Resume walks on.
    bool isStopped = false;

    /// Plans a path towards `target`; a target off the mesh or out of reach gives a partial path to
    /// the nearest point. False (and nothing changes) while disabled or off the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return rt_.destination; }
    void Stop() { isStopped = true; }
    void Resume() { isStopped = false; }
    /// Forgets the path; the agent slows to a halt.
    void ResetPath();
    /// Moves to the mesh point nearest `position` and plans again towards the destination, if any.
    /// False when no mesh point is near.
    bool Warp(Vector3 position);
    /// Ends the link the agent stands on: it is placed at the link's end and walks on.
    void CompleteOffMeshLink();

    /// Metres of path left to the end of the path (not to the stopping point); exactly 0 once there
    /// and while there is no path.
    float remainingDistance() const { return rt_.remaining; }
    Vector3 velocity() const { return rt_.velocity; }
    /// The velocity the path asks for before avoidance and acceleration.
    Vector3 desiredVelocity() const { return rt_.desiredVelocity; }
    /// Where the agent stands on the mesh (the transform follows it).
    Vector3 nextPosition() const { return rt_.position; }
    /// A destination is waiting for the agent to reach a mesh.
    bool pathPending() const { return rt_.pending; }
    /// A path is held: from planning until it is reset, the agent warped away or disabled.
    bool hasPath() const { return rt_.hasPath; }
    /// The mesh changed under the path; the next step plans it again.
    bool isPathStale() const { return rt_.stale; }
    NavMeshPathStatus pathStatus() const { return rt_.status; }
    /// The corners still ahead, from the agent to the end.
    const NavMeshPath& path() const { return rt_.path; }
    bool isOnNavMesh() const { return rt_.crowdIndex >= 0; }
    bool isOnOffMeshLink() const { return rt_.link.valid; }
    OffMeshLinkData currentOffMeshLinkData() const { return rt_.link; }
    /// The first link ahead on the path, not counting one being crossed.
    OffMeshLinkData nextOffMeshLinkData() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Run-time state, kept by the navigation service. A copy of an agent starts afresh.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this; }

        int crowdIndex = -1;
        std::uint64_t meshVersion = 0;
        Vector3 position, velocity, desiredVelocity;
        Vector3 written;  ///< the position last written to the transform
        bool wroteOnce = false;
        Vector3 destination;
        bool wantsDestination = false;  ///< a destination has been set and not reset
        bool pending = false, hasPath = false, stale = false, arrived = false;
        NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
        NavMeshPath path;
        float remaining = 0;
        OffMeshLinkData link;  ///< the link being crossed
        bool linkReachedStart = false;
        Vector3 linkLanding;  ///< the mesh point the link lands on
    };
    Runtime& State() { return rt_; }

private:
    Runtime rt_;
};

}  // namespace engine
