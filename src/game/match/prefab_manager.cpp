/*
 * Reshapes two shared player templates in place for the next instances, by stripping components
 * and adding others, instead of holding one template per kind of play. A getter stores its
 * template in _player, runs a ready step that works on _player, and returns that same object, so
 * instances must be made before the same template is prepared again. Within a preparation
 * stripping comes first, and authority or relay view settings follow once the twins are attached.
 * OfflinePlayerSetup uses this path for its one player, while PoolSizeController works apart from
 * it on the bullet pool.
 */
#include "game/match/prefab_manager.h"

#include <algorithm>

#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/pool.h"
#include "game/bots/bot_brain.h"
#include "game/foundation/interface_helper.h"
#include "game/foundation/utility.h"
#include "game/net/lobby_manager.h"
#include "game/net/network_manager.h"
#include "game/match/game_play_event_sync_twins.h"
#include "game/net/transform_sync_twins.h"
#include "game/player/player_animation_controller_twins.h"
#include "game/player/player_config_twins.h"
#include "game/player/player_health_twins.h"
#include "game/player/player_id.h"
#include "game/player/player_id_twins.h"
#include "game/player/player_manager_twins.h"
#include "game/player/propack_effector_twins.h"
#include "game/weapons/basic_launcher_shooter_twins.h"
#include "game/weapons/weapon_manager_twins.h"
#include "game/player/player_injector.h"
#include "game/player/player_manager.h"
#include "game/player/player_participant.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_manager.h"

