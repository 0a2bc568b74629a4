// The in-match HUD through a whole offline round: it shows when the game starts, its clock counts
// the round down, its bars follow the local player's health and armour, it hides on death while
// the respawn panel counts down and brings the player back, the pause menu opens, warns, goes on
// and leaves, and at the round's end the HUD goes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/respawning_ui_panel.h"
#include "match_fixture.h"

namespace hud_round_test {

namespace {

using play::MatchRun;

constexpr int kMe = MatchRun::kLocalId;

template <class F>
bool RunUntil(MatchRun& run, F done, double limit, double step = 0.1) {
    for (double waited = 0; waited < limit; waited += step) {
        if (done()) return true;
        run.Run("wait " + std::to_string(step));
    }
    return done();
}

/// Reads the HUD on the run's device.
struct Hud {
    MatchRun& run;

    template <class F>
    auto With(F f) {
        engine::DeviceScope scope(run.driver.Current());
        frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        return f(*menu->inGamePlayui);
    }
    bool Shown() {
        return With([](hud::InGamePlayUi& h) { return h.Object().ActiveInHierarchy(); });
    }
    std::string Clock() {
        return With([](hud::InGamePlayUi& h) {
            return h.dMRoundCountDowntext->Object().ActiveInHierarchy() ? h.dMRoundCountDowntext->text : std::string();
        });
    }
    float HealthWidth() {
        return With([](hud::InGamePlayUi& h) { return h.healthFill->sizeDelta.x; });
    }
    float ArmourWidth() {
        return With([](hud::InGamePlayUi& h) { return h.armourFill->sizeDelta.x; });
    }
    bool RespawnShown() {
        return With([](hud::InGamePlayUi& h) { return h.respawningUiPanel->Object().ActiveInHierarchy(); });
    }
    std::string RespawnText() {
        return With([](hud::InGamePlayUi& h) {
            engine::Text* t = h.respawningUiPanel->respawningText.Get();
            return t->Object().ActiveInHierarchy() ? t->text : std::string();
        });
    }
    bool PauseShown() {
        return With([](hud::InGamePlayUi& h) { return h.optionMenuPanel->Object().ActiveInHierarchy(); });
    }
    bool WarningShown() {
        return With([](hud::InGamePlayUi& h) { return h.optionMenuPanel->warningPopup->ActiveInHierarchy(); });
    }
    void OpenPause() {
        With([](hud::InGamePlayUi& h) {
            h.optionMenuPanel->Object().SetActive(true);
            return 0;
        });
    }
};

/// Whether a visible widget shows `text`.
bool OnScreen(MatchRun& run, const std::string& text) {
    const play::json ui = run.Run("ui");
    for (const auto& w : ui["widgets"])
        if (w["text"] == text) return true;
    return false;
}

TEST(HudRound, TheClockBarsDeathRespawnAndPauseMenuOfARound) {
    MatchRun run;
    ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch", 5, MatchRun::kBots));
    run.StillBots();
    Hud hud{run};

    // The clock of a 300 s round opens on 04:59 and counts down on the HUD shown at game start.
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.hud->roundStarts > 0; }, 5, 1.0 / 60));
    run.Run("wait 0.1");
    EXPECT_TRUE(hud.Shown());
    EXPECT_EQ(hud.Clock(), "04:59");
    EXPECT_TRUE(OnScreen(run, "04:59"));
    run.Run("wait 2");
    EXPECT_EQ(hud.Clock(), "04:57");
    EXPECT_NEAR(hud.HealthWidth(), 100, 0.5);
    EXPECT_EQ(hud.ArmourWidth(), 0) << "no pro pack, no armour bar";
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");  // the spawn shield

    // With a pro pack the armour bar follows the armour; the health bar follows a hit.
    {
        engine::DeviceScope scope(run.driver.Current());
        foundation::DataManager::Instance.Get()->Gamedata().playerProfile.hasPropackOwned = true;
    }
    run.Hit(kMe, 1, 40);
    run.Run("wait 3");
    const float health = run.Health(kMe);
    ASSERT_LT(health, 100);
    EXPECT_NEAR(hud.HealthWidth(), health, 1);
    const float armour = [&] {
        engine::DeviceScope scope(run.driver.Current());
        return run.LocalHub()->playerHealth->KevlarHealth();
    }();
    EXPECT_NEAR(hud.ArmourWidth(), armour, 1);

    // The pause menu: a round is on, so leaving asks first; staying and going on keep the match.
    hud.OpenPause();
    run.Run("wait 0.2");
    run.Run("tap \"LEAVE MATCH\"");
    EXPECT_TRUE(hud.WarningShown());
    run.Run("tap STAY");
    EXPECT_FALSE(hud.WarningShown());
    run.Run("tap CONTINUE");
    EXPECT_FALSE(hud.PauseShown());
    EXPECT_TRUE(hud.Shown());
    EXPECT_TRUE(run.Alive(kMe));

    // Death hides the HUD; the respawn panel counts 16 s down and brings the player back.
    ASSERT_TRUE(run.Kill(kMe, 2));
    run.Run("wait 0.5");
    EXPECT_FALSE(hud.Shown());
    EXPECT_TRUE(hud.RespawnShown());
    EXPECT_EQ(hud.RespawnText(), "00:15");
    EXPECT_TRUE(OnScreen(run, "RESPAWN IN"));
    run.Run("wait 5");
    EXPECT_EQ(hud.RespawnText(), "00:10");
    EXPECT_FALSE(run.Alive(kMe));
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.Alive(kMe); }, 12));
    run.Run("wait 3");  // the bar eases back
    EXPECT_TRUE(hud.Shown());
    EXPECT_FALSE(hud.RespawnShown());
    EXPECT_EQ(run.Health(kMe), 100);
    EXPECT_NEAR(hud.HealthWidth(), 100, 1);

    // Dead again, the pause menu still warns before leaving; confirmed, the match is left.
    ASSERT_TRUE(run.Kill(kMe, 2));
    run.Run("wait 0.5");
    hud.OpenPause();
    run.Run("wait 0.2");
    run.Run("tap \"LEAVE MATCH\"");
    EXPECT_TRUE(hud.WarningShown());
    run.Run("tap LEAVE");
    run.Run("wait 1");
    EXPECT_EQ(run.State()["scene"], "Mainmenu");
    EXPECT_FALSE(hud.Shown());
    EXPECT_FALSE(hud.RespawnShown());
    EXPECT_FALSE(hud.PauseShown());
}

