/*
 * Carries lobby players' names and readiness between devices, shows them in the player list, and
 * names the avatars once the match scene has loaded. A LobbyPlayer adds its row through the
 * LobbyManager singleton; the local one then sends the saved name to the server, which spreads it
 * as a synced value. The list numbers the rows, drives the ready button and lights, and reports
 * its size back for the advertisement. PlayerLobbyHook gathers avatars and names as players load
 * and applies them when the expected number has arrived or its time runs out. Its tallies restart
 * whenever the lobby scene loads.
 */
#include "game/net/lobby_player.h"

#include <algorithm>
#include <array>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/atlas.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_start_data.h"
#include "game/net/lobby_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"

namespace net {

namespace {

constexpr const char* kPlayerListAtlas = "GUI/MultiPlayer/PlayerList";
constexpr const char* kLobbySceneName = "LobbyScene";
// Delays in seconds. The first two add up: the local player's name goes out about 0.3 s after it
// enters the lobby.
constexpr float kReadyDelay = 0.2f;
constexpr float kNameDelay = 0.1f;
constexpr float kNamesDelay = 2;
/// The colour of the count lights for 1 to 8 players.
constexpr std::array<const char*, 8> kLightColours{"red",  "pink",  "orange", "yellow",
                                                   "blue", "lblue", "lgreen", "green"};

// Empty when no data manager exists.
std::string SavedPlayerName() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    return data ? data->Gamedata().playerProfile.playerName : std::string();
}

lobby::LANPlayerListPanel* PlayerListPanel() {
    lobby::UIManager* ui = lobby::UIManager::Instance.Get().Get();
    return ui ? ui->lan_PlayerListPanel.Get() : nullptr;
}

// Null without a lobby manager, or before LobbyManagerEventRegister has linked the list.
LobbyPlayerList* ListOfLobby() {
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    return lobbyManager ? lobbyManager->lobbyPlayerList.Get() : nullptr;
}

}  // namespace

// ---- LobbyPlayer ----

LobbyPlayer::LobbyPlayer() { OnMessage("SetNumber", &LobbyPlayer::SetNumber); }

void LobbyPlayer::OnClientEnterLobby() {
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    if (lobbyManager) {
        lobbyManager->AddPlayer(Object(), isLocalPlayer());
        // The sequence is tied to the lobby manager's object, not to this one, so UpdatePlayerName
        // has to test for itself whether this player still exists.
        engine::Timing::Run(UpdatePlayerName()).CancelWith(lobbyManager->Object());
    }
    // The name may have arrived with the initial state, which stores it without touching the
    // label; this shows it.
    OnMyName(_playerName);
}

void LobbyPlayer::OnClientExitLobby() {
    // The row stays until its object goes.
}

void LobbyPlayer::OnClientReady(bool ready) {
    // The rows show no ready mark; the host's Play button is the lobby's only gate.
}

// OnMyName and the countdown call read this flag, so until it is set the player is treated as
// someone else's.
void LobbyPlayer::OnStartLocalPlayer() { _isLocalPlayer = true; }

void LobbyPlayer::OnDestroy() {
    // The list is reached through the lobby manager, which may already be gone when a scene is
    // torn down.
    if (LobbyPlayerList* list = ListOfLobby()) list->RemovePlayer(Object());
}

bool LobbyPlayer::OnSerialize(engine::net::Writer& writer, bool initialState) {
    const bool lobbyState = LanLobbyPlayer::OnSerialize(writer, initialState);
    // The initial state is the base part followed by the name, with no mask. OnDeserialize must
    // read exactly this order.
    if (initialState) {
        writer.Text(_playerName);
        return true;
    }
    // An update carries a mask after the base part, written even when it is 0 because the reader
    // expects it. With the name unchanged, the mask is 0, no text follows, and the result is
    // whatever the base class reported.
    const std::uint32_t mask = syncVarDirtyBits() & kPlayerNameBit;
    writer.Packed(mask);
    if (mask & kPlayerNameBit) writer.Text(_playerName);
    return lobbyState || mask != 0;
}

