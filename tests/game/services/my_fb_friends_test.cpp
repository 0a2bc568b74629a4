// The friend-list refresh against the real services: the friends file follows the server's
// accounts, priorities survive, a damaged previous file is replaced, and every path ends the
// refresh.

#include <gtest/gtest.h>

#include <fstream>

#include "../lobby/graph_fixture.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "game/lobby/fb_friends_data.h"
#include "game/services/my_fb.h"

namespace my_fb_friends_test {

namespace {

using lobby::FBFriendsData;

class FriendRefresh : public graph_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        engine::DeviceScope scope(ada);
        fb = &engine::SceneObject::Create("MyFB").AddComponent<services::MyFB>();
    }
    /// One press of the sync button, run to its end.
    void Refresh() {
        {
            engine::DeviceScope scope(ada);
            fb->GetFriends();
            EXPECT_TRUE(fb->gettingFriendsInfo);
        }
        ASSERT_TRUE(StepUntil([&] { return !fb->gettingFriendsInfo; }));
        StepFrames(3);  // the worker's step on the main thread
    }
    std::optional<FBFriendsData> Saved() {
        engine::DeviceScope scope(ada);
        return FBFriendsData::Load();
    }
    std::string SyncTime() {
        engine::DeviceScope scope(ada);
        return ada.Prefs().GetString("fbFriendSyncTime");
    }

    services::MyFB* fb = nullptr;
};

TEST_F(FriendRefresh, TheFriendsFileListsTheOtherAccountsAndKeepsPriorities) {
    Refresh();
    ASSERT_TRUE(StepUntil([&] { return !SyncTime().empty(); }));
    auto saved = Saved();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Friends.size(), 1u);
    EXPECT_EQ(saved->Friends[0].FName, "Bob");
    EXPECT_EQ(saved->Friends[0].FId, Uid(bob));
    EXPECT_EQ(saved->Friends[0].FPriority, 0);
    EXPECT_FALSE(saved->Friends[0].FPicURL);
    const std::string firstSync = SyncTime();
    EXPECT_FALSE(firstSync.empty());
    EXPECT_LT(std::stoll(firstSync), 0);  // a local time, packed: top bit set

    // Bob was invited three times; Cleo is new.
    saved->Friends[0].FPriority = 3;
    {
        engine::DeviceScope scope(ada);
        saved->Save();
    }
    TempFolder cleoProfile;
    engine::Device cleo({.name = "cleo", .profile = cleoProfile.Path()});
    engine::ServicesClient::Of(cleo).SetAddress("http://127.0.0.1:" + std::to_string(host_.Port()));
    std::optional<engine::SignInResult> signedIn;
    engine::ServicesClient::Of(cleo).SignIn("Cleo", "secret1", [&](const engine::SignInResult& r) { signedIn = r; });
    ASSERT_TRUE(StepUntil([&] {
        engine::DeviceScope scope(cleo);
        cleo.Step(0.02f);
        return signedIn.has_value();
    }));

    {
        engine::DeviceScope scope(ada);
        ada.Prefs().DeleteKey("fbFriendSyncTime");
    }
    Refresh();
    ASSERT_TRUE(StepUntil([&] { return !SyncTime().empty(); }));
    saved = Saved();
    ASSERT_EQ(saved->Friends.size(), 2u);
    EXPECT_EQ(saved->Friends[0].FName, "Bob");
    EXPECT_EQ(saved->Friends[0].FPriority, 3);
    EXPECT_EQ(saved->Friends[1].FName, "Cleo");
    EXPECT_EQ(saved->Friends[1].FPriority, 0);
}

TEST_F(FriendRefresh, ADamagedPreviousFileIsReplacedByTheNewList) {
    {
        engine::DeviceScope scope(ada);
        std::ofstream(FBFriendsData::FilePath()) << "<FacebookFriend><Friends><Fri";
    }
    Refresh();
    ASSERT_TRUE(StepUntil([&] { return !SyncTime().empty(); }));  // the file is written
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Friends.size(), 1u);
    EXPECT_EQ(saved->Friends[0].FName, "Bob");
    EXPECT_FALSE(SyncTime().empty());
}

TEST_F(FriendRefresh, AGraphErrorEndsTheRefreshAndLeavesTheFileAsItWas) {
    {
        engine::DeviceScope scope(ada);
        FBFriendsData{{{.FName = "Old", .FId = "5", .FPriority = 2}}}.Save();
        engine::ServicesClient::Of(ada).DropSession();  // the graph now answers "Not logged in"
    }
    Refresh();
    const auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Friends[0].FName, "Old");
    EXPECT_TRUE(SyncTime().empty());
}

TEST_F(FriendRefresh, APressWhileARefreshRunsSendsNoRequest) {
    {
        engine::DeviceScope scope(ada);
        fb->gettingFriendsInfo = true;
        fb->GetFriends();
    }
    StepFrames(40);  // a request would have written the file and ended the refresh by now
    EXPECT_TRUE(fb->gettingFriendsInfo);
    EXPECT_FALSE(Saved());
}

}  // namespace

}  // namespace my_fb_friends_test
