// Spawn points: start indexes dealt without repeats, and respawn points away from every player.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/fixture.h"
#include "game/match/maze.h"
#include "game/match/match_scene.h"

namespace spawn_points_test {

using namespace engine;
using namespace match;
using enginetest::DeviceTest;
using matchtest::MatchTest;

TEST_F(MatchTest, EightPlayersGetEightDifferentPointsAtARestartAndANinthRepeatsOne) {
    BuildMatch(GameMode::DeathMatch, 8);
    for (int i = 1; i <= 8; ++i) Register("P" + std::to_string(i));
    controller->ResetAllPlayersPositionReceived();
    ASSERT_EQ(controller->_positionIndexes.size(), 8u);
    std::set<int> dealt(controller->_positionIndexes.begin(), controller->_positionIndexes.end());
    EXPECT_EQ(dealt, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    int ninth = controller->GetNextSpawnPositionIndexFor(MakeHub("P9"));
    EXPECT_EQ(controller->_positionIndexes, std::vector<int>{ninth}) << "the full list starts again";
}

TEST_F(DeviceTest, NumberedChildrenBecomePointsUnderTheirNumbers) {
    Transform& parent = matchtest::MakeSpawnPoints("Spawns", 3);
    SceneObject::Create("Lamp", &parent);
    SpawnPoints::Points points;
    SpawnPoints::Read(parent, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.at(1)->Name(), "1");
    EXPECT_TRUE(SpawnPoints::HasIndex(points, 2));
    EXPECT_FALSE(SpawnPoints::HasIndex(points, 3));
    EXPECT_FALSE(SpawnPoints::HasIndex(points, -1));
}

TEST_F(DeviceTest, ASetWithoutPointsDealsNoIndex) {
    SpawnPoints::Points none;
    std::vector<int> dealt;
    EXPECT_EQ(SpawnPoints::NextStartIndex(none, dealt), -1);
    EXPECT_EQ(SpawnPoints::RespawnIndex(none, {}, 5), -1);
}

TEST_F(MatchTest, ARespawnPointLiesAtLeastTheSpawnDistanceFromEveryPlayer) {
    BuildMatch(GameMode::DeathMatch, 8);  // points at x = 10, 20, ... 80
    // Players stand on every point but the fifth (x = 50); the respawning player is one of them.
    player::PlayerManager* respawning = nullptr;
    for (int k : {1, 2, 3, 4, 6, 7, 8}) {
        auto& hub = Register("P" + std::to_string(k), {10.f * static_cast<float>(k), 0, 0});
        if (!respawning) respawning = &hub;
    }
    // Nine draws find the free point about 70 % of the time; a miss takes any point untested.
    int free = 0;
    for (int i = 0; i < 200; ++i) free += controller->GetNextSpawnPositionOnRespawn(*respawning) == 4;
    EXPECT_GT(free, 120) << "a point at random would be free 1 time in 8";
    EXPECT_TRUE(controller->_positionIndexes.empty()) << "a respawn deals nothing";
}

TEST_F(MatchTest, DeadPlayersAndTheRespawningOneCountInTheRespawnTest) {
    BuildMatch(GameMode::DeathMatch, 2);  // x = 10 and 20
    auto& self = Register("Self1", {10, 0, 0});
    Register("Other2", {40, 0, 0});
    // Point 0 is where the respawning player lies: three draws avoid it but one time in 16.
    int away = 0;
    for (int i = 0; i < 200; ++i) away += controller->GetNextSpawnPositionOnRespawn(self) == 1;
    EXPECT_GT(away, 160);
}

TEST_F(DeviceTest, AfterNPlusOneFailedTestsAnUntestedPointIsTaken) {
    Transform& parent = matchtest::MakeSpawnPoints("Spawns", 3);
    SpawnPoints::Points points;
    SpawnPoints::Read(parent, points);
    std::vector<Vector3> crowd{{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    std::set<int> taken;
    for (int i = 0; i < 60; ++i) taken.insert(SpawnPoints::RespawnIndex(points, crowd, 5));
    EXPECT_EQ(taken, (std::set<int>{0, 1, 2}));
}

}  // namespace spawn_points_test
