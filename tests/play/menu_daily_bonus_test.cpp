// The daily bonus as a player meets it: the panel over the dashboard on a new profile, the first
// day's popup, the next day's panel after the game was closed overnight, its reward popup, and
// nothing more to claim when the game is started again the same day.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "game/economy/timer_connection.h"
#include "engine/online/social_login.h"
#include "engine/storage/preferences.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "match_fixture.h"
#include "online_services.h"

namespace play::menu_daily_bonus_test {
namespace {

bool Pressable(MatchRun& run, const std::string& name) {
    for (const json& w : run.Widgets())
        if (w["name"] == name) return w["pressable"].get<bool>();
    return false;
}

foundation::GameData& Progress(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    return foundation::DataManager::Instance.Get()->Gamedata();
}

void TapWhenReady(MatchRun& run, const std::string& name, double limit = 10) {
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, name); }, limit)) << name;
    run.Run("tap " + name);
}

TEST(MenuDailyBonus, EachNewDayTheMenuOpensOnTheDaysGiftWhichItsPopupPaysOnce) {
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-daily-bonus";
    std::filesystem::remove_all(profile);
    MatchRun run(drive::Options{.profile = profile});
    run.closeDailyBonus = false;
    SkipFirstRunTour(run.driver);  // the tour holds the first gift back for its own step
    TapWhenReady(run, "OkButton", 15);

    // A new profile: the first day is due and centred.
    TapWhenReady(run, "ClaimBonus", 40);
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "FirstDayOk"); }, 5)) << "the first day's rewards, one by one";
    EXPECT_TRUE(run.Shows("MK18"));
    run.Run("tap FirstDayOk");
    run.Run("wait 1");
    EXPECT_FALSE(run.Shows("Claim your free gifts..!"));
    EXPECT_EQ(Progress(run).Cash(), 1000);
    EXPECT_EQ(Progress(run).equipedPrimaryGunName, "MK18");

    // The next day, after the game was closed: the second day, an hour's rental of the AKM.
    run.Run("skip 24");
    run.Run("restart");
    TapWhenReady(run, "ClaimBonus", 40);
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "CollectDailyBonus"); }, 5)) << "the reward popup";
    EXPECT_TRUE(run.Shows("Rent the AKM for free for 60 minutes!"));
    EXPECT_TRUE(run.Shows("Rent for Free"));
    run.Run("tap CollectDailyBonus");
    run.Run("wait 1");
    EXPECT_FALSE(Pressable(run, "CollectDailyBonus"));
    EXPECT_TRUE(Progress(run).RentgunsList.Contains("AKM"));
    EXPECT_EQ(Progress(run).equipedPrimaryGunName, "AKM");
    EXPECT_EQ(Progress(run).Cash(), 1000) << "paid once, and with nothing else";

    // Started again the same day: nothing more to claim, and the rental is kept.
    run.Run("restart");
    ASSERT_TRUE(run.RunUntil([&] { return Pressable(run, "BattleButton"); }, 40)) << "the dashboard, uncovered";
    EXPECT_FALSE(run.Shows("Claim your free gifts..!"));
    EXPECT_EQ(Progress(run).DayCount(), 2);
    EXPECT_TRUE(Progress(run).RentgunsList.Contains("AKM"));
}

