#pragma once
// PlayerManager: the hub on every avatar's root object (the local player, each remote copy and
// each bot). It holds the avatar's parts, the alive state and the local status, runs the copy's
// start-up, decides death and respawn on the owner copy, handles round restart and round end,
// lets a player win at the maze gate, counts kills, deaths and head shots, and shows, hides and
// points the avatar.
//
// The owner copy of an avatar is the copy for which IsLocalPlayer is true or that is a bot; every
// other copy is a remote copy. The local player's own copy answers "not local" until its delayed
// initialisation ends (8.2 s on a relay or LAN client, 9.2 s after its name arrives on the
// authority and offline).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/foundation/any_value.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace engine {
class Collider;
class Transform;
class SceneObject;
}  // namespace engine

namespace foundation {
class ICommand;
}
namespace weapons {
class WeaponManager;
class WeaponsInputTrigger;
struct DamageParameters;
}  // namespace weapons
namespace hud {
class MiniMapItem;
class MinimapsItemsController;
class PlayerUiManager;
}  // namespace hud
namespace match {
class EventRegister;
class GamePlayEventSync;
class IPlayerAbilityParameters;
class IPlayerObjectProvider;
}  // namespace match

namespace player {

class CameraController;
class PlayerAnimationController;
class PlayerHealth;
class playercontroller;
class PlayerId;
class PlayerViewManager;
class PlayerRotation;
class PlayerVerticalRotation;
class PlayerDetector;
class PlayerIndicatorArrow;
class RagdollController;
class PropackEffector;
class PlayerConfig;
class PlayerCollisionResponse;
class PlayerBoneColliderManager;
class PlayerHighlighter;
class PlayerDamageHandler;

class PlayerManager : public foundation::BehaviourBase, public IPlayerManagerParticipant {
public:
    /// The running round's counts (and, as playerRoundProgress, the kills since the last death).
    class PlayerMissionProgressData {
    public:
        int NoOfDeaths() const { return _noOfDeaths; }
        void SetNoOfDeaths(int value) { _noOfDeaths = value; }
        int NoOfKills() const { return _noOfKills; }
        void SetNoOfKills(int value) { _noOfKills = value; }
        int NoOfWins() const { return _noOfWins; }
        void SetNoOfWins(int value) { _noOfWins = value; }
        int NoOfHeadShots() const { return _noOfHeadShots; }
        void SetNoOfHeadShots(int value) { _noOfHeadShots = value; }
        void ResetData() { _noOfDeaths = _noOfKills = _noOfWins = _noOfHeadShots = 0; }

    private:
        int _noOfDeaths = 0;
        int _noOfKills = 0;
        int _noOfWins = 0;
        int _noOfHeadShots = 0;
    };

    using PlayerDied = void();
    using PlayerRespawned = void();
    /// Dead player's name, shooter's name, weapon name, head shot.
    using OnePlayerDied = void(const std::string&, const std::string&, const std::string&, bool);
    /// Text, seconds per blink, number of blinks.
    using NotificationCall = void(const std::string&, float, int);

