// The relay room manager on three devices against a region on loopback: connecting, creating and
// finding rooms, the room's properties, the master's hand-over, leaving, and the ways a connection
// or a join can fail, each of which ends in the menu.

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "game/clans/clan_room.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/network_manager.h"
#include "game/services/update_checker.h"
#include "net_fixture.h"
#include "server/relay/region_host.h"

namespace relay_rooms_test {

namespace {

using engine::relay::RelayClient;

// Gives each device the game's services and a room manager, but joins no room: unlike StartRelay,
// Serve only brings up the region, and each test decides which devices connect and when. The
// vectors are indexed by device.
class RelayRooms : public nettest::NetDevices {
protected:
    RelayRooms() {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            Dev(i).Scenes().Register("Mainmenu", [](engine::Scene&) {});
            engine::SceneObject& kept = engine::SceneObject::Create("Services");
            remote_.push_back(&kept.AddComponent<services::UpdateChecker>());
            store_.push_back(&kept.AddComponent<lobby::GameManager>());
            kept.AddComponent<match::DataManager>();
            kept.AddComponent<match::GameModeManager>();
            engine::SceneObject& root = engine::SceneObject::Create("NetworkManager");
            manager_.push_back(&root.AddComponent<net::NetworkManager>());
            root.AddComponent<net::PhotonLauncher>().gameVersion = "1.0";
            root.AddComponent<net::NetworkManagerEventRegister>();
            // Both roots have to outlive the load of Mainmenu that ends a session. manager_ and
            // store_ hold raw pointers to their components, and tests read manager_ after that
            // load.
            engine::DontDestroyOnLoad(kept);
            engine::DontDestroyOnLoad(root);
        }
        Frame();  // everything starts
    }

    /// Serves a region (its app version given) and points every device at it.
    void Serve(const std::string& appVersion = "") {
        // Port 0 lets the system choose a free port, so the devices can be given an address only
        // after Start, when Port() holds the real one.
        host_ = std::make_unique<server::relay::RegionHost>(
            server::relay::RegionSettings{.region = 0, .name = "eu", .appVersion = appVersion});
        ASSERT_TRUE(host_->Start("127.0.0.1", 0));
        for (int i = 0; i < Count(); ++i) RelayClient::Of(Dev(i)).SetServer("127.0.0.1", host_->Port());
    }
    /// Device `i` connects as the menu does, and reaches the lobby.
    bool Connect(int i, int regionCode = 0) {
        {
            auto on = On(i);
            net::PhotonLauncher::Connect(regionCode);
        }
        // Waits for two things: the relay client being in the lobby, and the manager having noted
        // the connection in its own flag. A test that went on after the first alone could find the
        // manager still behind.
        return RunUntil([&] { return Client(i).InLobby() && manager_[i]->connectedToRelay; });
    }
    /// Device `i`'s online screens that the room manager opens and hides, each hidden at first.
    struct Screens {
        lobby::OnlineCreateJoinPanel* dashboard = nullptr;
        lobby::OnlinePlayerListPanel* waitingRoom = nullptr;
        lobby::OnlineInviteFriendPanel* invitations = nullptr;
        lobby::OnlineModeSelectPanel* modes = nullptr;
        lobby::OnlineGameDataSetPanel* map = nullptr;
    };
    // Builds the screens on device `i` and hands them to its UIManager, through which the room
    // code reaches them. The root is kept across scene loads because the returned pointers are
    // read later in the test.
    Screens AddScreens(int i) {
        auto on = On(i);
        engine::SceneObject& root = engine::SceneObject::Create("Screens");
        engine::DontDestroyOnLoad(root);
        auto& ui = root.AddComponent<lobby::UIManager>();
        // The object is switched off before its panel is added, so a screen that a test finds
        // shown was opened by the code under test or by the test itself.
        auto hidden = [&](const char* name) -> engine::SceneObject& {
            engine::SceneObject& o = engine::SceneObject::Create(name, &root.GetTransform());
            o.SetActive(false);
            return o;
        };
        Screens s;
        s.dashboard = &hidden("Dashboard").AddComponent<lobby::OnlineCreateJoinPanel>();
        s.waitingRoom = &hidden("WaitingRoom").AddComponent<lobby::OnlinePlayerListPanel>();
        s.invitations = &hidden("Invitations").AddComponent<lobby::OnlineInviteFriendPanel>();
        ui.online_CreateJoinPanel = s.dashboard;
        ui.online_playerListPanel = s.waitingRoom;
        s.modes = &hidden("Modes").AddComponent<lobby::OnlineModeSelectPanel>();
        s.map = &hidden("Map").AddComponent<lobby::OnlineGameDataSetPanel>();
        ui.online_InviteFriendListPanel = s.invitations;
        ui.online_ModeSelectPanel = s.modes;
        ui.online_GameDataSetPanel = s.map;
        return s;
    }
    static bool Shown(engine::Behaviour* screen) { return screen->Object().ActiveSelf(); }
    RelayClient& Client(int i) { return RelayClient::Of(Dev(i)); }
    const engine::relay::Room* RoomOf(int i) { return Client(i).CurrentRoom(); }
    // Runs `f` on device `i`'s manager with that device current. The scope closes on return, so
    // the waiting that follows in a test happens outside it, with Frame making each device current
    // in turn.
    template <class F>
    void As(int i, F f) {
        auto on = On(i);
        f(*manager_[i]);
    }

