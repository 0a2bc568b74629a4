// A LAN game from end to end on three devices: the host advertises, the others find it by
// broadcast, join its lobby, get ready and are moved into the maze's LAN scene, where every
// player's game object is made and named.

#include <unistd.h>

#include <set>

#include "engine/core/sequence.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/lobby/lan_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/foundation/data_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/broadcast_data.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"
#include "game/player/player_id.h"
#include "net_fixture.h"

namespace lan_lobby_game_test {

namespace {

// Every device starts in this scene, and it is the lobby manager's own lobby scene too, so a
// device still reporting it has not been moved into a match.
constexpr const char* kLobby = "LobbyScene";
// The maze's name with "Lan" at its end. Settings for SnowMaze lead to SnowMazeLan in the same
// way.
constexpr const char* kPlay = "WarehouseMazeLan";

/// This process's own broadcast port and key, so that tests running side by side never hear
/// each other.
std::uint16_t TestBroadcastPort() { return static_cast<std::uint16_t>(42000 + ::getpid() % 8000); }
// The port repeats for process ids that are 8000 apart: 9000 and 17000 both give 43000. The key
// adds the whole id, so it still tells two such processes apart.
int TestBroadcastKey() { return 0x7100000 + ::getpid(); }

// Three complete devices in one process, each with its own lobby manager, discovery, player list
// and match data. The constructor wires them alike; a test then makes one of them the host with
// Host() and brings in others with Join(). What the devices report is collected in `sides_`, and
// the tests step all devices until the expected reports or objects are there.
class LanLobbyGame : public nettest::NetDevices {
protected:
    // What a test needs from one device: pointers to components owned by that device's scene
    // objects, and a log of the events they raised. The callbacks hold a reference to their Side,
    // so a Side must not move once the constructor has run.
    struct Side {
        net::LobbyManager* lobby = nullptr;
        net::MyNetworkDiscovery* discovery = nullptr;
        net::LobbyPlayerList* list = nullptr;
        match::DataManager* match = nullptr;
        // Each advertisement as it came in: the sender's address, then the text still to be read
        // by LastHeard().
        std::vector<std::pair<std::string, std::string>> heard;
        std::vector<std::string> settings;
        // Counts and not flags, so that a start or a disconnection told twice is noticed.
        int goingToStart = 0;
        int disconnected = 0;
    };

