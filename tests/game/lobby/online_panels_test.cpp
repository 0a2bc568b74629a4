// The online lobby panels: the map screen's round time, maze steps and received mazes; the
// dashboard's joins; and, in a relay room of three devices, the waiting room's Play control, ready
// handshake and countdown, and the team columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../net/net_fixture.h"
#include "engine/fixture.h"
#include "engine/net/reachability.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/network_manager.h"

namespace online_panels_test {

namespace {

using engine::SceneObject;

// In number order, counted from 1: the map tests expect 1 to give CanyonMaze, 5 SnowMaze, 6
// MilitaryMaze and 12 BunkerMaze.
const std::vector<std::string> kMazes{"CanyonMaze", "DesertMaze",   "OilrigMaze", "IndustryMaze",
                                      "SnowMaze",   "MilitaryMaze", "ArabicMaze", "WarehouseMaze",
                                      "HangarMaze", "DockyardMaze", "VeniceMaze", "BunkerMaze"};

/// The English texts the panels show.
void AddTexts(engine::Device& device) {
    // The suffixes bring their own leading space, because the panels join the parts directly:
    // "SNOW" and " MAP" give "SNOW MAP", and "5/10" and " min" give "5/10 min".
    device.Texts().AddLanguage("en", R"({"OnlineMapSuffix": " MAP", "OnlineMinutesSuffix": " min",
        "OnlineHostSuffix": "'s Host", "OnlineStartsIn": "Starts in ", "OnlineWaitingForPlayers": "Waiting..",
        "OnlineGameStartingIn": "Game Starting In..."})");
    device.Texts().SetLanguage("en");
}

engine::Text& TextOn(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, &parent.GetTransform()).AddComponent<engine::Text>();
}

// ---- the map screen ----------------------------------------------------------------------------

class MapScreen : public enginetest::DeviceTest {
protected:
    // The panel's object is switched off before the component is added, so a test can set the mode
    // first and then open the screen. The round-time and received-maze tests call the panel
    // without opening it at all.
    MapScreen() {
        AddTexts(device_);
        match::GameStartData::knownMazeNames = kMazes;
        SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        SceneObject::Create("Settings").AddComponent<match::DataManager>();
        modes = &SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        store = &SceneObject::Create("Store").AddComponent<lobby::GameManager>();
        SceneObject& object = SceneObject::Create("Map");
        object.SetActive(false);
        panel = &object.AddComponent<lobby::OnlineGameDataSetPanel>();
        panel->roundTimeText = &TextOn(object, "RoundTime");
        panel->MapNameText = &TextOn(object, "MapName");
    }
    match::GameModeManager* modes = nullptr;
    lobby::GameManager* store = nullptr;
    lobby::OnlineGameDataSetPanel* panel = nullptr;
};

// The time moves in a ring from 5 to the maximum: with a maximum of 10, up from 10 gives 5 and
// down from 5 gives 10. With a maximum of 5 there is one value, and both buttons stay on it. The
// knob stands at (time - 5) / (maximum - 5), so 8 of 10 gives 3/5 = 0.6; when both limits are 5,
// where that would divide by zero, it stands at 1.
TEST_F(MapScreen, TheRoundTimeWrapsBetweenItsLimits) {
    engine::Slider& slider =
        SceneObject::Create("Slider", &panel->Object().GetTransform()).AddComponent<engine::Slider>();
    panel->roundTimeSlider = &slider;
    struct Case {
        int max, from;
        bool up;
        int to;
        const char* text;
        float knob;  ///< how far along the slider its knob stands
    };
    for (const Case& c :
         {Case{5, 5, true, 5, "5/5 min", 1}, Case{5, 5, false, 5, "5/5 min", 1}, Case{10, 10, true, 5, "5/10 min", 0},
          Case{10, 5, false, 10, "10/10 min", 1}, Case{10, 7, true, 8, "8/10 min", 0.6f}}) {
        // Both fields are written for each case, so no case depends on where the one before it
        // ended.
        panel->_maxroundtime = c.max;
        panel->_currentroundtime = c.from;
        if (c.up)
            panel->OnNextButtonClicked("roundtime");
        else
            panel->OnPreviousButtonClicked("roundtime");
        EXPECT_EQ(panel->_currentroundtime, c.to) << c.max << " " << c.from << " " << c.up;
        EXPECT_EQ(panel->roundTimeText->text, c.text);
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.knob) << c.text;
    }
    panel->OnNextButtonClicked("maze");
    EXPECT_EQ(panel->_currentroundtime, 8) << "only \"roundtime\" steps the time";
}

