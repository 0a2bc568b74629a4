// One whole offline round as the player sees it on the HUD: the clock counts the round down and
// ends it, the health and armour bars fall under fire, the ammunition count falls with each shot
// and fills again on reload, a kill shows in the kill feed and raises its banner, a hit from the
// side shows an arrow on that side, death shows the killer and a respawn countdown that brings the
// player back whole, and the round's end shows the scoreboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/damage_hud.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/match_panels.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "match_fixture.h"

namespace hud_done_test {

namespace {

using play::MatchRun;

constexpr int kMe = MatchRun::kLocalId;
constexpr int kVictim = 1, kFlanker = 3, kKiller = 5;

/// "mm:ss" in seconds; -1 for anything else.
int Seconds(const std::string& clock) {
    if (clock.size() != 5 || clock[2] != ':') return -1;
    return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
}

std::string FirstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

/// What the HUD shows, read from its widgets on the run's device; empty for a hidden text.
struct Seen {
    MatchRun& run;

    frontend::MainMenuManager& Menu() { return *frontend::MainMenuManager::Instance.Get().Get(); }
    hud::InGamePlayUi& Hud() { return *Menu().inGamePlayui.Get(); }
    static std::string Shown(engine::Text* t) {
        return t && t->Object().ActiveInHierarchy() && t->Enabled() ? t->text : std::string();
    }