void LobbyPlayer::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    LanLobbyPlayer::OnDeserialize(reader, initialState);
    if (initialState) {
        // Read into a local first, so a failed read leaves the stored name as it was.
        std::string name = reader.Text();
        if (reader.Ok()) _playerName = std::move(name);
        return;
    }
    const std::uint32_t mask = reader.Packed();
    if (!reader.Ok() || !(mask & kPlayerNameBit)) return;
    std::string name = reader.Text();
    // On a client the hook takes the place of the store.
    if (reader.Ok()) OnMyName(name);
}

void LobbyPlayer::CallCmdNameChanged(const std::string& nameToSend) {
    // On the server the name is set directly; elsewhere it travels as a command and arrives in
    // CmdNameChanged.
    if (isServer()) {
        SetPlayerNameOnServer(nameToSend);
        return;
    }
    cmdNameChanged.Send(*this, nameToSend);
}

void LobbyPlayer::CallRpcUpdateCountdown() { rpcUpdateCountdown.Send(*this); }

void LobbyPlayer::CallRpcUpdateGameStartData(const std::string& gameStartData) {
    rpcUpdateGameStartData.Send(*this, gameStartData);
}

void LobbyPlayer::CmdNameChanged(const std::string& nameToSend) { SetPlayerNameOnServer(nameToSend); }

void LobbyPlayer::SetPlayerNameOnServer(const std::string& name) {
    const std::string before = _playerName;
    // On the host the hook runs first, as on every client.
    if (engine::lan::LanServer::Of(engine::Device::Current()).localClientActive() && !syncVarHookGuard) {
        // The guard keeps the hook from being entered again if it leads back here.
        syncVarHookGuard = true;
        OnMyName(name);
        syncVarHookGuard = false;
    }
    // For the host's own player the hook returns without storing, so this line is what stores the
    // name. For another player going from "Ann" to "Bob" the hook has already stored "Bob", yet
    // before is still "Ann" and the change is marked.
    _playerName = name;
    // Compared with the name before the hook, which may have stored it already: the clients must
    // still hear of the change.
    if (before != name) SetDirtyBit(kPlayerNameBit);
}

void LobbyPlayer::RpcUpdateCountdown() {
    // The call arrives for each lobby player in turn; a device answers the one for its own player,
    // and answers it once, so the scene change is not announced again.
    if (!_isLocalPlayer || _isCalledOnce) return;
    _isCalledOnce = true;
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    if (!lobbyManager) return;
    engine::Ref<LobbyPlayer> self(*this);
    // The action runs later, when a handler of the event chooses, so it holds a Ref and looks the
    // lobby manager up again.
    lobbyManager->OnGameIsGoingToStart([self] {
        // Only the host moves the game on; the others follow its scene change.
        if (!self || !self->isServer() || !self->_isLocalPlayer) return;
        if (LobbyManager* held = LobbyManager::s_Singleton.Get().Get()) held->ServerChangeScene(held->playScene);
    });
}

void LobbyPlayer::RpcUpdateGameStartData(const std::string& gameStartData) {
    // The maze name becomes a scene name and a resource path: only one of the game's own mazes is
    // taken, and settings that do not read are dropped whole.
    try {
        // The parsed copy serves the check alone; the handlers receive the original text and read
        // it themselves.
        const match::GameStartData received = match::GameStartData::DeserializeGameStartData(gameStartData);
        if (!match::GameStartData::FindKnownMaze(received.mazeName)) {
            foundation::DebugHelper::LogWarning("Match settings with an unknown maze dropped");
            return;
        }
    } catch (const std::exception&) {
        foundation::DebugHelper::LogWarning("Match settings that do not read dropped");
        return;
    }
    if (LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get())
        lobbyManager->GameStartDataReceived(gameStartData);
}

void LobbyPlayer::OnMyName(const std::string& newName) {
    // The local player's label is filled from the saved profile in UpdatePlayerName, so a name
    // coming back from the server must not overwrite it.
    if (_isLocalPlayer) return;
    _playerName = newName;
    if (playerNameText) playerNameText->text = newName;
}

