// The hub's life: creation, start-up of each kind of copy, event registration, the delayed
// initialisation of the local player, death, respawn, round restart, round end, the gate win and
// destruction. Scoring is in player_manager_scoring.cpp, presence and aiming in
// player_manager_presence.cpp.

#include "game/player/player_manager.h"

#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/command.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/interface_helper.h"
#include "game/hud/in_game_events.h"
#include "game/hud/mini_map.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/event_register.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/game_play_event_sync.h"
#include "game/match/player_object_provider.h"
#include "game/net/transform_sync.h"
#include "game/match/level/culling_auto.h"
#include "game/match/level/gate_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_detector.h"
#include "game/player/player_health.h"
#include "game/player/player_id.h"
#include "game/player/player_injector.h"
#include "game/player/player_markers.h"
#include "game/player/player_view_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace player {

namespace {
// Registration happens as a side effect of initialising this constant, before any hub is created
// from this code; nobody reads the value, hence maybe_unused.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<PlayerManager, IPlayerManagerParticipant, IPlayerParticipant>(
        foundation::kLogicOrder);

constexpr std::string_view kPlayerLayer = "Player";
constexpr std::string_view kPlayerDetectorLayer = "PlayerDetector";
constexpr std::string_view kKillSound = "Kill sound";
constexpr float kSpatialBlend = 0.7f;
constexpr float kEventRegistrationDelay = 0.5f;
constexpr float kDelayBeforeLocalCheck = 1.2f;  ///< seconds before the delayed initialisation asks who it is
constexpr float kDeadEffectSeconds = 3;
constexpr int kBotRespawnLeast = 4;  ///< whole seconds; the most is kBotRespawnMost
constexpr int kBotRespawnMost = 7;
constexpr float kHideDelayAtRoundEnd = 0.8f;
constexpr float kCollisionDelayAfterRespawn = 1;
constexpr int kCelebrationSteps = 3;
constexpr float kCelebrationStep = 2;  ///< seconds; three steps make the 6 s celebration
constexpr int kNotificationBlinks = 3;
constexpr float kNotificationBlinkSeconds = 1;
constexpr float kRespawnNoticeInterval = 0.2f;
constexpr const char* kGateLockedNotice = "You must kill all the opponents to open Gate";

// May be null, in a scene without a match controller or before it exists, so callers test the
// result.
match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }

engine::CharacterController* CharacterColliderOf(playercontroller* mover) {
    return mover ? mover->GetComponent<engine::CharacterController>() : nullptr;
}
}  // namespace

// --- mediator ------------------------------------------------------------------------------

void PlayerManagerMediator::RestartGame() { Send(&IPlayerManagerParticipant::RestartGame); }
void PlayerManagerMediator::RespawnPlayer() { Send(&IPlayerManagerParticipant::RespawnPlayer); }
// Empty, so an arriving respawn changes nothing through the mediator, unlike the other arrivals.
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

// --- raise operations ------------------------------------------------------------------------

void PlayerManager::OnPrePlayerDiedEvent() { prePlayerDiedEvent(); }
void PlayerManager::OnPlayerDied() { playerDied(); }
void PlayerManager::OnOnePlayerDied(const std::string& deadName, const std::string& shooterName,
                                    const std::string& weapon, bool headShot) {
    onePlayerDied(deadName, shooterName, weapon, headShot);
}
void PlayerManager::OnPlayerRespawned() { playerRespawned(); }
// Passes the hub itself, so one handler can serve several avatars and still know who fell.
void PlayerManager::OnTeamPlayerKilled() { teamPlayerKilled(*this); }
void PlayerManager::OnRoundVictory() { wonRound(); }
void PlayerManager::OnWinningCelebrationCompleted() { winnigCelebrationCompleted(); }
void PlayerManager::OnNotificationCall(const std::string& text) {
    notificationCall(text, kNotificationBlinkSeconds, kNotificationBlinks);
}
void PlayerManager::OnVerticalRotationReceived(float angle) { verticalRotationReceived(angle); }
void PlayerManager::OnClimbingAction(bool value) { climbingAction(value); }
void PlayerManager::OnDestroyEvent() { onDestroyEvent(); }
void PlayerManager::OnResetCallOnGameRestart() { resetCallOnGameRestart(); }

