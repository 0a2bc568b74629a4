#pragma once
// A small arena for the bot brain: a floor with its navigation mesh, the scene's bot registry,
// the game-mode manager, and bots built as the bot preparation builds them (a bot avatar with the
// navigation agent, the brain, the aim, the gun, the animation and the voice, wired together).
// Probe is a behaviour of the tests' own that counts what the brain asks of it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/layers.h"
#include "game/bots/bot_brain.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/player/hub_fixture.h"
#include "game/weapons/weapons_input_trigger.h"

namespace braintest {

/// Goes where the test puts targetVector and counts the brain's calls.
class Probe : public bots::CustomAIBehaviour {
public:
    int initiated = 0, cycles = 0, frames = 0, ends = 0;

    void Initiate() override {
        CustomAIBehaviour::Initiate();
        ++initiated;
    }
    void AICycle() override { ++cycles; }
    void EachFrame() override { ++frames; }
    void OnEndBehaviour() override { ++ends; }
};

/// The agent's wrapper, recording every destination the brain sends.
class CountingWalker : public bots::NavmeshInterface {
public:
    std::vector<engine::Vector3> destinations;

    void SetDestination(engine::Vector3 d) override {
        destinations.push_back(d);
        NavmeshInterface::SetDestination(d);
    }
};

struct Bot {
    hubtest::Avatar avatar;
    engine::SceneObject* root = nullptr;
    bots::BaseScript* brain = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    bots::RotateToAimGunScript* aim = nullptr;
    bots::GunScript* gun = nullptr;
    bots::AnimationScript* animation = nullptr;
    bots::SoundScript* sound = nullptr;
};

/// What a bot gets before it wakes.
struct BotOptions {
    engine::Vector3 at{0, 0, 0};
    /// Custom kinds: the brain makes no standing behaviours and the test installs Probes.
    bool customKinds = true;
    bool countingWalker = false;
};

class BrainTest : public hubtest::HubTest {
protected:
    static constexpr int kWallLayer = 20;

    BrainTest() {
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        navtest::Floor(-40, 40, -40, 40);
        engine::NavMeshBuilder::BuildActive();
        auto& registryObject = engine::SceneObject::Create("AIController");
        registry = &registryObject.AddComponent<bots::ControllerScript>();
        registry->layerMask = 1 << kWallLayer;
        bots::ControllerScript::currentController = registry;
        modes = &engine::SceneObject::Create("GameModeManager").AddComponent<match::GameModeManager>();
        // Offline, the decision cycle waits for the game start: a test starts it when it wants it.
        modes->isOfflineCampaignMode = true;
    }

    /// A wall (on the registry's obstacle layer) spanning [x0,x1] x [z0,z1], 3 m high. The
    /// navigation mesh is not rebuilt: walls stand for sight and fire only.
    engine::BoxCollider& Wall(float x0, float x1, float z0, float z1) {
        engine::BoxCollider& wall = navtest::Box(x0, x1, z0, z1, 0, 3);
        wall.Object().SetLayer(kWallLayer);
        return wall;
    }

    /// A point an enemy is seen at.
    engine::Transform& Enemy(engine::Vector3 at) {
        auto& enemy = engine::SceneObject::Create("Enemy");
        enemy.GetTransform().SetPosition(at);
        return enemy.GetTransform();
    }

    /// A bot avatar with the brain's parts, wired as the bot preparation wires them; the brain
    /// wakes when the avatar is activated again at the end.
    Bot MakeBot(const BotOptions& options = {}) {
        Bot b;
        b.avatar = MakeAvatar(hubtest::Kind::Bot, ++botCount);
        b.root = b.avatar.root;
        b.root->SetActive(false);
        b.root->GetTransform().SetPosition(options.at);
        player::PlayerManager& hub = *b.avatar.hub;
        hub.inputTrigger = &b.root->AddComponent<weapons::WeaponsInputTrigger>();

        b.agent = &b.root->AddComponent<engine::NavMeshAgent>();
        b.agent->acceleration = match::PrefabManager::kBotAcceleration;
        b.agent->angularSpeed = match::PrefabManager::kBotAngularSpeed;
        b.agent->stoppingDistance = match::PrefabManager::kBotStoppingDistance;
        b.brain = &b.root->AddComponent<bots::BaseScript>();
        b.aim = &b.root->AddComponent<bots::RotateToAimGunScript>();
        b.gun = &b.root->AddComponent<bots::GunScript>();
        b.animation = &b.root->AddComponent<bots::AnimationScript>();
        b.sound = &b.root->AddComponent<bots::SoundScript>();
        b.brain->gunScript = b.gun;
        b.brain->audioScript = b.sound;
        b.brain->headLookScript = b.aim;
        b.brain->animationScript = b.animation;
        b.brain->playerManager = &hub;
        b.aim->myBaseScript = b.brain;
        b.gun->myAIBaseScript = b.brain;
        b.gun->animationScript = b.animation;
        b.gun->soundScript = b.sound;
        b.animation->myBaseScript = b.brain;
        b.animation->rotateGunScript = b.aim;
        b.animation->myAIBodyTransform = &b.root->GetTransform();
        b.animation->gunScript = b.gun;
        if (options.customKinds) {
            b.brain->myAIType = bots::BaseScript::AIType::Custom;
            b.brain->myIdleBehaviour = bots::BaseScript::IdleBehaviour::Custom;
        }
        if (options.countingWalker) b.brain->navmeshInterfaceClass = &b.root->AddComponent<CountingWalker>();
        b.root->SetActive(true);
        return b;
    }

    /// A started bot (its start sequence has run) with an idle and a combat Probe.
    struct ProbedBot : Bot {
        Probe* idle = nullptr;
        Probe* combat = nullptr;
    };
    ProbedBot MakeProbedBot(const BotOptions& options = {}) {
        ProbedBot b;
        static_cast<Bot&>(b) = MakeBot(options);
        Frame(kStep);
        b.idle = &b.root->AddComponent<Probe>();
        b.idle->Initiate();
        b.combat = &b.root->AddComponent<Probe>();
        b.combat->Initiate();
        b.brain->SetCombatBehaviour(b.combat);
        b.brain->SetIdleBehaviour(b.idle);
        return b;
    }

    static int Behaviours(const Bot& b) {
        return static_cast<int>(b.root->GetComponents<bots::CustomAIBehaviour>().size());
    }

    bots::ControllerScript* registry = nullptr;
    match::GameModeManager* modes = nullptr;
    int botCount = 0;
};

}  // namespace braintest