    LanLobbyGame() {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            engine::Device& d = Dev(i);
            *match::GameStartData::knownMazeNames = {"WarehouseMaze", "SnowMaze"};
            // The scenes are built empty. The tests look only at which one is active, and
            // everything in them is made by this code or by the lobby.
            d.Scenes().Register(kLobby, [](engine::Scene&) {});
            d.Scenes().Register(kPlay, [](engine::Scene&) {});
            d.Scenes().Register("SnowMazeLan", [](engine::Scene&) {});
            d.Scenes().LoadNow(kLobby);

            engine::SceneObject& kept = engine::SceneObject::Create("Kept");
            // The match data, the profile and the player list have to outlive the move into the
            // maze's scene, or the pointers in Side would be left pointing at destroyed
            // components.
            engine::DontDestroyOnLoad(kept);
            Side& s = sides_[i];
            s.match = &kept.AddComponent<match::DataManager>();
            auto& progress = kept.AddComponent<foundation::DataManager>();
            // The names are Player0, Player1 and Player2 by device index; the tests look for them
            // first on the lobby seats and then on the avatars.
            progress.Gamedata().playerProfile.playerName = "Player" + std::to_string(i);
            s.list = &kept.AddComponent<net::LobbyPlayerList>();

            auto seat = engine::SceneObject::CreateTemplate("LobbyPlayer");
            // Seat and avatar carry the same asset ids on each device, so every device has its own
            // template for whatever the host makes.
            seat->AddComponent<engine::lan::NetIdentity>().assetId = "LobbyPlayer";
            seat->GetComponent<engine::lan::NetIdentity>()->localPlayerAuthority = true;
            seat->AddComponent<net::LobbyPlayer>();
            seat->AddComponent<net::LobbyPlayerEventRegister>();
            auto avatar = engine::SceneObject::CreateTemplate("LanPlayer");
            avatar->AddComponent<engine::lan::NetIdentity>().assetId = "PlayerPrefab";
            avatar->GetComponent<engine::lan::NetIdentity>()->localPlayerAuthority = true;
            avatar->AddComponent<player::PlayerId>();

            engine::SceneObject& root = engine::SceneObject::Create("LobbyManager");
            // The object stays inactive while its components are added and filled in. They come
            // alive together at SetActive(true), with ports, addresses and prefabs already set.
            root.SetActive(false);
            s.discovery = &root.AddComponent<net::MyNetworkDiscovery>();
            // The broadcast address of the loopback network keeps the advertisements on this
            // machine, while all three devices can still hear them.
            s.discovery->broadcastAddress = "127.255.255.255";
            s.discovery->listenAddress = "127.255.255.255";
            s.discovery->broadcastPort = TestBroadcastPort();
            s.discovery->broadcastKey = TestBroadcastKey();
            s.lobby = &root.AddComponent<net::LobbyManager>();
            // Port 0 lets the system pick a free port, so the number is known only once the host
            // listens; Join() asks for it through HostPort().
            s.lobby->networkPort = 0;
            s.lobby->networkAddress = "127.0.0.1";
            s.lobby->serverBindAddress = "127.0.0.1";
            // Three devices fit below the maximum, and the minimum of two lets the waiting room
            // tests start a match with the third device left out.
            s.lobby->maxPlayers = 4;
            s.lobby->minPlayers = 2;
            s.lobby->lobbyScene = kLobby;
            s.lobby->discovery = s.discovery;
            s.lobby->lobbyPlayerPrefab = seat.get();
            s.lobby->gamePlayerPrefab = avatar.get();
            s.lobby->playerPrefab = avatar.get();
            root.AddComponent<net::PlayerLobbyHook>();
            root.AddComponent<net::LobbyManagerEventRegister>();
            root.SetActive(true);
            // Set after activation, so that this list is the one that stays, whatever activation
            // put there.
            s.lobby->lobbyPlayerList = s.list;
            s.discovery->onServerDetected.Add(
                [&s](const std::string& a, const std::string& t) { s.heard.emplace_back(a, t); });
            s.lobby->gameStartDataReceived.Add([&s](const std::string& t) { s.settings.push_back(t); });
            // The waiting room's part: it runs the device's start action once its loading screen
            // is up.
            s.lobby->gameIsGoingToStart.Add([&s](std::function<void()> action) {
                // Counted at the announcement and not when the action runs, so a start is noticed
                // even before any scene changes.
                ++s.goingToStart;
                engine::Timing::CallDelayed(0.5f, std::move(action));
            });
            s.lobby->clientDisconnected.Add([&s] { ++s.disconnected; });
            owned_.push_back(std::move(seat));
            owned_.push_back(std::move(avatar));
        }
        Frame();  // the lobby managers start
    }
    // The derived destructor runs before the base one, so the devices are still there while their
    // broadcasts are stopped.
    ~LanLobbyGame() override {
        for (int i = 0; i < Count(); ++i) {
            auto on = On(i);
            sides_[i].discovery->StopBroadcast();
        }
    }