    // Separate from the region that StartRelay makes in the base. As a member of the derived class
    // it is destroyed before the base's destructor runs, so the region is already gone when
    // NetDevices disconnects its clients.
    std::unique_ptr<server::relay::RegionHost> host_;
    // Not owned: the components belong to the kept objects made in the constructor.
    std::vector<net::NetworkManager*> manager_;
    std::vector<services::UpdateChecker*> remote_;
    std::vector<lobby::GameManager*> store_;
};

TEST_F(RelayRooms, AQuickPlayerFindsARoomOfItsModeAndAnotherModeMakesItsOwn) {
    Serve();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) { m.CreatePublicRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    const engine::relay::Room& made = *RoomOf(0);
    EXPECT_NE(made.name.find("Pu_1DeathMatch"), std::string::npos) << made.name;
    // rfind from position 0 can match only at the start of the name, so this is a prefix test.
    EXPECT_EQ(made.name.rfind(Dev(0).DeviceId(), 0), 0u) << "named after the device first";
    EXPECT_EQ(made.maxPlayers, 4);
    // C1 (the mode) and C0 (the skill) are the properties that the matchmaking filter compares. A
    // skill of 1 lies in the lowest range, 1 to 6, which is also where a player without games is
    // placed.
    EXPECT_EQ(std::get<std::string>(made.customProperties.at("C1")), "DeathMatch");
    EXPECT_EQ(std::get<std::int32_t>(made.customProperties.at("C0")), 1);
    // The round time is held in seconds: five minutes give 300.
    EXPECT_EQ(std::get<std::int32_t>(made.customProperties.at("RT")), 5 * 60);
    EXPECT_FALSE(made.customProperties.count("maze")) << "only with the maze filter on";

    // Same mode, same skill: the lobby's filter finds device 0's room.
    As(1, [](net::NetworkManager& m) {
        m.IsQuickJoin = true;
        m.QuickPlay();
    });
    // Another mode: no room fits, so device 2 makes one of its own.
    As(2, [&](net::NetworkManager& m) {
        // The mode has to be set before the join, because the filter is built from the store's
        // current gametype. Devices 0 and 1 keep the default.
        store_[2]->gametype = match::GameMode::TeamdeathMatch;
        m.JoinRandomRoom();
    });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1) && RoomOf(2); }));
    EXPECT_EQ(RoomOf(1)->name, made.name);
    EXPECT_NE(RoomOf(2)->name, made.name);
    EXPECT_NE(RoomOf(2)->name.find("Pu_1TeamdeathMatch"), std::string::npos);
    // Being alone shows that device 2 made this room instead of entering one.
    EXPECT_EQ(RoomOf(2)->players.size(), 1u);
}

