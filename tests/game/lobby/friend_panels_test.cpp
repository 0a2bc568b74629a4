// The friends panels and the invitations received: which friends each screen lists, the join
// screen's slots, ticking and sending, the popup's rows with their accept and decline, and the
// heading's count.

#include "game/lobby/friend_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/net/relay.h"
#include "engine/net/wire/relay_protocol.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/ui/ui_animations.h"
#include "game/lobby/fb_app_requests.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/send_to_db.h"
#include "game/lobby/ui_manager.h"
#include "game/net/network_manager.h"

namespace friend_panels_test {

namespace {

using engine::SceneObject;
using lobby::Friend;
using lobby::InvitableFriendToggle;
using lobby::OnlineInviteFriendPanel;

// One friend in the relay's answer. An empty `room` stands for a friend who is in no room.
struct InRelay {
    std::string id;
    bool online;
    std::string room;
};

// Holds both screens built from the same panel type. The tests write the friend files and the
// relay's answer first, then activate a panel, because showing it is what fills the list.
class FriendPanels : public enginetest::DeviceTest {
protected:
    FriendPanels() {
        registry = &SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
        join = &Panel("JoinGame", kSlots);
        invite = &Panel("InviteFriends", 0);
        registry->online_JoinGamePanel = join;
        registry->online_InviteFriendListPanel = invite;
        posts = &SceneObject::Create("Posts").AddComponent<lobby::SendToDB>();
    }

    // Kept small so that a handful of friends is enough to fill every slot.
    static constexpr int kSlots = 3;

    /// A hidden panel whose rows carry a tick box and a status text; `slots` children for join mode.
    OnlineInviteFriendPanel& Panel(const std::string& name, int slots) {
        SceneObject& root = SceneObject::Create(name);
        // Switched off before the component is added, so the panel does not start listing while
        // its content and row templates are still unset.
        root.SetActive(false);
        auto& panel = root.AddComponent<OnlineInviteFriendPanel>();
        SceneObject& content = SceneObject::Create("Content", &root.GetTransform());
        for (int i = 0; i < slots; ++i) SceneObject::Create("Slot" + std::to_string(i), &content.GetTransform());
        panel.content = &content.GetTransform();
        SceneObject& row = SceneObject::Create("Row", &root.GetTransform());
        // The template stays hidden. `ShownIds` looks at each listed row's own active flag, so
        // whether a row is shown is the panel's decision.
        row.SetActive(false);
        auto& toggleRow = row.AddComponent<InvitableFriendToggle>();
        auto& tick = SceneObject::Create("Pick", &row.GetTransform()).AddComponent<engine::Toggle>();
        // `toggle` on the row is not set here. The ticking test asserts that a listed row has
        // found its tick box by itself.
        tick.onValueChanged.Add(&toggleRow, &InvitableFriendToggle::OnToggleChanged);
        toggleRow.statusText = &SceneObject::Create("Status", &row.GetTransform()).AddComponent<engine::Text>();
        // One template serves both kinds of row, so the tests can read every listed row in the
        // same way.
        panel.InvitableFriendPrefab = &row;
        panel.PlayWithFriend = &row;
        return panel;
    }

    /// The relay's answer to its last friend query.
    void RelaySays(const std::vector<InRelay>& friends) {
        // The bytes must keep the relay's order: the operation, the packed number of friends, then
        // id, online flag and room for each. They go straight into the device's client, so no
        // relay has to run.
        engine::net::Writer w;
        w.U8(static_cast<std::uint8_t>(engine::relay::ServerOp::FriendList));
        w.Packed(static_cast<std::uint32_t>(friends.size()));
        for (const InRelay& f : friends) {
            w.Text(f.id);
            w.Bool(f.online);
            w.Text(f.room);
        }
        engine::relay::RelayClient::Of(device_).ReceiveForTest(w.Bytes());
    }

    // Ids start at 101, so "Friend 1" is 101 and "Friend 12" is 112. Priorities stay at 0 unless a
    // test sets them.
    static std::vector<Friend> Numbered(int count) {
        std::vector<Friend> friends;
        for (int i = 1; i <= count; ++i)
            friends.push_back({.FName = "Friend " + std::to_string(i), .FId = std::to_string(100 + i)});
        return friends;
    }