TEST_F(MapScreen, SurvivalSkipsTheMazesItDoesNotAllow) {
    modes->SetGameMode(match::GameMode::SurvivalMatch);
    // Opening applies the survival rule as well as the arrows do, so the default maze is replaced
    // before its name reaches the store.
    panel->Object().SetActive(true);
    EXPECT_EQ(panel->_mapValue, 1) << "the default 6 steps by 6 to 12, excluded, then wraps to 1";
    EXPECT_EQ(store->Mazename(), "CanyonMaze");
    panel->_mapValue = 5;
    panel->PlusMapNumber(1);
    EXPECT_EQ(panel->_mapValue, 1) << "from snow past 6 to 12, round to canyon";
    panel->PlusMapNumber(-1);
    EXPECT_EQ(panel->_mapValue, 5) << "from canyon back round to 12, then down to snow";
    EXPECT_EQ(panel->MapNameText->text, "SNOW MAP");
    EXPECT_EQ(store->Mazename(), "SnowMaze");

    modes->SetGameMode(match::GameMode::DeathMatch);
    // The same step up from 5 went round to 1 in survival; the mode is looked at again on each
    // step, so 6 is now taken without reopening the screen.
    panel->PlusMapNumber(1);
    EXPECT_EQ(panel->_mapValue, 6) << "other modes take every maze";
    EXPECT_EQ(store->Mazename(), "MilitaryMaze");
}

// A room may send either the full maze name or the map's word in capitals. The text shows what was
// sent, while the store gets the full name in both cases: HANGAR shows as "HANGAR MAP" and is
// stored as HangarMaze. Anything else, such as the lower-case "hangar" or an empty text, leaves
// the earlier choice in the text and in the store.
TEST_F(MapScreen, OnlyOneOfTheMazesIsTakenFromARoom) {
    panel->MapSelectButtons("DesertMaze", true);
    EXPECT_EQ(store->Mazename(), "DesertMaze");
    EXPECT_EQ(panel->MapNameText->text, "DesertMaze MAP");
    panel->MapSelectButtons("HANGAR", true);
    EXPECT_EQ(store->Mazename(), "HangarMaze") << "the map text stands for its maze";
    EXPECT_EQ(match::DataManager::Instance.Get()->gameStartData.MazeName(), "HangarMaze");

    for (const char* hostile : {"../../saves/NotAMaze", "Nowhere", "hangar", "HangarMaze/../DesertMaze", ""}) {
        panel->MapSelectButtons(hostile, true);
        EXPECT_EQ(store->Mazename(), "HangarMaze") << '"' << hostile << "\" changes nothing";
        EXPECT_EQ(panel->MapNameText->text, "HANGAR MAP") << hostile;
    }
    // 13 and 0 lie just outside the range at either end, so neither may wrap round or pick a maze.
    panel->MapSelectButtons(13);
    panel->MapSelectButtons(0);
    EXPECT_EQ(store->Mazename(), "HangarMaze") << "numbers outside 1 to 12 do nothing";
}

// ---- the dashboard -----------------------------------------------------------------------------

