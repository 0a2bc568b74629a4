/*
 * Drives online play over the relay service, from connecting and joining the lobby to finding or
 * creating a room and returning to the menu. PhotonLauncher opens the connection; the relay then
 * calls back into NetworkManager, whose On... methods lead to the next step. A random search that
 * finds nothing ends in creating a public room, so the search filter and the room properties must
 * agree. The flags IsQuickJoin and IsPlay, set before a room is joined, decide the room's size and
 * which screen follows. Work that has to wait for the relay is kept as a callback and run once
 * from the matching event.
 */
#include "game/net/network_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/scene.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "engine/ui/selectable.h"
#include "game/clans/clan_room.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/lobby/fb_friends_data.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/profile_pictures.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_start_data.h"
#include "game/match/photon_player_instantiation.h"
#include "game/match/prefab_manager.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace net {

engine::Static<engine::Ref<NetworkManager>> NetworkManager::Instance;
engine::Static<engine::Ref<PhotonLauncher>> PhotonLauncher::Instance;

namespace {

using engine::relay::Lobby;
using engine::relay::LobbyType;
using engine::relay::Properties;
using engine::relay::RelayClient;

constexpr const char* kLobbyName = "distributedLobby";
/// What the player reads when the relay service cannot be reached at all.
constexpr const char* kRelayUnreachableTerm = "relayUnreachable";
// Passed as the region, this makes AuthenticateUser take the one saved in the player's settings.
constexpr int kRegionNone = 4;

RelayClient& Client() { return RelayClient::Of(engine::Device::Current()); }
Lobby DistributedLobby() { return Lobby{kLobbyName, LobbyType::SqlLobby}; }

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
lobby::UIManager* Panels() { return lobby::UIManager::Instance.Get().Get(); }
lobby::GameManager* Store() { return lobby::GameManager::Instance.Get().Get(); }
foundation::DataManager* Progress() { return foundation::DataManager::Instance.Get().Get(); }
services::UpdateChecker* Remote() { return services::UpdateChecker::Instance.Get().Get(); }
// Null while no match data holder exists; callers then fall back to a default GameStartData.
match::GameStartData* Settings() {
    match::DataManager* holder = match::DataManager::Instance.Get().Get();
    return holder ? &holder->gameStartData : nullptr;
}

// This text is stored in the room, searched for in the filter and appended to the room name, so
// the three must keep using the same spelling.
std::string ModeName() {
    lobby::GameManager* store = Store();
    return std::string(match::GameModeManager::NameOf(store ? store->gametype : match::GameMode::DeathMatch));
}
bool PrivateRoomChosen() {
    lobby::GameManager* store = Store();
    return store && store->roomtype == lobby::RoomType::Private;
}

/// The local player's skill bucket: kills per game played, at least 1.
int SkillBucket() {
    foundation::DataManager* progress = Progress();
    if (!progress) return 1;
    const foundation::GameData& data = progress->Gamedata();
    if (data.Kills() < 1 || data.GamesPlayed() < 1) return 1;
    // Integer division drops the fraction: 250 kills in 100 games give 2, while 30 kills in 100
    // games give 0, which is raised to 1.
    return std::max(1, data.Kills() / data.GamesPlayed());
}

int SavedRegion() {
    foundation::DataManager* progress = Progress();
    // Without saved progress the region is 0, the same value as the first region in
    // OnRemoteConfigValueChanged.
    return progress ? static_cast<int>(progress->Gamedata().gameSettings.regionCode) : 0;
}

void SetActive(engine::Behaviour* panel, bool active) {
    if (panel) panel->Object().SetActive(active);
}

/// Hides the online screens that a room join, or a failed connection, leaves no use for.
void HideOnlineScreens(bool alsoModeSelect) {
    lobby::UIManager* panels = Panels();
    if (!panels) return;
    // A failed connection passes false and leaves the mode screen as it is; a room join closes it.
    if (alsoModeSelect && panels->online_ModeSelectPanel) panels->online_ModeSelectPanel->DisableInUi();
    if (panels->online_CreateJoinPanel) panels->online_CreateJoinPanel->DisaleUiAnimation();
    // Hidden outright: closing the map screen or the team screen the player's way steps back to
    // the mode screen, which would then show over the waiting room or the match.
    SetActive(panels->online_GameDataSetPanel.Get(), false);
    SetActive(panels->online_InviteFriendListPanel.Get(), false);
    SetActive(panels->online_JoinPopupPanel.Get(), false);
    SetActive(panels->online_TeamSelectionPanel.Get(), false);
}

void SetCreateButtonInteractable(bool interactable) {
    lobby::UIManager* panels = Panels();
    if (panels && panels->online_CreateJoinPanel && panels->online_CreateJoinPanel->createButton)
        panels->online_CreateJoinPanel->createButton->interactable = interactable;
}

/// The room joined is the clan war's: the one this device last asked for as its clan room.
bool InClanRoom() {
    const engine::relay::Room* room = Client().CurrentRoom();
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    // HasKey comes first so that a device without a stored clan room does not compare a default
    // value with the room's name.
    return room && prefs.HasKey(clans::NetworkManager::kRoomKey) &&
           prefs.GetString(clans::NetworkManager::kRoomKey) == room->name;
}

bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text has to be a number: "12x", " 3" and an empty text all fail, and so does a
    // number too large for an int.
    return ec == std::errc() && ptr == end;
}