    // --- parts of the avatar, set on the template ------------------------------------------
    engine::Ref<CameraController> fpsCamera, thirdPersonCamera;
    engine::Ref<PlayerAnimationController> animationController;
    engine::Ref<PlayerHealth> playerHealth;
    engine::Ref<playercontroller> fpsController;
    engine::Ref<PlayerId> playerId;
    engine::Ref<weapons::WeaponManager> weaponManager;
    engine::Ref<hud::MiniMapItem> miniMapItem;
    engine::Ref<hud::MinimapsItemsController> minimapsItemsController;
    engine::Ref<match::EventRegister> eventRegister;
    engine::Ref<PlayerViewManager> playerViewManager;
    engine::Ref<PlayerRotation> playerRotation;
    engine::Ref<PlayerVerticalRotation> playerVerticalRotation;
    engine::Ref<playercontroller> playercontroller_;  ///< `playercontroller`: speed effect and sound settings
    engine::Ref<engine::Transform> aimTarget;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::SceneObject> shadow;
    engine::Ref<PlayerDetector> playerDetector;
    engine::Ref<hud::PlayerUiManager> playerUiManager;  ///< may be empty
    engine::Ref<PlayerIndicatorArrow> playerIndicatorArrow;
    engine::Ref<RagdollController> ragdollController;  ///< may be empty
    engine::Ref<PropackEffector> propackEffector;
    engine::Ref<PlayerConfig> playerConfig;
    engine::Ref<weapons::WeaponsInputTrigger> inputTrigger;
    engine::Ref<PlayerCollisionResponse> playerCollisionResponse;
    engine::Ref<PlayerBoneColliderManager> playerBoneColliderManager;
    engine::Ref<PlayerHighlighter> playerHighlighter;
    engine::Ref<match::GamePlayEventSync> gamePlayEventSync;
    engine::Ref<engine::Transform> eyeTransform;

    // --- made or received -------------------------------------------------------------------
    std::shared_ptr<PlayerDamageHandler> damageHandler;
    std::shared_ptr<match::IPlayerObjectProvider> playerObjectProvider;
    std::shared_ptr<match::IPlayerAbilityParameters> playerAbilityParameters;
    std::shared_ptr<foundation::ICommand> setDeadEffectCameraCommand;
    std::function<void()> actionToPerformFromInjector;
    PlayerMissionProgressData playerMissionProgress;
    PlayerMissionProgressData playerRoundProgress;

    // --- tuning ------------------------------------------------------------------------------
    float waitTime = 6;
    float serverExtraWaitTime = 2;
    float localPlayerScaleFactor = 1.8f;
    float _deathAnimationLength = 1.15f;
    int noOfTimeRespawnCall = 3;

    // --- state -------------------------------------------------------------------------------
    bool isRoundLimitReached = false;
    bool isPlayerHidden = false;
    /// Invulnerable: hits on the owner copy change no health (tutorial, highlighter).
    bool gameethaydamagenailevanu = false;
    bool gonnaBeKilledByGrenade = false;
    bool gonnaBeKilledByRemoter = false;
    bool autoFireRequired = false;
    std::vector<engine::Ref<PlayerManager>> playersInMyView;
    std::vector<int> playersInMyViewHashes;
    std::uint64_t myHashCode = 0;
    engine::Ref<engine::SceneObject> _lastTargetPlayer;
    engine::Ref<PlayerManager> targetPlayer;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<PlayerManager> targetPlayerScript;
    bool _hasHitTarget = false;
    bool isTutorialPlayer = false;
    bool isTutorialEnemy = false;
    /// Event registration has run; the weapon manager waits for it.
    bool eventRegistered = false;

    // --- callbacks ---------------------------------------------------------------------------
    engine::Event<PlayerDied> prePlayerDiedEvent;
    engine::Event<PlayerDied> playerDied;
    engine::Event<OnePlayerDied> onePlayerDied;
    engine::Event<PlayerRespawned> playerRespawned;
    engine::Event<void(PlayerManager&)> teamPlayerKilled;
    engine::Event<void()> wonRound;
    engine::Event<void()> winnigCelebrationCompleted;
    engine::Event<NotificationCall> notificationCall;
    engine::Event<void()> killedEnemy;
    engine::Event<void(const std::string&)> killedWithHeadshot;
    engine::Event<void(const std::string&)> youKilledEnemyByWeapon;
    engine::Event<void(const std::string&, const foundation::AnyValue&)> killedEnemiesWithoutDeath;
    engine::Event<void(float)> verticalRotationReceived;
    engine::Event<void(bool)> climbingAction;
    engine::Event<void()> onDestroyEvent;
    /// Never raised: nothing calls its raise operation.
    engine::Event<void()> resetCallOnGameRestart;