    /// The host's game: its record, its settings, and hosting.
    void Host(int players = 3) {
        auto on = On(0);
        Side& host = sides_[0];
        host.match->gameStartData.SetNoOfPlayers(players);
        host.match->gameStartData.SetMazeName("WarehouseMaze");
        net::BroadcastData& record = host.match->broadcastData;
        record.gameName = "PLAYER0's Host";
        record.maxPlayers = players;
        record.gameMode = "DeathMatch";
        record.mazeName = "WarehouseMaze";
        // The host counts as the first player: a game for 3 is advertised with 1 joined and 2
        // places left. Two joins bring it to 3 and 0.
        record.availablePlayerCount = players - 1;
        record.joinedPlayerCount = 1;
        // Hosting comes last, so the settings and the advertised record are complete when it
        // begins.
        host.lobby->StartHostRequested();
    }
    // The port the host's server really listens on. It means something only after Host() has
    // succeeded.
    std::uint16_t HostPort() {
        auto on = On(0);
        return engine::lan::LanServer::Of(Dev(0)).Port();
    }
    /// The last advertisement device `i` heard, read.
    std::optional<net::BroadcastData> LastHeard(int i) {
        // Nothing heard gives an empty result, so callers check it before reading a field. Only
        // the newest text is read, since the player counts in it change with each join.
        if (sides_[i].heard.empty()) return std::nullopt;
        auto on = On(i);
        return net::BroadcastData::DeserializeBroadcastData(sides_[i].heard.back().second);
    }
    // The port comes straight from the host and not from an advertisement, so a test can join
    // without ever listening.
    void Join(int i) {
        auto on = On(i);
        sides_[i].lobby->networkPort = HostPort();
        sides_[i].lobby->StartClientRequested();
    }
    std::vector<net::LobbyPlayer*> Seats(int i) {
        auto on = On(i);
        return engine::FindObjectsOfType<net::LobbyPlayer>(true);
    }
    // Null until this device has been given its own seat. Callers that use the result directly
    // wait for EveryoneInLobby() first.
    net::LobbyPlayer* OwnSeat(int i) {
        for (net::LobbyPlayer* p : Seats(i))
            if (p->IsLocalPlayer()) return p;
        return nullptr;
    }
    // Asks for three seats and for an own one on each device, because the tests go on to use
    // OwnSeat() without checking it. It can hold only when all three devices take part, so the
    // tests with a single joiner wait on the rows instead.
    bool EveryoneInLobby() {
        for (int i = 0; i < Count(); ++i)
            if (Seats(i).size() != 3u || !OwnSeat(i)) return false;
        return true;
    }
    /// Steps every device through `seconds` of their (virtual) time.
    void StepFor(float seconds) {
        // Time is counted in frames of a sixtieth: 3 seconds are 180 frames. The short sleep gives
        // the real sockets a chance to deliver, and adds up to only about 36 ms for those 180
        // frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::string SceneOf(int i) {
        auto on = On(i);
        return Dev(i).Scenes().ActiveName();
    }

