// The mission screen as the door to a match: it has a mission to play on a new profile, its
// network roads are shut until they exist, and its offline button plays the match it describes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/mazes/mazes.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_missions_test {
namespace {

// Each call here is made while a DeviceScope for the driven device is open.
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

// Searches a fresh widget list and copies out the first entry with the given name. A missing
// widget gives a null json, so a caller has to test is_null before it reads a field.
json Widget(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w;
    return nullptr;
}

// A widget that isn't there counts as not pressable, so this can be polled before its screen
// exists. The null test comes first because a null json has no "pressable" to read.
bool Pressable(MatchRun& run, const std::string& name) {
    const json w = Widget(run, name);
    return !w.is_null() && w["pressable"].get<bool>();
}

TEST(MenuMissions, TheOfflineButtonPlaysTheMatchTheScreenDescribes) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-missions";
    // The folder is still on disk when the test ends, so clearing it here is what makes the
    // profile new. The checks for mission 1 below depend on that.
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    // On a new profile the tour's battle overlay covers the dashboard, and the wait for
    // BattleButton below would run out.
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        // Set before the mission screen opens, because the same value is checked twice: as "2 min"
        // in the screen's text and as the match clock.
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(2);
    }
    run.Run("tap BattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10)) << "the mission screen";
    run.Run("wait 1");

    // A new profile has its first mission in play, with the quick-play, LAN and online buttons of
    // the mission in play open.
    {
        engine::DeviceScope scope(run.driver.Current());
        economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
        ASSERT_TRUE(missions && missions->CurrentMissionInPlay()) << "a mission to play";
        EXPECT_EQ(missions->CurrentMissionId(), 1);
        EXPECT_EQ(Hub()->missionPanelUi->storeMissionId, 1);
    }
    EXPECT_TRUE(run.Shows("MISSION 1 TASKS"));
    for (const char* open : {"QuickPlayButton", "LanButton", "OnlineButton"}) {
        // One lookup serves both checks, so a missing button and a shut one fail with different
        // messages.
        const json w = Widget(run, open);
        ASSERT_FALSE(w.is_null()) << open << " shows";
        EXPECT_TRUE(w["pressable"].get<bool>()) << open << " is open";
    }
    EXPECT_TRUE(Pressable(run, "OfflineButton"));
    EXPECT_EQ(run.State()["scene"], "Mainmenu");
    ASSERT_TRUE(run.Shows("Team deathmatch against bots, 2 min")) << "what the offline button plays";

    run.Run("tap OfflineButton");
    ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
    run.Run("wait 8");
    const json state = run.State();
    const std::string scene = state["scene"];
    const auto& mazes = content::mazes::MazeNames();
    // Which maze is played is left open; any name from the maze list passes.
    EXPECT_NE(std::find(mazes.begin(), mazes.end(), scene), mazes.end()) << scene;
    EXPECT_EQ(state["mode"], "TeamdeathMatch");
    // A set drops repeats: bots on teams 1, 1 and 2 leave {1, 2}, size 2. The human player is
    // skipped, so his side needs a bot of its own to be counted.
    std::set<int> botTeams;
    int bots = 0;
    for (const json& p : state["players"]) {
        if (!p["bot"].get<bool>()) continue;
        ++bots;
        botTeams.insert(p["team"].get<int>());
    }
    EXPECT_GT(bots, 0);
    EXPECT_EQ(botTeams.size(), 2u) << "bots on both sides";
    // This scope lasts to the end of the test, as no driver command follows it.
    engine::DeviceScope scope(run.driver.Current());
    const double remaining = Hub()->inGamePlayui->remainingTime.TotalSeconds();
    // Two minutes are 120 s, and some have passed during the wait. The two bounds tell the round
    // from its neighbours: a one-minute round can't exceed 60, and a three-minute one would still
    // stand near 172 after 8 s.
    EXPECT_LE(remaining, 120);
    EXPECT_GT(remaining, 60) << "a two-minute round";
    economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
    ASSERT_TRUE(missions && missions->CurrentMissionInPlay());
    EXPECT_EQ(missions->CurrentMissionId(), 1) << "the mission shown is the one played";
}