/// Game time with the server's real time moving on too, until `done` holds; unlike the waits of
/// the fixtures, it leaves the daily bonus as it is. False after `seconds`.
bool OnlineUntil(MatchRun& run, const std::function<bool()>& done, double seconds = 10) {
    for (double waited = 0; waited < seconds; waited += 0.05) {
        if (done()) return true;
        run.Run("wait 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

/// The dashboard's battle button can be pressed; the reward of a first sign-in is taken from its
/// popup on the way, as a player would.
bool DashboardUsable(MatchRun& run) {
    if (run.Visible("WatchVideoRewardsPopup") && Pressable(run, "PopupOk")) run.Run("tap PopupOk");
    return Pressable(run, "BattleButton");
}

TEST(MenuDailyBonus, ARememberedSignInFindsNoStripOnADayAlreadyClaimed) {
    OnlineServices online;
    const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-daily-bonus-signed-in";
    std::filesystem::remove_all(profile);
    MatchRun run(online.Options(drive::Options{.profile = profile}));
    run.closeDailyBonus = false;
    SkipFirstRunTour(run.driver);
    TapWhenReady(run, "OkButton", 15);

    // Today's gift, claimed; then a sign-in through the dashboard's dialog, which is remembered.
    TapWhenReady(run, "ClaimBonus", 40);
    TapWhenReady(run, "FirstDayOk", 5);
    ASSERT_TRUE(OnlineUntil(
        run, [&] { return DashboardUsable(run); }, 20));
    EXPECT_EQ(Progress(run).DayCount(), 1);
    for (const char* step : {"ConnectButton", "NameField"}) {
        ASSERT_TRUE(OnlineUntil(run, [&] { return Pressable(run, step); })) << step;
        run.Run(std::string("tap ") + step);
    }
    run.Run("type Wren");
    run.Run("tap PasswordField");
    run.Run("type wrenpass1");
    run.Run("tap SignIn");
    engine::Preferences& prefs = run.driver.Current().Prefs();
    ASSERT_TRUE(OnlineUntil(
        run, [&] { return prefs.GetString("isFBLogin") == "success"; }, 20));
    ASSERT_TRUE(OnlineUntil(
        run, [&] { return DashboardUsable(run); }, 20));

    // Started again the same day, the sign-in resumed: the dashboard, with no strip over it.
    for (int start = 0; start < 2; ++start) {
        run.Run("restart");
        ASSERT_TRUE(OnlineUntil(
            run, [&] { return DashboardUsable(run); }, 40))
            << "start " << start << (DailyBonusShown(run.driver) ? ": the strip covers the dashboard" : "");
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            run.Run("shot " + (std::filesystem::path(folder) / "signed-in-claimed-day.png").string());
        OnlineUntil(
            run, [] { return false; }, 3);
        {
            engine::DeviceScope scope(run.driver.Current());
            EXPECT_TRUE(engine::SocialLogin::Of(run.driver.Current()).IsLoggedIn()) << "the sign-in was kept";
        }
        EXPECT_FALSE(DailyBonusShown(run.driver)) << "start " << start;
        EXPECT_TRUE(Pressable(run, "BattleButton")) << "nothing covers the dashboard";
        EXPECT_EQ(Progress(run).DayCount(), 1);
    }
    std::filesystem::remove_all(profile);
}

bool LoadingScreenShown(MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    const frontend::StartScreenUIManager* screens = frontend::StartScreenUIManager::Instance.Get().Get();
    return screens && screens->IsLoadingScreenShown();
}

/// The daily gift a player can see: its panel, the day's reward popup or the first day's popup.
bool GiftInSight(MatchRun& run) {
    return run.Visible("DailyBonusPanel") || run.Visible("DailyBonusRewardPopup") || run.Visible("FirstDayBonus");
}

TEST(MenuDailyBonus, TheDaysGiftShowsOnceTheStartUpLoadingScreenHasGone) {
    // A day of the first cycle opens the panel; a day of the later cycles opens its reward popup
    // at once.
    struct Start {
        const char* name;
        bool laterCycle;
        const char* shown;
    };
    const Start starts[] = {{"first cycle", false, "DailyBonusPanel"}, {"later cycle", true, "DailyBonusRewardPopup"}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        const std::filesystem::path profile = std::filesystem::temp_directory_path() / "qm-menu-daily-bonus-loading";
        std::filesystem::remove_all(profile);
        MatchRun run(drive::Options{.profile = profile});
        run.closeDailyBonus = false;
        SkipFirstRunTour(run.driver);
        TapWhenReady(run, "OkButton", 15);
        TapWhenReady(run, "ClaimBonus", 40);
        TapWhenReady(run, "FirstDayOk", 5);
        {
            engine::DeviceScope scope(run.driver.Current());
            foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
            if (start.laterCycle) owner->Gamedata().SetDbMaxDayCount(owner->minDayDailyBonus);
            owner->SaveDataProcess(true);
        }
        run.Run("skip 24");
        run.Run("restart");
        bool loadingSeen = false, giftOverLoading = false;
        for (double waited = 0; waited < 40 && !(loadingSeen && !LoadingScreenShown(run) && GiftInSight(run));
             waited += 0.05) {
            const bool loading = LoadingScreenShown(run);
            loadingSeen = loadingSeen || loading;
            if (loading && GiftInSight(run)) giftOverLoading = true;
            run.Run("wait 0.05");
        }
        EXPECT_TRUE(loadingSeen) << "the start-up loading screen";
        EXPECT_FALSE(giftOverLoading) << "the gift showed while the loading screen was up";
        EXPECT_FALSE(LoadingScreenShown(run));
        EXPECT_TRUE(run.Visible(start.shown)) << "the gift, once the loading screen has gone";
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            run.Run("shot " +
                    (std::filesystem::path(folder) / (std::string(start.shown) + "-after-loading.png")).string());
        std::filesystem::remove_all(profile);
    }
}

}  // namespace
}  // namespace play::menu_daily_bonus_test