    // Indexed by device number up to Count(), so the fixture must not run more than three devices.
    Side sides_[3];
    // The lobby managers hold bare pointers to the seat and avatar templates, so these must stay
    // alive for the whole test. Moving the owning pointers in here does not move the objects.
    std::vector<std::unique_ptr<engine::SceneObject>> owned_;
};

// Follows one game through its stages: hosting, hearing the advertisement, joining, names, the
// updated advertisement, readiness, the scene change and the naming of the avatars. Each stage
// waits for its own condition and stops the test if that never comes, since the next stage relies
// on it.
TEST_F(LanLobbyGame, FoundByBroadcastJoinedReadiedAndHandedOverToTheMatch) {
    Host();
    {
        auto on = On(0);
        EXPECT_TRUE(engine::lan::LanServer::Of(Dev(0)).active()) << "the host starts at once";
        EXPECT_FALSE(sides_[0].discovery->isAsServer) << "the advertisement starts about a second later";
    }
    for (int i : {1, 2}) {
        auto on = On(i);
        sides_[i].discovery->StartReceivingBroadcast();
    }
    ASSERT_TRUE(RunUntil([&] { return LastHeard(1) && LastHeard(2); }, 5)) << "both devices list the host";
    for (int i : {1, 2}) {
        EXPECT_EQ(sides_[i].heard.back().first, "127.0.0.1");
        EXPECT_EQ(LastHeard(i)->gameName, "PLAYER0's Host");
        EXPECT_EQ(LastHeard(i)->mazeName, "WarehouseMaze");
    }

    Join(1);
    Join(2);
    ASSERT_TRUE(RunUntil([&] { return EveryoneInLobby(); }, 5)) << "three lobby players on every device";
    for (int i : {1, 2}) {
        auto on = On(i);
        EXPECT_FALSE(sides_[i].discovery->running()) << "joining stops listening";
    }
    // Every device sees the others' names.
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < Count(); ++i) {
            // A set counts different names only, so two seats that share a name, or are both still
            // unnamed, do not pass.
            std::set<std::string> names;
            for (net::LobbyPlayer* p : Seats(i))
                if (!p->IsLocalPlayer()) names.insert(p->playerName());
            // The size alone is not enough: with one name arrived and one still empty the set
            // holds "Player0" and "", which are also two entries. The empty name has to be ruled
            // out separately.
            if (names.size() != 2u || names.count("")) return false;
        }
        return true;
    }));

    // The advertisement follows the joins: a third listener sees a full game.
    {
        auto on = On(1);
        // Device 1 plays the third listener; joining had stopped its listening. Its log still
        // holds advertisements from before the joins, so it is cleared and the next text must be a
        // new one.
        sides_[1].heard.clear();
        sides_[1].discovery->StartReceivingBroadcast();
    }
    // The record began with the host alone, and two joins make 3 of 3, which leaves no place free.
    ASSERT_TRUE(RunUntil([&] { return LastHeard(1) && LastHeard(1)->JoinedPlayerCount() == 3; }, 5));
    EXPECT_EQ(LastHeard(1)->AvailablePlayerCount(), 0);
    {
        auto on = On(1);
        sides_[1].discovery->StopBroadcastOrReceiving();
    }

    // The clients became ready on their own; the host's Play press starts the match.
    Settle(0.5);
    // Two ready clients are not enough while the host has not pressed Play, so no device may have
    // been told to start.
    EXPECT_EQ(sides_[0].goingToStart + sides_[1].goingToStart + sides_[2].goingToStart, 0);
    {
        auto on = On(0);
        OwnSeat(0)->OnReadyClicked();
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int i = 0; i < Count(); ++i)
                if (SceneOf(i) != kPlay) return false;
            return true;
        },
        5))
        << "every device in the maze's LAN scene";
    for (int i = 0; i < Count(); ++i) {
        EXPECT_EQ(sides_[i].goingToStart, 1) << i;
        // The settings arrive exactly once on each device, the host included. Two deliveries would
        // fail here just as none would.
        ASSERT_EQ(sides_[i].settings.size(), 1u) << i;
        auto on = On(i);
        EXPECT_TRUE(sides_[i].lobby->isInGame) << i;
        EXPECT_EQ(sides_[i].lobby->playScene, kPlay) << i;
    }
    {
        auto on = On(0);
        EXPECT_FALSE(sides_[0].discovery->running()) << "the host stops advertising a game under way";
    }

    // Each player's game object is made on every device, and the host names them after the lobby.
    const auto avatars = [&](int i) {
        auto on = On(i);
        return engine::FindObjectsOfType<player::PlayerId>(true);
    };
    // The avatars are awaited apart from their names, because the host hands out the names only
    // some time after the last avatar has arrived.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int i = 0; i < Count(); ++i)
                if (avatars(i).size() != 3u) return false;
            return true;
        },
        5));
    ASSERT_TRUE(RunUntil(
        [&] {
            std::set<std::string> names;
            for (player::PlayerId* id : avatars(0)) names.insert(id->PlayerName());
            // The whole set is compared, so with three avatars each name must have gone to exactly
            // one of them.
            return names == std::set<std::string>{"Player0", "Player1", "Player2"};
        },
        5));
}

TEST_F(LanLobbyGame, BackingOutRightAfterHostingLeavesNoAdvertisementAndNoHost) {
    Host();
    {
        auto on = On(1);
        sides_[1].discovery->StartReceivingBroadcast();
    }
    // The advertisement begins about a second after hosting, so at 0.3 seconds it is still
    // pending. Backing out has to cancel that pending start and not just stop a broadcast already
    // running.
    StepFor(0.3f);
    {
        // The create screen's back action.
        auto on = On(0);
        sides_[0].discovery->StopBroadcastOrReceiving();
        sides_[0].lobby->StopHostRequest();
    }
    // Long enough for a start that was not cancelled to show itself. Device 1 has been listening
    // from the beginning, so even a single advertisement would be in its log.
    StepFor(3);
    auto on = On(0);
    EXPECT_FALSE(sides_[0].discovery->running());
    EXPECT_FALSE(sides_[0].discovery->isAsServer);
    EXPECT_FALSE(engine::lan::LanServer::Of(Dev(0)).active());
    EXPECT_TRUE(sides_[1].heard.empty()) << "nobody ever saw the game";
}

