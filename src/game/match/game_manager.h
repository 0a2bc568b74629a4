#pragma once
// match::GameManager: the match controller, one in every maze scene. It keeps the registry of
// the match's players, knows this device's player, holds the maze's spawn points, owns the local
// player's in-match settings (auto fire, sound effects, auto aim), is the one switch of the camera
// mode, and runs the round cycle: game start, freeze time, round clock, round end, winner and the
// next round. The authority (offline the device itself, online the relay master, on LAN the host)
// decides what must agree; its messages go through GameManagerMediator to the transport twins.
//
// While a controller exists, only compulsory saves of the progress write.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/foundation/participant_mediator.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/player/camera_mode.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine
namespace hud {
class MiniMap;
}
namespace player {
class PlayerManager;
}

namespace match {

class Maze;
class GameManager;
class GameManagerMediator;

class IGameManagerParticipant {
public:
    virtual ~IGameManagerParticipant() = default;
    virtual void ResetAllPlayersPosition() = 0;
    virtual void RpcRedirectToGameRestart() = 0;
    virtual void RpcGameRestartAfterRoundComplete() = 0;
    virtual void LogRoundLimitReachedEvent() = 0;
    virtual void RpcSetPlayersPosition(int id, int positionIndex) = 0;
    virtual void RpcRestartGame() = 0;
    virtual void SendGameStartMessage() = 0;
    virtual void RpcStartGame() = 0;
    virtual void SendRemainingTime(int seconds) = 0;
    virtual void SendTeamCards(int teamId, int remainingCards) = 0;
    virtual void TeamCardsReceived(int teamId, int remainingCards) = 0;
    virtual void RpcGameRestartAfterRoundCompleteReceived() = 0;
    virtual void ResetAllPlayersPositionReceived() = 0;
    virtual void RpcRedirectToGameRestartReceived() = 0;
    virtual void LogRoundLimitReachedEventReceived() = 0;
    virtual void RpcSetPlayersPositionReceived(int id, int positionIndex) = 0;
    virtual void RpcRestartGameReceived() = 0;
    virtual void SendGameStartMessageReceived() = 0;
    virtual void RpcStartGameReceived() = 0;
    virtual void ReceiveRemainingTime(int seconds) = 0;
    virtual const std::shared_ptr<GameManagerMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<GameManagerMediator> mediator) = 0;
};

/// Joins the controller to its relay or LAN twin. Without a twin (offline) every send loops
/// straight back except the next-round notice and the round-limit log, which are dropped.
class GameManagerMediator
    : public foundation::ParticipantMediator<GameManagerMediator, GameManager, IGameManagerParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    // sends
    void ResetAllPlayersPosition();
    void RpcRedirectToGameRestart();
    void RpcGameRestartAfterRoundComplete();
    void LogRoundLimitReachedEvent();
    void RpcSetPlayersPosition(int id, int positionIndex);
    void RpcRestartGame();
    void SendGameStartMessage();
    void RpcStartGame();
    void SendRemainingTime(int seconds);
    void SendTeamCards(int teamId, int remainingCards);
    // receives
    void ResetAllPlayersPositionReceived();
    void RpcRedirectToGameRestartReceived();
    void RpcGameRestartAfterRoundCompleteReceived();
    void LogRoundLimitReachedEventReceived();
    void RpcSetPlayersPositionReceived(int id, int positionIndex);
    void RpcRestartGameReceived();
    void SendGameStartMessageReceived();
    void RpcStartGameReceived();
    void ReceiveRemainingTime(int seconds);
    void TeamCardsReceived(int teamId, int remainingCards);
};

class GameManager : public engine::Behaviour, public IGameManagerParticipant {
public:
    using GameEvent = void();

    static engine::Static<engine::Ref<GameManager>> Instance;
    /// A new round begins. Cleared when the next controller is created.
    static engine::Static<engine::Event<GameEvent>> gameRestart;
    /// SetCameraMode ended. Cleared when the next controller is created.
    static engine::Static<engine::Event<GameEvent>> cameraModeChanged;

