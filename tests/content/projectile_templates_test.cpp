// The projectile and blast templates: each one loads with its parts wired to the others, and a
// rocket from the pool flies straight at its speed, bursts at a wall into a blast that shows its
// flash, smoke and debris, and comes back clean for the next shot.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/weapons/gun_models.h"
#include "content/weapons/gun_table.h"
#include "content/weapons/projectiles.h"
#include "engine/core/device.h"
#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/pool.h"
#include "game/foundation/constants.h"
#include "game/hud/mini_map.h"
#include "game/weapons/explosions.h"
#include "game/weapons/rockets.h"
#include "game/weapons/thrown_projectiles.h"

namespace projectile_templates_test {

namespace {

namespace cw = content::weapons;

// Common ground for the tests below. The constructor runs afresh for each test, so a pool never
// carries spawned objects over from the test before. The rocket is not handed this pool by any
// test, yet its blast is counted in it, so the burst has to find the pool by itself.
class ProjectileTemplatesTest : public enginetest::DeviceTest {
protected:
    ProjectileTemplatesTest() {
        foundation::Constants::DefineGameLayers();
        cw::RegisterWeaponProjectiles(device_);
        auto& pools = engine::SceneObject::Create("Bullet");
        pool = &pools.AddComponent<engine::Pool>();
        pool->poolName = "Bullet";
    }

    // Hands back the loaded template itself, not an instance of it. The tests compare its address
    // with the references held by other templates, so loading one path twice has to give the same
    // object.
    engine::SceneObject& Template(const char* path) {
        engine::SceneObject* t = device_.Assets().LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }

    // Not owned here: the component belongs to the "Bullet" object made in the constructor.
    engine::Pool* pool = nullptr;
};

// Checks the wiring by address: a reference passes only when it points at the very template loaded
// under that path, not at a lookalike with the same parts.
TEST_F(ProjectileTemplatesTest, EveryTemplateCarriesItsPartsAndPointsAtTheOthers) {
    for (const char* path : {cw::kExplosion, cw::kPulseBurst, cw::kFireBurst}) {
        SCOPED_TRACE(path);
        auto* blast = Template(path).GetComponent<weapons::explosionForce>();
        ASSERT_NE(blast, nullptr);
        EXPECT_TRUE(blast->_particleSystem) << "a blast without its effect shows nothing";
    }
    // Kept once because three templates share it: the rocket, the grenade and the remote charge
    // all burst into this one blast.
    engine::SceneObject* explosion = &Template(cw::kExplosion);
    auto* rocket = Template(cw::kRocket).GetComponent<weapons::rocket>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->explosion.Get(), explosion);
    EXPECT_FALSE(Template(cw::kRocket).GetComponent<engine::Rigidbody>()->UseGravity());

    // The bomb leans on two further templates, the burst and the cloud. The cloud has to carry the
    // damage component and a trigger collider, so that bodies can enter it instead of being pushed
    // out.
    auto* bomb = Template(cw::kPulseBomb).GetComponent<weapons::GasBomb>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->explosion.Get(), &Template(cw::kPulseBurst));
    EXPECT_EQ(bomb->gasParticles.Get(), &Template(cw::kGasCloud));
    EXPECT_NE(Template(cw::kGasCloud).GetComponent<weapons::GasDamage>(), nullptr);
    EXPECT_TRUE(Template(cw::kGasCloud).GetComponent<engine::SphereCollider>()->IsTrigger());

    EXPECT_NE(Template(cw::kArrow).GetComponent<weapons::arrow>(), nullptr);
    EXPECT_EQ(Template(cw::kGrenade).GetComponent<weapons::grenade>()->explosion.Get(), explosion);
    auto* cocktail = Template(cw::kCocktail).GetComponent<weapons::molotovcocktail>();
    ASSERT_NE(cocktail, nullptr);
    EXPECT_EQ(cocktail->explosion.Get(), &Template(cw::kFireBurst));
    EXPECT_EQ(cocktail->brokenmodel.Get(), &Template(cw::kShards));

    auto* charge = Template(cw::kRemoteCharge).GetComponent<weapons::remotebomb>();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->explosion.Get(), explosion);
    EXPECT_TRUE(charge->miniMapItem);
    EXPECT_TRUE(Template(cw::kRemoteCharge).GetComponent<engine::SphereCollider>()->IsTrigger());
}

