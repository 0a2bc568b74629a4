// The pause menu from the screens that hide the HUD: a dead player's death screen and the
// end-of-round scoreboard each have a pause button, which Escape presses too. Leaving from the
// scoreboard goes at once; leaving while dead, with the round still on, asks first. The settings
// opened from the menu step back to it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/scoreboard_panel.h"
#include "match_fixture.h"

namespace play::hud_pause_test {
namespace {

/// How the player opens the pause menu.
enum class Way { Escape, Button };

std::string Named(Way way) { return way == Way::Escape ? "by Escape" : "by the button"; }

/// A picture for a person to look at, when QM_SHOTS names a folder.
void Shot(MatchRun& run, const std::string& what) {
    if (const char* folder = std::getenv("QM_SHOTS"))
        run.Run("shot " + (std::filesystem::path(folder) / (what + ".png")).string());
}

void OpenPause(MatchRun& run, Way way, const std::string& button) {
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable(button); }, 10)) << button << " can be pressed";
    EXPECT_FALSE(run.Visible("Pause")) << "the HUD is hidden";
    Shot(run, button);
    run.Run(way == Way::Escape ? "key Escape" : "tap " + button);
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("LeaveMatch"); }, 2)) << "the pause menu opens";
    Shot(run, button + "-menu");
}

bool BackInTheMenuScene(MatchRun& run) { return run.State()["scene"] == "Mainmenu"; }

/// An offline match with still bots, past the freeze time and the start shield.
void StartMatch(MatchRun& run) {
    SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch", 1, MatchRun::kBots));
    run.StillBots();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud && run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");
}

TEST(HudPause, ADeadPlayerLeavesThroughTheWarningOpenedByEscapeOrTheButton) {
    for (const Way way : {Way::Escape, Way::Button}) {
        SCOPED_TRACE(Named(way));
        MatchRun run;
        StartMatch(run);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run.Kill(MatchRun::kLocalId, 1));
        OpenPause(run, way, "DeathScreenPause");
        if (HasFatalFailure()) return;
        // Escape now closes the menu that it opened, and opens it again.
        run.Run("key Escape");
        ASSERT_TRUE(run.RunUntil([&] { return !run.Visible("LeaveMatch"); }, 2)) << "Escape closes the menu";
        OpenPause(run, way, "DeathScreenPause");
        if (HasFatalFailure()) return;

        run.Run("tap LeaveMatch");
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("ConfirmLeave"); }, 2)) << "the round is on: a warning";
        EXPECT_FALSE(run.Alive(MatchRun::kLocalId)) << "still dead, in the match";
        run.Run("tap ConfirmLeave");
        EXPECT_TRUE(run.RunUntil([&] { return BackInTheMenuScene(run); }, 15)) << "out of the match";
    }
}

TEST(HudPause, APlayerOnTheScoreboardLeavesAtOnceByEscapeOrTheButton) {
    for (const Way way : {Way::Escape, Way::Button}) {
        SCOPED_TRACE(Named(way));
        MatchRun run;
        StartMatch(run);
        if (HasFatalFailure()) return;
        run.RunOutTheClock();
        ASSERT_TRUE(run.RunUntil(
            [&] {
                engine::DeviceScope scope(run.driver.Current());
                const frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
                return menu && menu->scoreboardPanel && menu->scoreboardPanel->Object().ActiveInHierarchy();
            },
            3))
            << "the scoreboard";
        OpenPause(run, way, "ScoreboardPause");
        if (HasFatalFailure()) return;
        run.Run("tap LeaveMatch");
        EXPECT_FALSE(run.Visible("ConfirmLeave")) << "no warning once the round is over";
        bool marked = true;
        {
            engine::DeviceScope scope(run.driver.Current());
            const frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
            marked = menu->inGamePlayui->exitFromDidNotClaim;
        }
        EXPECT_FALSE(marked) << "leaving the scoreboard gives up no reward";
        EXPECT_TRUE(run.RunUntil([&] { return BackInTheMenuScene(run); }, 15)) << "out of the match";
    }
}

TEST(HudPause, EscapeStepsBackFromTheSettingsToThePauseMenuThenToTheMatch) {
    MatchRun run;
    // The settings belong to the menu's top bar: the match starts once the menu is up.
    SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("OkButton"); }, 15)) << "the language box";
    run.Run("tap English");
    run.Run("tap OkButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("BattleButton"); }, 40)) << "the dashboard";
    StartMatch(run);
    if (HasFatalFailure()) return;
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Settings"); }, 2)) << "the pause menu opens";
    run.Run("tap Settings");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("SettingsSave"); }, 2)) << "the settings open";
    Shot(run, "settings-from-pause");

    // One Escape closes the settings only: the menu they were opened from is back, and takes keys.
    run.Run("key Escape");
    EXPECT_TRUE(run.RunUntil([&] { return !run.Visible("SettingsSave"); }, 2)) << "the settings close";
    EXPECT_TRUE(run.Pressable("Continue")) << "the pause menu is still shown";
    EXPECT_FALSE(run.Pressable("Pause")) << "the HUD waits under the menu";
    Shot(run, "settings-closed-by-escape");

    // The next Escape closes the menu, and the match is back.
    run.Run("key Escape");
    EXPECT_TRUE(run.RunUntil([&] { return !run.Visible("Continue"); }, 2)) << "the pause menu closes";
    EXPECT_FALSE(run.Visible("SettingsSave"));
    EXPECT_TRUE(run.Pressable("Pause")) << "the HUD takes presses again";
    Shot(run, "pause-closed-by-escape");

    // The settings closed by their own button step back the same way.
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Settings"); }, 2)) << "the pause menu opens again";
    run.Run("tap Settings");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("SettingsSave"); }, 2));
    run.Run("tap SettingsSave");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("Continue") && !run.Visible("SettingsSave"); }, 2))
        << "saving the settings goes back to the pause menu";

    // The HUD layout editor takes the settings' place: no pause menu over the controls being
    // placed, nor once it is done.
    run.Run("tap Settings");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("HudLayout"); }, 2));
    run.Run("tap HudLayout");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Done"); }, 2)) << "the layout editor";
    EXPECT_FALSE(run.Visible("Continue"));
    run.Run("tap Done");
    EXPECT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 2)) << "the match is back";
    EXPECT_FALSE(run.Visible("Continue"));
}

TEST(HudPause, ThePauseMenuDrawsOverTheDamageArrows) {
    MatchRun run;
    StartMatch(run);
    if (HasFatalFailure()) return;
    // A bot shoots from the right: its arrow shows round the crosshair.
    run.PlaceInFront(1, 5, 4);
    run.Hit(MatchRun::kLocalId, 1, 10);
    ASSERT_TRUE(run.Visible("Arrow")) << "a damage arrow shows";
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("LeaveMatch"); }, 2)) << "the pause menu opens";
    Shot(run, "damage-arrows-under-pause");
    // The widget list runs in drawing order: every arrow comes before the pause panel.
    const json widgets = run.Widgets();
    std::ptrdiff_t lastArrow = -1, firstPause = -1;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const std::string name = widgets[i]["name"];
        if (name == "Arrow") lastArrow = static_cast<std::ptrdiff_t>(i);
        if (name == "Continue" && firstPause < 0) firstPause = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(lastArrow, 0) << "the arrow is still up";
    ASSERT_GE(firstPause, 0) << "the pause menu is up";
    EXPECT_LT(lastArrow, firstPause) << "the arrows draw over the pause menu";
}

}  // namespace
}  // namespace play::hud_pause_test