// Needs no region: the filter is a string built from the device's own state. The skill is kills
// per game, fitted into one of three ranges, so 45 kills in 5 games give 9 and select 7 to 14.
TEST_F(RelayRooms, TheFilterHoldsTheModeAndTheSkillRangeOfThePlayer) {
    auto on = On(0);
    foundation::DataManager& progress = engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
    Frame();
    struct Case {
        int kills, games;
        // The rows cover the edges. 3 kills in 5 games is below 1 and still gets the lowest range,
        // no games at all must not divide by zero, and 100000 in 2 games gives 50000, the
        // inclusive top of the last range.
        const char* filter;
    } cases[] = {
        {45, 5, R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 7 AND 14)"},
        {3, 5, R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 1 AND 6)"},
        {0, 0, R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 1 AND 6)"},
        {100000, 2, R"(C1 = "TeamdeathMatch" AND C0 BETWEEN 15 AND 50000)"},
    };
    store_[0]->gametype = match::GameMode::TeamdeathMatch;
    // Fills the table of skill ranges that MatchmakingFilter searches. The size is asserted first
    // because the expected strings below depend on these three ranges.
    manager_[0]->OnRemoteConfigValueChanged();
    ASSERT_EQ(manager_[0]->_playerDistributionParams.size(), 3u);
    for (const Case& c : cases) {
        progress.Gamedata().SetKills(c.kills);
        progress.Gamedata().SetGamesPlayed(c.games);
        EXPECT_EQ(manager_[0]->MatchmakingFilter(), c.filter) << c.kills << "/" << c.games;
    }
    // Above every range the filter keeps to the mode rather than send a clause that cannot parse.
    progress.Gamedata().SetKills(200000);
    // 200000 kills in 2 games give 100000, beyond the last upper bound of 50000, so no range fits.
    progress.Gamedata().SetGamesPlayed(2);
    EXPECT_EQ(manager_[0]->MatchmakingFilter(), R"(C1 = "TeamdeathMatch")");
}

TEST_F(RelayRooms, AJoinerTakesTheRoomsSettingsButOnlyAMazeTheGameShips) {
    Serve();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Connect(i));
    for (int i = 0; i < 2; ++i) {
        auto on = On(i);
        // The list is kept per device and Get() reads that of the current one, so it is filled
        // once under each device's scope.
        match::GameStartData::knownMazeNames.Get() = {"BunkerMaze", "HangarMaze"};
    }
    As(0, [](net::NetworkManager& m) { m.CreatePrivateRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    EXPECT_EQ(RoomOf(0)->maxPlayers, 8) << "twice the public size";
    // A private room is hidden and carries no skill, so the others enter it by its name and not
    // through the filter.
    EXPECT_FALSE(RoomOf(0)->isVisible);
    EXPECT_FALSE(RoomOf(0)->customProperties.count("C0"));
    // The creator's preferences remember the private room's name. The full-room test checks that a
    // failed join removes the same key.
    As(0, [&](net::NetworkManager&) { EXPECT_EQ(Dev(0).Prefs().GetString("PrivateRoomname", ""), RoomOf(0)->name); });

    // A peer writes a maze that is no maze of the game: the joiner keeps its own.
    As(1, [&](net::NetworkManager&) { store_[1]->SetMazename("BunkerMaze"); });
    As(0, [](net::NetworkManager&) {
        // Writes through the relay client directly, past the manager, as a peer running other code
        // could. The table is a copy of the current one with two keys changed, so the other
        // properties go back as they were.
        RelayClient& client = RelayClient::Of(engine::Device::Current());
        engine::relay::Properties table = client.CurrentRoom()->customProperties;
        table["maze"] = std::string("../../../etc/passwd");
        table["gm"] = std::string("HardcoreMode");
        client.SetRoomProperties(table);
    });
    // Gives the region time to take the new table before device 1 joins. The condition is never
    // true, so this always lasts the full 0.2 s.
    RunUntil([] { return false; }, 0.2);
    As(1, [&](net::NetworkManager& m) { m.JoinRoomBy(RoomOf(0)->name); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1) != nullptr; }));
    EXPECT_EQ(store_[1]->Mazename(), "BunkerMaze");
    {
        auto on = On(1);
        // The mode written in the same table was taken, which shows that the joiner did read the
        // properties. The maze it kept is therefore a refusal of that one value, not a table that
        // never arrived.
        EXPECT_EQ(match::GameModeManager::Instance.Get()->GetGameMode(), match::GameMode::HardcoreMode);
    }
    // A maze of the game is taken.
    As(0, [](net::NetworkManager&) {
        RelayClient& client = RelayClient::Of(engine::Device::Current());
        engine::relay::Properties table = client.CurrentRoom()->customProperties;
        table["maze"] = std::string("HangarMaze");
        client.SetRoomProperties(table);
    });
    // Device 1 has to see the new value first, because SaveRoomProperty below copies from its own
    // view of the room. `at` cannot throw here: the earlier table already had a maze.
    ASSERT_TRUE(
        RunUntil([&] { return std::get<std::string>(RoomOf(1)->customProperties.at("maze")) == "HangarMaze"; }));
    As(1, [](net::NetworkManager& m) { m.SaveRoomProperty(); });
    EXPECT_EQ(store_[1]->Mazename(), "HangarMaze");
}

