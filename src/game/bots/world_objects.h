#pragma once
// Things a level places to shape the bots' world: the links bots leap or vault across, objects
// whose worth as a target grows with the bots near them, the spawner that sends bots in waves, a
// timed team switch and a one-shot noise. Each acts only where a scene or a template holds it.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"

namespace bots {

class TargetScript;

/// A leap or vault beside an off-mesh link of the navigation mesh. When it wakes it takes its
/// start from its own position and its end from the link beside it, and joins the registry.
class ParkourNavLink : public engine::Behaviour {
public:
    enum class AnimType { Leap = 1, Vault = 2 };

    AnimType animtype = AnimType::Leap;
    engine::Vector3 position;                      ///< the link's start
    engine::Ref<engine::Transform> destTransform;  ///< the link's end
    std::string animString;                        ///< "Leap" or "Vault"
    bool visualize = true;                         ///< editor marker
    float visualizationRadius = 0.5f;              ///< editor marker

    void Awake() override;
    AnimType GetAnimationType() const { return animtype; }
};

/// Lowers its target out of every team query unless bots of the watched teams stand near it; each
/// such bot makes it worth more. Recomputed every `cycleTime` seconds.
class AdjustPriorityScript : public foundation::BehaviourBase {
public:
    float cycleTime = 2;  ///< seconds
    float curCycleTime = 0;
    std::vector<int> teamNumbersToLookFor;  ///< empty: the target's own team
    float radiusToIncreasePriority = 5;
    float radiusToIncreasePrioritySqr = 0;
    int amountToIncreasePerTargetFound = 2;
    engine::Ref<TargetScript> targetScript;  ///< the target script beside it
    bool showRadius = false;                 ///< editor marker
    bool alwaysShow = false;                 ///< editor marker
    int newPriority = -1;

    void Awake() override;
    void Update() override;
    void UpdatePriority();
    void SetRadiusToIncrease(float radius) { radiusToIncreasePrioritySqr = radius * radius; }
};

/// One wave of a spawner: the templates it creates, in order.
struct Wave {
    std::vector<engine::Ref<engine::SceneObject>> agents;
};

/// Sends bots into the level in waves: a wave starts once the previous one has no agents left and
/// the wait between waves has run out; after the last wave it stops.
class SpawnerScript : public engine::Behaviour {
public:
    std::vector<Wave> waves;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int currentWave = 0;
    int enemiesLeft = 0;
    bool spawnerActive = true;
    float timeTilNextWave = 0;      ///< seconds
    float timeBeforeFirstWave = 1;  ///< seconds
    float timeBetweenWaves = 3;     ///< seconds
    float spawnPointDiameter = 10;  ///< agents land this wide around their point

    void Start() override;
    void Update() override;
    /// Creates every agent of the current wave around a random spawn point each.
    void StartWave();
    /// One agent of the wave is gone; the last one ends the wave.
    void AgentDied();
    /// Ends the wave whatever is left of it.
    void EndWave();
};

/// Moves a target to another team once, `timeToWait` seconds after the scene starts.
class TeamChanger : public engine::Behaviour {
public:
    engine::Ref<TargetScript> targetScriptToChange;
    float timeToWait = 5;  ///< seconds
    int newTeam = 10;

    void Update() override;
};

/// A noise when the scene starts: bots of the listed teams within the radius hear it.
class SoundMaker : public engine::Behaviour {
public:
    float radius = 40;
    std::vector<int> teamsThatShouldHear;
    int delayTime = 1;  ///< kept for the level data; the noise is made at start

    void Start() override;
};

}  // namespace bots