// Survival gives one life: the death screen offers watching the others, with no countdown, no
// respawn button and no empty plate where the countdown would be.
TEST(HudRound, ASurvivalDeathScreenHasNoRespawnCountdown) {
    MatchRun run;
    ASSERT_TRUE(run.Start("CanyonMaze", "SurvivalMatch", 5, MatchRun::kBots));
    run.StillBots();
    Hud hud{run};
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");  // the spawn shield
    ASSERT_TRUE(run.Kill(kMe, 2));
    run.Run("wait 4");  // past the dead camera's sweep
    EXPECT_FALSE(run.hud->respawnAllowed) << "survival does not respawn";
    EXPECT_TRUE(hud.RespawnShown()) << "the death screen";
    if (const char* folder = std::getenv("QM_SHOTS"))
        run.Run("shot " + (std::filesystem::path(folder) / "survival-death-screen.png").string());
    EXPECT_FALSE(OnScreen(run, "RESPAWN IN"));
    for (const char* name : {"RespawnCountDown", "RespawnButton"}) EXPECT_FALSE(run.Visible(name)) << name;
    EXPECT_TRUE(run.Visible("SpectateNext")) << "the spectator controls";
}

TEST(HudRound, AtTheRoundsEndTheHudGoesAndTheMenuLeavesWithoutAsking) {
    MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch", 1, MatchRun::kBots));
    run.StillBots();
    Hud hud{run};
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.hud->roundStarts > 0; }, 5));
    run.Run("wait 10");
    EXPECT_TRUE(hud.Shown());
    {
        engine::DeviceScope scope(run.driver.Current());
        const int told = run.Controller()->secondsRemainingInRound;
        EXPECT_GE(told, 48) << "the clock tells the controller its seconds";
        EXPECT_LE(told, 50);
    }

    // The last half minute; then the clock runs out and ends the round.
    ASSERT_TRUE(RunUntil(
        run, [&] { return hud.Clock() == "00:30"; }, 40, 0.5));
    EXPECT_TRUE(hud.With([](hud::InGamePlayUi& h) { return h.isRoundTimeTextBlinking; }));
    ASSERT_TRUE(RunUntil(
        run, [&] { return run.hud->roundEnds > 0; }, 35, 0.5));
    run.Run("wait 0.5");
    EXPECT_FALSE(hud.Shown());
    EXPECT_FALSE(hud.RespawnShown());

    // Between rounds the pause menu leaves at once.
    hud.OpenPause();
    run.Run("wait 0.2");
    run.Run("tap \"LEAVE MATCH\"");
    EXPECT_FALSE(hud.WarningShown());
    run.Run("wait 1");
    EXPECT_EQ(run.State()["scene"], "Mainmenu");
    EXPECT_FALSE(hud.With([](hud::InGamePlayUi& h) { return h.exitFromDidNotClaim; }));
}

}  // namespace

}  // namespace hud_round_test