// Returns at least one part: an empty text gives one empty part, and "1,,2" gives "1", "" and "2".
// The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = text.find(at, start);
        parts.push_back(text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (next == std::string_view::npos) return parts;
        start = next + 1;
    }
}

}  // namespace

void NetworkManager::Awake() {
    // The first manager to wake stays the shared one; a later one does not replace it.
    if (!Instance.Get().Get()) Instance = this;
}

void PhotonLauncher::Awake() {
    if (!Instance.Get().Get()) Instance = this;
    // Every device loads its own match scene; the relay never switches scenes for it.
}

// ---- NetworkManager: connection ----

void NetworkManager::Start() {
    // Relay events reach this object from here until OnDestroy takes it off again.
    Client().AddCallbackTarget(*this, *this);
    if (services::UpdateChecker* remote = Remote())
        remote->remoteValuesFetched.Add(this, &NetworkManager::OnRemoteConfigValueChanged);
    // Values fetched before the subscription raise no event here, so the skill ranges are read
    // once at the start as well.
    OnRemoteConfigValueChanged();
}

void NetworkManager::OnDestroy() { Client().RemoveCallbackTarget(*this); }

void NetworkManager::DisconnectPhoton() {
    // Set before the disconnect because DisconnectionSteps reads it to tell a chosen exit from a
    // lost connection, and opens the disconnect popup only for the latter.
    isExitedFromOnline = true;
    if (Client().IsConnected()) Client().Disconnect();
}

void NetworkManager::SetPlayerName(const std::string& value) {
    if (value.empty()) {
        // The name for the rooms to come; a room's nick name stays as it was.
        if (!Client().InRoom()) Client().SetNickName(" ");
        return;
    }
    Client().SetNickName(value);
}

void NetworkManager::SendFriendsStatusRequestToPhoton() {
    if (!services::MyFB::IsLoggedIn()) return;
    // Rebuilt for each request, so friends removed since the last one are not asked about. Friends
    // without an id are left out, and if the list cannot be loaded the request goes out empty.
    _photonFbUserid.clear();
    if (auto friends = lobby::FBFriendsData::Load()) {
        for (const lobby::Friend& f : friends->Friends)
            if (f.FId) _photonFbUserid.push_back(*f.FId);
    }
    FriendListsFind(_photonFbUserid);
}

void NetworkManager::FriendListsFind(const std::vector<std::string>& photonFriendsId) {
    Client().FindFriends(photonFriendsId);
}

void NetworkManager::OnGameStartDataReceived(const std::string& gameStartData) {
    if (!gameStartDataReceived.Empty()) gameStartDataReceived(gameStartData);
}

void NetworkManager::LoadMainMeunScene() {
    engine::Scenes::Load("Mainmenu");
    SubscribeSceneLoaded();
}

engine::Sequence NetworkManager::WaitTillPrefabLoads() {
    for (;;) {
        match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
        // With no prefab manager there is nothing to wait for, and the loop ends at once.
        if (!prefabs || prefabs->playerPrefabLoaded) break;
        co_await engine::NextFrame();
    }
    NetworkManager* self = Instance.Get().Get();
    // In quick join and play the loading screen is left up, since the player is on the way into a
    // room rather than to the create and join screen.
    if (self && (self->IsQuickJoin || self->IsPlay)) co_return;
    if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get())
        loading->EnableLoadingScreen(false, {}, 1, 1, {}, -1, "");
}

// ---- NetworkManager: rooms and matchmaking ----

void NetworkManager::CreatePrivateRoom() { CreateRoom(true); }
void NetworkManager::CreatePublicRoom() { CreateRoom(false); }

void NetworkManager::CreateRoom(bool isPrivate) {
    // Outside the lobby, or before the connection is ready, the request is dropped without a
    // message.
    if (!Client().IsConnectedAndReady() || !Client().InLobby()) return;
    if (!isPrivate) OnRemoteConfigValueChanged();
    engine::relay::RoomOptions options;
    services::UpdateChecker* remote = Remote();
    if (isPrivate) {
        options.maxPlayers = static_cast<std::uint8_t>(MaxPlayersPerRoom * 2);
    } else if (IsQuickJoin) {
        // JoinRandomRoom works out its size in the same way. Both have to change together, or the
        // search asks for a size that newly created public rooms do not have.
        options.maxPlayers = static_cast<std::uint8_t>(remote ? remote->QuickPlayMaxPlayers()
                                                              : services::UpdateChecker::QuickPlayMaxPlayersCount);
    } else {
        options.maxPlayers = MaxPlayersPerRoom;
    }
    options.playerTtl = 0;
    options.emptyRoomTtl = 0;
    options.isVisible = !isPrivate;
    options.isOpen = true;
    options.customRoomProperties = SetRoomProperty();
    if (isPrivate) {
        options.customRoomPropertiesForLobby = {"gm"};
    } else {
        // C0 and C1 are the names that MatchmakingFilter queries. They must be set here and also
        // listed for the lobby, or the filter cannot find this room.
        options.customRoomProperties["C0"] = SkillBucket();
        options.customRoomProperties["C1"] = ModeName();
        options.customRoomPropertiesForLobby = {"C0", "C1", "gm"};
    }
    const engine::DateTime now = engine::DateTime::Now();
    // For a device id "ab12" at 9:05:07.030, a public DeathMatch room is named
    // "ab1295730Pu_1DeathMatch": the parts of the time are not padded. The mode name at the end
    // lets GetGameModeFromRoomName recover the mode from the name alone.
    roomname = engine::Device::Current().DeviceId() + std::to_string(now.Hour()) + std::to_string(now.Minute()) +
               std::to_string(now.Second()) + std::to_string(now.Millisecond()) + (isPrivate ? "Pr_1" : "Pu_1") +
               ModeName();
    // A private room goes to the default lobby, outside the one JoinRandomRoom searches, and is
    // entered by its name.
    Client().CreateRoom(roomname, options, isPrivate ? Lobby{} : DistributedLobby());
    if (isPrivate) engine::Device::Current().Prefs().SetString("PrivateRoomname", roomname);
}