TEST_F(RelayRooms, AFullRoomEndsInTheMenuWithTheRoomFullMessageAndNoDisconnectPopup) {
    Serve();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) {
        // With room for one player the creator alone fills it, so the join below must be refused.
        m.MaxPlayersPerRoom = 1;
        m.CreatePublicRoom();
    });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    As(1, [&](net::NetworkManager& m) {
        // Planted so that its absence afterwards proves that the failed join removed it.
        Dev(1).Prefs().SetString("PrivateRoomname", "an invitation's room");
        m.JoinRoomBy(RoomOf(0)->name);
    });
    // The devices start in Arena, so Mainmenu as the active scene shows that the refusal both
    // closed the connection and loaded the menu.
    ASSERT_TRUE(RunUntil([&] { return !Client(1).IsConnected() && Dev(1).Scenes().ActiveName() == "Mainmenu"; }));
    EXPECT_FALSE(Dev(1).Prefs().HasKey("PrivateRoomname")) << "a failed join forgets it";
    EXPECT_FALSE(manager_[1]->connectedToRelay);
    // isExitedFromOnline marks a disconnection as the device's own doing. It keeps the popup flag
    // down and is cleared once the disconnection has been handled, so both flags are false at the
    // end.
    EXPECT_FALSE(manager_[1]->openDisconnectPopup) << "the player's own way out";
    EXPECT_FALSE(manager_[1]->isExitedFromOnline) << "cleared by the disconnection";
}

TEST_F(RelayRooms, ALostConnectionEndsInTheMenuWithTheDisconnectPopup) {
    Serve();
    ASSERT_TRUE(Connect(0));
    host_->Stop();
    // Allows up to 20 s instead of the usual 3 for the client to notice the loss, and returns as
    // soon as it does.
    ASSERT_TRUE(RunUntil([&] { return !Client(0).IsConnected(); }, 20));
    ASSERT_TRUE(RunUntil([&] { return Dev(0).Scenes().ActiveName() == "Mainmenu"; }));
    // Nobody asked to leave, so the exit mark was not set and the popup is due, the opposite of
    // the full-room case.
    EXPECT_TRUE(manager_[0]->openDisconnectPopup);
}

