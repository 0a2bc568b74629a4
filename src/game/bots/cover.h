#pragma once
// Fighting from cover. Level designers place cover nodes (objects tagged "Cover"); a bot that
// carries a cover finder asks it for a spot, from the nodes first and else from the walls nearby,
// and its cover behaviour walks to the spot, steps out to fire, re-checks once a second that the
// spot still hides it, leaves after a while, and charges the enemy when nothing hides it.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/bots/custom_ai_behaviour.h"

namespace bots {

class NavmeshInterface;

/// A hand-placed hiding point with the point to fire from beside it.
class CoverNodeScript : public engine::Behaviour {
public:
    /// Where the firing point lies: x along the node's forward, y along its up, z along its right.
    engine::Vector3 SightNodeOffSet{0, 1, 0};
    engine::Vector3 myPosition;                       ///< the hiding point, taken at start
    engine::Vector3 sightNodePosition;                ///< the firing point
    float nodeRadiusVisualization = 0.1f;             ///< size of the node's marker, for editing tools only
    bool alwaysDisplay = true;                        ///< editing tools draw the marker even when unselected
    int layerMask = 0;                                ///< obstacles for this node's tests (scene value)
    bool isActive = true;                             ///< only active nodes are valid cover
    bool occupied = false;                            ///< a bot holds this node
    bool isAdvancedCover = true;                      ///< the safety test also checks the angle to the enemy
    float coverNodeGroup = 0;                         ///< the combat-range search takes only its finder's group
    float angleForAdvancedCover = 100;                ///< degrees, the protected cone
    engine::Vector3 advancedCoverDirection{0, 0, 1};  ///< from the node towards its wall
    bool shouldAutoChooseDirection = true;
    float closestDistSoFar = 0;  ///< working value of the direction search
    int faceDir = 0;             ///< side of the firing point relative to the wall

    void Start() override;
    void SetPositions();
    /// Points advancedCoverDirection at the nearest wall along the node's four axes.
    void AutoSetCoverDirection();
    /// Takes `direction` as the current one when its wall is the nearest so far.
    void CompareDists(engine::Vector3 direction, engine::Vector3& current);
    void FindFaceDir();

    engine::Vector3 GetPosition() const { return myPosition; }
    engine::Vector3 GetSightNodePosition() const { return sightNodePosition; }
    bool isOccupied() const { return occupied; }
    void setOccupied(bool value) { occupied = value; }
    /// Active, hides the bot from `targetPos` and lets it fire from the firing point.
    bool ValidCoverCheck(engine::Vector3 targetPos) const;
    /// Still hides the bot from an enemy at `targetPos`.
    bool CheckForSafety(engine::Vector3 targetPos) const;
    /// Becomes valid after `delay` seconds (EnableThisNode).
    void ActivateNode(float delay);
    void DeActivateNode() { isActive = false; }

private:
    engine::Sequence EnableThisNode(float delay);
};

/// The result of a search: where to hide and where to fire from.
struct CoverData {
    bool foundCover = false;
    engine::Vector3 hidingPosition;
    engine::Vector3 firingPosition;
    bool isDynamicCover = false;
    engine::Ref<CoverNodeScript> coverNodeScript;  ///< none for a dynamic spot

