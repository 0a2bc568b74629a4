/*
 * Runs a match: it keeps the player registry, prepares the local player, starts and ends rounds,
 * decides the winner and begins the next round. Requests go out through GameManagerMediator and
 * come back to the handlers ending in Received. A start runs from SendGameStartMessage to
 * ActionOnGameStart; an end runs from RpcRedirectToGameRestart through RestartGame to
 * OnRoundLimitReachedMethod; RestartRoundAgain then leads to gameRestart, whose listener resets
 * the round. Messages can repeat or cross, so _isGameStartedOnce, _isLocalPlayerSet, _roundOver
 * and _restartRaised each guard a step that must not run twice.
 */
#include "game/match/game_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/interface_helper.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/in_game_events.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/mini_map.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/lobby/ui_manager.h"
#include "game/match/data_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/maze.h"
#include "game/match/player_ordering.h"
#include "game/match/team_manager.h"
#include "game/match/photon_player_instantiation.h"
#include "game/net/network_manager.h"
#include "game/net/twin.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_detector.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"
#include "game/services/update_checker.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"

namespace match {

namespace {
// The call to Register is the point; it runs during static initialization, and the constant exists
// to give it a place at namespace scope.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<GameManager, IGameManagerParticipant>(foundation::kLogicOrder);
}

engine::Static<engine::Ref<GameManager>> GameManager::Instance;
// Static, so subscribers would carry over from one match to the next; Awake clears both events for
// that reason.
engine::Static<engine::Event<GameManager::GameEvent>> GameManager::gameRestart;
engine::Static<engine::Event<GameManager::GameEvent>> GameManager::cameraModeChanged;

// --- mediator ------------------------------------------------------------------------------

void GameManagerMediator::ResetAllPlayersPosition() {
    // Pairs the wire operation with the controller's own handler, so the request can also be
    // handled locally when it is not sent over a twin. Both sides must take the same arguments.
    SendOrLoopBack(&IGameManagerParticipant::ResetAllPlayersPosition, &GameManager::ResetAllPlayersPositionReceived);
}
void GameManagerMediator::RpcRedirectToGameRestart() {
    SendOrLoopBack(&IGameManagerParticipant::RpcRedirectToGameRestart, &GameManager::RpcRedirectToGameRestartReceived);
}
// Names no local handler, unlike its neighbours. The sender must not count on this message for its
// own restart, which is why ServerIsInGame calls CallRestartEvent itself.
void GameManagerMediator::RpcGameRestartAfterRoundComplete() {
    Send(&IGameManagerParticipant::RpcGameRestartAfterRoundComplete);
}
void GameManagerMediator::LogRoundLimitReachedEvent() { Send(&IGameManagerParticipant::LogRoundLimitReachedEvent); }
void GameManagerMediator::RpcSetPlayersPosition(int id, int positionIndex) {
    SendOrLoopBack(&IGameManagerParticipant::RpcSetPlayersPosition, &GameManager::RpcSetPlayersPositionReceived, id,
                   positionIndex);
}
void GameManagerMediator::RpcRestartGame() {
    SendOrLoopBack(&IGameManagerParticipant::RpcRestartGame, &GameManager::RpcRestartGameReceived);
}
void GameManagerMediator::SendGameStartMessage() {
    SendOrLoopBack(&IGameManagerParticipant::SendGameStartMessage, &GameManager::SendGameStartMessageReceived);
}
void GameManagerMediator::RpcStartGame() {
    SendOrLoopBack(&IGameManagerParticipant::RpcStartGame, &GameManager::RpcStartGameReceived);
}
void GameManagerMediator::SendRemainingTime(int seconds) {
    SendOrLoopBack(&IGameManagerParticipant::SendRemainingTime, &GameManager::ReceiveRemainingTime, seconds);
}
void GameManagerMediator::SendTeamCards(int teamId, int remainingCards) {
    SendOrLoopBack(&IGameManagerParticipant::SendTeamCards, &GameManager::TeamCardsReceived, teamId, remainingCards);
}

// From here on is the receiving half: each method passes an arrived message, with its arguments
// unchanged, to the controller's handler of the same name.
void GameManagerMediator::ResetAllPlayersPositionReceived() { Deliver(&GameManager::ResetAllPlayersPositionReceived); }
void GameManagerMediator::RpcRedirectToGameRestartReceived() {
    Deliver(&GameManager::RpcRedirectToGameRestartReceived);
}
void GameManagerMediator::RpcGameRestartAfterRoundCompleteReceived() {
    Deliver(&GameManager::RpcGameRestartAfterRoundCompleteReceived);
}
void GameManagerMediator::LogRoundLimitReachedEventReceived() {
    Deliver(&GameManager::LogRoundLimitReachedEventReceived);
}
void GameManagerMediator::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    Deliver(&GameManager::RpcSetPlayersPositionReceived, id, positionIndex);
}
void GameManagerMediator::RpcRestartGameReceived() { Deliver(&GameManager::RpcRestartGameReceived); }
void GameManagerMediator::SendGameStartMessageReceived() { Deliver(&GameManager::SendGameStartMessageReceived); }
void GameManagerMediator::RpcStartGameReceived() { Deliver(&GameManager::RpcStartGameReceived); }
void GameManagerMediator::ReceiveRemainingTime(int seconds) { Deliver(&GameManager::ReceiveRemainingTime, seconds); }
void GameManagerMediator::TeamCardsReceived(int teamId, int remainingCards) {
    Deliver(&GameManager::TeamCardsReceived, teamId, remainingCards);
}

// --- what the controller reaches around it --------------------------------------------------