engine::relay::Properties NetworkManager::SetRoomProperty() {
    Properties table;
    table["gm"] = ModeName();
    table["maxsp"] = std::string("true");
    match::GameStartData* settings = Settings();
    // The quick-play round time has to be written into the settings before RT and GSD are built
    // below, or both would carry the old time.
    if (settings && IsQuickJoin)
        if (services::UpdateChecker* remote = Remote()) settings->SetRoundTime(remote->QuickPlayRoundTime());
    // The setting is multiplied by 60, so a round time of 5 is stored as 300.
    table["RT"] = (settings ? settings->RoundTime() : match::GameStartData{}.roundTime) * 60;
    table["RP"] = 0;
    table["IGS"] = false;
    table["MPR"] = false;
    // The maze is stored only while the maze filter is on. SaveRoomProperty then finds no maze
    // otherwise and keeps the local choice.
    if (lobby::GameManager* store = Store(); store && store->isMazeFilterEnable) table["maze"] = store->Mazename();
    table["GSD"] = settings ? settings->SerializeGameStartData() : match::GameStartData{}.SerializeGameStartData();
    return table;
}

void NetworkManager::SaveRoomProperty() {
    // Copies the room's choices to this device. An entry that is absent or does not hold a string
    // is skipped, and the local value stays.
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!room) return;
    const Properties& props = room->customProperties;
    if (auto it = props.find("maze"); it != props.end())
        if (const auto* name = std::get_if<std::string>(&it->second)) {
            // The name becomes a scene name: only a maze the game ships is taken.
            if (const std::string* maze = match::GameStartData::FindKnownMaze(*name)) {
                if (lobby::GameManager* store = Store()) store->SetMazename(*maze);
            } else {
                foundation::DebugHelper::LogWarning("Unknown maze \"" + *name + "\" in the room", "NetworkManager");
            }
        }
    if (auto it = props.find("GSD"); it != props.end())
        if (const auto* text = std::get_if<std::string>(&it->second)) OnGameStartDataReceived(*text);
    if (auto it = props.find("gm"); it != props.end())
        if (const auto* mode = std::get_if<std::string>(&it->second))
            if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->SetGameMode(*mode);
}

void NetworkManager::SetRoomProperties() {
    const engine::relay::Room* room = Client().CurrentRoom();
    // A room without GSD, such as the clan war room, holds no match settings and is left alone. So
    // is the call made before a room has been joined.
    if (!Client().IsConnected() || !room || !room->customProperties.count("GSD")) return;
    // Starts from a copy of the current table, so the other entries are sent back with the values
    // they have.
    Properties table = room->customProperties;
    match::GameStartData* settings = Settings();
    table["GSD"] = settings ? settings->SerializeGameStartData() : match::GameStartData{}.SerializeGameStartData();
    Client().SetRoomProperties(table);
}

void NetworkManager::OnRemoteConfigValueChanged() {
    // Emptied first, so a region without ranges of its own leaves the list empty and the search
    // goes by mode alone.
    _playerDistributionParams.clear();
    std::string ranges;
    if (services::UpdateChecker* remote = Remote()) {
        switch (SavedRegion()) {
            case 0:
                ranges = remote->KillRoundsRatioToDistributePlayersEurope();
                break;
            case 1:
                ranges = remote->KillRoundsRatioToDistributePlayersUsa();
                break;
            case 2:
                ranges = remote->KillRoundsRatioToDistributePlayersAsia();
                break;
            default:
                break;
        }
    }
    // The expected form is "1-2,3-5": pairs split by commas, with the bounds split by a dash. An
    // empty text gives one empty item, which is skipped.
    for (std::string_view item : Split(ranges, ',')) {
        if (item.empty()) continue;
        const std::vector<std::string_view> bounds = Split(item, '-');
        PlayerDistributionParams range;
        // Reading stops at the first bad item: "1-2,x,3-5" keeps 1-2 and leaves out 3-5. A
        // negative bound counts as bad too, because its sign is taken for the separator.
        if (bounds.size() < 2 || !ParseInt(bounds[0], range.minKillRatio) || !ParseInt(bounds[1], range.maxKillRatio)) {
            foundation::DebugHelper::LogError("Bad skill range \"" + std::string(item) + "\"", "NetworkManager");
            return;
        }
        _playerDistributionParams.push_back(range);
    }
}

