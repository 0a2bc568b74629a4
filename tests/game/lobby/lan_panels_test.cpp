// The LAN lobby screens' logic: the host's maze, round-time and name choices, the advertisement
// the create button fills, the waiting room's Play button and start, and the host list's rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/broadcast_data.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"

namespace lan_panels_test {

namespace {

using engine::SceneObject;

// Builds the managers and LAN panels by hand, so that a test can drive one panel and read the
// effect on the others. Choices made in `settings` land in `store` and `settingsData`, and
// `registry` holds the panels for one another to reach. The pointers borrow components that live
// on scene objects, so they are good only as long as those objects are.
class LanPanels : public enginetest::DeviceTest {
protected:
    LanPanels() {
        // The order counts, since maze numbers start at 1: the tests expect number 1 to give
        // CanyonMaze and number 6 to give MilitaryMaze.
        match::GameStartData::knownMazeNames = std::vector<std::string>{
            "CanyonMaze", "DesertMaze",    "OilrigMaze", "IndustryMaze", "SnowMaze",   "MilitaryMaze",
            "ArabicMaze", "WarehouseMaze", "HangarMaze", "DockyardMaze", "VeniceMaze", "BunkerMaze"};
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        modes = &SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        settingsData = &SceneObject::Create("Settings").AddComponent<match::DataManager>();
        store = &SceneObject::Create("Store").AddComponent<lobby::GameManager>();
        hub = &SceneObject::Create("Hub").AddComponent<frontend::MainMenuManager>();
        registry = &SceneObject::Create("Registry").AddComponent<lobby::UIManager>();

        // Panels go on objects that are already switched off, so their opening does not run here;
        // a test opens one with SetActive(true) once the mode, the profile and the labels are in
        // place.
        registry->lan_ModeSelectPanel = &Inactive("Modes").AddComponent<lobby::LANModeSelectPanel>();
        SceneObject& settingsObject = Inactive("GameSettings");
        settings = &settingsObject.AddComponent<lobby::LANGameDataSetPanel>();
        settings->hostname = &Label(settingsObject, "HostName");
        settings->MapNameText = &Label(settingsObject, "MapName");
        settings->roundTimeText = &Label(settingsObject, "RoundTime");
        registry->lan_GameDataSetPanel = settings;
        registry->lan_CreateJoinPanel = &Inactive("Dashboard").AddComponent<lobby::LANCreateJoinPanel>();
    }

    SceneObject& Inactive(const std::string& name) {
        SceneObject& o = SceneObject::Create(name);
        o.SetActive(false);
        return o;
    }
    engine::Text& Label(SceneObject& parent, const std::string& name) {
        return SceneObject::Create(name, &parent.GetTransform()).AddComponent<engine::Text>();
    }
    /// The host list with `slots` slots and a row template.
    lobby::LANJoinGamePanel& HostList(int slots) {
        SceneObject& list = Inactive("HostList");
        auto& panel = list.AddComponent<lobby::LANJoinGamePanel>();
        // Slots are children of the area and a listed host's row goes under one of them, which is
        // why a cleared list is checked by counting the children of each slot.
        SceneObject& searching = SceneObject::Create("Searching", &list.GetTransform());
        SceneObject& area = SceneObject::Create("Area", &searching.GetTransform());
        panel.searchingArea = &area.AddComponent<engine::RectTransform>();
        for (int i = 0; i < slots; ++i)
            SceneObject::Create("Slot" + std::to_string(i), &area.GetTransform()).AddComponent<engine::RectTransform>();
        SceneObject& row = Inactive("HostRow");
        row.AddComponent<engine::RectTransform>();
        auto& host = row.AddComponent<net::HostData>();
        host.hostName = &Label(row, "Name");
        host.modeName = &Label(row, "Mode");
        host.joinedText = &Label(row, "Joined");
        host.availableText = &Label(row, "Available");
        panel.hostPrefab = &host;
        registry->lan_JoinGamePanel = &panel;
        list.SetActive(true);
        return panel;
    }