// --- creation and start-up ----------------------------------------------------------------

PlayerManager::PlayerManager() {
    playerObjectProvider = std::make_shared<match::PlayerObjectProviderFromGameManager>();
    // Binds the message by its text, so senders reach Damage through the string. Renaming the
    // method is harmless; changing the string cuts them off.
    OnMessage("Damage", &PlayerManager::Damage);
}

void PlayerManager::Awake() {
    PlayerManagerMediator::CreateInstance(*this);
    damageHandler = std::make_shared<PlayerDamageHandler>(*this);
    // The transform's address serves as the number: unique among living objects on this device,
    // but different on each device and in each run, so it has no meaning in a message or a save.
    myHashCode = reinterpret_cast<std::uintptr_t>(&GetTransform());
}

void PlayerManager::Start() { StartCoroutine(StartUp()); }

engine::Sequence PlayerManager::StartUp() {
    // Two frame ends pass first, so everything below runs after the frame in which Start was
    // called.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (shadow) shadow->SetActive(false);
    _isLocalPlayer = IsLocalPlayer();
    // Must be the first entry: StartUpOtherCopy takes front() as the layer for the whole avatar.
    _layerOfTarget.push_back(engine::LayerMask::NameToLayer(foundation::Constants::BodyLayer));
    // Runs alongside the rest of the start-up. Its half second counts from here, so the events are
    // registered after the branch below has sorted out the kind of copy.
    foundation::CoroutineHandleExtensions::CancelWithDestroy(RegisterEventsSequence(), Object());
    SwitchOnLaser(false);
    if (ragdollController) ragdollController->DisableRagdoll();
    // Asks the mediator directly, because IsLocalPlayer also depends on _isLocalPlayer, which
    // stays false for the local player until the delayed initialisation ends.
    if (MediatorSaysLocal()) {
        StartUpLocalPlayer();
    } else {
        StartUpOtherCopy();
    }
}

void PlayerManager::StartUpLocalPlayer() {
    // Until the delayed initialisation ends this copy answers "not local": it takes no damage and
    // the match controller has no local player yet.
    _isLocalPlayer = false;
    GetTransform().SetLocalScale(engine::Vector3::One() * localPlayerScaleFactor);
    SetLayerOf(Object(), kPlayerLayer, false);
    if (hud::MiniMapItem* icon = miniMapItem.Get()) {
        icon->HideItem();
        engine::Destroy(icon->Object());
    }
    engine::Destroy(shadow.Get());
    engine::Destroy(minimapsItemsController.Get());
    if (PlayerIndicatorArrow* arrow = playerIndicatorArrow.Get()) engine::Destroy(arrow->Object());
    if (aimTarget)
        if (engine::Collider* collider = aimTarget->GetComponent<engine::Collider>()) engine::Destroy(*collider);
    if (playerUiManager) playerUiManager->AmLocalPlayer(*this);
    AddCullingCamera();
    // The delayed initialisation has two starting points that exclude each other: a device that is
    // not the server starts it here, the server in Initialization. Dropping either test would run
    // it twice for the server's own player.
    if (!IsServer()) foundation::CoroutineHandleExtensions::CancelWithDestroy(DelayedInitialization(), Object());
}

void PlayerManager::AddCullingCamera() {
    // The first-person eye stands where the avatar stands in every mode, so its view camera decides
    // which rooms are drawn; the top view stands above every area and sees everything anyway.
    CameraController* rig = fpsCamera ? fpsCamera.Get() : thirdPersonCamera.Get();
    engine::Camera* view = rig ? rig->playerCamera.Get() : nullptr;
    // A view camera that already has the component is left alone, so a repeated call adds no
    // second one.
    if (!view || view->GetComponent<match::CullingCamera_Auto>()) return;
    auto& culling = view->Object().AddComponent<match::CullingCamera_Auto>();
    culling.outsideAllAreas = match::CullingCameraOption_OutsideAllAreas_Auto::ShowAllGroups;
}