void LobbyPlayer::OnNameChanged(const std::string& text) {
    // The text field can report changes on any row, but only the device's own player may send its
    // name.
    if (_isLocalPlayer) CallCmdNameChanged(text);
}

void LobbyPlayer::OnReadyClicked() { SendReadyToBeginMessage(); }

void LobbyPlayer::SetNumber(int number) {
    if (playerNumber) playerNumber->text = std::to_string(number);
}

engine::Sequence LobbyPlayer::UpdatePlayerName() {
    // Taken before the first wait and tested after each one: the object can be destroyed while the
    // sequence sleeps, and its members must not be touched then.
    engine::Ref<LobbyPlayer> self(*this);
    co_await engine::Seconds(kReadyDelay);
    if (!self) co_return;
    if (_isLocalPlayer) {
        // A client is ready by itself; the host only through its Play button.
        if (!engine::lan::LanServer::Of(engine::Device::Current()).active()) SendReadyToBeginMessage();
        co_await engine::Seconds(kNameDelay);
        if (!self) co_return;
        if (playerNameText) playerNameText->text = SavedPlayerName();
    }
    if (isLocalPlayer()) CallCmdNameChanged(SavedPlayerName());
}

// ---- LobbyPlayerList ----

void LobbyPlayerList::OnEnable() {
    // The lights stay hidden until CircleSprite has given them their sprites.
    if (colorLight && colorLight->ActiveSelf()) colorLight->SetActive(false);
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        gameDataLoad = atlases->LoadAtlasAtPath(kPlayerListAtlas);
    ClearList();
}

void LobbyPlayerList::OnDisable() {
    if (foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get())
        if (gameDataLoad) atlases->RemoveAtlas(kPlayerListAtlas);
    // Cleared so that CircleSprite does not take sprites from a released atlas.
    gameDataLoad = nullptr;
}

void LobbyPlayerList::AddPlayer(engine::SceneObject& row, bool local, bool count) {
    // A row already in the list is ignored, so it is neither numbered nor reported twice.
    for (const auto& held : _players)
        if (held.Get() == &row) return;
    _players.emplace_back(row);
    // With a minimum of 2, the first row leaves the button alone and the second enables it.
    if (static_cast<float>(_players.size()) >= MinPlayersToJoin())
        if (lobby::LANPlayerListPanel* panel = PlayerListPanel()) panel->EnableReadyButton(true);
    Renumber();
    // The device's own row is not reported by itself, but it is part of the total passed on: one
    // local and two others give 3.
    if (!local && count)
        if (LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get())
            lobbyManager->PlayerConnectedOrDisconnected(static_cast<int>(_players.size()));
    // Comes last and is optional: a row counts even when there is no list on screen to hold it.
    if (playerList && playerList->content) row.GetTransform().SetParent(&playerList->content->GetTransform(), false);
}

void LobbyPlayerList::RemovePlayer(engine::SceneObject& row) {
    // Drops rows whose objects have already gone along with the one named, so the size used below
    // counts neither.
    std::erase_if(_players,
                  [&row](const engine::Ref<engine::SceneObject>& held) { return !held || held.Get() == &row; });
    if (static_cast<float>(_players.size()) < MinPlayersToJoin())
        if (lobby::LANPlayerListPanel* panel = PlayerListPanel()) panel->EnableReadyButton(false);
    // Reported after the erase, so the advertised count no longer includes the leaver.
    if (LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get())
        lobbyManager->PlayerConnectedOrDisconnected(static_cast<int>(_players.size()));
    Renumber();
}

void LobbyPlayerList::Renumber() {
    int number = 0;
    for (const auto& held : _players) {
        engine::SceneObject* row = held.Get();
        // Numbers follow the order of joining, starting at 1. A row whose object is gone still
        // uses up its number.
        ++number;
        if (row) row->SendMessage("SetNumber", number);
        // Called with rising numbers, so the last call decides the look: with three rows the first
        // three lights end up orange and the rest white.
        LightCircleImage(number);
    }
}

bool LobbyPlayerList::EnoughPlayersToStart() const {
    // Counts rows that still exist, whereas the size of _players may include ones already
    // destroyed.
    const auto rows = std::count_if(_players.begin(), _players.end(), [](const auto& row) { return bool(row); });
    return static_cast<float>(rows) >= MinPlayersToJoin();
}