    bool HudShown() {
        engine::DeviceScope scope(run.driver.Current());
        return Hud().Object().ActiveInHierarchy();
    }
    std::string Clock() {
        engine::DeviceScope scope(run.driver.Current());
        return Shown(Hud().dMRoundCountDowntext.Get());
    }
    float HealthBar() {
        engine::DeviceScope scope(run.driver.Current());
        return Hud().healthFill->sizeDelta.x;
    }
    float ArmourBar() {
        engine::DeviceScope scope(run.driver.Current());
        return Hud().armourFill->sizeDelta.x;
    }
    std::string Ammo() {
        engine::DeviceScope scope(run.driver.Current());
        return Shown(Hud().gunStatus->currentGunAmmoText.Get());
    }
    /// The gun's own count as the HUD should show it.
    std::string GunAmmo() {
        engine::DeviceScope scope(run.driver.Current());
        weapons::WeaponCommonProperties* gun = run.LocalHub()->weaponManager->currentWeapon.Get();
        return std::to_string(gun->CurrentAmmo()) + "/" + std::to_string(gun->TotalAmmo());
    }
    bool DeathScreenShown() {
        engine::DeviceScope scope(run.driver.Current());
        return Menu().inGameRespawn->Object().ActiveInHierarchy();
    }
    std::string Countdown() {
        engine::DeviceScope scope(run.driver.Current());
        return Shown(Hud().respawningUiPanel->respawningText.Get());
    }
    bool BoardShown() {
        engine::DeviceScope scope(run.driver.Current());
        hud::ScoreboardPanel* board = Menu().scoreboardPanel.Get();
        return board && board->Object().ActiveInHierarchy();
    }
    /// The crosshairs that draw on the screen now.
    int Crosshairs() {
        engine::DeviceScope scope(run.driver.Current());
        std::set<const engine::Canvas*> drawing;
        for (const engine::UiItem& item : engine::UiSystem::Ensure().Collect())
            if (item.drawn && item.alpha * item.graphic->color.a > 0 &&
                item.canvas->Object().Name() == "AimCrossHairCanvas")
                drawing.insert(item.canvas);
        return static_cast<int>(drawing.size());
    }
    std::string Name(int id) {
        engine::DeviceScope scope(run.driver.Current());
        return FirstWord(run.Hub(id)->playerId->PlayerName());
    }
};

TEST(HudDone, ARoundPlayedAgainstBotsShowsEverythingRightOnTheHud) {
    MatchRun run;
    {
        // A pro pack gives the player armour, so that its bar shows.
        engine::DeviceScope scope(run.driver.Current());
        content::matchscene::EnsureKeptServices();
        foundation::DataManager::Instance.Get()->Gamedata().playerProfile.hasPropackOwned = true;
    }
    ASSERT_TRUE(run.Start("CanyonMaze", "DeathMatch", 1, MatchRun::kBots));
    run.StillBots();
    Seen seen{run};

    // The clock of a one-minute round shows and counts down.
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->roundStarts > 0; }, 5, 1.0 / 60));
    run.Run("wait 0.1");
    EXPECT_TRUE(seen.HudShown());
    const int opening = Seconds(seen.Clock());
    EXPECT_EQ(opening, 59) << seen.Clock();
    EXPECT_TRUE(run.Shows(seen.Clock()));
    run.Run("wait 2");
    EXPECT_EQ(Seconds(seen.Clock()), opening - 2) << seen.Clock();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->freezePassed > 0; }, 8));
    run.Run("wait 3.5");  // the spawn shield

    EXPECT_EQ(seen.Crosshairs(), 1) << "the player's own crosshair, and no bot's";

    // Full bars; a hit from the right lowers both and shows an arrow on the right.
    EXPECT_NEAR(seen.HealthBar(), 100, 0.5);
    EXPECT_NEAR(seen.ArmourBar(), 100, 0.5);
    {
        engine::DeviceScope scope(run.driver.Current());
        const engine::Transform& me = run.Hub(kMe)->GetTransform();
        run.Hub(kFlanker)->GetTransform().SetPosition(me.Position() + me.Right() * 6);
    }
    run.Hit(kMe, kFlanker, 30);
    run.Run("wait 0.2");
    {
        engine::DeviceScope scope(run.driver.Current());
        hud::DamageHUD& arrows = *run.Hub(kMe)->playerUiManager->damageHud;
        ASSERT_EQ(arrows.attackers.size(), 1u) << "one arrow for the one attacker";
        const engine::Image& arrow = *arrows.attackers[0].image;
        EXPECT_TRUE(arrows.canvas->Enabled());
        EXPECT_TRUE(arrow.Object().ActiveInHierarchy());
        EXPECT_GT(arrow.color.a, 0.5f);
        const engine::Vector2 at = arrow.Rect().ScreenCenter();
        EXPECT_GT(at.x, 1280 / 2.f + 100) << "the arrow points to the right";
        EXPECT_LT(std::abs(at.y - 720 / 2.f), 60) << "level with the centre";
    }
    run.Run("wait 2");  // the bars ease down
    const float hurt = run.Health(kMe);
    ASSERT_LT(hurt, 100);
    EXPECT_NEAR(seen.HealthBar(), hurt, 1);
    const float armour = [&] {
        engine::DeviceScope scope(run.driver.Current());
        return run.LocalHub()->playerHealth->KevlarHealth();
    }();
    EXPECT_LT(armour, 100);
    EXPECT_NEAR(seen.ArmourBar(), armour, 1);

    // Firing counts the magazine down on the HUD, a reload fills it again.
    const std::string full = seen.GunAmmo();
    EXPECT_EQ(seen.Ammo(), full);
    run.Hold({"MouseLeft"}, 0.4f);
    EXPECT_NE(seen.Ammo(), full) << "shots count down";
    EXPECT_EQ(seen.Ammo(), seen.GunAmmo());
    EXPECT_TRUE(run.Shows(seen.Ammo()));
    run.Run("key R");
    run.Run("wait 4");
    EXPECT_EQ(seen.Ammo(), seen.GunAmmo());
    {
        engine::DeviceScope scope(run.driver.Current());
        weapons::WeaponCommonProperties& gun = *run.LocalHub()->weaponManager->currentWeapon;
        EXPECT_EQ(gun.CurrentAmmo(), gun.ClipSize()) << "the magazine is full again";
    }

    // A kill: a line in the kill feed with both names, and the round's first-kill banner.
    ASSERT_TRUE(run.Kill(kVictim, kMe));
    EXPECT_TRUE(run.RunUntil([&] { return run.Shows("FIRST BLOOD"); }, 1)) << "the banner";
    {
        engine::DeviceScope scope(run.driver.Current());
        hud::DeadInformationPanel& feed = *seen.Hud().deadInformationPanel;
        ASSERT_EQ(feed.activeList.size(), 1u);
        EXPECT_TRUE(feed.activeList[0]->Object().ActiveInHierarchy());
    }
    auto feedShows = [&](const std::string& widget, const std::string& text) {
        const play::json widgets = run.Widgets();
        return std::any_of(widgets.begin(), widgets.end(),
                           [&](const play::json& w) { return w["name"] == widget && w["text"] == text; });
    };
    EXPECT_TRUE(feedShows("ShooterName", seen.Name(kMe))) << "the shooter in the feed";
    EXPECT_TRUE(feedShows("VictimName", seen.Name(kVictim))) << "the victim in the feed";

    // Killed: the HUD gives way to the death screen naming the killer, and the countdown runs.
    ASSERT_TRUE(run.Kill(kMe, kKiller));
    run.Run("wait 0.6");
    EXPECT_FALSE(seen.HudShown());
    EXPECT_TRUE(seen.DeathScreenShown());
    EXPECT_TRUE(run.Shows("KILLED BY"));
    EXPECT_EQ(seen.Crosshairs(), 0) << "no crosshair over the death screen";
    EXPECT_TRUE(run.Shows(seen.Name(kKiller))) << "the killer's name";
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(seen.Menu().inGameRespawn->killerName->text, seen.Name(kKiller));
    }
    const int first = Seconds(seen.Countdown());
    EXPECT_EQ(first, 15) << seen.Countdown();
    EXPECT_TRUE(run.Shows(seen.Countdown()));
    run.Run("wait 5");
    EXPECT_EQ(Seconds(seen.Countdown()), first - 5) << seen.Countdown();
    EXPECT_FALSE(run.Alive(kMe));
    ASSERT_TRUE(run.RunUntil([&] { return run.Alive(kMe); }, 12)) << "the countdown brings the player back";
    run.Run("wait 3");  // the bars ease back up
    EXPECT_TRUE(seen.HudShown());
    EXPECT_FALSE(seen.DeathScreenShown());
    EXPECT_EQ(run.Health(kMe), 100);
    EXPECT_NEAR(seen.HealthBar(), 100, 1);
    EXPECT_NEAR(seen.ArmourBar(), 100, 1) << "and the armour is whole again";
    EXPECT_EQ(seen.Crosshairs(), 1);

    // The clock runs out: the round ends and the scoreboard shows every player.
    const int back = Seconds(seen.Clock());
    EXPECT_GT(back, 10) << "the clock runs on through the death";
    EXPECT_LT(back, opening - 20);
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const int left = Seconds(seen.Clock());
            return left >= 0 && left <= 10;
        },
        50, 0.5))
        << seen.Clock();
    ASSERT_TRUE(run.RunUntil([&] { return run.hud->roundEnds > 0; }, 12, 0.5));
    ASSERT_TRUE(run.RunUntil([&] { return seen.BoardShown(); }, 3));
    EXPECT_FALSE(seen.HudShown());
    run.Run("wait 2");
    EXPECT_TRUE(run.Shows(seen.Name(kMe)));
    EXPECT_TRUE(run.Shows(seen.Name(kKiller)));
}

}  // namespace

}  // namespace hud_done_test