void PlayerManager::StartUpOtherCopy() {
    if (playerViewManager) playerViewManager->NotLocalPlayer();
    if (weapons::WeaponManager* weapons = weaponManager.Get()) {
        weapons->NotLocalPlayer();
        weapons->OnPlayerViewChanged(false);
    }
    // The order matters: this puts the whole tree on the body layer, and the next line then moves
    // the aim target to its own layer. The other way round the recursive call would overwrite it.
    Object().SetLayerRecursively(_layerOfTarget.front());
    if (aimTarget) SetLayerOf(aimTarget->Object(), kPlayerDetectorLayer, false);
    Object().SetTag(std::string(foundation::Constants::EnemyTag));
    if (fpsCamera) fpsCamera->EnableCamera(false);
    if (thirdPersonCamera) thirdPersonCamera->EnableCamera(false);
    if (IsAI()) {
        // A bot's rotation component is switched off but kept; a remote player's is destroyed
        // below together with the input trigger.
        if (playerRotation) playerRotation->SetEnabled(false);
        // A bot's laser also aims at the local player.
        _layerOfTarget.push_back(engine::LayerMask::NameToLayer(kPlayerLayer));
    } else {
        Hideplayer();
        engine::Destroy(playerRotation.Get());
        engine::Destroy(inputTrigger.Get());
    }
    if (playerCollisionResponse) engine::Destroy(playerCollisionResponse->Object());
    if (playerUiManager) playerUiManager->AmNotLocalPlayer();
    engine::Destroy(playerDetector.Get());
}

engine::Sequence PlayerManager::RegisterEventsSequence() {
    co_await engine::Seconds(kEventRegistrationDelay);
    match::GameManager::gameRestart->Add(this, &PlayerManager::OnGameRestart);
    match::GameManager::cameraModeChanged->Add(this, &PlayerManager::OnCameraModeChnaged);
    // Set once both handlers are in place, so an avatar destroyed within the first half second
    // does not try to remove handlers it never added.
    _staticSubscriptions = true;
    // True for the copies that play here, the local player's and the bots'; other copies register
    // as mere receivers of the flag false.
    if (eventRegister) eventRegister->RegisterEvent(MediatorSaysLocal() || IsAI());
    eventRegistered = true;
    // Comes after the registration because the injector's callback adds handlers and camera
    // commands that belong to the local player only.
    if (MediatorSaysLocal() && actionToPerformFromInjector) actionToPerformFromInjector();
}

void PlayerManager::Initialization() {
    if (playerConfig) playerConfig->Initialize();
    // On the server this is the start for bots and remote players as well as its own player, so
    // the sequence has to find out who it runs for.
    if (IsServer()) foundation::CoroutineHandleExtensions::CancelWithDestroy(DelayedInitialization(), Object());
}

engine::Sequence PlayerManager::DelayedInitialization() {
    co_await engine::Seconds(kDelayBeforeLocalCheck);
    PlayerId* identity = playerId.Get();
    if (identity && identity->IsLocalPlayer()) {
        // The local player waits 1.2 s, then waitTime plus this extra: 1 s on a client,
        // serverExtraWaitTime for the server's own player. With a waitTime of 2, a client becomes
        // local 4.2 s after the sequence starts.
        const float extra = IsServer() && MediatorSaysLocal() ? serverExtraWaitTime : 1;
        co_await engine::Seconds(waitTime + extra);
        co_await engine::Until([] { return Controller() != nullptr; });
        // The controller gets its local player first; from the next line on, this copy answers
        // "local" and can take part in the match.
        if (match::GameManager* controller = Controller()) controller->SetLocalPlayerProperty(this);
        _isLocalPlayer = true;
        SwitchOnLaser(true);
    }
    // Reached by each copy that runs the sequence. One that is not local skips the waits above and
    // starts sending after 1.2 s.
    if (eventRegister)
        if (net::TransformSync* sync = eventRegister->transformSync.Get()) sync->StartTransformDataTransmission();
}

// --- queries ---------------------------------------------------------------------------------