namespace {

constexpr const char* kGamePlayMusic = "Game Play Live Music";
// Tells SetCameraMode to look up the weapon in hand. It is the largest value a std::uint8_t holds,
// so it cannot also serve as the id of a real weapon.
constexpr int kCurrentWeapon = 255;

// This and the accessors below return null while their singleton does not exist, which can happen
// in a scene started without the menu shell. Callers test the result.
frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }
hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = Menu();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}
hud::InGameEvents* Banners() { return hud::InGameEvents::Instance.Get().Get(); }
GameModeManager* Modes() { return GameModeManager::Instance.Get().Get(); }
GameMode CurrentMode() {
    GameModeManager* modes = Modes();
    return modes ? modes->GetGameMode() : GameMode::None;
}
GameStartData* Settings() {
    DataManager* holder = DataManager::Instance.Get().Get();
    return holder ? &holder->gameStartData : nullptr;
}
foundation::AudioManager* Audio() { return foundation::AudioManager::Instance.Get().Get(); }
// Without a settings holder the value comes from a default-constructed GameStartData, so the
// defaults stay in one place. FullRoundSeconds and GetFreezeTime fall back the same way.
int BuyTime() {
    GameStartData* settings = Settings();
    return settings ? settings->buyTime : GameStartData{}.buyTime;
}
net::NetworkManager* Relay() { return net::NetworkManager::Instance.Get().Get(); }

// Being connected is not enough: a client may be connected and still be outside a room, and the
// room properties used below need one.
bool InRelayRoom() {
    const engine::relay::RelayClient& client = engine::relay::RelayClient::Of(engine::Device::Current());
    return client.IsConnected() && client.InRoom();
}
// Asked afresh at each use instead of being stored, because the master role can pass to another
// client during a match.
bool IsMasterClient() {
    const engine::relay::Player* me = engine::relay::RelayClient::Of(engine::Device::Current()).LocalPlayer();
    return me && me->isMasterClient;
}

bool InQuickPlayRoom() {
    net::NetworkManager* relay = Relay();
    return InRelayRoom() && relay && relay->IsQuickJoin;
}

}  // namespace

// --- creation and life ---------------------------------------------------------------------

void GameManager::Awake() {
    if (hud::InGamePlayUi* hud = Hud()) hud->ShowKillCount(0);
    // The HUD and the menu are kept from match to match, and a match can follow another with no
    // menu between (a quick-play room change): each match starts again from the configured item
    // limits, which the outfit's effects then raise once, when the avatar dresses.
    if (frontend::MainMenuManager* menu = Menu()) menu->FetchRemoteValues();
    if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get())
        progress->FetchRemoteValues();
    if (minimap)
        if (engine::Transform* parent = minimap->GetTransform().Parent()) parent->Object().SetActive(false);
    // The cloud service's object is inactive while the match lasts. The reference is kept so that
    // OnDestroy can switch on the same object again.
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get()) {
        _cloudManagerObject = &cloud->Object();
        _cloudManagerObject->SetActive(false);
    }
    // A campaign played without network keeps no relay twin, so that the mediator finds none.
    if (GameModeManager* modes = Modes(); modes && modes->isOfflineCampaignMode)
        for (engine::Component* c : Object().GetComponents<engine::Component>())
            if (dynamic_cast<net::RelayTwin*>(c) || dynamic_cast<engine::relay::RelayView*>(c))
                engine::DestroyImmediate(*c);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [] {
            if (hud::InGameEvents* banners = Banners()) banners->PreLoadEventSprites();
            if (weapons::GunPrefabManager* guns = weapons::GunPrefabManager::Instance.Get().Get())
                guns->PreloadPickUpGuns();
        },
        0.1f);
    isInTutorialScene = engine::Scenes::ActiveName() == "TutorialScene";
    playerList.clear();
    playerListWithId.clear();
    spawnPoints.clear();
    _positionIndexes.clear();
    // A controller that is still alive keeps the slot; a second one does not replace it.
    if (!Instance.Get().Get()) Instance = this;
    if (GameStartData* settings = Settings()) SetAutoFireOn(settings->autoFire);
    // Must happen before OnEnable adds this controller's own listener, otherwise the clear would
    // remove it and gameRestart would no longer reset the round.
    gameRestart->Clear();
    cameraModeChanged->Clear();
    // Comes after the removal of the twins above, which is immediate, so an offline campaign's
    // mediator is created when they are already gone.
    GameManagerMediator::CreateInstance(*this);
    secondsRemainingInRound = FullRoundSeconds();
    if (frontend::MainMenuManager* menu = Menu()) menu->LoadGamePlayAtlases();
}

void GameManager::OnEnable() {
    gameRestart->Add(this, &GameManager::OnGameRestartListener);
    // A match draws on every second screen refresh.
    if (engine::Window* window = engine::Window::Of(engine::Device::Current())) window->SetVSync(2);
}

void GameManager::OnDisable() { gameRestart->Remove(this, &GameManager::OnGameRestartListener); }

void GameManager::Start() {
    InitializeMazeData();
    services::Analytics::LogScreenView("InGamePlay");
}

// Restores what Awake switched off; the pointer stays null when no cloud service existed then.
void GameManager::OnDestroy() {
    if (_cloudManagerObject) _cloudManagerObject->SetActive(true);
}

// The configured round time is in minutes: a value of 5 gives 300 seconds. Besides starting the
// clock, this number marks a round that has not begun ticking, see WaitForServerToStartGame.
int GameManager::FullRoundSeconds() const {
    GameStartData* settings = Settings();
    return (settings ? settings->RoundTime() : GameStartData{}.roundTime) * 60;
}

bool GameManager::IsTeamDeathMatch() const { return CurrentMode() == GameMode::TeamdeathMatch; }

// A player without an id component yields 0, so several such players would share one key in
// playerListWithId.
int GameManager::PlayerIdOf(const player::PlayerManager& player) const {
    return player.playerId ? player.playerId->Id() : 0;
}

// --- network operations ----------------------------------------------------------------------

void GameManager::ResetAllPlayersPosition() { _mediator->ResetAllPlayersPosition(); }
// In a relay room nothing is sent at once: RestartTimeout waits for the right moment, and killing
// the previous handle keeps a single waiter however often this is called. Elsewhere the server
// alone sends, so that one device ends the round.
void GameManager::RpcRedirectToGameRestart() {
    if (InRelayRoom()) {
        _restarter.Kill();
        _restarter = foundation::CoroutineHandleExtensions::CancelWithDestroy(RestartTimeout(), Object());
        return;
    }
    player::PlayerManager* local = LocalPlayer();
    if (local && local->IsServer()) _mediator->RpcRedirectToGameRestart();
}
void GameManager::RpcGameRestartAfterRoundComplete() { _mediator->RpcGameRestartAfterRoundComplete(); }
void GameManager::LogRoundLimitReachedEvent() { _mediator->LogRoundLimitReachedEvent(); }
void GameManager::RpcSetPlayersPosition(int id, int positionIndex) {
    _mediator->RpcSetPlayersPosition(id, positionIndex);
}
void GameManager::RpcRestartGame() { _mediator->RpcRestartGame(); }
void GameManager::SendGameStartMessage() { _mediator->SendGameStartMessage(); }
void GameManager::RpcStartGame() { _mediator->RpcStartGame(); }
void GameManager::SendRemainingTime(int seconds) { _mediator->SendRemainingTime(seconds); }
void GameManager::SendTeamCards(int teamId, int remainingCards) { _mediator->SendTeamCards(teamId, remainingCards); }

