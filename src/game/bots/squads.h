#pragma once
// Squad play. A command centre placed in a level watches the area around the position it defends;
// when enemies of its target teams come in, it asks the bots of its own teams near the attack's
// starting point, one after another, to captain an attack. The captain hands each member of its
// squad an order: alternately flank along one of the centre's routes or suppress from one of its
// fire positions. The orders end once the area is free of enemies again. Nothing in the game places
// these components; only levels that want squads hold them.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/bots/custom_ai_behaviour.h"

namespace player {
class PlayerManager;
}

namespace bots {

class BaseScript;
class CaptainScript;
class CommandCenter;
class FlankBehaviour;
class FormationFollower;
class SuppressBehaviour;

/// A way round to the defended position, node by node.
class FlankingRoute : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> route;
    bool showPath = true;  ///< editor drawing of the route

    const std::vector<engine::Ref<engine::Transform>>& GetRoute() const { return route; }
};

/// Watches an area and starts and ends squad attacks on the enemies that enter it.
class CommandCenter : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> attackingStartingPos;  ///< centre of the area captains are sought in
    engine::Ref<engine::Transform> defendingStartingPos;  ///< centre of the watched area
    std::vector<engine::Ref<FlankingRoute>> flankingRoutes;
    std::vector<engine::Ref<engine::Transform>> suppressingPositions;
    float visualizationRadius = 0.5f;  ///< editor markers of the suppress positions
    std::vector<int> targetTeams;      ///< teams whose presence starts and ends a command
    std::vector<int> commandTeams;     ///< teams whose bots may captain
    float checkInterval = 1;           ///< seconds between checks
    float targetAreaRadius = 20;
    float commandAreaRadius = 50;
    bool showGizmos = true;
    float timeTillNextCheck = 1;  ///< seconds
    bool currentlyCommanding = false;
    engine::Ref<CaptainScript> currentCaptain;
    bool visualizeInfluenceSpheres = true;

    /// Counts down to the next check: a start while idle, an end while commanding.
    void Update() override;
    void TryToStartCommand();
    void TryToEndCommand();

private:
    /// An enemy of the target teams lies strictly within the watched area.
    bool EnemyInArea() const;
};

/// The bot that leads a squad and hands out its orders.
class CaptainScript : public engine::Behaviour {
public:
    std::vector<engine::Ref<FormationFollower>> squadMembers;
    engine::Ref<BaseScript> baseScript;  ///< the captain's brain, found at start
    engine::Ref<CommandCenter> currentCommandCenter;
    bool shouldCancelOrdersOnDeath = false;

    /// Finds the brain and follows the bot's death (OnAIDeath).
    void Start() override;
    void OnDestroy() override;

    /// Takes command when the bot is free to: hands out the orders and answers true.
    bool AskForCaptain(CommandCenter* center, const std::vector<engine::Ref<FlankingRoute>>& routes,
                       const std::vector<engine::Ref<engine::Transform>>& suppressPositions);
    /// Members alternately flank on a random route and suppress from the next free position.
    void DistributeOrders(const std::vector<engine::Ref<FlankingRoute>>& routes,
                          const std::vector<engine::Ref<engine::Transform>>& suppressPositions);
    void EndOrders();
    /// Ends the orders when the captain is set to cancel them on its death.
    void OnAIDeath();

private:
    engine::Ref<player::PlayerManager> deathSource_;  ///< the avatar hub whose death is followed
};

/// A bot that takes a captain's orders.
class FormationFollower : public engine::Behaviour {
public:
    bool canAcceptCommands = true;  ///< nothing reads it
    bool canFlank = true;
    bool canSuppress = true;
    engine::Ref<BaseScript> baseScript;  ///< the member's brain, found at start
    engine::Ref<FlankBehaviour> flankBehave;
    engine::Ref<SuppressBehaviour> suppressBehave;

    void Start() override;

    /// Walks the route as the brain's tactical behaviour.
    void Flank(const std::vector<engine::Ref<engine::Transform>>& route);
    /// Holds the position as the brain's tactical behaviour.
    void Suppress(engine::Transform* position);
    void EndOrders();

private:
    BaseScript* Brain();
};

/// A flank order: walks the route's nodes once, in order, then ends.
class FlankBehaviour : public CustomAIBehaviour {
public:
    bool haveANodeTarget = false;
    int currentPatrolIndex = 0;
    float minNodeDistSquared = 0;
    std::vector<engine::Ref<engine::Transform>> flankPositions;

    void AICycle() override;
    void SetNodes(const std::vector<engine::Ref<engine::Transform>>& nodes) { flankPositions = nodes; }
    /// The brain's patrol-node distance, squared.
    void SetMinNodeDistSquared();
};

/// A suppress order: goes to the position and fights from there until the orders end.
class SuppressBehaviour : public CustomAIBehaviour {
public:
    engine::Ref<engine::Transform> suppressPos;

    void SetTransformPos(engine::Transform* position);
};

}  // namespace bots