// A mission match played offline: a kill advances the first task, the HUD's panel shows it, the
// banner drops in when the task is done and the scoreboard lists the mission's tasks.
TEST(MenuMissions, AKillInAMissionMatchAdvancesItsTaskOnTheHud) {
    // A folder of its own, so progress saved by the other test can't reach this one.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-mission-tasks";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 30));
    {
        engine::DeviceScope scope(run.driver.Current());
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(2);
    }
    run.Run("tap BattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10));
    run.Run("wait 1");
    run.Run("tap OfflineButton");
    ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
    ASSERT_TRUE(run.RunUntil([&] { return run.HasBots(MatchRun::kBots); }, 10));
    run.StillBots();
    run.Run("wait 8");
    // The player and the roster are read with no command between them, so ids and teams belong to
    // the same moment.
    const json local = run.Local();
    const json state = run.State();
    const int me = local["id"].get<int>();
    std::vector<int> enemies;
    for (const json& p : state["players"])
        if (p["bot"].get<bool>() && p["team"] != local["team"]) enemies.push_back(p["id"].get<int>());
    // The kill task counts to 3 and each kill below takes a different bot, so no victim has to
    // come back first.
    ASSERT_GE(enemies.size(), 3u);

    // This button toggles the panel: the first tap opens it, the second closes it after the kill,
    // and the third opens it again to read the new count.
    run.Run("tap MissionButton");
    run.Run("wait 0.5");
    EXPECT_TRUE(run.Shows("MISSION 1 TASKS"));
    EXPECT_TRUE(run.Shows("0/3")) << "the kill task with its count";
    EXPECT_TRUE(run.Shows("0/1")) << "the victory task";

    // The victim comes first, then the killer.
    ASSERT_TRUE(run.Kill(enemies[0], me));
    run.Run("wait 0.5");
    {
        engine::DeviceScope scope(run.driver.Current());
        // Task indexes start at 0, so this is the kill task; its value 1 is the "1/3" read from
        // the panel below.
        EXPECT_EQ(economy::MissionsManager::Instance.Get()->GetCurrentValueOfParameter(0), 1);
    }
    run.Run("tap MissionButton");
    run.Run("wait 0.5");
    EXPECT_FALSE(run.Shows("MISSION 1 TASKS")) << "the panel slid out";
    run.Run("tap MissionButton");
    run.Run("wait 0.5");
    EXPECT_TRUE(run.Shows("1/3"));
    run.Run("shot /tmp/qm-mission-panel.png");

    // With the first kill already counted, these two take the task from 1 to 3 of 3, which brings
    // the banner.
    ASSERT_TRUE(run.Kill(enemies[1], me));
    ASSERT_TRUE(run.Kill(enemies[2], me));
    run.Run("wait 0.6");
    EXPECT_TRUE(run.Shows("TASK COMPLETE")) << "the banner";
    EXPECT_TRUE(run.Shows("Kill 3 enemies"));
    run.Run("shot /tmp/qm-mission-banner.png");
    run.Run("wait 4");
    EXPECT_FALSE(run.Shows("TASK COMPLETE")) << "the banner leaves after 3 s";

    {
        // The round clock runs out now.
        engine::DeviceScope scope(run.driver.Current());
        // Ends the round early, so the test needn't sit through the two minutes set above.
        match::GameModeManager::Instance.Get()->gameModeBehaviourContext->gameModeBehaviour->StartRoundTime(1);
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Shows("NEXT ROUND IN"); }, 20, 0.5)) << "the scoreboard";
    run.Run("wait 1");
    EXPECT_TRUE(run.Shows("MISSION 1 TASKS"));
    EXPECT_TRUE(run.Shows("Kill 3 enemies"));
    // The victory task, shown as "0/1" on the panel earlier.
    EXPECT_TRUE(run.Shows("Win 1 round(s)"));
    run.Run("shot /tmp/qm-mission-scoreboard.png");

    // Back in the menu the completed mission's popup opens and pays the three-star tier once.
    const json before = run.State()["progress"];
    // A finished mission ends the offline run: play again leaves, past the double-reward offer.
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "PlayAgainButton"); }, 30, 0.5));
    run.Run("tap PlayAgainButton");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "LEAVE"); }, 3));
    run.Run("tap LEAVE");
    ASSERT_TRUE(run.RunUntil([&] { return run.Shows("MISSION 1 COMPLETE"); }, 40)) << "the popup";
    run.Run("wait 3");
    run.Run("shot /tmp/qm-mission-popup.png");
    const json after = run.State()["progress"];
    // The first reading was taken with the scoreboard up, so the differences leave out whatever
    // the profile held by then: 150 cash before would have to be 550 now.
    EXPECT_EQ(after["cash"].get<int>() - before["cash"].get<int>(), 400);
    EXPECT_EQ(after["gold"].get<int>() - before["gold"].get<int>(), 80);
    EXPECT_EQ(after["diamonds"].get<int>() - before["diamonds"].get<int>(), 1);
    // Closing doesn't dismiss the popup at once; it first offers the reward again for a video, and
    // the next tap turns that down.
    run.Run("tap MissionPopupClose");
    run.Run("wait 0.5");
    EXPECT_TRUE(run.Shows("Watch a video and get this reward once more?"));
    run.Run("tap MissionPromptLeave");
    run.Run("wait 1");
    EXPECT_FALSE(run.Shows("MISSION 1 COMPLETE"));
    // A second payout would show here as another 400 cash.
    EXPECT_EQ(run.State()["progress"]["cash"], after["cash"]) << "closing pays nothing more";
    engine::DeviceScope scope(run.driver.Current());
    // Completing mission 1 has moved the profile on to the next one.
    EXPECT_EQ(economy::MissionsManager::Instance.Get()->CurrentMissionId(), 2);
}

}  // namespace
}  // namespace play::menu_missions_test