// Card counts belong to the team manager; the controller merely carries them across the network.
void GameManager::TeamCardsReceived(int teamId, int remainingCards) {
    if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->ReceivedTeamCards(teamId, remainingCards);
}
// The host has begun the next round. If the local player has already asked to go on, the round
// restarts here. If not, _isServerInGame remembers the message, and RestartRoundAgain restarts
// without waiting once the player asks.
void GameManager::RpcGameRestartAfterRoundCompleteReceived() {
    if (hud::InGamePlayUi* hud = Hud()) hud->StopNotificationText();
    if (_isPlayerInGame) {
        ShowLocalPlayerToAll();
        CallRestartEvent();
    }
    _isServerInGame = true;
}
// Deals out start positions afresh. Forgetting the used indexes first makes the whole set
// available again; then each living entry gets an index, which is sent under the player's integer
// id.
void GameManager::ResetAllPlayersPositionReceived() {
    _positionIndexes.clear();
    for (const auto& [uniqueId, ref] : playerList) {
        player::PlayerManager* p = ref.Get();
        if (!p) continue;
        RpcSetPlayersPosition(PlayerIdOf(*p), GetNextSpawnPositionIndexFor(*p));
    }
}
// The redirect does not end the round itself but sends a second message, RpcRestartGame, whose
// handler does. RestartGame therefore has to tolerate more than one arrival.
void GameManager::RpcRedirectToGameRestartReceived() { RpcRestartGame(); }
void GameManager::LogRoundLimitReachedEventReceived() {}
// Applies a start position chosen elsewhere. In team deathmatch the index refers to the spawn
// points of the player's own team, with team one standing in when the team is not found; in other
// modes it refers to the maze's set. An id that is not registered here is ignored.
void GameManager::RpcSetPlayersPositionReceived(int id, int positionIndex) {
    player::PlayerManager* p = GetPlayerOfId(id);
    if (!p) return;
    // The index comes from the wire: one that names no spawn point of the player's set is ignored.
    const bool valid = IsTeamDeathMatch() && TeamManager::Instance.Get().Get()
                           ? [&] {
                                 TeamManager& teams = *TeamManager::Instance.Get().Get();
                                 Team* team = teams.GetTeam(p->playerId ? p->playerId->TeamId() : 0);
                                 return SpawnPoints::HasIndex((team ? *team : teams.teamOne).spawnPoints(),
                                                              positionIndex);
                             }()
                           : SpawnPoints::HasIndex(spawnPoints, positionIndex);
    if (!valid) {
        foundation::DebugHelper::LogWarning("Spawn index " + std::to_string(positionIndex) + " names no spawn point",
                                            "GameManager");
        return;
    }
    // Set after the check, so a rejected index does not count as a received position, and
    // OnLocalPlayerSet still picks one itself.
    if (p == LocalPlayer()) _startPositionReceivedForLocalPlayer = true;
    p->ResetPlayerPosition(positionIndex);
}
void GameManager::RpcRestartGameReceived() { RestartGame(); }
void GameManager::SendGameStartMessageReceived() { RpcStartGame(); }
void GameManager::RpcStartGameReceived() { ActionOnGameStart(); }
// Overwrites the local value with the sender's clock. RestartTimeout and WaitForServerToStartGame
// both base their decisions on it.
void GameManager::ReceiveRemainingTime(int seconds) { secondsRemainingInRound = seconds; }
void GameManager::OnWinMission(bool won) { winMission(won); }

// --- registry ------------------------------------------------------------------------------

void GameManager::RegisterPlayer(const std::string& uniqueId, player::PlayerManager& player) {
    // A repeated registration refreshes the HUD and nothing else, so the join steps do not run
    // twice for one player.
    if (playerList.contains(uniqueId)) {
        PlayerListUpdatePostProcess();
        return;
    }
    const GameMode mode = CurrentMode();
    if (mode == GameMode::DeathMatch) OnPlayerJoined(player);
    // Modes without sides still need every player among the bots' enemies, or nobody would fight.
    if (mode == GameMode::SurvivalMatch || mode == GameMode::HardcoreMode)
        if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->PlayerJoinedFreeForAll(player);
    engine::Ref<player::PlayerManager> joined(player);
    if (player.IsServer()) {
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this,
            [this, joined, uniqueId] {
                // The player may have left during the wait.
                player::PlayerManager* p = joined.Get();
                // Comparing the registered player with the captured one also covers an id that was
                // given to another object during the second of waiting.
                if (!p || GetPlayerOfId(uniqueId) != p) return;
                if (IsTeamDeathMatch()) OnPlayerJoined(*p);
                if (!isInTutorialScene) RpcSetPlayersPosition(PlayerIdOf(*p), GetNextSpawnPositionIndexFor(*p));
            },
            1);
    }
    playerList[uniqueId] = joined;
    const int id = PlayerIdOf(player);
    // The first player to hold an integer id keeps it; UnRegisterPlayer relies on the same rule
    // when it compares before erasing.
    if (!playerListWithId.contains(id)) playerListWithId[id] = joined;
    PlayerListUpdatePostProcess();
}

void GameManager::UnRegisterPlayer(const std::string& uniqueId) {
    auto it = playerList.find(uniqueId);
    if (it != playerList.end()) {
        player::PlayerManager* p = it->second.Get();
        if (p) {
            // Raised while the player is still listed, so handlers of playerLeft can still look it
            // up by id.
            OnPlayerLeft(*p);
            // The entry may belong to a different player who registered the same integer id first;
            // that one has to stay.
            auto byId = playerListWithId.find(PlayerIdOf(*p));
            if (byId != playerListWithId.end() && byId->second.Get() == p) playerListWithId.erase(byId);
        }
        // Erases by key instead of through the iterator, because the playerLeft handlers have run
        // since the lookup. If the entry is gone by now, this does nothing.
        playerList.erase(uniqueId);
    }
    PlayerListUpdatePostProcess();
}