namespace match {

engine::Static<engine::Ref<PrefabManager>> PrefabManager::Instance;

PrefabManager::PrefabManager() {
    // AttachScripts adds in list order, so the network identity is on the object before the twins
    // that follow it.
    lanAttachableScripts = {
        PrefabComponentType::Of<engine::lan::NetIdentity>("NetworkIdentity"),
        PrefabComponentType::Of<player::PlayerManagerLokar>("PlayerManagerLokar"),
        PrefabComponentType::Of<net::TransformSyncLokar>("TransformSyncLokar"),
        PrefabComponentType::Of<weapons::BasicLauncherShooterLokar>("BasicLauncherShooterLokar"),
        PrefabComponentType::Of<weapons::WeaponManagerLokar>("WeaponManagerLokar"),
        PrefabComponentType::Of<player::PlayerAnimationControllerLokar>("PlayerAnimationControllerLokar"),
        PrefabComponentType::Of<player::PlayerHealthLokar>("PlayerHealthLokar"),
        PrefabComponentType::Of<player::PlayerIdLokar>("PlayerIdLokar"),
        PrefabComponentType::Of<player::PropackEffectorLokar>("PropackEffectorLokar"),
        PrefabComponentType::Of<player::PlayerConfigLokar>("PlayerConfigLokar"),
        PrefabComponentType::Of<match::GamePlayEventSyncLokar>("GamePlayEventSyncLokar"),
    };
    // Matching is by dynamic_cast, so a base class entry also removes whatever derives from it;
    // twins derived from a listed base need no entry of their own.
    lanRemovableScripts = {
        PrefabComponentType::Of<engine::lan::LanBehaviour>("NetworkBehaviour"),
        PrefabComponentType::Of<engine::lan::NetIdentity>("NetworkIdentity"),
    };
    onlineAttachableScripts = {
        PrefabComponentType::Of<engine::relay::RelayView>("PhotonView"),
        PrefabComponentType::Of<player::PlayerManagerPhoton>("PlayerManagerPhoton"),
        PrefabComponentType::Of<net::TransformSyncPhoton>("TransformSyncPhoton"),
        PrefabComponentType::Of<weapons::BasicLauncherShooterPhoton>("BasicLauncherShooterPhoton"),
        PrefabComponentType::Of<weapons::WeaponManagerPhoton>("WeaponManagerPhoton"),
        PrefabComponentType::Of<player::PlayerAnimationControllerPhoton>("PlayerAnimationControllerPhoton"),
        PrefabComponentType::Of<player::PlayerHealthPhoton>("PlayerHealthPhoton"),
        PrefabComponentType::Of<player::PlayerIdPhoton>("PlayerIdPhoton"),
        PrefabComponentType::Of<player::PropackEffectorPhoton>("PropackEffectorPhoton"),
        PrefabComponentType::Of<player::PlayerConfigPhoton>("PlayerConfigPhoton"),
        PrefabComponentType::Of<match::GamePlayEventSyncPhoton>("GamePlayEventSyncPhoton"),
    };
    onlineRemovableScripts = {
        PrefabComponentType::Of<net::RelayTwin>("PhotonBehaviour"),
        PrefabComponentType::Of<engine::relay::RelayView>("PhotonView"),
    };
    // This list and botScripts serve removal. Their components are added by AddPlayerInitializer
    // and AttachBotScripts instead, because they need links that a plain add cannot set. A
    // component added there must be listed here too, or repeated preparations would pile up
    // copies.
    offlineScripts = {PrefabComponentType::Of<player::PlayerInitializer>("PlayerInitializer")};
    botScripts = {
        PrefabComponentType::Of<engine::NavMeshAgent>("NavMeshAgent"),
        PrefabComponentType::Of<bots::AnimationScript>("AnimationScript"),
        PrefabComponentType::Of<bots::GunScript>("GunScript"),
        PrefabComponentType::Of<bots::SoundScript>("SoundScript"),
        PrefabComponentType::Of<bots::RotateToAimGunScript>("RotateToAimGunScript"),
        PrefabComponentType::Of<bots::BaseScript>("BaseScript"),
        PrefabComponentType::Of<bots::NavmeshInterface>("NavmeshInterface"),
    };
}

void PrefabManager::Awake() { foundation::Utility::InitializeSingleton(Instance, *this, true); }

// --- the preparations --------------------------------------------------------------------------

player::PlayerManager* PrefabManager::Prepared(const engine::Ref<player::PlayerManager>& prefab,
                                               void (PrefabManager::*ready)()) {
    // Must be set before the ready step, which takes no argument and reads _player. The result is
    // the template itself, not a copy: the offline player and the tutorial AI share _playerPrefab,
    // so asking for one changes what the other getter returned.
    _player = prefab;
    (this->*ready)();
    return _player.Get();
}

void PrefabManager::Prepare(bool bot, const PrefabComponentList& transport) {
    if (!_player) return;
    // Stripping first lets any preparation follow any other without leftovers or duplicates.
    // Marking comes last so that participants among the components just attached get the flag as
    // well.
    RemoveScripts();
    if (bot) AttachBotScripts();
    AttachScripts(transport);
    MarkAsBot(bot);
}

player::PlayerManager* PrefabManager::GetOfflinePlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetOfflinePlayerReady);
}

void PrefabManager::GetOfflinePlayerReady() {
    if (!_player) return;
    RemoveScripts();
    AddPlayerInitializer();
    MarkAsBot(false);
}

player::PlayerManager* PrefabManager::GetTutorialAIPlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetTutorialAIPlayerReady);
}

void PrefabManager::GetTutorialAIPlayerReady() {
    if (!_player) return;
    // The offline preparation marks the template as not a bot, so the mark below has to come after
    // it. The result is flagged as a bot but carries none of the botScripts.
    GetOfflinePlayerReady();
    MarkAsBot(true);
}

player::PlayerManager* PrefabManager::GetLanPlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetLanPlayerReady);
}

void PrefabManager::GetLanPlayerReady() {
    Prepare(false, lanAttachableScripts);
    // The identity was removed and added afresh by Prepare, so authority has to be set again after
    // each preparation.
    SetLanAuthority();
}

player::PlayerManager* PrefabManager::GetOnlinePlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetOnlinePlayerReady);
}

void PrefabManager::GetOnlinePlayerReady() {
    Prepare(false, onlineAttachableScripts);
    // Needs the view and the TransformSyncPhoton that Prepare has just attached; run earlier, it
    // would find no view and return.
    SetRelayView();
}

player::PlayerManager* PrefabManager::GetOfflineBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetOfflineBotPrefabReady);
}

