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
#include "game/player/player_id.h"
#include "game/player/player_injector.h"
#include "game/player/player_manager.h"
#include "game/player/player_participant.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_manager.h"

namespace match {

engine::Static<engine::Ref<PrefabManager>> PrefabManager::Instance;

PrefabManager::PrefabManager() {
    // TODO: issue 10 fills the transport lists: LAN attachable (the LAN layer's network identity,
    // PlayerManagerLokar, TransformSyncLokar, BasicLauncherShooterLokar, WeaponManagerLokar,
    // PlayerAnimationControllerLokar, PlayerHealthLokar, PlayerIdLokar, PropackEffectorLokar,
    // PlayerConfigLokar, GamePlayEventSyncLokar); LAN removable (the LAN networked-behaviour base,
    // the network identity); relay attachable (the relay view, the ten ...Photon twins in the same
    // order); relay removable (the relay behaviour base, the relay view). None of them exists yet.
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
    _player = prefab;
    (this->*ready)();
    return _player.Get();
}

void PrefabManager::Prepare(bool bot, const PrefabComponentList& transport) {
    if (!_player) return;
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
    GetOfflinePlayerReady();
    MarkAsBot(true);
}

player::PlayerManager* PrefabManager::GetLanPlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetLanPlayerReady);
}

void PrefabManager::GetLanPlayerReady() {
    // TODO: issue 10 gives the LAN network identity local-player authority.
    Prepare(false, lanAttachableScripts);
}

player::PlayerManager* PrefabManager::GetOnlinePlayerPrefab() {
    return Prepared(_playerPrefab, &PrefabManager::GetOnlinePlayerReady);
}

void PrefabManager::GetOnlinePlayerReady() {
    // TODO: issue 10 sets the relay view's synchronisation to unreliable and makes it observe
    // TransformSyncPhoton.
    Prepare(false, onlineAttachableScripts);
}

player::PlayerManager* PrefabManager::GetOfflineBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetOfflineBotPrefabReady);
}

void PrefabManager::GetOfflineBotPrefabReady() { Prepare(true, {}); }

player::PlayerManager* PrefabManager::GetOnlineBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetOnlineBotPrefabReady);
}

void PrefabManager::GetOnlineBotPrefabReady() {
    // TODO: issue 10 sets the relay view as for the relay player.
    Prepare(true, onlineAttachableScripts);
}

player::PlayerManager* PrefabManager::GetLanBotPlayerPrefab() {
    return Prepared(_botPlayerPrefab, &PrefabManager::GetLanBotPrefabReady);
}

void PrefabManager::GetLanBotPrefabReady() {
    // TODO: issue 10 gives the LAN network identity local-player authority.
    Prepare(true, lanAttachableScripts);
}

void PrefabManager::RemoveBotScripts(player::PlayerManager* player) {
    _player = player;
    if (!_player) return;
    RemoveScripts(botScripts);
    MarkAsBot(false);
}

void PrefabManager::RunAction(const std::function<void(player::PlayerManager*)>& callback,
                              player::PlayerManager* player) {
    if (callback) callback(player);
}

// --- steps -------------------------------------------------------------------------------------

void PrefabManager::RemoveScripts() {
    RemoveScripts(lanRemovableScripts);
    RemoveScripts(onlineRemovableScripts);
    RemoveScripts(offlineScripts);
    RemoveScripts(botScripts);
}

void PrefabManager::RemoveScripts(const PrefabComponentList& list) {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
    engine::SceneObject& root = target->Object();
    for (const PrefabComponentType& type : list) {
        // Destroyed at once, so the next step and the next instance already see the template without it.
        for (engine::Component* c : root.GetComponents<engine::Component>())
            if (type.isInstance(*c)) engine::DestroyImmediate(*c);
    }
}

void PrefabManager::AttachScripts(const PrefabComponentList& list) {
    player::PlayerManager* target = _player.Get();
    if (!target) return;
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

    auto& base = root.AddComponent<bots::BaseScript>();
    auto& aim = root.AddComponent<bots::RotateToAimGunScript>();
    auto& gun = root.AddComponent<bots::GunScript>();
    auto& animation = root.AddComponent<bots::AnimationScript>();
    auto& sound = root.AddComponent<bots::SoundScript>();

    if (auto* targeting = root.GetComponent<bots::TargetScript>()) {
        targeting->myAIBaseScript = &base;
        targeting->eyeTransform = target->eyeTransform;
    }
    base.gunScript = &gun;
    base.audioScript = &sound;
    base.headLookScript = &aim;
    base.animationScript = &animation;
    base.playerManager = target;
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

    if (IsOfflinePlay()) AddPlayerInitializer();
}

bool PrefabManager::IsOfflinePlay() {
    const net::NetworkManager* relay = net::NetworkManager::Instance.Get().Get();
    const bool relayConnected = relay && relay->connectedToRelay;
    return !relayConnected && !net::LobbyManager::s_Singleton.Get().Get();
}

// --- offline player ------------------------------------------------------------------------------

void OfflinePlayerSetup::Awake() {
    if (PrefabManager* prefabs = PrefabManager::Instance.Get().Get()) player = prefabs->GetOfflinePlayerPrefab();
}

void OfflinePlayerSetup::Start() {
    engine::Transform* at = spawnPoint.Get();
    player::PlayerManager* prefab = player.Get();
    if (!at || !prefab) return;
    player::PlayerManager& created = engine::Instantiate(*prefab, at->Position(), at->Rotation());
    player = &created;
    if (player::PlayerId* identity = created.playerId.Get())
        if (identity->Mediator()) identity->Mediator()->SetId(0);
    created.waitTime = playerManagerWaitTime;
    created.serverExtraWaitTime = playerManagerServerWaitTime;
    if (weapons::WeaponManager* weapons = created.weaponManager.Get())
        weapons->timeToWaitBeforeWeaponInit = weaponManagerWaitTime;
    created.autoFireRequired = true;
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
        if (bullets->HasItem(object)) continue;
        bullets->AddItem(object.Name(), object, record.preloadAmount, 2 * record.preloadAmount);
    }
}

}  // namespace match
