// The backend posts as they leave the device: the exact fields and their order, the lists the
// posts empty, the guards that send nothing, the retried token removal, and the user records'
// replies (the first "success" kept, a late state reply never reaching its callback).

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "../../engine/fixture.h"
#include "../form_backend.h"
#include "engine/online/services_client.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game/clans/server.h"
#include "game/clans/user_manager.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/send_to_db.h"
#include "game/lobby/user_profile_info.h"

namespace backend_posts_test {

namespace {

using gametest::Fields;

/// A backend on loopback that records each post and answers with the next scripted reply.
class Recorder {
public:
    using Post = gametest::FormBackend::Request;

    std::string Address() const { return http_.Address(); }
    std::vector<Post> Posts() { return http_.Requests(); }
    // Replaces the replies still waiting instead of adding to them. Locked, as the handler below
    // may be taking one at the same time.
    void Reply(std::vector<std::string> replies) {
        std::lock_guard lock(mutex_);
        replies_ = std::move(replies);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> replies_;
    // Declared last so that the mutex and the replies exist before the server can call this
    // handler and outlive it: members are built in order and destroyed in reverse.
    gametest::FormBackend http_{[this](const Post&) {
        std::lock_guard lock(mutex_);
        // Once the script is used up, the answer is "success". The reply is copied out before the
        // erase removes it from the list.
        const std::string reply = replies_.empty() ? "success" : replies_.front();
        if (!replies_.empty()) replies_.erase(replies_.begin());
        // The marker delays the answer by 300 ms of real time and turns it into "late". The lock
        // is held meanwhile, so a call to Reply waits until the sleep is over.
        if (reply == "<slow>") std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return reply == "<slow>" ? std::string("late") : reply;
    }};
};

// Fixture that points the services client at the recorder and gives the components short paths, by
// which the posts can be told apart. Nobody is signed in until a test calls SignedIn, because some
// guards depend on exactly that.
class BackendPostsTest : public enginetest::DeviceTest {
protected:
    BackendPostsTest() {
        engine::ServicesClient::Of(device_).SetAddress(recorder.Address());
        auto& object = engine::SceneObject::Create("Backend");
        object.AddComponent<clans::Server>();
        users = &object.AddComponent<clans::UserManager>();
        users->userrankRequest = "/rank";
        users->setuserdataRequest = "/setuser";
        users->getuserstate = "/state";
        posts = &object.AddComponent<lobby::SendToDB>();
        posts->UserStatusRequestURL = "/ask";
        posts->UserStatusResponseURL = "/answer";
        posts->DeleteRequestURL = "/delete";
    }
    // Gives the device a user. Without one a post is either dropped, like the token removal, or
    // goes out without the ah, uu and rnd fields, like the status answer.
    void SignedIn() { lobby::UserProfileInfo::SetUid("123"); }
    /// Steps until `count` posts arrived (and a little longer, for any that should not).
    std::vector<Recorder::Post> Await(std::size_t count) {
        // Measured in real time, not frames: a post that never comes ends the wait after 5 s, and
        // the caller's check of the count then fails.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (recorder.Posts().size() < count && std::chrono::steady_clock::now() < giveUp) Step();
        // Twenty more steps, at least 40 ms, let a surplus post arrive. This is what makes
        // Await(0) a usable test that nothing was sent.
        for (int i = 0; i < 20; ++i) Step();
        return recorder.Posts();
    }
    // The frame drives the game's side, and the 2 ms pause gives the exchange over loopback real
    // time to move on.
    void Step() {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The names in the order sent, for posts whose values, such as rnd, differ each time.
    static std::vector<std::string> Names(const Fields& fields) {
        std::vector<std::string> names;
        for (const auto& f : fields) names.push_back(f.first);
        return names;
    }

    Recorder recorder;
    clans::UserManager* users = nullptr;
    lobby::SendToDB* posts = nullptr;
};

TEST_F(BackendPostsTest, TheStatusQuestionJoinsTheIdsAndEmptiesTheCallersList) {
    SignedIn();
    posts->fcmToken = "tok";
    auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1", "22", "333"});
    posts->OnlinePlayerList = list;
    posts->UserStatusRequest("4");
    // Emptied by the call itself, before a frame has run. The ids were taken by then, as the first
    // post still carries 1,22,333.
    EXPECT_TRUE(list->empty());
    Await(1);
    *list = {"9"};
    // The component shares the vector through the pointer, so refilling it in place is enough for
    // the next question.
    posts->UserStatusRequest("5");
    const auto sent = Await(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/ask");
    EXPECT_EQ(Names(sent[0].fields),
              (std::vector<std::string>{"ah", "uu", "rnd", "me_uid", "me_token", "handshake", "all_uid"}));
    EXPECT_EQ(sent[0].fields[6].second, "1,22,333");
    EXPECT_EQ(sent[1].fields[6].second, "9");
}

TEST_F(BackendPostsTest, TheStatusAnswerOutsideARoomEndsWithIsopenAndUnsignedWithoutAUser) {
    posts->UserStatusResponse("tok", "4", "false");
    const auto sent = Await(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields, (Fields{{"token", "tok"}, {"handshake", "4"}, {"isopen", "false"}}));
}

TEST_F(BackendPostsTest, AnInvitationOutsideARoomSendsNothingButEmptiesTheList) {
    auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1"});
    posts->GCMplayerList = list;
    posts->OnPlayerRequest();
    // The list is cleared even on the path that sends nothing, so old ids do not carry over into a
    // later invitation.
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(Await(0).empty());
}

TEST_F(BackendPostsTest, ATokenRemovalIsResentOnFailTwiceMoreAtMost) {
    posts->fcmToken = "tok";
    posts->DeleteRequest();  // no user: not sent
    EXPECT_TRUE(Await(0).empty());
    SignedIn();
    // The fourth "fail" stays unused: one post and two repeats are the limit, even if the backend
    // keeps refusing.
    recorder.Reply({"fail", "fail", "fail", "fail"});
    posts->DeleteRequest();
    const auto sent = Await(3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Names(sent[0].fields), (std::vector<std::string>{"ah", "uu", "rnd", "uid", "token"}));
    EXPECT_NE(sent[0].fields[2].second, sent[1].fields[2].second) << "each attempt is signed afresh";
}

TEST_F(BackendPostsTest, UserRecordGuardsAndReplies) {
    SignedIn();
    std::vector<std::string> ranks;
    // A negative score is dropped without a post or a callback, so "7" ends up as the sole entry
    // in ranks. A score of 0 is still sent.
    users->GetUserRank(-1, [&](const std::string& body) { ranks.push_back(body); });
    recorder.Reply({"7", "success"});
    users->GetUserRank(0, [&](const std::string& body) { ranks.push_back(body); });
    Await(1);  // one at a time, so that each takes its own reply
    users->SetUserData("123", "Ada");
    auto sent = Await(2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].fields.back(), (std::pair<std::string, std::string>{"score", "0"}));
    EXPECT_EQ(ranks, std::vector<std::string>{"7"});
    EXPECT_EQ(device_.Prefs().GetString(clans::UserManager::kSetUserDataKey), "success");
    users->SetUserData("", "Ada");  // guard: nothing
    users->SetUserData("123", "Bob");
    recorder.Reply({"fail"});
    // The two posts from before and Bob's; the empty id added none.
    EXPECT_EQ(Await(3).size(), 3u);
    EXPECT_EQ(device_.Prefs().GetString(clans::UserManager::kSetUserDataKey), "success");
}

TEST_F(BackendPostsTest, AUserStateReplyAfterTenSecondsNeverReachesTheCallback) {
    SignedIn();
    int called = 0;
    // The reply takes 300 ms of real time, while the 120 frames of 0.1 s below add up to 12 s in
    // the game without pausing. The ten-second limit is therefore passed on the game's clock.
    recorder.Reply({"<slow>"});
    users->GetUserState("123", [&](const std::string&) { ++called; });
    // Ten seconds of game time pass long before the slow reply comes.
    for (int i = 0; i < 120; ++i) Frame(0.1f);
    Await(1);
    EXPECT_EQ(called, 0);
    recorder.Reply({"{}"});
    // Counts just the expected body. The final 1 also covers the late reply: had it reached the
    // first callback, the total would be 2.
    users->GetUserState("123", [&](const std::string& body) { called += body == "{}"; });
    Await(2);
    EXPECT_EQ(called, 1);
}

TEST_F(BackendPostsTest, AFriendsAnswerIsKeptOnlyWithTheRightHandshakeAndWholeRoomValues) {
    auto& handler = engine::SceneObject::Create("Status").AddComponent<lobby::PreOnlineStatusHandler>();
    handler.handshakenumber = 3;
    handler.OnlineStatusFriendsIdList = {"7", "8"};
    handler.SetOnlineStatus("7", "2", "Room", "Maze", "2");  // another question's answer
    EXPECT_TRUE(handler.OnlineStatusStorageList.empty());
    // An empty maze name makes the room details incomplete: the friend is still stored, but
    // without the room name.
    handler.SetOnlineStatus("7", "3", "Room", "", "2");
    handler.SetOnlineStatus("8", "3", "Room", "Maze", "2");
    handler.SetOnlineStatus("9", "3", "Room", "Maze", "2");  // not asked about
    ASSERT_EQ(handler.OnlineStatusStorageList.size(), 2u);
    EXPECT_EQ(handler.OnlineStatusStorageList[0].uid, "7");
    EXPECT_TRUE(handler.OnlineStatusStorageList[0].roomName.empty());
    EXPECT_EQ(handler.OnlineStatusStorageList[1].mazeName, "Maze");
    EXPECT_EQ(handler.GetFriendOnlineStatus("7"), nullptr);  // no friend look-up made
    handler.ClearEverything();
    EXPECT_TRUE(handler.OnlineStatusFriendsIdList.empty() && handler.OnlineStatusStorageList.empty());
}

TEST_F(BackendPostsTest, TheStatusListTakesTheTenMostInvitedFriendsEachOnce) {
    auto& handler = engine::SceneObject::Create("Status").AddComponent<lobby::PreOnlineStatusHandler>();
    handler.SetFriendIdInList();  // no friend file: nothing
    EXPECT_TRUE(handler.OnlineStatusFriendsIdList.empty());
    lobby::FBFriendsData friends;
    // Priorities rise with the number, so f14 is the most invited.
    for (int i = 0; i < 15; ++i) friends.Friends.push_back({.FId = "f" + std::to_string(i), .FPriority = i});
    friends.Save();
    // An id already listed keeps its place and uses one of the ten: f13 stays first, then nine
    // follow from f14 down to f5 without repeating it.
    handler.OnlineStatusFriendsIdList = {"f13"};
    handler.SendRequest();
    EXPECT_EQ(handler.OnlineStatusFriendsIdList,
              (std::vector<std::string>{"f13", "f14", "f12", "f11", "f10", "f9", "f8", "f7", "f6", "f5"}));
}

TEST_F(BackendPostsTest, TheStatusLabelShowsTheRelayState) {
    auto& object = engine::SceneObject::Create("StatusLabel");
    auto& label = object.AddComponent<engine::Text>();
    object.AddComponent<lobby::Status>();
    Frame();
    EXPECT_EQ(label.text, "Status:Disconnected");
}

}  // namespace

}  // namespace backend_posts_test