TEST_F(LanLobbyGame, AHostThatCannotListenAdvertisesNothing) {
    // Another program holds the port the host would listen on.
    engine::lan::LanServer& squatter = [&]() -> engine::lan::LanServer& {
        auto on = On(1);
        return engine::lan::LanServer::Of(Dev(1));
    }();
    {
        auto on = On(1);
        // The system picks the port here, and the host is then told to use that same one on the
        // same address, so its own attempt to listen must fail.
        ASSERT_TRUE(squatter.Listen(0, "127.0.0.1", 4));
    }
    {
        auto on = On(0);
        // Replaces the 0 from the constructor, which would have let the host find another free
        // port. It has to be set before Host() starts listening.
        sides_[0].lobby->networkPort = squatter.Port();
    }
    Host();
    {
        auto on = On(2);
        sides_[2].discovery->StartReceivingBroadcast();
    }
    // Well past the moment at which a working host begins to advertise.
    StepFor(3);
    auto on = On(0);
    EXPECT_FALSE(engine::lan::LanServer::Of(Dev(0)).active());
    EXPECT_FALSE(sides_[0].discovery->running());
    EXPECT_TRUE(sides_[2].heard.empty()) << "nobody is shown a game that cannot be joined";
}

TEST_F(LanLobbyGame, ALostHostStopsTheClientsAtOnceAndTellsThemOnce) {
    Host();
    Join(1);
    Join(2);
    ASSERT_TRUE(RunUntil([&] { return EveryoneInLobby(); }, 5));
    {
        auto on = On(0);
        // The host drops everyone and goes on serving nobody: its goodbyes reach the clients.
        engine::lan::LanServer::Of(Dev(0)).DisconnectAll();
    }
    // Waits for at least one notice on each client; the exact count comes after a pause, so that a
    // second notice has time to arrive and be caught.
    ASSERT_TRUE(RunUntil([&] { return sides_[1].disconnected > 0 && sides_[2].disconnected > 0; }, 5));
    Settle(0.3);
    for (int i : {1, 2}) {
        EXPECT_EQ(sides_[i].disconnected, 1) << i;
        auto on = On(i);
        EXPECT_FALSE(engine::lan::LanClient::Of(Dev(i)).active()) << i;
    }
}

TEST_F(LanLobbyGame, SettingsNamingAMazeTheGameDoesNotShipAreDropped) {
    Host();
    Join(1);
    Join(2);
    ASSERT_TRUE(RunUntil([&] { return EveryoneInLobby(); }, 5));
    // Sends settings from the host's own seat to every device, by the call a real start uses for
    // them. Only the maze name differs from the defaults.
    const auto send = [&](const std::string& maze) {
        auto on = On(0);
        match::GameStartData settings;
        settings.mazeName = maze;
        OwnSeat(0)->CallRpcUpdateGameStartData(settings.SerializeGameStartData());
    };
    // Only names listed in `knownMazeNames` count, and the constructor put WarehouseMaze and
    // SnowMaze there.
    send("../../../Secret");
    {
        auto on = On(0);
        // Text that cannot be read as settings at all must be dropped as quietly as an unknown
        // name.
        OwnSeat(0)->CallRpcUpdateGameStartData("{not json");
    }
    // There is no event to wait for when something is dropped, so the test lets time pass and then
    // looks.
    Settle(0.3);
    for (int i = 0; i < Count(); ++i) EXPECT_TRUE(sides_[i].settings.empty()) << i;
    // A known maze sent the same way does arrive, which shows that the earlier two were dropped
    // for their content and not lost on the way. A count of one also shows that neither came in
    // late.
    send("SnowMaze");
    ASSERT_TRUE(RunUntil([&] { return sides_[1].settings.size() == 1 && sides_[2].settings.size() == 1; }));
    auto on = On(2);
    EXPECT_EQ(sides_[2].lobby->playScene, "SnowMazeLan");
    EXPECT_EQ(sides_[2].match->gameStartData.MazeName(), "SnowMaze");
}

TEST_F(LanLobbyGame, WhileOnePlayerIsNotReadyTheHostSendsNeitherSettingsNorStartCalls) {
    Host();
    Join(1);
    Join(2);
    ASSERT_TRUE(RunUntil([&] { return EveryoneInLobby(); }, 5));
    // The clients get ready by themselves; the host has not pressed Play.
    ASSERT_TRUE(RunUntil([&] {
        // Counted on the host's copies of the seats: both clients make 2 of 3, with the host's own
        // seat still not ready.
        int ready = 0;
        for (net::LobbyPlayer* seat : Seats(0)) ready += seat->readyToBegin ? 1 : 0;
        return ready == 2;
    }));
    {
        auto on = On(0);
        // Called directly, as if the lobby had found everyone ready. The hook's count is brought
        // up to date, but neither settings nor start may go out.
        sides_[0].lobby->OnLobbyServerPlayersReady();
        EXPECT_EQ(sides_[0].lobby->lobbyHooks->totalReadyplayer, 2) << "the ready ones are counted";
    }
    Settle(0.5);
    for (int i = 0; i < Count(); ++i) {
        EXPECT_TRUE(sides_[i].settings.empty()) << i;
        EXPECT_EQ(sides_[i].goingToStart, 0) << i;
        EXPECT_EQ(SceneOf(i), kLobby) << i;
    }
}

