#pragma once
// The bots' view of a match: the scene's registry of everything bots may see, the record of one
// registered avatar, and the small scene component that gives a squad captain its members.

#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace bots {

class TargetScript;
class CoverNodeScript;
class ParkourNavLink;
class CaptainScript;
class FormationFollower;

/// One avatar as the registry knows it: its id, its team and the point bots look at.
struct Target {
    int uniqueIdentifier = 0;                  ///< issued by the registry
    int teamID = 0;                            ///< the avatar's team
    engine::Ref<engine::Transform> transform;  ///< the point bots look at and measure to
    engine::Ref<TargetScript> targetScript;    ///< the component that registered it

    Target() = default;
    Target(int uniqueIdentifier, int teamID, engine::Ref<engine::Transform> transform,
           engine::Ref<TargetScript> targetScript);
};

/// The one registry of a maze scene with bots: every avatar bots may see, answers to team and
/// radius queries, sounds spread to listeners, the dynamic cover spots in use and the parkour links.
class ControllerScript : public engine::Behaviour {
public:
    /// The scene's registry, set when its object is created.
    static engine::Static<engine::Ref<ControllerScript>> currentController;
    /// `usePerformanceMode` as it was when the registry was created; brains pick their cycle by it.
    static engine::Static<bool> pMode;
    /// The registry object's tag, and the tag of the scene objects that hold cover nodes.
    static constexpr const char* kTag = "AI Controller";
    static constexpr const char* kCoverTag = "Cover";
    /// Farther than any link: the nearest-link search starts from it.
    static constexpr float kNoLinkDistance = 1e12f;

    std::vector<engine::Ref<CoverNodeScript>> coverNodeScripts;  ///< one per object tagged "Cover"
    std::vector<Target> currentTargets;                          ///< in registration order
    int currentID = 0;                                           ///< the last id issued
    std::vector<engine::Vector3> currentDynamicCoverSpots;       ///< claimed as dynamic cover
    float minDistForDynamicCoverSimilarity = 3;                  ///< squared once created
    int layerMask = 0;                                           ///< layers that block sight and fire (scene value)
    int targetLayerMask = 0;                                     ///< layers of hittable bodies (scene value)
    bool usePerformanceMode = false;
    std::vector<engine::Ref<ParkourNavLink>> parkourLinks;  ///< filled as the links wake

    /// Becomes the scene's registry, tags its object, collects the cover nodes of the objects
    /// tagged "Cover" as they are now, copies the performance mode and squares the similarity.
    void Awake() override;

    /// Registers an avatar under the next id and rebuilds every enemy list; returns the id.
    int AddTarget(int teamID, engine::Transform* t, TargetScript* s);
    /// Drops every registration whose script reports `id` (an avatar given a team twice holds two),
    /// then rebuilds the enemy lists; an unknown id changes nothing.
    void RemoveTargetFromTargetList(int id);
    /// Hands every registered script its allies and enemies anew.
    void UpdateAllEnemiesEnemyLists();
    /// Moves the targets registered under `id` to `newTeam`.
    void ChangeAgentsTeam(int id, int newTeam, bool updateLists = true);

    std::vector<Target> GetCurrentTargets() const;
    /// The targets of these teams whose priority is 0 or more, in registration order.
    std::vector<Target> GetCurrentTargetsWithIDs(const std::vector<int>& teams) const;
    std::vector<engine::Ref<engine::Transform>> GetCurrentAIsWithIDs(const std::vector<int>& teams) const;
    std::vector<Target> GetCurrentAIsWithinRadius(const std::vector<int>& teams, float radius,
                                                  engine::Vector3 position) const;
    bool TargetOnTeamsInRadius(const std::vector<int>& teams, float radius, engine::Vector3 position) const;

    /// Listeners of these teams closer than `radius` hear a sound at `position`, once each.
    void CreateSound(engine::Vector3 position, float radius, const std::vector<int>& teams);
    /// Every listener closer than `radius` hears it.
    void CreateSound(engine::Vector3 position, float radius);

    int GetLayerMask() const { return layerMask; }
    const std::vector<engine::Ref<CoverNodeScript>>& GetCovers() const { return coverNodeScripts; }

    void AddACoverSpot(engine::Vector3 p);
    void RemoveACoverSpot(engine::Vector3 p);
    bool isDynamicCoverSpotCurrentlyUsed(engine::Vector3 p) const;

    void AddParkourLink(ParkourNavLink& link);
    /// The link nearest `p`; false, with `link` untouched, when there is none.
    bool GetClosestParkourLink(engine::Vector3 p, engine::Ref<ParkourNavLink>& link) const;
};

/// Hands a squad its captain's member list when the scene starts.
class SquadMemberSetter : public engine::Behaviour {
public:
    engine::Ref<CaptainScript> captain;
    std::vector<engine::Ref<FormationFollower>> squadMembers;

    void Awake() override;
};

}  // namespace bots
