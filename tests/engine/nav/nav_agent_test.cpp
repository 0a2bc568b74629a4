/*
 * Drives agents over small meshes built on the spot and checks where they stand, what path they
 * report and how they cross links. The order matters: floors, walls and links come first, then the
 * mesh is built from them, then agents are created and snap onto it. Time passes only when frames
 * are stepped, mostly through Until, which is also given a condition that never holds just to let
 * a span of time go by. The last test compares two complete runs for equal positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fixture.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/off_mesh_link.h"

namespace nav_agent_test {

using namespace engine;
using enginetest::DeviceTest;
using navtest::Agent;
using navtest::Box;
using navtest::Floor;

namespace {
/// Steps frames of 1/60 s until `done` or `seconds` have passed; true when done.
template <class F>
bool RunUntil(Device& d, float seconds, F done) {
    // A limit of 20 s allows 1200 steps. The condition is asked after each step and not before the
    // first, so even one that already holds costs a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        d.Step(1.f / 60);
        if (done()) return true;
    }
    return false;
}

// Leaves out the height, since the mesh may lie slightly above or below the floor.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

class NavAgentTest : public DeviceTest {
protected:
    void Open() {
        Floor(-10, 10, -10, 10);
        NavMeshBuilder::BuildActive();
    }
    template <class F>
    bool Until(float seconds, F done) {
        return RunUntil(device_, seconds, done);
    }
};

TEST_F(NavAgentTest, ReachesTheDestinationWithNothingLeft) {
    Floor(-10, 10, -10, 10);
    // The wall spans z from -6 to 6, right across the straight line between start and destination.
    Box(-0.5f, 0.5f, -6, 6, 0, 3);
    NavMeshBuilder::BuildActive();
    auto& a = Agent({-5, 0, 0});
    a.acceleration = 30;
    ASSERT_TRUE(a.SetDestination({5, 0, 0}));
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    // The straight line is 10 m. Going round an end at z = 6 takes at least 7.8 m on either side,
    // about 15.6 m in all, so more than 12 proves that the path was measured and not the gap.
    EXPECT_GT(a.remainingDistance(), 12.f) << "measured round the wall";
    float closest = 1e9f;
    ASSERT_TRUE(Until(20, [&] {
        closest = std::min(closest, std::fabs(a.GetTransform().Position().x));
        // Comparing with exactly 0 relies on the agent landing on its destination and not merely
        // coming close.
        return a.remainingDistance() == 0;
    }));
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_NEAR(Flat(a.GetTransform().Position(), {5, 0, 0}), 0, 1e-3f);
    EXPECT_EQ(a.velocity(), Vector3::Zero());
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(a.GetTransform().Forward().x, 0.3f) << "turned to face its way";
}

TEST_F(NavAgentTest, StoppingDistanceHaltsShortButMeasuresToTheEnd) {
    Open();
    auto& a = Agent({-8, 0, 0});
    a.stoppingDistance = 4;
    // Such a high acceleration takes speeding up and braking out of the result, so the halting
    // point depends on the distances alone.
    a.acceleration = 10000;
    a.SetDestination({8, 0, 0});
    Until(10, [] { return false; });
    float x = a.GetTransform().Position().x;
    // It halts at 8 - 4 = 4, while the remaining distance still counts the 4 m up to the
    // destination itself.
    EXPECT_NEAR(x, 4, 0.3f);
    EXPECT_NEAR(a.remainingDistance(), 8 - x, 0.05f);
    EXPECT_TRUE(a.hasPath());
    // No new destination is set: the path was kept, so lowering the stopping distance is enough to
    // make it walk on.
    a.stoppingDistance = 0;
    EXPECT_TRUE(Until(10, [&] { return a.remainingDistance() == 0; }));
}

TEST_F(NavAgentTest, StoppingDistanceWaitsForTheLastCorner) {
    // A wall between the agent and its destination: within the stopping distance along the path,
    // but round a corner, it walks on until the destination lies straight ahead.
    Floor(-10, 10, -10, 10);
    // The wall reaches the floor's edge at z = -10, which leaves the end at z = 6 as the only way
    // round.
    Box(-0.5f, 0.5f, -10, 6, 0, 3);
    NavMeshBuilder::BuildActive();
    auto& a = Agent({-3, 0, -6});
    // The way up round the wall and down again is about 27 m, so 22 m remain after some 5 m of
    // walking, well before the first corner. An agent that looked at the distance alone would halt
    // there.
    a.stoppingDistance = 22;
    a.acceleration = 10000;
    ASSERT_TRUE(a.SetDestination({3, 0, -6}));
    ASSERT_LT(a.remainingDistance(), a.stoppingDistance + 6) << "the way round the wall";
    ASSERT_GT(a.remainingDistance(), a.stoppingDistance);
    Until(15, [] { return false; });
    const Vector3 at = a.GetTransform().Position();
    EXPECT_GT(at.z, 5.5f) << "came round the wall's end";
    EXPECT_LE(a.remainingDistance(), a.stoppingDistance);
    EXPECT_GT(a.remainingDistance(), 3.f) << "and halted short of the destination, once it was in reach";
}

TEST_F(NavAgentTest, DestinationOffTheMeshGoesAsNearAsItCan) {
    Open();
    auto& a = Agent({0, 0, 0});
    ASSERT_TRUE(a.SetDestination({30, 0, 0}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(Until(15, [&] { return a.remainingDistance() == 0; }));
    // The floor ends at x = 10 and the mesh stops an agent's radius of 0.5 before it.
    EXPECT_NEAR(a.GetTransform().Position().x, 9.5f, 0.3f);
}

TEST_F(NavAgentTest, ShortHopHasAPathAndArrives) {
    Open();
    auto& a = Agent({0, 0, 0});
    a.speed = 6;
    a.acceleration = 10000;
    a.SetDestination({3, 0, 0});
    EXPECT_TRUE(a.hasPath());
    Frame();
    EXPECT_TRUE(a.hasPath());
    EXPECT_TRUE(Until(5, [&] { return a.remainingDistance() == 0; }));
    EXPECT_TRUE(a.hasPath()) << "kept after arrival so that a waiting caller sees it";
}

TEST_F(NavAgentTest, SnapsOnCreationAndOnRespawnAndKeepsOutsideYaw) {
    Open();
    auto& a = Agent({2, 1.5f, 2});
    EXPECT_NEAR(a.GetTransform().Position().y, 0, 0.2f) << "snapped when added";
    a.SetDestination({-8, 0, 0});
    Frame();
    // Setting the transform from outside acts as a teleport: the agent has to find the mesh again
    // below the new place and not walk back to the old one.
    a.GetTransform().SetPosition({6, 2.5f, -6});  // respawn
    // Switched off before the yaw is set, or the agent would turn itself towards its path again.
    a.updateRotation = false;
    a.GetTransform().SetEulerAngles({0, 90, 0});
    Frame();
    Vector3 p = a.GetTransform().Position();
    EXPECT_NEAR(p.y, 0, 0.2f);
    EXPECT_NEAR(Flat(p, {6, 0, -6}), 0, 0.2f);
    EXPECT_TRUE(a.hasPath()) << "plans again from the new place";
    EXPECT_NEAR(a.GetTransform().EulerAngles().y, 90, 0.01f);
    EXPECT_TRUE(a.Warp({-3, 4, 3}));
    EXPECT_NEAR(Flat(a.GetTransform().Position(), {-3, 0, 3}), 0, 0.05f);
    // The floor ends at 10, so there is no mesh near this point to land on, and Warp reports it.
    EXPECT_FALSE(a.Warp({50, 0, 50}));
}

TEST_F(NavAgentTest, DisablingDropsThePathAndSettersStaySafe) {
    Open();
    auto& a = Agent({0, 0, 0});
    a.SetDestination({8, 0, 0});
    Frame();
    a.SetEnabled(false);
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.f);
    EXPECT_FALSE(a.SetDestination({-8, 0, 0}));
    // On a disabled agent these calls must do nothing: none may move it or bring back a path, as
    // the checks below show.
    a.Stop();
    a.Resume();
    a.ResetPath();
    a.CompleteOffMeshLink();
    a.speed = 10;
    Vector3 before = a.GetTransform().Position();
    Frame();
    EXPECT_EQ(a.GetTransform().Position(), before);
    // Enabling does not restore the dropped path; the agent needs a new destination.
    a.SetEnabled(true);
    EXPECT_FALSE(a.hasPath());
    EXPECT_TRUE(a.SetDestination({-8, 0, 0}));
    // Stop holds the agent but keeps its path, so Resume can go on without a new destination.
    a.Stop();
    Until(0.5f, [] { return false; });
    EXPECT_NEAR(a.GetTransform().Position().x, before.x, 0.05f) << "stopped keeps still";
    EXPECT_TRUE(a.hasPath());
    a.Resume();
    EXPECT_TRUE(Until(10, [&] { return a.remainingDistance() == 0; }));
}

TEST_F(NavAgentTest, AgentsCrossingKeepApart) {
    Open();
    auto& a = Agent({-8, 0, 0});
    // The 0.1 m in z keeps the two from meeting exactly head on, where neither side would be
    // favoured.
    auto& b = Agent({8, 0, 0.1f});
    a.SetDestination({8, 0, 0});
    b.SetDestination({-8, 0, 0});
    float closest = 1e9f;
    Until(12, [&] {
        closest = std::min(closest, Flat(a.GetTransform().Position(), b.GetTransform().Position()));
        return a.remainingDistance() == 0 && b.remainingDistance() == 0;
    });
    // Centres 1 m apart just touch, so this bound tolerates an overlap of less than 0.3 m while
    // they pass.
    EXPECT_GT(closest, 0.7f) << "two radii are 1 m";
    EXPECT_LT(Flat(a.GetTransform().Position(), {8, 0, 0}), 0.5f);
    EXPECT_LT(Flat(b.GetTransform().Position(), {-8, 0, 0}), 0.5f);
}

namespace {
struct Gap {
    OffMeshLink* link;
};
/// Two floors with a 2 m gap at x in (-1, 1), joined by a link from (-2,0,0) to (2,0,0), each on the mesh.
Gap GapWithLink() {
    Floor(-10, -1, -5, 5);
    Floor(1, 10, -5, 5);
    auto& s = SceneObject::Create("link start");
    s.GetTransform().SetPosition({-2, 0, 0});
    auto& e = SceneObject::Create("link end");
    e.GetTransform().SetPosition({2, 0, 0});
    auto& l = s.AddComponent<OffMeshLink>();
    // Both ends are set before the mesh is built, as the build is what joins the two floors
    // through the link.
    l.startTransform = &s.GetTransform();
    l.endTransform = &e.GetTransform();
    NavMeshBuilder::BuildActive();
    return {&l};
}
}  // namespace

TEST_F(NavAgentTest, OffMeshLinkIsCrossedByItself) {
    auto gap = GapWithLink();
    auto& a = Agent({-6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
    // Read before the first step: the link ahead is known from the path, long before the agent
    // stands on it.
    OffMeshLinkData next = a.nextOffMeshLinkData();
    ASSERT_TRUE(next.valid);
    EXPECT_EQ(next.offMeshLink.Get(), gap.link);
    EXPECT_EQ(next.endTransform.Get(), gap.link->endTransform.Get());
    // Being on the link is a passing state that is over by the time of arrival, so it has to be
    // noted on the way.
    bool sawLink = false;
    EXPECT_TRUE(Until(15, [&] {
        if (a.isOnOffMeshLink()) {
            sawLink = true;
            EXPECT_NEAR(a.currentOffMeshLinkData().endPos.x, 2, 0.1f);
        }
        return a.remainingDistance() == 0;
    }));
    EXPECT_TRUE(sawLink);
    EXPECT_NEAR(a.GetTransform().Position().x, 6, 0.01f);
}

TEST_F(NavAgentTest, OffMeshLinkWaitsForTheGameWhenNotAutomatic) {
    GapWithLink();
    auto& a = Agent({-6, 0, 0});
    a.autoTraverseOffMeshLink = false;
    a.SetDestination({6, 0, 0});
    ASSERT_TRUE(Until(10, [&] { return a.isOnOffMeshLink(); }));
    // Tells waiting from crossing: an agent that went on by itself would have left x = -2 by then.
    Until(2, [] { return false; });
    EXPECT_TRUE(a.isOnOffMeshLink()) << "waits on the link";
    EXPECT_NEAR(a.GetTransform().Position().x, -2, 0.1f) << "at the link's start";
    // Completing the link moves the agent to its far end at once; no frame is stepped before the
    // checks.
    a.CompleteOffMeshLink();
    EXPECT_FALSE(a.isOnOffMeshLink());
    EXPECT_NEAR(a.GetTransform().Position().x, 2, 0.1f);
    EXPECT_TRUE(Until(10, [&] { return a.remainingDistance() == 0; }));
    EXPECT_NEAR(a.GetTransform().Position().x, 6, 0.01f);
}

namespace {
/// Three agents weaving past each other and a wall; returns where they stand after 4 s.
std::vector<Vector3> Weave(std::uint64_t seed) {
    DeviceOptions o;
    o.seed = seed;
    // Each run gets its own device with the same seed, so that the second starts from the
    // beginning and not from where the first ended.
    Device d(o);
    DeviceScope scope(d);
    d.Scenes().Register("Maze", [](Scene&) {});
    d.Scenes().LoadNow("Maze");
    Floor(-10, 10, -10, 10);
    Box(-0.5f, 0.5f, -3, 3, 0, 3);
    NavMeshBuilder::BuildActive();
    std::vector<NavMeshAgent*> agents = {&Agent({-8, 0, 0}), &Agent({8, 0, 0}), &Agent({0, 0, 8})};
    agents[0]->SetDestination({8, 0, 1});
    agents[1]->SetDestination({-8, 0, -1});
    agents[2]->SetDestination({0, 0, -8});
    d.Advance(4);
    std::vector<Vector3> out;
    for (auto* a : agents) out.push_back(a->GetTransform().Position());
    return out;
}
}  // namespace

TEST(NavDeterminism, SameInputsGiveTheSamePositions) {
    auto first = Weave(7), second = Weave(7);
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance, since even a difference in the last bit would mean that a run
    // cannot be repeated.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_GT(Flat(first[0], {-8, 0, 0}), 3.f) << "they did walk";
}

}  // namespace nav_agent_test
