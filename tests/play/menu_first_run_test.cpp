// The menu side of a new player's first run, by taps alone from the game's own start-up scene: the
// battle overlay opens the tutorial match, the name popup brings the player back, the level-up
// popup pays double without a video, the daily gift step follows, then the overlays walk through
// the weapon screen's first upgrade and back to the first mission, whose match starts. With
// QM_MENU_SHOTS naming a folder each overlay is also written as a picture at 4:3, 16:9 and 20:9.
//
// The tutorial match is played through with the walk of tutorial_walk.h; its lessons are checked
// one by one in tutorial_test.cpp. The daily gift's first-day bonus, where it is not built yet, is
// stood in for by what its OK button does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/mazes/mazes.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/selectable.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "match_fixture.h"
#include "tutorial_walk.h"

namespace play::menu_first_run_test {
namespace {

frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

void Shot(MatchRun& run, const std::string& what) {
    const char* folder = std::getenv("QM_MENU_SHOTS");
    if (!folder) return;
    engine::DeviceScope scope(run.driver.Current());
    run.Run("shot " +
            (std::filesystem::path(folder) / ("first-run-" + what + "-" + std::to_string(engine::Screen::Width()) +
                                              "x" + std::to_string(engine::Screen::Height()) + ".png"))
                .string());
}
int Pref(MatchRun& run, const char* key) {
    engine::DeviceScope scope(run.driver.Current());
    return run.driver.Current().Prefs().GetInt(key);
}

/// From the start-up scene on a new profile to the battle overlay, the first screen a new
/// player can press.
void ToTheBattleOverlay(MatchRun& run) {
    run.TapWhenReady("English", 15);
    if (::testing::Test::HasFatalFailure()) return;
    run.Run("tap OkButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialBattleButton"); }, 40)) << "the battle overlay";
    EXPECT_FALSE(run.Pressable("BattleButton")) << "the overlay covers the dashboard";
    EXPECT_TRUE(run.Shows("Your first battle")) << "the card speaks of the training match";
    EXPECT_FALSE(run.Pressable("WeaponsButton"));
    const json progress = run.State()["progress"];
    EXPECT_EQ(progress["cash"], 0) << "a new player starts from zero";
    EXPECT_EQ(progress["gold"], 0);
    EXPECT_EQ(progress["level"], 1);
    run.Run("wait 0.5");
    Shot(run, "1-battle");
}

/// The daily gift of the first run: its first day, which cannot be closed, is claimed, and the
/// first-day bonus's OK begins the overlay tour.
void FirstDayBonusTaken(MatchRun& run) {
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("ClaimBonus"); }, 10)) << "the daily gift for its first day";
    {
        engine::DeviceScope scope(run.driver.Current());
        frontend::MainMenuManager* hub = Hub();
        ASSERT_TRUE(hub && hub->dailyGiftController);
        economy::DailyGiftController& gift = *hub->dailyGiftController.Get();
        EXPECT_FALSE(gift.closeButton && gift.closeButton->Object().ActiveSelf()) << "and cannot be closed";
    }
    Shot(run, "daily-gift");
    run.Run("tap ClaimBonus");
    run.TapWhenReady("FirstDayOk", 10);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(run.RunUntil([&] { return Pref(run, "NewTutorial") == 1; }, 5)) << "the tour goes on";
}