class Dashboard : public enginetest::DeviceTest {
protected:
    Dashboard() {
        SceneObject& root = SceneObject::Create("StartScreen");
        loading = &root.AddComponent<frontend::StartScreenUIManager>();
        SceneObject& picture = SceneObject::Create("LoadingPanel", &root.GetTransform());
        picture.SetActive(false);
        auto& panel = picture.AddComponent<frontend::LoadingPanel>();
        panel.useLoadingScreen = false;
        loading->loadingPanel = &panel;
        store = &SceneObject::Create("Store").AddComponent<lobby::GameManager>();
        SceneObject& network = SceneObject::Create("Network");
        manager = &network.AddComponent<net::NetworkManager>();
        // The instance is set by hand to the manager made here, whose IsPlay the tests read after
        // using the dashboard.
        net::NetworkManager::Instance = manager;
        dashboard = &SceneObject::Create("Dashboard").AddComponent<lobby::OnlineCreateJoinPanel>();
    }
    frontend::StartScreenUIManager* loading = nullptr;
    lobby::GameManager* store = nullptr;
    net::NetworkManager* manager = nullptr;
    lobby::OnlineCreateJoinPanel* dashboard = nullptr;
};

// Both ways of joining are tried in two states: without any network, and with a network but no
// lobby to send the join from. In each of the four runs the player counts as joining, yet the
// loading screen must not stay up, since no answer will come to take it down.
TEST_F(Dashboard, AJoinWithoutANetworkOrOutsideTheLobbyTakesItsLoadingScreenAwayAgain) {
    using engine::net::NetworkReachability;
    for (NetworkReachability network :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
        SCOPED_TRACE(network == NetworkReachability::NotReachable ? "no network" : "a network, but no lobby");
        engine::net::Reachability::Of(device_).SetState(network);
        // The unary plus turns each lambda into a plain function pointer. Two lambdas have
        // different types, and the braced list needs one type for both.
        for (auto join : {+[](lobby::OnlineCreateJoinPanel& d) { d.OnJoinButtonClicked(); },
                          +[](lobby::OnlineCreateJoinPanel& d) { d.OnJoinFriendRoom("SomeRoom", nullptr); }}) {
            // Reset before each join, so that the true read afterwards comes from this join and
            // not from the run before.
            manager->IsPlay = false;
            join(*dashboard);
            for (int i = 0; i < 10; ++i) Frame();
            EXPECT_TRUE(manager->IsPlay) << "the player is joining";
            EXPECT_FALSE(loading->IsLoadingScreenShown()) << "no join was sent, so nothing waits behind the screen";
        }
    }
}

TEST_F(Dashboard, QuickPlayOutsideTheLobbyDoesNothing) {
    // Given a known value first, so that a change of room type by quick play would be noticed.
    store->roomtype = lobby::RoomType::Private;
    dashboard->OnQuickPlayButtonClicked();
    Frame();
    EXPECT_EQ(store->roomtype, lobby::RoomType::Private);
    EXPECT_FALSE(loading->IsLoadingScreenShown());
}

TEST_F(Dashboard, ShowingTheDashboardMakesThePlayerACreator) {
    manager->IsPlay = true;
    // The object is already active from the constructor, so it has to go off before switching it
    // on counts as showing it.
    dashboard->Object().SetActive(false);
    dashboard->Object().SetActive(true);
    EXPECT_FALSE(manager->IsPlay);
}

// ---- the waiting room in a relay room ------------------------------------------------------------

/// One device's waiting room, with the match settings and the room manager's flags.
struct Lobby {
    lobby::OnlinePlayerListPanel* room = nullptr;
    net::NetworkManager* network = nullptr;
    engine::Text* status = nullptr;
};