    // --- scene values ------------------------------------------------------------------------
    engine::Ref<hud::MiniMap> minimap;
    engine::Ref<Maze> maze;
    engine::Ref<engine::Transform> spawnPointsParent;
    player::CameraMode defaultCameraMode = player::CameraMode::FPS;
    std::vector<foundation::WeaponCategory> switchableWeaponsCategories{foundation::WeaponCategory::Primary,
                                                                        foundation::WeaponCategory::Secondary};

    // --- registry and spawn points -------------------------------------------------------
    std::map<std::string, engine::Ref<player::PlayerManager>> playerList;
    std::map<int, engine::Ref<player::PlayerManager>> playerListWithId;
    std::map<int, engine::Ref<engine::Transform>> spawnPoints;
    std::vector<int> _positionIndexes;
    bool isInTutorialScene = false;

    // --- round cycle ---------------------------------------------------------------------
    int secondsRemainingInRound = 0;
    bool isNotificationGiven = false;
    int _playerCounterForNotification = 1;
    bool gotGlobalRank = false;

    // --- callbacks -----------------------------------------------------------------------
    engine::Event<GameEvent> gameStart;
    engine::Event<void()> freezeTimeStart;
    engine::Event<void()> freezeTimePassed;
    engine::Event<void()> roundLimitReached;
    engine::Event<void(bool)> winMission;
    engine::Event<void(player::PlayerManager&)> playerLeft;

