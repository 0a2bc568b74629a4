// The missions that ask for the knife and the bat, played as a player meets them: the mission
// screen shows the mission, its offline button starts the match, the HUD's melee buttons (their
// keys) take the weapons out, the fire key swings them at the bots, and the missions count the
// kills, the uses and the win up to the completed mission's popup back in the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_play_event_sync.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::melee_missions_test {
namespace {

economy::MissionsManager* Missions() { return economy::MissionsManager::Instance.Get().Get(); }

std::filesystem::path FreshProfile(int mission) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("qm-melee-mission-" + std::to_string(mission));
    std::filesystem::remove_all(profile);
    return profile;
}

/// A new profile whose first missions are done, at the mission screen's offline match of the next
/// one: the run is in the match, the bots stand still.
class MissionMatch {
public:
    explicit MissionMatch(int mission) : run(drive::Options{.profile = FreshProfile(mission)}), mission_(mission) {}

    MatchRun run;

    /// Through the dashboard and the mission screen into the mission's match.
    void Enter() {
        SkipFirstRunTour(run.driver);
        {
            engine::DeviceScope scope(run.driver.Current());
            OpenMenu(run.driver.Current());
        }
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 30)) << "the dashboard";
        {
            // The missions before this one were played on this profile before.
            engine::DeviceScope scope(run.driver.Current());
            economy::MissionsManager* missions = Missions();
            ASSERT_TRUE(missions);
            foundation::CompletedMissionsList& completed =
                foundation::DataManager::Instance.Get()->Gamedata().CompletedMissions();
            for (int done = 1; done < mission_; ++done) completed.Add(done, 3);
            missions->SaveCompletedMissions();
            missions->LoadNextMission();
            ASSERT_EQ(missions->CurrentMissionId(), mission_);
            match::DataManager::Instance.Get()->gameStartData.SetRoundTime(3);
        }
        run.Run("tap BattleButton");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("OfflineButton"); }, 10)) << "the mission screen";
        run.Run("wait 1");
        EXPECT_TRUE(run.Shows("MISSION " + std::to_string(mission_) + " TASKS"));
        run.Run("shot /tmp/qm-melee-mission-" + std::to_string(mission_) + "-screen.png");
        run.Run("tap OfflineButton");
        ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "no match";
        ASSERT_TRUE(run.RunUntil([&] { return run.HasBots(MatchRun::kBots); }, 10));
        run.StillBots();
        // The freeze time and the first gun's switch interval are over.
        run.Run("wait 8");
        const json local = run.Local(), state = run.State();
        const bool teams = state["mode"] == "TeamdeathMatch";
        for (const json& p : state["players"])
            if (p["bot"].get<bool>() && (!teams || p["team"] != local["team"])) enemies.push_back(p["id"].get<int>());
        ASSERT_GE(enemies.size(), 3u);
    }

    /// Takes the weapon out with its HUD button's key, once the button shows (the freeze time is
    /// over) and the last change of gun is done.
    void TakeOut(const char* key, const std::string& weapon) {
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable(weapon); }, 20)) << weapon << "'s button";
        for (int tries = 0; tries < 4 && run.Local()["weapon"] != weapon; ++tries) {
            run.Run(std::string("key ") + key);
            run.RunUntil([&] { return run.Local()["weapon"] == weapon; }, 3);
        }
        ASSERT_EQ(run.Local()["weapon"], weapon) << "in hand";
        run.Run("wait 1");
    }

    /// Pictures of the weapon in hand at rest and in the middle of a swing, an enemy in front.
    void Pictures(const std::string& weapon) {
        run.PlaceInFront(enemies[0], 2);
        run.Run("wait 0.2");
        run.Run("shot /tmp/qm-melee-" + weapon + "-rest.png");
        run.Run("key MouseLeft 0.15");
        run.Run("shot /tmp/qm-melee-" + weapon + "-swing.png");
        run.Run("wait 1");
    }

    /// Swings at enemy `id`, put at arm's length in front, until it falls; false when it stands.
    bool SwingDown(int id) {
        run.PlaceInFront(id, 2);
        run.Run("wait 0.2");
        for (int swings = 0; swings < 12 && run.Alive(id); ++swings) run.Hold({"MouseLeft"}, 0.5f);
        run.Run("wait 0.5");
        return !run.Alive(id);
    }

    float Task(int index) {
        engine::DeviceScope scope(run.driver.Current());
        return Missions()->GetCurrentValueOfParameter(index);
    }

    /// Ends the round now; the local team, ahead on kills, wins it. Then leaves from the
    /// scoreboard and finds the completed mission's popup in the menu.
    void WinAndLeave() {
        {
            engine::DeviceScope scope(run.driver.Current());
            match::GameModeManager::Instance.Get()->gameModeBehaviourContext->gameModeBehaviour->StartRoundTime(1);
        }
        ASSERT_TRUE(run.RunUntil([&] { return run.Shows("NEXT ROUND IN"); }, 20, 0.5)) << "the scoreboard";
        {
            engine::DeviceScope scope(run.driver.Current());
            EXPECT_TRUE(Missions()->IsCurrentMissionCompleted()) << "every task is done";
        }
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("PlayAgainButton"); }, 30, 0.5));
        run.Run("tap PlayAgainButton");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("LEAVE"); }, 3));
        run.Run("tap LEAVE");
        const std::string popup = "MISSION " + std::to_string(mission_) + " COMPLETE";
        ASSERT_TRUE(run.RunUntil([&] { return run.Shows(popup); }, 40)) << "the popup";
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(Missions()->CurrentMissionId(), mission_ + 1);
    }

    std::vector<int> enemies;

