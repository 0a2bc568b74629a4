// The effects of a shot as the pool hands them out: every template is registered, bursts again each
// time it is taken, goes back after its life, the tracer flies on until it meets a wall, and the
// spent case leaps out and settles; a picture of them can be kept to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/weapons/effects.h"
#include "engine/core/resources.h"
#include "engine/fixture.h"
#include "engine/kit/mesh_kit.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/pool.h"
#include "game/weapons/pool_returns.h"
#include "game/weapons/shell.h"

namespace fire_effects_test::fire_effects_test {

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
namespace fx = content::weapons;

// Each test gets a fresh fixture: the constructor registers the effect templates first, because
// Template() can only load what is registered, then makes a pool through which every test spawns.
class FireEffectsTest : public enginetest::DeviceTest {
protected:
    FireEffectsTest() {
        fx::RegisterWeaponEffects(device_);
        auto& pool = SceneObject::Create("Bullet").AddComponent<engine::Pool>();
        pool.poolName = "Bullet";
        bullets = &pool;
    }

    SceneObject& Template(const char* name) {
        SceneObject* t = device_.Assets().LoadTemplate(name);
        // A missing template throws instead of using ASSERT, since gtest's fatal checks only
        // compile in functions that return void. The exception fails the test with the template's
        // name.
        if (!t) throw std::runtime_error(std::string("no template ") + name);
        return *t;
    }
    void Run(float seconds) {
        // Steps of 0.02 s are summed in floats, so the small margin keeps rounding from adding a
        // frame: Run(0.1f) gives five frames, not six. Zero or negative seconds run none.
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) Frame(0.02f);
    }
    static int Particles(const SceneObject& effect) {
        int n = 0;
        // An effect may be built from several particle systems on child objects, so the live
        // particles of the whole tree are summed.
        for (engine::ParticleSystem* p : effect.GetComponentsInChildren<engine::ParticleSystem>())
            n += p->particleCount();
        return n;
    }
    // Makes a solid box that is also visible: the collider and the mesh get the same size, centred
    // on `at`. A box at y -0.5 and 1 high therefore has its top at y 0.
    SceneObject& Wall(Vector3 at, Vector3 size) {
        auto& wall = SceneObject::Create("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>().SetSize(size);
        wall.AddComponent<engine::MeshFilter>().sharedMesh = engine::kit::Box(size, engine::Color::Hex(0x8c7b66));
        wall.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::LitVertexColor));
        return wall;
    }

    engine::Pool* bullets = nullptr;
};

// One row per pooled effect. With `bursts` false only the return to the pool is checked, not the
// particle count.
struct Effect {
    const char* name;
    float life;
    bool bursts;
};

TEST_F(FireEffectsTest, EveryEffectBurstsEachTimeItIsTakenAndGoesBackAfterItsLife) {
    const Effect effects[] = {
        {fx::kImpactWall, fx::kImpactLife, true},    {fx::kImpactBlood, fx::kBloodLife, true},
        {fx::kImpactMelee, fx::kImpactLife, true},   {fx::kBloodDecal, fx::kDecalLife, false},
        {fx::kBulletTracer, fx::kTracerLife, false}, {fx::kShell, fx::kShellLife, false},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        SceneObject& prefab = Template(e.name);
        // The second use matters most: an effect that played only when first created would pass
        // round one and show no particles in round two.
        for (int use = 0; use < 2; ++use) {
            SceneObject& o = bullets->Spawn(prefab, {0, 50, 0}, Quaternion::Identity());
            Run(0.1f);
            if (e.bursts) {
                EXPECT_GT(Particles(o), 3) << "use " << use;
            }
            // Checks both sides of the end of life. For a life of 1 s, 0.1 + 0.8 puts the first
            // check at 0.9 s, still spawned, and the next 0.2 s puts the second at 1.1 s,
            // returned. A life has to be longer than 0.2 s for this sum to work.
            Run(e.life - 0.2f);
            EXPECT_TRUE(bullets->IsSpawned(o));
            Run(0.2f);
            EXPECT_FALSE(bullets->IsSpawned(o));
        }
    }
}

