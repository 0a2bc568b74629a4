/*
 * Steps particle systems and a trail through frames of fixed length and checks counts and hits
 * against simple sums of time. No graphics context is started here, so the simulation has to run
 * without drawing. Emission, bursts, stopping, collision with a plane and the ageing of trail
 * points are covered.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace particle_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
// Particles here stand still and live for 10 seconds, longer than the tests run, so counts change
// only through what a test sets itself.
ParticleSystem& MakeSystem() {
    auto& ps = SceneObject::Create("effect").AddComponent<ParticleSystem>();
    ps.startLifetime = 10;
    ps.startSpeed = 0;
    return ps;
}
}  // namespace

TEST_F(DeviceTest, ParticleCountsFollowRateBurstsAndLifetimeHeadless) {
    ParticleSystem& ps = MakeSystem();
    ps.rateOverTime = 10;
    ps.duration = 100;
    // 50 frames of 0.02 s make one second, which at 10 per second gives 10 particles.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 10);

    // The multiplier scales the rate; the cap holds.
    ps.rateOverTimeMultiplier = 3;
    ps.maxParticles = 25;
    // Another second at 3 * 10 would bring the count to 40, so the cap of 25 decides.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_EQ(ps.particleCount(), 25);

    // Stopped, the particles live out their lifetime and no more come.
    ps.Stop();
    // The shorter lifetime applies to new particles only; those already out keep their 10 seconds.
    ps.startLifetime = 0.5f;
    EXPECT_FALSE(ps.isPlaying());
    int before = ps.particleCount();
    Frame(0.1f);
    EXPECT_EQ(ps.particleCount(), before);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);

    // A one-shot burst: 30 particles at 0.1 s, then the system ends.
    ParticleSystem& shot = MakeSystem();
    shot.playOnAwake = false;
    shot.loop = false;
    shot.duration = 0.5f;
    shot.rateOverTime = 0;
    shot.bursts = {{0.1f, 30, 1, 0}};
    shot.startLifetime = 0.3f;
    Frame(0.05f);
    EXPECT_EQ(shot.particleCount(), 0) << "not playing until asked";
    shot.Play();
    Frame(0.05f);
    EXPECT_EQ(shot.particleCount(), 0);
    // This brings the time since Play to 0.11 s, just past the burst at 0.1 s. The frame before
    // Play does not count.
    Frame(0.06f);
    EXPECT_EQ(shot.particleCount(), 30);
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    EXPECT_EQ(shot.particleCount(), 0);
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(DeviceTest, FallingParticlesReportWhereTheyHit) {
    ParticleSystem& ps = MakeSystem();
    ps.GetTransform().SetPosition({2, 1, 3});
    ps.simulationSpace = SimulationSpace::World;
    ps.playOnAwake = false;
    ps.gravityModifier = 1;
    ps.shapeRadius = 0;
    ps.collision = true;
    ps.collisionPlanes = {Plane{Vector3::Up(), 0}};
    std::vector<ParticleCollisionEvent> seen;
    ps.onParticleCollision.Add(&ps, [&](const ParticleCollisionEvent& e) { seen.push_back(e); });
    ps.Play();
    ps.Emit(3);
    // Stopping without clearing keeps the three emitted particles falling and lets the rate add no
    // more, so exactly three hits are expected.
    ps.Stop();
    for (int i = 0; i < 60; ++i) Frame(0.02f);
    ASSERT_EQ(seen.size(), 3u);
    for (auto& e : seen) {
        // A step of 0.02 s carries a particle past the plane, so the event must report the
        // crossing point, not the position at the end of the step.
        EXPECT_NEAR(e.point.y, 0, 1e-4f);
        EXPECT_NEAR(e.point.x, 2, 1e-4f);
        EXPECT_EQ(e.normal, Vector3::Up());
        EXPECT_LT(e.velocity.y, 0);
    }
    EXPECT_EQ(ps.particleCount(), 0) << "killed on the hit";
}

TEST_F(DeviceTest, TrailKeepsPointsForItsTime) {
    auto& o = SceneObject::Create("tracer");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 0.1f;
    // The five points are laid within 0.1 s, so the first has not yet aged out when they are
    // counted.
    for (int i = 0; i < 5; ++i) {
        o.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Frame(0.02f);
    }
    EXPECT_EQ(trail.positionCount(), 5);
    Frame(0.05f);  // standing still adds nothing; the oldest points age out
    EXPECT_LT(trail.positionCount(), 5);
    EXPECT_TRUE(trail.GetBounds().Contains({4, 0, 0}));
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_LE(trail.positionCount(), 1) << "only the resting head is left, which draws nothing";
}

}  // namespace particle_test