    // Skips entries whose object is gone, and keeps the order of the list, which the sorting test
    // depends on.
    static std::vector<InvitableFriendToggle*> Rows(const OnlineInviteFriendPanel& panel) {
        std::vector<InvitableFriendToggle*> rows;
        for (const auto& row : panel.CustomFriendList)
            if (row) rows.push_back(row->GetComponent<InvitableFriendToggle>());
        return rows;
    }
    // Counts only the rows that are switched on, since a listed row may be hidden. Being a set, it
    // says nothing about order or repeats.
    static std::set<std::string> ShownIds(const OnlineInviteFriendPanel& panel) {
        std::set<std::string> ids;
        for (InvitableFriendToggle* row : Rows(panel))
            if (row->Object().ActiveSelf()) ids.insert(row->fid);
        return ids;
    }

    lobby::UIManager* registry = nullptr;
    OnlineInviteFriendPanel* join = nullptr;
    OnlineInviteFriendPanel* invite = nullptr;
    lobby::SendToDB* posts = nullptr;
};

TEST_F(FriendPanels, TheInviteScreenListsTheTenMostInvitedAndASearchFindsEveryMatch) {
    std::vector<Friend> friends = Numbered(12);
    friends[0].FName = "Rook";
    friends[11].FName = "raven";  // the least invited, and so not listed
    // Gives 101 the highest priority, 12, and 112 the lowest, 1.
    for (int i = 0; i < 12; ++i) friends[i].FPriority = 12 - i;
    // Raises 106 from 7 to 12, level with 101. It therefore moves to second place, ahead of 102
    // with 11, and the ten places end at 110, leaving out 111 and 112.
    friends[5].FPriority = 12;  // level with the first: the file's order decides
    lobby::FBFriendsData{friends}.Save();
    invite->Object().SetActive(true);

    std::vector<std::string> listed;
    for (InvitableFriendToggle* row : Rows(*invite)) listed.push_back(row->fid);
    EXPECT_EQ(listed, (std::vector<std::string>{"101", "106", "102", "103", "104", "105", "107", "108", "109", "110"}));
    EXPECT_TRUE(Rows(*invite)[0]->isGameInstalled);
    // The relay has given no answer in this test, and a friend it has said nothing about counts as
    // offline.
    EXPECT_EQ(Rows(*invite)[0]->StatusString, "OFFLINE");

    auto& field = SceneObject::Create("Search").AddComponent<engine::InputField>();
    invite->SerachBar = &field;
    // Set without notifying, so the search runs once, through the explicit call below.
    field.SetTextWithoutNotify("R");
    invite->OnSearch();
    EXPECT_TRUE(invite->CustomFriendList.empty()) << "the list gives way to the search";
    // "R" fits "Rook" and "raven" but not "Friend 2", where the letter is not at the start. The
    // search goes through the whole file, so 112 turns up although the list had cut it off.
    EXPECT_EQ(invite->searchFriendID, (std::vector<std::string>{"101", "112"})) << "prefix, any case, unlisted too";

    invite->OnClearSearchBarButtonClicked();
    EXPECT_TRUE(invite->searchFriendList.empty());
    EXPECT_EQ(invite->CustomFriendList.size(), 10u) << "cleared, the list is back";
}

TEST_F(FriendPanels, TheJoinScreenShowsEachPrivateRoomOnceAndNoPublicRoomOrIdleFriend) {
    lobby::FBFriendsData{Numbered(4)}.Save();
    // 101 and 102 share one private room, so only the first of them is shown. 103 is in a room
    // marked `_Pu_` and 104 is online without a room.
    RelaySays({{"101", true, "Ada_Pr_1DeathMatch"},
               {"102", true, "Ada_Pr_1DeathMatch"},
               {"103", true, "Bob_Pu_1DeathMatch"},
               {"104", true, ""}});
    // Shown only after the relay has answered, so the rooms are known when the list is built.
    join->Object().SetActive(true);

    EXPECT_EQ(ShownIds(*join), (std::set<std::string>{"101"}));
    const InvitableFriendToggle* shown = Rows(*join)[0];
    EXPECT_EQ(shown->roomName, "Ada_Pr_1DeathMatch");
    // Taken from the end of the room name: what follows `_Pr_1` in "Ada_Pr_1DeathMatch".
    EXPECT_EQ(shown->gameType, "DeathMatch");
    EXPECT_EQ(shown->StatusString, "ONLINE");
    EXPECT_FALSE(shown->statusText->Object().ActiveSelf()) << "no status on the join screen";
    for (InvitableFriendToggle* row : Rows(*join)) {
        ASSERT_NE(row->Object().Parent(), nullptr);
        // The chain is row, slot, content, so a row placed directly under the content would fail
        // here.
        EXPECT_EQ(row->Object().Parent()->Parent(), &join->content->Object()) << "each row sits in a slot";
    }
}

TEST_F(FriendPanels, TheJoinScreenStopsListingOnceEverySlotHoldsARow) {
    lobby::FBFriendsData{Numbered(8)}.Save();
    std::vector<InRelay> rooms;
    for (int i = 1; i <= 8; ++i)
        rooms.push_back({std::to_string(100 + i), true, "R" + std::to_string(i) + "_Pr_1DeathMatch"});
    RelaySays(rooms);
    join->Object().SetActive(true);

    EXPECT_EQ(join->CustomFriendList.size(), static_cast<std::size_t>(kSlots));
    // `allreadyHaveHost` holds the indices of the taken slots. Comparing as a set leaves the order
    // of filling open, while the child counts below show that no slot was used twice.
    std::set<int> slots(join->allreadyHaveHost.begin(), join->allreadyHaveHost.end());
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
    for (int i = 0; i < kSlots; ++i) EXPECT_EQ(join->content->GetChild(i).ChildCount(), 1) << "slot " << i;

    // Closing frees the slots for the next showing.
    join->DisableInUi();
    // If the taken slots were still remembered after closing, this second showing would find none
    // free and list nobody.
    join->Object().SetActive(true);
    EXPECT_EQ(join->CustomFriendList.size(), static_cast<std::size_t>(kSlots));
}

TEST_F(FriendPanels, FriendsInNoRoomLeaveTheSlotsToThoseWhoseRoomCanBeJoined) {
    lobby::FBFriendsData{Numbered(5)}.Save();  // the idle ones list first
    // The relay does not mention 102 at all. With three slots, the idle 101 to 103 would fill
    // every one if they were placed, leaving no room for 104 and 105.
    RelaySays(
        {{"101", false, ""}, {"103", true, ""}, {"104", true, "Cy_Pr_1DeathMatch"}, {"105", true, "Di_Pr_1Zombie"}});
    join->Object().SetActive(true);

    EXPECT_EQ(ShownIds(*join), (std::set<std::string>{"104", "105"}));
    EXPECT_EQ(join->allreadyHaveHost.size(), 2u) << "101 to 103 take no slot";
}

TEST_F(FriendPanels, TheStatusCounterGoesUpToAHundredAndStartsAgain) {
    // Showing the panel builds the list once and already moves the counter, so 98 becomes 99
    // before the loop. The three further rebuilds give 100, 0 and 1: 100 itself is still used, and
    // the wrap comes after it.
    invite->handshakenumber = 98;
    std::vector<int> seen;
    invite->Object().SetActive(true);
    seen.push_back(invite->handshakenumber);
    for (int i = 0; i < 3; ++i) {
        invite->SetFriendList();
        seen.push_back(invite->handshakenumber);
    }
    EXPECT_EQ(seen, (std::vector<int>{99, 100, 0, 1}));
}

TEST_F(FriendPanels, TickedFriendsAreKeptForSendingAndSendingRaisesTheirPriorityInBothFiles) {
    lobby::FBFriendsData{Numbered(2)}.Save();
    // Only 102 is in both files, which lets the test tell a raise in one file from a raise in
    // both.
    lobby::FBInvitableFriendsData{{{.FName = "Friend 2", .FId = "102"}}}.Save();
    invite->Object().SetActive(true);
    InvitableFriendToggle* first = Rows(*invite)[0];
    ASSERT_TRUE(first->toggle);

    first->toggle->SetIsOn(true);
    EXPECT_EQ(invite->CurrentSelectedFCMFriend, (std::vector<std::string>{"101"}));
    // A tick is kept in two places, the list of ids to send to and the map from id to name.
    // Unticking has to clear both.
    EXPECT_EQ(invite->waitingFriends.at("101"), "Friend 1");
    first->toggle->SetIsOn(false);
    EXPECT_TRUE(invite->CurrentSelectedFCMFriend.empty());
    EXPECT_TRUE(invite->waitingFriends.empty());

    // Both friends are unticked at this point, so flipping selects both. Had 101 still been
    // ticked, the flip would have cleared it and left only 102.
    invite->OnInviteAllButtonClicked();
    EXPECT_EQ(invite->CurrentSelectedFCMFriend.size(), 2u) << "every playing friend flips its tick";
    invite->OnSendButtonClicked();
    // The priorities are loaded again from disk, since the raise has to be in the saved files and
    // not just in the panel.
    EXPECT_EQ(lobby::FBFriendsData::Load()->Friends[0].FPriority, 1);
    EXPECT_EQ(lobby::FBFriendsData::Load()->Friends[1].FPriority, 1);
    EXPECT_EQ(lobby::FBInvitableFriendsData::Load()->Friends[0].FPriority, 1) << "the same friend in the other file";
    EXPECT_TRUE(posts->GCMplayerList->empty()) << "handed over and consumed";
    EXPECT_FALSE(invite->Object().ActiveSelf()) << "back to the room";
}

TEST_F(FriendPanels, WithoutTheOtherFileSendingChangesNoPriority) {
    lobby::FBFriendsData{Numbered(1)}.Save();
    invite->Object().SetActive(true);
    Rows(*invite)[0]->toggle->SetIsOn(true);
    invite->OnSendButtonClicked();
    // The friend was ticked and sent as usual, yet the priority stays at 0: it is raised only when
    // both files can be loaded.
    EXPECT_EQ(lobby::FBFriendsData::Load()->Friends[0].FPriority, 0);
}

// ---- the invitations received -------------------------------------------------------------------

class Invitations : public enginetest::DeviceTest {
protected:
    // The reader is given the popup as its `incomingrequestwriter`, so each invitation it accepts
    // reaches the popup and becomes a row.
    Invitations() {
        auto& holder = SceneObject::Create("FBAppRequest");
        reader = &holder.AddComponent<lobby::FBAppRequestReader>();
        holder.AddComponent<lobby::FBAppRequestDelete>();
        registry = &SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
        SceneObject& root = SceneObject::Create("JoinPopup");
        root.SetActive(false);
        popup = &root.AddComponent<lobby::OnlineJoinPopupPanel>();
        popup->content = &SceneObject::Create("Rows", &root.GetTransform()).GetTransform();
        popup->noPendingInvitationText = &SceneObject::Create("None", &root.GetTransform());
        SceneObject& row = SceneObject::Create("Invitation", &root.GetTransform());
        row.SetActive(false);
        row.AddComponent<lobby::JoinButton>();
        // The order matters: `TextOf` picks the texts by child index, 0 for the inviter and 1 for
        // the mode.
        for (const char* child : {"Inviter", "Mode"})
            SceneObject::Create(child, &row.GetTransform()).AddComponent<engine::Text>();
        popup->InvitedFriendPrefab = &row;
        registry->online_JoinPopupPanel = popup;
        reader->incomingrequestwriter = popup;
    }