TEST_F(FireEffectsTest, ATracerFliesOnUntilItMeetsAWall) {
    // The near face is at z 39.5. The tracer must still be flying after 0.1 s and have covered
    // that distance by 0.3 s, so a change to kTracerSpeed may call for moving this wall.
    Wall({0, 0, 40}, {6, 6, 1});
    SceneObject& tracer = bullets->Spawn(Template(fx::kBulletTracer), {0, 0, 0}, Quaternion::Identity());
    Run(0.1f);
    // The body moves in the physics' fixed steps: within one step of where the speed puts it.
    EXPECT_NEAR(tracer.GetTransform().Position().z, fx::kTracerSpeed * 0.1f, fx::kTracerSpeed * 0.02f);
    Run(0.2f);
    EXPECT_FALSE(bullets->IsSpawned(tracer)) << "stopped at the wall";
}

TEST_F(FireEffectsTest, ASpentCaseLeapsOutAndSettlesOutOfTheWayOfShots) {
    // The floor's top is at y 0, which the height limits at the end of this test rely on.
    Wall({0, -0.5f, 0}, {10, 1, 10});
    SceneObject& prefab = Template(fx::kShell);
    EXPECT_EQ(prefab.Layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));

    SceneObject& shell = bullets->Spawn(prefab, {0, 1.4f, 0}, Quaternion::Identity());
    Run(0.1f);
    const Vector3 early = shell.GetTransform().Position();
    EXPECT_GT(early.y, 1.4f) << "thrown up";
    EXPECT_GT(early.x, 0.05f) << "and out sideways";
    Run(2.5f);
    const Vector3 late = shell.GetTransform().Position();
    EXPECT_LT(late.y, 0.2f) << "down on the floor";
    EXPECT_GT(late.y, -0.1f);
}

// Not a check: a picture of the effects against a wall, kept with QM_KEEP_PICTURES=1.
TEST_F(FireEffectsTest, PictureOfTheEffects) {
    Wall({0, 1.5f, 3}, {8, 3, 0.4f});
    Wall({0, -0.1f, 0}, {12, 0.2f, 12});
    // Turns an effect's up axis away from the wall, towards the camera on the negative z side. The
    // wall's near face is at 3 - 0.2 = 2.8, where the impacts are placed.
    const Quaternion facingShooter = Quaternion::FromToRotation(Vector3::Up(), Vector3::Back());
    bullets->Spawn(Template(fx::kImpactWall), {-1.6f, 1.5f, 2.8f}, facingShooter);
    bullets->Spawn(Template(fx::kImpactMelee), {-0.5f, 1.2f, 2.8f}, facingShooter);
    SceneObject& blood = bullets->Spawn(Template(fx::kImpactBlood), {0.6f, 1.4f, 2.6f}, facingShooter);
    // Replaces the rotation given to Spawn, so that the forward axis points at the camera instead
    // of the up axis.
    blood.GetTransform().SetForward(Vector3::Back());
    // Lifted 0.01 above the floor's top at y 0, since two surfaces in the same plane would flicker
    // through each other.
    bullets->Spawn(Template(fx::kBloodDecal), {1.8f, 0.01f, 1.2f}, Quaternion::Identity());
    for (float x : {1.2f, 1.4f, 1.6f})
        bullets->Spawn(Template(fx::kShell), {x, 1.2f, 0.6f}, Quaternion::Euler(0, -90, 0));
    auto& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    const Vector3 eye{0, 1.6f, -1.6f};
    cam.GetTransform().SetPositionAndRotation(eye, Quaternion::LookRotation(Vector3{0, 1.2f, 2.8f} - eye));
    cam.AddComponent<engine::Camera>().fieldOfView = 60;
    Run(0.08f);
    // Spawned after the other effects have run for four frames and right before the capture, so
    // the tracer is still near its start.
    bullets->Spawn(Template(fx::kBulletTracer), {-1.2f, 1.9f, 1}, Quaternion::LookRotation({1, -0.05f, 0.15f}));

    const auto picture = std::filesystem::temp_directory_path() / "qm-shot-effects.png";
    // Without a drawing context there is nothing to check, so the test is skipped. Once this
    // capture has worked, the later one is required to work too.
    if (!engine::Screenshot::Capture(picture)) GTEST_SKIP() << "no drawing context here";
    EXPECT_GT(std::filesystem::file_size(picture), 5000u);
    Run(0.5f);  // the dust spreads, the sparks are gone and the marks stay
    const auto later = std::filesystem::temp_directory_path() / "qm-shot-effects-later.png";
    ASSERT_TRUE(engine::Screenshot::Capture(later));
    // Any value of the variable keeps the files, even 0, because only its presence is tested.
    if (!std::getenv("QM_KEEP_PICTURES"))
        for (const auto& p : {picture, later}) std::filesystem::remove(p);
}

}  // namespace

}  // namespace fire_effects_test::fire_effects_test
