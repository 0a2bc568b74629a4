#pragma once
// A small arena for fighting from cover: a floor with its navigation mesh, the scene's bot
// registry, walls on the registry's obstacle layer, cover nodes tagged "Cover", an enemy point,
// and bots carrying what a cover fight reads: the agent, a walker the test steers, a brain that
// stays switched off (the test runs its decisions), a gun, a cover behaviour and, when asked for,
// a cover finder.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/layers.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/cover.h"
#include "game/bots/gun_script.h"
#include "game/bots/navmesh_interface.h"

namespace covertest {

using engine::SceneObject;
using engine::Vector3;

/// The bot's walker: passes destinations to the agent and answers the arrival, partial-path and
/// vertex questions as the test says.
class ScriptedWalker : public bots::NavmeshInterface {
public:
    bool reached = false;
    bool partial = false;
    float stopping = -1;  ///< the last stopping distance asked for
    std::vector<Vector3> vertices;

    void SetDestination(Vector3 d) override {
        if (auto* a = GetComponent<engine::NavMeshAgent>()) a->SetDestination(d);
    }
    bool ReachedDestination() override { return reached; }
    bool PathPartial() override { return partial; }
    void SetStoppingDistance(float d) override { stopping = d; }
    float GetStoppingDistance() override { return stopping; }
    std::vector<Vector3> GetNavmeshVertices() override { return vertices; }
};

struct Bot {
    SceneObject* root = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    ScriptedWalker* walker = nullptr;
    bots::BaseScript* brain = nullptr;
    bots::GunScript* gun = nullptr;
    bots::CoverFinderScript* finder = nullptr;  ///< null for a bot set up as the game sets bots up
    bots::Cover* cover = nullptr;
    Vector3 lastSent;  ///< the last point sent to the agent

    Vector3 Position() const { return root->GetTransform().Position(); }
};

class CoverTest : public enginetest::DeviceTest {
protected:
    static constexpr int kWallLayer = 20;
    static constexpr int kWallMask = 1 << kWallLayer;
    static constexpr float kStep = 1.f / 30;
    static constexpr float kCycle = 0.2f;  ///< the brain's decision cycle

    CoverTest() {
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        auto& registryObject = SceneObject::Create("AIController");
        registry = &registryObject.AddComponent<bots::ControllerScript>();
        registry->layerMask = kWallMask;
        bots::ControllerScript::currentController = registry;
        // A floor whose top is at y = 0, with its navigation mesh; the walls stand for sight only.
        navtest::Floor(-100, 100, -100, 100);
        engine::NavMeshBuilder::BuildActive();
    }

    /// A wall on the obstacle layer from `bottom` to `top`, spanning [x0,x1] x [z0,z1].
    engine::BoxCollider& Wall(float x0, float x1, float z0, float z1, float top = 3, float bottom = 0) {
        engine::BoxCollider& wall = navtest::Box(x0, x1, z0, z1, bottom, top);
        wall.Object().SetLayer(kWallLayer);
        made_.push_back(&wall.Object());
        return wall;
    }

    /// A wall slab of `size` (width, height, thickness) standing at `centre` with its face across `facing`.
    engine::BoxCollider& Slab(Vector3 centre, Vector3 facing, Vector3 size) {
        auto& o = SceneObject::Create("Slab");
        made_.push_back(&o);
        o.SetLayer(kWallLayer);
        o.GetTransform().SetPosition(centre);
        o.GetTransform().SetRotation(engine::Quaternion::LookRotation(facing));
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A cover node tagged "Cover" at `at`, turned by `yaw` degrees, listed in the registry. Nodes
    /// take their points when they start (the next frame).
    bots::CoverNodeScript& Node(Vector3 at, Vector3 sightOffset = {0, 1.5f, 0}, float yaw = 0) {
        auto& o = SceneObject::Create("CoverNode");
        made_.push_back(&o);
        o.SetTag("Cover");
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        auto& node = o.AddComponent<bots::CoverNodeScript>();
        node.layerMask = kWallMask;
        node.SightNodeOffSet = sightOffset;
        registry->coverNodeScripts.emplace_back(&node);
        return node;
    }

    /// A node `dist` units from `enemy` along the level bearing `bearing` (degrees from +z towards
    /// +x), 0.5 above the floor, with a low wall (1.2 high) one unit from it towards the enemy: it
    /// hides the bot and lets it fire over the wall. A `tall` wall blocks the firing point too.
    bots::CoverNodeScript& NodeBehindLowWall(Vector3 enemy, float bearing, float dist, bool tall = false) {
        const float rad = bearing * 3.14159265f / 180;
        const Vector3 away{std::sin(rad), 0, std::cos(rad)};
        Vector3 at = enemy + away * dist;
        at.y = 0.5f;
        Vector3 wallAt = at - away;
        const float height = tall ? 4 : 1.2f;
        wallAt.y = height / 2;
        Slab(wallAt, away, {2, height, 0.3f});
        return Node(at);
    }

    /// A bare point the bots fight.
    static engine::Transform& Enemy(Vector3 at) {
        auto& enemy = SceneObject::Create("Enemy");
        enemy.GetTransform().SetPosition(at);
        return enemy.GetTransform();
    }

    /// A bot at `at` facing +z; its parts wake with it and the finder starts in the next frame.
    /// The cover behaviour is initiated with the brain's settings.
    Bot MakeBot(Vector3 at, bool withFinder) {
        Bot b;
        b.root = &SceneObject::Create("Bot");
        made_.push_back(b.root);
        b.root->SetActive(false);
        b.root->GetTransform().SetPosition(at);
        b.agent = &b.root->AddComponent<engine::NavMeshAgent>();
        b.agent->acceleration = 30;
        b.walker = &b.root->AddComponent<ScriptedWalker>();
        b.brain = &b.root->AddComponent<bots::BaseScript>();
        b.brain->SetEnabled(false);  // the test makes the decisions
        b.brain->navmeshInterfaceClass = b.walker;
        b.brain->navI = b.walker;
        b.brain->myTransform = &b.root->GetTransform();
        b.gun = &b.root->AddComponent<bots::GunScript>();
        b.gun->SetEnabled(false);
        b.gun->myAIBaseScript = b.brain;
        b.brain->gunScript = b.gun;
        if (withFinder) {
            b.finder = &b.root->AddComponent<bots::CoverFinderScript>();
            b.brain->coverFinderScript = b.finder;
        }
        b.cover = &b.root->AddComponent<bots::Cover>();
        b.root->SetActive(true);
        b.walker->Initialize(*b.root);
        bots::Cover& c = *b.cover;
        c.baseScript = b.brain;
        c.gunScript = b.gun;
        c.coverFinderScript = b.finder;
        c.myTransform = &b.root->GetTransform();
        c.navI = b.walker;
        c.layerMask = kWallMask;
        c.Initiate();
        return b;
    }

    /// Removes every wall, node and bot made so far, for the next case of a table.
    void Clear() {
        for (SceneObject* o : made_) engine::DestroyImmediate(*o);
        made_.clear();
        registry->coverNodeScripts.clear();
    }

    /// Runs game time in frames of kStep.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }

    /// One decision of the bot's cover behaviour, steered the way the brain steers it: a point is
    /// sent to the agent when it moved.
    static void Decide(Bot& b) {
        b.cover->AICycle();
        if (b.cover->targetVector == b.lastSent) return;
        b.lastSent = b.cover->targetVector;
        b.walker->SetDestination(b.lastSent);
    }

    bots::ControllerScript* registry = nullptr;
    std::vector<SceneObject*> made_;
};

}  // namespace covertest
