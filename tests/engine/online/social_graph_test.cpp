// The game's side of the social graph, against the real services on loopback: queries in the
// social network's words, pictures as textures, and the request dialog with its friend picker.

#include "engine/online/social_graph.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/online/services_client.h"
#include "engine/render/texture.h"
#include "engine/storage/temp_folder.h"
#include "server/services/services_host.h"

namespace social_graph_test {

namespace {

using namespace engine;

// Runs two signed-in players, Ada and Bob, on devices of their own against one in-process host,
// and checks what each sees of the other through SocialGraph. Every test starts with both accounts
// in place, and each then has the other as a friend without further setup. Ask and Invite turn the
// callback interface into plain calls by stepping the devices until the answer arrives. The friend
// picker takes a second path: it is handed to a callback first, and the request is answered after
// a pick or a cancel.
class SocialGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Start("127.0.0.1", 0)) << host_.Error();
        // The addresses must be set before the sign-ins below, which already need the host.
        for (Device* d : {&ada_, &bob_})
            ServicesClient::Of(*d).SetAddress("http://127.0.0.1:" + std::to_string(host_.Port()));
        SignIn(ada_, "Ada");
        SignIn(bob_, "Bob");
    }

    template <class T>
    void StepUntil(const std::optional<T>& got) {
        // Both devices are stepped, so the wait works whichever of them made the request.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            ada_.Step(0.016f);
            bob_.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(got.has_value());
    }
    // Takes the pointer by reference because it watches the caller's variable, which the picker
    // callback fills during a step. Just Ada's device is stepped, as the picker tests run on hers.
    void StepUntilShown(const std::shared_ptr<FriendPicker>& shown) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!shown && std::chrono::steady_clock::now() < giveUp) {
            ada_.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(shown);
    }
    void SignIn(Device& device, const std::string& name) {
        std::optional<SignInResult> got;
        ServicesClient::Of(device).SignIn(name, "secret1", [&](const SignInResult& r) { got = r; });
        StepUntil(got);
        // A timeout inside StepUntil does not leave this function, so `got` is tested before it is
        // read.
        ASSERT_TRUE(got && got->ok);
    }
    GraphResult Ask(Device& device, const std::string& query, GraphMethod method = GraphMethod::Get) {
        std::optional<GraphResult> got;
        SocialGraph::Of(device).Request(query, method, [&](const GraphResult& r) { got = r; });
        StepUntil(got);
        // A timeout becomes a result with an error text, so checks for an empty error fail and
        // print the reason.
        return got.value_or(GraphResult{.error = "no answer"});
    }
    AppRequestResult Invite(Device& device, std::vector<std::string> to) {
        std::optional<AppRequestResult> got;
        SocialGraph::Of(device).AppRequest({.message = "Challenge you to play with me!!!",
                                            .to = std::move(to),
                                            .data = "Room1,DeathMatch",
                                            .title = "Quella Morne Challenge"},
                                           [&](const AppRequestResult& r) { got = r; });
        StepUntil(got);
        return got.value_or(AppRequestResult{.error = "no answer"});
    }
    static const std::string& Uid(Device& d) { return ServicesClient::Of(d).Session()->userId; }

    // The order matters: folders come before the host and devices that use their paths, and the
    // devices come last so that they are destroyed first, while the host and the profiles still
    // exist.
    TempFolder data_;
    server::services::ServicesHost host_{{.dataFolder = data_.Path(), .quickPasswordHashes = true}};
    TempFolder adaProfile_, bobProfile_;
    Device ada_{{.profile = adaProfile_.Path()}};
    Device bob_{{.profile = bobProfile_.Path()}};
};

TEST_F(SocialGraphTest, FriendsAndPicturesArriveAsTheNetworkGivesThem) {
    const auto friends = Ask(ada_, "me?fields=friends.fields(id,name)");
    ASSERT_TRUE(friends.error.empty()) << friends.error;
    // The reference is reached through pointers from Find, so the result stays in the named
    // variable `friends` while the list is read.
    const Json& list = *friends.resultDictionary.Find("friends")->Find("data");
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].Find("id")->AsString(), Uid(bob_));
    EXPECT_NE(friends.rawResult.find("\"Bob\""), std::string::npos);

    const auto picture = Ask(ada_, "/" + Uid(bob_) + "/picture?g&width=64&height=64");
    ASSERT_TRUE(picture.error.empty()) << picture.error;
    // A picture query answers with a texture and leaves the raw text empty, unlike the field
    // queries above.
    ASSERT_TRUE(picture.texture);
    EXPECT_EQ(picture.texture->Width(), 64);
    EXPECT_TRUE(picture.rawResult.empty());

    const auto me = Ask(bob_, "me?fields=id,name,picture.fields(url).height(256).width(256)");
    const std::string url = me.resultDictionary.Find("picture")->Find("data")->Find("url")->AsString();
    // Two levels of emptiness: the optional tells that the callback ran, the pointer inside tells
    // whether a picture came. Both are checked before the height is read.
    std::optional<std::shared_ptr<Texture>> downloaded;
    SocialGraph::Of(bob_).DownloadPicture(url, [&](std::shared_ptr<Texture> t, const std::string&) { downloaded = t; });
    StepUntil(downloaded);
    ASSERT_TRUE(*downloaded);
    EXPECT_EQ((*downloaded)->Height(), 256);
}