std::string NetworkManager::MatchmakingFilter() const {
    const int bucket = SkillBucket();
    std::string filter = "C1 = \"" + ModeName() + "\"";
    for (const PlayerDistributionParams& range : _playerDistributionParams) {
        // Both ends belong to the range, and the first range that fits wins where two overlap. In
        // DeathMatch, bucket 3 with the ranges 1-2 and 3-5 gives: C1 = "DeathMatch" AND C0 BETWEEN
        // 3 AND 5.
        if (range.minKillRatio <= bucket && bucket <= range.maxKillRatio) {
            filter +=
                " AND C0 BETWEEN " + std::to_string(range.minKillRatio) + " AND " + std::to_string(range.maxKillRatio);
            break;
        }
    }
    // A bucket that no range holds is matched on the mode alone.
    return filter;
}

void NetworkManager::JoinRandomRoom() {
    Properties expected{{"gm", ModeName()}};
    // The saved region may have changed since the last read, so the ranges are refreshed before
    // MatchmakingFilter uses them.
    OnRemoteConfigValueChanged();
    services::UpdateChecker* remote = Remote();
    const std::uint8_t size =
        IsQuickJoin ? static_cast<std::uint8_t>(remote ? remote->QuickPlayMaxPlayers()
                                                       : services::UpdateChecker::QuickPlayMaxPlayersCount)
                    : MaxPlayersPerRoom;
    // If no room fits, OnJoinRandomFailed creates a public one in this same lobby, where the next
    // searching player can find it.
    Client().JoinRandomRoom(expected, size, engine::relay::MatchmakingMode::FillRoom, DistributedLobby(),
                            MatchmakingFilter());
}

void NetworkManager::QuickPlay() {
    if (Client().IsConnectedAndReady() && Client().InLobby()) JoinRandomRoom();
}

void NetworkManager::JoinRoomBy(const std::string& roomName, std::function<void()> onRoomFull) {
    // An empty callback does not clear the one stored by an earlier call.
    if (onRoomFull) actionOnRoomfull = std::move(onRoomFull);
    if (!roomName.empty()) JoinByName(roomName);
}

void NetworkManager::JoinByName(const std::string& roomName) {
    // Only a request the client accepted is remembered. OnJoinRoomFailed uses the list to
    // recognise failures of joins by name that were asked for here.
    if (Client().JoinRoom(roomName)) joinsAsked.push_back(roomName);
}

void NetworkManager::LeaveRoom(std::function<void()> roomLeftCallback) {
    // Stored before the request, so it is in place when OnLeftRoom runs it. A callback still
    // waiting from an earlier call is replaced.
    _roomLeftCallback = std::move(roomLeftCallback);
    Client().LeaveRoom();
}

void NetworkManager::JoinInvitedRoom(const std::string& roomName) {
    if (lobby::UIManager* panels = Panels()) SetActive(panels->online_JoinPopupPanel.Get(), false);
    if (Client().InRoom()) {
        // The relay takes a join only from outside a room: the invited room is joined once this
        // one has been left.
        LeaveRoom([roomName] {
            // Leaving takes time, so the manager and the connection are checked again; if either
            // is gone, the invitation lapses.
            NetworkManager* self = Instance.Get().Get();
            if (self && Client().IsConnected()) self->JoinByName(roomName);
        });
        return;
    }
    if (Client().IsConnected()) JoinByName(roomName);
}

void NetworkManager::SetCustomPlayerProperties(const engine::relay::Player& player, const std::string& status) {
    Client().SetPlayerProperties(player.actorNumber, {{"uid", lobby::UserProfileInfo::Uid()}});
}

std::string NetworkManager::GetRandomMazeName(bool considerRemoteSequence) {
    static const char* const kMazes[] = {"canyon", "desert",    "oilrig", "industry", "snow",   "military",
                                         "arabic", "warehouse", "hangar", "dockyard", "venice", "bunker"};
    auto random = [] { return std::string(kMazes[engine::Random::Range(0, 12)]); };
    // Without the remote sequence, each of the twelve mazes is equally likely.
    if (!considerRemoteSequence) return random();
    services::UpdateChecker* remote = Remote();
    const std::string sequence = remote ? remote->QuickPlayMapSequence() : "1,2,3,4,5,6,7,8,9,10,11,12";
    const std::vector<std::string_view> entries = Split(sequence, ',');
    // Split returns at least one entry, so there is one to draw. Repeating a number raises its
    // chance: "3,3,7" gives oilrig twice as often as arabic.
    const std::string_view entry =
        entries[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(entries.size())))];
    int number = 0;
    // The sequence counts from 1 and the table from 0, so 3 means oilrig. An entry that is no
    // number, or lies outside 1 to 12, falls back to an even draw.
    if (ParseInt(entry, number) && number >= 1 && number <= 12) return kMazes[number - 1];
    return random();
}

void NetworkManager::SetRandomMazeWhileQuickJoin() {
    std::string name = GetRandomMazeName(true);
    if (!name.empty()) {
        // Turns the table's name into the form the store uses: "oilrig" becomes "OilrigMaze", and
        // ReturnToMenu adds "Online" to that for the match scene.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        name += "Maze";
        if (lobby::GameManager* store = Store()) store->SetMazename(name);
    }
    // Updates the settings of a room already joined. After a failed random search there is no such
    // room yet, and the maze reaches the new one through SetRoomProperty.
    SetRoomProperties();
}

