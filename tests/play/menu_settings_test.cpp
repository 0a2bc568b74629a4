// The settings screen played with taps: every setting takes effect (the music and the sound
// effects at once, the look sensitivity on closing, auto fire in the match), the HUD layout
// editor opens from the screen on the dashboard and in a match, and all of it is there again after
// a restart. Every match started from the menu starts with the stored auto-fire switch; only a
// LAN game follows its host's choice.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_player.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/settings_panel.h"
#include "game/match/game_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_rotation.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "armoury_fixture.h"
#include "match_fixture.h"

namespace play::menu_settings_test {
namespace {

frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

bool Pressable(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if ((w["name"] == name || w.value("text", "") == name) && w["pressable"].get<bool>()) return true;
    return false;
}

bool OnDashboard(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    frontend::MainMenuManager* hub = Hub();
    return hub && hub->Object().ActiveInHierarchy() && Pressable(run, "BattleButton");
}

void Tap(MatchRun& run, const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, name); }, 5)) << name << " can be pressed";
        drive::Reply r = run.driver.Run("tap " + name);
        ASSERT_TRUE(r.ok) << name << ": " << r.json;
    }
}

/// What the game does with the settings right now.
struct Applied {
    float music = -1, sfx = -1, look = -1;
    bool leftHand = false, autoFire = false;
    foundation::RegionCode region = foundation::RegionCode::Europe;
};

Applied Now(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    Applied a;
    a.music = engine::AudioPlayer::Current().CategoryVolume("Music");
    a.sfx = engine::AudioPlayer::Current().CategoryVolume("SFX");
    a.look = player::LookSensitivity();
    const foundation::GameSettings& s = foundation::DataManager::Instance.Get()->Gamedata().gameSettings;
    a.leftHand = s.leftHandControls;
    a.autoFire = s.autoFire;
    a.region = s.regionCode;
    return a;
}

bool InMatch(MatchRun& run) {
    if (run.Local().is_null()) return false;
    engine::DeviceScope scope(run.driver.Current());
    return match::GameManager::Instance.Get().Get() != nullptr;
}

bool MatchAutoFire(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return match::GameManager::Instance.Get()->AutoFireOn();
}

void IntoAMatch(MatchRun& run) {
    Tap(run, "BattleButton");
    Tap(run, "OfflineButton");
    ASSERT_TRUE(run.RunUntil([&] { return InMatch(run); }, 30)) << "no match";
    run.Run("wait 3");
}

/// The local player's aim laser.
weapons::LaserBeam* Laser(MatchRun& run) {
    player::PlayerManager* me = run.LocalHub();
    weapons::WeaponManager* weapons = me ? me->weaponManager.Get() : nullptr;
    return weapons ? weapons->laserBeam.Get() : nullptr;
}

/// A bot of the other side, `target`, stands still `distance` ahead of the local player under
/// the middle of its view; the other bots have left.
void ABotInView(MatchRun& run, float distance, int& target) {
    target = 0;
    {
        engine::DeviceScope scope(run.driver.Current());
        player::PlayerManager* me = run.LocalHub();
        ASSERT_TRUE(me && me->playerId);
        const int side = me->playerId->TeamId();
        for (int id = 1; id <= MatchRun::kBots; ++id) {
            player::PlayerManager* bot = run.Hub(id);
            if (!bot || !bot->playerId) continue;
            if (target == 0 && (side == 0 || bot->playerId->TeamId() != side))
                target = id;
            else
                bot->Object().SetActive(false);
        }
    }
    ASSERT_NE(target, 0) << "a bot of the other side";
    run.Still(target);
    run.PlaceInFront(target, distance);
}

/// Rounds the local player's gun in hand has left, in the clip and in reserve.
int RoundsLeft(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    player::PlayerManager* me = run.LocalHub();
    weapons::WeaponManager* weapons = me ? me->weaponManager.Get() : nullptr;
    weapons::WeaponCommonProperties* gun = weapons ? weapons->currentWeapon.Get() : nullptr;
    return gun ? gun->CurrentAmmo() + gun->TotalAmmo() : -1;
}

// Auto fire switched off on the dashboard holds in the offline match the menu starts next: a bot
// standing in the view is not shot at until the match's own switch turns auto fire on again.
TEST(MenuSettings, AutoFireOffHoldsInAnOfflineMatch) {
    MatchRun run;
    SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 10").ok);
    ASSERT_TRUE(run.driver.Run("tap English").ok);
    ASSERT_TRUE(run.driver.Run("tap OK").ok);
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 30)) << "the dashboard shows";
    Tap(run, "SettingsButton");
    Tap(run, "AutoFireSwitch");
    Tap(run, "SettingsSave");
    ASSERT_FALSE(Now(run).autoFire);
    {
        engine::DeviceScope scope(run.driver.Current());
        Hub()->mapName = {"HangarMaze"};  // open floor ahead of every spawn point
    }

    IntoAMatch(run);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(MatchAutoFire(run)) << "the match took the stored switch";
    run.Run("wait 4");  // past the freeze time
    int bot = 0;
    ABotInView(run, 4, bot);
    if (HasFatalFailure()) return;
    run.Run("wait 0.5");
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(run.LocalHub()->autoFireRequired) << "the bot is in view";
        weapons::LaserBeam* laser = Laser(run);
        ASSERT_TRUE(laser->_hit.collider);
        EXPECT_EQ(&laser->_hit.collider->GetTransform().Root(), &run.Hub(bot)->GetTransform().Root())
            << "the aim laser meets the bot";
    }
    const int rounds = RoundsLeft(run);
    ASSERT_GT(rounds, 0);
    run.Run("wait 3");
    EXPECT_EQ(RoundsLeft(run), rounds) << "nothing fires without the fire button";

    {
        engine::DeviceScope scope(run.driver.Current());
        match::GameManager::Instance.Get()->OnAutoFirePropertyChanged(true);
    }
    run.Run("wait 3");
    EXPECT_LT(RoundsLeft(run), rounds) << "with auto fire on the same bot is shot at";
}