TEST_F(ProjectileTemplatesTest, ARocketFliesStraightBurstsAtAWallAndComesBackClean) {
    auto& wall = engine::SceneObject::Create("Wall");
    // The wall is 0.5 deep and centred at z = 20, so its near face is at 19.75. It spans y from -2
    // to 4, which puts a rocket at height 1 well inside it.
    wall.GetTransform().SetPosition({0, 1, 20});
    wall.AddComponent<engine::BoxCollider>().SetSize({6, 6, 0.5f});

    engine::SceneObject& shot = pool->Spawn(Template(cw::kRocket), {0, 1, 0}, engine::Quaternion::Identity());
    // Ten frames of 0.02 s make 0.2 s, so at 50 units/s the rocket should be near z = 10, still
    // short of the wall.
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    const engine::Vector3 flown = shot.GetTransform().Position();
    EXPECT_NEAR(flown.z, 0.2f * 50, 1.5f) << "the one-step push gives about 50 units/s";
    EXPECT_NEAR(flown.y, 1, 0.01f) << "no gravity";

    // Another 0.5 s brings the flight to 0.7 s, enough for 35 units at full speed, so the wall at
    // 19.75 must have been met on the way.
    for (int i = 0; i < 25; ++i) Frame(0.02f);
    // The spent rocket is switched off and not destroyed, which is why `shot` may still be read
    // here and compared further down.
    EXPECT_FALSE(shot.ActiveSelf()) << "burst at the wall";
    ASSERT_EQ(pool->CountSpawned("Explosion"), 1);
    engine::SceneObject* blast = nullptr;
    for (engine::SceneObject* o : engine::AllObjects(false))
        if (o->Name() == "Explosion") blast = o;
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->GetTransform().Position().z, 19.7f, 0.5f);
    // A further 0.12 s gives emitters that do not release on their first frame time to show
    // something.
    for (int i = 0; i < 6; ++i) Frame(0.02f);
    for (auto* emitter : blast->GetComponentsInChildren<engine::ParticleSystem>()) {
        SCOPED_TRACE(emitter->Object().Name());
        EXPECT_GT(emitter->particleCount(), 0) << "flash, smoke, sparks and debris all show";
    }

    engine::SceneObject& again = pool->Spawn(Template(cw::kRocket), {0, 1, 0}, engine::Quaternion::Identity());
    // Getting the same object back is what gives the next check its meaning: a newly made rocket
    // would have an empty trail anyway.
    ASSERT_EQ(&again, &shot);
    // Points left from the first flight would draw a streak from the wall back to the new starting
    // place.
    for (auto* trail : again.GetComponentsInChildren<engine::TrailRenderer>()) EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(device_.Faults().empty()) << Faults();
}

/// The size of the box round every mesh drawn under `root`.
engine::Vector3 DrawnSize(engine::SceneObject& root) {
    // Tells the first mesh from the rest, so that the box starts at that mesh and not at the
    // origin. Meshes spanning x from 1 to 2 and from 3 to 5 give a width of 4, not 5.
    bool any = false;
    engine::Vector3 low, high;
    for (auto* drawn : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = drawn->GetBounds();
        low = any ? engine::Vector3::Min(low, b.Min()) : b.Min();
        high = any ? engine::Vector3::Max(high, b.Max()) : b.Max();
        any = true;
    }
    return high - low;
}

// The grenade that leaves the hand is the one that was in it: the thrower's scale is put on both,
// so the thrown one is modelled at the held one's size, not one twice as large.
TEST_F(ProjectileTemplatesTest, AThrownGrenadeIsTheSizeOfTheOneInTheHand) {
    const cw::GunRow* frag = cw::FindGun("FragGrenade");
    ASSERT_NE(frag, nullptr);
    std::unique_ptr<engine::SceneObject> held = cw::BuildGunModel(*frag, false);
    const engine::Vector3 inHand = DrawnSize(*held);
    const engine::Vector3 thrown = DrawnSize(Template(cw::kGrenade));
    // Compared as ratios, so 0.75 to 1.25 passes while a model twice as large gives 2 and fails.
    EXPECT_NEAR(thrown.x / inHand.x, 1, 0.25f) << "across";
    EXPECT_NEAR(thrown.y / inHand.y, 1, 0.25f) << "tall";
    auto* shape = Template(cw::kGrenade).GetComponent<engine::SphereCollider>();
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(shape->Radius() * 2, thrown.x, 0.03f) << "it bounces off what it looks like";
}