std::string NetworkManager::GetGameModeFromRoomName(const std::string& roomName) {
    if (roomName.empty()) return {};
    // The search respects case, so "TeamdeathMatch" is not mistaken for "DeathMatch" although that
    // is tried first. A new mode whose name contains another's would have to stand before it.
    for (const char* mode : {"DeathMatch", "SurvivalMatch", "TeamdeathMatch", "HardcoreMode", "FlagMode",
                             "SurvivalBySlotmode", "BombMode"})
        if (roomName.find(mode) != std::string::npos) return mode;
    return {};
}

int NetworkManager::GetNumberofPlayerInRoom() const {
    const engine::relay::Room* room = Client().CurrentRoom();
    return room ? static_cast<int>(room->players.size()) : 0;
}

std::vector<engine::relay::Player> NetworkManager::GetPlayerList() const {
    const engine::relay::Room* room = Client().CurrentRoom();
    return room ? room->players : std::vector<engine::relay::Player>{};
}

std::vector<engine::relay::RoomInfo> NetworkManager::GetRoomList() const { return Client().RoomList(); }

const engine::relay::Player* NetworkManager::GetMasterPlayerInRoom() const {
    const engine::relay::Room* room = Client().CurrentRoom();
    if (!room) return nullptr;
    // The pointer leads into the room's own player list, so use it at once and do not keep it
    // across changes to the room.
    for (const engine::relay::Player& p : room->players)
        if (p.isMasterClient) return &p;
    return nullptr;
}

// ---- NetworkManager: room life ----

void NetworkManager::JoinAnotherRoom() {
    // Leaves the current room after a delay of 2. The manager is looked up again then, since it
    // may be gone by that time.
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [] {
            if (NetworkManager* self = Instance.Get().Get()) self->LeaveRoom();
        },
        2);
}

void NetworkManager::OtherRoomJoinProcess() {
    // The room must have been left before this runs; while still inside one, the call does
    // nothing.
    if (Client().InRoom()) return;
    frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
    auto moveOn = [] {
        NetworkManager* self = Instance.Get().Get();
        if (!self) return;
        // Read when the step runs, behind the loading screen, so it names the scene active at that
        // moment.
        const std::string active = engine::Scenes::ActiveName();
        engine::Device::Current().Scenes().UnloadAsync(active);
        if (frontend::MainMenuManager* menu = Menu(); menu && menu->scoreboardPanel)
            menu->scoreboardPanel->Object().SetActive(false);
        if (lobby::UIManager* panels = Panels(); panels && panels->online_playerListPanel)
            panels->online_playerListPanel->ForGameEndProcess();
        // From here on the search uses the quick-play size, and OnJoinedRoom goes straight to the
        // start of the match.
        self->IsQuickJoin = true;
        // The lobby may not be joined again yet, so the search waits for it in a coroutine.
        self->StartCoroutine(self->JoinRoomOnLobbyJoined());
    };
    if (loading) {
        loading->EnableLoadingScreen(true, moveOn, 0.5f, 0.5f, {}, 9, "");
    } else {
        moveOn();
    }
}

engine::Sequence NetworkManager::JoinRoomOnLobbyJoined() {
    for (;;) {
        // Looks every second frame and has no time limit: the coroutine keeps waiting until the
        // lobby is joined.
        co_await engine::Frames(2);
        if (Client().InLobby()) break;
    }
    if (NetworkManager* self = Instance.Get().Get()) self->JoinRandomRoom();
}

void NetworkManager::UpdateRoundTime(engine::TimeSpan remaining) {
    RelayClient& client = Client();
    const engine::relay::Room* room = client.CurrentRoom();
    const engine::relay::Player* me = client.LocalPlayer();
    // Only the master client writes the time, so the room has one clock rather than one per
    // device.
    if (!client.IsConnected() || !room || !me || !me->isMasterClient) return;
    // Adds up the parts of the time span: 1 h 2 min 5 s gives 3725. Whole days and fractions of a
    // second are not counted.
    const int seconds = remaining.Hours() * 3600 + remaining.Minutes() * 60 + remaining.Seconds();
    match::PhotonPropertiesHelper::SetRoundTimeProperty(seconds);
    if (!IsQuickJoin) return;
    // A quick-play room is offered to others only while a minute or more of the round is left.
    if (seconds < 60 && room->isVisible) {
        // Sent only when the visibility has to change, not on every update: at 59 s the room is
        // hidden, and at 60 s or more it is shown again.
        client.SetRoomVisible(false);
    } else if (seconds >= 60 && !room->isVisible) {
        client.SetRoomVisible(true);
    }
}

void NetworkManager::MakeMeMasterClient() {
    if (const engine::relay::Player* me = Client().LocalPlayer()) Client().SetMasterClient(me->actorNumber);
}

// ---- NetworkManager: relay client events ----

void NetworkManager::OnConnected() {}

void NetworkManager::OnConnectedToMaster() {
    connectedToRelay = true;
    // The same lobby that public rooms are created in and JoinRandomRoom searches; in another one,
    // players would not find each other.
    Client().JoinLobby(DistributedLobby());
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->UsingNetwork(true);
}