bool PlayerManager::IsLocalPlayer() const { return _isLocalPlayer && MediatorSaysLocal(); }
// A hub without a mediator counts as the server, so server-side work still happens when there is
// no network.
bool PlayerManager::IsServer() const { return !_mediator || _mediator->IsServer(); }
bool PlayerManager::IsRespawnable() const {
    // Until the injector has supplied the rules, an avatar counts as respawnable.
    return !playerAbilityParameters || playerAbilityParameters->IsRespawnable();
}
void PlayerManager::WonRound() {
    // Set before the event, so handlers already see the round as won and further gate contacts are
    // ignored.
    _hasWonRound = true;
    OnRoundVictory();
}
// The second argument has no effect.
void PlayerManager::SetLocalStatus(bool isLocal, bool /*setWeaponStatus*/) { _isLocalPlayer = isLocal; }
void PlayerManager::ChangeSpectatorTargetForDeadCamera() {
    if (_currentCamera) _currentCamera->ChangeSpectatorCameraTargetPlayer();
}
void PlayerManager::RunMethod(const std::function<void()>& callback) {
    if (callback) callback();
}
// The two flags replace the weapon name in the kill-feed entry, the grenade winning if both are
// set. They must be set before MakePlayerDead and last until the next life clears them together.
void PlayerManager::MotaSutaliyaThiVagyu() { gonnaBeKilledByGrenade = true; }
void PlayerManager::SauthiMotaSutaliyaThiVagyu() { gonnaBeKilledByRemoter = true; }
void PlayerManager::BijuKaikVagyuHoBhai() { gonnaBeKilledByGrenade = gonnaBeKilledByRemoter = false; }

// --- messages --------------------------------------------------------------------------------

void PlayerManager::RestartGame() {
    if (_mediator) _mediator->RestartGame();
}
void PlayerManager::Damage(const weapons::DamageParameters& damage) {
    if (damageHandler) damageHandler->Damage(damage);
}
void PlayerManager::GasDamage(const weapons::DamageParameters& damage) {
    if (damageHandler) damageHandler->GasDamage(damage);
}
void PlayerManager::OnFreezeTimePassed() {
    if (damageHandler) damageHandler->EnableTakeDamage();
}
void PlayerManager::ResetPlayerPosition(int positionIndex) {
    if (match::GameManager* controller = Controller())
        GetTransform().SetPosition(controller->GetSpawnPositionAt(positionIndex, *this));
}
void PlayerManager::DeadAnimation() {
    if (animationController) animationController->StartDeadAnimation();
    // The animator keeps running for the length of the death animation and is stopped only then,
    // so the fall plays to its end.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { StopAnimator(); }, _deathAnimationLength);
}
void PlayerManager::StopAnimator() {
    if (animationController) animationController->StopAnimation();
}

// --- death -------------------------------------------------------------------------------