TEST(MenuSettings, EverySettingTakesEffectAndIsKeptAcrossARestart) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-settings";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    ASSERT_TRUE(run.driver.Run("until \"Choose your language\" 10").ok);
    ASSERT_TRUE(run.driver.Run("tap English").ok);
    ASSERT_TRUE(run.driver.Run("tap OK").ok);
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_TRUE(Hub()->customHudPanel) << "the menu's hub took the match's layout editor";
        EXPECT_TRUE(Hub()->twoXBonusPanel) << "and its double-reward panel";
    }
    const Applied before = Now(run);
    ASSERT_FLOAT_EQ(before.music, 0.8f) << "the default music volume 8";
    ASSERT_FLOAT_EQ(before.sfx, 1);
    ASSERT_FLOAT_EQ(before.look, 4);

    Tap(run, "SettingsButton");
    Tap(run, "MusicDown", 3);
    EXPECT_FLOAT_EQ(Now(run).music, 0.5f) << "the music is heard quieter at once";
    Tap(run, "SoundSwitch");
    EXPECT_FLOAT_EQ(Now(run).sfx, 0) << "sound effects are silent at once";
    Tap(run, "SensitivityUp", 2);
    EXPECT_FLOAT_EQ(Now(run).look, 4) << "the look follows when the screen closes";
    Tap(run, "LeftHandSwitch");
    Tap(run, "RegionChoice");
    Tap(run, "USA");
    Tap(run, "SettingsSave");
    const Applied closed = Now(run);
    EXPECT_FLOAT_EQ(closed.look, 6) << "aiming turns faster";
    EXPECT_TRUE(closed.leftHand);
    EXPECT_EQ(closed.region, foundation::RegionCode::USA);
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(Hub()->mainMenuHeading->settingsPanel->GetRegionName(1), "USA");
    }

    // From the dashboard the layout editor has the screen to itself, and the dashboard comes back.
    Tap(run, "SettingsButton");
    Tap(run, "HudLayout");
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(Hub()->customHudPanel);
        EXPECT_TRUE(Hub()->customHudPanel->Object().ActiveInHierarchy()) << "the layout editor is open";
        EXPECT_FALSE(Hub()->Object().ActiveInHierarchy()) << "the dashboard stepped aside";
        EXPECT_FALSE(Hub()->mainMenuHeading->Object().ActiveInHierarchy());
    }
    Tap(run, "Done");
    EXPECT_TRUE(OnDashboard(run)) << "the dashboard is back";

    // In a match: auto fire is switched from the same screen, and its HUD layout entry opens the
    // layout editor.
    IntoAMatch(run);
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(Now(run).look, 6);
    EXPECT_FLOAT_EQ(Now(run).sfx, 0) << "still silent in the match";
    EXPECT_TRUE(MatchAutoFire(run)) << "auto fire is on by default";
    Tap(run, "Pause");
    Tap(run, "Settings");
    Tap(run, "AutoFireSwitch");
    EXPECT_FALSE(MatchAutoFire(run)) << "the match follows the switch at once";
    Tap(run, "HudLayout");
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_TRUE(Hub()->customHudPanel);
        EXPECT_TRUE(Hub()->customHudPanel->Object().ActiveInHierarchy()) << "the layout editor is open";
        EXPECT_FALSE(Hub()->mainMenuHeading->settingsPanel->Object().ActiveInHierarchy());
    }
    Tap(run, "Done");
    EXPECT_FALSE(Now(run).autoFire) << "closing the screen stored the switch";

    // A restart (no save on the way out) keeps and applies everything.
    ASSERT_TRUE(run.driver.Run("restart").ok);
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 40)) << "the dashboard after the restart";
    const Applied again = Now(run);
    EXPECT_FLOAT_EQ(again.music, 0.5f);
    EXPECT_FLOAT_EQ(again.sfx, 0);
    EXPECT_FLOAT_EQ(again.look, 6);
    EXPECT_TRUE(again.leftHand);
    EXPECT_FALSE(again.autoFire);
    EXPECT_EQ(again.region, foundation::RegionCode::USA);
    Tap(run, "SettingsButton");
    {
        engine::DeviceScope scope(run.driver.Current());
        frontend::SettingScript& panel = *Hub()->mainMenuHeading->settingsPanel;
        EXPECT_EQ(panel.sliderValueText[0]->text, " 6/10");
        EXPECT_EQ(panel.sliderValueText[1]->text, " 5/10");
        EXPECT_TRUE(panel.checkBoxSprites[1]->Object().ActiveSelf()) << "the sound switch shows off";
        EXPECT_TRUE(panel.checkBoxSprites[2]->Object().ActiveSelf()) << "the left-hand switch shows on";
        EXPECT_TRUE(panel.checkBoxSprites[5]->Object().ActiveSelf()) << "the auto-fire switch shows off";
        EXPECT_EQ(panel.regionSelectDropdown->Value(), 2) << "USA";
    }
    Tap(run, "SettingsSave");
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace play::menu_settings_test