void NetworkManager::OnJoinedLobby() {
    // The steps run after a short delay of 0.1, not inside the relay's own callback.
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [] {
            if (NetworkManager* self = Instance.Get().Get()) self->LobbyJoinedSteps();
        },
        0.1f);
}

void NetworkManager::OnLeftLobby() {}

void NetworkManager::OnConnectFailed(engine::relay::DisconnectCause cause) {
    connectedToRelay = false;
    ConnectionFailedSteps();
}

void NetworkManager::OnDisconnected(engine::relay::DisconnectCause cause) {
    connectedToRelay = false;
    // Requests from the lost connection get no answer any more and must not be matched with a
    // failure on the next one.
    joinsAsked.clear();
    DisconnectionSteps();
}

void NetworkManager::OnCreatedRoom() {}

void NetworkManager::OnCreateRoomFailed(int code, const std::string& message) {
    roomname.clear();
    // A taken name is tried again with the time of the retry.
    if (PrivateRoomChosen()) {
        // CreateRoom builds a new name from the current time, which differs from the refused one.
        // The chosen room type decides which kind is tried again.
        CreatePrivateRoom();
    } else {
        CreatePublicRoom();
    }
}

void NetworkManager::OnJoinedRoom() {
    joinsAsked.clear();  // the relay drops the asks still open once we are in a room
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->chatPanel) menu->chatPanel->CloseChat(false);
    gameIsGoingToStartAlreadyCalled = false;
    lobby::UIManager* panels = Panels();
    lobby::OnlinePlayerListPanel* waitingRoom = panels ? panels->online_playerListPanel.Get() : nullptr;
    const engine::relay::Player* me = Client().LocalPlayer();
    const bool clanWar = InClanRoom();
    // Called for ordinary rooms too, with false, so the look of an earlier clan war room does not
    // stay on.
    if (waitingRoom) waitingRoom->ShowAsClanWarRoom(clanWar);
    if (clanWar) {
        // The clan war room holds no match settings: the members gather in the waiting room,
        // whatever way of play brought the device online.
        IsQuickJoin = false;
        IsPlay = false;
        HideOnlineScreens(true);
        if (menu && menu->inGamePlayui) menu->inGamePlayui->Object().SetActive(false);
        SetCreateButtonInteractable(false);
        if (waitingRoom) waitingRoom->OnEnableInUI();
        if (me) SetCustomPlayerProperties(*me, "");
        return;
    }
    // Takes over the maze, the settings and the mode before any of the paths below opens the
    // waiting room or starts the match.
    SaveRoomProperty();
    HideOnlineScreens(true);
    if (menu && menu->inGamePlayui) menu->inGamePlayui->Object().SetActive(false);
    SetCreateButtonInteractable(false);
    // Quick join skips the waiting room and begins the start process straight away.
    if (IsQuickJoin) {
        if (me) SetCustomPlayerProperties(*me, "");
        if (waitingRoom) waitingRoom->ForGameStartProcess();
        return;
    }
    if (IsPlay) {
        if (waitingRoom) waitingRoom->OnEnableInUI();
    } else {
        const int minimum = waitingRoom ? waitingRoom->MinPlayerTostartGame : 2;
        // Enough players opens the waiting room. With a minimum of 2, the master alone in a
        // private room gets the invite list instead, and a lone player in a public room still gets
        // the waiting room.
        if (GetNumberofPlayerInRoom() >= minimum) {
            if (waitingRoom) waitingRoom->OnEnableInUI();
        } else if (PrivateRoomChosen() && me && me->isMasterClient) {
            // Alone in a private room: the friends to invite, behind a short fade.
            auto invite = [] {
                if (lobby::UIManager* ui = Panels()) SetActive(ui->online_InviteFriendListPanel.Get(), true);
            };
            if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get()) {
                loading->TransitPanel(invite, 0.1f, 0.5f, {});
            } else {
                invite();
            }
        } else if (waitingRoom) {
            waitingRoom->OnEnableInUI();
        }
    }
    if (me) SetCustomPlayerProperties(*me, "");
}

void NetworkManager::OnLeftRoom() {
    // The member is emptied before the call, so the callback runs once, and a callback that leaves
    // a room again can store a new one without losing it.
    if (std::function<void()> callback = std::exchange(_roomLeftCallback, {})) callback();
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) controller->LeftRoom();
    if (match::PhotonPlayerInstantiation* spawner = match::PhotonPlayerInstantiation::Instance.Get().Get())
        spawner->LeftRoom();
}

void NetworkManager::OnJoinRoomFailed(int code, const std::string& message) {
    const auto asked = std::find(joinsAsked.begin(), joinsAsked.end(), Client().FailedJoinName());
    // A failure for a name that is not on the list was not asked for through JoinByName, or was
    // already settled, and is ignored.
    if (asked == joinsAsked.end()) return;
    joinsAsked.erase(asked);
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    if (prefs.HasKey("PrivateRoomname")) prefs.DeleteKey("PrivateRoomname");
    // The text is compared exactly. Any other failure ends here, with the stored private room name
    // removed but the connection kept.
    if (message != "Game full") return;
    if (frontend::MainMenuManager* menu = Menu(); menu && menu->errorPopup)
        menu->errorPopup->OpenErrorPopup("roomFull");
    // Counts as a chosen exit, so the player sees the room-full message without the disconnect
    // popup on top.
    DisconnectPhoton();
}