// Gives null both for an unknown id and for an entry whose player object no longer exists, so
// callers need a single check.
player::PlayerManager* GameManager::GetPlayerOfId(const std::string& uniqueId) const {
    auto it = playerList.find(uniqueId);
    return it == playerList.end() ? nullptr : it->second.Get();
}
player::PlayerManager* GameManager::GetPlayerOfId(int id) const {
    auto it = playerListWithId.find(id);
    return it == playerListWithId.end() ? nullptr : it->second.Get();
}
engine::SceneObject* GameManager::GetPlayerObjectOfId(const std::string& uniqueId) const {
    player::PlayerManager* p = GetPlayerOfId(uniqueId);
    return p ? &p->Object() : nullptr;
}
engine::SceneObject* GameManager::GetPlayerObjectOfId(int id) const {
    player::PlayerManager* p = GetPlayerOfId(id);
    return p ? &p->Object() : nullptr;
}

void GameManager::OnPlayerJoined(player::PlayerManager& player) {
    if (GameModeManager* modes = Modes()) modes->PlayerJoined(player);
}
void GameManager::OnPlayerJoinedTeam(int teamId, player::PlayerManager& player) {
    if (GameModeManager* modes = Modes()) modes->PlayerJoinedTeam(teamId, player);
}
void GameManager::OnPlayerLeft(player::PlayerManager& player) {
    playerLeft(player);
    if (GameModeManager* modes = Modes()) modes->PlayerLeft(player);
}

// Runs after each change of the registry, in relay rooms only. The waiting notice depends on the
// number of entries, the local player included: with one it shows, with two it goes.
void GameManager::PlayerListUpdatePostProcess() {
    if (!InRelayRoom()) return;
    frontend::MainMenuManager* menu = Menu();
    if (hud::InGamePlayUi* hud = Hud()) {
        if (playerList.size() > 1) {
            hud->WaitingForOtherDisable();
        } else {
            hud->WaitingForOtherEnable();
        }
        hud->EnableChatButton();
    }
    if (menu && menu->inGameRespawn) menu->inGameRespawn->EnableChatButton();
}

// --- local player --------------------------------------------------------------------------

void GameManager::SetLocalPlayerProperty(player::PlayerManager* player) {
    _localPlayer = player;
    OnLocalPlayerSet();
}

// Searches the scene for the local player. With setProperty false and the game not yet started,
// the player is merely remembered, and ActionOnGameStart completes the setup later. If none is
// found, nothing changes.
void GameManager::SetLocalPlayer(bool setProperty) {
    for (player::PlayerManager* hub : engine::FindObjectsOfType<player::PlayerManager>()) {
        if (!hub->playerId || !hub->playerId->IsLocalPlayer()) continue;
        _localPlayer = hub;
        if (setProperty || _isGameStartedOnce) OnLocalPlayerSet();
        return;
    }
}

// Sets up HUD, minimap, camera, sound and start position for the local player, then starts the
// first round's phases. It is reached from several places, whichever learns of the player first,
// and does its work once per controller.
void GameManager::OnLocalPlayerSet() {
    player::PlayerManager* local = LocalPlayer();
    if (!local || _isLocalPlayerSet) return;
    if (Menu())
        if (hud::InGamePlayUi* hud = Hud()) {
            hud->ShowHealth(false);
            hud->ShowKevlarHealth();
            if (hud::GunStatusShower* status = hud->gunStatus.Get()) status->SetGunAmmoText();
        }
    if (minimap) {
        minimap->m_Target = &local->GetTransform();
        minimap->targetPlayerAvailable = true;
        minimap->SetMinimap();
    }
    // The weapon's support is checked here too, so a default mode that the weapon in hand does not
    // allow moves on to another one.
    SetCameraMode(defaultCameraMode, true, kCurrentWeapon);
    if (foundation::AudioListenerInstance* ear = foundation::AudioListenerInstance::Instance.Get().Get())
        ear->target = &local->GetTransform();
    // Must be set before the start message below. That message can come straight back through
    // ActionOnGameStart into this method, which would otherwise repeat the whole setup.
    // CallRestartEvent also refuses to work until this is true.
    _isLocalPlayerSet = true;
    // One device starts the match: the server on a local network, or the master client in a relay
    // room.
    if (local->IsServer() || (InRelayRoom() && IsMasterClient())) SendGameStartMessage();
    // The game-start message may have run the whole start already; the local player is still there.
    local = LocalPlayer();
    if (!local) return;
    // A position that has already arrived wins over a local choice; tutorial players stay where
    // they are. A negative index means that no spawn point was available, and the player is then
    // not moved.
    if (!_startPositionReceivedForLocalPlayer && !local->isTutorialPlayer) {
        const int index = GetNextSpawnPositionIndexFor(*local);
        if (index >= 0) local->ResetPlayerPosition(index);
    }
    if (lobby::UIManager* lobbyUi = lobby::UIManager::Instance.Get().Get(); lobbyUi && lobbyUi->lan_PlayerListPanel)
        lobbyUi->lan_PlayerListPanel->DisableThisPanel();
    const bool tutorial = local->isTutorialPlayer;
    // Copies the tutorial flag instead of the player pointer, as the loading screen may run this
    // after the method has returned and the player may be gone by then.
    auto music = [tutorial] {
        if (foundation::AudioManager* audio = Audio(); audio && !tutorial) audio->PlayMusic(kGamePlayMusic);
    };
    if (frontend::StartScreenUIManager* loading = frontend::StartScreenUIManager::Instance.Get().Get()) {
        loading->EnableLoadingScreen(false, nullptr, 0.5f, 1.f, music, -1, "");
    } else {
        music();
    }
    if (economy::MissionTasksInitializer* tasks = economy::MissionTasksInitializer::Instance())
        tasks->InitializeTasksInGame();
    StartRoundPhases();
}