    void OnPrePlayerDiedEvent();
    void OnPlayerDied();
    void OnOnePlayerDied(const std::string& deadName, const std::string& shooterName, const std::string& weapon,
                         bool headShot);
    void OnPlayerRespawned();
    void OnTeamPlayerKilled();
    void OnRoundVictory();
    void OnWinningCelebrationCompleted();
    void OnNotificationCall(const std::string& text);
    void OnKilledEnemy();
    void OnKilledWithHeadshot(const std::string& weaponName);
    void OnYouKilledEnemyByWeapon(const std::string& weaponName);
    void OnKilledEnemyWithoutDeath(const std::string& property);
    void OnVerticalRotationReceived(float angle);
    void OnClimbingAction(bool value);
    void OnDestroyEvent();
    void OnResetCallOnGameRestart();

    /// The awards one counted kill earned (the award display and the kill-award counters show them).
    struct KillAwards {
        bool firstBlood = false;
        bool headShot = false;
        bool survivor = false;
        bool revenge = false;
        bool grenadeKill = false;
        bool meleeKill = false;
        bool remoterKill = false;
        bool longShot = false;
    };

    /// Answers the engine's message "Damage" with the hit record.
    PlayerManager();

    // --- engine hooks ------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // --- IPlayerManagerParticipant ---------------------------------------------------------
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;
    void RestartGame() override;
    bool IsServer() const override;
    const std::shared_ptr<PlayerManagerMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerManagerMediator> mediator) override { _mediator = std::move(mediator); }
    void RespawnPlayer() override;
    void RespawnPlayerReceived() override;
    void SendKillCount(int killCount) override;
    void ReceiveKillCount(int killCount) override;
    void SendDeathCount(int deathCount) override;
    void SendHeadShotCount(int headShotCount) override;
    void ReceiveDeathCount(int deathCount) override;
    void ReceiveHeadShotCount(int headShotCount) override;
    void SendAvailabilityMessage() override;
    void ReceivedAvailabilityMessage() override;
    void Crouching(bool start) override;
    void Jump() override;
    void CrouchingReceived(bool start) override;
    void JumpReceived() override;
    void Climbing(bool start) override;
    void ClimbingReceived(bool start) override;

    // --- queries and state -------------------------------------------------------------------
    bool IsAlive() const { return _isAlive; }
    bool IsRespawnable() const;
    bool HasWonRound() const { return _hasWonRound; }
    void WonRound();
    void SetLocalStatus(bool isLocal, bool setWeaponStatus);
    void ChangeSpectatorTargetForDeadCamera();
    void RunMethod(const std::function<void()>& callback);
    void MotaSutaliyaThiVagyu();
    void SauthiMotaSutaliyaThiVagyu();
    void BijuKaikVagyuHoBhai();

    // --- life cycle --------------------------------------------------------------------------
    /// Every hit on this avatar, on every device; the engine's message "Damage" reaches it too.
    void Damage(const weapons::DamageParameters& damage);
    void GasDamage(const weapons::DamageParameters& damage);
    /// The avatar's name first arrived on the owner copy.
    void Initialization();
    void ResetPlayerPosition(int positionIndex);
    void DeadAnimation();
    void StopAnimator();
    /// Run on every copy when the health reaches 0; a second call changes nothing.
    void MakePlayerDead(bool isHeadShot);
    void OnGameRestart();
    void OnRoundLimitReached();
    void OnFreezeTimePassed();

    // --- kill, death and head-shot accounting ----------------------------------------------
    void YouKilledEnemy(engine::Transform& victim, bool isHeadShot);
    void SendKillCountMethod();
    void SendDeathCountMethod();
    void SendHeadShotCountMethod();
    void SendKillAndDeathCount();
    void InitializeAgain();
    bool IsThisFirstBlood() const;
    void ProcessRoundProgress();

