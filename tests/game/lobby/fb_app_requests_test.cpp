// App requests between two signed-in players: room and game invitations sent through the dialog,
// read by the recipient, counted with push invitations, and deleted by the recipient alone.

#include "game/lobby/fb_app_requests.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/send_to_db.h"
#include "graph_fixture.h"

namespace fb_app_requests_test {

namespace {

using lobby::FBAppRequestDelete;
using lobby::FBAppRequestReader;
using lobby::FBRequest;

// Each device keeps its own scene and its own singletons, so a static call or an `Instance` lookup
// lands on whichever device the innermost `DeviceScope` names. Code acting for one player has to
// open that player's scope first.
class AppRequests : public graph_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        for (engine::Device* d : {&ada, &bob}) {
            engine::DeviceScope scope(*d);
            auto& object = engine::SceneObject::Create("FBAppRequest");
            object.AddComponent<FBAppRequestReader>();
            object.AddComponent<FBAppRequestDelete>();
            object.AddComponent<lobby::SendToDB>();
        }
    }
    // The scope ends on return, but the reference still points at that device's component. Callers
    // that make the reader do work open a scope of their own.
    FBAppRequestReader& Reader(engine::Device& d) {
        engine::DeviceScope scope(d);
        return *FBAppRequestReader::Instance.Get().Get();
    }
    /// Reads the device's pending requests and waits for the answer.
    lobby::RootObject Read(engine::Device& d) {
        FBAppRequestReader& reader = Reader(d);
        // Cleared so that a reply without requests cannot be mistaken for success: the result of
        // an earlier read would otherwise still be here and be returned.
        reader.lastRead = {};
        {
            engine::DeviceScope scope(d);
            reader.ReadRequest();
        }
        // One frame goes by before the wait, because a transfer that has not opened yet leaves the
        // count at zero and would end the wait at once.
        StepFrames(1);
        StepUntil([&] { return engine::HttpClient::Of(d).OpenTransfers() == 0; });
        // The transfer being over does not mean the reply has been handled, so two more frames
        // pass before `lastRead` is copied.
        StepFrames(2);
        return reader.lastRead;
    }
    // Replaces the whole list of picked friends. Sending empties it, so each further send needs a
    // new pick.
    void Pick(engine::Device& d, std::vector<std::string> ids) {
        engine::DeviceScope scope(d);
        *lobby::SendToDB::Instance.Get()->FBplayerList = std::move(ids);
    }
};

TEST_F(AppRequests, ARoomInvitationCarriesTheRoomAndModeAndReachesTheFriend) {
    {
        engine::DeviceScope scope(ada);
        engine::SceneObject::Create("GameManager").AddComponent<lobby::GameManager>().gametype =
            match::GameMode::TeamdeathMatch;
    }
    Pick(ada, {Uid(bob)});
    {
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriend();
        // Checked before any frame is stepped: the list is consumed by the call itself, not by the
        // answer.
        EXPECT_TRUE(lobby::SendToDB::Instance.Get()->FBplayerList->empty());
    }
    StepFrames(1);
    ASSERT_TRUE(StepUntil([&] { return engine::HttpClient::Of(ada).OpenTransfers() == 0; }));

    const lobby::RootObject got = Read(bob);
    ASSERT_TRUE(got.apprequests);
    ASSERT_EQ(got.apprequests->data.size(), 1u);
    const lobby::Datum& request = got.apprequests->data[0];
    // The data is the room name, a comma and the mode, so an empty room name leaves the comma in
    // front.
    EXPECT_EQ(request.data, ",TeamdeathMatch");  // no relay room in this test: its name is empty
    EXPECT_EQ(request.message, "Challenge you to play with me!!!");
    ASSERT_TRUE(request.from);
    EXPECT_EQ(request.from->id, Uid(ada));
    EXPECT_EQ(request.from->name, "Ada");
    EXPECT_EQ(Reader(bob).TotalFBrequest(), 1);
    EXPECT_FALSE(Read(ada).apprequests);  // the sender holds none
}