// Smoke rises as soft, round puffs that thin out to nothing at their rims and fade as they age, so
// a cloud of them shows no edge of the squares they are drawn on.
TEST_F(ProjectileTemplatesTest, BlastSmokeIsSoftRoundPuffsThatFade) {
    for (const char* path : {cw::kExplosion, cw::kFireBurst}) {
        SCOPED_TRACE(path);
        engine::Transform* smoke = Template(path).GetTransform().Find("Smoke");
        ASSERT_NE(smoke, nullptr);
        auto* puffs = smoke->Object().GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(puffs && !puffs->sharedMaterials.empty());
        EXPECT_EQ(puffs->colorOverLifeEnd.a, 0.f) << "gone by the end of its life";
        const std::shared_ptr<engine::Texture> sprite = puffs->sharedMaterials[0]->mainTexture;
        ASSERT_NE(sprite, nullptr);
        const int n = sprite->Width();
        // Reads the sprite's alpha at a place given from 0 to 1. The clamp keeps 1.0 inside the
        // picture: with 64 pixels it would land on 64, one past the last, and is brought back to
        // 63. The width serves for both axes, so the sprite is taken to be square.
        auto alpha = [&](float u, float v) {
            return sprite->GetPixel(std::min(n - 1, static_cast<int>(u * n)), std::min(n - 1, static_cast<int>(v * n)))
                .a;
        };
        // The four corners and the middles of two sides; paint at any of them would show the edge
        // of the square.
        for (auto [u, v] : {std::pair{0.f, 0.f}, {0.99f, 0.f}, {0.f, 0.99f}, {0.99f, 0.99f}, {0.5f, 0.f}, {0.f, 0.5f}})
            EXPECT_LT(alpha(u, v), 0.02f) << "clear at " << u << ", " << v;
        EXPECT_GT(alpha(0.5f, 0.5f), 0.8f) << "thick at its heart";
        // From the heart to the rim it thins step by step: no hard edge anywhere along the way.
        float last = alpha(0.5f, 0.5f);
        // Walks from the centre to the right-hand rim in steps of a tenth of the radius. Alpha may
        // rise by no more than 0.01 and must fall by less than 0.25 a step, so a disc going from
        // 0.8 to 0 at once fails even though its centre and corners are right.
        for (float r = 0.05f; r <= 0.5f; r += 0.05f) {
            const float a = alpha(0.5f + r, 0.5f);
            EXPECT_LE(a, last + 0.01f) << "at " << r;
            EXPECT_LT(last - a, 0.25f) << "an edge at " << r;
            last = a;
        }
        EXPECT_GT(alpha(0.75f, 0.5f), 0.15f) << "half way out it is thinner but there";
        EXPECT_LT(alpha(0.75f, 0.5f), 0.75f);
    }
}

// A picture of each blast a moment after it went off on a patch of ground, for a look.
TEST_F(ProjectileTemplatesTest, BlastsMakeAPicture) {
    auto& ground = engine::SceneObject::Create("Ground");
    ground.AddComponent<engine::MeshFilter>().sharedMesh =
        engine::kit::Box({40, 0.2f, 40}, engine::Color::Hex(0x9b8a6a));
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor));
    ground.AddComponent<engine::BoxCollider>().SetSize({40, 0.2f, 40});
    // The box is 0.2 thick, so lowering it by 0.1 puts its top at y = 0.
    ground.GetTransform().SetPosition({0, -0.1f, 0});
    auto& cam = engine::SceneObject::Create("Main Camera");
    const engine::Vector3 eye{0, 3, -9};
    cam.GetTransform().SetPositionAndRotation(eye, engine::Quaternion::LookRotation(engine::Vector3{0, 1.2f, 0} - eye));
    cam.AddComponent<engine::Camera>().fieldOfView = 50;

    std::vector<std::filesystem::path> pictures;
    for (const char* path : {cw::kExplosion, cw::kPulseBurst, cw::kFireBurst}) {
        engine::SceneObject& blast = pool->Spawn(Template(path), {0, 0.3f, 0}, engine::Quaternion::Identity());
        for (int moment : {12, 50}) {
            // Frames add up over the two pictures: 12, then 38 more to reach 50, about 0.2 s and
            // 0.83 s after the blast went off.
            for (int i = 0; i < (moment == 12 ? 12 : 38); ++i) Frame(1.f / 60);
            pictures.push_back(std::filesystem::temp_directory_path() /
                               ("qm-" + blast.Name() + "-" + std::to_string(moment) + ".png"));
            if (!engine::Screenshot::Capture(pictures.back())) GTEST_SKIP() << "no drawing context here";
            EXPECT_GT(std::filesystem::file_size(pictures.back()), 10000u);
        }
        // Cleared away before the next one is spawned, so that each picture shows a single blast.
        pool->Despawn(blast);
    }
    // Setting the variable to anything, even to nothing, keeps the pictures.
    if (!std::getenv("QM_KEEP_PICTURES"))
        for (const auto& picture : pictures) std::filesystem::remove(picture);
}

}  // namespace

}  // namespace projectile_templates_test