// A test starts the relay and then calls OpenRooms; SetUp has by then built each device's objects
// without connecting anything. `lobbies` is indexed by device number, and device 0 plays the
// creator and master.
class WaitingRoom : public nettest::NetDevices {
protected:
    void SetUp() override {
        for (int i = 0; i < Count(); ++i) {
            // The named variable keeps device i selected until its block ends, so the objects and
            // static instances used below belong to that device.
            auto on = On(i);
            AddTexts(Dev(i));
            match::GameStartData::knownMazeNames = kMazes;
            // An online match loads the maze name with "Online" after it, so CanyonMaze needs a
            // scene called CanyonMazeOnline. It can be empty, since the tests look only at which
            // scene is active.
            Dev(i).Scenes().Register("CanyonMazeOnline", [](engine::Scene&) {});
            SceneObject::Create("Settings").AddComponent<match::DataManager>();
            // The store, the network manager and the waiting room hang under one object that
            // survives scene loads. Without it the pointers in `lobbies` would be left hanging
            // once the maze loads, and the tests read flags through them after that.
            SceneObject& kept = SceneObject::Create("Kept");
            engine::DontDestroyOnLoad(kept);
            SceneObject::Create("Store", &kept.GetTransform())
                .AddComponent<lobby::GameManager>()
                .SetMazename("CanyonMaze");
            Lobby l;
            l.network = &SceneObject::Create("Network", &kept.GetTransform()).AddComponent<net::NetworkManager>();
            net::NetworkManager::Instance = l.network;
            SceneObject& object = SceneObject::Create("WaitingRoom", &kept.GetTransform());
            object.SetActive(false);
            l.room = &object.AddComponent<lobby::OnlinePlayerListPanel>();
            SceneObject& row = SceneObject::Create("Row", &kept.GetTransform());
            row.SetActive(false);
            row.AddComponent<lobby::JoinedPlayer>();
            TextOn(row, "Rank");
            TextOn(row, "Name");
            l.room->JoinedPlayerPrefab = &row;
            l.room->content = &SceneObject::Create("Rows", &object.GetTransform()).GetTransform();
            l.room->playButton = &SceneObject::Create("Play", &object.GetTransform()).AddComponent<engine::Button>();
            l.status = &TextOn(object, "Status");
            l.room->gameStartingText = l.status;
            lobbies.push_back(l);
        }
    }
    /// Opens every waiting room, device 0's as the creator and the others' as joiners.
    void OpenRooms() {
        {
            auto on = On(0);
            // MPR is the room property that carries the master's ready. It is set to false before
            // the waiting rooms open, so the handshake starts from a known state.
            engine::relay::RelayClient::Of(Dev(0)).SetRoomProperties({{"MPR", false}});
        }
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            // IsPlay must be set before the room opens, as it tells a joiner (true) from the
            // creator (false); device 0 alone gets false.
            lobbies[static_cast<std::size_t>(i)].network->IsPlay = i != 0;
            lobbies[static_cast<std::size_t>(i)].room->OnEnableInUI();
        }
        ASSERT_TRUE(RunUntil(
            [&] {
                // 3 is the number of devices in the relay room, and each must have heard of the
                // other two before a test goes on.
                for (int i = 0; i < Count(); ++i)
                    if (lobbies[static_cast<std::size_t>(i)].room->JoinedPlayerList.size() != 3) return false;
                return true;
            },
            5))
            << "every room lists its three players";
    }
    std::string SceneOf(int i) {
        auto on = On(i);
        return Dev(i).Scenes().ActiveName();
    }
    // Reads the button object's own switch, so the answer does not depend on whether the waiting
    // room around it is active.
    bool PlayShown(int i) {
        auto on = On(i);
        return lobbies[static_cast<std::size_t>(i)].room->playButton->Object().ActiveSelf();
    }
    std::vector<Lobby> lobbies;
};

// The press happens on device 0 alone. The other two have to learn of it through the relay, count
// down on their own and load the same maze, after which the room is closed and the start flag set
// on all three.
TEST_F(WaitingRoom, TheMasterStartsAndEveryMemberCountsDownIntoTheMaze) {
    ASSERT_TRUE(StartRelay());
    OpenRooms();
    EXPECT_TRUE(PlayShown(0)) << "the creator, master of a full enough room, may start";
    EXPECT_FALSE(PlayShown(1)) << "a joiner never may";
    {
        auto on = On(1);
        EXPECT_EQ(lobbies[1].room->JoinedPlayerList.front()->GetComponent<lobby::JoinedPlayer>()->rankNo, "1");
    }
    {
        auto on = On(0);
        lobbies[0].room->OnPlayButtonClicked();
    }
    // Collects the status texts of device 2, a joiner, adding one only when it differs from the
    // last. The count is thus seen as separate steps, however many polls fall on the same number.
    std::vector<std::string> seen;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto on = On(2);
            const std::string& shown = lobbies[2].status->text;
            if (seen.empty() || seen.back() != shown) seen.push_back(shown);
            return Dev(2).Scenes().ActiveName() == "CanyonMazeOnline";
        },
        10));
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Starts in 3"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Starts in 2"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Starts in 1"), seen.end());
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == "CanyonMazeOnline" && SceneOf(1) == "CanyonMazeOnline"; }, 5));
    for (int i = 0; i < Count(); ++i) {
        auto on = On(i);
        EXPECT_TRUE(lobbies[static_cast<std::size_t>(i)].network->gameIsGoingToStartAlreadyCalled);
        EXPECT_FALSE(lobbies[static_cast<std::size_t>(i)].room->Object().ActiveSelf()) << "the waiting room went";
    }
}

