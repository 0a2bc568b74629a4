// Ranking players by kills and deaths, the winner test of the round end, and the player holder.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/scene/scene.h"
#include "game/match/match_scene.h"
#include "game/match/player_ordering.h"

namespace player_ordering_test {

using namespace engine;
using namespace match;
using enginetest::DeviceTest;
using matchtest::MatchTest;
using matchtest::TestHub;

namespace {

// Kills and deaths in that order, so {5, 2} in the tables below means five kills and two deaths.
struct Score {
    int kills, deaths;
};

class OrderingTest : public MatchTest {
protected:
    // The hub gets its score but is not registered with the controller, which lets a test rank
    // hubs directly or choose who takes part in the match.
    TestHub& Hub(const std::string& name, Score s) {
        TestHub& hub = MakeHub(name);
        hub.playerMissionProgress.SetNoOfKills(s.kills);
        hub.playerMissionProgress.SetNoOfDeaths(s.deaths);
        return hub;
    }
};

}  // namespace

TEST_F(OrderingTest, KillsFirstThenTheRatioThenFewerDeaths) {
    struct Case {
        Score a, b;
        int order;  ///< sign of Compare(a, b)
    };
    // A negative order puts a first. With equal kills the ratio decides: 5/2 = 2.5 beats 5/3 =
    // 1.67. {0, 1} and {0, 4} both have ratio 0 and tie, so their deaths are not compared. In the
    // last row 2 kills lose to 4 although both ratios are 2.
    const Case cases[] = {
        {{6, 9}, {5, 0}, -1},  // more kills
        {{5, 2}, {5, 3}, -1},  // better ratio
        {{5, 0}, {5, 1}, -1},  // no deaths
        {{0, 1}, {0, 4}, 0},   // ratios of 0 tie
        {{0, 0}, {0, 1}, -1},  // fewer deaths
        {{4, 2}, {4, 2}, 0},  {{2, 1}, {4, 2}, 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        TestHub& a = Hub("A" + std::to_string(i), c.a);
        // The counter moves on only here, so both hubs of a pair share a number and every object
        // name stays unique.
        TestHub& b = Hub("B" + std::to_string(i++), c.b);
        const int order = PlayerManagerOrderingClassOnKillCount::Compare(a, b);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before comparing.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a.kills << "/" << c.a.deaths;
        const int back = PlayerManagerOrderingClassOnKillCount::Compare(b, a);
        // Swapping the arguments must flip the sign and keep a tie a tie, which sorting relies on.
        EXPECT_EQ((back > 0) - (back < 0), -c.order);
    }
}

TEST_F(OrderingTest, ProgressOrderIsKillsAndWinsAscending) {
    TestHub& x = Hub("X", {3, 0});
    TestHub& y = Hub("Y", {1, 0});
    y.playerMissionProgress.SetNoOfWins(1);
    // X has 3 kills and Y has 1 kill and 1 win, so Y's total of 2 is lower. A second win makes it
    // 1 + 2 = 3, and the two tie.
    EXPECT_GT(PlayerManagerOrderingClassOnPlayerProgress::Compare(x, y), 0);
    y.playerMissionProgress.SetNoOfWins(2);
    EXPECT_EQ(PlayerManagerOrderingClassOnPlayerProgress::Compare(x, y), 0);
}

namespace {

// One row of the winner table. The others are registered in the order listed, after the local
// player if that one is registered at all.
struct WinnerCase {
    const char* what;
    Score local;
    std::vector<Score> others;
    bool registerLocal;
    bool won;
};

class WinnerTest : public OrderingTest, public ::testing::WithParamInterface<WinnerCase> {};

}  // namespace

TEST_P(WinnerTest, TheLocalPlayerWins) {
    const WinnerCase& c = GetParam();
    // The match has to be built first, because it creates the controller that the hubs register
    // with.
    BuildMatch(GameMode::DeathMatch);
    TestHub& me = Hub("Me0", c.local);
    if (c.registerLocal) controller->RegisterPlayer("Me0", me);
    int i = 1;
    for (Score s : c.others) {
        std::string name = "Other" + std::to_string(i++);
        controller->RegisterPlayer(name, Hub(name, s));
    }
    // The local player is set even when it was not registered; that row expects no win despite its
    // three kills.
    controller->SetLocalPlayerProperty(&me);
    EXPECT_EQ(controller->IsLocalPlayerWinner(), c.won) << c.what;
}

// A player level with the first also wins, but being first is not enough: alone without kills is
// no win. A player with no kills and no deaths wins only in the row where the second has no kill
// and has died.
INSTANTIATE_TEST_SUITE_P(
    Table, WinnerTest,
    ::testing::Values(WinnerCase{"nobody registered", {3, 0}, {}, false, false},
                      WinnerCase{"first with kills", {3, 1}, {{1, 2}}, true, true},
                      WinnerCase{"not first, fewer kills", {1, 0}, {{3, 1}}, true, false},
                      WinnerCase{"tied with the first", {3, 1}, {{3, 1}, {0, 0}}, true, true},
                      WinnerCase{"not first, same kills, more deaths", {3, 3}, {{3, 2}}, true, false},
                      WinnerCase{"alone with a kill", {1, 0}, {}, true, true},
                      WinnerCase{"alone without kills", {0, 2}, {}, true, false},
                      WinnerCase{"nothing done, second has no kill and died", {0, 0}, {{0, 1}}, true, true},
                      WinnerCase{"nothing done, second has a kill", {0, 0}, {{1, 1}}, true, false},
                      WinnerCase{"nothing done, second did nothing either", {0, 0}, {{0, 0}}, true, false}),
    [](const ::testing::TestParamInfo<WinnerCase>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so "alone with a kill" becomes
        // "alonewithakill". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(DeviceTest, AHolderLetsGoOfItsPlayerOnlyInMatchScenes) {
    for (const char* scene : {"Mainmenu", "SnowMaze", "TutorialScene"}) {
        // The scene is loaded before the holder is built, since the holder's behaviour depends on
        // which scene it wakes in.
        device_.Scenes().LoadNow(Register(scene));
        SceneObject& holder = SceneObject::Create("Holder");
        SceneObject& actual = SceneObject::Create("Player", &holder.GetTransform());
        actual.SetActive(false);
        // The holder sleeps until actualPlayer is set, so that it does not wake without a player
        // to release.
        holder.SetActive(false);
        auto& noBaap = holder.AddComponent<PlayerNoBaap>();
        noBaap.actualPlayer = &actual.GetTransform();
        // Activation does the work at once: the checks follow without a frame in between.
        holder.SetActive(true);
        const bool match = std::string(scene) != "Mainmenu";
        // In a match scene the player loses its parent and becomes active; in the menu it stays an
        // inactive child of the holder.
        EXPECT_EQ(actual.Parent() == nullptr, match) << scene;
        EXPECT_EQ(actual.ActiveSelf(), match) << scene;
    }
}

}  // namespace player_ordering_test
