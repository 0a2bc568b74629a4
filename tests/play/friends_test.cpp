// Two signed-in players on one server: each lists the other as a friend with a picture; one
// invites the other through the friend picker, and the other finds the invitation when the
// dashboard shows and deletes it; nobody else can; a damaged friend file is replaced.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/online/services_client.h"
#include "engine/online/social_graph.h"
#include "engine/scene/scene.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/profile_pictures.h"
#include "game/services/my_fb.h"
#include "match_fixture.h"
#include "online_services.h"
#include "signed_in.h"

namespace play::friends_test {
namespace {

class Friends : public ::testing::Test {
protected:
    OnlineServices online;
    MatchRun run{online.Options()};

    bool Until(const std::function<bool()>& done, double seconds = 10) { return UntilOnline(run, done, seconds); }
    engine::Device& Device() { return run.driver.Current(); }
    std::string Uid() { return engine::ServicesClient::Of(Device()).Session()->userId; }

    /// Refreshes the friend file through MyFB, as the sync button does, and reads it back.
    std::optional<lobby::FBFriendsData> RefreshFriends() {
        services::MyFB& fb = SocialSide(run);
        {
            engine::DeviceScope scope(Device());
            fb.GetFriends();
        }
        EXPECT_TRUE(Until([&] { return !fb.gettingFriendsInfo; }));
        EXPECT_TRUE(Until([&] {
            engine::DeviceScope scope(Device());
            return !Device().Prefs().GetString("fbFriendSyncTime").empty();
        }));
        engine::DeviceScope scope(Device());
        return lobby::FBFriendsData::Load();
    }
    lobby::FBAppRequestReader& Reader() {
        engine::DeviceScope scope(Device());
        return *lobby::FBAppRequestReader::Instance.Get().Get();
    }
};

TEST_F(Friends, TwoPlayersFindEachOtherAndAnInvitationIsReadAndDeletedByItsRecipient) {
    ToDashboardSignedIn(run, "Ranger");
    if (HasFatalFailure()) return;
    const std::string ranger = Uid();
    run.Run("device second");
    ToDashboardSignedIn(run, "Scout");
    if (HasFatalFailure()) return;
    const std::string scout = Uid();

    // Each lists the other, with a picture.
    {
        const auto friends = RefreshFriends();
        ASSERT_TRUE(friends);
        ASSERT_EQ(friends->Friends.size(), 1u);
        EXPECT_EQ(friends->Friends[0].FName, "Ranger");
        EXPECT_EQ(friends->Friends[0].FId, ranger);
        std::shared_ptr<engine::Texture> picture;
        {
            engine::DeviceScope scope(Device());
            lobby::FBProfilePicture::FbProfilePictureHelper helper;
            helper.GetProfilePictureHelper(ranger, [&](std::shared_ptr<engine::Texture> t) { picture = t; });
        }
        EXPECT_TRUE(Until([&] { return picture != nullptr; }));
    }
    run.Run("device main");
    {
        const auto friends = RefreshFriends();
        ASSERT_TRUE(friends);
        ASSERT_EQ(friends->Friends.size(), 1u);
        EXPECT_EQ(friends->Friends[0].FName, "Scout");
    }

    // Ranger invites from the room: no list handed over, so the friend picker asks whom.
    {
        engine::DeviceScope scope(Device());
        lobby::FBRequest::RequestFriend();
    }
    run.Run("until FriendPickerPopup 10");
    ASSERT_TRUE(Until([&] { return run.Shows("Scout"); })) << "the picker lists the friend";
    Until([] { return false; }, 0.5);  // the rows' pictures arrive
    run.Run("shot " + (std::filesystem::temp_directory_path() / "friend-picker.png").string());
    run.Run("tap Scout");
    run.Run("tap FriendPickerSend");
    EXPECT_FALSE(run.Shows("Scout"));

    // Scout's dashboard shows again (the game starts anew) and reads the invitation.
    run.Run("device second");
    run.Run("restart");
    run.Run("until BattleButton 40");
    ASSERT_TRUE(Until([&] { return Reader().TotalFBrequest() == 1; })) << "the invitation is read";
    const lobby::Datum request = Reader().lastRead.apprequests->data.at(0);
    EXPECT_EQ(request.from->id, ranger);
    EXPECT_EQ(request.message, "Challenge you to play with me!!!");
    ASSERT_TRUE(request.id);

    // Ranger cannot delete it, nor send one to someone who is no friend.
    run.Run("device main");
    std::optional<engine::GraphResult> refused;
    std::optional<engine::AppRequestResult> stranger;
    {
        engine::DeviceScope scope(Device());
        engine::SocialGraph::Of(Device()).Request(*request.id, engine::GraphMethod::Delete,
                                                  [&](const engine::GraphResult& r) { refused = r; });
        engine::SocialGraph::Of(Device()).AppRequest({.message = "m", .to = {"123456789"}},
                                                     [&](const engine::AppRequestResult& r) { stranger = r; });
    }
    ASSERT_TRUE(Until([&] { return refused && stranger; }));
    EXPECT_NE(refused->error.find("403"), std::string::npos) << refused->error;
    EXPECT_NE(stranger->error.find("403"), std::string::npos) << stranger->error;

    // Scout deletes it; the next read finds none.
    run.Run("device second");
    {
        engine::DeviceScope scope(Device());
        lobby::FBAppRequestDelete::Instance.Get()->DeleteRequest(*request.id);
    }
    run.Run("wait 0.5");
    std::optional<engine::GraphResult> after;
    ASSERT_TRUE(Until([&] {
        if (after && !after->resultDictionary.Find("apprequests")) return true;
        engine::DeviceScope scope(Device());
        engine::SocialGraph::Of(Device()).Request("me?fields=apprequests", engine::GraphMethod::Get,
                                                  [&](const engine::GraphResult& r) { after = r; });
        run.Run("wait 0.2");
        return false;
    }));
}

TEST_F(Friends, ADamagedFriendFileIsReplacedAtTheNextRefresh) {
    ToDashboardSignedIn(run, "Ranger");
    if (HasFatalFailure()) return;
    run.Run("device second");
    ToDashboardSignedIn(run, "Scout");
    if (HasFatalFailure()) return;
    {
        engine::DeviceScope scope(Device());
        std::ofstream(lobby::FBFriendsData::FilePath()) << "<FacebookFriend><Friends><Friend name=";
    }
    const auto friends = RefreshFriends();
    ASSERT_TRUE(friends);
    ASSERT_EQ(friends->Friends.size(), 1u);
    EXPECT_EQ(friends->Friends[0].FName, "Ranger");
}

}  // namespace
}  // namespace play::friends_test