    // Rows are keyed by the inviter's name for push invitations and by the request id for social
    // network requests. A missing key and a row already destroyed both give null.
    lobby::JoinButton* RowOf(const std::string& key) {
        auto it = popup->currentRequestList.find(key);
        return it == popup->currentRequestList.end() || !it->second ? nullptr
                                                                    : it->second->GetComponent<lobby::JoinButton>();
    }
    std::string TextOf(lobby::JoinButton& row, int child) {
        return row.Object().GetTransform().GetChild(child).Object().GetComponent<engine::Text>()->text;
    }

    lobby::FBAppRequestReader* reader = nullptr;
    lobby::UIManager* registry = nullptr;
    lobby::OnlineJoinPopupPanel* popup = nullptr;
};

TEST_F(Invitations, EachPushInvitationGetsARowAndDecliningOneKeepsTheOthersPaired) {
    popup->Object().SetActive(true);
    // The hint that nothing is pending shows while the popup is open and empty, and goes away with
    // the first row.
    EXPECT_TRUE(popup->noPendingInvitationText->ActiveSelf());
    reader->ReadFCMRequest("RoomA_Pr_1DeathMatch", "Ada", "DeathMatch", "Europe");
    reader->ReadFCMRequest("RoomB_Pr_1HardcoreMode", "Bob", "HardcoreMode", "Asia");
    EXPECT_FALSE(popup->noPendingInvitationText->ActiveSelf());
    lobby::JoinButton* ada = RowOf("Ada");
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(TextOf(*ada, 0), "Ada");
    EXPECT_EQ(TextOf(*ada, 1), "DeathMatch");
    EXPECT_EQ(ada->roomname, "RoomA_Pr_1DeathMatch");
    EXPECT_EQ(ada->regionCode, "Europe");
    EXPECT_FALSE(ada->isFBRequest);
    EXPECT_EQ(reader->TotalRequestCounter(), 2);

    // An invitation is spread over four parallel lists that share an index. Declining Ada's must
    // remove index 0 from all four, or Bob's name would end up beside another invitation's room,
    // mode or region.
    ada->NoButtonClicked();
    EXPECT_EQ(reader->roomnameList, (std::vector<std::string>{"RoomB_Pr_1HardcoreMode"}));
    EXPECT_EQ(reader->usernameList, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(reader->playmodeList, (std::vector<std::string>{"HardcoreMode"}));
    EXPECT_EQ(reader->regionList, (std::vector<std::string>{"Asia"}));
    EXPECT_EQ(reader->TotalRequestCounter(), 1);
    EXPECT_EQ(RowOf("Ada"), nullptr);
    // The row leaves the map at once, but its object stays under the content until the frame ends,
    // so the children are counted after one frame.
    Frame();
    EXPECT_EQ(popup->content->ChildCount(), 1);
}

TEST_F(Invitations, SocialNetworkRequestsAreListedOnceEachWithRoomAndModeFromTheirData) {
    popup->Object().SetActive(true);
    reader->ReadAllRequest(R"({"apprequests":{"data":[
        {"id":"7_1","from":{"name":"Cleo","id":"3"},"data":"RoomC_Pr_1DeathMatch,DeathMatch"},
        {"id":"7_2","from":{"name":"Dan","id":"4"},"data":"RoomD"}]}})");
    // Repeats the id 7_1 with other data. The row already there wins: its room is still
    // "RoomC_Pr_1DeathMatch" below, not "x".
    reader->ReadAllRequest(R"({"apprequests":{"data":[{"id":"7_1","from":{"name":"Cleo"},"data":"x,y"}]}})");
    EXPECT_EQ(popup->content->ChildCount(), 2) << "a request already shown is not listed again";
    lobby::JoinButton* cleo = RowOf("7_1");
    ASSERT_NE(cleo, nullptr);
    EXPECT_TRUE(cleo->isFBRequest);
    EXPECT_EQ(cleo->roomname, "RoomC_Pr_1DeathMatch");
    EXPECT_EQ(TextOf(*cleo, 1), "DeathMatch");
    ASSERT_NE(RowOf("7_2"), nullptr);
    // The data is split at the comma. "RoomD" has none, so all of it is the room and the mode
    // stays empty.
    EXPECT_EQ(RowOf("7_2")->roomname, "RoomD");
    EXPECT_EQ(RowOf("7_2")->playmode, "") << "data without a mode";
}