void NetworkManager::OnJoinRandomFailed(int code, const std::string& message) {
    // The maze is chosen first because CreatePublicRoom writes the stored name into the new room's
    // properties.
    if (IsQuickJoin || IsPlay) SetRandomMazeWhileQuickJoin();
    CreatePublicRoom();
}

void NetworkManager::OnMasterClientSwitched(const engine::relay::Player& newMaster) {
    if (match::PhotonPlayerInstantiation* spawner = match::PhotonPlayerInstantiation::Instance.Get().Get())
        spawner->MasterClientBadlayo();
    const engine::relay::Player* me = Client().LocalPlayer();
    lobby::UIManager* panels = Panels();
    // Every device in the room gets this event, but only the new master, and only with the waiting
    // room on screen, takes over there.
    if (Client().IsConnected() && me && me->actorNumber == newMaster.actorNumber && panels &&
        panels->online_playerListPanel && panels->online_playerListPanel->Object().ActiveInHierarchy())
        panels->online_playerListPanel->BecameNewMasterClient();
    foundation::DebugHelper::LogError("New Master client is : " + newMaster.nickName);
}

void NetworkManager::OnRoomListUpdate(const std::vector<engine::relay::RoomInfo>& rooms) {}

void NetworkManager::OnRoomPropertiesUpdate(const engine::relay::Properties& changed) {}

void NetworkManager::OnCustomAuthenticationFailed(const std::string& message) {}

void NetworkManager::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) {}

// ---- NetworkManager: the steps ----

void NetworkManager::LobbyJoinedSteps() {
    SendFriendsStatusRequestToPhoton();
    foundation::DataManager* progress = Progress();
    // Without saved progress the name is empty, which SetPlayerName turns into a single space.
    SetPlayerName(progress ? progress->Gamedata().playerProfile.playerName : std::string());
    frontend::MainMenuManager* menu = Menu();
    const bool scoreboardShown = menu && menu->scoreboardPanel && menu->scoreboardPanel->Object().ActiveInHierarchy();
    // The clan room may be joined again before these steps run: its waiting room stays in front.
    const bool clanWar = InClanRoom();
    if (menu && !scoreboardShown && !clanWar) menu->OnlineMultiplayerButtonFader();
    if (menu) {
        menu->DisableInUi();
        if (menu->missionPanelUi) menu->missionPanelUi->DisableInUi();
    }
    // Quick join and play go on to a room through the actions at the end, so the create and join
    // screen is left closed for them.
    if (!IsQuickJoin && !IsPlay) {
        StartCoroutine(WaitTillPrefabLoads());
        if (lobby::UIManager* panels = Panels(); panels && panels->online_CreateJoinPanel && !clanWar)
            panels->online_CreateJoinPanel->EnableInUi();
    }
    SetCreateButtonInteractable(!clanWar);
    if (menu)
        for (std::size_t i = 0; i < 2 && i < menu->mainmenuPanels.size(); ++i)
            if (engine::SceneObject* panel = menu->mainmenuPanels[i].Get()) panel->SetActive(false);
    // Each action is taken out before it runs, so joining the lobby again later, for example after
    // leaving a room, does not repeat it. An action may also store a new one for next time.
    if (std::function<void()> action = std::exchange(JoinedButtonAction, {})) action();
    if (std::function<void()> action = std::exchange(QuickJoinButtonAction, {})) action();
}

void NetworkManager::ConnectionFailedSteps() {
    // The mode screen is not closed here, unlike on a room join.
    HideOnlineScreens(false);
    if (lobby::UIManager* panels = Panels(); panels && panels->online_playerListPanel)
        panels->online_playerListPanel->DisableInUi();
    if (frontend::StartGameUI* start = frontend::StartGameUI::Instance.Get().Get())
        start->EnableLoadingScreen(false, {}, 0.5f, 0.5f);
    // A silent return to the menu after a long wait reads as a broken button: say why.
    if (frontend::MainMenuManager* menu = Menu(); menu && menu->errorPopup)
        menu->errorPopup->OpenErrorPopup(kRelayUnreachableTerm);
}

void NetworkManager::DisconnectionSteps() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->chatPanel) menu->chatPanel->CloseChat(true);
    // Subscribed before ReturnToMenu starts, since that may load the menu without waiting. A
    // handler added later could miss the load, and the loading screen would stay up.
    SubscribeSceneLoaded();
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    scenes.sceneUnloaded.Add(this, &NetworkManager::UnloadScene);
    if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get())
        loading->EnableLoadingScreen(true, {}, 0.1f, 2, {}, 9, "");
    StartCoroutine(ReturnToMenu());
    // Both this line and the call to the menu read the flag, so it is reset after them. A lost
    // connection opens the popup; an exit through DisconnectPhoton does not.
    if (!isExitedFromOnline) openDisconnectPopup = true;
    if (menu) menu->Trahimam(!isExitedFromOnline);
    isExitedFromOnline = false;
    if (menu && menu->inGamePlayui) menu->inGamePlayui->OnDisconnected();
}