TEST_F(AppRequests, AGameInvitationCountsItsRecipientsOnceAndOnlyForItself) {
    std::vector<int> counts;
    auto count = [&](int n) { counts.push_back(n); };

    Pick(ada, {Uid(bob)});
    {
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriendForInvite(count);
    }
    // Waits for the callback itself rather than for idle transfers, since the callback is what is
    // being counted.
    ASSERT_TRUE(StepUntil([&] { return counts.size() == 1; }));
    EXPECT_EQ(counts[0], 1);

    // No recipients and no friend picker on screen: the dialog ends cancelled.
    {
        // The earlier invitation used up the picked friend, so this one starts with an empty list.
        // Cancelling still reports, with a count of 0.
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriendForInvite(count);
    }
    ASSERT_TRUE(StepUntil([&] { return counts.size() == 2; }));
    EXPECT_EQ(counts[1], 0);

    // An error (no such friend) calls nothing; nor does a room invitation sent afterwards.
    Pick(ada, {"123"});
    {
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriendForInvite(count);
    }
    Pick(ada, {Uid(bob)});
    {
        // Would add a third entry to `counts` if the callback of the failed invitation were still
        // registered.
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriend();
    }
    StepFrames(1);
    StepUntil([&] { return engine::HttpClient::Of(ada).OpenTransfers() == 0; });
    StepFrames(3);
    EXPECT_EQ(counts.size(), 2u);

    // The count comes from the comma-separated `to` list: "1,2,3" gives 3. The callback is run
    // directly here, without a dialog.
    engine::AppRequestResult three{.request = "9", .to = "1,2,3"};
    int reported = -1;
    FBRequest::AppRequestCallback(three, [&](int n) { reported = n; });
    EXPECT_EQ(reported, 3);
}

TEST_F(AppRequests, TheTotalCountsRequestsAndHeldPushInvitations) {
    FBAppRequestReader& reader = Reader(ada);
    engine::DeviceScope scope(ada);
    reader.ReadFCMRequest("RoomA_DeathMatch", "Bob", "DeathMatch", "eu");
    // Dropped: the same room from someone else, the same user to another room.
    reader.ReadFCMRequest("RoomA_DeathMatch", "Cleo", "DeathMatch", "eu");
    reader.ReadFCMRequest("RoomB_DeathMatch", "Bob", "DeathMatch", "eu");
    EXPECT_EQ(reader.roomnameList.size(), 1u);
    EXPECT_EQ(reader.TotalFCMrequest(), 1);

    // The second request carries only an id and is counted all the same: 2 requests and 1 held
    // push invitation make 3.
    reader.ReadAllRequest(R"({"apprequests":{"data":[{"id":"1","data":"R,DeathMatch"},{"id":"2"}]},"id":"7"})");
    EXPECT_EQ(reader.TotalFBrequest(), 2);
    EXPECT_EQ(reader.TotalRequestCounter(), 3);

    // A reply without requests, or not JSON at all, changes nothing.
    reader.ReadAllRequest(R"({"id":"7"})");
    reader.ReadAllRequest("not json");
    EXPECT_EQ(reader.TotalRequestCounter(), 3);

    // Held push invitations are removed by the inviter's name, not by room.
    reader.DeleteRequestFromList("Bob");
    EXPECT_TRUE(reader.usernameList.empty());
    // Sets the total outright, whatever the two separate counts add up to.
    reader.SetTotalRequestCounter(9);
    EXPECT_EQ(reader.TotalRequestCounter(), 9);
}

TEST_F(AppRequests, OnlyTheRecipientDeletesARequest) {
    Pick(ada, {Uid(bob)});
    {
        engine::DeviceScope scope(ada);
        FBRequest::RequestFriend();
    }
    StepFrames(1);
    StepUntil([&] { return engine::HttpClient::Of(ada).OpenTransfers() == 0; });
    auto pending = Read(bob);
    ASSERT_TRUE(pending.apprequests);
    const std::string id = *pending.apprequests->data[0].id;

    {
        engine::DeviceScope scope(ada);
        FBAppRequestDelete::Instance.Get()->DeleteRequest(id);  // not Ada's to delete
    }
    StepFrames(1);
    StepUntil([&] { return engine::HttpClient::Of(ada).OpenTransfers() == 0; });
    // A refused delete is judged from Bob's side, by reading again what is still pending for him.
    ASSERT_TRUE(Read(bob).apprequests);

    {
        engine::DeviceScope scope(bob);
        FBAppRequestDelete::Instance.Get()->DeleteAllRequest();
    }
    // Waits in two rounds: the frames between them give a finished transfer the chance to start
    // another, which the second wait then covers.
    StepFrames(1);
    StepUntil([&] { return engine::HttpClient::Of(bob).OpenTransfers() == 0; });
    StepFrames(2);
    StepUntil([&] { return engine::HttpClient::Of(bob).OpenTransfers() == 0; });
    EXPECT_FALSE(Read(bob).apprequests);
}

}  // namespace

}  // namespace fb_app_requests_test
