// What the menu counts as it starts, over real restarts of the game: the rate-us count moves one a
// start and queues the rate popup on the start that reaches the remote limit; the free-diamond
// offer opens on the start after a tenth round; without a store address to rate at, the rate popup
// never comes, and its Later button closes it before any star is picked.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frontend/reward_popups.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "match_fixture.h"

namespace play::menu_start_counts_test {
namespace {

/// A store page to rate at; never opened here.
constexpr const char* kStoreAddress = "http://127.0.0.1:9/store";

class MenuStartCounts : public ::testing::Test {
protected:
    std::filesystem::path profile =
        std::filesystem::temp_directory_path() /
        ("qm-menu-start-counts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<MatchRun> run;

    void SetUp() override {
        std::filesystem::remove_all(profile);
        run = std::make_unique<MatchRun>(drive::Options{.profile = profile});
        SkipFirstRunTour(run->driver);  // the count runs only once the tour is done
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(profile);
    }

    engine::Preferences& Prefs() { return run->driver.Current().Prefs(); }
    int Pref(const char* key) { return Prefs().GetInt(key, 0); }
    /// The dashboard, usable: the battle button can be pressed (the daily bonus closed on the way).
    void ToDashboard() {
        ASSERT_TRUE(run->RunUntil([&] { return run->Pressable("BattleButton"); }, 40)) << "the dashboard";
    }
    /// The first start: the language box, then the dashboard.
    void FirstStart() {
        run->TapWhenReady("OkButton", 15);
        ToDashboard();
    }
    void Restart() {
        run->Run("restart");
        ToDashboard();
    }
    bool Shown(engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
    bool RatePopupShown() {
        engine::DeviceScope scope(run->driver.Current());
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        return hub && hub->rateUsPopup && Shown(&hub->rateUsPopup->Object());
    }
    bool DiamondOfferShown() {
        engine::DeviceScope scope(run->driver.Current());
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        frontend::ClaimDiamondOfferPopup* offer = hub ? hub->claimDiamondOfferPopup.Get() : nullptr;
        return offer && Shown(offer->claimDiamondPopup.Get());
    }
};

TEST_F(MenuStartCounts, TheRateCountMovesOneAStartAndItsPopupComesOnTheStartThatReachesTheLimit) {
    Prefs().SetString("Link.store", kStoreAddress);
    FirstStart();
    EXPECT_EQ(Pref("RateUs"), 1) << "the first start";
    Restart();
    EXPECT_EQ(Pref("RateUs"), 2) << "one more a start";
    EXPECT_FALSE(RatePopupShown());

    // Three starts more, then the sixth (the default limit) queues the popup and sets the count back.
    for (int start = 3; start <= 5; ++start) {
        Restart();
        EXPECT_EQ(Pref("RateUs"), start);
        EXPECT_FALSE(RatePopupShown()) << "start " << start;
    }
    run->Run("restart");
    ASSERT_TRUE(run->RunUntil([&] { return RatePopupShown(); }, 40)) << "the sixth start";
    EXPECT_EQ(Pref("RateUs"), 0);
    EXPECT_EQ(Pref("RateDone"), 1);

    // Later closes it before any star is picked, and rates nothing.
    ASSERT_TRUE(run->RunUntil([&] { return run->Pressable("Later"); }, 5)) << "Later is pressable at once";
    EXPECT_FALSE(run->Pressable("RateNow")) << "there is nothing to rate before a star";
    run->Run("tap Later");
    run->Run("wait 0.5");
    EXPECT_FALSE(RatePopupShown());
    EXPECT_EQ(Pref("RateDone"), 1);
}

TEST_F(MenuStartCounts, WithoutAStoreAddressTheRatePopupNeverComes) {
    Prefs().SetInt("RateUs", 5);
    FirstStart();
    run->RunUntil([] { return false; }, 3);
    EXPECT_FALSE(RatePopupShown());
    EXPECT_EQ(Pref("RateUs"), 5) << "nothing counts towards a rating that could not be given";
    EXPECT_EQ(Pref("RateDone"), 0);
}

TEST_F(MenuStartCounts, TheFreeDiamondOfferOpensOnTheStartAfterATenthRound) {
    FirstStart();
    EXPECT_FALSE(DiamondOfferShown());
    // A tenth round was finished and the game quit.
    Prefs().SetInt("gamesForBonus", 10);
    run->Run("restart");
    ASSERT_TRUE(run->RunUntil([&] { return DiamondOfferShown(); }, 40)) << "the offer on the next start";
    EXPECT_EQ(Pref("gamesForBonus"), 0);
}

}  // namespace
}  // namespace play::menu_start_counts_test