TEST_F(WaitingRoom, BackInTheMatchTakesThePlayerToTheMenu) {
    frontend::MainMenuManager* hub = nullptr;
    {
        auto on = On(0);
        Dev(0).Scenes().Register("Mainmenu", [](engine::Scene&) {});
        SceneObject& menu = SceneObject::Create("Menu");
        // The menu object must outlive the load of the maze, because `hub` is used again once the
        // match scene is active.
        engine::DontDestroyOnLoad(menu);
        hub = &menu.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
    }
    ASSERT_TRUE(StartRelay());
    OpenRooms();
    {
        auto on = On(0);
        lobbies[0].room->OnPlayButtonClicked();
    }
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == "CanyonMazeOnline"; }, 10));
    {
        auto on = On(0);
        ASSERT_FALSE(hub->backButtonDelegate.Empty()) << "back now leaves the match";
        // The event is copied before it is called, because running it leaves the hub's own
        // delegate empty.
        engine::Event<void()> back = hub->backButtonDelegate;
        back();
    }
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == "Mainmenu"; }, 5)) << "out of the maze to the menu";
    auto on = On(0);
    EXPECT_TRUE(hub->backButtonDelegate.Empty()) << "the waiting room's back ran once and is spent";
}

TEST_F(WaitingRoom, AMemberWhoLeftDuringTheCountdownStaysOutOfTheMatch) {
    ASSERT_TRUE(StartRelay());
    OpenRooms();
    {
        auto on = On(0);
        lobbies[0].room->OnPlayButtonClicked();
    }
    // Waiting for the countdown on device 1 itself makes sure that it has heard of the start
    // before it leaves, so the departure falls within the count and not ahead of it.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto on = On(1);
            return lobbies[1].room->isGameStartCountDownRunning;
        },
        5));
    {
        auto on = On(1);
        engine::relay::RelayClient::Of(Dev(1)).LeaveRoom();
    }
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == "CanyonMazeOnline" && SceneOf(2) == "CanyonMazeOnline"; }, 10));
    // Half a second more after the others have arrived gives device 1 time to follow them, if its
    // countdown were still running.
    Settle(0.5);
    EXPECT_NE(SceneOf(1), "CanyonMazeOnline") << "out of the room, out of its match";
    auto on = On(1);
    EXPECT_FALSE(lobbies[1].network->gameIsGoingToStartAlreadyCalled);
}

TEST_F(WaitingRoom, PlayFollowsThePlayerCountAndALeaverUndoesTheMastersReady) {
    ASSERT_TRUE(StartRelay());
    {
        auto on = On(0);
        // Set before the rooms open: with three devices, a minimum of 4 cannot be met, so even the
        // master sees no Play button.
        lobbies[0].room->MinPlayerTostartGame = 4;
    }
    OpenRooms();
    ASSERT_TRUE(RunUntil([&] { return !PlayShown(0); })) << "three players are not enough for four";
    {
        auto on = On(0);
        // The minimum drops to 3 while the room is open, and Play must appear without a reopening
        // or a new player.
        lobbies[0].room->MinPlayerTostartGame = 3;
    }
    ASSERT_TRUE(RunUntil([&] { return PlayShown(0); }));
    {
        auto on = On(0);
        lobbies[0].room->OnPlayButtonClicked();
    }
    EXPECT_FALSE(PlayShown(0)) << "pressed once";
    {
        auto on = On(2);
        engine::relay::RelayClient::Of(Dev(2)).Disconnect();
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            auto on = On(0);
            return lobbies[0].room->JoinedPlayerList.size() == 2;
        },
        5))
        << "the leaver's row goes";
    // Read on device 1, so the master's change has to have travelled through the relay. The key is
    // looked for before it is read, since at() throws when it is absent, and there may be no room
    // at all.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto on = On(1);
            const engine::relay::Room* room = engine::relay::RelayClient::Of(Dev(1)).CurrentRoom();
            return room && room->customProperties.count("MPR") && !std::get<bool>(room->customProperties.at("MPR"));
        },
        5))
        << "the master takes its ready back when a player leaves";
}