TEST_F(RelayRooms, AWrongVersionAndADeadServerEachEndTheAttemptInTheMenu) {
    // The launchers were given game version 1.0 in the constructor, so a region that serves 2.0
    // turns them away.
    Serve("2.0");
    const Screens screens = AddScreens(0);
    frontend::ErrorPopup* popup = nullptr;
    {
        auto on = On(0);
        // Opened before the attempt, so that finding it hidden afterwards shows that the failure
        // closed it.
        screens.map->EnableInUi();
        auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
        engine::SceneObject& box = engine::SceneObject::Create("ErrorPopup", &menu.Object().GetTransform());
        box.SetActive(false);
        popup = &box.AddComponent<frontend::ErrorPopup>();
        menu.errorPopup = popup;
    }
    {
        auto on = On(0);
        net::PhotonLauncher::Connect(0);
    }
    EXPECT_TRUE(RunUntil([&] { return !Client(0).IsConnected() && !Client(0).IsConnectedAndReady(); }, 5));
    // Lets the menu finish reacting, and gives an unwanted load of Mainmenu the time to show up in
    // the next checks.
    Settle(0.3);
    EXPECT_FALSE(manager_[0]->connectedToRelay);
    EXPECT_EQ(Dev(0).Scenes().ActiveName(), "Arena") << "still in the menu: nothing was left";
    EXPECT_FALSE(Shown(screens.map));
    EXPECT_FALSE(Shown(screens.modes)) << "no online screen is left for a failed attempt";
    EXPECT_TRUE(popup->Object().ActiveSelf()) << "the player is told that the server cannot be reached";

    // Nothing listens on the port of a stopped region.
    const std::uint16_t port = host_->Port();
    // The port was read while the region still ran. Device 1 is pointed at it again and meets no
    // server at all, where device 0 met one that refused it.
    host_->Stop();
    {
        auto on = On(1);
        Client(1).SetServer("127.0.0.1", port);
        net::PhotonLauncher::Connect(0);
    }
    // The attempt ends by itself (the link's own time-out), and the menu stays.
    EXPECT_TRUE(RunUntil([&] { return !Client(1).IsConnected(); }, 15));
    EXPECT_FALSE(manager_[1]->connectedToRelay);
}

TEST_F(RelayRooms, WithoutALoginTheLauncherConnectsWithNoUserIdEvenAfterOne) {
    Serve();  // no ticket check here: any user id is refused
    {
        auto on = On(0);
        // What a login before the player logged out left on the relay client.
        Client(0).SetAuthValues({.type = engine::relay::AuthType::Social, .userId = "fb-7", .ticket = "run-out"});
    }
    // Reaching the lobby is the proof: had the launcher sent the user id left above, the region
    // would have refused the connection.
    EXPECT_TRUE(Connect(0));
}

TEST_F(RelayRooms, AnInvitationAcceptedInARoomEndsInTheInvitedRoom) {
    Serve();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) { m.CreatePrivateRoom(); });
    As(1, [](net::NetworkManager& m) { m.CreatePublicRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) && RoomOf(1); }));
    const std::string invited = RoomOf(0)->name;
    // Device 1 is still in its own public room, so the manager has to leave that one before it can
    // enter the other. The name was copied beforehand because the wait goes on across both steps.
    As(1, [&](net::NetworkManager& m) { m.JoinInvitedRoom(invited); });
    // Between the two rooms CurrentRoom is null, hence the null test before the name is read.
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1) && RoomOf(1)->name == invited; }));
    // The host hears of the newcomer a moment after the newcomer is in.
    EXPECT_TRUE(RunUntil([&] { return RoomOf(0) && RoomOf(0)->players.size() == 2u; }));
}

TEST_F(RelayRooms, FourConnectsToTheSavedRegionAndAnyOtherCodeToItsOwn) {
    Serve();
    {
        auto on = On(0);
        engine::SceneObject& kept = engine::SceneObject::Create("Progress");
        engine::DontDestroyOnLoad(kept);
        // The saved region has to be in place before the first Connect, since code 4 looks it up.
        // Asia is region 2, as the first row expects.
        kept.AddComponent<foundation::DataManager>().Gamedata().gameSettings.regionCode = foundation::RegionCode::Asia;
    }
    // Region r is served on the base port + r: only the region asked for reaches the test's server.
    struct Case {
        int code, region;
    } cases[] = {{4, 2}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        // Subtracting the region makes base plus region land on the real port. With the host on
        // 50000, region 2 gets base 49998 and 49998 + 2 is 50000, while code 4 taken as region 0
        // would go to 49998 and miss.
        Client(0).SetServer("127.0.0.1", static_cast<std::uint16_t>(host_->Port() - c.region));
        EXPECT_TRUE(Connect(0, c.code)) << c.code;
        {
            auto on = On(0);
            manager_[0]->DisconnectPhoton();
        }
        // The mark clears when the disconnection has been handled, so the next row starts offline
        // and without a leftover exit.
        ASSERT_TRUE(RunUntil([&] { return !manager_[0]->isExitedFromOnline; }));
    }
}