    foundation::DataManager* progress = nullptr;
    match::GameModeManager* modes = nullptr;
    match::DataManager* settingsData = nullptr;
    lobby::GameManager* store = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    lobby::UIManager* registry = nullptr;
    lobby::LANGameDataSetPanel* settings = nullptr;
};

struct MapStep {
    match::GameMode mode;
    int from;
    int step;
    int to;
};

// The numbers form a ring of 12: in death match 12 steps up to 1, and 1 steps down to 12. Survival
// passes over barred numbers in the direction of travel, so 2 goes up to 4 because 3 is out. From
// 5 up comes 1 and from 1 down comes 5, with nothing from 6 to 12 chosen.
TEST_F(LanPanels, TheMapArrowsWrapAndSkipTheMazesBarredInSurvival) {
    settings->Object().SetActive(true);
    for (const MapStep& c :
         {MapStep{match::GameMode::SurvivalMatch, 2, 1, 4}, MapStep{match::GameMode::SurvivalMatch, 1, -1, 5},
          MapStep{match::GameMode::SurvivalMatch, 5, 1, 1}, MapStep{match::GameMode::DeathMatch, 12, 1, 1},
          MapStep{match::GameMode::DeathMatch, 1, -1, 12}, MapStep{match::GameMode::DeathMatch, 6, 1, 7}}) {
        modes->SetGameMode(c.mode);
        settings->_mapValue = c.from;
        settings->PlusMapNumber(c.step);
        EXPECT_EQ(settings->_mapValue, c.to) << "from " << c.from << " by " << c.step;
        EXPECT_EQ(settings->mapName, lobby::LANGameDataSetPanel::MazeWords()[c.to - 1]);
    }
    // With every maze barred the arrows stop instead of searching for ever.
    modes->SetGameMode(match::GameMode::SurvivalMatch);
    progress->notAllowedMapInSurvival = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    settings->_mapValue = 4;
    settings->PlusMapNumber(1);
    // With no allowed number left, it is left open where the step ends; the test asks that the
    // call returns and that the number is still one of the twelve.
    EXPECT_GE(settings->_mapValue, 1);
    EXPECT_LE(settings->_mapValue, 12);
}

// Opening fills in the name, picks a maze and passes it to the store. The host name is the first
// word of the player name in capitals plus "'s Host", so "ember fox" gives "EMBER's Host" and an
// empty name leaves just the ending.
TEST_F(LanPanels, OpeningTheSettingsNamesTheGameAndStartsOnTheDefaultMaze) {
    progress->Gamedata().playerProfile.playerName = "ember fox";
    modes->SetGameMode(match::GameMode::SurvivalMatch);
    settings->Object().SetActive(true);
    EXPECT_EQ(settings->hostname->text, "EMBER's Host");
    EXPECT_EQ(settings->_mapValue, 1) << "6 is barred in survival: 12 is too, then 1";
    EXPECT_EQ(store->Mazename(), "CanyonMaze");
    EXPECT_EQ(settings->mapName, "CANYON");
    EXPECT_EQ(settings->MapNameText->text.rfind("CANYON", 0), 0u);

    // Back resets the maze; the next opening starts from the default again.
    settings->Object().SetActive(false);
    EXPECT_EQ(settings->_mapValue, 1);
    progress->Gamedata().playerProfile.playerName = "";
    // Death match does not bar 6, so the default stands this time. Reaching 6 also shows that the
    // 1 left by closing is not where the next opening starts.
    modes->SetGameMode(match::GameMode::DeathMatch);
    settings->Object().SetActive(true);
    EXPECT_EQ(settings->hostname->text, "'s Host");
    EXPECT_EQ(settings->_mapValue, 6);
    EXPECT_EQ(store->Mazename(), "MilitaryMaze");
}

// The limits in force here are 5 and 10: up from 10 gives 5, and down from 5 gives 10 again.
TEST_F(LanPanels, TheRoundTimeWrapsBetweenItsLimits) {
    settings->Object().SetActive(true);
    settings->_currentroundtime = 10;
    settings->OnNextButtonClicked("roundtime");
    EXPECT_EQ(settings->_currentroundtime, 5);
    settings->OnPreviousButtonClicked("roundtime");
    EXPECT_EQ(settings->_currentroundtime, 10);
    settings->OnNextButtonClicked("maze");
    EXPECT_EQ(settings->_currentroundtime, 10) << "other names do nothing";
}

// The flag tells where the word comes from. Without it, a button's word is made into a maze name,
// DESERT becoming DesertMaze; with it, the word is stored unchanged. The comparison is exact,
// capitals included, and a refused word leaves both the store and the panel on the last accepted
// choice.
TEST_F(LanPanels, OnlyTheTwelveMazeWordsReachTheSettings) {
    settings->MapSelectButtons("DESERT", false);
    EXPECT_EQ(store->Mazename(), "DesertMaze");
    settings->MapSelectButtons("DESERT", true);
    EXPECT_EQ(store->Mazename(), "DESERT") << "a word from an advertisement is taken as it stands";
    for (const char* bad : {"../../secret", "DesertMaze", "desert"}) {
        settings->MapSelectButtons(bad, true);
        EXPECT_EQ(store->Mazename(), "DESERT") << bad;
        EXPECT_EQ(settings->mapName, "DESERT") << bad;
    }
}

// The host takes one place itself: of 8 players, 1 has joined and 7 places are free, while
// maxPlayers keeps the full 8. Creating also copies the chosen round time into the match settings.
TEST_F(LanPanels, HostingAdvertisesTheFreePlacesOfTheGame) {
    progress->Gamedata().playerProfile.playerName = "ember fox";
    settingsData->gameStartData.SetNoOfPlayers(8);
    settings->Object().SetActive(true);
    settings->_currentroundtime = 7;
    settings->OnCreateButtonClicked();
    const net::BroadcastData& advert = settingsData->broadcastData;
    EXPECT_EQ(advert.AvailablePlayerCount(), 7);
    EXPECT_EQ(advert.JoinedPlayerCount(), 1);
    EXPECT_EQ(advert.maxPlayers, 8);
    EXPECT_EQ(advert.gameName, "EMBER's Host");
    EXPECT_EQ(settingsData->gameStartData.RoundTime(), 7);
}

// Opening hides Play on a client and makes it unpressable until a short delay has passed. A press
// runs the ready handlers and then refreshes the button, which makes it unpressable again.
TEST_F(LanPanels, PlayShowsOnTheHostOnlyAndRunsTheReadyHandler) {
    SceneObject& room = Inactive("WaitingRoom");
    auto& panel = room.AddComponent<lobby::LANPlayerListPanel>();
    SceneObject& play = SceneObject::Create("Play", &room.GetTransform());
    panel.PlayButton = &play.AddComponent<engine::Button>();
    // Two players in the room.
    SceneObject& players = SceneObject::Create("Players", &room.GetTransform());
    auto& list = players.AddComponent<net::LobbyPlayerList>();
    for (const char* row : {"Row1", "Row2"}) list.AddPlayer(SceneObject::Create(row), false, false);
    panel.playerList = &players;
    room.SetActive(true);
    EXPECT_FALSE(play.ActiveSelf()) << "no LAN server here: a client";
    EXPECT_FALSE(panel.PlayButton->interactable);
    // 50 frames of 1/60 s are about 0.83 s, just past the 0.7 s delay, which counts on although
    // the button's object is hidden.
    for (int i = 0; i < 50; ++i) Frame(1.f / 60);
    EXPECT_TRUE(panel.PlayButton->interactable) << "pressable 0.7 s later";

    // Without a ready handler nothing runs and the button is not refreshed.
    panel.OnJoinedButtonClicked();
    EXPECT_TRUE(panel.PlayButton->interactable);
    int ready = 0;
    panel.OnReadyButtonClicked.Add([&ready] { ++ready; });
    panel.OnJoinedButtonClicked();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(panel.PlayButton->interactable) << "refreshed after the handler";
}

// The start calls its callback before it returns and does not run the back action on the way. The
// action set earlier is still the one a later back press runs.
TEST_F(LanPanels, BackDuringTheStartRunsTheBackActionSetBeforeIt) {
    SceneObject& room = Inactive("WaitingRoom");
    auto& panel = room.AddComponent<lobby::LANPlayerListPanel>();
    int before = 0, started = 0;
    hub->SetBackButtonPressEvent([&before] { ++before; }, true);
    panel.OnGameIsGoingToStart([&started] { ++started; });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(before, 0);
    hub->BackButtonPressed(false, false);
    EXPECT_EQ(before, 1);
}

// Rows are keyed by the sender's address, not by the host's name. The fifth field of an
// advertisement is the free places and the sixth the joined players, so "3,1" followed by "2,2"
// moves both counts to 2, while the new name, mode and maze do not replace those of a listed host.
TEST_F(LanPanels, AKnownHostKeepsOneRowWhoseCountsFollow) {
    lobby::LANJoinGamePanel& list = HostList(3);
    list.OnServerDetected("10.0.0.5", "EMBER's Host,5,SurvivalMatch,CanyonMaze,3,1");
    list.OnServerDetected("10.0.0.5", "Renamed,5,DeathMatch,DesertMaze,2,2");
    ASSERT_EQ(list.hosts.size(), 1u);
    net::HostData& row = *list.hosts.at("10.0.0.5");
    EXPECT_EQ(row.hostName->text, "EMBER's Host") << "name, mode and maze stay as first heard";
    EXPECT_EQ(row.gameMode, match::GameMode::SurvivalMatch);
    EXPECT_EQ(list.broadcastResults.at("10.0.0.5").JoinedPlayerCount(), 2);
    EXPECT_EQ(list.broadcastResults.at("10.0.0.5").AvailablePlayerCount(), 2);
    // The last new host decides what the waiting room shows.
    EXPECT_EQ(registry->lan_ModeSelectPanel->CurrentGamemode(), "SurvivalMatch");
    EXPECT_EQ(settings->mapName, "CANYON");
    EXPECT_EQ(store->Mazename(), "CANYON");
}

// Full slots keep out new hosts, not news of listed ones. allreadyHaveHost follows the slots in
// use, so it is 2 again after one host has gone and another has taken its place.
TEST_F(LanPanels, WithEverySlotFullListedHostsStayRefreshedAndANewOneWaitsForAFreeSlot) {
    lobby::LANJoinGamePanel& list = HostList(2);
    list.OnServerDetected("10.0.0.1", "A,5,DeathMatch,CanyonMaze,4,1");
    list.OnServerDetected("10.0.0.2", "B,5,DeathMatch,SnowMaze,4,1");
    ASSERT_EQ(list.allreadyHaveHost.size(), 2u);
    net::HostData& first = *list.hosts.at("10.0.0.1");
    // Cleared by hand, so that finding it true afterwards has to come from the next advertisement.
    first.isSignalGetting = false;
    list.OnServerDetected("10.0.0.1", "A,5,DeathMatch,CanyonMaze,3,2");
    EXPECT_TRUE(first.isSignalGetting) << "a listed host's advertisement still reaches its watchdog";
    EXPECT_EQ(list.broadcastResults.at("10.0.0.1").JoinedPlayerCount(), 2);

    // With both slots taken, this host is not put on the list; it gets in when it advertises again
    // after a row has gone.
    list.OnServerDetected("10.0.0.3", "C,5,DeathMatch,BunkerMaze,4,1");
    EXPECT_FALSE(list.hosts.contains("10.0.0.3"));
    list.RemoveFromHostList("10.0.0.2");
    Frame();
    list.OnServerDetected("10.0.0.3", "C,5,DeathMatch,BunkerMaze,4,1");
    ASSERT_TRUE(list.hosts.contains("10.0.0.3")) << "the freed slot is reused";
    EXPECT_EQ(list.allreadyHaveHost.size(), 2u);

    // Reopening the list clears every row and slot.
    list.EnableInUi();
    Frame();
    EXPECT_TRUE(list.hosts.empty());
    EXPECT_TRUE(list.allreadyHaveHost.empty());
    for (int i = 0; i < list.searchingArea->GetTransform().ChildCount(); ++i)
        EXPECT_EQ(list.searchingArea->GetTransform().GetChild(i).ChildCount(), 0);
}

// An advertisement has to carry the full maze name, so even CANYON, a word MapSelectButtons
// accepts, is refused here, as is an empty field. Such a host gets no row, and SNOW still standing
// shows that the settings were not touched.
TEST_F(LanPanels, AnAdvertisementNamingNoneOfTheTwelveMazesIsIgnored) {
    lobby::LANJoinGamePanel& list = HostList(3);
    settings->mapName = "SNOW";
    for (const char* maze : {"../../../etc/passwd", "Mainmenu", "CANYON", ""}) {
        list.OnServerDetected("10.0.0.9", std::string("G,5,DeathMatch,") + maze + ",4,1");
        EXPECT_TRUE(list.hosts.empty()) << maze;
    }
    EXPECT_EQ(settings->mapName, "SNOW");
}

/// A lost host ends on the LAN dashboard with the "SD" message: in the lobby 2 s later, in a
/// match only once the lobby scene is back and 2 s have passed.
class LanLostHost : public LanPanels {
protected:
    LanLostHost() {
        for (const char* scene : {"LobbyScene", "CanyonMazeLan", "Mainmenu"})
            device_.Scenes().Register(scene, [](engine::Scene&) {});
        SceneObject& popup = Inactive("ErrorPopup");
        hub->errorPopup = &popup.AddComponent<frontend::ErrorPopup>();
        hub->errorPopup->descriptionText = &Label(popup, "Text");
        dashboard = registry->lan_CreateJoinPanel.Get();
        registry->lan_PlayerListPanel = &Inactive("WaitingRoom").AddComponent<lobby::LANPlayerListPanel>();
        // The menu's objects are kept across scene loads, as the game keeps them.
        for (engine::Behaviour* kept : std::initializer_list<engine::Behaviour*>{
                 progress, modes, settingsData, store, hub, registry, dashboard, settings,
                 registry->lan_ModeSelectPanel.Get(), registry->lan_PlayerListPanel.Get(), hub->errorPopup.Get()})
            engine::DontDestroyOnLoad(kept->Object());
    }
    bool MessageShown() const { return hub->errorPopup->Object().ActiveSelf(); }
    // Runs frames of 0.1 s. Rounding in the float sum can add a frame, so the tests look after
    // about 1.5 s and 2.5 s, well to either side of the 2 s limit.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Frame(0.1f);
    }
    lobby::LANCreateJoinPanel* dashboard = nullptr;
};

TEST_F(LanLostHost, InTheLobbyTheMessageFollowsTwoSecondsLater) {
    device_.Scenes().Load("LobbyScene");
    Frame();
    dashboard->OnClientDisconnected();
    EXPECT_TRUE(dashboard->Object().ActiveSelf()) << "back on the dashboard";
    Wait(1.5f);
    EXPECT_FALSE(MessageShown());
    Wait(1);
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(hub->errorPopup->descriptionText->text, "SD");
}

TEST_F(LanLostHost, InAMatchTheMessageWaitsForTheLobbySceneAndTwoSeconds) {
    device_.Scenes().Load("CanyonMazeLan");
    Frame();
    dashboard->OnClientDisconnected();
    // 5 s is far more than the 2 s delay, so time spent in the maze does not count towards it.
    Wait(5);
    EXPECT_FALSE(MessageShown()) << "still in the maze";
    device_.Scenes().Load("Mainmenu");
    Wait(3);
    EXPECT_FALSE(MessageShown()) << "another scene ends the wait without the message";

    // A second loss, with the lobby loaded straight after it, shows that the wait abandoned in the
    // menu scene does not hold up a later one.
    dashboard->OnClientDisconnected();
    device_.Scenes().Load("LobbyScene");
    Frame();
    Wait(1.5f);
    EXPECT_FALSE(MessageShown());
    Wait(1);
    EXPECT_TRUE(MessageShown());
}

}  // namespace

}  // namespace lan_panels_test