// ---- the team columns in a relay room ------------------------------------------------------------

class TeamColumns : public nettest::NetDevices {
protected:
    // The panels stay switched off here, so that a test can give the players their sides before
    // the columns are first built.
    void SetUp() override {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            SceneObject& row = SceneObject::Create("Row");
            row.SetActive(false);
            row.AddComponent<lobby::TeamplayerPrefab>().playerNameText = &TextOn(row, "Name");
            SceneObject& object = SceneObject::Create("Teams");
            object.SetActive(false);
            auto& panel = object.AddComponent<lobby::OnlineTeamSelectionPanel>();
            panel.teamPlayerPrefab = &row;
            panel.contentRed = &SceneObject::Create("Red", &object.GetTransform()).GetTransform();
            panel.contentBlue = &SceneObject::Create("Blue", &object.GetTransform()).GetTransform();
            panels.push_back(&panel);
        }
    }
    // A side's players are counted as the children of its column on device i, so the figure shows
    // what that device displays and not what the relay holds.
    int Rows(int i, bool red) {
        auto on = On(i);
        return (red ? panels[static_cast<std::size_t>(i)]->contentRed
                    : panels[static_cast<std::size_t>(i)]->contentBlue)
            ->ChildCount();
    }
    std::vector<lobby::OnlineTeamSelectionPanel*> panels;
};

// Devices 0 and 1 begin on red and device 2 has no side. Device 2 still shows both rows, 2 red and
// 0 blue. Its own pick of blue must change nothing, whereas the same pick by device 1 has to give
// 1 and 1 on all three devices.
TEST_F(TeamColumns, ASideChangeRebuildsTheColumnsEverywhere) {
    ASSERT_TRUE(StartRelay());
    for (int i = 0; i < 2; ++i) {
        auto on = On(i);
        engine::relay::RelayClient::Of(Dev(i)).SetPlayerProperties(ActorOf(i), {{"team", std::string("TeamRed")}});
    }
    // Lets the sides reach each device before the panels open and build their columns.
    Settle(0.3);
    for (int i = 0; i < Count(); ++i) {
        auto on = On(i);
        panels[static_cast<std::size_t>(i)]->Object().SetActive(true);
    }
    ASSERT_TRUE(RunUntil([&] { return Rows(2, true) == 2 && Rows(2, false) == 0; }))
        << Rows(2, true) << " " << Rows(2, false);
    {
        auto on = On(2);
        panels[2]->OnSelectButtonClicked("TeamBlue");
    }
    // There is no event to wait for when nothing should happen, so the test gives a wrong change
    // 0.3 s to arrive and then looks at device 0.
    Settle(0.3);
    EXPECT_EQ(Rows(0, true), 2) << "a player without a side cannot pick one";
    {
        auto on = On(1);
        panels[1]->OnSelectButtonClicked("TeamBlue");
    }
    for (int i = 0; i < Count(); ++i)
        ASSERT_TRUE(RunUntil([&] { return Rows(i, true) == 1 && Rows(i, false) == 1; })) << "device " << i;
    auto on = On(0);
    // The row's object bears the player's name, which shows that it was device 1's player who
    // moved and not device 0's.
    EXPECT_EQ(panels[0]->contentBlue->GetChild(0).Object().Name(), "Player1");
}

}  // namespace

}  // namespace online_panels_test
