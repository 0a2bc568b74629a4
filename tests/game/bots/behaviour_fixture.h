#pragma once
// The arena of the behaviour tests: a floor with a baked navigation mesh, walls, the scene's bot
// registry, and bots made of a brain, its walker over a navigation agent, the aim, the gun and the
// animation. The brain stays switched off, so nothing runs a behaviour but the test: Cycle does
// what one pass of the brain's decision cycle does with it (decide, then steer the agent when the
// target point moved).

#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/fixture.h"
#include "engine/math/vector.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/custom_ai_behaviour.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/target_script.h"
#include "game/foundation/constants.h"

namespace behaviourtest {

using engine::Vector3;

/// The brain's walker operations straight on the engine's agent, as the game's walker does them.
class AgentWalker : public bots::NavmeshInterface {
public:
    engine::NavMeshAgent& Agent() { return *agent; }

    void SetDestination(Vector3 d) override {
        if (agent->Enabled()) agent->SetDestination(d);
    }
    bool ReachedDestination() override {
        return agent->Enabled() && std::isfinite(agent->remainingDistance()) && agent->remainingDistance() <= 0 &&
               !agent->pathPending();
    }
    bool PathPending() override { return agent->pathPending(); }
    bool HasPath() override { return agent->hasPath(); }
    void SetSpeed(float s) override { agent->speed = s; }
    float GetSpeed() override { return agent->speed; }
    void SetAcceleration(float a) override { agent->acceleration = a; }
    float GetAcceleration() override { return agent->acceleration; }
    void SetStoppingDistance(float d) override { agent->stoppingDistance = d; }
    float GetStoppingDistance() override { return agent->stoppingDistance; }
    float GetRemainingDistance() override { return agent->Enabled() ? agent->remainingDistance() : 0; }
    bool OnNavmeshLink() override { return agent->isOnOffMeshLink(); }
    void CompleteOffMeshLink() override { agent->CompleteOffMeshLink(); }
    void DisableAgent() override {
        if (!agent->Enabled()) return;
        agent->Stop();
        agent->SetEnabled(false);
    }
    void EnableAgent() override {
        if (agent->Enabled()) return;
        agent->SetEnabled(true);
        agent->Resume();
    }
    bool HaveOffMeshLinkInPath() override { return agent->nextOffMeshLinkData().valid; }
};

/// One bot as the game's bot preparation wires it, minus the avatar.
struct Bot {
    engine::SceneObject* object = nullptr;
    bots::BaseScript* brain = nullptr;
    AgentWalker* walker = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    bots::RotateToAimGunScript* aim = nullptr;
    bots::GunScript* gun = nullptr;
    bots::AnimationScript* animation = nullptr;
    bots::TargetScript* senses = nullptr;  ///< off: the tests hand the brain its enemy

    Vector3 Position() const { return object->GetTransform().Position(); }
};

inline float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class BehaviourTest : public enginetest::DeviceTest {
protected:
    BehaviourTest() { foundation::Constants::DefineGameLayers(); }

    static constexpr int kWallLayer = 0;
    static constexpr int kWallMask = 1 << kWallLayer;
    static constexpr float kEyeHeight = 1.6f;

    /// A box of the wall layer spanning [x0,x1] x [z0,z1] from the floor up to `top`.
    static engine::BoxCollider& Wall(float x0, float x1, float z0, float z1, float top = 3) {
        auto& o = engine::SceneObject::Create("Wall");
        o.SetLayer(kWallLayer);
        o.GetTransform().SetPosition({(x0 + x1) / 2, top / 2, (z0 + z1) / 2});
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize({x1 - x0, top, z1 - z0});
        return box;
    }

    /// A floor from -half to half on both axes with its top at 0, the walls made so far baked into
    /// the mesh, and the registry with the walls as its obstacles.
    void Arena(float half = 30) {
        auto& floor = engine::SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({2 * half, 1, 2 * half});
        engine::NavMeshBuilder::BuildActive();
        controller_ = &engine::SceneObject::Create("AI Controller").AddComponent<bots::ControllerScript>();
        controller_->layerMask = kWallMask;
        bots::ControllerScript::currentController.Get() = controller_;
    }

    Bot MakeBot(Vector3 at) {
        Bot b;
        b.object = &engine::SceneObject::Create("Bot");
        b.object->GetTransform().SetPosition(at);
        b.object->SetActive(false);
        b.agent = &b.object->AddComponent<engine::NavMeshAgent>();
        b.agent->acceleration = 30;
        b.agent->angularSpeed = 100000;
        b.walker = &b.object->AddComponent<AgentWalker>();
        b.walker->agent = b.agent;
        b.walker->myTransform = &b.object->GetTransform();
        b.brain = &b.object->AddComponent<bots::BaseScript>();
        b.brain->navmeshInterfaceClass = b.walker;
        b.aim = &b.object->AddComponent<bots::RotateToAimGunScript>();
        b.gun = &b.object->AddComponent<bots::GunScript>();
        b.animation = &b.object->AddComponent<bots::AnimationScript>();
        auto& eye = engine::SceneObject::Create("Eye", &b.object->GetTransform()).GetTransform();
        eye.SetLocalPosition({0, kEyeHeight, 0});
        b.senses = &b.object->AddComponent<bots::TargetScript>();
        b.senses->eyeTransform = &eye;
        b.senses->myAIBaseScript = b.brain;
        b.senses->SetEnabled(false);
        b.brain->SetEnabled(false);
        b.aim->SetEnabled(false);
        b.gun->SetEnabled(false);
        b.animation->SetEnabled(false);
        b.object->SetActive(true);
        b.brain->myTransform = &b.object->GetTransform();
        b.brain->navI = b.walker;
        b.brain->headLookScript = b.aim;
        b.brain->gunScript = b.gun;
        b.brain->animationScript = b.animation;
        b.brain->myTargetScript = b.senses;
        b.brain->dodgeClearHeightCheckPos = {0, b.brain->dodgingClearHeight, 0};
        b.animation->myAIBodyTransform = &b.object->GetTransform();
        b.animation->myBaseScript = b.brain;
        b.aim->myBaseScript = b.brain;
        return b;
    }

    /// A behaviour added to the bot and initiated, as the brain creates one.
    template <class B>
    static B& Add(Bot& bot) {
        B& b = bot.object->AddComponent<B>();
        b.Initiate();
        return b;
    }

    /// One decision of the behaviour, and the agent steered to its point when the point moved.
    void Cycle(Bot& bot, bots::CustomAIBehaviour& b) {
        b.AICycle();
        if ((b.targetVector - lastSent_).SqrMagnitude() >= 1e-7f) bot.walker->SetDestination(b.targetVector);
        lastSent_ = b.targetVector;
    }

    /// Steps frames of 1/60 s for `seconds`, with a decision every 0.2 s while `b` lives.
    void Drive(Bot& bot, engine::Ref<bots::CustomAIBehaviour> b, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            if (i % 12 == 0 && b) Cycle(bot, *b);
            if (b) b->EachFrame();
            Frame();
        }
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Frame();
    }

    static engine::Transform& Point(Vector3 at, const char* name = "Point") {
        auto& t = engine::SceneObject::Create(name).GetTransform();
        t.SetPosition(at);
        return t;
    }

    bots::ControllerScript* controller_ = nullptr;
    Vector3 lastSent_;
};

}  // namespace behaviourtest
