#include "game/match/game_manager.h"

#include "game/match/game_mode_manager.h"
#include "game/match/maze.h"
#include "game/match/team_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"

namespace match {

engine::Static<engine::Ref<GameManager>> GameManager::Instance;
engine::Static<engine::Event<GameManager::GameEvent>> GameManager::gameRestart;
engine::Static<engine::Event<GameManager::GameEvent>> GameManager::cameraModeChanged;

// --- mediator ------------------------------------------------------------------------------

void GameManagerMediator::ResetAllPlayersPosition() {
    SendOrLoopBack(&IGameManagerParticipant::ResetAllPlayersPosition, &GameManager::ResetAllPlayersPositionReceived);
}
void GameManagerMediator::RpcRedirectToGameRestart() {
    SendOrLoopBack(&IGameManagerParticipant::RpcRedirectToGameRestart, &GameManager::RpcRedirectToGameRestartReceived);
}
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

// --- controller ----------------------------------------------------------------------------

void GameManager::Awake() {
    // TODO: issue 5 runs the whole creation: HUD, minimap, cloud manager, preloads, settings.
    if (!Instance.Get().Get()) Instance = this;
    gameRestart->Clear();
    cameraModeChanged->Clear();
    GameManagerMediator::CreateInstance(*this);
}

void GameManager::OnEnable() {}                                                                  // TODO: issue 5
void GameManager::OnDisable() {}                                                                 // TODO: issue 5
void GameManager::Start() {}                                                                     // TODO: issue 5
void GameManager::OnDestroy() {}                                                                 // TODO: issue 5
void GameManager::ResetAllPlayersPosition() {}                                                   // TODO: issue 5
void GameManager::RpcRedirectToGameRestart() {}                                                  // TODO: issue 5
void GameManager::RpcGameRestartAfterRoundComplete() {}                                          // TODO: issue 5
void GameManager::LogRoundLimitReachedEvent() {}                                                 // TODO: issue 5
void GameManager::RpcSetPlayersPosition(int id, int positionIndex) {}                            // TODO: issue 5
void GameManager::RpcRestartGame() {}                                                            // TODO: issue 5
void GameManager::SendGameStartMessage() {}                                                      // TODO: issue 5
void GameManager::RpcStartGame() {}                                                              // TODO: issue 5
void GameManager::SendRemainingTime(int seconds) {}                                              // TODO: issue 5
void GameManager::SendTeamCards(int teamId, int remainingCards) {}                               // TODO: issue 5
void GameManager::TeamCardsReceived(int teamId, int remainingCards) {}                           // TODO: issue 5
void GameManager::RpcGameRestartAfterRoundCompleteReceived() {}                                  // TODO: issue 5
void GameManager::ResetAllPlayersPositionReceived() {}                                           // TODO: issue 5
void GameManager::RpcRedirectToGameRestartReceived() {}                                          // TODO: issue 5
void GameManager::LogRoundLimitReachedEventReceived() {}                                         // TODO: issue 5
void GameManager::RpcSetPlayersPositionReceived(int id, int positionIndex) {}                    // TODO: issue 5
void GameManager::RpcRestartGameReceived() {}                                                    // TODO: issue 5
void GameManager::SendGameStartMessageReceived() {}                                              // TODO: issue 5
void GameManager::RpcStartGameReceived() {}                                                      // TODO: issue 5
void GameManager::ReceiveRemainingTime(int seconds) {}                                           // TODO: issue 5
void GameManager::OnWinMission(bool won) {}                                                      // TODO: issue 5
void GameManager::RegisterPlayer(const std::string& uniqueId, player::PlayerManager& player) {}  // TODO: issue 5
void GameManager::UnRegisterPlayer(const std::string& uniqueId) {}                               // TODO: issue 5
player::PlayerManager* GameManager::GetPlayerOfId(const std::string& uniqueId) const {
    return nullptr;
}  // TODO: issue 5
player::PlayerManager* GameManager::GetPlayerOfId(int id) const { return nullptr; }  // TODO: issue 5
engine::SceneObject* GameManager::GetPlayerObjectOfId(const std::string& uniqueId) const {
    return nullptr;
}  // TODO: issue 5
engine::SceneObject* GameManager::GetPlayerObjectOfId(int id) const { return nullptr; }  // TODO: issue 5
void GameManager::OnPlayerJoined(player::PlayerManager& player) {}                       // TODO: issue 5
void GameManager::OnPlayerJoinedTeam(int teamId, player::PlayerManager& player) {}       // TODO: issue 5
void GameManager::OnPlayerLeft(player::PlayerManager& player) {}                         // TODO: issue 5
void GameManager::PlayerListUpdatePostProcess() {}                                       // TODO: issue 5
void GameManager::SetLocalPlayer(bool setProperty) {}                                    // TODO: issue 5
void GameManager::OnLocalPlayerSet() {}                                                  // TODO: issue 5
void GameManager::OnLocalPlayerRespawn() {}                                              // TODO: issue 5
void GameManager::InitializeMazeData() {}                                                // TODO: issue 5
engine::Vector3 GameManager::GetSpawnPositionAt(int index, player::PlayerManager& player) {
    return {};
}  // TODO: issue 5
int GameManager::GetNextSpawnPositionIndexFor(player::PlayerManager& player) { return 0; }             // TODO: issue 5
int GameManager::GetNextSpawnPositionOnRespawn(player::PlayerManager& player) { return 0; }            // TODO: issue 5
void GameManager::SetAutoFireOn(bool on) {}                                                            // TODO: issue 5
void GameManager::OnAutoFirePropertyChanged(bool on) {}                                                // TODO: issue 5
void GameManager::SetSfxOn(bool on) {}                                                                 // TODO: issue 5
void GameManager::OnSfxChanged(bool on) {}                                                             // TODO: issue 5
void GameManager::SetAutoAimOn(bool on) {}                                                             // TODO: issue 5
void GameManager::SetCameraMode(player::CameraMode mode, bool checkSupport, std::uint8_t weaponId) {}  // TODO: issue 5
player::CameraMode GameManager::CameraMode() const { return {}; }                                      // TODO: issue 5
engine::Transform* GameManager::CurrentPlayerCamera() const { return nullptr; }                        // TODO: issue 5
bool GameManager::IsWeaponSwitchable(const std::string& weaponName) const { return false; }            // TODO: issue 5
bool GameManager::IsWeaponSwitchable(foundation::WeaponCategory category) const { return false; }      // TODO: issue 5
void GameManager::LeftRoom() {}                                                                        // TODO: issue 5
void GameManager::ActionOnGameStart() {}                                                               // TODO: issue 5
void GameManager::StartGame() {}                                                                       // TODO: issue 5
float GameManager::GetFreezeTime() const { return 0; }                                                 // TODO: issue 5
void GameManager::StartRound() {}                                                                      // TODO: issue 5
void GameManager::RoundTimeUpdated(std::chrono::seconds remaining) {}                                  // TODO: issue 5
void GameManager::ResetOnlineTimer() {}                                                                // TODO: issue 5
void GameManager::RestartGame() {}                                                                     // TODO: issue 5
void GameManager::OnRoundLimitReachedMethod() {}                                                       // TODO: issue 5
bool GameManager::IsLocalPlayerWinner() { return false; }                                              // TODO: issue 5
void GameManager::RestartRoundAgain() {}                                                               // TODO: issue 5
void GameManager::ServerIsInGame() {}                                                                  // TODO: issue 5
void GameManager::CallRestartEvent() {}                                                                // TODO: issue 5
void GameManager::OnGameRestartListener() {}                                                           // TODO: issue 5
void GameManager::CheckForNotification() {}                                                            // TODO: issue 5
bool GameManager::IsPlayerAllowedToOpenGate() const { return false; }                                  // TODO: issue 5
engine::Sequence GameManager::WaitTillFreezeTimeForEachRound() { co_return; }                          // TODO: issue 5
engine::Sequence GameManager::WaitTillBuyTimeForEachRound() { co_return; }                             // TODO: issue 5
engine::Sequence GameManager::RestartTimeout() { co_return; }                                          // TODO: issue 5
engine::Sequence GameManager::WaitForServerToStartGame() { co_return; }                                // TODO: issue 5

}  // namespace match