void PlayerManager::MakePlayerDead(bool isHeadShot) {
    // A second fatal hit on a fallen avatar ends here, so one death is counted, announced and
    // dropped once.
    if (!_isAlive) return;
    // Raised while the avatar still counts as alive; the pre-death and death events further down
    // see it dead.
    OnTeamPlayerKilled();
    _isAlive = false;
    if (eventRegister)
        if (net::TransformSync* sync = eventRegister->transformSync.Get()) sync->OnPlayerDead();
    OnPrePlayerDiedEvent();
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(kKillSound, &GetTransform(), kSpatialBlend);
    // Without a health component the avatar counts as its own shooter, which the code below treats
    // as a self-inflicted death.
    engine::SceneObject* shooter = playerHealth ? playerHealth->GetLastAmmoShooter() : &Object();
    if (IsOwnerCopy()) {
        if (damageHandler) damageHandler->DisableTakeDamage();
        // A self-inflicted death records no killer and adds nothing to the mission's deaths, but
        // the death count is still sent and the profile counter still rises.
        if (shooter && shooter != &Object()) {
            _myLastKiller = shooter;
            if (!isTutorialPlayer) playerMissionProgress.SetNoOfDeaths(playerMissionProgress.NoOfDeaths() + 1);
        }
        _eventkill = 0;
        playerRoundProgress.ResetData();
        // The owner's character controller stays off until MakeLive switches it on again.
        if (engine::CharacterController* body = CharacterColliderOf(fpsController.Get())) body->SetEnabled(false);
        SendDeathCountMethod();
        // Profile statistics, camera and screen effects belong to the person at this device; a bot
        // owned by this copy gets none of them.
        if (IsLocalPlayer()) {
            if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get()) {
                foundation::GameData& data = progress->Gamedata();
                data.SetDeaths(data.Deaths() + 1);
            }
            if (hud::InGameEvents* events = hud::InGameEvents::Instance.Get().Get()) events->ResetAllValues();
            if (setDeadEffectCameraCommand) setDeadEffectCameraCommand->Execute();
            if (_currentCamera) _currentCamera->StartDeadEffect(GetTransform(), kDeadEffectSeconds);
            if (weaponManager)
                if (weapons::LaserBeam* laser = weaponManager->laserBeam.Get()) laser->OnPlayerDied();
            if (playerUiManager) playerUiManager->OnLocalPlayerDied();
        }
    }
    DisableCollision();
    OnPlayerDied();
    match::GameManager* controller = Controller();
    if (IsAI() && !(controller && controller->isInTutorialScene)) {
        // The upper bound is exclusive, hence the + 1: Range(4, 8) yields 4, 5, 6 or 7 whole
        // seconds.
        const float delay = static_cast<float>(engine::Random::Range(kBotRespawnLeast, kBotRespawnMost + 1));
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *this,
            [this] {
                // Once the round is over a fallen bot waits for the next one, even in the moment
                // before the scoreboard hides the avatars.
                if (!isPlayerHidden && !isRoundLimitReached) RespawnPlayerReceived();
            },
            delay);
    }
    // Must run while the grenade and remote flags are still set, as the next life clears them.
    RaiseKillFeedEntry(shooter, isHeadShot);
    if (controller) controller->CheckForNotification();
    EnableRagdollTowards(shooter);
    DropCurrentWeapon();
}

void PlayerManager::RaiseKillFeedEntry(engine::SceneObject* shooter, bool isHeadShot) {
    if (!shooter || !playerObjectProvider) return;
    // The shooter is looked up by its scene object's name, so that name has to match the one its
    // hub is known by. A shooter that is no player yields no entry.
    PlayerManager* shooterHub = playerObjectProvider->GetPlayer(shooter->Name());
    if (!shooterHub) return;
    std::string weapon;
    bool headShot = false;
    // Explosives have a fixed name and never count as a head shot. Otherwise the entry names the
    // weapon in the shooter's hands at this moment, or stays blank if there is none.
    if (gonnaBeKilledByGrenade) {
        weapon = "FragGrenade";
    } else if (gonnaBeKilledByRemoter) {
        weapon = "RemoteC4";
    } else {
        if (shooterHub->weaponManager)
            if (weapons::WeaponCommonProperties* current = shooterHub->weaponManager->currentWeapon.Get())
                weapon = current->weaponName;
        headShot = isHeadShot;
    }
    const std::string deadName = playerId ? playerId->PlayerName() : std::string();
    const std::string shooterName = shooterHub->playerId ? shooterHub->playerId->PlayerName() : std::string();
    OnOnePlayerDied(deadName, shooterName, weapon, headShot);
}

void PlayerManager::EnableRagdollTowards(engine::SceneObject* shooter) {
    RagdollController* ragdoll = ragdollController.Get();
    if (!ragdoll) return;
    // Without a shooter the avatar's own position is used, which makes the push direction zero.
    const engine::Vector3 from = shooter ? shooter->GetTransform().Position() : GetTransform().Position();
    const std::uint8_t weaponId = playerHealth ? playerHealth->GetDamageParameters().sourceId : 0;
    const int force = weaponManager ? weaponManager->GetDeathImpactForceOf(weaponId)
                                    : weapons::WeaponManager::kDefaultDeathImpactForce;
    const bool isLocal = playerId && playerId->IsLocalPlayer();
    // The direction points from the shooter to the fallen avatar and is not normalised: a shooter
    // at (0, 0, 0) and a victim at (3, 0, 4) give (3, 0, 4), length 5.
    ragdoll->EnableRagdoll(GetTransform().Position() - from, force, isLocal);
}

