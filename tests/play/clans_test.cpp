// Clans through the clan window alone, on the real services: Ranger makes a clan and invites
// Scout, who joins from the invitation row; Sniper comes in by quick join while Ranger fetches
// players; the clan shows in the top clans; Ranger sets a war time that Scout counts down to;
// Scout's membership outlives a restart of game and server; Sniper leaves and Ranger deletes the
// clan, which empties Scout's too. Pictures of the filled screens are taken in English and Russian.
// The screens give a member no road to a kick or a delete, and none to a malformed reply: the
// backend refusals are played in clan_backend_test.cpp and the replies in the clan manager's tests.

#include <gtest/gtest.h>

#include <regex>

#include "engine/online/services_client.h"
#include "game/clans/clan_manager.h"
#include "game/economy/store_popups.h"
#include "game/foundation/data_manager.h"
#include "game/lobby/user_profile_info.h"
#include "clan_fixture.h"

namespace play::clans_test {
namespace {

class Clans : public ClanPlay {
protected:
    /// The time left that the shown war countdown reads ("02:09:58"); empty when none shows.
    std::string Countdown() {
        static const std::regex left(".*([0-9]{2}:[0-9]{2}:[0-9]{2})$");
        std::smatch found;
        for (const json& w : run.Widgets()) {
            const std::string text = w.value("text", "");
            if (std::regex_match(text, found, left)) return found[1];
        }
        return {};
    }
    /// The my-clan screen of the current device shows `members` of three.
    bool MyClanShows(const std::string& members) { return Visible("Wolves") && Visible(members + "/3"); }
    int Cash() {
        engine::DeviceScope scope(Device());
        return foundation::DataManager::Instance.Get()->Gamedata().Cash();
    }
    void SetCash(int cash) {
        engine::DeviceScope scope(Device());
        foundation::DataManager::Instance.Get()->Gamedata().SetCash(cash);
    }
    bool NotEnoughCashShown() {
        engine::DeviceScope scope(Device());
        frontend::MainMenuManager* hub = frontend::MainMenuManager::Instance.Get().Get();
        return hub && hub->notEnoughCashPopup && hub->notEnoughCashPopup->Object().ActiveInHierarchy();
    }
    /// The create tab filled in with the clan's name, and its create button pressed.
    void CreateWolves() {
        Tap("ClanButton");
        Tap("CreateClanButton");
        Tap("ClanName");
        run.Run("type Wolves");
        Tap("CreateButton");
    }
};

TEST_F(Clans, AClanIsMadeJoinedShownTimedOutlivesARestartAndIsLeftAndDeleted) {
    StartSignedInToClans("Ranger");
    if (HasFatalFailure()) return;
    const std::string ranger = Uid();
    run.Run("device second");
    StartSignedInToClans("Scout");
    if (HasFatalFailure()) return;
    const std::string scout = Uid();
    run.Run("device third");
    StartSignedInToClans("Sniper");
    if (HasFatalFailure()) return;
    const std::string sniper = Uid();

    // Ranger pays for a clan from the create tab.
    run.Run("device main");
    SetCash(6000);
    CreateWolves();
    ASSERT_TRUE(Until([&] { return MyClanShows("1"); })) << "the new clan on the my-clan screen; clan " << ClanId();
    EXPECT_EQ(Cash(), 1000);
    EXPECT_TRUE(Visible("Delete")) << "the owner's button deletes the clan";
    EXPECT_TRUE(Visible("ClanWarButton", true)) << "the clan war tab opens at once after a create";

    // Ranger invites Scout through the friend picker.
    Tap("InviteButton");
    Tap("Scout");
    Tap("FriendPickerSend");

    // Scout finds the invitation on the join tab and takes it.
    run.Run("device second");
    Tap("ClanButton");
    Tap("JoinClanButton");
    ASSERT_TRUE(Until([&] { return Visible("Wolves") && Visible("YesButton", true); }, 30)) << "the invitation row";
    ShotsInBothLanguages("clan-join");
    Tap("YesButton");
    ASSERT_TRUE(Until([&] { return MyClanShows("2"); })) << "Scout in the clan; clan " << ClanId();
    EXPECT_TRUE(Visible("Leave")) << "a member's button leaves the clan";
    EXPECT_FALSE(Visible("Invite")) << "only the owner invites";

    // Sniper asks for a quick join; Ranger's clan war tab fetches a player.
    run.Run("device third");
    Tap("ClanButton");
    Tap("JoinClanButton");
    Tap("QuickJoinButton");
    ASSERT_TRUE(Until([&] { return Visible("Stop Join"); }, 5));
    run.Run("device main");
    Tap("ClanWarButton");
    Tap("QuickFetchButton");
    run.Run("device third");
    ASSERT_TRUE(Until([&] { return MyClanShows("3"); }, 30)) << "Sniper placed in the clan; clan " << ClanId();

    // The clan among the top clans, full.
    run.Run("device main");
    Tap("TopClanButton");
    ASSERT_TRUE(Until([&] { return Visible("TopClanRow") && Visible("Wolves") && Visible("3/3"); }))
        << "the clan's row";
    ShotsInBothLanguages("clan-top");
    Tap("MyClanButton");
    ASSERT_TRUE(Until([&] { return MyClanShows("3"); }));
    ShotsInBothLanguages("clan-mine");

    // Ranger sets a war start 2 hours 10 minutes away; Scout's clan war tab counts down to it.
    Tap("ClanWarButton");
    ASSERT_TRUE(Until([&] { return Visible(ranger) && Visible(scout) && Visible(sniper); })) << "the members listed";
    Tap("HourDropdown");
    Tap("2");
    Tap("MinuteDropdown");
    Tap("10");
    Tap("SetTimerButton");
    if (!Until([&] { return Countdown().starts_with("02:"); }, 5)) Shot("missing-owner-countdown");
    ASSERT_TRUE(Countdown().starts_with("02:")) << "the owner's countdown";
    ShotsInBothLanguages("clan-war");
    run.Run("device second");
    Tap("ClanWarButton");
    ASSERT_TRUE(Until([&] { return Countdown().starts_with("02:09:"); }, 30))
        << "the member's countdown; shows " << Countdown();
    const std::string before = Countdown();
    Until([] { return false; }, 2.5);
    EXPECT_NE(Countdown(), before) << "the countdown moves";
    ShotsInBothLanguages("clan-war-member");

    // Scout's membership outlives a restart of the game and of the server.
    online.Restart();
    run.Run("restart");
    ASSERT_TRUE(Until([&] { return Visible("ClanButton", true); }, 40)) << "the dashboard again";
    run.Run("wait 2");
    Tap("ClanButton");
    Tap("MyClanButton", 30);
    ASSERT_TRUE(Until([&] { return MyClanShows("3"); }, 30)) << "Scout still in the clan; clan " << ClanId();

    // Sniper leaves; the owner's screen counts two.
    run.Run("device third");
    ASSERT_TRUE(MyClanShows("3")) << "still on the my-clan screen since the quick join";
    Tap("LeaveButton");
    ASSERT_TRUE(Until([&] { return Visible("QuickJoinButton", true) && Visible("CreateClanButton", true); }))
        << "Sniper back on the join tab; clan " << ClanId();
    run.Run("device main");
    Tap("MyClanButton");
    Tap("RefreshButton");
    ASSERT_TRUE(Until([&] { return MyClanShows("2"); })) << "two left";

    // Ranger deletes the clan: both land on the join tab, Scout by the server's word.
    Tap("LeaveButton");
    ASSERT_TRUE(Until([&] { return Visible("QuickJoinButton", true) && !Visible("MyClanButton"); }))
        << "Ranger clanless; clan " << ClanId();
    run.Run("device second");
    EXPECT_TRUE(Until([&] { return Visible("QuickJoinButton", true) && !Visible("MyClanButton"); }, 30))
        << "Scout told of the delete; clan " << ClanId();
    Tap("TopClanButton");
    run.Run("wait 2");
    EXPECT_FALSE(Visible("TopClanRow")) << "no clan among the top clans";
}

TEST_F(Clans, AClanThePlayerCannotPayForIsRefusedWithTheNotEnoughCashPopup) {
    StartSignedInToClans("Ranger");
    if (HasFatalFailure()) return;
    SetCash(1900);
    CreateWolves();
    ASSERT_TRUE(Until([&] { return NotEnoughCashShown() && Visible("NotEnoughCashPopupClose", true); }, 5))
        << "the popup of every purchase short of cash, over the clan window";
    Shot("clan-no-cash");
    Until([] { return false; }, 2);
    EXPECT_EQ(Cash(), 1900);
    EXPECT_TRUE(ClanId().empty()) << "no clan was made";
    EXPECT_FALSE(Visible("Delete"));
}

}  // namespace
}  // namespace play::clans_test
