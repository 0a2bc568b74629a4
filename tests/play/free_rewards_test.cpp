// Free currency from the dashboard: a watched video pays and shows its popup; a friend picked on
// the invite screen gets the invitation as a request and the inviter's reward outlives a restart.
// Two signed-in players on one server. With QM_MENU_SHOTS set, pictures of the dashboard, the
// three reward popups and the invite screen, in English and in Russian.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/online/services_client.h"
#include "engine/scene/scene.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/send_to_db.h"
#include "game/services/my_fb.h"
#include "match_fixture.h"
#include "online_services.h"
#include "signed_in.h"

namespace play::free_rewards_test {
namespace {

class FreeRewardsPlay : public ::testing::TestWithParam<const char*> {
protected:
    OnlineServices online;
    MatchRun run{online.Options()};

    void SetUp() override {
        if (std::string(GetParam()) != "English" && !std::getenv("QM_MENU_SHOTS"))
            GTEST_SKIP() << "the other languages only take pictures";
    }

    bool Until(const std::function<bool()>& done, double seconds = 10) { return UntilOnline(run, done, seconds); }
    engine::Device& Device() { return run.driver.Current(); }
    int Cash() { return run.State()["progress"]["cash"]; }
    void Shot(const std::string& what) {
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            run.Run("shot " + std::string(folder) + "/" + what + "-" + GetParam() + ".png");
    }

    /// The current device at its dashboard in the test's language, signed in as `name`.
    void ToDashboardSignedIn(const std::string& name) { play::ToDashboardSignedIn(run, name, GetParam()); }
    /// The friends to invite, refreshed from the server into their file.
    void RefreshFriendsToInvite() {
        {
            services::MyFB& fb = SocialSide(run);
            engine::DeviceScope scope(Device());
            fb.GetInvitableFriends();
        }
        ASSERT_TRUE(Until([&] {
            engine::DeviceScope scope(Device());
            return lobby::FBInvitableFriendsData::isFileExists();
        }));
    }
    /// The backend posts that hand the picked friends to the request dialog, where the menu has none.
    void EnsureBackendPosts() {
        engine::DeviceScope scope(Device());
        if (!lobby::SendToDB::Instance.Get().Get()) {
            auto& posts = engine::SceneObject::Create("SendToDB");
            engine::DontDestroyOnLoad(posts);
            posts.AddComponent<lobby::SendToDB>();
        }
    }
    /// Presses a free-video button, sits through the clip and pictures the reward popup.
    void WatchFor(const char* button, const std::string& picture) {
        run.Run(std::string("tap ") + button);
        run.Run("until WatchVideoRewardsPopup 10");
        run.Run("wait 0.5");
        Shot(picture);
        run.Run("tap PopupOk");
    }
};

TEST_P(FreeRewardsPlay, VideosPayAndAnInvitedFriendGetsTheRequestWhileTheRewardOutlivesARestart) {
    ToDashboardSignedIn("Ranger");
    if (HasFatalFailure()) return;
    const std::string ranger = engine::ServicesClient::Of(Device()).Session()->userId;
    run.Run("device second");
    ToDashboardSignedIn("Scout");
    if (HasFatalFailure()) return;
    run.Run("device main");
    Shot("dashboard-free-rewards");

    // The three videos: each clip, then its popup.
    const int before = Cash();
    WatchFor("FreeCashButton", "reward-cash");
    EXPECT_EQ(Cash(), before + 250);
    WatchFor("FreeGoldButton", "reward-gold");
    WatchFor("FreeDiamondButton", "reward-diamond");
    EXPECT_EQ(run.State()["progress"]["diamonds"], 1);

    // The invite screen lists the other player, with a picture.
    RefreshFriendsToInvite();
    if (HasFatalFailure()) return;
    EnsureBackendPosts();
    run.Run("tap InviteFriendsButton");
    ASSERT_TRUE(Until([&] { return run.Shows("Scout"); })) << "the invite screen lists the friend";
    Until([] { return false; }, 0.5);  // the rows' pictures arrive
    Shot("friend-invite");
    run.Run("tap Scout");
    const int beforeInvite = Cash();
    run.Run("tap FriendInviteSend");
    ASSERT_TRUE(Until([&] { return Cash() == beforeInvite + 5; })) << "5 cash for the friend invited";
    EXPECT_FALSE(run.Shows("FriendInviteSend")) << "the screen closes once sent";

    // Quitting at once keeps the reward.
    run.Run("restart");
    run.Run("until BattleButton 40");
    EXPECT_EQ(Cash(), beforeInvite + 5);

    // The friend finds the invitation when the dashboard shows.
    run.Run("device second");
    run.Run("restart");
    run.Run("until BattleButton 40");
    lobby::FBAppRequestReader* reader = nullptr;
    {
        engine::DeviceScope scope(Device());
        reader = lobby::FBAppRequestReader::Instance.Get().Get();
    }
    ASSERT_TRUE(reader);
    ASSERT_TRUE(Until([&] { return reader->TotalFBrequest() == 1; })) << "the invitation arrives";
    EXPECT_EQ(reader->lastRead.apprequests->data.at(0).from->id, ranger);
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeRewardsPlay, ::testing::Values("English", "Russian"));

}  // namespace
}  // namespace play::free_rewards_test