TEST_F(Invitations, AcceptingAnInvitationToAnUnknownRegionDropsIt) {
    // Accepting goes through the network manager, so one has to be in the scene.
    SceneObject::Create("Network").AddComponent<net::NetworkManager>();
    popup->Object().SetActive(true);
    reader->ReadFCMRequest("RoomA_Pr_1DeathMatch", "Ada", "DeathMatch", "Atlantis");
    RowOf("Ada")->YesButtonClicked();
    EXPECT_TRUE(reader->roomnameList.empty());
    EXPECT_TRUE(reader->regionList.empty());
    EXPECT_EQ(reader->TotalRequestCounter(), 0);
    // No join may stay queued for an invitation that was dropped, or it would run the next time
    // the lobby is reached.
    EXPECT_FALSE(net::NetworkManager::Instance.Get()->JoinedButtonAction) << "nothing waits for the lobby";
}

TEST_F(Invitations, TheHeadingCountsWhatWaitsAndSwingsWhileAnyDoes) {
    SceneObject& button = SceneObject::Create("InviteButton");
    // Kept off until the text and the animation are wired, so the counter does not start with
    // missing parts.
    button.SetActive(false);
    auto& counter = button.AddComponent<lobby::InviteButton>();
    counter.requestText = &SceneObject::Create("Count", &button.GetTransform()).AddComponent<engine::Text>();
    auto& swing = counter.requestText->Object().AddComponent<foundation::ShakingAnimation>();
    swing.shakeObject = &button.GetTransform();
    // Starts disabled, so finding it enabled later shows that the counter switched it on.
    swing.SetEnabled(false);
    button.SetActive(true);
    reader->ReadFCMRequest("RoomA_Pr_1DeathMatch", "Ada", "DeathMatch", "Europe");
    // The heading follows the reader over time rather than at once: 40 frames of 1/60 s give it
    // about 0.67 s, and the 70 below about 1.17 s.
    for (int i = 0; i < 40; ++i) Frame(1.f / 60);
    EXPECT_EQ(counter.requestText->text, "1");
    EXPECT_TRUE(swing.Enabled());
    // Sets the count directly without declining anything, which is enough to stop the swing.
    reader->SetTotalFCMrequest(0);
    for (int i = 0; i < 70; ++i) Frame(1.f / 60);
    EXPECT_EQ(counter.requestText->text, "0");
    EXPECT_FALSE(swing.Enabled());
}

}  // namespace

}  // namespace friend_panels_test