// An empty transport list attaches no twins. The PlayerInitializer of an offline bot comes from
// AttachBotScripts.
void PrefabManager::GetOfflineBotPrefabReady() { Prepare(true, {}); }

player::PlayerManager* PrefabManager::GetOnlineBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetOnlineBotPrefabReady);
}

void PrefabManager::GetOnlineBotPrefabReady() {
    Prepare(true, onlineAttachableScripts);
    SetRelayView();
}

player::PlayerManager* PrefabManager::GetLanBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetLanBotPrefabReady);
}

void PrefabManager::GetLanBotPrefabReady() {
    Prepare(true, lanAttachableScripts);
    SetLanAuthority();
}

void PrefabManager::SetLanAuthority() {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    if (auto* identity = target->Object().GetComponent<engine::lan::NetIdentity>())
        identity->localPlayerAuthority = true;
}

void PrefabManager::SetRelayView() {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    auto* view = target->Object().GetComponent<engine::relay::RelayView>();
    if (!view) return;
    view->synchronization = engine::relay::RelayView::Sync::Unreliable;
    view->observed = target->Object().GetComponent<net::TransformSyncPhoton>();
}

void PrefabManager::RemoveBotScripts(player::PlayerManager* player) {
    // This replaces the current template, so _player refers to the given object until the next
    // preparation, and a null argument clears it.
    _player = player;
    if (!_player) return;
    // Just the bot list is stripped: transport twins and a PlayerInitializer stay on the object.
    RemoveScripts(botScripts);
    MarkAsBot(false);
}

void PrefabManager::RunAction(const std::function<void(player::PlayerManager*)>& callback,
                              player::PlayerManager* player) {
    if (callback) callback(player);
}

// --- steps -------------------------------------------------------------------------------------

void PrefabManager::RemoveScripts() {
    // The template does not record how it was last prepared, so each list is run; types that are
    // absent cost nothing but the search.
    RemoveScripts(lanRemovableScripts);
    RemoveScripts(onlineRemovableScripts);
    RemoveScripts(offlineScripts);
    RemoveScripts(botScripts);
}

void PrefabManager::RemoveScripts(const PrefabComponentList& list) {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    engine::SceneObject& root = target->Object();
    // The components are fetched anew for each type, so one destroyed under an earlier entry is
    // not met again. This matters where entries overlap, as a base class and a type derived from
    // it may.
    for (const PrefabComponentType& type : list) {
        // Destroyed at once, so the next step and the next instance already see the template without it.
        for (engine::Component* c : root.GetComponents<engine::Component>())
            if (type.isInstance(*c)) engine::DestroyImmediate(*c);
    }
}

void PrefabManager::AttachScripts(const PrefabComponentList& list) {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    // There is no check for a component already present, so the caller strips first. Types that
    // are abstract or lack a default constructor have no add function and are passed over.
    for (const PrefabComponentType& type : list)
        if (type.add) type.add(target->Object());
}

void PrefabManager::MarkAsBot(bool isBot) {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    for (player::IPlayerParticipant* participant :
         foundation::InterfaceHelper::GetInterfaceComponents<player::IPlayerParticipant>(*target, false))
        participant->SetIsAI(isBot);
}

void PrefabManager::AddPlayerInitializer() {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    // Added by hand rather than through AttachScripts, which would leave its player link unset.
    auto& initializer = target->Object().AddComponent<player::PlayerInitializer>();
    initializer.player = target;
}

