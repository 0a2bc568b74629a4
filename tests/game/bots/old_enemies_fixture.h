#pragma once
// A small arena for the older enemies: a floor with a baked navigation mesh, walls, way points,
// the player's avatar (hub, identity and health behind a capsule tagged "Player"), the "Enemy"
// pool with a hand-built waypoint enemy, and creepers.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/fixture.h"
#include "engine/kit/synth.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/pool.h"
#include "game/bots/creeper.h"
#include "game/bots/enemy_manager.h"
#include "game/bots/waypoint_enemy.h"
#include "game/foundation/constants.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace oldenemies {

using engine::SceneObject;
using engine::Vector3;

/// The player's avatar as far as the enemies see it.
struct Player {
    SceneObject* root = nullptr;
    player::PlayerManager* hub = nullptr;
    player::PlayerHealth* health = nullptr;

    Vector3 Position() const { return root->GetTransform().Position(); }
    void MoveTo(Vector3 p) const { root->GetTransform().SetPosition(p); }
};

/// Receives the float "Damage" message that a creeper's bite sends.
class BiteCounter : public engine::Behaviour {
public:
    std::vector<float> bites;
    BiteCounter() { OnMessage("Damage", &BiteCounter::Bitten); }
    void Bitten(float amount) { bites.push_back(amount); }
};

class OldEnemiesTest : public enginetest::DeviceTest {
protected:
    OldEnemiesTest() { foundation::Constants::DefineGameLayers(); }

    /// A box with its top at `top`, spanning [x0,x1] x [z0,z1].
    static engine::BoxCollider& Box(float x0, float x1, float z0, float z1, float bottom, float top,
                                    const char* tag = "Untagged") {
        auto& o = SceneObject::Create("Box");
        o.SetTag(tag);
        o.GetTransform().SetPosition({(x0 + x1) / 2, (bottom + top) / 2, (z0 + z1) / 2});
        auto& b = o.AddComponent<engine::BoxCollider>();
        b.SetSize({x1 - x0, top - bottom, z1 - z0});
        return b;
    }
    /// A floor with its walkable top at y = 0.
    static void Floor(float half = 30) { Box(-half, half, -half, half, -1, 0, "Floor"); }
    /// A wall 4 units tall.
    static engine::BoxCollider& Wall(float x0, float x1, float z0, float z1) {
        return Box(x0, x1, z0, z1, 0, 4, "Wall");
    }
    static void Bake() { engine::NavMeshBuilder::BuildActive(); }

    /// The player's avatar standing at `at`, started, local and taking damage.
    Player MakePlayer(Vector3 at) {
        Player p;
        p.root = &SceneObject::Create("Player");
        p.root->SetActive(false);
        p.root->SetTag(std::string(foundation::Constants::PlayerTag));
        p.root->SetLayer(foundation::Constants::kPlayerLayer);
        p.root->GetTransform().SetPosition(at);
        auto& body = p.root->AddComponent<engine::CharacterController>();
        body.SetHeight(3.6f);
        body.SetRadius(0.6f);
        body.SetCenter({0, 1.8f, 0});
        p.hub = &p.root->AddComponent<player::PlayerManager>();
        auto& id = p.root->AddComponent<player::PlayerId>();
        p.health = &p.root->AddComponent<player::PlayerHealth>();
        p.hub->playerId = &id;
        p.hub->playerHealth = p.health;
        id.player = p.hub;
        p.health->playerManager = p.hub;
        p.root->SetActive(true);
        Run(0.2f);
        p.hub->SetLocalStatus(true, false);
        p.hub->OnFreezeTimePassed();
        p.root->GetTransform().SetLocalScale(Vector3::One());
        return p;
    }

    /// Way points under one parent, in the given order.
    static engine::Transform& WayPoints(const std::vector<Vector3>& points) {
        auto& parent = SceneObject::Create("WayPoints");
        for (const Vector3& p : points) {
            auto& point = SceneObject::Create("WayPoint", &parent.GetTransform());
            point.GetTransform().SetPosition(p);
        }
        return parent.GetTransform();
    }