/// The overlay tour from the weapons overlay to the first mission's match.
void TheTour(MatchRun& run) {
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialWeaponsButton"); }, 5)) << "the weapons overlay";
    run.Run("wait 0.5");
    Shot(run, "2-weapons");
    run.Run("tap TutorialWeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialUpgradeButton"); }, 5)) << "the upgrade overlay";
    EXPECT_TRUE(run.Visible("PrimaryTab")) << "on the weapon screen";
    std::string shown;
    int gold = 0, levelBefore = 0;
    {
        engine::DeviceScope scope(run.driver.Current());
        economy::GunSelectScripts* shop = Hub()->gunSelectScript.Get();
        ASSERT_TRUE(shop);
        shown = shop->gunName;
        EXPECT_EQ(shown, "MK18") << "the weapon whose first upgrade is quick";
        gold = foundation::DataManager::Instance.Get()->Gamedata().Gold();
        economy::GunWeaponUpgrader* upgrader = shop->gunWeaponUpgraders->Get(shown);
        ASSERT_TRUE(upgrader) << shown;
        levelBefore = upgrader->upgradeLevel;
    }
    run.Run("wait 1");
    Shot(run, "3-upgrade");
    run.Run("tap TutorialUpgradeButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialCloseButton"); }, 5)) << "the close overlay";
    EXPECT_TRUE(run.Visible("UpgradePopupClose")) << "the upgrade's result shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        economy::GunSelectScripts* shop = Hub()->gunSelectScript.Get();
        EXPECT_EQ(shop->gunWeaponUpgraders->Get(shown)->upgradeLevel, levelBefore + 1) << shown << " upgraded";
        EXPECT_LT(foundation::DataManager::Instance.Get()->Gamedata().Gold(), gold) << "paid with the gold won";
    }
    run.Run("wait 1.5");
    Shot(run, "4-close");
    run.Run("tap TutorialCloseButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialBackButton"); }, 5)) << "the back overlay";
    EXPECT_FALSE(run.Visible("UpgradePopupClose"));
    run.Run("wait 0.5");
    Shot(run, "5-back");
    run.Run("tap TutorialBackButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialBattleButton"); }, 5)) << "the battle overlay again";
    EXPECT_FALSE(run.Visible("PrimaryTab")) << "back on the dashboard";
    EXPECT_TRUE(run.Visible("BattleButton"));
    run.Run("wait 0.5");
    Shot(run, "6-battle-again");
    run.Run("tap TutorialBattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialMissionIntroButton"); }, 5))
        << "the mission introduction";
    EXPECT_TRUE(run.Shows("MISSION 1 TASKS")) << "the first mission's tasks";
    EXPECT_EQ(run.State()["scene"], "Mainmenu") << "the tutorial match is not played twice";
    run.Run("wait 1");
    Shot(run, "7-mission-intro");
    run.Run("tap TutorialMissionIntroButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialMissionButton"); }, 5)) << "the mission overlay";
    EXPECT_TRUE(run.Visible("OfflineButton"));
    run.Run("wait 0.5");
    Shot(run, "8-mission");
}

/// From a new profile through the tutorial match, the name and the first-run level-up.
void ThroughTheTutorialMatch(MatchRun& run) {
    ToTheBattleOverlay(run);
    if (::testing::Test::HasFatalFailure()) return;

    // The tutorial match, played to its end, and its name popup.
    run.Run("tap TutorialBattleButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "TutorialScene"; }, 20)) << "the tutorial match";
    EXPECT_EQ(Pref(run, "firstTime"), 1);
    TutorialWalker(run).PlayToTheNamePopup();
    if (::testing::Test::HasFatalFailure()) return;
    run.Run("type Rookie");
    run.Run("tap NameOk");

    // Back in the menu, the level-up popup of the first run: no close button, double without a video.
    // It opens with the dashboard, under the loading screen of the menu's reload.
    run.Run("wait 4");
    ASSERT_TRUE(run.RunUntil([&] { return run.State()["scene"] == "Mainmenu" && !run.Visible("LoadingPanel"); }, 20))
        << "back in the menu";
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("PopupDoubleIt"); }, 20)) << "the level-up popup";
    EXPECT_EQ(run.State()["scene"], "Mainmenu");
    EXPECT_FALSE(run.Visible("TutorialBattleButton")) << "stage zero's overlay went with its press";
    EXPECT_FALSE(run.Visible("CLOSE"));
    run.Run("wait 1");
    Shot(run, "level-up");
    run.Run("tap PopupDoubleIt");
    ASSERT_TRUE(run.RunUntil([&] { return !run.Visible("PopupDoubleIt"); }, 5)) << "the popup closes itself";
    const json progress = run.State()["progress"];
    EXPECT_GT(progress["gold"].get<int>(), 0) << "the level's reward, doubled";
    {
        engine::DeviceScope scope(run.driver.Current());
        const std::string name = foundation::DataManager::Instance.Get()->Gamedata().playerProfile.playerName;
        EXPECT_NE(name.find("Rookie"), std::string::npos) << name;
    }
    EXPECT_EQ(Pref(run, "Tutorial"), 0);
    EXPECT_EQ(Pref(run, "NewTutorial"), 0);
}

/// The walk up to the mission overlay.
void UpToTheMissionOverlay(MatchRun& run) {
    ThroughTheTutorialMatch(run);
    if (::testing::Test::HasFatalFailure()) return;
    FirstDayBonusTaken(run);
    if (::testing::Test::HasFatalFailure()) return;
    TheTour(run);
}

