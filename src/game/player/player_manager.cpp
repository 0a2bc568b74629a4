#include "game/player/player_manager.h"

#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_markers.h"
#include "game/player/player_view_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/ragdoll_controller.h"
#include "game/player/third_person_animation_controller.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/player_object_provider.h"

namespace player {

// --- mediator ------------------------------------------------------------------------------

void PlayerManagerMediator::RestartGame() { Send(&IPlayerManagerParticipant::RestartGame); }
void PlayerManagerMediator::RespawnPlayer() { Send(&IPlayerManagerParticipant::RespawnPlayer); }
void PlayerManagerMediator::RespawnPlayerReceived() {}
void PlayerManagerMediator::SendKillCount(int count) { Send(&IPlayerManagerParticipant::SendKillCount, count); }
void PlayerManagerMediator::ReceiveKillCount(int count) {
    Deliver(&IPlayerManagerParticipant::ReceiveKillCount, count);
}
void PlayerManagerMediator::SendDeathCount(int count) { Send(&IPlayerManagerParticipant::SendDeathCount, count); }
void PlayerManagerMediator::ReceiveDeathCount(int count) {
    Deliver(&IPlayerManagerParticipant::ReceiveDeathCount, count);
}
void PlayerManagerMediator::SendHeadShotCount(int count) { Send(&IPlayerManagerParticipant::SendHeadShotCount, count); }
void PlayerManagerMediator::ReceiveHeadShotCount(int count) {
    Deliver(&IPlayerManagerParticipant::ReceiveHeadShotCount, count);
}
void PlayerManagerMediator::SendAvailabilityMessage() { Send(&IPlayerManagerParticipant::SendAvailabilityMessage); }
void PlayerManagerMediator::ReceivedAvailabilityMessage() {
    Deliver(&IPlayerManagerParticipant::ReceivedAvailabilityMessage);
}
void PlayerManagerMediator::Crouching(bool start) { Send(&IPlayerManagerParticipant::Crouching, start); }
void PlayerManagerMediator::CrouchingReceived(bool start) {
    Deliver(&IPlayerManagerParticipant::CrouchingReceived, start);
}
void PlayerManagerMediator::Jump() { Send(&IPlayerManagerParticipant::Jump); }
void PlayerManagerMediator::JumpReceived() { Deliver(&IPlayerManagerParticipant::JumpReceived); }
void PlayerManagerMediator::Climbing(bool start) { Send(&IPlayerManagerParticipant::Climbing, start); }
void PlayerManagerMediator::ClimbingReceived(bool start) {
    Deliver(&IPlayerManagerParticipant::ClimbingReceived, start);
}

// --- hub ---------------------------------------------------------------------------------

void PlayerManager::OnPrePlayerDiedEvent() {}                                   // TODO: issue 5
void PlayerManager::OnPlayerDied() {}                                           // TODO: issue 5
void PlayerManager::OnPlayerRespawned() {}                                      // TODO: issue 5
void PlayerManager::OnTeamPlayerKilled() {}                                     // TODO: issue 5
void PlayerManager::OnRoundVictory() {}                                         // TODO: issue 5
void PlayerManager::OnWinningCelebrationCompleted() {}                          // TODO: issue 5
void PlayerManager::OnNotificationCall(const std::string& text) {}              // TODO: issue 5
void PlayerManager::OnKilledEnemy() {}                                          // TODO: issue 5
void PlayerManager::OnKilledWithHeadshot(const std::string& weaponName) {}      // TODO: issue 5
void PlayerManager::OnYouKilledEnemyByWeapon(const std::string& weaponName) {}  // TODO: issue 5
void PlayerManager::OnKilledEnemyWithoutDeath(const std::string& property) {}   // TODO: issue 5
void PlayerManager::OnVerticalRotationReceived(float angle) {}                  // TODO: issue 5
void PlayerManager::OnClimbingAction(bool value) {}                             // TODO: issue 5
void PlayerManager::OnDestroyEvent() {}                                         // TODO: issue 5
void PlayerManager::Awake() {
    PlayerManagerMediator::CreateInstance(*this);
    damageHandler = std::make_shared<PlayerDamageHandler>(*this);
}
void PlayerManager::Start() {}                                  // TODO: issue 5
void PlayerManager::OnDestroy() {}                              // TODO: issue 5
void PlayerManager::OnTriggerEnter(engine::Collider& other) {}  // TODO: issue 5
bool PlayerManager::IsLocalPlayer() const { return _isLocalPlayer && _mediator && _mediator->IsLocalPlayer(); }
void PlayerManager::RestartGame() {}  // TODO: issue 5
bool PlayerManager::IsServer() const { return !_mediator || _mediator->IsServer(); }
void PlayerManager::RespawnPlayer() {}                                                   // TODO: issue 5
void PlayerManager::RespawnPlayerReceived() {}                                           // TODO: issue 5
void PlayerManager::SendKillCount(int killCount) {}                                      // TODO: issue 5
void PlayerManager::ReceiveKillCount(int killCount) {}                                   // TODO: issue 5
void PlayerManager::SendDeathCount(int deathCount) {}                                    // TODO: issue 5
void PlayerManager::SendHeadShotCount(int headShotCount) {}                              // TODO: issue 5
void PlayerManager::ReceiveDeathCount(int deathCount) {}                                 // TODO: issue 5
void PlayerManager::ReceiveHeadShotCount(int headShotCount) {}                           // TODO: issue 5
void PlayerManager::SendAvailabilityMessage() {}                                         // TODO: issue 5
void PlayerManager::ReceivedAvailabilityMessage() {}                                     // TODO: issue 5
void PlayerManager::Crouching(bool start) {}                                             // TODO: issue 5
void PlayerManager::Jump() {}                                                            // TODO: issue 5
void PlayerManager::CrouchingReceived(bool start) {}                                     // TODO: issue 5
void PlayerManager::JumpReceived() {}                                                    // TODO: issue 5
void PlayerManager::Climbing(bool start) {}                                              // TODO: issue 5
void PlayerManager::ClimbingReceived(bool start) {}                                      // TODO: issue 5
bool PlayerManager::IsRespawnable() const { return false; }                              // TODO: issue 5
void PlayerManager::WonRound() {}                                                        // TODO: issue 5
void PlayerManager::SetLocalStatus(bool isLocal, bool setWeaponStatus) {}                // TODO: issue 5
void PlayerManager::ChangeSpectatorTargetForDeadCamera() {}                              // TODO: issue 5
void PlayerManager::RunMethod(const std::function<void()>& callback) {}                  // TODO: issue 5
void PlayerManager::MotaSutaliyaThiVagyu() {}                                            // TODO: issue 5
void PlayerManager::SauthiMotaSutaliyaThiVagyu() {}                                      // TODO: issue 5
void PlayerManager::BijuKaikVagyuHoBhai() {}                                             // TODO: issue 5
void PlayerManager::Damage(const weapons::DamageParameters& damage) {}                   // TODO: issue 5
void PlayerManager::GasDamage(const weapons::DamageParameters& damage) {}                // TODO: issue 5
void PlayerManager::Initialization() {}                                                  // TODO: issue 5
void PlayerManager::ResetPlayerPosition(int positionIndex) {}                            // TODO: issue 5
void PlayerManager::DeadAnimation() {}                                                   // TODO: issue 5
void PlayerManager::StopAnimator() {}                                                    // TODO: issue 5
void PlayerManager::MakePlayerDead(bool isHeadShot) {}                                   // TODO: issue 5
void PlayerManager::OnGameRestart() {}                                                   // TODO: issue 5
void PlayerManager::OnRoundLimitReached() {}                                             // TODO: issue 5
void PlayerManager::OnFreezeTimePassed() {}                                              // TODO: issue 5
void PlayerManager::YouKilledEnemy(engine::Transform& victim, bool isHeadShot) {}        // TODO: issue 5
void PlayerManager::SendKillCountMethod() {}                                             // TODO: issue 5
void PlayerManager::SendDeathCountMethod() {}                                            // TODO: issue 5
void PlayerManager::SendHeadShotCountMethod() {}                                         // TODO: issue 5
void PlayerManager::SendKillAndDeathCount() {}                                           // TODO: issue 5
void PlayerManager::InitializeAgain() {}                                                 // TODO: issue 5
bool PlayerManager::IsThisFirstBlood() const { return false; }                           // TODO: issue 5
void PlayerManager::ProcessRoundProgress() {}                                            // TODO: issue 5
void PlayerManager::Hideplayer() {}                                                      // TODO: issue 5
void PlayerManager::ShowPlayer() {}                                                      // TODO: issue 5
void PlayerManager::DisablePlayerSkin() {}                                               // TODO: issue 5
void PlayerManager::EnablePlayerSkin() {}                                                // TODO: issue 5
void PlayerManager::DisableCollision() {}                                                // TODO: issue 5
void PlayerManager::EnableCollision() {}                                                 // TODO: issue 5
void PlayerManager::ShowPlayerToOthersOnly() {}                                          // TODO: issue 5
void PlayerManager::EnablePlayer() {}                                                    // TODO: issue 5
void PlayerManager::EnableFPSCamera(bool enable) {}                                      // TODO: issue 5
void PlayerManager::EnableThirdPersonCamera(bool enable) {}                              // TODO: issue 5
void PlayerManager::EnableTopViewCamera() {}                                             // TODO: issue 5
void PlayerManager::SetCameraConfig(CameraController& camera, bool enable) {}            // TODO: issue 5
void PlayerManager::SwitchToFPSCharacter() {}                                            // TODO: issue 5
void PlayerManager::SwitchToThirdPersonCharacter() {}                                    // TODO: issue 5
engine::Transform* PlayerManager::GetCurrentCamera() const { return nullptr; }           // TODO: issue 5
CameraController* PlayerManager::GetCurrentCameraController() const { return nullptr; }  // TODO: issue 5
void PlayerManager::SetCurrentCamera(CameraController* camera) {}                        // TODO: issue 5
void PlayerManager::OnCameraModeChnaged() {}                                             // TODO: issue 5
bool PlayerManager::HasLaserHitTarget(engine::SceneObject& other, bool allowSelfFire) {
    return false;
}  // TODO: issue 5
void PlayerManager::OnLaserHitSomething(engine::Collider& other, bool checkedBefore) {}  // TODO: issue 5
void PlayerManager::SetTargetPlayerScript(const std::string& uniqueId) {}                // TODO: issue 5
void PlayerManager::PlayerVisible(PlayerManager& player, bool visible) {}                // TODO: issue 5
void PlayerManager::SwitchOnAutoShoot(bool on) {}                                        // TODO: issue 5
void PlayerManager::SwitchOnLaser(bool on) {}                                            // TODO: issue 5
void PlayerManager::PlayerPakdayo(PlayerManager& target) {}                              // TODO: issue 5
void PlayerManager::PlayerBhagiGayo(PlayerManager& target) {}                            // TODO: issue 5
void PlayerManager::FireEvent() {}                                                       // TODO: issue 5
void PlayerManager::HuLocalPlayerNiRoomMaChu() {}                                        // TODO: issue 5
void PlayerManager::SetVerticalRotationForThirdPersonPlayer(float angle) {}              // TODO: issue 5
engine::Sequence PlayerManager::StartUp() { co_return; }                                 // TODO: issue 5
engine::Sequence PlayerManager::RegisterEventsSequence() { co_return; }                  // TODO: issue 5
engine::Sequence PlayerManager::DelayedInitialization() { co_return; }                   // TODO: issue 5
engine::Sequence PlayerManager::Celebration() { co_return; }                             // TODO: issue 5
engine::Sequence PlayerManager::RespawnCallRepeatation() { co_return; }                  // TODO: issue 5
void PlayerManager::MakeLive() {}                                                        // TODO: issue 5

}  // namespace player