float LobbyPlayerList::MinPlayersToJoin() {
    foundation::DataManager* data = foundation::DataManager::Instance.Get().Get();
    // Without a data manager two players are enough.
    return data ? data->minPlayersToJoinInLan : 2.f;
}

void LobbyPlayerList::ClearList() {
    if (!playerList || !playerList->content) return;
    engine::Transform& content = playerList->content->GetTransform();
    // Going from the last child to the first keeps the remaining indices valid if a child leaves
    // the list as it is destroyed.
    for (int i = content.ChildCount() - 1; i >= 0; --i) engine::Destroy(content.GetChild(i).Object());
}

void LobbyPlayerList::LightCircleImage(int n) {
    // There are colours for 1 to 8 only. A ninth row changes nothing, so the lights keep the green
    // of the eighth.
    if (n < 1 || n > static_cast<int>(kLightColours.size())) return;
    CircleSprite(n, kLightColours[static_cast<std::size_t>(n - 1)], "white");
}

void LobbyPlayerList::CircleSprite(int n, const std::string& colourSprite, const std::string& offSprite) {
    for (std::size_t i = 0; i < lightImage.size(); ++i) {
        engine::Image* light = lightImage[i].Get();
        if (!light || !gameDataLoad) continue;
        // Lights with an index below n share one colour: for n = 2, lights 0 and 1 turn pink and
        // the others take offSprite.
        gameDataLoad->AssignSprite(*light, static_cast<int>(i) < n ? colourSprite : offSprite);
    }
    if (colorLight && !colorLight->ActiveSelf()) colorLight->SetActive(true);
}

// ---- LobbyPlayerInGame ----

LobbyPlayerInGame::LobbyPlayerInGame() { OnMessage("SetNumber", &LobbyPlayerInGame::SetNumber); }

void LobbyPlayerInGame::OnEnable() {
    OnReadyClicked(false);
    if (playerNo) playerNo->text.clear();
}

void LobbyPlayerInGame::Start() {
    // The button serves as a display of the ready state and cannot be clicked.
    if (readyButton) readyButton->interactable = false;
}

void LobbyPlayerInGame::OnDestroy() {
    if (LobbyPlayerList* list = ListOfLobby()) list->RemovePlayer(Object());
}

void LobbyPlayerInGame::OnReadyClicked(bool ready) {
    if (!readyButton) return;
    foundation::AtlasManager* atlases = foundation::AtlasManager::Instance.Get().Get();
    // Without the atlas the sprite stays as it is, but the label below still changes.
    foundation::Atlas* atlas = atlases ? atlases->GetAtlasRefernce(kPlayerListAtlas) : nullptr;
    if (auto* image = readyButton->GetComponent<engine::Image>(); image && atlas)
        atlas->AssignSprite(*image, ready ? readySprite : notReadySprite);
    engine::Transform& button = readyButton->GetTransform();
    // The label is expected on the button's first child.
    if (button.ChildCount() > 0)
        if (auto* label = button.GetChild(0).Object().GetComponent<engine::Text>())
            label->text = ready ? "Ready" : "Not Ready";
}

void LobbyPlayerInGame::SetNumber(int number) {
    if (playerNo) playerNo->text = std::to_string(number);
}

// ---- PlayerLobbyHook ----

void PlayerLobbyHook::Awake() {
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    scenes.sceneLoaded.Remove(this, &PlayerLobbyHook::OnSceneLoaded);
    // Subscribed after a removal, so the handler is held once; OnDestroy takes it off because the
    // scene manager outlives this object.
    scenes.sceneLoaded.Add(this, &PlayerLobbyHook::OnSceneLoaded);
}

void PlayerLobbyHook::OnDestroy() { engine::Device::Current().Scenes().sceneLoaded.RemoveAll(this); }

