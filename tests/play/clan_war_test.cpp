// A clan war through the screens alone, on the real services and a relay region of the test's own:
// Ranger makes the Wolves and invites Scout, Sniper makes the Bears alone. Each goes online, opens
// the clan window over the online lobby and its clan war tab, where the members who answer the
// status question show the online mark. Both owners get ready and start the war; the server pairs
// the clans and names one room, and every member's screen gathers them there, hiding the clan
// window. The room holds six: a seventh player is refused. The server pairs any two clans of any
// size, so three devices are the fewest that show an owner's and a member's screen on both sides.
// Each device shows the room as the clan war's waiting room: its title, the members, six lamps, no
// mode, maze or Play; leaving takes the player out of online play and the room.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/relay.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "game/clans/clan_manager.h"
#include "game/clans/clan_room.h"
#include "game/foundation/data_manager.h"
#include "screen_play.h"

namespace play::clan_war_test {
namespace {

using engine::relay::RelayClient;

class ClanWar : public RelayPlay {
protected:
    bool shotLobby = false;  ///< the online lobby's picture is taken once

    /// How many widgets of that name show.
    int Count(const std::string& name) {
        int n = 0;
        for (const json& w : run->Widgets()) n += w["name"] == name;
        return n;
    }
    RelayClient& Relay() { return RelayClient::Of(Device()); }
    /// The relay room the current device is in; empty outside one. Only read, to check the gathering.
    std::string Room() {
        const engine::relay::Room* room = Relay().CurrentRoom();
        return room ? room->name : std::string();
    }
    /// The clan room the current device remembers.
    std::string RememberedRoom() {
        engine::DeviceScope scope(Device());
        return Device().Prefs().GetString(clans::NetworkManager::kRoomKey);
    }

