// The road out of the menu and back: from the dashboard into an offline match, through a round to
// the scoreboard, out again to the dashboard, and the same a second time.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/match/match_scene.h"
#include "content/mazes/mazes.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/game_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_roads_test {
namespace {

// Plays the menu through taps on a simulated device and checks the hub's panels after each change
// of scene. The tests open the menu and set the match up, and the helpers do the polling: Battle
// makes the taps into a match, and OneTrip follows one match until the dashboard is back. Hub only
// fetches the current instance and may yield null, so its caller must already hold a DeviceScope
// for the device being driven. A fatal assertion in a helper ends that helper alone, which is why
// callers test HasFatalFailure before going on.
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }

// Compares the running scene with the list of maze names, so the menu's own scene, "Mainmenu",
// counts as no match.
bool InMaze(MatchRun& run) {
    const auto& mazes = content::mazes::MazeNames();
    const std::string scene = run.State()["scene"];
    return std::find(mazes.begin(), mazes.end(), scene) != mazes.end();
}

/// Whether a visible widget of that name can be pressed now (nothing covers it).
bool Pressable(MatchRun& run, const std::string& name) {
    // The search goes on past a widget of the right name that is covered, so one pressable
    // namesake is enough. A name that is not on screen also gives false, which lets callers poll
    // for a button before it exists.
    for (const json& w : run.Widgets())
        if (w["name"] == name && w["pressable"].get<bool>()) return true;
    return false;
}

/// Battle opens the mission screen; its offline button takes the current mission into a match.
void Battle(MatchRun& run) {
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 10)) << "battle can be pressed";
    run.Run("tap BattleButton");
    // The offline button belongs to the screen that the first tap opens, so it has to be waited
    // for before it is tapped.
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OfflineButton"); }, 10)) << "the mission screen";
    run.Run("tap OfflineButton");
}

// Needs both an active hub and the visible text, and gives false while there is no hub, so it can
// be polled across a change of scene.
bool OnDashboard(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    frontend::MainMenuManager* hub = Hub();
    return hub && hub->Object().ActiveInHierarchy() && run.Shows("BATTLE");
}

/// One trip: battle, the mission screen's offline match, a one-minute round played out to the scoreboard, then out
/// through the pause menu's leave button and back to the dashboard.
void OneTrip(MatchRun& run, int trip) {
    SCOPED_TRACE("trip " + std::to_string(trip));
    Battle(run);
    if (::testing::Test::HasFatalFailure()) return;
    // The maze's name alone is too early a sign: the checks below need the local player to be in
    // as well.
    ASSERT_TRUE(run.RunUntil([&] { return InMaze(run) && !run.Local().is_null(); }, 30)) << "no match";
    {
        engine::DeviceScope scope(run.driver.Current());
        frontend::MainMenuManager* hub = Hub();
        EXPECT_FALSE(hub->Object().ActiveInHierarchy()) << "the dashboard gave way";
        // A hub without a heading passes, since only a heading that shows is wrong here.
        EXPECT_FALSE(hub->mainMenuHeading && hub->mainMenuHeading->Object().ActiveInHierarchy());
        EXPECT_TRUE(hub->inGamePlayui->Object().ActiveInHierarchy()) << "the HUD is up";
        // Filled during the match and empty again on the dashboard, where the end of the trip
        // checks it.
        EXPECT_FALSE(hub->backButtonDelegate.Empty()) << "the way out is set";
        const lobby::GameManager* store = lobby::GameManager::Instance.Get().Get();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Mazename(), run.State()["scene"].get<std::string>())
            << "the match settings name the maze played";
    }
    // Once the player is in, the loading screen fades and the maze shows.
    EXPECT_TRUE(run.RunUntil(
        [&] {
            // The condition runs again at each poll and opens its own scope, as the block above
            // has closed its one. A missing screen or panel counts as no longer loading.
            engine::DeviceScope scope(run.driver.Current());
            const frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
            return !(loading && loading->loadingPanel && loading->loadingPanel->Object().ActiveInHierarchy());
        },
        3))
        << "the loading screen gave way to the maze";
    EXPECT_FALSE(run.Shows("BATTLE"));

    // The round's length is not set here. The calling test must have shortened it first, or the
    // limit could pass before the scoreboard comes.
    ASSERT_TRUE(run.RunUntil(
        [&] {
            engine::DeviceScope scope(run.driver.Current());
            return Hub()->scoreboardPanel->Object().ActiveInHierarchy();
        },
        120, 1))
        << "the round ends on the scoreboard";

    // Out: the scoreboard leaves through the HUD's disconnect, as the pause menu does.
    {
        // The handler is called directly and not through a tap, so it needs the device's scope,
        // which closes again before the polling below.
        engine::DeviceScope scope(run.driver.Current());
        Hub()->inGamePlayui->OnDisconnectButton();
    }
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 15)) << "back on the dashboard";
    EXPECT_EQ(run.State()["scene"], "Mainmenu");
    engine::DeviceScope scope(run.driver.Current());
    // Asked for afresh, because the way back goes through a new menu scene and an earlier pointer
    // may not be its hub.
    frontend::MainMenuManager* hub = Hub();
    EXPECT_FALSE(hub->inGamePlayui->Object().ActiveInHierarchy());
    EXPECT_FALSE(hub->scoreboardPanel->Object().ActiveInHierarchy());
    EXPECT_TRUE(hub->backButtonDelegate.Empty());
    ASSERT_TRUE(hub->uiCameraController) << "the menu camera of the new menu scene";
    EXPECT_TRUE(hub->uiCameraController->Object().ActiveInHierarchy());
}