TEST_F(RelayRooms, TheLobbyRunsEachOneShotActionOnceInOrderAndQuickPlayKeepsTheDashboardShut) {
    Serve();
    const Screens screens = AddScreens(0);
    std::string ran;
    // Everything is set before connecting because joining the lobby is what runs the actions. The
    // quick action is assigned first and still has to run second.
    manager_[0]->IsQuickJoin = true;
    manager_[0]->QuickJoinButtonAction = [&] { ran += "quick;"; };
    manager_[0]->JoinedButtonAction = [&] { ran += "joined;"; };
    ASSERT_TRUE(Connect(0));
    ASSERT_TRUE(RunUntil([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, "joined;quick;");
    EXPECT_FALSE(Shown(screens.dashboard)) << "not between quick-play rooms";

    // Back in the lobby after a room: nothing runs twice, and a creator sees the dashboard again.
    As(0, [](net::NetworkManager& m) {
        m.IsQuickJoin = false;
        m.CreatePublicRoom();
    });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    EXPECT_FALSE(Shown(screens.dashboard));
    As(0, [](net::NetworkManager& m) { m.LeaveRoom(); });
    // Leaving the room brings the device back to the lobby. With IsQuickJoin now off, that return
    // opens the dashboard that quick play kept shut.
    ASSERT_TRUE(RunUntil([&] { return Shown(screens.dashboard); }));
    // The lobby was joined a second time, and an unchanged string shows that both actions were
    // dropped after their first run.
    EXPECT_EQ(ran, "joined;quick;");
}

TEST_F(RelayRooms, ACreatorAloneInAPrivateRoomIsOfferedInvitationsAndInAPublicOneTheWaitingRoom) {
    Serve();
    const Screens screens[2] = {AddScreens(0), AddScreens(1)};
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Connect(i));
    store_[0]->roomtype = lobby::RoomType::Private;
    As(0, [](net::NetworkManager& m) { m.CreatePrivateRoom(); });
    As(1, [&](net::NetworkManager& m) {
        // Leaves the map screen open, as it is when the player presses Create, so the check below
        // shows that entering the room closes it.
        screens[1].map->EnableInUi();  // its Create button creates the room
        m.CreatePublicRoom();
    });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) && RoomOf(1); }));
    // Both creators are alone in their rooms; the kind of room decides which screen opens, and the
    // other one must stay shut.
    EXPECT_TRUE(Shown(screens[0].invitations));
    EXPECT_FALSE(Shown(screens[0].waitingRoom));
    EXPECT_TRUE(Shown(screens[1].waitingRoom));
    EXPECT_FALSE(Shown(screens[1].invitations));
    for (const Screens& s : screens) {
        EXPECT_FALSE(Shown(s.modes)) << "no step back to the mode screen over the room";
        EXPECT_FALSE(Shown(s.map));
    }
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(Client(i).LocalPlayer()->customProperties.count("uid")) << i;
}

