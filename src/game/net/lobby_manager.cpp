/*
 * Drives the LAN lobby on host and client: panels ask for a start, stop or join, some of it
 * delayed by timers, and the LAN layer's callbacks are passed on as events. The singleton settled
 * in OnEnable is how lobby players and the event register find the lobby. The discovery component
 * carries the advertisement, whose text is built from the match data holder before hosting and
 * again when the player count changes. Once the occupied slots are all ready, the host sends the
 * settings first and the start calls after them. LobbyManagerEventRegister must start while the
 * singleton exists, or it subscribes nothing.
 */
#include "game/net/lobby_manager.h"

#include <algorithm>

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/prefab_manager.h"
#include "game/net/lobby_player.h"
#include "game/net/network_discovery.h"
#include "game/player/player_manager.h"

namespace net {

namespace {

// Each id goes both into the template's identity and into the client's registration, so the two
// uses must stay equal.
constexpr const char* kPlayerAssetId = "PlayerPrefab";
constexpr const char* kBotAssetId = "AiPrefab";
// Delays in seconds. Stopping waits the same time for host and client; joining waits half of it.
constexpr float kStopDelay = 1;
constexpr float kClientStartDelay = 0.5f;
constexpr float kInfoPanelSeconds = 4;

// Narrows the range from both ends: "\t ab \n" has size 6, from stops at 2 and to at 4, giving
// "ab". For blank text from reaches the end, the second loop does not run, and the result is
// empty.
std::string Trimmed(const std::string& text) {
    // A fixed set of characters keeps the result independent of the locale, which std::isspace
    // would not.
    const auto space = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    std::size_t from = 0, to = text.size();
    while (from < to && space(static_cast<unsigned char>(text[from]))) ++from;
    while (to > from && space(static_cast<unsigned char>(text[to - 1]))) --to;
    return text.substr(from, to - from);
}

/// The template's network identity under `assetId`, added when it has none.
void MarkNetworked(engine::SceneObject& objectTemplate, const std::string& assetId) {
    auto* identity = objectTemplate.GetComponent<engine::lan::NetIdentity>();
    // An identity already on the template is kept and only its id and authority are overwritten.
    // The change is made on the template itself, not on a copy.
    if (!identity) identity = &objectTemplate.AddComponent<engine::lan::NetIdentity>();
    identity->assetId = assetId;
    identity->localPlayerAuthority = true;
}

// Null while no UI manager exists, so callers test it before reaching for a panel.
lobby::UIManager* Panels() { return lobby::UIManager::Instance.Get().Get(); }

}  // namespace

engine::Static<engine::Ref<LobbyManager>> LobbyManager::s_Singleton;

void LobbyManager::OnEnable() {
    // The singleton is settled before the base class enables itself, so code reached from there
    // already finds it.
    foundation::Utility::InitializeSingleton(s_Singleton, *this, false);
    LanLobbyManager::OnEnable();
}

// ---- LobbyManager ----

void LobbyManager::Start() {
    engine::Device& device = engine::Device::Current();
    engine::lan::LanClient& client = engine::lan::LanClient::Of(device);
    // Clearing first lets the registrations below start from an empty table, also when an earlier
    // lobby on this device left its own.
    client.ClearSpawners();
    // Without a prefab manager nothing is registered and the template fields keep their values;
    // the rest of Start still runs.
    if (match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get()) {
        if (player::PlayerManager* lanPlayer = prefabs->GetLanPlayerPrefab()) {
            engine::SceneObject& t = lanPlayer->Object();
            MarkNetworked(t, kPlayerAssetId);
            // Both fields name the same template, the one registered under kPlayerAssetId.
            gamePlayerPrefab = &t;
            playerPrefab = &t;
            client.RegisterPrefab(t, kPlayerAssetId);
        }
        if (player::PlayerManager* lanBot = prefabs->GetLanBotPlayerPrefab()) {
            aiPrefab = &lanBot->Object();
            MarkNetworked(*aiPrefab, kBotAssetId);
            client.RegisterPrefab(*aiPrefab, kBotAssetId);
        }
    }
    // Looked up on this same object; it may be null, so its users test it first.
    lobbyHooks = GetComponent<PlayerLobbyHook>();
    // The lobby has to outlive the change from the lobby scene to the play scene, because it still
    // pairs players with their avatars there.
    engine::DontDestroyOnLoad(Object());
    // Removing before adding keeps the handler single if it is already subscribed.
    device.Scenes().sceneLoaded.Remove(this, &LobbyManager::OnSceneLoaded);
    device.Scenes().sceneLoaded.Add(this, &LobbyManager::OnSceneLoaded);
}

// Worked out anew for each loaded scene, so loading any scene other than playScene clears it
// again. PlayerConnectedOrDisconnected relies on it to leave the advertisement alone during a
// match.
void LobbyManager::OnSceneLoaded(engine::Scene& scene) { isInGame = scene.Name() == playScene; }

void LobbyManager::OnDestroy() {
    // The scene manager belongs to the device and outlives this object, so the handler must go
    // before the object does.
    engine::Device::Current().Scenes().sceneLoaded.RemoveAll(this);
    LanLobbyManager::OnDestroy();
}

void LobbyManager::StartHostRequested() {
    // The text must be in place before broadcasting begins. Without a discovery component the game
    // is still hosted, just not advertised.
    SetBroadcastData();
    if (discovery) discovery->StartBroadcasting();
    // A host that cannot listen (its port is taken) must not advertise a game nobody can join.
    if (!StartHost() && discovery) discovery->StopBroadcastOrReceiving();
}

void LobbyManager::StopHostRequest() {
    // The timer's action holds a Ref instead of a bare this, so it can tell whether the lobby was
    // destroyed during the wait.
    engine::Ref<LobbyManager> self(*this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (!self) return;
            self->StopHost();
            // The LAN server is the device's, not this object's, so its connections and state are
            // cleared separately once the host has stopped.
            engine::lan::LanServer& server = engine::lan::LanServer::Of(engine::Device::Current());
            server.DisconnectAll();
            server.Reset();
        },
        kStopDelay);
}