    // --- presence, cameras, aim targets --------------------------------------------------
    void Hideplayer();
    void ShowPlayer();
    void DisablePlayerSkin();
    void EnablePlayerSkin();
    void DisableCollision();
    void EnableCollision();
    void ShowPlayerToOthersOnly();
    void EnablePlayer();
    void EnableFPSCamera(bool enable);
    void EnableThirdPersonCamera(bool enable);
    void EnableTopViewCamera();
    void SetCameraConfig(CameraController& camera, bool enable);
    void SwitchToFPSCharacter();
    void SwitchToThirdPersonCharacter();
    engine::Transform* GetCurrentCamera() const;
    CameraController* GetCurrentCameraController() const;
    void SetCurrentCamera(CameraController* camera);
    void OnCameraModeChnaged();
    bool HasLaserHitTarget(engine::SceneObject& other, bool allowSelfFire);
    void OnLaserHitSomething(engine::Collider& other, bool checkedBefore);
    void SetTargetPlayerScript(const std::string& uniqueId);
    void PlayerVisible(PlayerManager& player, bool visible);
    void SwitchOnAutoShoot(bool on);
    void SwitchOnLaser(bool on);
    void PlayerPakdayo(PlayerManager& target);
    void PlayerBhagiGayo(PlayerManager& target);
    void FireEvent();
    void HuLocalPlayerNiRoomMaChu();
    void SetVerticalRotationForThirdPersonPlayer(float angle);

    /// The layers the aim laser accepts as targets.
    const std::vector<int>& LayerOfTarget() const { return _layerOfTarget; }
    engine::SceneObject* MyLastKiller() const { return _myLastKiller.Get(); }
    /// Kills since the last death, as mirrored into the kill-award counters.
    int EventKill() const { return _eventkill; }
    /// The awards of the last kill this hub counted while the award display existed.
    const KillAwards& LastKillAwards() const { return _lastKillAwards; }
    /// Sends the respawn notice noOfTimeRespawnCall times, 0.2 s apart; nothing starts it.
    engine::Sequence RespawnCallRepeatation();

private:
    engine::Sequence StartUp();
    engine::Sequence RegisterEventsSequence();
    engine::Sequence DelayedInitialization();
    engine::Sequence Celebration();
    void StartUpLocalPlayer();
    /// The local player's view camera culls the level by area (no other copy's camera does).
    void AddCullingCamera();
    void StartUpOtherCopy();
    void MakeLive();
    /// What a respawn and a round restart share first: the kill flags go and a dead avatar lives.
    void ReviveForNewLife();
    /// What a respawn and a round restart share last: a new round state and no ragdoll.
    void ClearRoundState();
    void OnRespawned();
    void DropCurrentWeapon();
    void RaiseKillFeedEntry(engine::SceneObject* shooter, bool isHeadShot);
    void EnableRagdollTowards(engine::SceneObject* shooter);
    KillAwards CountKillAwards(engine::Transform& victim, PlayerManager* victimHub, bool isHeadShot);
    /// The local player, or a bot: the copy that decides this avatar's health, death and kills.
    bool IsOwnerCopy() const { return IsLocalPlayer() || IsAI(); }
    /// The mediator says this copy is this device's player (true also during the delayed
    /// initialisation, when IsLocalPlayer still answers false).
    bool MediatorSaysLocal() const { return _mediator && _mediator->IsLocalPlayer(); }
    void SetLayerOf(engine::SceneObject& object, std::string_view layer, bool withChildren);

    std::shared_ptr<PlayerManagerMediator> _mediator;
    bool _isAlive = true;
    bool _isLocalPlayer = true;
    bool _isAi = false;
    bool _hasWonRound = false;
    engine::Ref<CameraController> _currentCamera;
    std::vector<int> _layerOfTarget;
    int _eventkill = 0;
    engine::Ref<engine::SceneObject> _myLastKiller;
    int _pickupIdCounter = 0;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    bool _childHit = false;
    bool _staticSubscriptions = false;
    KillAwards _lastKillAwards;
};

}  // namespace player