// Takes back the permission to open the gate that CheckForNotification gave, since another player
// is in play again.
void GameManager::OnLocalPlayerRespawn() { isNotificationGiven = false; }

// Begins the timed phases of a round, both for the first one and after each gameRestart. The
// sequences end with the controller's object, so they cannot resume on a destroyed one.
void GameManager::StartRoundPhases() {
    foundation::CoroutineHandleExtensions::CancelWithDestroy(WaitTillFreezeTimeForEachRound(), Object());
    foundation::CoroutineHandleExtensions::CancelWithDestroy(WaitTillBuyTimeForEachRound(), Object());
}

// --- spawn positions -----------------------------------------------------------------------

void GameManager::InitializeMazeData() {
    if (!maze) return;
    if (MazeManager* mazes = MazeManager::Instance.Get().Get()) mazes->SetCurrentMaze(maze.Get());
    engine::Transform* parent = maze->spawnPointsParent.Get();
    if (!parent)
        if (engine::SceneObject* named = engine::FindObject("SpawnPoints")) parent = &named->GetTransform();
    spawnPointsParent = parent;
    if (parent) SpawnPoints::Read(*parent, spawnPoints);
}

// The distance that RespawnIndex receives together with the players' positions; 5 applies when no
// remote configuration is present.
float GameManager::SpawnDistance() {
    services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    return remote ? static_cast<float>(remote->SpawnDistance()) : 5.f;
}

engine::Vector3 GameManager::GetSpawnPositionAt(int index, player::PlayerManager& player) {
    if (IsTeamDeathMatch())
        if (TeamManager* teams = TeamManager::Instance.Get().Get())
            return teams->GetSpawnPositionAt(player.playerId ? player.playerId->TeamId() : 0, index, player);
    return SpawnPoints::PositionAt(spawnPoints, index, player.GetTransform().Position());
}

// Picks a position for the start of a round. Team deathmatch asks the team manager; the other
// modes share the maze's points and record the used ones in _positionIndexes, which
// ResetAllPlayersPositionReceived empties.
int GameManager::GetNextSpawnPositionIndexFor(player::PlayerManager& player) {
    if (IsTeamDeathMatch())
        if (TeamManager* teams = TeamManager::Instance.Get().Get())
            return teams->GetNextSpawnPointIndexOfTeam(player.playerId ? player.playerId->TeamId() : 0);
    return SpawnPoints::NextStartIndex(spawnPoints, _positionIndexes);
}

// Respawning in mid-round looks at where the registered players are now instead of at the record
// of used indexes. The list includes the respawning player and the dead ones, because it is not
// filtered.
int GameManager::GetNextSpawnPositionOnRespawn(player::PlayerManager& player) {
    if (IsTeamDeathMatch())
        if (TeamManager* teams = TeamManager::Instance.Get().Get())
            return teams->GetNextSpawnPositionOnRespawn(player.playerId ? player.playerId->TeamId() : 0, player);
    std::vector<engine::Vector3> positions;
    for (const auto& [uniqueId, ref] : playerList)
        if (player::PlayerManager* p = ref.Get()) positions.push_back(p->GetTransform().Position());
    return SpawnPoints::RespawnIndex(spawnPoints, positions, SpawnDistance());
}

// --- local player's settings -----------------------------------------------------------------

void GameManager::SetAutoFireOn(bool on) {
    _autoFireOn = on;
    player::PlayerManager* local = LocalPlayer();
    if (local && local->weaponManager && local->weaponManager->laserBeam)
        local->weaponManager->laserBeam->SetIsAutoFireOn(on);
}
void GameManager::OnAutoFirePropertyChanged(bool on) { SetAutoFireOn(on); }

void GameManager::SetSfxOn(bool on) {
    _sfxOn = on;
    player::PlayerManager* local = LocalPlayer();
    if (local && local->playercontroller_) local->playercontroller_->OnSfxSettingsChanged(on);
}
void GameManager::OnSfxChanged(bool on) { SetSfxOn(on); }

void GameManager::SetAutoAimOn(bool on) {
    _autoAimOn = on;
    player::PlayerManager* local = LocalPlayer();
    if (local && local->playerDetector) local->playerDetector->isAutoAimEnabled = on;
}

// --- camera --------------------------------------------------------------------------------

void GameManager::SetCameraMode(player::CameraMode mode, bool checkSupport, std::uint8_t weaponId) {
    player::PlayerManager* local = LocalPlayer();
    player::CameraManager* cameras = player::CameraManager::Existing();
    if (!local || !cameras) return;
    // Asking for the current mode switches no camera but still raises cameraModeChanged, so
    // listeners can refresh themselves after such a call.
    if (mode != cameras->cameraMode()) {
        weapons::WeaponManager* weaponsOfPlayer = local->weaponManager.Get();
        if (weaponsOfPlayer && weaponsOfPlayer->currentWeapon) {
            if (weaponId == kCurrentWeapon) weaponId = weaponsOfPlayer->currentWeapon->weaponId;
            // For an unsupported mode the camera manager is told to move to its next one, and this
            // call ends without raising the event itself. Callers can pass checkSupport as false
            // to force a mode.
            if (checkSupport && !weaponsOfPlayer->SupportsCameraMode(weaponId, mode)) {
                cameras->GotoNextCameraMode();
                return;
            }
        }
        cameras->SetCameraMode(mode);
        player::TopViewCameraFollow* topView = cameras->playerCamera2D.Get();
        // Each case turns off the two views it does not use. The top-view camera belongs to the
        // camera manager, not the player, so it may be missing and needs its target set when it is
        // turned on.
        switch (mode) {
            case player::CameraMode::ThirdPerson:
                local->EnableFPSCamera(false);
                local->EnableThirdPersonCamera(true);
                if (topView) topView->EnableCamera(false);
                break;
            case player::CameraMode::FPS:
                local->EnableThirdPersonCamera(false);
                local->EnableFPSCamera(true);
                if (topView) topView->EnableCamera(false);
                break;
            case player::CameraMode::TopView:
                local->EnableFPSCamera(false);
                local->EnableThirdPersonCamera(false);
                if (topView) {
                    topView->EnableCamera(true);
                    topView->SetTarget(&local->GetTransform());
                }
                local->EnableTopViewCamera();
                break;
        }
    }
    (*cameraModeChanged)();
}

