// The roads online from the menu against the real services and a relay region of the test's own:
// a signed-in player reaches the online lobby from the battle screen as from the dashboard, and a
// connection that the relay client cannot even ask for uncovers the menu and says so, whichever
// button asked for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "screen_play.h"

namespace play::menu_online_roads_test {
namespace {

class OnlineRoads : public RelayPlay {
protected:
    bool Loading() {
        engine::DeviceScope scope(Device());
        const frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
        return screens && screens->IsLoadingScreenShown();
    }
};

TEST_F(OnlineRoads, SignedInTheBattleScreensOnlineButtonReachesTheOnlineLobby) {
    SignInThroughDialog("Heron", "secret12", "BattleButton", 30);
    Tap("BattleButton");
    Tap("OnlineButton");
    ASSERT_TRUE(Until([&] { return Visible("PrivateRoomButton", true) && !Loading(); }, 30))
        << "the online lobby, uncovered";
    EXPECT_TRUE(Visible("PublicRoomButton", true));
    // Its back leaves the relay and returns to the battle screen it came from.
    Play().Run("key Escape");
    EXPECT_TRUE(Until([&] { return Visible("OfflineButton", true) && !Loading(); }, 20)) << "the battle screen";
}

TEST_F(OnlineRoads, AConnectionThatCannotBeAskedForUncoversTheMenuAndSaysSoFromEveryButton) {
    struct Road {
        const char* name;
        const char* player;             ///< signed in on a phone of its own
        std::vector<std::string> taps;  ///< from the dashboard
    };
    const Road roads[] = {
        {"the dashboard's online button", "Egret", {"OnlineButton"}},
        {"the battle screen's online button", "Ibis", {"BattleButton", "OnlineButton"}},
        {"the battle screen's quick play", "Stork", {"BattleButton", "QuickPlayButton", "DeathMatchButton"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Play().Run(std::string("device ") + road.player);
        SignInThroughDialog(road.player, "secret12", "BattleButton", 30);
        if (HasFatalFailure()) return;
        {
            // A region that the relay service does not have, as a save from elsewhere might hold.
            engine::DeviceScope scope(Device());
            foundation::DataManager::Instance.Get()->Gamedata().gameSettings.regionCode =
                static_cast<foundation::RegionCode>(7);
        }
        for (const std::string& name : road.taps) Tap(name);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Until(
            [&] { return Visible("The game server cannot be reached. Check your connection and try again later."); },
            10))
            << "the failure is told";
        EXPECT_TRUE(Until([&] { return !Loading(); }, 5)) << "the loading screen goes";
        Tap("PopupOk");
        EXPECT_TRUE(Until([&] { return Visible("BackButton", true); }, 5)) << "a way back";
    }
}

/// The real services and no relay to be had: the driver's relay port never answers, so a connection
/// is asked for and waited on until the relay client gives it up.
class SilentRelay : public ScreenPlay {
protected:
    OnlineServices online;
    std::unique_ptr<MatchRun> run;

    void SetUp() override { run = std::make_unique<MatchRun>(online.Options()); }
    MatchRun& Play() override { return *run; }
};

TEST_F(SilentRelay, AfterAConnectionGivenUpFromTheBattleScreenEachBackLandsOnOneWholeScreen) {
    SignInThroughDialog("Avocet", "secret12", "BattleButton", 30);
    Tap("BattleButton");
    Tap("OnlineButton");
    ASSERT_TRUE(Until(
        [&] { return Visible("The game server cannot be reached. Check your connection and try again later."); }, 600))
        << "the attempt is given up and told";
    Tap("PopupOk");
    ASSERT_TRUE(Until([&] { return Visible("PrivateRoomButton", true); }, 5)) << "the online dashboard";
    // The online dashboard's back: the battle screen it was asked from, and no dashboard over it.
    Play().Run("key Escape");
    ASSERT_TRUE(Until([&] { return Visible("OfflineButton", true); }, 10)) << "the battle screen";
    Shot("silent-relay-battle-screen");
    EXPECT_FALSE(Visible("PrivateRoomButton"));
    EXPECT_FALSE(Visible("WeaponsButton")) << "the dashboard shows over the battle screen";
    // The battle screen's own back: the dashboard, with nothing of the battle screen beneath it.
    Play().Run("key Escape");
    ASSERT_TRUE(Until([&] { return Visible("BattleButton", true); }, 10)) << "the dashboard";
    Shot("silent-relay-dashboard");
    EXPECT_FALSE(Visible("OfflineButton")) << "the battle screen stays beneath the dashboard";
    EXPECT_FALSE(Visible("MissionStrip"));
}

}  // namespace
}  // namespace play::menu_online_roads_test