void PlayerLobbyHook::OnLobbyServerSceneLoadedForPlayer(LobbyManager& manager, engine::SceneObject& lobbyPlayer,
                                                        engine::SceneObject& gamePlayer) {
    auto* lobby = lobbyPlayer.GetComponent<LobbyPlayer>();
    // An object without a LobbyPlayer is not counted.
    if (!lobby) return;
    // The first arrival starts the time limit, so one player who fails to load cannot hold up the
    // names for good.
    if (count == 0) {
        timeOutSeconds = manager.timeOutForInitializationMessage;
        _timeout = engine::Timing::Run(InitializationTimeout()).CancelWith(Object());
    }
    ++count;
    player::PlayerId* id = nullptr;
    // The player manager's own id is preferred; otherwise the children are searched, inactive ones
    // included.
    if (auto* playerManager = gamePlayer.GetComponent<player::PlayerManager>()) id = playerManager->playerId.Get();
    if (!id) id = gamePlayer.GetComponentInChildren<player::PlayerId>(true);
    // Stored even when null, so that players and playerNames keep matching indices.
    players.emplace_back(id);
    playerNames.push_back(lobby->playerName());
    if (id) gamePlayer.SetName(id->PlayerName());
    // totalReadyplayer is filled by the lobby manager before the scene change. If it is 3, the
    // third arrival starts the naming; if only two arrive, InitializationTimeout does.
    if (totalReadyplayer == count) engine::Timing::Run(CallInitialization()).CancelWith(Object());
}

engine::Sequence PlayerLobbyHook::CallInitialization() {
    engine::Ref<PlayerLobbyHook> self(*this);
    // The time limit is ended and the flag set before the wait, so the naming is not started a
    // second time meanwhile.
    _timeout.Kill();
    _initializationCalled = true;
    co_await engine::Seconds(kNamesDelay);
    for (std::size_t i = 0;; ++i) {
        if (!self) co_return;
        // Both sizes are read again each round, because loading the lobby scene can empty the
        // lists between frames.
        if (i >= players.size() || i >= playerNames.size()) break;
        // A player who left during the wait has no avatar left to name.
        player::PlayerId* id = players[i].Get();
        if (!id) continue;
        id->SetPlayerName(playerNames[i]);
        // Names go out one per frame, not all at once.
        co_await engine::NextFrame();
    }
    _initializationCalled = false;
}

engine::Sequence PlayerLobbyHook::InitializationTimeout() {
    engine::Ref<PlayerLobbyHook> self(*this);
    // Waits in steps of one second, so a limit of 10 means ten waits, with a check after each that
    // the hook still exists.
    for (int second = 0; second < timeOutSeconds; ++second) {
        co_await engine::Seconds(1);
        if (!self) co_return;
    }
    if (!_initializationCalled) engine::Timing::Run(CallInitialization()).CancelWith(Object());
}

void PlayerLobbyHook::OnSceneLoaded(engine::Scene& scene) {
    // Other scenes must not reset the tallies: totalReadyplayer is set in the lobby and still
    // needed after the play scene has loaded.
    if (scene.Name() != kLobbySceneName) return;
    players.clear();
    playerNames.clear();
    count = 0;
    totalReadyplayer = 0;
    _initializationCalled = false;
}

// ---- LobbyPlayerEventRegister ----

void LobbyPlayerEventRegister::Start() {
    auto* lobbyPlayer = GetComponent<LobbyPlayer>();
    lobby::LANPlayerListPanel* panel = PlayerListPanel();
    // The panel's button is one per device, so only the device's own player listens to it.
    if (lobbyPlayer && panel && lobbyPlayer->IsLocalPlayer())
        panel->OnReadyButtonClicked.Add(lobbyPlayer, &LobbyPlayer::OnReadyClicked);
    _registered = true;
}

void LobbyPlayerEventRegister::OnDestroy() {
    // Nothing was subscribed if Start never ran.
    if (!_registered) return;
    auto* lobbyPlayer = GetComponent<LobbyPlayer>();
    lobby::LANPlayerListPanel* panel = PlayerListPanel();
    if (lobbyPlayer && panel) panel->OnReadyButtonClicked.Remove(lobbyPlayer, &LobbyPlayer::OnReadyClicked);
}

}  // namespace net
