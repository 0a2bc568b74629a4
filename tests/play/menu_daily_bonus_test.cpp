// The daily bonus as a player meets it: the panel over the dashboard on a new profile, the first
// day's popup, the next day's panel after the game was closed overnight, its reward popup, and
// nothing more to claim when the game is started again the same day.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/economy/timer_connection.h"
#include "game/foundation/data_manager.h"
#include "match_fixture.h"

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

}  // namespace
}  // namespace play::menu_daily_bonus_test