/// The host's screens as the game wires them: the settings screen hosts and opens the waiting
/// room once the host has started; the waiting room's player list, hidden until then, takes the
/// rows and clears itself when it opens.
struct HostScreens {
    // All of these point at components owned by the host device's scene objects; this struct owns
    // none of them.
    lobby::LANGameDataSetPanel* settings = nullptr;
    lobby::LANPlayerListPanel* room = nullptr;
    net::LobbyPlayerList* list = nullptr;
    engine::RectTransform* rows = nullptr;

    HostScreens() {
        using engine::SceneObject;
        auto& registry = SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
        SceneObject& roomObject = SceneObject::Create("WaitingRoom");
        // Hidden until hosting has succeeded. The player list sits beneath it and so comes alive
        // only when the room opens.
        roomObject.SetActive(false);
        room = &roomObject.AddComponent<lobby::LANPlayerListPanel>();
        SceneObject& players = SceneObject::Create("Players", &roomObject.GetTransform());
        list = &players.AddComponent<net::LobbyPlayerList>();
        SceneObject& view = SceneObject::Create("List", &players.GetTransform());
        view.AddComponent<engine::RectTransform>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        rows = &SceneObject::Create("Content", &view.GetTransform()).AddComponent<engine::RectTransform>();
        // The rows become children of this content object, which is where Rows() reads them back.
        scroll.content = rows;
        list->playerList = &scroll;
        room->playerList = &players;
        room->PlayButton = &SceneObject::Create("Play", &players.GetTransform()).AddComponent<engine::Button>();
        // The settings screen is given no pointer to the waiting room. The registry holds both
        // screens and is the link between them.
        registry.lan_PlayerListPanel = room;

        SceneObject& settingsObject = SceneObject::Create("GameSettings");
        settingsObject.SetActive(false);
        settings = &settingsObject.AddComponent<lobby::LANGameDataSetPanel>();
        settings->hostname =
            &SceneObject::Create("HostName", &settingsObject.GetTransform()).AddComponent<engine::Text>();
        registry.lan_GameDataSetPanel = settings;
        // The menu's screens outlive the lobby scene, as the game keeps them.
        for (SceneObject* kept : {&registry.Object(), &roomObject, &settingsObject}) engine::DontDestroyOnLoad(*kept);
    }
    /// The rows the waiting room shows, in order.
    std::vector<net::LobbyPlayer*> Rows() const {
        // Follows the order of the children, which is the order on screen, and passes over
        // children that are not lobby players.
        std::vector<net::LobbyPlayer*> shown;
        for (int i = 0; i < rows->GetTransform().ChildCount(); ++i)
            if (auto* row = rows->GetTransform().GetChild(i).Object().GetComponent<net::LobbyPlayer>())
                shown.push_back(row);
        return shown;
    }
};

