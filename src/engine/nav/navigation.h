#pragma once
// The device's navigation: the mesh of the loaded scene and the crowd of agents walking on it.
// Agents step once a frame after Update (OnAnimate), by the scaled frame time, in the order they
// were enabled, so a given seed and input give the same walk every run.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_mesh.h"

struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class Scene;

class Navigation : public Service {
public:
    Navigation();
    ~Navigation() override;

    /// The device's navigation, added on first use.
    static Navigation& Of(Device& device);
    static Navigation& Current() { return Of(Device::Current()); }

    NavMesh& Mesh() { return *mesh_; }
    /// Installs a new mesh for the active scene; agents leave the old one and join this one where
    /// they stand, keeping their destinations. It is dropped when that scene unloads.
    void SetMesh(std::unique_ptr<NavMesh> mesh);

    /// Most agents that walk at once; more are refused (they stand still).
    static constexpr int MaxAgents = 128;

    // ---- engine use: agents join while enabled ----
    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);

    void OnAnimate() override;
    void OnSceneUnloaded() override;

    struct Crowd;
    Crowd& CrowdState() { return *crowd_; }

    /// Snaps an agent onto the mesh near `where` (joining the crowd if need be) and, when it has a
    /// destination and `plan` is set, plans to it again. False when no mesh point is near.
    bool Place(NavMeshAgent& agent, Vector3 where, bool plan);
    /// Plans the agent's path to its destination now.
    void Plan(NavMeshAgent& agent);
    /// Puts an agent on a link at the link's end.
    void CompleteLink(NavMeshAgent& agent);

private:
    void RebuildCrowd();
    void PreStep(NavMeshAgent& agent, float dt);
    void PostStep(NavMeshAgent& agent, float dt);
    void CrossLink(NavMeshAgent& agent, dtCrowdAgent& ag, float dt);
    void Arrive(NavMeshAgent& agent);
    void Write(NavMeshAgent& agent);

    std::unique_ptr<NavMesh> mesh_;
    Scene* meshScene_ = nullptr;
    std::unique_ptr<Crowd> crowd_;
    std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace engine
