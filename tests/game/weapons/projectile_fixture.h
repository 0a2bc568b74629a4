#pragma once
// Projectiles among the hub tests' avatars: a test pool "Bullet", an explosion template that finds
// players through the arena's lookup, and the projectile templates built on it.

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/player/hub_fixture.h"
#include "game/weapons/explosions.h"
#include "game/weapons/rockets.h"
#include "game/weapons/thrown_projectiles.h"

namespace projectiletest {

using hubtest::Avatar;
using hubtest::Kind;

class ProjectileTest : public hubtest::HubTest {
protected:
    ProjectileTest() {
        foundation::Constants::DefineGameLayers();
        auto& pools = engine::SceneObject::Create("Bullet");
        pool = &pools.AddComponent<engine::Pool>();
        pool->poolName = "Bullet";

        blastTemplate = engine::SceneObject::CreateTemplate("Blast");
        auto& blast = blastTemplate->AddComponent<weapons::explosionForce>();
        blast.playerObjectProvider = provider;
        blast._particleSystem = &blastTemplate->AddComponent<engine::ParticleSystem>();
    }

    /// A bot of this device that takes hits, standing at `at`, tagged as its kind is in a match.
    Avatar Victim(int id, const std::string& name, engine::Vector3 at, Kind kind = Kind::Bot) {
        Avatar a = MakeAvatar(kind, id);
        a.root->SetTag(kind == Kind::Bot ? "Enemy" : "Player");
        a.root->GetTransform().SetPosition(at);
        Run(0.2f);
        Name(a, name);
        a.hub->OnFreezeTimePassed();
        return a;
    }

    /// A rocket template: a small body without gravity, a ball collider and the given component.
    template <class T>
    std::unique_ptr<engine::SceneObject> Projectile(const char* name, bool gravity = false) {
        auto made = engine::SceneObject::CreateTemplate(name);
        auto& body = made->AddComponent<engine::Rigidbody>();
        body.SetMass(0.04f);
        body.SetUseGravity(gravity);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        made->AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        made->AddComponent<T>();
        return made;
    }

    static constexpr float kBotMax = 140;
    engine::Pool* pool = nullptr;
    std::unique_ptr<engine::SceneObject> blastTemplate;
};

}  // namespace projectiletest