TEST_F(RelayRooms, TheNextRoomIsSoughtTwoSecondsAfterAskingNotAtOnce) {
    Serve();
    ASSERT_TRUE(Connect(0));
    As(0, [](net::NetworkManager& m) { m.CreatePublicRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    As(0, [](net::NetworkManager& m) { m.JoinAnotherRoom(); });
    // Counts frames on purpose, as the delay runs on the devices' virtual time: 100 frames of 1/60
    // s are about 1.67 s, short of two. The 1 ms sleeps let the sockets work, so a room left too
    // early would be seen.
    for (int f = 0; f < 100; ++f) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Client(0).InRoom()) << "1.7 s on";
    // Some twenty more frames pass the two-second mark, and the device then leaves its room to
    // look for another.
    ASSERT_TRUE(RunUntil([&] { return !Client(0).InRoom(); }));
}

TEST_F(RelayRooms, AnExitAskedForWhileOfflineMakesTheNextDisconnectionTheDevicesOwn) {
    Serve();
    for (const bool askedOffline : {false, true}) {
        // The first pass leaves this flag true, and the second would then fail whatever the code
        // did.
        manager_[0]->openDisconnectPopup = false;
        if (askedOffline) {
            auto on = On(0);
            // While offline there is no disconnection to clear the mark, so it stays set through
            // the connection that follows and is used up by the next loss.
            manager_[0]->DisconnectPhoton();
            EXPECT_TRUE(manager_[0]->isExitedFromOnline);
        }
        ASSERT_TRUE(Connect(0));
        {
            auto on = On(0);
            // Goes to the relay client directly, past the manager, so this call does not set the
            // exit mark. Only the request made offline, in the second pass, can keep the popup
            // away.
            Client(0).Disconnect();  // not the player's doing
        }
        ASSERT_TRUE(RunUntil([&] { return !manager_[0]->connectedToRelay; }));
        Frame();
        EXPECT_EQ(manager_[0]->openDisconnectPopup, !askedOffline);
        EXPECT_FALSE(manager_[0]->isExitedFromOnline) << "the disconnection clears the mark";
    }
}

TEST_F(RelayRooms, LeavingRunsTheCallbackOnceAndTheMasterPassesOn) {
    Serve();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) { m.CreatePublicRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    for (int i = 1; i < 3; ++i) As(i, [&](net::NetworkManager& m) { m.JoinRoomBy(RoomOf(0)->name); });
    // Also waits for device 0 to count three players, so that the hand-over below starts with both
    // joiners known to the master.
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1) && RoomOf(2) && RoomOf(0)->players.size() == 3; }));
    As(1, [&](net::NetworkManager& m) { EXPECT_EQ(m.GetMasterPlayerInRoom()->actorNumber, ActorOf(0)); });
    As(2, [](net::NetworkManager& m) { EXPECT_EQ(m.GetNumberofPlayerInRoom(), 3); });

    int first = 0, second = 0;
    As(0, [&](net::NetworkManager& m) {
        // Both calls are made before another frame runs, so the first callback has had no chance
        // to fire when the second takes its place.
        m.LeaveRoom([&] { ++first; });
        m.LeaveRoom([&] { ++second; });  // the later callback replaces the earlier
    });
    ASSERT_TRUE(RunUntil([&] { return !Client(0).InRoom() && Client(0).InLobby(); }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The relay hands the room to the longest-standing member and names the master it replaced.
    const int next = std::min(ActorOf(1), ActorOf(2));
    // Devices 1 and 2 asked to join in the same moment, so either may have the lower actor number;
    // the minimum picks the one that entered first. The wait covers both devices because each
    // hears of the change on its own connection.
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1)->masterClientId == next && RoomOf(2)->players.size() == 2; }));
    EXPECT_EQ(RoomOf(2)->previousMasterClientId, 1) << "the creator, actor 1";

    // Any device may take the master's place while no game runs in the room.
    const int other = next == ActorOf(1) ? 2 : 1;
    // `other` is a device index while `next` is an actor number: if device 1 holds the lower
    // number and became master, `other` is 2, and the other way round.
    As(other, [](net::NetworkManager& m) { m.MakeMeMasterClient(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1)->masterClientId == ActorOf(other); }));
}

TEST_F(RelayRooms, TheMasterPublishesTheRoundTimeAndAQuickPlayRoomHidesInItsLastMinute) {
    Serve();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) {
        // The hiding in the last minute belongs to quick-play rooms, so this is set before the
        // room is made.
        m.IsQuickJoin = true;
        m.CreatePublicRoom();
    });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) != nullptr; }));
    As(1, [&](net::NetworkManager& m) { m.JoinRoomBy(RoomOf(0)->name); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(1) != nullptr; }));
    struct Tick {
        engine::TimeSpan remaining;
        int published;
        // Published times are total seconds: 1 h 2 min 3 s is 3600 + 120 + 3 = 3723. 61 and 59 lie
        // on both sides of the minute, and the last row shows that a hidden room becomes visible
        // again when the time goes up.
        bool visible;
    } ticks[] = {
        {engine::TimeSpan(1, 2, 3), 3723, true},
        {engine::TimeSpan(0, 1, 1), 61, true},
        {engine::TimeSpan(0, 0, 59), 59, false},
        {engine::TimeSpan(0, 5, 0), 300, true},
    };
    for (const Tick& t : ticks) {
        As(0, [&](net::NetworkManager& m) { m.UpdateRoundTime(t.remaining); });
        // Read on device 1, so the value has travelled through the region and is not just the
        // master's local copy.
        ASSERT_TRUE(
            RunUntil([&] { return std::get<std::int32_t>(RoomOf(1)->customProperties.at("RT")) == t.published; }));
        EXPECT_EQ(RoomOf(0)->isVisible, t.visible) << t.published;
    }
    // Only the master writes.
    As(1, [](net::NetworkManager& m) { m.UpdateRoundTime(engine::TimeSpan(0, 0, 10)); });
    // A write that must not happen gives no sign to wait for, so the test allows a fixed time in
    // which a 10 from device 1 could arrive.
    Settle(0.2);
    EXPECT_EQ(std::get<std::int32_t>(RoomOf(0)->customProperties.at("RT")), 300);
}