TEST(MenuRoads, FromTheDashboardIntoAnOfflineMatchAndBackTwice) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-roads";
    // Cleared at the start as well as at the end: a fatal assertion returns before the last line,
    // and the progress it leaves behind would otherwise be loaded by the next run.
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        // Set once for both trips, in minutes, and before the first battle so that the round ends
        // within OneTrip's wait.
        match::DataManager::Instance.Get()->gameStartData.SetRoundTime(1);
        match::GameModeManager::Instance.Get()->SetGameMode(match::GameMode::DeathMatch);
    }
    for (const char* locked : {"WeaponsButton", "CustomiseButton"}) {
        const json widgets = run.Widgets();
        auto it = std::find_if(widgets.begin(), widgets.end(), [&](const json& w) { return w["name"] == locked; });
        ASSERT_NE(it, widgets.end()) << locked;
        EXPECT_FALSE((*it)["pressable"].get<bool>()) << locked << " opens in a later version";
    }
    OneTrip(run, 1);
    if (HasFatalFailure()) return;
    // Starts from the dashboard that the first trip came back to, without opening the menu again,
    // so a panel or back action left over from the first match would show up here.
    OneTrip(run, 2);
    std::filesystem::remove_all(profile);
}

TEST(MenuRoads, OnlineWithoutASignInBringsTheDashboardBackInsteadOfLoadingForEver) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-roads-online";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    SkipFirstRunTour(run.driver);
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "OnlineButton"); }, 30)) << "the dashboard shows";
    run.Run("tap OnlineButton");
    // True only while the panel is really showing. It is waited for below, and later used negated
    // to see the panel go.
    const auto loading = [&] {
        engine::DeviceScope scope(run.driver.Current());
        const frontend::StartScreenUIManager* screen = frontend::StartScreenUIManager::Instance.Get().Get();
        return screen && screen->loadingPanel && screen->loadingPanel->Object().ActiveInHierarchy();
    };
    ASSERT_TRUE(run.RunUntil(loading, 3)) << "the sign-in is asked behind the loading screen";
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "SignIn"); }, 5)) << "the sign-in dialog opens over it";
    run.Run("tap Cancel");
    // Both must hold at the same poll: the loading panel gone and the button uncovered. Either
    // alone could still leave the player stuck.
    EXPECT_TRUE(run.RunUntil([&] { return !loading() && Pressable(run, "OnlineButton"); }, 5))
        << "with the sign-in cancelled, the dashboard is back";
    std::filesystem::remove_all(profile);
}

TEST(MenuRoads, AMatchPlayedBeforeTheMenuHandsItsPanelsToTheMenusHub) {
    MatchRun run;
    SkipFirstRunTour(run.driver);
    // The match comes first here, so its HUD exists before any menu has been opened.
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch"));
    {
        engine::DeviceScope scope(run.driver.Current());
        Hub()->inGamePlayui->OnDisconnectButton();
    }
    // Gives the leave time to run before the menu is opened over it.
    run.Run("wait 1");
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return OnDashboard(run); }, 30)) << "the dashboard shows";
    {
        engine::DeviceScope scope(run.driver.Current());
        // The filled panel list shows that the hub came from the menu, and the HUD checked next
        // shows that it also holds the match's panels. Both are fatal because the battle below
        // relies on them.
        ASSERT_FALSE(Hub()->mainmenuPanels.empty()) << "the menu's hub is the hub";
        ASSERT_TRUE(Hub()->inGamePlayui) << "with the match panels";
    }
    Battle(run);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run.RunUntil([&] { return InMaze(run) && !run.Local().is_null(); }, 30));
    engine::DeviceScope scope(run.driver.Current());
    // Holding the HUD is not enough: the match started from the menu must also show it and set its
    // way out.
    EXPECT_TRUE(Hub()->inGamePlayui->Object().ActiveInHierarchy());
    EXPECT_FALSE(Hub()->backButtonDelegate.Empty());
}

}  // namespace
}  // namespace play::menu_roads_test
