// The bot's walker over the engine's navigation agent.

#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/off_mesh_link.h"
#include "game/bots/navmesh_interface.h"

namespace brain_walker_test {

namespace {

// Tests the walker directly on an engine agent, with no brain. Each test lays its floor and builds
// the mesh before it calls Walker, so that the agent is created on a mesh it can stand on.
class BrainWalkerTest : public enginetest::DeviceTest {
protected:
    // Puts the walker on the agent's own object and initializes it there, as nothing else does so
    // here. The agent member is replaced on each call.
    bots::NavmeshInterface& Walker(engine::Vector3 at) {
        agent = &navtest::Agent(at);
        auto& walker = agent->Object().AddComponent<bots::NavmeshInterface>();
        walker.Initialize(agent->Object());
        return walker;
    }
    // Counts 60 frames to the second, so 5 s allows 300, and tests the condition after each frame.
    // False means the time ran out.
    template <class F>
    bool Until(float seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    engine::NavMeshAgent* agent = nullptr;
};

TEST_F(BrainWalkerTest, WalksTheAgentToItsDestinationAndTellsWhenItIsThere) {
    navtest::Floor(-10, 10, -10, 10);
    engine::NavMeshBuilder::BuildActive();
    bots::NavmeshInterface& walker = Walker({-5, 0, 0});
    EXPECT_NEAR(walker.lastPos.x, -5, 1e-4f) << "where it stood";
    walker.SetSpeed(6);
    // With so high an acceleration the agent is at full speed almost at once, and with no stopping
    // distance it goes right up to the point.
    walker.SetAcceleration(10000);
    walker.SetStoppingDistance(0);
    EXPECT_FLOAT_EQ(walker.GetSpeed(), 6);
    EXPECT_FLOAT_EQ(walker.GetAcceleration(), 10000);
    EXPECT_FLOAT_EQ(walker.GetStoppingDistance(), 0);

    walker.SetDestination({5, 0, 0});
    // The path is there without a frame in between, so the questions can be asked straight after
    // the call.
    EXPECT_TRUE(walker.HasPath());
    EXPECT_FALSE(walker.PathPending());
    EXPECT_FALSE(walker.PathPartial());
    EXPECT_NEAR(walker.GetRemainingDistance(), 10, 0.1f);
    EXPECT_FALSE(walker.ReachedDestination());
    EXPECT_EQ(walker.GetDesiredVelocity(), engine::Vector3::Zero()) << "never set";
    ASSERT_TRUE(Until(5, [&] { return walker.ReachedDestination(); }));
    EXPECT_NEAR(agent->GetTransform().Position().x, 5, 0.01f);

    // The floor ends at x = 10, so the path can go only part of the way.
    walker.SetDestination({50, 0, 0});  // off the floor
    EXPECT_TRUE(walker.PathPartial());

    const std::vector<engine::Vector3> vertices = walker.GetNavmeshVertices();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(vertices.empty());
    for (engine::Vector3 v : vertices) EXPECT_LE(std::fabs(v.x), 10.01f);
}

TEST_F(BrainWalkerTest, ADisabledAgentHasNoWayLeftHasNotArrivedAndTakesNoDestination) {
    navtest::Floor(-10, 10, -10, 10);
    engine::NavMeshBuilder::BuildActive();
    bots::NavmeshInterface& walker = Walker({-5, 0, 0});
    walker.SetDestination({5, 0, 0});
    // The condition never holds, so this just runs 12 frames and the agent is on its way when it
    // is disabled.
    Until(0.2f, [] { return false; });

    walker.DisableAgent();
    EXPECT_FALSE(agent->Enabled());
    EXPECT_TRUE(agent->isStopped);
    // A remaining distance of 0 would look like an arrival, so ReachedDestination has to answer no
    // by itself for a disabled agent.
    EXPECT_EQ(walker.GetRemainingDistance(), 0);
    EXPECT_FALSE(walker.ReachedDestination());
    walker.SetDestination({0, 0, 5});
    EXPECT_NE(agent->destination(), engine::Vector3(0, 0, 5));

    walker.EnableAgent();
    EXPECT_TRUE(agent->Enabled());
    EXPECT_FALSE(agent->isStopped);
    // The same point that was ignored above is now accepted, which shows that it was the disabled
    // agent that refused it.
    walker.SetDestination({0, 0, 5});
    EXPECT_EQ(agent->destination(), engine::Vector3(0, 0, 5));
}

// The two floors leave a gap from x = -1 to 1 that only the link crosses, from -2 to 2. The mesh
// is built after the link is placed.
TEST_F(BrainWalkerTest, ReportsALinkAheadAndOnTheLinkAndCompletesIt) {
    navtest::Floor(-10, -1, -5, 5);
    navtest::Floor(1, 10, -5, 5);
    auto& start = engine::SceneObject::Create("link start");
    start.GetTransform().SetPosition({-2, 0, 0});
    auto& end = engine::SceneObject::Create("link end");
    end.GetTransform().SetPosition({2, 0, 0});
    auto& link = start.AddComponent<engine::OffMeshLink>();
    link.startTransform = &start.GetTransform();
    link.endTransform = &end.GetTransform();
    engine::NavMeshBuilder::BuildActive();

    bots::NavmeshInterface& walker = Walker({-6, 0, 0});
    // Otherwise the agent would cross by itself; now it waits on the link until
    // CompleteOffMeshLink puts it at the far end.
    agent->autoTraverseOffMeshLink = false;
    EXPECT_FALSE(walker.HaveOffMeshLinkInPath());
    walker.SetDestination({6, 0, 0});
    EXPECT_TRUE(walker.HaveOffMeshLinkInPath());
    EXPECT_FALSE(walker.OnNavmeshLink());
    ASSERT_TRUE(Until(10, [&] { return walker.OnNavmeshLink(); }));
    walker.CompleteOffMeshLink();
    EXPECT_FALSE(walker.OnNavmeshLink());
    EXPECT_NEAR(agent->GetTransform().Position().x, 2, 0.1f);
}

TEST_F(BrainWalkerTest, WithoutAnAgentEveryQuestionAnswersNo) {
    auto& object = engine::SceneObject::Create("no agent");
    auto& walker = object.AddComponent<bots::NavmeshInterface>();
    walker.Initialize(object);
    // These calls must simply do nothing. The speed still reads 0 after SetSpeed(4), so the walker
    // keeps no value of its own.
    walker.SetDestination({1, 0, 0});
    walker.SetSpeed(4);
    walker.DisableAgent();
    walker.EnableAgent();
    walker.CompleteOffMeshLink();
    EXPECT_FALSE(walker.ReachedDestination() || walker.HasPath() || walker.OnNavmeshLink());
    EXPECT_EQ(walker.GetSpeed(), 0);
    EXPECT_EQ(walker.GetRemainingDistance(), 0);
}

}  // namespace

}  // namespace brain_walker_test