TEST_F(SocialGraphTest, ARequestIsReadAndDeletedByItsRecipientWithTheTokenOutOfTheAddress) {
    const auto sent = Invite(ada_, {Uid(bob_)});
    ASSERT_TRUE(sent.error.empty()) << sent.error;
    EXPECT_EQ(sent.to, Uid(bob_));
    EXPECT_FALSE(sent.request.empty());

    const auto pending = Ask(bob_, "me?fields=apprequests");
    const Json& data = *pending.resultDictionary.Find("apprequests")->Find("data");
    ASSERT_EQ(data.Size(), 1u);
    const std::string id = data.Items()[0].Find("id")->AsString();
    EXPECT_EQ(data.Items()[0].Find("data")->AsString(), "Room1,DeathMatch");

    // Another's token never leaves the device; the recipient's own deletes it.
    EXPECT_EQ(Ask(bob_, id + "?access_token=forged", GraphMethod::Delete).error, "Not the user's token");
    // Ada sent the request, but deleting it is the recipient's right, so she gets an error and it
    // stays for Bob to delete below.
    EXPECT_FALSE(Ask(ada_, id, GraphMethod::Delete).error.empty());
    const auto deleted =
        Ask(bob_, id + "?access_token=" + ServicesClient::Of(bob_).Session()->token, GraphMethod::Delete);
    EXPECT_TRUE(deleted.error.empty()) << deleted.error;
    // With nothing pending the field is missing altogether, so Find gives null and not an empty
    // list.
    EXPECT_EQ(Ask(bob_, "me?fields=apprequests").resultDictionary.Find("apprequests"), nullptr);
}

TEST_F(SocialGraphTest, WithoutRecipientsTheFriendPickerChooses) {
    EXPECT_TRUE(Invite(ada_, {}).cancelled);  // no picker installed

    std::shared_ptr<FriendPicker> shown;
    // The picker is kept in `shown`, so the test can act on it after the callback has returned.
    SocialGraph::Of(ada_).SetFriendPicker([&](std::shared_ptr<FriendPicker> p) { shown = std::move(p); });
    std::optional<AppRequestResult> got;
    SocialGraph::Of(ada_).AppRequest({.message = "m", .title = "t"}, [&](const AppRequestResult& r) { got = r; });
    StepUntilShown(shown);
    ASSERT_EQ(shown->Friends().size(), 1u);
    EXPECT_EQ(shown->Friends()[0].name, "Bob");
    shown->Pick({shown->Friends()[0].id});
    shown->Cancel();  // too late: the pick has gone
    StepUntil(got);
    EXPECT_FALSE(got->cancelled);
    EXPECT_EQ(got->to, Uid(bob_));

    // Both must be emptied first, or the waits below would end at once on the values of the first
    // round.
    shown.reset();
    got.reset();
    SocialGraph::Of(ada_).AppRequest({.message = "m"}, [&](const AppRequestResult& r) { got = r; });
    StepUntilShown(shown);
    // Picking nobody counts as a cancel, not as a request with an empty recipient list.
    shown->Pick({});
    StepUntil(got);
    EXPECT_TRUE(got->cancelled);
}

TEST_F(SocialGraphTest, BadQueriesAndALoggedOutPlayerGetErrorsOnALaterFrame) {
    // A path that climbs out, a space, a line break that would start a header of its own, and an
    // empty query: each must come back as an error.
    for (const char* query : {"../auth/me", "me?fields=a b", "me?fields=friends\r\nX: y", ""}) {
        EXPECT_FALSE(Ask(ada_, query).error.empty()) << query;
    }
    EXPECT_FALSE(Ask(ada_, "me?fields=id,name").error.empty());  // the server refuses it
    EXPECT_FALSE(Invite(ada_, {"123"}).error.empty());           // no such friend

    ServicesClient::Of(ada_).SignOut();
    bool called = false;
    SocialGraph::Of(ada_).Request("me?fields=apprequests", GraphMethod::Get,
                                  [&](const GraphResult&) { called = true; });
    // Even the refusal of a signed-out player is not delivered inside the call to Request.
    EXPECT_FALSE(called);
    EXPECT_EQ(Ask(ada_, "me?fields=apprequests").error, "Not logged in");
}

}  // namespace

}  // namespace social_graph_test