    /// Makes a clan from the create tab, paying its price, and closes the clan window.
    void MakeClan(const std::string& name) {
        {
            engine::DeviceScope scope(Device());
            foundation::DataManager::Instance.Get()->Gamedata().SetCash(5000);
        }
        Tap("ClanButton");
        Tap("CreateClanButton");
        Tap("ClanName");
        run->Run("type " + name);
        Tap("CreateButton");
        ASSERT_TRUE(Until([&] { return Visible(name) && Visible("1/3"); })) << name << " made";
    }
    /// From the dashboard to the online lobby, then over it the clan window's my-clan tab, which
    /// lists the clan's `members` for the clan war tab, and that tab.
    void ToClanWarOnline(const std::string& members) {
        Tap("OnlineButton");
        ASSERT_TRUE(Until([&] { return Relay().InLobby(); }, 30)) << "in the relay's lobby";
        if (!shotLobby) Shot("online-lobby-clans");
        shotLobby = true;
        Tap("OnlineClansButton");
        Tap("MyClanButton");
        ASSERT_TRUE(Until([&] { return Visible(members + "/3"); })) << members << " members";
        Tap("ClanWarButton");
    }
};

TEST_F(ClanWar, TwoClansAreMatchedAndEveryMemberIsGatheredInTheServersRoom) {
    StartSignedInToClans("Ranger");
    if (HasFatalFailure()) return;
    const std::string ranger = Uid();
    run->Run("device second");
    StartSignedInToClans("Scout");
    if (HasFatalFailure()) return;
    const std::string scout = Uid();
    run->Run("device third");
    StartSignedInToClans("Sniper");
    if (HasFatalFailure()) return;
    const std::string sniper = Uid();

    // Ranger makes the Wolves and invites Scout, who joins from the invitation row.
    run->Run("device main");
    MakeClan("Wolves");
    Tap("InviteButton");
    Tap("Scout");
    Tap("FriendPickerSend");
    run->Run("device second");
    Tap("ClanButton");
    Tap("JoinClanButton");
    ASSERT_TRUE(Until([&] { return Visible("Wolves") && Visible("YesButton", true); }, 30)) << "the invitation row";
    Tap("YesButton");
    ASSERT_TRUE(Until([&] { return Visible("Wolves") && Visible("2/3"); })) << "Scout in the Wolves";
    // Sniper makes the Bears alone.
    run->Run("device third");
    MakeClan("Bears");
    if (HasFatalFailure()) return;

    // Everyone goes online and opens the clan war tab over the online lobby.
    for (const auto& [device, members] : {std::pair{"main", "2"}, {"second", "2"}, {"third", "1"}}) {
        run->Run(std::string("device ") + device);
        Tap("ClanPanelClose");
        if (HasFatalFailure()) return;
        ToClanWarOnline(members);
        if (HasFatalFailure()) return;
    }

    // Each side's members answer the status question: both Wolves show the online mark on the
    // owner's screen, Sniper's own row on the Bears'.
    run->Run("device main");
    ASSERT_TRUE(Until([&] { return Count("Online") == 2; }, 30)) << "both Wolves online; marks " << Count("Online");
    Shot("clan-war-online");
    run->Run("device third");
    ASSERT_TRUE(Until([&] { return Count("Online") == 1; }, 30)) << "the Bears' one member online";

    // Both owners get ready and start the war; the second start pairs the clans.
    for (const char* device : {"main", "third"}) {
        run->Run(std::string("device ") + device);
        Tap("ReadytoWarButton");
        // Ready asks the members' status again: Start War waits for every mark.
        const int members = std::string(device) == "main" ? 2 : 1;
        ASSERT_TRUE(Until([&] { return Count("Online") == members; }, 30)) << device << ": every member online";
        Tap("StartWarButton");
    }

    // Every member's screen forms or joins the room the server named, and the clan window hides.
    const std::string room = ranger + "_" + sniper;
    for (const char* device : {"main", "second", "third"}) {
        run->Run(std::string("device ") + device);
        EXPECT_TRUE(Until([&] { return Room() == room; }, 30))
            << device << " in the clans' room; in " << Room() << ", remembers " << RememberedRoom();
        EXPECT_FALSE(Visible("ClanWarButton")) << device << ": the clan window hid";
    }
    for (const char* device : {"main", "second", "third"}) {
        run->Run(std::string("device ") + device);
        ASSERT_NE(Relay().CurrentRoom(), nullptr);
        EXPECT_EQ(Relay().CurrentRoom()->players.size(), 3u) << device << " sees all three";
        // The waiting room, shown as the clan war's: the members, a lamp for each of six places,
        // and nothing that would start a match.
        EXPECT_TRUE(Until([&] { return Visible("Clan war room") && Count("JoinedPlayer") == 3; }))
            << device << ": the clan war room lists " << Count("JoinedPlayer");
        Shot(std::string("clan-war-room-") + device);
        EXPECT_TRUE(Visible("ClanWarLeaveButton", true)) << device;
        EXPECT_TRUE(Visible("Gathered for the war")) << device;
        EXPECT_TRUE(Visible("Lamp6") && !Visible("Lamp7") && !Visible("Lamp8")) << device << ": six places";
        for (const char* none : {"PlayButton", "InviteFriendsButton", "ModePicture", "MapPicture", "OnlineClansButton"})
            EXPECT_FALSE(Visible(none)) << device << " shows " << none;
    }
    // The first in the room is its master, to whom an ordinary room offers Play: not here.
    run->Run("device main");
    Until([] { return false; }, 3);
    EXPECT_FALSE(Visible("PlayButton")) << "the master has no Play";
    EXPECT_TRUE(Visible("Gathered for the war")) << "no countdown";

    // The room holds six: three more players fill it, and a seventh finds it full.
    std::vector<std::unique_ptr<engine::Device>> others;
    auto step = [&](const std::function<bool()>& done, double seconds = 20) {
        return Until(
            [&] {
                for (auto& d : others) {
                    engine::DeviceScope scope(*d);
                    d->Step(0.02f);
                }
                return done();
            },
            seconds);
    };
    for (int i = 0; i < 4; ++i) {
        others.push_back(std::make_unique<engine::Device>(engine::DeviceOptions{.name = "other" + std::to_string(i)}));
        engine::DeviceScope scope(*others.back());
        RelayClient& client = RelayClient::Of(*others.back());
        client.SetServer("127.0.0.1", relay.Port());
        client.SetNickName("Other" + std::to_string(i));
        ASSERT_TRUE(client.ConnectToRegion(0, "1.0"));
    }
    ASSERT_TRUE(step([&] {
        return std::all_of(others.begin(), others.end(),
                           [](auto& d) { return RelayClient::Of(*d).IsConnectedAndReady(); });
    }));
    for (auto& d : others) {
        engine::DeviceScope scope(*d);
        RelayClient::Of(*d).JoinRoom(room);
        const bool seventh = d == others.back();
        step([&] { return RelayClient::Of(*d).InRoom(); }, seventh ? 2 : 20);
    }
    EXPECT_EQ(std::count_if(others.begin(), others.end(), [](auto& d) { return RelayClient::Of(*d).InRoom(); }), 3);
    EXPECT_FALSE(RelayClient::Of(*others.back()).InRoom()) << "a seventh finds the room full";
    EXPECT_EQ(Relay().CurrentRoom()->players.size(), 6u);
    for (auto& d : others) {
        engine::DeviceScope scope(*d);
        RelayClient::Of(*d).Disconnect();
    }

    // Scout leaves: out of the room and online play, back on the dashboard; the others see two.
    run->Run("device second");
    Tap("ClanWarLeaveButton");
    EXPECT_TRUE(Until([&] { return !Relay().IsConnected() && Visible("OnlineButton", true); }, 30))
        << "Scout on the dashboard; in " << Room();
    EXPECT_FALSE(Visible("Clan war room"));
    Shot("clan-war-room-left");
    run->Run("device main");
    EXPECT_TRUE(Until([&] { return Count("JoinedPlayer") == 2; }, 20)) << "rows " << Count("JoinedPlayer");
    // Going online again takes Scout back to the clan war room, as every lobby join does.
    run->Run("device second");
    Tap("OnlineButton");
    EXPECT_TRUE(Until([&] { return Room() == room && Visible("Clan war room") && Count("JoinedPlayer") == 3; }, 30))
        << "Scout back in the clan war room; in " << Room();
    Shot("clan-war-room-again");
    EXPECT_FALSE(Visible("OnlineClansButton")) << "the online lobby stays behind the clan war room";
    EXPECT_FALSE(Visible("PlayButton"));
}

}  // namespace
}  // namespace play::clan_war_test
