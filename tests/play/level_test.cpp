// What the mazes carry besides their walls, in play: the rooms the local player cannot see from
// where he stands are left undrawn, and a watch tower's foot takes him to its top.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/match/level/culling_auto.h"
#include "game/match/watch_tower.h"
#include "match_fixture.h"

namespace level_test {

namespace {

/// Puts the local player at `at`, facing along +X, and lets the match run a second.
void Stand(play::MatchRun& run, engine::Vector3 at) {
    {
        engine::DeviceScope scope(run.driver.Current());
        run.LocalHub()->GetTransform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, 90, 0));
    }
    run.Run("wait 1");
}

/// The level's renderers that are switched off.
std::vector<engine::Renderer*> Undrawn(play::MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    std::vector<engine::Renderer*> off;
    for (engine::Renderer* r :
         engine::FindObject(match::kCullingObjectsName)->GetComponentsInChildren<engine::Renderer>(true))
        if (!r->Enabled() && r->Object().ActiveInHierarchy()) off.push_back(r);
    return off;
}

TEST(Level, FromAHangarCornerRoomTheOtherCornerRoomIsNotDrawn) {
    play::MatchRun run;
    ASSERT_TRUE(run.Start("HangarMaze", "DeathMatch"));
    run.StillBots();  // the player is under test, not the bots
    run.Run("wait 2");
    const std::size_t before = Undrawn(run).size();

    Stand(run, {-44, 0, -36});  // the west room
    const std::size_t inRoom = Undrawn(run).size();
    EXPECT_GT(inRoom, before) << "the east room's renderers are off";

    Stand(run, {0, 0, 0});  // out in the hall
    EXPECT_EQ(Undrawn(run).size(), before) << "from the hall every room is drawn again";
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

TEST(Level, AWatchTowersFootTakesThePlayerToItsTop) {
    play::MatchRun run;
    ASSERT_TRUE(run.Start("MilitaryMaze", "DeathMatch"));
    run.StillBots();  // the player is under test, not the bots
    run.Run("wait 2");
    engine::Vector3 foot, top;
    {
        engine::DeviceScope scope(run.driver.Current());
        match::WatchTowerClimbHelper* up = nullptr;
        for (auto* helper : engine::FindObjectsOfType<match::WatchTowerClimbHelper>())
            if (helper->climbingUp) up = helper;
        ASSERT_NE(up, nullptr);
        foot = up->GetComponent<engine::Collider>()->WorldBounds().center;
        top = up->climbUpTeleportPoint->Position();
    }
    foot.y = 0;
    Stand(run, foot);
    run.Run("wait 1");
    const play::json me = run.Local();
    ASSERT_FALSE(me.is_null());
    EXPECT_NEAR(me["position"][1].get<double>(), top.y, 1.0) << "up on the tower";
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

}  // namespace

}  // namespace level_test