TEST(MenuFirstRun, ANewPlayerIsLedFromTheTutorialMatchToTheFirstMissionByTapsAlone) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-first-run";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    UpToTheMissionOverlay(run);
    if (HasFatalFailure()) return;

    run.Run("tap TutorialMissionButton");
    EXPECT_EQ(Pref(run, "Tutorial"), 1) << "the tutorial is over";
    EXPECT_EQ(Pref(run, "NewTutorial"), 2);
    ASSERT_TRUE(run.RunUntil([&] { return !run.Local().is_null(); }, 30)) << "the first mission's match";
    const json state = run.State();
    const auto& mazes = content::mazes::MazeNames();
    EXPECT_NE(std::find(mazes.begin(), mazes.end(), state["scene"]), mazes.end()) << state["scene"];
    EXPECT_EQ(state["mode"], "TeamdeathMatch");
    std::filesystem::remove_all(profile);
}

TEST(MenuFirstRun, QuittingDuringTheTourStartsItAgainFromTheWeaponsWithTheUpgradeRefunded) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-first-run-restart";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    ThroughTheTutorialMatch(run);
    if (HasFatalFailure()) return;
    FirstDayBonusTaken(run);
    run.TapWhenReady("TutorialWeaponsButton");
    run.TapWhenReady("TutorialUpgradeButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialCloseButton"); }, 5));
    {
        engine::DeviceScope scope(run.driver.Current());
        ASSERT_EQ(Hub()->gunSelectScript->gunWeaponUpgraders->Get("MK18")->upgradeLevel, 0);
        foundation::DataManager::Instance.Get()->SaveDataProcess(true);
    }
    const int gold = run.State()["progress"]["gold"];

    run.Run("restart");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialWeaponsButton"); }, 40))
        << "the tour starts again from the weapons overlay";
    EXPECT_EQ(run.State()["progress"]["gold"].get<int>(), gold + 200) << "the upgrade's gold comes back";
    {
        engine::DeviceScope scope(run.driver.Current());
        EXPECT_EQ(Hub()->gunSelectScript->gunWeaponUpgraders->Get("MK18")->upgradeLevel, -1);
    }
    std::filesystem::remove_all(profile);
}

TEST(MenuFirstRun, EscapeDuringTheTourLeavesNoScreenThatAnOverlayPointsAt) {
    // The tour after a restart in stage one, with the gold of the level-up already won.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-first-run-escape";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    {
        engine::DeviceScope scope(run.driver.Current());
        run.driver.Current().Prefs().SetInt("NewTutorial", 1);
    }
    run.TapWhenReady("English", 15);
    if (HasFatalFailure()) return;
    run.Run("tap OkButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialWeaponsButton"); }, 40)) << "the weapons overlay";
    {
        engine::DeviceScope scope(run.driver.Current());
        foundation::DataManager::Instance.Get()->Gamedata().SetGold(500);
    }
    run.Run("key Escape");
    run.Run("wait 1");
    EXPECT_TRUE(run.Pressable("TutorialWeaponsButton")) << "the dashboard's way out stays shut";
    EXPECT_FALSE(run.Visible("ExitYes"));

    run.Run("tap TutorialWeaponsButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialUpgradeButton"); }, 5)) << "the upgrade overlay";
    run.Run("wait 3");  // the weapon screen's back arrow is shown by now
    run.Run("key Escape");
    run.Run("wait 2");
    EXPECT_TRUE(run.Visible("PrimaryTab")) << "still on the weapon screen";
    EXPECT_TRUE(run.Pressable("TutorialUpgradeButton"));

    run.TapWhenReady("TutorialUpgradeButton");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialCloseButton"); }, 5)) << "the close overlay";
    run.Run("key Escape");
    run.Run("wait 1");
    EXPECT_TRUE(run.Visible("UpgradePopupClose")) << "the upgrade's result stays until its overlay is pressed";
    run.TapWhenReady("TutorialCloseButton");

    // The back overlay points at the back arrow, so Escape does what it asks.
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialBackButton"); }, 5)) << "the back overlay";
    run.Run("key Escape");
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("TutorialBattleButton"); }, 5)) << "the battle overlay";
    EXPECT_FALSE(run.Visible("PrimaryTab")) << "back on the dashboard";
    EXPECT_FALSE(run.Visible("TutorialBackButton"));
    EXPECT_TRUE(run.Shows("On to your missions")) << "the card speaks of the missions, not of the training match";
    EXPECT_FALSE(run.Shows("Your first battle"));
    std::filesystem::remove_all(profile);
}

TEST(MenuFirstRun, Pictures) {
    if (!std::getenv("QM_MENU_SHOTS")) GTEST_SKIP() << "QM_MENU_SHOTS names no folder";
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-first-run-pictures";
        std::filesystem::remove_all(profile);
        MatchRun run(drive::Options{.profile = profile, .width = width, .height = height});
        UpToTheMissionOverlay(run);
        std::filesystem::remove_all(profile);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace play::menu_first_run_test