void PlayerManager::DropCurrentWeapon() {
    weapons::WeaponManager* weapons = weaponManager.Get();
    weapons::WeaponCommonProperties* current = weapons ? weapons->currentWeapon.Get() : nullptr;
    match::GameManager* controller = Controller();
    if (!current || !controller || isTutorialEnemy) return;
    // Weapon categories that the match does not let players switch are not dropped.
    if (!controller->IsWeaponSwitchable(current->GetWeaponCategory())) return;
    weapons::GunPickupManager* pickups = weapons::GunPickupManager::Instance.Get().Get();
    if (!pickups) return;
    // Every copy drops the gun, so every device names it alike: the id then the counter, no separator.
    const int id = playerId ? playerId->Id() : 0;
    // For example, id 1002 and counter 3 give "10023".
    const std::string pickupId = std::to_string(id) + std::to_string(_pickupIdCounter);
    // A dropped gun lies loose in the scene, under no parent.
    if (weapons::WeaponForPickUp* pickup = pickups->GetWeaponForPickup(current->weaponName, pickupId))
        pickup->SetWeapon(*this);
    // Counts on even when no pickup was returned, so the next drop still gets the next number.
    ++_pickupIdCounter;
}

// --- respawn and restart -------------------------------------------------------------------

void PlayerManager::RespawnPlayer() { RespawnPlayerReceived(); }

void PlayerManager::RespawnPlayerReceived() {
    // Makes repeated respawn calls harmless: a living avatar is neither moved nor reset.
    if (_isAlive) return;
    // The copy that owns the avatar chooses the place. It moves while still dead, before
    // OnRespawned turns the character controller back on.
    if (IsOwnerCopy())
        if (match::GameManager* controller = Controller())
            ResetPlayerPosition(controller->GetNextSpawnPositionOnRespawn(*this));
    // The state is restored first, then the event goes out, so handlers find a living avatar.
    OnRespawned();
    OnPlayerRespawned();
}

void PlayerManager::ReviveForNewLife() {
    BijuKaikVagyuHoBhai();
    // At a round restart a survivor passes through here too; it loses its cause-of-death flags but
    // is not set up again.
    if (!_isAlive) MakeLive();
}

void PlayerManager::ClearRoundState() {
    _hasWonRound = false;
    isRoundLimitReached = false;
    // Also done for an avatar that never fell, since a restart reaches the living as well.
    if (ragdollController) ragdollController->DisableRagdoll();
}

void PlayerManager::OnRespawned() {
    ReviveForNewLife();
    if (IsOwnerCopy()) {
        if (IsLocalPlayer()) {
            SwitchOnLaser(true);
            if (weaponManager)
                if (weapons::LaserBeam* laser = weaponManager->laserBeam.Get()) laser->OnPlayerRespawned();
        }
        if (damageHandler) damageHandler->OnPlayerRespawned();
    }
    ClearRoundState();
}

void PlayerManager::MakeLive() {
    _isAlive = true;
    // The owner can move again at once, while EnablePlayer turns the collision back on a second
    // later.
    if (IsOwnerCopy())
        if (engine::CharacterController* body = CharacterColliderOf(fpsController.Get())) body->SetEnabled(true);
    EnablePlayer();
}

void PlayerManager::EnablePlayer() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { EnableCollision(); }, kCollisionDelayAfterRespawn);
    if (animationController) animationController->ResetAnimations();
    // The local player's own icon went at start-up; it still answers "not local" for a while.
    if (!IsLocalPlayer() && miniMapItem) miniMapItem->ShowItem();
}

// Unlike a respawn, this runs for living and dead avatars alike, does not choose a spawn point and
// does not raise the respawn event.
void PlayerManager::OnGameRestart() {
    _eventkill = 0;
    ReviveForNewLife();
    if (IsOwnerCopy()) {
        _myLastKiller = nullptr;
        if (IsLocalPlayer()) {
            SwitchOnAutoShoot(true);
            SwitchOnLaser(true);
        }
        // Bots were hidden at the end of the round, so they have to be shown again here.
        if (IsAI()) {
            ShowPlayer();
            ShowPlayerToOthersOnly();
        }
        if (damageHandler) damageHandler->OnGameRestart();
    }
    // From here on the reset applies to each copy, not just the owner's.
    playerMissionProgress.ResetData();
    if (gamePlayEventSync) gamePlayEventSync->ResetEventData();
    if (weaponManager) weaponManager->OnGameRestart();
    ClearRoundState();
}

