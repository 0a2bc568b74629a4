/*
 * Holds small scene helpers for the bots. The parkour link, the priority adjuster and the sound
 * maker work through the current ControllerScript and skip that part when there is none. The
 * spawner runs a loop with its agents: it creates a wave, passes itself to each agent by message,
 * and counts the AgentDied calls that come back; the last one moves it to the next wave and starts
 * the pause.
 */
#include "game/bots/world_objects.h"

#include <any>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/nav/off_mesh_link.h"
#include "game/bots/controller_script.h"
#include "game/bots/target_script.h"

namespace bots {

namespace {

ControllerScript* Registry() { return ControllerScript::currentController.Get().Get(); }

}  // namespace

// --- parkour link ----------------------------------------------------------------------------

void ParkourNavLink::Awake() {
    position = GetTransform().Position();
    if (auto* link = GetComponent<engine::OffMeshLink>()) destTransform = link->endTransform;
    if (ControllerScript* registry = Registry()) registry->AddParkourLink(*this);
    switch (animtype) {
        case AnimType::Vault:
            animString = "Vault";
            break;
        case AnimType::Leap:
            animString = "Leap";
            break;
    }
}

// --- priority adjuster -----------------------------------------------------------------------

void AdjustPriorityScript::Awake() {
    targetScript = GetComponent<TargetScript>();
    // An empty list means the object's own team.
    if (teamNumbersToLookFor.empty() && targetScript) teamNumbersToLookFor = {targetScript->myTeamID};
    // Squared once so that the distance test needs no root: radius 5 is compared as 25. A radius
    // changed after Awake has no effect.
    radiusToIncreasePrioritySqr = radiusToIncreasePriority * radiusToIncreasePriority;
}

void AdjustPriorityScript::Update() {
    curCycleTime -= engine::Time::Delta();
    if (curCycleTime < 0) {
        UpdatePriority();
        curCycleTime = cycleTime;
    }
}

void AdjustPriorityScript::UpdatePriority() {
    TargetScript* target = targetScript.Get();
    ControllerScript* registry = Registry();
    if (!target || !registry) return;
    // Out of the queries first, so that the object never counts itself as a bot near it.
    target->targetPriority = -1;
    const engine::Vector3 here = myTransform().Position();
    // Counting starts below zero, so with an amount of 1 no bot gives -1, one gives 0 and two give
    // 1. Only a result above zero makes the registry refresh the enemy lists.
    newPriority = -1;
    for (const engine::Ref<engine::Transform>& near : registry->GetCurrentAIsWithIDs(teamNumbersToLookFor)) {
        if (!near) continue;
        if ((near->Position() - here).SqrMagnitude() < radiusToIncreasePrioritySqr)
            newPriority += amountToIncreasePerTargetFound;
    }
    target->targetPriority = static_cast<float>(newPriority);
    if (newPriority > 0) registry->UpdateAllEnemiesEnemyLists();
}

// --- wave spawner ----------------------------------------------------------------------------

void SpawnerScript::Start() { timeTilNextWave = timeBeforeFirstWave; }

void SpawnerScript::Update() {
    // The index does not move when a wave starts, so the count of living agents is what holds back
    // another start until AgentDied advances it.
    if (spawnerActive && timeTilNextWave < 0 && enemiesLeft < 1 && currentWave < static_cast<int>(waves.size()))
        StartWave();
    timeTilNextWave -= engine::Time::Delta();
}

void SpawnerScript::StartWave() {
    if (spawnPoints.empty() || currentWave < 0 || currentWave >= static_cast<int>(waves.size())) return;
    // A copy: an agent's own start-up may hand this spawner new waves.
    const std::vector<engine::Ref<engine::SceneObject>> agents = waves[static_cast<std::size_t>(currentWave)].agents;
    for (const engine::Ref<engine::SceneObject>& agent : agents) {
        const int index = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
        engine::Transform* point = spawnPoints[static_cast<std::size_t>(index)].Get();
        if (!agent || !point) continue;
        const float r1 = engine::Random::Value();
        const float r2 = engine::Random::Value();
        // The random values are centred on zero: with diameter 4, a value of 0.75 shifts the agent
        // by 1 unit. The area is a square, at the point's own height.
        const engine::Vector3 at =
            point->Position() + engine::Vector3{(r1 - 0.5f) * spawnPointDiameter, 0, (r2 - 0.5f) * spawnPointDiameter};
        engine::SceneObject& created = engine::Instantiate(*agent, at, point->Rotation());
        created.SendMessage("SetWaveSpawner", std::any(this));
        // Counts only agents really created, so an empty agent or point reference does not leave
        // the wave waiting for a death that cannot come.
        ++enemiesLeft;
    }
}

void SpawnerScript::AgentDied() {
    --enemiesLeft;
    if (enemiesLeft <= 0) {
        ++currentWave;
        timeTilNextWave = timeBetweenWaves;
    }
}

void SpawnerScript::EndWave() {
    ++currentWave;
    timeTilNextWave = timeBetweenWaves;
}

// --- team changer ----------------------------------------------------------------------------

void TeamChanger::Update() {
    timeToWait -= engine::Time::Delta();
    if (timeToWait >= 0) return;
    if (TargetScript* target = targetScriptToChange.Get()) target->SetNewTeam(newTeam);
    // Disabling ends the updates, so the change is tried once, even when no target is set.
    SetEnabled(false);
}

// --- sound maker -----------------------------------------------------------------------------

void SoundMaker::Start() {
    if (ControllerScript* registry = Registry())
        registry->CreateSound(GetTransform().Position(), radius, teamsThatShouldHear);
}

}  // namespace bots
