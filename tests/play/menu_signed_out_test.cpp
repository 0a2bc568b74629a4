// The lists that only a signed-in player can fill, opened signed out on the real services: the
// friends ranking and the top clans say that they need a sign-in and offer it, rather than
// showing empty rows or a spinner that never stops.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen_play.h"

namespace play::menu_signed_out_test {
namespace {

class SignedOut : public ScreenPlay {
protected:
    OnlineServices online;
    std::unique_ptr<MatchRun> run;

    void SetUp() override { run = std::make_unique<MatchRun>(online.Options()); }
    MatchRun& Play() override { return *run; }

    void ToTheDashboard() {
        SkipFirstRunTour(Play().driver);
        Play().Run("until OkButton 15");
        Play().Run("tap English");
        Play().Run("tap OkButton");
        ASSERT_TRUE(Until([&] { return Visible("BattleButton", true); }, 40)) << "the dashboard";
    }
};

TEST_F(SignedOut, TheFriendsRankingAndTheTopClansSayTheyNeedASignInAndOfferIt) {
    ToTheDashboard();
    if (HasFatalFailure()) return;

    Tap("RankingButton");
    ASSERT_TRUE(Until([&] { return Visible("Sign in to see how you rank among your friends."); }, 5))
        << "the ranking says why it is empty";
    EXPECT_TRUE(Visible("JoinLeaderboard", true));
    ShotsInBothLanguages("friends-ranking-signed-out");
    Tap("JoinLeaderboard");
    ASSERT_TRUE(Until([&] { return Visible("SignIn", true); }, 5)) << "its button offers the sign-in";
    Tap("Cancel");
    Tap("FBLeaderboardClose");

    Tap("ClanButton");
    ASSERT_TRUE(Until([&] { return Visible("TopClansSignIn", true); }, 5)) << "the top clans offer the sign-in";
    EXPECT_FALSE(Visible("Loading...")) << "and wait for nothing";
    ShotsInBothLanguages("top-clans-signed-out");
    Tap("TopClansSignIn");
    EXPECT_TRUE(Until([&] { return Visible("SignIn", true); }, 5)) << "its button offers the sign-in";
}

}  // namespace
}  // namespace play::menu_signed_out_test