void LobbyManager::StartClientRequested() {
    // Listening ends at once, while the client starts only after the delay. networkAddress must
    // therefore be set before this call, as OnHostConnectButton does.
    if (discovery) discovery->StopBroadcastOrReceiving();
    engine::Ref<LobbyManager> self(*this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (self) self->StartClient();
        },
        kClientStartDelay);
}

void LobbyManager::StopClientRequest() {
    engine::Ref<LobbyManager> self(*this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (self) self->StopClientClbk();
        },
        kStopDelay);
}

// Shared end of the client's session: reached from the delayed leave request, from a lost
// connection and from a client error.
void LobbyManager::StopClientClbk() {
    StopClient();
    Shutdown();
}

void LobbyManager::SetBroadcastData() {
    if (!discovery) return;
    // Cleared first, so that without a match data holder the text is empty and does not repeat an
    // earlier game's.
    discovery->broadcastData.clear();
    if (match::DataManager* data = match::DataManager::Instance.Get().Get())
        discovery->broadcastData = Trimmed(data->broadcastData.SerializeBroadcastData());
}

void LobbyManager::PlayerConnectedOrDisconnected(int totalPlayers) {
    // Counts matter only on the advertising device and only before the play scene is loaded.
    if (!discovery || !discovery->isAsServer || isInGame) return;
    match::DataManager* data = match::DataManager::Instance.Get().Get();
    if (!data) return;
    // With 4 players set for the match and 3 in the lobby, 1 place is advertised as available and
    // 3 as joined. The total includes the host's own row.
    data->broadcastData.SetAvailablePlayerCount(data->gameStartData.NoOfPlayers() - totalPlayers);
    data->broadcastData.SetJoinedPlayerCount(totalPlayers);
    // Joiners read the counts from the advertisement itself, so it is rebuilt with them.
    SetBroadcastData();
    // Called after the text is replaced, so that discovery is set up again with the new counts.
    discovery->Initialize();
}

void LobbyManager::AddPlayer(engine::SceneObject& lobbyPlayer, bool local) {
    // The last argument asks the list to report the new total back through
    // PlayerConnectedOrDisconnected; the list does so for rows that are not local.
    if (lobbyPlayerList) lobbyPlayerList->AddPlayer(lobbyPlayer, local, true);
}

void LobbyManager::GameStartDataReceived(const std::string& gameStartData) {
    // The event is raised on the singleton, not on the object called, because that is where
    // LobbyManagerEventRegister subscribed the match data holder.
    if (LobbyManager* held = s_Singleton.Get().Get()) held->OnGameStartDataReceived(gameStartData);
}

void LobbyManager::OnGameStartDataReceived(const std::string& gameStartData) {
    if (!gameStartDataReceived.Empty()) gameStartDataReceived(gameStartData);
}

