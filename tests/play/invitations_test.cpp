// Two signed-in players on one server, friends as all its accounts are: Ranger creates a private
// room and invites Scout from the waiting room's invite screen; Scout's heading counts the
// invitation, the popup lists it, Scout accepts, lands in Ranger's room, and the two play a round.
// Pictures of the three friends screens are taken in English and in Russian.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/lobby/fb_app_requests.h"
#include "game/match/game_manager.h"
#include "game/services/aws_manager.h"
#include "game/services/my_fb.h"
#include "game/lobby/fb_friends_data.h"
#include "screen_play.h"

namespace play::invitations_test {
namespace {

class FriendInvitations : public RelayPlay {
protected:
    /// A new profile up to its dashboard, signed in through the dialog.
    void ToDashboardSignedIn(const std::string& name) {
        SignInThroughDialog(name, "secret1", "OnlineButton", 20);
        if (HasFatalFailure()) return;
        // The cloud hub hands invitations to the server; the menu makes it with the cloud work.
        engine::DeviceScope scope(Device());
        if (!services::AWSManager::Instance.Get().Get()) {
            auto& cloud = engine::SceneObject::Create("AWSManager");
            engine::DontDestroyOnLoad(cloud);
            cloud.AddComponent<services::AWSManager>();
        }
    }

    int Waiting() {
        engine::DeviceScope scope(Device());
        const lobby::FBAppRequestReader* reader = lobby::FBAppRequestReader::Instance.Get().Get();
        return reader ? reader->TotalRequestCounter() : -1;
    }
    /// The round callbacks of the current device's match.
    std::shared_ptr<int> CountRoundEnds() {
        engine::DeviceScope scope(Device());
        auto ends = std::make_shared<int>(0);
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        EXPECT_TRUE(controller);
        if (controller) controller->roundLimitReached.Add([ends] { ++*ends; });
        return ends;
    }
    bool InMatchWith(std::size_t players) {
        const json state = run->State();
        if (state["players"].size() < players) return false;
        for (const json& p : state["players"])
            if (p["local"].get<bool>()) return true;
        return false;
    }
};

TEST_F(FriendInvitations, AFriendInvitedToAPrivateRoomAcceptsJoinsAndPlaysARound) {
    ToDashboardSignedIn("Ranger");
    if (HasFatalFailure()) return;
    run->Run("device second");
    ToDashboardSignedIn("Scout");
    if (HasFatalFailure()) return;

    // Ranger makes a private deathmatch room.
    run->Run("device main");
    Tap("OnlineButton");
    Tap("PrivateRoomButton", 30);
    Tap("DeathMatch");
    Tap("NextButton");
    Tap("CreateButton");

    // Alone in the new room, Ranger sees the invite screen, which lists Scout once the friend
    // list is refreshed.
    Tap("SyncFriendsButton", 30);
    ASSERT_TRUE(Until([&] { return Visible("Scout"); })) << "Scout among the friends";
    ShotsInBothLanguages("invite-screen");
    Tap("Scout");
    Tap("SendInviteButton");
    ASSERT_TRUE(Until([&] { return Visible("PlayButton") || Visible("InviteFriendsButton", true); }))
        << "back in the waiting room";

    // Scout's heading counts the invitation and the popup lists it.
    run->Run("device second");
    ASSERT_TRUE(Until([&] { return Waiting() == 1; }, 30)) << "the invitation arrives";
    ASSERT_TRUE(Until([&] { return Visible("1"); }, 3)) << "the heading's count";
    Tap("InviteButton");
    ASSERT_TRUE(Until([&] { return Visible("Ranger"); })) << "the popup lists Ranger's invitation";
    ShotsInBothLanguages("join-popup");
    Tap("AcceptInvitationButton");
    ASSERT_TRUE(Until([&] { return Waiting() == 0; }, 30)) << "the invitation is taken";

    // Both in Ranger's room: Ranger starts and the round is played out.
    run->Run("device main");
    Tap("PlayButton", 40);
    ASSERT_TRUE(Until([&] { return InMatchWith(2); }, 60)) << "Ranger in the match with Scout";
    run->Run("device second");
    ASSERT_TRUE(Until([&] { return InMatchWith(2); }, 60)) << "Scout in the match with Ranger";
    auto scoutEnds = CountRoundEnds();
    run->Run("device main");
    auto rangerEnds = CountRoundEnds();
    double remaining = 0;
    const auto roundClock = [&] {
        engine::DeviceScope scope(Device());
        frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
        remaining = menu && menu->inGamePlayui ? menu->inGamePlayui->remainingTime.TotalSeconds() : 0;
        return remaining > 5;
    };
    ASSERT_TRUE(Until(roundClock, 30)) << "the round clock runs";
    run->Run("skip " + std::to_string((remaining - 4) / 3600));
    EXPECT_TRUE(Until([&] { return *rangerEnds > 0 && *scoutEnds > 0; }, 40)) << "the round ends on both";

    // The friends' games screen: a friend waiting in a private room shows there.
    run->Run("device second");
    run->Run("restart");
    ASSERT_TRUE(Until([&] { return Visible("OnlineButton", true); }, 40));
    // Scout's friend list, as its refresh button would fetch it, so that the relay is asked
    // about Ranger when the lobby is joined.
    {
        engine::DeviceScope scope(Device());
        services::MyFB::Instance.Get()->GetFriends();
    }
    ASSERT_TRUE(Until([&] {
        engine::DeviceScope scope(Device());
        return lobby::FBFriendsData::IsFileExists() && !services::MyFB::Instance.Get()->gettingFriendsInfo;
    }));
    Tap("OnlineButton");
    Tap("FriendsGamesButton", 30);
    EXPECT_TRUE(Until([&] { return Visible("Ranger") && Visible("JoinFriendButton", true); }))
        << "Ranger's room among the friends' games";
    ShotsInBothLanguages("friends-games");
}

}  // namespace
}  // namespace play::invitations_test
