#include "game/player/player_injector.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/storage/secure_store.h"
#include "engine/storage/store_error.h"
#include "game/bots/player_spawner.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"

namespace player {

namespace {
constexpr float kRaycastMaskDelay = 2;
constexpr float kNamingDelay = 0.5f;
constexpr float kTriggerLayerDelay = 0.5f;
constexpr std::string_view kWeaponDetectorLayer = "WeaponDetector";

/// Lets the dropped-gun pickup answer the trigger's contacts.
class WeaponPickUpResponse : public IPlayerCollisionResponse {
public:
    explicit WeaponPickUpResponse(std::shared_ptr<weapons::WeaponPickUpCollisionResponse> pickup)
        : pickup_(std::move(pickup)) {}
    void CollisionOccured(engine::Transform& owner, engine::Transform& other) override {
        pickup_->CollisionOccured(owner, other);
    }
    void CollisionExited(engine::Transform& owner, engine::Transform& other) override {
        pickup_->CollisionExited(owner, other);
    }

private:
    std::shared_ptr<weapons::WeaponPickUpCollisionResponse> pickup_;
};
}  // namespace

// --- injector ------------------------------------------------------------------------------

void PlayerInjector::Start() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    // WIRE: hub->weaponManager->cameraModeResolverCommand = std::make_shared<CameraModeResolverCommand>()
    // — the camera-mode commands are not on main yet.
    // WIRE: hub->playerAbilityParameters = a new match::SimplePlayerAbilityParameters when the game
    // mode is None, else a new match::GameModePlayerAbilityParameters — the rule classes are not on
    // main yet; until then the hub answers as the simple rules (damage unchanged, all allowed).
    engine::Ref<PlayerInjector> self(this);
    hub->actionToPerformFromInjector = [self] {
        if (self) self->SetUpCameraCommands();
    };
    if (PlayerCollisionResponse* trigger = playerCollisionResponse.Get()) {
        auto pickup = std::make_shared<weapons::WeaponPickUpCollisionResponse>();
        // WIRE: pickup->OnWeaponPickedUpOf subscribed to hub->weaponManager->onYouPickedUpWeaponOf —
        // the weapon manager has no such callback on main yet.
        trigger->collisionResponse = std::make_shared<WeaponPickUpResponse>(std::move(pickup));
        playerCollisionResponse = nullptr;
    }
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { SetRaycastMasks(); }, kRaycastMaskDelay);
}

void PlayerInjector::SetUpCameraCommands() {
    // WIRE: player->setDeadEffectCameraCommand = a new DeadEffectCameraModeCommand whose
    // OnPlayerRespawn follows player->playerRespawned; and, when player->inputTrigger is set, a new
    // AimWeaponCameraModeCommand whose OnPlayerRespawn follows player->playerRespawned and
    // inputTrigger->aimerStoppedEvent, made the trigger's aimWeaponCameraCommand — the camera-mode
    // commands are not on main yet.
}

void PlayerInjector::SetRaycastMasks() {
    PlayerManager* hub = player.Get();
    const bool isLocal = hub && hub->playerId && hub->playerId->IsLocalPlayer();
    for (const engine::Ref<weapons::raycastfire>& firer : raycastfirer)
        if (firer) firer->SetMask(isLocal);
    raycastfirer.clear();
}

// --- initialiser ---------------------------------------------------------------------------

void PlayerInitializer::Awake() {
    PlayerManager* hub = player.Get();
    if (!hub || !hub->weaponManager) return;
    if (weapons::weaponselector* slots = hub->weaponManager->weaponselector.Get()) {
        slots->nextselect = 0;
        slots->CanSwitch = true;
    }
}

void PlayerInitializer::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { StartInitialization(); }, kNamingDelay);
}

void PlayerInitializer::StartInitialization() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    hub->isTutorialPlayer = isTutorialPlayer;
    PlayerId* identity = hub->playerId.Get();
    if (!identity) return;
    if (hub->IsAI()) {
        identity->SetPlayerName(bots::PlayerSpawner::GetBotPlayerName());
    } else if (!isTutorialPlayer) {
        if (foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get())
            identity->SetPlayerName(progress->Gamedata().playerProfile.playerName);
    }
}

// --- pickup trigger --------------------------------------------------------------------------

void PlayerCollisionResponse::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { SetTriggerLayer(); }, kTriggerLayerDelay);
}

void PlayerCollisionResponse::OnTriggerEnter(engine::Collider& other) {
    if (collisionResponse) collisionResponse->CollisionOccured(GetTransform().Root(), other.GetTransform());
}

void PlayerCollisionResponse::OnTriggerExit(engine::Collider& other) {
    if (collisionResponse) collisionResponse->CollisionExited(GetTransform().Root(), other.GetTransform());
}

void PlayerCollisionResponse::SetTriggerLayer() {
    foundation::SceneObjectExtension::SetLayer(Object(), engine::LayerMask::NameToLayer(kWeaponDetectorLayer), true);
}

// --- records -------------------------------------------------------------------------------

bool Attacker::Equals(const Attacker& other) const { return origin.Get() == other.origin.Get(); }

engine::Static<std::unique_ptr<PlayerGameProgressData>> PlayerGameProgressData::_instance;

namespace {
/// The record's save layout, registered with the device's save types on first use.
void RegisterProgressType() {
    engine::TypeRegistry& types = *engine::Device::Current().SaveTypes();
    try {
        types.NameOf<PlayerGameProgressData>();
        return;
    } catch (const engine::StoreError&) {
    }
    types.Register<PlayerGameProgressData>(
        std::string(foundation::Constants::PlayerGameProgressDataString),
        [](engine::BinaryWriter& w, const PlayerGameProgressData& d) {
            w.WriteInt(d._noOfPlayersKill);
            w.WriteInt(d._noOfBotsKill);
        },
        [](engine::BinaryReader& r) {
            PlayerGameProgressData d;
            d._noOfPlayersKill = r.ReadInt();
            d._noOfBotsKill = r.ReadInt();
            return d;
        });
}
}  // namespace

PlayerGameProgressData& PlayerGameProgressData::Instance() {
    std::unique_ptr<PlayerGameProgressData>& held = _instance.Get();
    if (!held) {
        RegisterProgressType();
        const std::string_view key = foundation::Constants::PlayerGameProgressDataString;
        std::optional<PlayerGameProgressData> loaded;
        if (foundation::DataManager::ExistsWithDefaultSettings(key))
            loaded = foundation::DataManager::LoadWithDefaultSettings<PlayerGameProgressData>(key);
        held = std::make_unique<PlayerGameProgressData>(loaded.value_or(PlayerGameProgressData{}));
    }
    return *held;
}

void PlayerGameProgressData::SetNoOfPlayersKill(int value) {
    _noOfPlayersKill = value;
    Save();
}

void PlayerGameProgressData::SetNoOfBotsKill(int value) {
    _noOfBotsKill = value;
    Save();
}

void PlayerGameProgressData::Save() const {
    RegisterProgressType();
    foundation::DataManager::SaveWithDefaultSettings(*this, foundation::Constants::PlayerGameProgressDataString);
}

}  // namespace player