void LobbyManager::OnStartHostEvent() {
    if (!startHostEvent.Empty()) startHostEvent();
}

void LobbyManager::OnClientDisconnectedEvent() {
    if (!clientDisconnected.Empty()) clientDisconnected();
}

void LobbyManager::OnGameIsGoingToStart(std::function<void()> action) {
    // The action is handed to the handlers and not run here. With no handler it is dropped, and
    // the host's scene change inside it does not happen.
    if (!gameIsGoingToStart.Empty()) gameIsGoingToStart(std::move(action));
}

void LobbyManager::SetBackButtonDelegate(std::function<void()> backAction, bool clearFirst) {
    // Setting A, then adding B with clearFirst false, makes a delegate that runs A and then B;
    // setting C with clearFirst true leaves C alone.
    if (clearFirst || !backDelegate) {
        backDelegate = std::move(backAction);
        return;
    }
    // The old delegate is moved into the new closure before the assignment replaces it, so each
    // extension wraps the earlier ones and keeps their order.
    backDelegate = [before = std::move(backDelegate), after = std::move(backAction)] {
        if (before) before();
        if (after) after();
    };
}

void LobbyManager::GoBackButton() {
    if (backDelegate) {
        // Runs a copy, because an action may itself set backDelegate, and that would destroy the
        // function while it is executing.
        const std::function<void()> actions = backDelegate;
        actions();
    }
    // The reset comes last, so back actions set while the old ones ran are replaced too.
    backDelegate = [] {};
}

void LobbyManager::KickPlayer(engine::lan::Connection& connection) {
    // The message has no body; the receiving client closes the connection itself in
    // KickedMessageHandler.
    connection.Send(MsgKicked, engine::net::Writer{});
}

void LobbyManager::KickedMessageHandler(engine::lan::Message& message) {
    if (message.connection) message.connection->Disconnect();
}

void LobbyManager::DestroyLobbyManager() {
    if (s_Singleton.Get()) engine::Destroy(Object());
}

void LobbyManager::OnLobbyStartHost() { OnStartHostEvent(); }

void LobbyManager::OnLobbyClientConnect(engine::lan::Connection& connection) {
    foundation::DebugHelper::Log("Client Connected");
    engine::Ref<LobbyManager> self(*this);
    // Registered on each new connection, since the handler belongs to the connection. The Ref
    // covers a message that arrives after the lobby has gone.
    connection.RegisterHandler(MsgKicked, [self](engine::lan::Message& message) {
        if (self) self->KickedMessageHandler(message);
    });
}

void LobbyManager::OnLobbyClientDisconnect(engine::lan::Connection& connection) {
    // The client is stopped before the event is raised, so the handlers run with the connection
    // already taken down.
    StopClientClbk();
    OnClientDisconnectedEvent();
}

void LobbyManager::OnClientError(engine::lan::Connection& connection, int errorCode) {
    // An error ends the session just as a lost connection does; the base class hears of it between
    // the stop and the event.
    StopClientClbk();
    LanLobbyManager::OnClientError(connection, errorCode);
    OnClientDisconnectedEvent();
}

engine::SceneObject* LobbyManager::OnLobbyServerCreateLobbyPlayer(engine::lan::Connection& connection,
                                                                  short playerControllerId) {
    if (!lobbyPlayerPrefab) return nullptr;
    return &engine::Instantiate(*lobbyPlayerPrefab);
}

void LobbyManager::OnLobbyServerSceneChanged(const std::string& scene) {
    // The game has begun: the host no longer advertises it.
    if (discovery) discovery->StopBroadcastOrReceiving();
}

void LobbyManager::OnLobbyClientSceneChanged(engine::lan::Connection& connection) {
    if (discovery && discovery->isAsClient) discovery->StopBroadcastOrReceiving();
}

bool LobbyManager::OnLobbyServerSceneLoadedForPlayer(engine::SceneObject& lobbyPlayer,
                                                     engine::SceneObject& gamePlayer) {
    // The hook notes the avatar and the lobby player's name for later naming; the answer is true
    // with or without a hook.
    if (lobbyHooks) lobbyHooks->OnLobbyServerSceneLoadedForPlayer(*this, lobbyPlayer, gamePlayer);
    return true;
}