    /// The "Enemy" template: agent, sight sphere, brain; a hit trigger child with the health; a
    /// gun child at chest height.
    SceneObject& EnemyTemplate() {
        if (enemyTemplate_) return *enemyTemplate_;
        enemyTemplate_ = SceneObject::CreateTemplate("Enemy");
        SceneObject& root = *enemyTemplate_;
        root.SetTag(std::string(foundation::Constants::EnemyTag));
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.speed = 4;
        agent.acceleration = 30;
        agent.stoppingDistance = 5;
        auto& sphere = root.AddComponent<engine::SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(kSight);
        root.AddComponent<bots::EnemySight>();
        auto& brain = root.AddComponent<bots::EnemyAI>();

        SceneObject* hitBox = &SceneObject::Create("HitBox", &root.GetTransform());
        hitBox->GetTransform().SetLocalPosition({0, 1.5f, 0});
        auto& hitTrigger = hitBox->AddComponent<engine::BoxCollider>();
        hitTrigger.SetTrigger(true);
        hitTrigger.SetSize({1.2f, 3, 1.2f});
        auto& health = hitBox->AddComponent<bots::EnemyHealth>();
        health.trigger = &hitTrigger;

        SceneObject* gunObject = &SceneObject::Create("Gun", &root.GetTransform());
        gunObject->GetTransform().SetLocalPosition({0, 1.6f, 0.8f});
        auto& gun = gunObject->AddComponent<weapons::BasicLauncherWeapon>();
        gun.Spread = 0;
        auto& driver = gunObject->AddComponent<bots::EnemyGunDriver>();
        driver.gun = &gun;
        brain.gun = &gun;

        return root;
    }

    /// The pool "Enemy" holding the enemy template under the item "Enemy".
    engine::Pool& EnemyPool() {
        auto& object = SceneObject::Create("EnemyPool");
        object.SetActive(false);
        auto& pool = object.AddComponent<engine::Pool>();
        pool.poolName = bots::EnemyManager::kEnemyPoolName;
        object.SetActive(true);
        pool.AddItem(bots::EnemyManager::kEnemyItemName, EnemyTemplate());
        return pool;
    }

    bots::EnemyManager& Manager(engine::Transform& wayPoints, int count) {
        auto& object = SceneObject::Create("EnemyManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<bots::EnemyManager>();
        manager.wayPoints = &wayPoints;
        manager.noOfEnemiesToSpawn = count;
        object.SetActive(true);
        return manager;
    }

    /// One enemy from the pool at `at`, facing +z.
    SceneObject& SpawnEnemy(engine::Pool& pool, Vector3 at) {
        return *pool.Spawn(bots::EnemyManager::kEnemyItemName, at, engine::Quaternion::Identity());
    }

    /// A creeper at `at` facing +z with an animator that has its three parameters and two hurt
    /// sounds; built inactive and woken after the player exists, as a scene would load it.
    bots::creeper& MakeCreeper(Vector3 at, bool activate = true) {
        auto& o = SceneObject::Create("Creeper");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& agent = o.AddComponent<engine::NavMeshAgent>();
        agent.acceleration = 30;
        auto& animator = o.AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
        controller->AddParameter("gethit", engine::AnimatorControllerParameterType::Bool);
        controller->AddParameter("attack", engine::AnimatorControllerParameterType::Bool);
        controller->AddLayer("Base").AddState("Idle");
        animator.SetRuntimeController(controller);
        auto& audio = o.AddComponent<engine::AudioSource>();
        audio.playOnAwake = false;
        auto& c = o.AddComponent<bots::creeper>();
        c.wanderRadius = 8;
        c.wanderTimer = 2;
        c.mask = 1 << 0;
        c.hurtSounds = {Clip("growl0", 0.5f), Clip("growl1", 0.5f), Clip("growl2", 0.5f)};
        if (activate) o.SetActive(true);
        return c;
    }

    static std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
        return engine::synth::ToClip(engine::synth::Silence(seconds), name);
    }

    /// Runs game time in steps of kStep.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) Frame(kStep);
    }
    /// Runs until `done` or `seconds`; true when done.
    template <class F>
    bool RunUntil(float seconds, F done) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) {
            Frame(kStep);
            if (done()) return true;
        }
        return false;
    }

    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    static constexpr float kStep = 1.f / 30;
    static constexpr float kSight = 20;

    std::unique_ptr<SceneObject> enemyTemplate_;
};

}  // namespace oldenemies