// A clan room remembered from an earlier war is asked for again at every lobby join, beside the
// player's own join: its failure, even a full room, must not end the player's quick play or the
// join of a friend's room.
TEST_F(RelayRooms, AStaleClanRoomDoesNotSpoilQuickPlayOrAFriendsRoom) {
    Serve();
    // Device 1 stays offline until its clan component and the remembered room are in place, as the
    // request for that room is made on joining the lobby.
    for (int i : {0, 2}) ASSERT_TRUE(Connect(i));
    As(0, [](net::NetworkManager& m) {
        // One place makes the creator's room full from the start. It serves as the stale clan room
        // in two of the cases.
        m.MaxPlayersPerRoom = 1;
        m.CreatePublicRoom();
    });
    As(2, [](net::NetworkManager& m) { m.CreatePrivateRoom(); });
    ASSERT_TRUE(RunUntil([&] { return RoomOf(0) && RoomOf(2); }));
    const std::string full = RoomOf(0)->name, friends = RoomOf(2)->name;
    {
        auto on = On(1);
        engine::SceneObject& kept = engine::SceneObject::Create("ClanRoom");
        engine::DontDestroyOnLoad(kept);
        kept.AddComponent<clans::NetworkManager>();
    }
    struct Case {
        const char* what;
        std::string stale;
        bool quickPlay;
    } cases[] = {
        {"a gone room, quick play", "111_222", true},
        {"a full room, quick play", full, true},
        {"a gone room, a friend's room", "111_222", false},
        {"a full room, a friend's room", full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before Connect, because the lobby join inside it is when the key is read.
        Dev(1).Prefs().SetString(clans::NetworkManager::kRoomKey, c.stale);
        manager_[1]->IsQuickJoin = c.quickPlay;
        if (c.quickPlay) {
            // One-shot actions run once in the lobby and are then dropped, so each case sets its
            // own again before connecting.
            manager_[1]->QuickJoinButtonAction = [this] { manager_[1]->QuickPlay(); };
        } else {
            manager_[1]->JoinedButtonAction = [this, friends] { manager_[1]->JoinRoomBy(friends); };
        }
        ASSERT_TRUE(Connect(1));
        // Stops on either outcome, so a device thrown offline fails at the check below instead of
        // using up the whole wait.
        ASSERT_TRUE(RunUntil([&] { return RoomOf(1) != nullptr || !Client(1).IsConnected(); }));
        // The clan room's refusal may come after the player's own join has succeeded, so the room
        // is checked again once that answer has had time to arrive.
        Settle(0.3);
        ASSERT_TRUE(Client(1).IsConnected()) << "still online";
        ASSERT_NE(RoomOf(1), nullptr);
        if (c.quickPlay) {
            EXPECT_NE(RoomOf(1)->name.find("Pu_1DeathMatch"), std::string::npos) << RoomOf(1)->name;
        } else {
            EXPECT_EQ(RoomOf(1)->name, friends);
        }
        As(1, [](net::NetworkManager& m) { m.DisconnectPhoton(); });
        // Waits for the exit mark to clear as well, so that it cannot carry over into the next
        // case's connection.
        ASSERT_TRUE(RunUntil([&] { return !Client(1).IsConnected() && !manager_[1]->isExitedFromOnline; }));
    }
}

}  // namespace

}  // namespace relay_rooms_test