// Before a camera manager exists, the answer is the mode that OnLocalPlayerSet will ask for.
player::CameraMode GameManager::CameraMode() const {
    player::CameraManager* cameras = player::CameraManager::Existing();
    return cameras ? cameras->cameraMode() : defaultCameraMode;
}

// In top view the active camera is not part of the player, so it has to come from the manager;
// otherwise the player knows its own. Null when there is neither.
engine::Transform* GameManager::CurrentPlayerCamera() const {
    player::CameraManager* cameras = player::CameraManager::Existing();
    if (cameras && cameras->cameraMode() == player::CameraMode::TopView && cameras->playerCamera2D)
        return &cameras->playerCamera2D->GetTransform();
    player::PlayerManager* local = LocalPlayer();
    return local ? local->GetCurrentCamera() : nullptr;
}

// --- weapons, leaving ----------------------------------------------------------------------

bool GameManager::IsWeaponSwitchable(const std::string& weaponName) const {
    foundation::WeaponCategory category =
        foundation::WeaponUpgradeDataHolder::Instance().GetCategoryOfWeapon(weaponName);
    return std::find(switchableWeaponsCategories.begin(), switchableWeaponsCategories.end(), category) !=
           switchableWeaponsCategories.end();
}

bool GameManager::IsWeaponSwitchable(foundation::WeaponCategory category) const {
    return category == foundation::WeaponCategory::Primary || category == foundation::WeaponCategory::Secondary;
}

// Ends the registered players first, then the controller's own object, whose OnDestroy switches
// the cloud service's object on again.
void GameManager::LeftRoom() {
    for (const auto& [uniqueId, ref] : playerList)
        if (player::PlayerManager* p = ref.Get()) engine::Destroy(*p);
    engine::Destroy(Object());
}

// --- game start ----------------------------------------------------------------------------

void GameManager::ActionOnGameStart() {
    // Start messages can arrive more than once, and OnLocalPlayerSet below may itself send one;
    // only the first gets past this line.
    if (_isGameStartedOnce) return;
    if (frontend::MainMenuManager* menu = Menu()) menu->PlayerIsInGamePlayScene();
    // Set before the local player is prepared, because that step can lead back into this method.
    _isGameStartedOnce = true;
    if (!LocalPlayer()) {
        SetLocalPlayer(true);
    } else {
        OnLocalPlayerSet();
    }
    StartGame();
    // The first round counts as 1. RestartRoundAgain adds 1 for each further round, and
    // RestartGame compares the total with the limit for changing rooms.
    if (InQuickPlayRoom() && IsMasterClient()) PhotonPropertiesHelper::SetNoOfRoundsPlayedProperty(1);
}

void GameManager::StartGame() {
    if (hud::InGamePlayUi* hud = Hud()) hud->StopNotificationText();
    gameStart();
}

float GameManager::GetFreezeTime() const {
    GameStartData* settings = Settings();
    return static_cast<float>(settings ? settings->freezeTime : GameStartData{}.freezeTime);
}

engine::Sequence GameManager::WaitTillFreezeTimeForEachRound() {
    co_await engine::Seconds(0.5);
    freezeTimeStart();
    const float freeze = GetFreezeTime();
    StartRound();
    co_await engine::Seconds(freeze);
    freezeTimePassed();
}

engine::Sequence GameManager::WaitTillBuyTimeForEachRound() {
    co_await engine::Seconds(0.5);
    const double buyTime = BuyTime();
    co_await engine::Seconds(buyTime);
}

// Starts the mode's round timer. In a relay room the remaining time is read from the room, so a
// player who joins late takes up the running clock instead of a full one.
void GameManager::StartRound() {
    if (hud::InGameEvents* banners = Banners()) banners->ResetAllValues();
    GameModeManager* modes = Modes();
    if (InRelayRoom()) {
        // Comes before the master check at the end of this method, so a client that takes over the
        // role here also marks the game as started.
        PhotonPropertiesHelper::MakeMeMasterClientIfNeeded();
        secondsRemainingInRound = PhotonPropertiesHelper::GetRemainingTimePropety();
    }
    if (!modes) return;
    // Zero means that no remaining time is known, and the mode then uses its own full length.
    if (secondsRemainingInRound != 0) {
        modes->StartRoundTimer(secondsRemainingInRound);
    } else {
        modes->StartRoundTimer();
    }
    if (InRelayRoom() && IsMasterClient()) PhotonPropertiesHelper::SetGameStartProperty(true);
}

// Called as the round clock moves. It sends the time as plain seconds, so 2 minutes 5 seconds goes
// out as 125, and near the end of a quick-play round it asks once for the global rank.
void GameManager::RoundTimeUpdated(engine::TimeSpan remaining) {
    SendRemainingTime(remaining.Hours() * 3600 + remaining.Minutes() * 60 + remaining.Seconds());
    if (!InQuickPlayRoom() || gotGlobalRank) return;
    // Seconds() is just the part below a minute, so hours and minutes have to be tested as well:
    // 2:10 has 10 there but is far from the end.
    if (remaining.Hours() == 0 && remaining.Minutes() == 0 && remaining.Seconds() <= 15) {
        // Set when the request is scheduled, not when it is made, or the following ticks would
        // schedule more. OnGameRestartListener clears it for the next round.
        gotGlobalRank = true;
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this,
            [] {
                if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get()) cloud->GetGlobalRank();
            },
            static_cast<float>(engine::Random::Range(0, 8)));
    }
}

void GameManager::ResetOnlineTimer() {
    // The room has one time property, so the master alone writes it.
    if (InRelayRoom() && IsMasterClient()) PhotonPropertiesHelper::SetRoundTimeProperty(FullRoundSeconds());
}

// --- round end -----------------------------------------------------------------------------

engine::Sequence GameManager::RestartTimeout() {
    for (;;) {
        // The master's clock: the HUD counts it down and its remaining seconds arrive each second.
        if (IsMasterClient() && (secondsRemainingInRound < 3 || IsTeamDeathMatch())) {
            _mediator->RpcRedirectToGameRestart();
            co_return;
        }
        co_await engine::Seconds(1);
    }
}