void PlayerManager::OnRoundLimitReached() {
    // Set at once although the avatar is hidden 0.8 s later; a bot's respawn timer that runs out
    // in between checks this flag.
    isRoundLimitReached = true;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { Hideplayer(); }, kHideDelayAtRoundEnd);
}

engine::Sequence PlayerManager::RespawnCallRepeatation() {
    // Repeats the notice at 0.2 s intervals: with noOfTimeRespawnCall at 5, calls go out at 0,
    // 0.2, 0.4, 0.6 and 0.8 s. Zero sends none.
    for (int sent = 0; sent < noOfTimeRespawnCall; ++sent) {
        if (_mediator) _mediator->RespawnPlayer();
        co_await engine::Seconds(kRespawnNoticeInterval);
    }
}

// --- gate --------------------------------------------------------------------------------

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    // The won flag stops a second contact with the gate from starting another celebration and
    // counting another win.
    if (!other.CompareTag(foundation::Constants::GateTag) || _hasWonRound) return;
    // In a mode whose rules forbid opening the gate the contact passes silently, without the
    // locked notice. With no rules set, the match controller decides.
    if (playerAbilityParameters && !playerAbilityParameters->CanPlayerOpenGate()) return;
    match::GameManager* controller = Controller();
    if (controller && controller->IsPlayerAllowedToOpenGate()) {
        // The flag and event come before the gate opens and before the celebration, whose end
        // leads to the restart.
        WonRound();
        if (match::GateController* gate = other.GetComponentInParent<match::GateController>()) gate->OpenGate();
        foundation::CoroutineHandleExtensions::CancelWithDestroy(Celebration(), Object());
    } else if (IsLocalPlayer() && _isAlive) {
        OnNotificationCall(kGateLockedNotice);
    }
}

engine::Sequence PlayerManager::Celebration() {
    if (IsLocalPlayer() && _isAlive) {
        if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
            audio->PlaySFX(foundation::Constants::WinCongratulationsString, nullptr, kSpatialBlend);
        SwitchOnLaser(false);
    }
    // Counted on each copy that celebrates, before the wait, so the win stands even if the avatar
    // is destroyed during the celebration.
    playerMissionProgress.SetNoOfWins(playerMissionProgress.NoOfWins() + 1);
    for (int step = 0; step < kCelebrationSteps; ++step) co_await engine::Seconds(kCelebrationStep);
    OnWinningCelebrationCompleted();
    // The other copies stop here, so the request to restart comes from the owner alone and not
    // from each device.
    if (!IsOwnerCopy()) co_return;
    if (_mediator && _mediator->HasTwin()) {
        _mediator->RestartGame();
    } else if (match::GameManager* controller = Controller()) {
        // Offline nobody carries the request: end the round here, or the clock never ends it.
        controller->RpcRestartGame();
    }
}

// --- destruction -----------------------------------------------------------------------------

void PlayerManager::OnDestroy() {
    // Raised first, while the hub is still registered, so handlers can still find it.
    OnDestroyEvent();
    // False if the avatar is destroyed before its events were registered; then there is nothing to
    // remove.
    if (_staticSubscriptions) {
        match::GameManager::gameRestart->Remove(this, &PlayerManager::OnGameRestart);
        match::GameManager::cameraModeChanged->Remove(this, &PlayerManager::OnCameraModeChnaged);
    }
    if (playerId) playerId->UnRegisterFromGameManager();
    if (eventRegister) eventRegister->UnRegisterEvent();
    // The local player's own copy destroyed its controller at start-up and answers "not local"
    // for a while, so a missing controller is skipped.
    if (!IsLocalPlayer())
        if (hud::MinimapsItemsController* items = minimapsItemsController.Get()) items->StopShowItemsOnMinimap();
}

}  // namespace player