TEST_F(LanLobbyGame, TheHostsWaitingRoomListsTheHostsOwnRowAndAJoinersRow) {
    std::unique_ptr<HostScreens> screens;
    {
        auto on = On(0);
        screens = std::make_unique<HostScreens>();
        // What the lobby manager's register takes from the waiting room (these screens came after it).
        sides_[0].lobby->lobbyPlayerList = screens->list;
        // The rows show their number.
        engine::SceneObject& seat = *sides_[0].lobby->lobbyPlayerPrefab;
        // The template is changed before hosting, so the seats the host makes from it come with a
        // number text; the checks for "1" and "2" read it.
        seat.GetComponent<net::LobbyPlayer>()->playerNumber = &seat.AddComponent<engine::Text>();
        sides_[0].match->gameStartData.SetNoOfPlayers(3);
        sides_[0].match->gameStartData.SetMazeName("WarehouseMaze");
        screens->settings->Object().SetActive(true);
        // Hosting starts from the screen's own button here and not through Host(), so the waiting
        // room has to open within this one call.
        screens->settings->OnCreateButtonClicked();
        EXPECT_TRUE(screens->room->Object().ActiveSelf()) << "the host started: its waiting room is open";
    }
    const auto rowsShown = [&] {
        auto on = On(0);
        return screens->Rows();
    };
    // The room clears its list when it opens, so the host's row is awaited: it must still be
    // there, or come back, after that clearing.
    ASSERT_TRUE(RunUntil([&] { return rowsShown().size() == 1u; })) << "the host's own row";
    EXPECT_TRUE(rowsShown()[0]->IsLocalPlayer());

    // A joiner finds the game once it is advertised.
    ASSERT_TRUE(RunUntil([&] { return sides_[0].discovery->isAsServer; }));
    Join(1);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto shown = rowsShown();
            // The size is tested first, so `shown[1]` is read only when it exists. The name is
            // part of the wait because it can reach the host after the row has appeared.
            return shown.size() == 2u && shown[1]->playerName() == "Player1";
        },
        5))
        << "the joiner's row under the host's";
    {
        auto on = On(0);
        const auto shown = screens->Rows();
        EXPECT_EQ(shown[0]->playerName(), "Player0");
        EXPECT_EQ(shown[0]->playerNumber->text, "1");
        EXPECT_EQ(shown[1]->playerNumber->text, "2");
        EXPECT_TRUE(screens->room->PlayButton->Object().ActiveSelf()) << "Play shows on the host";
        // A game for 3 with the host and one joiner has 2 players and 1 free place.
        EXPECT_EQ(sides_[0].match->broadcastData.JoinedPlayerCount(), 2);
        EXPECT_EQ(sides_[0].match->broadcastData.AvailablePlayerCount(), 1);
        // The host's Play press readies its own lobby player, and so starts the game.
        screens->room->OnJoinedButtonClicked();
    }
    // Device 2 never joined, so only the first two are expected to move.
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == kPlay && SceneOf(1) == kPlay; }, 5));
}

TEST_F(LanLobbyGame, APlayPressedByAHostAloneStartsNothingWhenAPlayerJoinsLater) {
    std::unique_ptr<HostScreens> screens;
    {
        auto on = On(0);
        screens = std::make_unique<HostScreens>();
        sides_[0].lobby->lobbyPlayerList = screens->list;
        sides_[0].match->gameStartData.SetNoOfPlayers(3);
        sides_[0].match->gameStartData.SetMazeName("WarehouseMaze");
        screens->settings->Object().SetActive(true);
        screens->settings->OnCreateButtonClicked();
    }
    const auto rowCount = [&] {
        auto on = On(0);
        return screens->Rows().size();
    };
    // Waits until the host is alone in its room and already advertised, the state in which an
    // early press on Play could happen.
    ASSERT_TRUE(RunUntil([&] { return rowCount() == 1u && sides_[0].discovery->isAsServer; }));
    Settle(1);
    {
        auto on = On(0);
        EXPECT_FALSE(screens->room->PlayButton->interactable) << "a host alone has nobody to play with";
        // The handler is called directly, past the disabled button. If that press left the host
        // marked as ready, the joiner's own readiness would complete the minimum of two and start
        // a match nobody asked for.
        screens->room->OnJoinedButtonClicked();  // pressed all the same
    }
    Join(1);
    ASSERT_TRUE(RunUntil([&] { return rowCount() == 2u; }, 5));
    // The joiner is ready by itself 0.2 s after it came in; the press made alone must not count.
    Settle(2);
    // Only the host and the joiner take part, so device 2 is left out of these checks.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SceneOf(i), kLobby) << i;
        EXPECT_EQ(sides_[i].goingToStart, 0) << i;
    }
    {
        auto on = On(0);
        EXPECT_TRUE(screens->room->PlayButton->interactable) << "two players: Play can be pressed";
        // The press now counts, which shows that the earlier one was ignored without blocking a
        // later start.
        screens->room->OnJoinedButtonClicked();
    }
    ASSERT_TRUE(RunUntil([&] { return SceneOf(0) == kPlay && SceneOf(1) == kPlay; }, 5));
}

}  // namespace

}  // namespace lan_lobby_game_test
