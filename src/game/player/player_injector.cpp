/*
 * Puts an avatar together in steps spread over the first seconds of its life. The injector gives
 * the hub its rule set and a callback; the hub runs that callback after registering its events,
 * and only then are the camera commands created. The initialiser resets the weapon slots in Awake
 * and names the identity half a second after Start, so the hub and identity references must be set
 * by then. The trigger passes its contacts to whatever response the injector plugged in. The
 * kill-counter record at the end stands apart from this: it loads on first use and writes itself
 * back on each set.
 */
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
#include "game/match/game_mode_manager.h"
#include "game/player/camera_commands.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace player {

namespace {
// Seconds counted from Start, like the two delays below.
constexpr float kRaycastMaskDelay = 2;
constexpr float kNamingDelay = 0.5f;
constexpr float kTriggerLayerDelay = 0.5f;
constexpr std::string_view kWeaponDetectorLayer = "WeaponDetector";

/// Lets the dropped-gun pickup answer the trigger's contacts.
class WeaponPickUpResponse : public IPlayerCollisionResponse {
public:
    // The pointer must not be null, since both calls below use it unchecked; PlayerInjector::Start
    // passes one it has just made.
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
    // Without a hub nothing below happens, the delayed raycast masks included.
    if (!hub) return;
    if (weapons::WeaponManager* weapons = hub->weaponManager.Get())
        weapons->cameraModeResolverCommand = std::make_shared<CameraModeResolverCommand>();
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    // A scene without a mode manager is treated like mode None and gets the simple rules.
    if (!modes || modes->GetGameMode() == match::GameMode::None) {
        hub->playerAbilityParameters = std::make_shared<match::SimplePlayerAbilityParameters>();
    } else {
        hub->playerAbilityParameters = std::make_shared<match::GameModePlayerAbilityParameters>();
    }
    // The hub keeps this callback, so it holds a checked reference instead of a bare this. If the
    // injector is gone when the hub calls, nothing happens.
    engine::Ref<PlayerInjector> self(this);
    hub->actionToPerformFromInjector = [self] {
        if (self) self->SetUpCameraCommands();
    };
    if (PlayerCollisionResponse* trigger = playerCollisionResponse.Get()) {
        // One pickup object serves both sides: the trigger reports contacts to it, and the weapon
        // manager's event tells it which pickup was taken. Both must share the same instance.
        auto pickup = std::make_shared<weapons::WeaponPickUpCollisionResponse>();
        // The response is no scene component: a handler bound to the weapon manager carries it.
        if (weapons::WeaponManager* weapons = hub->weaponManager.Get())
            weapons->onYouPickedUpWeaponOf.Add(weapons, [pickup](int playerId, const std::string& pickupId) {
                pickup->OnWeaponPickedUpOf(playerId, pickupId);
            });
        trigger->collisionResponse = std::make_shared<WeaponPickUpResponse>(std::move(pickup));
        playerCollisionResponse = nullptr;
    }
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { SetRaycastMasks(); }, kRaycastMaskDelay);
}

void PlayerInjector::SetUpCameraCommands() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    // The commands are no scene components: handlers bound to this injector run them while they live.
    auto dead = std::make_shared<DeadEffectCameraModeCommand>();
    // The hub's field owns the command and the handler only watches it. If the hub drops or
    // replaces the command, the handler does nothing.
    std::weak_ptr<DeadEffectCameraModeCommand> weakDead = dead;
    hub->setDeadEffectCameraCommand = dead;
    hub->playerRespawned.Add(this, [weakDead] {
        if (auto command = weakDead.lock()) command->OnPlayerRespawn();
    });
    weapons::WeaponsInputTrigger* trigger = hub->inputTrigger.Get();
    // Without an input trigger the dead-effect command is still in place; just the aim command is
    // left out.
    if (!trigger) return;
    auto aim = std::make_shared<AimWeaponCameraModeCommand>();
    std::weak_ptr<AimWeaponCameraModeCommand> weakAim = aim;
    auto undoAim = [weakAim] {
        if (auto command = weakAim.lock()) command->OnPlayerRespawn();
    };
    hub->playerRespawned.Add(this, undoAim);
    // Ending the aim undoes the camera mode the same way a respawn does, so one handler is bound
    // to both events.
    trigger->aimerStoppedEvent.Add(this, undoAim);
    trigger->aimWeaponCameraCommand = aim;
}

void PlayerInjector::SetRaycastMasks() {
    PlayerManager* hub = player.Get();
    // Asks the identity, not the hub: the hub answers "not local" until its delayed initialisation
    // ends, which can be later than this call.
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
        slots->SetCanSwitch(true);
    }
}

void PlayerInitializer::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { StartInitialization(); }, kNamingDelay);
}

void PlayerInitializer::StartInitialization() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    // Set before the identity check, so the hub learns the flag even when there is nobody to name.
    hub->isTutorialPlayer = isTutorialPlayer;
    PlayerId* identity = hub->playerId.Get();
    if (!identity) return;
    // The bot test comes first, so a bot gets a bot name whatever the tutorial flag says.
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
    // Contacts made before the injector has plugged in a response are dropped.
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
    // The lookup throws StoreError for an unregistered type, so the empty catch is the way on to
    // Register. Instance and Save both come here; once registered, the call ends at the return.
    try {
        types.NameOf<PlayerGameProgressData>();
        return;
    } catch (const engine::StoreError&) {
    }
    types.Register<PlayerGameProgressData>(
        std::string(foundation::Constants::PlayerGameProgressDataString),
        [](engine::BinaryWriter& w, const PlayerGameProgressData& d) {
            // Two bare integers, players then bots, with no names or version. The reader must take
            // them in the same order, or the two counters change places.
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
        // With no saved key the optional stays empty and value_or supplies a record with both
        // counters at 0. held is filled last, so if loading throws, the next call tries again.
        if (foundation::DataManager::ExistsWithDefaultSettings(key))
            loaded = foundation::DataManager::LoadWithDefaultSettings<PlayerGameProgressData>(key);
        held = std::make_unique<PlayerGameProgressData>(loaded.value_or(PlayerGameProgressData{}));
    }
    return *held;
}

void PlayerGameProgressData::SetNoOfPlayersKill(int value) {
    _noOfPlayersKill = value;
    // Each set writes the whole record at once; there is no batching, so setting both counters
    // saves twice.
    Save();
}

void PlayerGameProgressData::SetNoOfBotsKill(int value) {
    _noOfBotsKill = value;
    Save();
}

void PlayerGameProgressData::Save() const {
    // Repeated here because a record can be constructed directly and saved without going through
    // Instance.
    RegisterProgressType();
    foundation::DataManager::SaveWithDefaultSettings(*this, foundation::Constants::PlayerGameProgressDataString);
}

}  // namespace player
