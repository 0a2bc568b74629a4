// The game's side of the social login against the real services on loopback: the login chain
// through the dialog, what a successful login leaves behind, the permission tests, the display
// name, the friends score list and the logout's clean-up.

#include "game/services/my_fb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/device.h"
#include "engine/online/services_client.h"
#include "engine/online/social_graph.h"
#include "engine/online/social_login.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/user_profile_info.h"
#include "server/services/services_host.h"

namespace my_fb_test {

namespace {

using services::MyFB;

class MyFBTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, so Port() can be read only once Start has
    // succeeded. A failed Start ends SetUp there, and gtest then skips the test body, which would
    // otherwise find progress_ and fb_ null.
    void SetUp() override {
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        engine::ServicesClient::Of(device_).SetAddress("http://127.0.0.1:" + std::to_string(host_.Port()));
        progress_ = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        fb_ = &engine::SceneObject::Create("MyFB").AddComponent<MyFB>();
    }

    // Waits for a condition that depends on real sockets: each pass moves the device 0.02 s and
    // sleeps 2 ms, while the limit is measured on the wall clock. Running out of time is not
    // reported, so callers repeat the condition as an expectation afterwards.
    void StepUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            device_.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// A dialog that types this name and password, counting how often it opens.
    void DialogTypes(const std::string& name, const std::string& password) {
        // Name and password are captured by value because the dialog opens after this helper has
        // returned.
        engine::SocialLogin::Of(device_).SetLoginDialog([this, name, password](std::shared_ptr<engine::LoginPrompt> p) {
            ++dialogs_;
            p->Submit(name, password, nullptr);
        });
    }
    // Runs the whole login for one account. The wait covers the stored key as well as the session,
    // so tests can read isFBLogin straight away. The ASSERT leaves only this helper; the calling
    // test goes on after a failure.
    void LogIn(const std::string& name) {
        DialogTypes(name, "password1");
        fb_->FbInit(true);
        StepUntil([] { return MyFB::IsLoggedIn() && engine::Device::Current().Prefs().HasKey("isFBLogin"); });
        ASSERT_TRUE(MyFB::IsLoggedIn());
    }
    engine::Preferences& Prefs() { return device_.Prefs(); }