    /// Not found.
    CoverData() = default;
    CoverData(bool foundCover, engine::Vector3 hidingPosition, engine::Vector3 firingPosition, bool isDynamicCover,
              engine::Ref<CoverNodeScript> coverNodeScript);
};

enum class CoverSeekMethods { RandomCover = 0, WithinCombatRange = 1, AdvanceTowardsTarget = 2 };
enum class DynamicCoverMethods { NavmeshScan = 0, Raycasts = 1 };

/// Finds a bot a spot to fight from.
class CoverFinderScript : public engine::Behaviour {
public:
    CoverSeekMethods currentCoverSeekMethod = CoverSeekMethods::WithinCombatRange;
    engine::Vector3 lastCoverPos;        ///< hiding position of the last spot chosen
    float minDistBetweenLastCover = 20;  ///< the mesh scan's threshold, against squared distances
    float minDistBetweenLastCoverSquared = 10;
    float minCoverDistFromEnemy = 10;
    float maxCoverDistFromEnemy = 50;
    float maxCoverDistSqrd = 0;   ///< set at start
    float minCoverDistSqrd = 0;   ///< set at start
    float maxDistToCover = 9999;  ///< starting bound of the combat-range search, squared distances
    float minDistToAdvance = 5;   ///< squared at start
    std::vector<engine::Ref<CoverNodeScript>> coverNodeScripts;  ///< the registry's, copied at start
    DynamicCoverMethods dynamicCoverSelectionMode = DynamicCoverMethods::Raycasts;
    bool shouldUseDynamicCover = true;
    bool useFirstDynamicCoverFound = true;
    float dynamicCoverMaxDistFromMe = 15;
    float dynamicCoverNodeHeightOffset = 0.3f;
    float dynamicCoverNodeFireOffset = 1.5f;
    float dynamicCoverWidthNeededToHide = 1.5f;
    float maxDistBehindDynamicCover = 5;
    bool useOnlyStaticCover = true;   ///< the mesh does not change: its vertices are read once
    float defendingDist = 20;         ///< with a key transform, cover lies this near it
    float defendingDistSquared = 20;  ///< set to defendingDist squared at start
    engine::Ref<engine::Transform> myTransform;
    int layerMask = 0;                   ///< the registry's obstacle mask, copied at start
    std::vector<engine::Vector3> verts;  ///< navigation-mesh vertices
    engine::Ref<NavmeshInterface> navI;
    int coverNodeGroup = 0;
    int angleBetweenCasts = 10;  ///< degrees between the rays of the fan
    float maxRayDist = 1000;
    float rayCastHeightOffGround = 0.1f;
    float distFromWallToBe = 1;

    void Start() override;

    CoverData FindCover(engine::Transform* target, engine::Transform* keyTransform = nullptr);
    CoverData FindStaticCover(engine::Transform* target, engine::Transform* keyTransform);
    CoverData FindCoverWithinCombatRange(engine::Vector3 targetPos, engine::Transform* keyTransform);
    CoverData FindRandomCover(engine::Vector3 targetPos, engine::Transform* keyTransform);
    CoverData FindDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform);
    /// The fan of rays at nearby walls.
    CoverData FindRaycastDynamicCover(engine::Vector3 targetPos, engine::Transform* keyTransform);
    /// So far away that no node is skipped for being near the last cover.
    void ResetLastCoverPos() { lastCoverPos = {100000, 100000, 100000}; }
};

/// Combat of the Tactical kind, every game bot's: fights from cover, or charges without any.
class Cover : public CustomAIBehaviour {
public:
    float maxTimeInCover = 10;
    float minTimeInCover = 5;
    bool foundDynamicCover = false;
    float minDistToTargetIfNotInCover = 5;  ///< squared at Initiate
    float maxTimeTilNoCoverCharge = 3;
    float timeTilNoCoverCharge = 0;

    void Initiate() override;
    void AICycle() override;
    /// Leaves cover.
    void OnEndBehaviour() override;
    /// Counts down to the charge while no cover is held, current or not.
    void Update() override;

    void SetCover(engine::Vector3 hidingPos, engine::Vector3 firingPos, bool isDynamic, CoverNodeScript* node);
    void LeaveCover();
    void NoCoverFindDest();

private:
    /// Holds a node or a dynamic spot.
    bool HoldsCover() const;
    engine::Sequence SetTimeToLeaveCover(float timeToLeave);

    /// Moves on at every LeaveCover, so that the leave timer of a spot already left stops.
    unsigned heldCoverCount_ = 0;
};

}  // namespace bots