void LobbyManager::OnLobbyServerPlayersReady() {
    bool allReady = true;
    LobbyPlayer* sender = nullptr;
    for (const engine::Ref<engine::lan::LanLobbyPlayer>& slot : lobbySlots) {
        engine::lan::LanLobbyPlayer* occupant = slot.Get();
        // Empty slots do not hold up the start. One occupied slot that is not ready does: neither
        // settings nor start calls are sent then.
        if (!occupant) continue;
        if (lobbyHooks) lobbyHooks->totalReadyplayer += occupant->readyToBegin ? 1 : 0;
        allReady = allReady && occupant->readyToBegin;
        // Later matches replace earlier ones, so the last one found sends. One sender is enough,
        // as the settings are the same whichever lobby player carries them.
        if (occupant->isServer()) sender = dynamic_cast<LobbyPlayer*>(occupant);
    }
    if (!allReady) return;
    // The settings go out before the start calls, so that devices have the maze and rules before
    // they begin the scene change.
    if (sender) {
        match::DataManager* data = match::DataManager::Instance.Get().Get();
        // Without a data holder, default settings are sent, so the receivers still get text in the
        // expected form.
        const std::string settings =
            data ? data->gameStartData.SerializeGameStartData() : match::GameStartData{}.SerializeGameStartData();
        sender->CallRpcUpdateGameStartData(settings);
    }
    foundation::CoroutineHandleExtensions::CancelWithDestroy(ServerCountdownCoroutine(engine::Ref<LobbyManager>(*this)),
                                                             Object());
}

void LobbyManager::OnLobbyServerPlayerRemoved(engine::lan::Connection& connection, short playerControllerId) {
    // Nothing beyond the layer's own handling: the row goes with its object.
}

void LobbyManager::OnLobbyClientAddPlayerFailed() {
    // Nothing beyond the layer's own handling.
}

void LobbyManager::OnLobbyServerDisconnect(engine::lan::Connection& connection) {
    // Nothing beyond the layer's own handling: the leaver's lobby player is gone already.
}

engine::Sequence LobbyManager::ServerCountdownCoroutine(engine::Ref<LobbyManager> self) {
    // The number of rounds is fixed at the start, but the slots are checked again each round
    // because the list can shrink between frames. Three slots take three frames, empty ones
    // included. Each lobby player needs its own call, since a device reacts only to the one for
    // its local player.
    const std::size_t slots = self ? self->lobbySlots.size() : 0;
    for (std::size_t i = 0; i < slots; ++i) {
        if (!self) co_return;
        if (i < self->lobbySlots.size())
            if (auto* player = dynamic_cast<LobbyPlayer*>(self->lobbySlots[i].Get())) player->CallRpcUpdateCountdown();
        co_await engine::NextFrame();
    }
}

// ---- LobbyManagerEventRegister ----

void LobbyManagerEventRegister::Start() {
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    // Leaving here keeps _registered false, so OnDestroy knows there is nothing to remove.
    if (!lobbyManager) return;
    lobby::UIManager* ui = Panels();
    if (ui && ui->lan_PlayerListPanel)
        lobbyManager->gameIsGoingToStart.Add(ui->lan_PlayerListPanel.Get(),
                                             &lobby::LANPlayerListPanel::OnGameIsGoingToStart);
    if (ui && ui->lan_CreateJoinPanel)
        lobbyManager->clientDisconnected.Add(ui->lan_CreateJoinPanel.Get(),
                                             &lobby::LANCreateJoinPanel::OnClientDisconnected);
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get()) {
        engine::Ref<LobbyManager> held(*lobbyManager);
        // The lobby manager goes away when the menu comes back.
        menu->mainMenuLoaded = [before = std::move(menu->mainMenuLoaded), held] {
            if (before) before();
            if (held) held->DestroyLobbyManager();
        };
    }
    if (match::DataManager* data = match::DataManager::Instance.Get().Get())
        lobbyManager->gameStartDataReceived.Add(data, &match::DataManager::OnGameStartDataReceived);
    // The lobby manager has no list of its own; until this link is made its AddPlayer does
    // nothing.
    if (ui && ui->lan_PlayerListPanel && ui->lan_PlayerListPanel->playerList)
        lobbyManager->lobbyPlayerList = ui->lan_PlayerListPanel->playerList->GetComponent<LobbyPlayerList>();
    _registered = true;
}