void PrefabManager::AttachBotScripts() {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    engine::SceneObject& root = target->Object();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.acceleration = kBotAcceleration;
    agent.angularSpeed = kBotAngularSpeed;
    agent.stoppingDistance = kBotStoppingDistance;

    // The five scripts are all added before any is linked, because they point at each other: the
    // base needs the gun and the gun needs the base.
    auto& base = root.AddComponent<bots::BaseScript>();
    auto& aim = root.AddComponent<bots::RotateToAimGunScript>();
    auto& gun = root.AddComponent<bots::GunScript>();
    auto& animation = root.AddComponent<bots::AnimationScript>();
    auto& sound = root.AddComponent<bots::SoundScript>();

    // TargetScript belongs to the template and is not in botScripts, so it outlives stripping
    // while the base script is made anew. Its link must therefore be renewed at each preparation.
    if (auto* targeting = root.GetComponent<bots::TargetScript>()) {
        targeting->myAIBaseScript = &base;
        targeting->eyeTransform = target->eyeTransform;
    }
    base.gunScript = &gun;
    base.audioScript = &sound;
    base.headLookScript = &aim;
    base.animationScript = &animation;
    base.playerManager = target;
    // The first entry of boneColliders supplies the spine bone, so the order of that list matters.
    // With no collider manager, an empty list or an empty first entry, spineBone is left as it was
    // created.
    if (player::PlayerBoneColliderManager* bones = target->playerBoneColliderManager.Get())
        if (!bones->boneColliders.empty() && bones->boneColliders.front())
            aim.spineBone = &bones->boneColliders.front()->GetTransform();
    aim.myBaseScript = &base;
    gun.myAIBaseScript = &base;
    gun.animationScript = &animation;
    gun.soundScript = &sound;
    animation.myBaseScript = &base;
    animation.rotateGunScript = &aim;
    animation.myAIBodyTransform = &root.GetTransform();
    animation.gunScript = &gun;

    // Decided by the connection state at this moment, not by the transport asked for. An offline
    // bot prepared while the relay is still connected gets no initializer.
    if (IsOfflinePlay()) AddPlayerInitializer();
}

bool PrefabManager::IsOfflinePlay() {
    const net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    // For the relay the manager's existence is not enough, it must also be connected; for LAN the
    // mere presence of the lobby singleton counts.
    const bool relayConnected = relay && relay->connectedToRelay;
    return !relayConnected && !net::LobbyManager::s_Singleton.Get().Get();
}

// --- offline player ------------------------------------------------------------------------------

void OfflinePlayerSetup::Awake() {
    // The template is prepared here but instantiated in Start, so no other preparation of the
    // player template may run in between. Without a PrefabManager the field keeps the value it
    // had.
    if (PrefabManager* prefabs = PrefabManager::Instance.Get().Get()) player = prefabs->GetOfflinePlayerPrefab();
}

void OfflinePlayerSetup::Start() {
    engine::Transform* at = spawnPoint.Get();
    player::PlayerManager* prefab = player.Get();
    if (!at || !prefab) return;
    player::PlayerManager& created = engine::Instantiate(*prefab, at->Position(), at->Rotation());
    // From here the field means the live player. The settings below go to the instance and leave
    // the shared template unchanged.
    player = &created;
    if (player::PlayerId* identity = created.playerId.Get())
        if (identity->Mediator()) identity->Mediator()->SetId(0);
    created.waitTime = playerManagerWaitTime;
    created.serverExtraWaitTime = playerManagerServerWaitTime;
    if (weapons::WeaponManager* weapons = created.weaponManager.Get())
        weapons->timeToWaitBeforeWeaponInit = weaponManagerWaitTime;
    created.autoFireRequired = true;
    // Present because the offline preparation put it on the template before the instance was made.
    if (auto* initializer = created.GetComponent<player::PlayerInitializer>()) {
        initializer->initWeaponEarly = initWeaponEarly;
        initializer->isTutorialPlayer = isTutorial;
    }
}

// --- pools ---------------------------------------------------------------------------------------

void PoolSizeController::SetPoolLimitsOnEnable() {
    engine::Pool* bullets = engine::FindPool("Bullet");
    if (!bullets) return;
    for (const PoolItem& record : poolItems) {
        const engine::Transform* prefab = record.prefab.Get();
        if (!prefab) continue;  // a record without an object has nothing to preload
        const engine::SceneObject& object = prefab->Object();
        // Makes a repeated call harmless. If two records name the same object, the first one's
        // amount holds and the second is skipped.
        if (bullets->HasItem(object)) continue;
        // The last argument spreads the preload over frames: 10 objects are given 20 frames.
        bullets->AddItem(object.Name(), object, record.preloadAmount, 2 * record.preloadAmount);
    }
}

}  // namespace match