// Closes the round on this device, at most once until the next gameRestart. A scoreboard that is
// still visible also blocks it, and in that case _roundOver stays as it was.
void GameManager::RestartGame() {
    frontend::MainMenuManager* menu = Menu();
    if (_roundOver) return;
    if (menu && menu->scoreboardPanel && menu->scoreboardPanel->Object().ActiveInHierarchy()) return;
    _roundOver = true;
    if (weapons::GunPickupManager* pickups = weapons::GunPickupManager::Instance.Get().Get())
        pickups->OnRoundCompleted();
    if (hud::InGameEvents* banners = Banners()) banners->ResetAllValues();
    if (player::PlayerManager* local = LocalPlayer())
        services::Analytics::LogCummulativeValue("Kills", local->playerRoundProgress.NoOfKills());
    services::Analytics::LogEvent(InRelayRoom() ? "Round_Online" : "Round_LAN");
    if (hud::InGamePlayUi* hud = Hud()) hud->StopRoundTimeCountDown();
    if (InQuickPlayRoom()) {
        foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
        // With a limit of 2, the first round has the count 1 and stays in the room, while the
        // second reaches 2 and leaves. A completed mission leads to another room regardless of the
        // count.
        const int limit = progress ? progress->continousRoundsInQuickPlay : 2;
        economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get();
        if (PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty() >= limit ||
            (missions && missions->IsCurrentMissionCompleted()))
            foundation::BehaviourExtension::InvokeAction(
                *this,
                [] {
                    // The singleton is looked up when the two seconds have passed, not captured
                    // beforehand, since the manager may have gone in the meantime.
                    if (net::NetworkManager* relay = Relay()) relay->JoinAnotherRoom();
                },
                2);
    }
    OnRoundLimitReachedMethod();
}

// Does the bookkeeping for a finished round: announces it, uploads statistics, decides the winner
// and resets the state for the next one. The order matters, because several steps read values that
// later lines overwrite.
void GameManager::OnRoundLimitReachedMethod() {
    if (foundation::AudioManager* audio = Audio()) audio->PlaySFX("Round Complete");
    player::PlayerManager* local = LocalPlayer();
    if (local) {
        local->SwitchOnLaser(false);
        if (local->IsServer())
            services::Analytics::LogEvent("Mode_" + std::string(GameModeManager::NameOf(CurrentMode())));
    }
    // The end has been reached, so a waiter that is still running must not send another restart
    // message.
    _restarter.Kill();
    if (hud::InGamePlayUi* hud = Hud(); hud && hud->respawningUiPanel)
        hud->respawningUiPanel->OnRoundLimitReachedAndRoundCompleted();
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    prefs.SetInt("gamesForBonus", prefs.GetInt("gamesForBonus", 0) + 1);
    // Arms CallRestartEvent again. It is done before roundLimitReached, so a handler that starts
    // the next round is not turned away.
    _restartRaised = false;
    roundLimitReached();
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    services::AWSManager* cloud = services::AWSManager::Instance.Get().Get();
    // The upload needs a relay room, remote permission and a firstTime preference equal to 1. It
    // sends the games count as it stands before this round is added near the end of the method.
    if (InRelayRoom() && remote && remote->UpdateRoundStatisticsAllowed() && prefs.HasKey("firstTime") &&
        prefs.GetInt("firstTime") == 1 && local && progress && cloud) {
        foundation::GameData& data = progress->Gamedata();
        cloud->UpdateStats(std::to_string(data.GamesPlayed()), std::to_string(local->playerMissionProgress.NoOfKills()),
                           std::to_string(data.Level()), std::to_string(data.Cash()), std::to_string(data.Gold()),
                           std::to_string(data.Diamond()), data.equipedPrimaryGunName);
    }
    bool won;
    if (IsTeamDeathMatch()) {
        // Passes the elapsed seconds: a round of 300 with 40 remaining gives 260. It has to run
        // before secondsRemainingInRound is set back to the full length below.
        if (frontend::MainMenuManager* menu = Menu())
            menu->JangNuParinamBatavo(FullRoundSeconds() - secondsRemainingInRound);
        TeamManager* teams = TeamManager::Instance.Get().Get();
        won = teams && teams->ShuMariTeamJitiGai();
    } else {
        won = IsLocalPlayerWinner();
    }
    OnWinMission(won);
    // The full length doubles as the sign that the next round's clock is not running yet;
    // WaitForServerToStartGame waits for a different value.
    secondsRemainingInRound = FullRoundSeconds();
    // Both halves of the agreement to go on are withdrawn, so host and client have to report again
    // before the next round.
    _isServerInGame = false;
    _isPlayerInGame = false;
    if (InRelayRoom()) PhotonPropertiesHelper::SetGameStartProperty(false);
    LogRoundLimitReachedEvent();
    if (progress) progress->Gamedata().SetGamesPlayed(progress->Gamedata().GamesPlayed() + 1);
    if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get()) missions->RoundPlayed();
    engine::Device::Current().Assets().UnloadUnusedAssets();
}

// Decides the result in modes without teams. A win also raises the stored victories and the
// session's count, so this must be called once per round and not as a plain query.
bool GameManager::IsLocalPlayerWinner() {
    player::PlayerManager* local = LocalPlayer();
    if (!local) return false;
    bool won = false;
    if (local->HasWonRound()) {
        won = true;
    } else {
        std::vector<player::PlayerManager*> ranked;
        for (const auto& [uniqueId, ref] : playerList)
            if (player::PlayerManager* p = ref.Get()) ranked.push_back(p);
        if (ranked.empty()) return false;
        // Orders the players by kill count, so ranked[0] is the one the local player has to match.
        std::sort(ranked.begin(), ranked.end(), PlayerManagerOrderingClassOnKillCount{});
        const int kills = local->playerMissionProgress.NoOfKills();
        const int deaths = local->playerMissionProgress.NoOfDeaths();
        const bool nothingDone = kills == 0 && deaths == 0;
        const player::PlayerManager& first = *ranked[0];
        // Someone else is on top, but a tie can still win: equal kills with no more deaths. 5
        // kills and 2 deaths win against 5 and 3, whereas 5 and 4 lose.
        if (&first != local && !nothingDone) {
            won =
                kills == first.playerMissionProgress.NoOfKills() && deaths <= first.playerMissionProgress.NoOfDeaths();
        } else if (ranked.size() == 1) {
            // Alone in the list, the player wins with at least one kill; being the only one left
            // is not enough.
            won = kills != 0;
        } else if (!nothingDone) {
            // The local player leads the ranking and has a kill or a death on record.
            won = true;
        } else {
            // The player has neither killed nor died, so 0 and 0 are compared with the second
            // entry. A second with 0 kills and 1 death gives a win; one with a kill gives a loss.
            // If the second entry is the local player, 0 < 0 fails and it is a loss.
            const player::PlayerManager& second = *ranked[1];
            won =
                kills >= second.playerMissionProgress.NoOfKills() && deaths < second.playerMissionProgress.NoOfDeaths();
        }
    }
    if (won)
        if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get()) {
            progress->Gamedata().SetVictories(progress->Gamedata().Victories() + 1);
            ++progress->sessionVictory;
        }
    return won;
}

