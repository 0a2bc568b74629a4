// The first-run tutorial match played from the menu with keys, mouse moves and taps only: the intro
// flight, aiming with auto-fire, the grenade, walking to the circles, taking the dead enemy's gun,
// the scripted shot, the last kill, the scoreboard's double-reward lesson, the name popup and the
// way back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/device.h"
#include "engine/math/vector.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/virtual_controls.h"
#include "game/bots/tutorial.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/scoreboard_panel.h"
#include "match_fixture.h"
#include "tutorial_walk.h"

namespace play::tutorial_test {
namespace {

using engine::Vector3;

// Gives the raw pointer without a null check; the uses below sit inside a walk.Scope() and come
// only once the menu has been shown.
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

// Owns one run of the game on a throwaway profile, so that the match is met as a first-time player
// meets it.
class TutorialWalk : public ::testing::Test {
protected:
    // The profile folder is removed before MatchRun is built: a stored language or a firstTime
    // already at 1 would spoil the new player's path that the test follows.
    TutorialWalk() {
        std::filesystem::remove_all(profile_);
        drive::Options options{.profile = profile_};
        // A value such as 640x360 sets width 640 and height 360; with the variable unset, or text
        // that does not match, the Options defaults stay.
        if (const char* size = std::getenv("QM_PICTURES_SIZE"))
            std::sscanf(size, "%dx%d", &options.width, &options.height);
        run_ = std::make_unique<MatchRun>(options);
    }
    ~TutorialWalk() override { std::filesystem::remove_all(profile_); }

    MatchRun& Run() { return *run_; }