void LobbyManagerEventRegister::OnDestroy() {
    if (!_registered) return;
    LobbyManager* lobbyManager = LobbyManager::s_Singleton.Get().Get();
    if (!lobbyManager) return;
    // Panels and data holder are looked up again, since any of them may have gone since Start.
    lobby::UIManager* ui = Panels();
    if (ui && ui->lan_PlayerListPanel)
        lobbyManager->gameIsGoingToStart.Remove(ui->lan_PlayerListPanel.Get(),
                                                &lobby::LANPlayerListPanel::OnGameIsGoingToStart);
    if (ui && ui->lan_CreateJoinPanel)
        lobbyManager->clientDisconnected.Remove(ui->lan_CreateJoinPanel.Get(),
                                                &lobby::LANCreateJoinPanel::OnClientDisconnected);
    if (match::DataManager* data = match::DataManager::Instance.Get().Get())
        lobbyManager->gameStartDataReceived.Remove(data, &match::DataManager::OnGameStartDataReceived);
    // The menu's hook does nothing once the lobby manager is gone.
}

// ---- LobbyMainMenu ----

void LobbyMainMenu::Start() {
    if (lobbyManager && lobbyManager->discovery) lobbyManager->discovery->InitializeNetworkDiscovery();
}

void LobbyMainMenu::OnEnable() { broadcastResults.clear(); }

void LobbyMainMenu::OnClickHost() {
    if (lobbyManager) lobbyManager->StartHostRequested();
}

void LobbyMainMenu::OnClickJoin() {
    // The join road goes through the list of found hosts.
}

void LobbyMainMenu::OnShowServer() {
    if (!lobbyManager || !lobbyManager->discovery) return;
    MyNetworkDiscovery& discovery = *lobbyManager->discovery;
    // Discovery may still be broadcasting or receiving, so it is stopped before it listens afresh.
    discovery.StopBroadcastOrReceiving();
    discovery.StartReceivingBroadcast();
    engine::Ref<MyNetworkDiscovery> held(discovery);
    // Passing false adds the stop to the back actions already set, so leaving the list also runs
    // those.
    lobbyManager->SetBackButtonDelegate(
        [held] {
            if (held) held->StopBroadcastOrReceiving();
        },
        false);
}

void LobbyMainMenu::OnHostConnectButton(const std::string& address) {
    if (!lobbyManager) return;
    // StartClientRequested takes no address and joins later, so the address is stored first.
    lobbyManager->networkAddress = address;
    lobbyManager->StartClientRequested();
}

void LobbyMainMenu::OnClickDedicated() {
    if (lobbyManager) lobbyManager->StartServer();
}

void LobbyMainMenu::OnClickOpenServerList() {
    // No internet match maker serves LAN games: only the back actions are reset.
    if (lobbyManager) lobbyManager->SetBackButtonDelegate([] {}, true);
}

void LobbyMainMenu::SetDataOnHost() {
    SetStartGameDataOnHost();
    StartBroadcastDataOnHost();
}

void LobbyMainMenu::SetStartGameDataOnHost() {
    match::DataManager* data = match::DataManager::Instance.Get().Get();
    // Writes the caption shown on the drop-down, not its selection.
    if (data && mazeDropDownList && mazeDropDownList->captionText)
        mazeDropDownList->captionText->text = data->gameStartData.MazeName();
}

void LobbyMainMenu::StartBroadcastDataOnHost() {
    match::DataManager* data = match::DataManager::Instance.Get().Get();
    // Fills the name field; the broadcast itself begins in StartHostRequested.
    if (data && gameName) gameName->SetText(data->broadcastData.gameName);
}

void LobbyMainMenu::OnGameGoingToStart() { Object().SetActive(false); }

void LobbyMainMenu::onEndEditIP(const std::string& text) {
    // The address is read from the field when the player connects.
}

void LobbyMainMenu::onEndEditGameName(const std::string& text) {
    // The game name is read from the field when the game is hosted.
}

// ---- LobbyInfoPanel ----

void LobbyInfoPanel::Display(const std::string& info, const std::string& buttonText,
                             std::function<void()> buttonAction) {
    // The text is set before the panel is activated, so it appears with the right message.
    if (infoText) infoText->text = info;
    Object().SetActive(true);
}

void LobbyInfoPanel::OnEnable() { engine::Timing::Run(CloseAfterDelay(engine::Ref<LobbyInfoPanel>(*this))); }

engine::Sequence LobbyInfoPanel::CloseAfterDelay(engine::Ref<LobbyInfoPanel> self) {
    co_await engine::Seconds(kInfoPanelSeconds);
    // The panel may be destroyed during the wait, so the Ref is tested before anything of it is
    // used.
    if (!self) co_return;
    // The menu's back action runs first; the panel hides itself even when there is no menu.
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get())
        menu->BackButtonPressed(false, true);
    self->Object().SetActive(false);
}

}  // namespace net