engine::Sequence NetworkManager::ReturnToMenu() {
    lobby::GameManager* store = Store();
    // The stored maze must still be the one of the match: "OilrigMaze" gives "OilrigMazeOnline".
    // If another scene is active, nothing is unloaded and the menu loads directly.
    const std::string onlineScene = (store ? store->Mazename() : std::string()) + "Online";
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    if (scenes.ActiveName() == onlineScene) {
        // The unload may return no operation, in which case there is nothing to wait for.
        // Otherwise the menu is loaded only once the match scene is gone.
        std::shared_ptr<engine::AsyncOperation> unload = scenes.UnloadAsync(onlineScene);
        while (unload && !unload->isDone) co_await engine::NextFrame();
    }
    engine::Scenes::Load("Mainmenu");
}

void NetworkManager::SubscribeSceneLoaded() {
    engine::Device::Current().Scenes().sceneLoaded.Add(this, &NetworkManager::LoadScene);
}

void NetworkManager::LoadScene(engine::Scene& scene) {
    // The handler serves a single load and takes itself off, so later scene changes do not touch
    // the loading screen.
    engine::Device::Current().Scenes().sceneLoaded.Remove(this, &NetworkManager::LoadScene);
    StartCoroutine(WaitForSceneLoaded());
}

engine::Sequence NetworkManager::WaitForSceneLoaded() {
    // Gives the new scene a second before it is uncovered. The loading screen is looked up after
    // the wait, as it may have been closed or replaced by then.
    co_await engine::Seconds(1);
    frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get();
    if (loading && loading->loadingPanel && loading->loadingPanel->Object().ActiveInHierarchy())
        loading->EnableLoadingScreen(false, {}, 0, 0, {}, -1, "");
}

void NetworkManager::UnloadScene(engine::Scene& scene) {
    engine::Device::Current().Scenes().sceneUnloaded.Remove(this, &NetworkManager::UnloadScene);
}

// ---- PhotonLauncher ----

void PhotonLauncher::Connect(int regionCode) {
    RelayClient& client = Client();
    // An open connection needs no sign-in, so a random room is asked for directly.
    if (client.IsConnected()) {
        // Kept as it was: no expectations at all, not even the lobby's filter.
        client.JoinRandomRoom({}, 0, engine::relay::MatchmakingMode::FillRoom, Lobby{}, "");
        return;
    }
    if (PhotonLauncher* launcher = Instance.Get().Get())
        launcher->AuthenticateUser(regionCode);
    else
        Refused(engine::relay::DisconnectCause::ServerUnreachable);
}

void PhotonLauncher::AuthenticateUser(int regionCode) {
    // Replaced before the connection attempt, so the placeholder value is not sent on as a region.
    if (regionCode == kRegionNone) regionCode = SavedRegion();
    RelayClient& client = Client();
    // An attempt under way answers for itself.
    if (client.IsConnecting()) return;
    if (!services::MyFB::IsLoggedIn()) {
        // No user id at all: one left by an earlier login would come with a ticket that has run out,
        // and the server would refuse the connection.
        client.SetAuthValues({});
        // A false result means the attempt did not begin, so no relay event will follow and the
        // failure has to be reported here.
        if (!client.ConnectToRegion(regionCode, gameVersion))
            Refused(engine::relay::DisconnectCause::ServerUnreachable);
        return;
    }
    const services::MyFB::AccessToken token = services::MyFB::CurrentAccessToken();
    // A player who is logged in but lacks a user id or token is refused, not connected as a guest.
    if (token.userId.empty() || token.tokenString.empty()) {
        foundation::DebugHelper::LogError("Token Userid And Token String Is Not Available...");
        Refused(engine::relay::DisconnectCause::AuthenticationFailed);
        return;
    }
    if (!client.ConnectToRegion(regionCode, gameVersion)) {
        Refused(engine::relay::DisconnectCause::ServerUnreachable);
        return;
    }
    // The server takes the user id only with the account service's short-lived ticket for it,
    // never the sign-in token itself.
    client.SetAuthValues(
        {.type = engine::relay::AuthType::Social, .userId = token.userId, .ticket = services::MyFB::RelayTicket()});
}

void PhotonLauncher::Refused(engine::relay::DisconnectCause cause) {
    // Whoever asked covered the menu for the connection: the failure's steps uncover it and say why,
    // as for an attempt that the server did not answer.
    if (NetworkManager* network = NetworkManager::Instance.Get().Get()) network->OnConnectFailed(cause);
}

// ---- NetworkManagerEventRegister ----

void NetworkManagerEventRegister::RegisterMethods() {
    NetworkManager* relay = NetworkManager::Instance.Get().Get();
    match::DataManager* holder = match::DataManager::Instance.Get().Get();
    // Both ends must exist. If one is missing, the flag stays unset and UnRegisterMethods has
    // nothing to undo.
    if (!relay || !holder) return;
    // Carries the settings text that SaveRoomProperty reads from a joined room to the match data.
    relay->gameStartDataReceived.Add(holder, &match::DataManager::OnGameStartDataReceived);
    _registered = true;
}

void NetworkManagerEventRegister::UnRegisterMethods() {
    if (!_registered) return;
    NetworkManager* relay = NetworkManager::Instance.Get().Get();
    match::DataManager* holder = match::DataManager::Instance.Get().Get();
    // Either object may already be gone when this runs, for example while a scene closes, so both
    // are checked again.
    if (relay && holder) relay->gameStartDataReceived.Remove(holder, &match::DataManager::OnGameStartDataReceived);
}

}  // namespace net