private:
    int mission_;
};

// Mission 4: two kills with the knife, two frag grenades, a round won.
TEST(MeleeMissions, MissionFourIsWonWithTheKnife) {
    MissionMatch m(4);
    m.Enter();
    if (HasFatalFailure()) return;
    m.TakeOut("1", "Knife");
    m.Pictures("knife");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(m.SwingDown(m.enemies[static_cast<std::size_t>(i)])) << "enemy " << i;
    EXPECT_EQ(m.Task(0), 2) << "two knife kills";
    {
        engine::DeviceScope scope(m.run.driver.Current());
        match::GamePlayEventSync* awards = m.run.LocalHub()->gamePlayEventSync.Get();
        ASSERT_TRUE(awards);
        EXPECT_EQ(awards->NoOfMeleeKill(), 2) << "each counts as a melee kill for the awards";
    }

    // The grenades go from the knife in hand, far down the lane.
    m.run.Run("look 0 -60");
    for (int i = 0; i < 2; ++i) {
        m.run.Run("key G");
        m.run.Run("wait 2");
    }
    EXPECT_GE(m.Task(1), 2) << "two grenades";
    m.WinAndLeave();
}

// Mission 6: two kills with the bat, the remote charge taken from the HUD twice, three head shots.
TEST(MeleeMissions, MissionSixIsWonWithTheBat) {
    MissionMatch m(6);
    m.Enter();
    if (HasFatalFailure()) return;
    m.TakeOut("2", "BaseballBat");
    m.Pictures("bat");
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(m.SwingDown(m.enemies[i])) << "enemy " << i;
    EXPECT_EQ(m.Task(0), 2) << "two bat kills";
    // The head shots are the fixture's: shots that land on the head, with the bat in hand.
    const int me = m.run.Local()["id"].get<int>();
    for (int tries = 0; tries < 12 && m.Task(2) < 3; ++tries) {
        const int enemy = m.enemies[2 + static_cast<std::size_t>(tries) % (m.enemies.size() - 2)];
        if (m.run.Alive(enemy)) m.run.Kill(enemy, me, true);
        m.run.Run("wait 0.5");
    }
    EXPECT_EQ(m.Task(2), 3) << "three head shots";

    for (int use = 0; use < 2; ++use) {
        m.run.TapWhenReady("Arrow");
        m.run.Run("wait 0.8");
        m.run.TapWhenReady("RemoteC4");
        m.run.Run("wait 3");
    }
    EXPECT_EQ(m.Task(1), 2) << "the charge taken out twice";
    m.WinAndLeave();
}

// Mission 9: a use of the knife is a press of its HUD button, here by its key, each one counted.
TEST(MeleeMissions, MissionNineCountsEachPressOfTheKnife) {
    MissionMatch m(9);
    m.Enter();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(m.run.RunUntil([&] { return m.run.Pressable("Knife"); }, 20)) << "the knife's button";
    for (int use = 1; use <= 3; ++use) {
        m.run.Run("key 1");
        m.run.Run("wait 0.5");
        EXPECT_EQ(m.Task(0), use) << "the knife used " << use << " times";
    }
    EXPECT_EQ(m.run.Local()["weapon"], "Knife") << "in hand";
}

}  // namespace
}  // namespace play::melee_missions_test