// --- next round ----------------------------------------------------------------------------

void GameManager::HideScoreboard() {
    frontend::MainMenuManager* menu = Menu();
    if (menu && menu->scoreboardPanel) menu->scoreboardPanel->Object().SetActive(false);
}

void GameManager::ShowLocalPlayerToAll() {
    if (player::PlayerManager* local = LocalPlayer()) {
        local->ShowPlayerToOthersOnly();
        local->ShowPlayer();
    }
}

// Takes the player into the next round by one of three routes. In a relay room each device
// restarts by itself. On a local network the server restarts after half a second and tells the
// others, while a client joins at once if the server has already reported and otherwise waits.
void GameManager::RestartRoundAgain() {
    if (InRelayRoom()) {
        HideScoreboard();
        ShowLocalPlayerToAll();
        CallRestartEvent();
        if (InQuickPlayRoom() && IsMasterClient())
            PhotonPropertiesHelper::SetNoOfRoundsPlayedProperty(PhotonPropertiesHelper::GetNoOfRoundsPlayedProperty() +
                                                                1);
        return;
    }
    player::PlayerManager* local = LocalPlayer();
    if (local && local->IsServer()) {
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this, [this] { ServerIsInGame(); }, 0.5f);
        return;
    }
    HideScoreboard();
    // Set before _isServerInGame is tested, so either side may be ready first: a host message that
    // arrives later finds this flag and restarts the round from its handler.
    _isPlayerInGame = true;
    if (_isServerInGame) {
        ShowLocalPlayerToAll();
        CallRestartEvent();
    } else {
        foundation::CoroutineHandleExtensions::CancelWithDestroy(WaitForServerToStartGame(), Object());
    }
}

void GameManager::ServerIsInGame() {
    ShowLocalPlayerToAll();
    HideScoreboard();
    // Tells the clients before the local restart, which then places the players and starts the
    // phases.
    RpcGameRestartAfterRoundComplete();
    CallRestartEvent();
}

// Looks every second frame for two signs: the host's message, and a remaining time that differs
// from the full length, which shows that the new round's clock is running. The player is shown
// locally during the wait.
engine::Sequence GameManager::WaitForServerToStartGame() {
    if (player::PlayerManager* local = LocalPlayer()) local->ShowPlayer();
    while (!(_isServerInGame && secondsRemainingInRound != FullRoundSeconds())) co_await engine::Frames(2);
    if (player::PlayerManager* local = LocalPlayer()) local->ShowPlayerToOthersOnly();
    // The host's next-round message has begun the round already; this only starts it when it has not.
    CallRestartEvent();
}

void GameManager::CallRestartEvent() {
    // Several routes can ask for the same restart. The first one raises the event, and the rest do
    // nothing until the next round end arms it again. Without a prepared local player nothing is
    // raised.
    if (!_isLocalPlayerSet || _restartRaised) return;
    _restartRaised = true;
    (*gameRestart)();
}

// Resets the state of a round and begins the next. It is the controller's own subscriber to
// gameRestart, so it depends on the subscription made in OnEnable.
void GameManager::OnGameRestartListener() {
    gotGlobalRank = false;
    isNotificationGiven = false;
    // From here RestartGame accepts an end of round again.
    _roundOver = false;
    if (foundation::AudioManager* audio = Audio()) audio->PlayMusicThoughPlaying(kGamePlayMusic);
    if (IsTeamDeathMatch())
        if (TeamManager* teams = TeamManager::Instance.Get().Get()) teams->ResetTeamCards();
    player::PlayerManager* local = LocalPlayer();
    // The server alone asks for new positions, so the players do not receive competing sets.
    if (local && local->IsServer()) ResetAllPlayersPosition();
    if (hud::InGamePlayUi* hud = Hud()) {
        hud->StopNotificationText();
        hud->ShowKillCount(0);
    }
    // Leads to StartRound after half a second, by which time the resets above are done.
    StartRoundPhases();
    if (maze) maze->HideGateIndicator();
}

// --- last player standing ------------------------------------------------------------------

void GameManager::CheckForNotification() {
    int alive = 0;
    for (const auto& [uniqueId, ref] : playerList)
        if (player::PlayerManager* p = ref.Get(); p && p->IsAlive()) ++alive;
    if (alive > _playerCounterForNotification) return;
    player::PlayerManager* local = LocalPlayer();
    const bool mayOpenGate =
        local && local->playerAbilityParameters && local->playerAbilityParameters->CanPlayerOpenGate();
    // Nobody is left to reach the gate, so the round is ended. A player alone in the match is
    // excluded, as is a local player without the gate ability.
    if (alive == 0 && playerList.size() > 1 && mayOpenGate) RpcRedirectToGameRestart();
    // Set even when the local player is dead or may not open gates; the blinking text and the
    // indicator below are limited to a living player who can.
    isNotificationGiven = true;
    if (local && local->IsAlive() && mayOpenGate) {
        if (hud::InGamePlayUi* hud = Hud()) hud->ShowNotificationBlink("Now you can reach target", 1, 3);
        if (maze) maze->ShowGateIndicator();
    }
}

// A single registered player needs no notification, since there is nobody to outlast.
bool GameManager::IsPlayerAllowedToOpenGate() const { return isNotificationGiven || playerList.size() == 1; }

}  // namespace match