    // The path is the same each time, so what an interrupted run left behind is found and removed
    // by the next constructor.
    const std::filesystem::path profile_ = std::filesystem::temp_directory_path() / "qm-tutorial-walk";
    // A pointer, because the options must be completed in the constructor's body before the run
    // can be built from them.
    std::unique_ptr<MatchRun> run_;
};

TEST_F(TutorialWalk, ANewPlayerPlaysTheTutorialFromTheMenuToTheMenu) {
    MatchRun& run = Run();
    TutorialWalker walk(run);
    // Waits for screens go through driver.Run with ok asserted, so a screen that does not come
    // stops the test here instead of confusing the taps that follow.
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 15").ok);
    run.Run("tap English");
    run.Run("tap OK");
    // A new player's first screen offers only the training match.
    ASSERT_TRUE(run.driver.Run("until TutorialBattleButton 40").ok);
    run.Run("wait 2");
    int victories = 0, gamesPlayed = 0;
    {
        // The scope is held only while game objects are read and closes before the next driver
        // command. The two counts are baselines for the check after the match.
        auto scope = walk.Scope();
        const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        victories = data.Victories();
        gamesPlayed = data.GamesPlayed();
    }
    run.Run("tap TutorialBattleButton");
    ASSERT_TRUE(run.driver.Run("until TutorialScene 20").ok);
    {
        auto scope = walk.Scope();
        // The default is 0, so reading 1 means that the value was really stored.
        EXPECT_EQ(run.driver.Current().Prefs().GetInt("firstTime", 0), 1) << "the menu marks the tutorial opened";
    }

    // The intro: the figure stands in for the hidden player while the camera flies in.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            // A fresh scope for each poll; LoadingShown opens its own inside it, so scopes may
            // nest. Tutorial() is null until the scene has its manager, hence the test before
            // cinematicCamera.
            auto scope = walk.Scope();
            bots::TutorialGamePlay* tutorial = TutorialWalker::Tutorial();
            return tutorial && tutorial->cinematicCamera && !walk.LoadingShown();
        },
        10))
        << "the intro flight shows";
    run.Run("wait 1.5");
    walk.Picture("tutorial-intro");
    {
        auto scope = walk.Scope();
        // Holds both when there is no local player yet and when there is one that is inactive.
        EXPECT_FALSE(run.LocalHub() && run.LocalHub()->Object().ActiveSelf()) << "the player waits hidden";
        // Enemies are indexed 0 to 3 from here on, while the messages count them from 1.
        EXPECT_EQ(TutorialWalker::Tutorial()->targetPlayer.size(), 4u);
    }
    ASSERT_TRUE(run.RunUntil([&] { return walk.Step() == 1 && !walk.LoadingShown(); }, 20)) << "the first lesson";
    // Panel() wants an alpha above 0.5, so the panel gets a moment to appear. Steps count from 1
    // and panels from 0: step 1 goes with panel 0, step 7 with panel 6.
    run.Run("wait 0.6");
    EXPECT_TRUE(walk.Panel(0));
    EXPECT_TRUE(run.Shows("Drag the right side of the screen or move the mouse to aim at the enemy"));
    walk.Picture("tutorial-aim");
    {
        auto scope = walk.Scope();
        EXPECT_FALSE(TutorialWalker::Tutorial()->cinematicCamera) << "the intro camera is gone";
        EXPECT_FALSE(Hub()->inGamePlayui->Object().ActiveSelf()) << "the match HUD stays off";
        EXPECT_FALSE(TutorialWalker::Tutorial()->movementJoystick->Object().ActiveSelf())
            << "no walking before the lesson";
    }
    EXPECT_EQ(walk.Weapon(), "HK45");
    const Vector3 start = walk.PlayerAt();
    run.Run("key W 0.5");
    EXPECT_LT(TutorialWalker::Distance(walk.PlayerAt(), start), 0.05f) << "W does nothing while the stick is hidden";

    // Aim at enemy 1: auto-fire kills him.
    walk.Face(walk.EnemyAt(0));
    // Face() gives up silently after 12 mouse moves, so this wait is what proves the aim. At least
    // 2, not exactly 2, since a quick kill may already have moved the lesson on.
    ASSERT_TRUE(run.RunUntil([&] { return walk.Step() >= 2; }, 5)) << "aiming at enemy 1 runs step 2";
    run.Run("wait 0.5");
    walk.Picture("tutorial-auto-fire");
    ASSERT_TRUE(run.RunUntil([&] { return !walk.EnemyAlive(0); }, 15)) << "auto-fire kills enemy 1";
    run.Run("wait 0.6");
    EXPECT_EQ(walk.Step(), 3);
    EXPECT_TRUE(walk.Panel(2));

    // Find enemy 2 and throw a grenade at him.
    walk.Face(walk.EnemyAt(1));
    ASSERT_TRUE(run.RunUntil([&] { return walk.Step() >= 4; }, 5)) << "aiming at enemy 2 runs step 4";
    run.Run("wait 0.6");
    EXPECT_TRUE(walk.Panel(3));
    ASSERT_TRUE(run.Shows("GRENADE [G]"));
    walk.Picture("tutorial-grenade");
    run.Run("key G");
    ASSERT_TRUE(run.RunUntil([&] { return !walk.EnemyAlive(1); }, 8)) << "the grenade kills enemy 2";
    run.Run("wait 0.6");
    EXPECT_EQ(walk.Step(), 5);
    EXPECT_FALSE(run.Shows("GRENADE [G]")) << "the grenade lesson is over";
    walk.Picture("tutorial-move");

    // Walk: the first steps run step 6, the first circle opens the pickup menu.
    ASSERT_TRUE(walk.WalkTo(walk.CircleAt(&bots::TutorialGamePlay::circle1), [&] { return walk.Step() >= 7; }))
        << "zones 6 and 7";
    run.Run("wait 0.6");
    EXPECT_TRUE(walk.Panel(6));
    walk.Picture("tutorial-pickup");
    {
        // The turn towards the last enemy serves as a compass. Face() keeps its rate at 60 pixels
        // per degree or less, so 300 pixels would turn the player by about 5 degrees or more at
        // such a rate, well past the 0.5 allowed.
        const float facing = walk.Bearing(walk.EnemyAt(3)).first;
        run.Run("look 300 0");
        run.Run("wait 0.5");
        EXPECT_NEAR(walk.Bearing(walk.EnemyAt(3)).first, facing, 0.5f)
            << "the look pad's input is off while the menu is open";
    }
    run.Run("key E");
    ASSERT_TRUE(run.RunUntil([&] { return walk.Weapon() == "AKM"; }, 5)) << "the enemy's gun is taken";

    // The three waypoints lead to the last two enemies; the third starts the scripted shot.
    ASSERT_TRUE(walk.WalkTo(walk.CircleAt(&bots::TutorialGamePlay::circle2), [&] { return walk.Panel(8); }))
        << "the second waypoint";
    run.Run("wait 0.5");
    walk.Picture("tutorial-waypoint");
    ASSERT_TRUE(walk.WalkTo(walk.CircleAt(&bots::TutorialGamePlay::circle3), [&] { return walk.Panel(9); }))
        << "the third waypoint";
    // The player does not aim at this enemy; his death is the sign that the circle was reached.
    ASSERT_TRUE(walk.WalkTo(walk.CircleAt(&bots::TutorialGamePlay::circle4), [&] { return !walk.EnemyAlive(2); }))
        << "the last circle starts the scripted shot";
    run.Run("wait 0.6");
    EXPECT_TRUE(walk.Panel(10));
    walk.Picture("tutorial-last-enemy");
    walk.Face(walk.EnemyAt(3));
    ASSERT_TRUE(run.RunUntil([&] { return !walk.EnemyAlive(3); }, 15)) << "auto-fire kills the last enemy";

    // The end: the scoreboard with the double-reward lesson, then the name popup.
    ASSERT_TRUE(run.driver.Run("until Tutorial2xButton 10").ok);
    run.Run("wait 1");
    walk.Picture("tutorial-end");
    EXPECT_FALSE(run.Shows("DOUBLE IT")) << "the scoreboard's own double-reward button waits behind the lesson";
    {
        auto scope = walk.Scope();
        EXPECT_TRUE(Hub()->scoreboardPanel->IsGameVictory);
        EXPECT_FALSE(TutorialWalker::Tutorial()->Object().ActiveSelf()) << "the tutorial's screen went with it";
        const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
        EXPECT_EQ(data.Victories(), victories + 1);
        EXPECT_EQ(data.GamesPlayed(), gamesPlayed + 1);
    }
    // Read before the tap, so the later check sees only what the button adds: 500 with a round of
    // 120 must become 620.
    const int cash = run.State()["progress"]["cash"].get<int>();
    int roundCash = 0;
    {
        auto scope = walk.Scope();
        roundCash = Hub()->scoreboardPanel->totalCash;
    }
    // With a round worth 0 the cash check below would pass even if the button paid nothing.
    ASSERT_GT(roundCash, 0);
    run.Run("tap Tutorial2xButton");
    ASSERT_TRUE(run.driver.Run("until TutorialNextButton 5").ok);
    run.Run("wait 1");
    EXPECT_EQ(run.State()["progress"]["cash"].get<int>(), cash + roundCash) << "the round's cash once more";
    {
        // Kept in a local so that begin and end belong to the same list; two calls to Widgets()
        // could give iterators of two different ones.
        const json widgets = run.Widgets();
        EXPECT_TRUE(std::none_of(widgets.begin(), widgets.end(), [](const json& w) {
            return w["name"] == "Tutorial2xButton";
        })) << "the double reward is offered once";
    }
    walk.Picture("tutorial-next");
    run.Run("tap TutorialNextButton");
    ASSERT_TRUE(run.driver.Run("until NameOk 5").ok);
    run.Run("wait 1");
    walk.Picture("tutorial-name");
    run.Run("tap NameOk");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "Mainmenu" && !walk.LoadingShown(); }, 20))
        << "back in the menu";
    // This scope may last to the end of the test, as no driver command follows.
    auto scope = walk.Scope();
    engine::Preferences& prefs = run.driver.Current().Prefs();
    EXPECT_EQ(prefs.GetInt("firstTime", 0), 1);
    // Passes whether the key is absent or stored as 0.
    EXPECT_EQ(prefs.GetInt("Tutorial", 0), 0) << "the tutorial match writes no preference of its own";
    const foundation::GameData& data = foundation::DataManager::Instance.Get()->Gamedata();
    const foundation::WeaponUpgradeData* grenade =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("FragGrenade");
    // Stops here if the grenade has no upgrade data, since the next check reads through the
    // pointer.
    ASSERT_TRUE(grenade);
    EXPECT_EQ(data.ammoCount["FragGrenade"], grenade->ammoParameters.defaultAmmo)
        << "the grenades of the lesson are given back";
}

}  // namespace
}  // namespace play::tutorial_test
