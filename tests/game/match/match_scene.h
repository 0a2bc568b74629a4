#pragma once
// A maze scene built by hand for the match tests: the settings holder, the game-mode manager, a
// maze with numbered spawn points, the team manager with two spawn sets, the match controller, and
// hubs to register with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixture.h"
#include "game/foundation/constants.h"
#include "engine/scene/object.h"
#include "game/match/data_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_injector.h"
#include "game/match/game_mode_manager.h"
#include "game/match/maze.h"
#include "game/match/team_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace matchtest {

/// A hub whose authority and local status the test sets.
class TestHub : public player::PlayerManager {
public:
    bool server = true;
    bool local = true;

    bool IsServer() const override { return server; }
    bool IsLocalPlayer() const override { return local; }
};

/// An identity whose local status the test sets.
class TestId : public player::PlayerId {
public:
    bool local = false;
    bool IsLocalPlayer() const override { return local; }
};

/// Spawn points "1".."count" under `parent`, point k at (10 k, 0, 0) + offset.
inline engine::Transform& MakeSpawnPoints(const std::string& name, int count, engine::Vector3 offset = {},
                                          engine::Transform* parent = nullptr) {
    engine::SceneObject& root = engine::SceneObject::Create(name, parent);
    for (int k = 1; k <= count; ++k)
        engine::SceneObject::Create(std::to_string(k), &root.GetTransform())
            .GetTransform()
            .SetPosition(engine::Vector3{10.f * static_cast<float>(k), 0, 0} + offset);
    return root.GetTransform();
}

class MatchTest : public enginetest::DeviceTest {
protected:
    /// Builds the scene with `mode`; the controller reads the maze on the next frame.
    void BuildMatch(match::GameMode mode, int spawnCount = 8, int roundMinutes = 5) {
        foundation::Constants::DefineGameLayers();
        settings = &engine::SceneObject::Create("Settings").AddComponent<match::DataManager>();
        settings->gameStartData.roundTime = roundMinutes;
        modes = &engine::SceneObject::Create("GameModeManager").AddComponent<match::GameModeManager>();
        modes->gameMode = mode;
        auto& mazeObject = engine::SceneObject::Create("Maze");
        maze = &mazeObject.AddComponent<match::Maze>();
        maze->spawnPointsParent = &MakeSpawnPoints("Spawns", spawnCount, {}, &mazeObject.GetTransform());
        // The team manager reads its spawn parents when it is created: set them first.
        auto& teamObject = engine::SceneObject::Create("TeamManager");
        teamObject.SetActive(false);
        teams = &teamObject.AddComponent<match::TeamManager>();
        teams->teamOneSpawnPoints = &MakeSpawnPoints("TeamOneSpawnPoints", 4, {0, 0, 100}, &teamObject.GetTransform());
        teams->teamTwoSpawnPoints = &MakeSpawnPoints("TeamTwoSpawnPoints", 4, {0, 0, -100}, &teamObject.GetTransform());
        teamObject.SetActive(true);
        controller = &engine::SceneObject::Create("GameManager").AddComponent<match::GameManager>();
        controller->maze = maze;
        Frame();
    }

    /// The injector's behaviour for every mode, in place after its two end-of-frame waits.
    void InjectModes() {
        engine::SceneObject::Create("GameModeInjector").AddComponent<match::GameModeInjector>();
        Frame();
        Frame();
        ASSERT_TRUE(modes->gameModeBehaviourContext->gameModeBehaviour);
    }

    /// A hub on an object named as its unique id, not yet registered.
    TestHub& MakeHub(const std::string& uniqueId, engine::Vector3 at = {}) {
        auto& object = engine::SceneObject::Create(uniqueId);
        object.GetTransform().SetPosition(at);
        auto& id = object.AddComponent<TestId>();
        auto& hub = object.AddComponent<TestHub>();
        hub.playerId = &id;
        id.player = &hub;
        return hub;
    }
    TestHub& Register(const std::string& uniqueId, engine::Vector3 at = {}) {
        TestHub& hub = MakeHub(uniqueId, at);
        controller->RegisterPlayer(uniqueId, hub);
        return hub;
    }
    void Wait(float seconds) { device_.Advance(seconds); }

    match::DataManager* settings = nullptr;
    match::GameModeManager* modes = nullptr;
    match::Maze* maze = nullptr;
    match::TeamManager* teams = nullptr;
    match::GameManager* controller = nullptr;
};

}  // namespace matchtest