    // Declaration order matters here: the host is built with the folder's path, and the scope
    // needs the device. Destruction runs backwards, so the scope ends before its device, and the
    // host goes before its folder.
    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    engine::Device device_;
    engine::DeviceScope scope_{device_};
    foundation::DataManager* progress_ = nullptr;
    MyFB* fb_ = nullptr;
    int dialogs_ = 0;
};

TEST_F(MyFBTest, ALoginThroughTheDialogKeepsTheUserAndAsksNothingMoreOnceGranted) {
    EXPECT_FALSE(MyFB::IsLoggedIn());
    EXPECT_FALSE(MyFB::HaveReadPermissions());
    LogIn("Ada");
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(Prefs().GetString("isFBLogin"), "success");
    EXPECT_TRUE(MyFB::HaveReadPermissions());
    EXPECT_TRUE(MyFB::HavePublishPermission());
    EXPECT_TRUE(MyFB::HavePermission("user_friends"));
    EXPECT_FALSE(MyFB::HavePermission("publish_actions"));
    const MyFB::AccessToken token = MyFB::CurrentAccessToken();
    EXPECT_FALSE(token.userId.empty());
    EXPECT_TRUE(MyFB::IsMyId(token.userId));
    // One more character makes a different id, so a match on the beginning alone would fail here.
    EXPECT_FALSE(MyFB::IsMyId(token.userId + "1"));

    // The profile arrives from the graph: its name becomes the player's, the token's id the saved
    // user id, and the account's picture the player's own.
    StepUntil([&] { return lobby::UserProfileInfo::UserName() == "Ada" && lobby::UserProfileInfo::ProfilePicture(); });
    EXPECT_EQ(lobby::UserProfileInfo::UserName(), "Ada");
    EXPECT_TRUE(lobby::UserProfileInfo::ProfilePicture());
    EXPECT_EQ(lobby::UserProfileInfo::Uid(), token.userId);
    EXPECT_EQ(progress_->Gamedata().playerProfile.playerName, "Ada");
    EXPECT_EQ(Prefs().GetInt("fbNameSet"), 1);

    // Logged in with both permissions: FbInit opens no dialog.
    fb_->FbInit(true);
    // A full second of game time, so that a dialog opened later than the call itself would still
    // be counted.
    device_.Advance(1);
    EXPECT_EQ(dialogs_, 1);
    StepUntil([] { return !MyFB::RelayTicket().empty(); });
    EXPECT_FALSE(MyFB::RelayTicket().empty());
}

TEST_F(MyFBTest, ACancelledDialogLeavesThePlayerOutAndRunsTheCallback) {
    engine::SocialLogin::Of(device_).SetLoginDialog([](std::shared_ptr<engine::LoginPrompt> p) { p->Cancel(); });
    bool ran = false;
    fb_->FbInit(false);  // makes the client ready; its dialog is cancelled
    StepUntil([] { return engine::SocialLogin::Of(engine::Device::Current()).IsInitialized(); });
    // Lets the first, cancelled dialog finish before the second login starts. Only that second
    // call carries the callback, so `ran` speaks for it alone.
    device_.Advance(0.2f);
    fb_->LoginWithReadPermission([&] { ran = true; });
    StepUntil([&] { return ran; });
    EXPECT_TRUE(ran);
    // The stored callback has to be empty once it has run; a later login result would otherwise
    // run it again.
    EXPECT_FALSE(fb_->_loginCallback);
    EXPECT_FALSE(MyFB::IsLoggedIn());
    EXPECT_FALSE(Prefs().HasKey("isFBLogin"));
}

// Without the compulsory flag only the first name sticks: "First" is saved and "Second" is
// ignored. SaveCurrentDisplayName takes the name held by the profile and overwrites the saved one,
// which gives "Third". No login is needed for this.
TEST_F(MyFBTest, TheDisplayNameIsSavedOnceUnlessCompulsory) {
    fb_->SaveUserDisplayName("First", false);
    EXPECT_EQ(progress_->Gamedata().playerProfile.playerName, "First");
    fb_->SaveUserDisplayName("Second", false);
    EXPECT_EQ(progress_->Gamedata().playerProfile.playerName, "First");
    lobby::UserProfileInfo::UserName() = "Third";
    fb_->SaveCurrentDisplayName();
    EXPECT_EQ(progress_->Gamedata().playerProfile.playerName, "Third");
}

TEST_F(MyFBTest, ALogoutClearsTheLocalLoginAndALoggedOutOneDoesNothing) {
    bool ran = false;
    fb_->OnFBLogout([&] { ran = true; });
    device_.Advance(1);
    EXPECT_FALSE(ran);

    LogIn("Bob");
    // The saved user id arrives after the login itself; without this wait the last expectation
    // could look for fbUid too early.
    StepUntil([] { return !lobby::UserProfileInfo::Uid().empty(); });
    // Both keys are planted by hand, so that their absence after the logout shows they were
    // removed.
    Prefs().SetString("fcmToken", "push-token");
    Prefs().SetString("fbFriendSyncTime", "1");
    fb_->OnFBLogout([&] { ran = true; });
    StepUntil([&] { return ran; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(MyFB::IsLoggedIn());
    for (const char* key : {"isFBLogin", "fcmToken", "fbFriendSyncTime", "fbNameSet"})
        EXPECT_FALSE(Prefs().HasKey(key)) << key;
    EXPECT_EQ(lobby::UserProfileInfo::UserName(), "");
    EXPECT_EQ(MyFB::RelayTicket(), "");
    EXPECT_TRUE(Prefs().HasKey("fbUid")) << "the device's user id outlives the logout";
}

TEST_F(MyFBTest, AFailedPushTokenRemovalKeepsTheLoginAndGivesTheMenuBack) {
    engine::SceneObject& root = engine::SceneObject::Create("StartScreen");
    auto& screens = root.AddComponent<frontend::StartScreenUIManager>();
    engine::SceneObject& picture = engine::SceneObject::Create("LoadingPanel", &root.GetTransform());
    // Hidden from the beginning, so a loading screen seen later was put up by a call and not left
    // over from building the scene.
    picture.SetActive(false);
    auto& panel = picture.AddComponent<frontend::LoadingPanel>();
    panel.useLoadingScreen = false;
    screens.loadingPanel = &panel;

    LogIn("Erin");
    StepUntil([&] { return !screens.IsLoadingScreenShown(); });
    // A logout behind its loading screen, whose push-token removal says no.
    bool ran = false;
    // The success callback is set directly and PushTokenRemoved is called by hand, which plays the
    // failed answer without sending a logout. On `false` the loading screen must go, the callback
    // must stay unused and the login must remain.
    fb_->_onSuccess = [&] { ran = true; };
    screens.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    ASSERT_TRUE(screens.IsLoadingScreenShown());
    fb_->PushTokenRemoved(false);
    device_.Advance(2);
    EXPECT_FALSE(screens.IsLoadingScreenShown());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(MyFB::IsLoggedIn());
    EXPECT_EQ(Prefs().GetString("isFBLogin"), "success");
}

TEST_F(MyFBTest, AnotherAccountOnTheSameDeviceKeepsTheFirstSavedUserId) {
    LogIn("Cleo");
    StepUntil([] { return !lobby::UserProfileInfo::Uid().empty(); });
    const std::string first = lobby::UserProfileInfo::Uid();
    // The server forgets the login without a logout here (it ran out, say); another account
    // logs in on this device.
    engine::ServicesClient::Of(device_).DropSession();
    // Emptied, not deleted: the key still exists, so the wait inside the next LogIn rests on
    // IsLoggedIn alone.
    Prefs().SetString("isFBLogin", "");
    LogIn("Dora");
    // Dora's name shows that her profile has been handled. Checked earlier, the saved id could
    // still be Cleo's merely because nothing had tried to change it yet.
    StepUntil([] { return lobby::UserProfileInfo::UserName() == "Dora"; });
    const std::string second = MyFB::CurrentAccessToken().userId;
    EXPECT_NE(first, second);
    EXPECT_EQ(lobby::UserProfileInfo::Uid(), first);
    // IsMyId follows the current token, not the saved id, so it accepts Dora although Uid() still
    // gives Cleo's.
    EXPECT_TRUE(MyFB::IsMyId(second));
}

// With no options the path ends at "picture". Any option brings "?g" first, and then each one
// present adds its own "&name=value"; absent ones leave no gap. The last argument works in
// reverse: true writes redirect=false.
TEST(MyFBPictureQuery, OptionsFollowTheQuestionMarkInTheirOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {MyFB::GetPictureQuery("123"), "/123/picture"},
        {MyFB::GetPictureQuery("123", 50), "/123/picture?g&width=50"},
        {MyFB::GetPictureQuery("123", std::nullopt, std::nullopt, std::nullopt, true), "/123/picture?g&redirect=false"},
        {MyFB::GetPictureQuery("123", 50, 60, "small"), "/123/picture?g&width=50&height=60&type=small"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace

namespace {

// The cut to ten comes before the sort. Entries 10 to 14 score 10, 2, 9, 1 and 8 and are dropped,
// though 10 would beat the 7 that is kept; sorting first would give 14 down to 5.
TEST(MyFBScores, FifteenEntriesGiveTheFirstTenOfTheReplyBestFirst) {
    engine::Json reply = engine::Json::Parse("{\"data\":[]}");
    engine::Json list = engine::Json::MakeArray();
    for (int i = 0; i < 15; ++i) {
        engine::Json entry = engine::Json::MakeObject();
        entry["user"]["id"] = std::to_string(100 + i);
        entry["user"]["name"] = "P" + std::to_string(i);
        entry["score"] = (i * 7) % 15;  // 0 7 14 6 13 5 12 4 11 3 | 10 2 9 1 8
        list.Push(entry);
    }
    reply["data"] = list;
    const auto scores = MyFB::ScoresOf(reply);
    ASSERT_EQ(scores.size(), 10u);
    const int want[] = {14, 13, 12, 11, 7, 6, 5, 4, 3, 0};
    for (std::size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i].score, want[i]) << i;
    // The best score, 14, belongs to i = 2 (2 * 7 = 14), hence id 100 + 2 and name P2: id and name
    // must move together with their score.
    EXPECT_EQ(scores[0].id, "102");
    EXPECT_EQ(scores[0].userName, "P2");
    // A reply without a "data" list gives an empty result.
    EXPECT_TRUE(MyFB::ScoresOf(engine::Json::MakeObject()).empty());
}

}  // namespace

}  // namespace my_fb_test