    // --- engine hooks ----------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    // --- IGameManagerParticipant -----------------------------------------------------------
    void ResetAllPlayersPosition() override;
    void RpcRedirectToGameRestart() override;
    void RpcGameRestartAfterRoundComplete() override;
    void LogRoundLimitReachedEvent() override;
    void RpcSetPlayersPosition(int id, int positionIndex) override;
    void RpcRestartGame() override;
    void SendGameStartMessage() override;
    void RpcStartGame() override;
    void SendRemainingTime(int seconds) override;
    void SendTeamCards(int teamId, int remainingCards) override;
    void TeamCardsReceived(int teamId, int remainingCards) override;
    void RpcGameRestartAfterRoundCompleteReceived() override;
    void ResetAllPlayersPositionReceived() override;
    void RpcRedirectToGameRestartReceived() override;
    void LogRoundLimitReachedEventReceived() override;
    void RpcSetPlayersPositionReceived(int id, int positionIndex) override;
    void RpcRestartGameReceived() override;
    void SendGameStartMessageReceived() override;
    void RpcStartGameReceived() override;
    void ReceiveRemainingTime(int seconds) override;
    const std::shared_ptr<GameManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<GameManagerMediator> mediator) override { _mediator = std::move(mediator); }
    virtual void OnWinMission(bool won);

    // --- registry --------------------------------------------------------------------------
    void RegisterPlayer(const std::string& uniqueId, player::PlayerManager& player);
    void UnRegisterPlayer(const std::string& uniqueId);
    player::PlayerManager* GetPlayerOfId(const std::string& uniqueId) const;
    player::PlayerManager* GetPlayerOfId(int id) const;
    engine::SceneObject* GetPlayerObjectOfId(const std::string& uniqueId) const;
    engine::SceneObject* GetPlayerObjectOfId(int id) const;
    void OnPlayerJoined(player::PlayerManager& player);
    void OnPlayerJoinedTeam(int teamId, player::PlayerManager& player);
    void OnPlayerLeft(player::PlayerManager& player);
    void PlayerListUpdatePostProcess();

    // --- local player ----------------------------------------------------------------------
    player::PlayerManager* LocalPlayer() const { return _localPlayer.Get(); }
    void SetLocalPlayerProperty(player::PlayerManager* player);  ///< the `LocalPlayer` property's write
    void SetLocalPlayer(bool setProperty);
    void OnLocalPlayerSet();
    void OnLocalPlayerRespawn();

    // --- spawn positions -------------------------------------------------------------------
    void InitializeMazeData();
    engine::Vector3 GetSpawnPositionAt(int index, player::PlayerManager& player);
    int GetNextSpawnPositionIndexFor(player::PlayerManager& player);
    int GetNextSpawnPositionOnRespawn(player::PlayerManager& player);
    /// The least distance of a respawn point from every registered player (remote "spawnDistance").
    static float SpawnDistance();

    // --- local player's settings -----------------------------------------------------------
    bool AutoFireOn() const { return _autoFireOn; }
    void SetAutoFireOn(bool on);
    void OnAutoFirePropertyChanged(bool on);
    bool SfxOn() const { return _sfxOn; }
    void SetSfxOn(bool on);
    void OnSfxChanged(bool on);
    bool AutoAimOn() const { return _autoAimOn; }
    void SetAutoAimOn(bool on);

    // --- camera ----------------------------------------------------------------------------
    /// The only switch of the local player's camera mode; weapon id 255 is the current weapon.
    void SetCameraMode(player::CameraMode mode, bool checkSupport, std::uint8_t weaponId);
    player::CameraMode CameraMode() const;
    engine::Transform* CurrentPlayerCamera() const;

    // --- weapons, leaving ------------------------------------------------------------------
    bool IsWeaponSwitchable(const std::string& weaponName) const;
    bool IsWeaponSwitchable(foundation::WeaponCategory category) const;
    void LeftRoom();

    // --- round cycle -----------------------------------------------------------------------
    void ActionOnGameStart();
    void StartGame();
    float GetFreezeTime() const;
    void StartRound();
    /// The HUD's remaining round time, once a second.
    void RoundTimeUpdated(engine::TimeSpan remaining);
    void ResetOnlineTimer();
    void RestartGame();
    void OnRoundLimitReachedMethod();
    bool IsLocalPlayerWinner();
    void RestartRoundAgain();
    void ServerIsInGame();
    void CallRestartEvent();
    void OnGameRestartListener();
    void CheckForNotification();
    bool IsPlayerAllowedToOpenGate() const;

    // --- round-cycle state, read by the HUD and tests ---------------------------------------
    bool IsLocalPlayerSet() const { return _isLocalPlayerSet; }
    bool IsGameStartedOnce() const { return _isGameStartedOnce; }
    bool StartPositionReceivedForLocalPlayer() const { return _startPositionReceivedForLocalPlayer; }
    bool IsServerInGame() const { return _isServerInGame; }
    bool IsPlayerInGame() const { return _isPlayerInGame; }
    /// The settings' round time in seconds.
    int FullRoundSeconds() const;

private:
    engine::Sequence WaitTillFreezeTimeForEachRound();
    engine::Sequence WaitTillBuyTimeForEachRound();
    engine::Sequence RestartTimeout();
    engine::Sequence WaitForServerToStartGame();

    std::shared_ptr<GameManagerMediator> _mediator;
    engine::Ref<player::PlayerManager> _localPlayer;
    bool _autoFireOn = true;
    bool _sfxOn = true;
    bool _autoAimOn = true;
    bool _startPositionReceivedForLocalPlayer = false;
    bool _isLocalPlayerSet = false;
    bool _isGameStartedOnce = false;
    bool _isServerInGame = false;
    bool _isPlayerInGame = false;
    engine::SequenceHandle _restarter;
    /// The round has ended and the next has not begun: a further end is ignored.
    bool _roundOver = false;
    /// gameRestart was raised since the round ended: the next round begins once.
    bool _restartRaised = false;
    engine::Ref<engine::SceneObject> _cloudManagerObject;

    void StartRoundPhases();
    void HideScoreboard();
    void ShowLocalPlayerToAll();
    bool IsTeamDeathMatch() const;
    int PlayerIdOf(const player::PlayerManager& player) const;
};

}  // namespace match
