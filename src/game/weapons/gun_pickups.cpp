/*
 * Fills, offers and removes the loose guns of dead players. A gun object is borrowed from a pool,
 * entered in a registry under its pickup id and given the name, weapon id and upgrade level of its
 * owner's current gun. Touching it opens a prompt whose button leads to PickUp; taking, expiry,
 * the round's end and reports from other devices all go through GunPickedUp. Because the pool
 * reuses objects, a held reference does not prove which gun it points to, so the pickup id is
 * compared as well.
 */
#include "game/weapons/gun_pickups.h"

#include <vector>

#include "engine/core/clock.h"
#include "engine/physics/layers.h"
#include "engine/scene/pool.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/match/game_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/player/propack_effector.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

engine::Static<engine::Ref<GunPickupManager>> GunPickupManager::Instance;

namespace {
/// A loose gun hangs this far above the body.
constexpr float kDropHeight = 2;
/// Seconds a loose gun stays when the progress owner is absent.
constexpr float kDefaultPickupTime = 20;

// Null while the menu or its in-game part is absent, so callers test the result before using it.
hud::InGamePlayUi* Hud() {
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    return menu ? menu->inGamePlayui.Get() : nullptr;
}

foundation::WeaponCategory CategoryOf(const std::string& weaponName) {
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    return entry ? entry->weaponCategory : foundation::WeaponCategory::None;
}

/// Still the loose gun that was offered under `pickupId`: not expired, taken or reused by the pool.
bool IsStillOffered(const WeaponForPickUp* gun, const std::string& pickupId) {
    // DestroyGun leaves pickupId as it was, hence the activity test; the id test catches an object
    // that was offered as "70" and now lies elsewhere as "31".
    return gun && gun->Object().ActiveInHierarchy() && gun->pickupId == pickupId;
}
}  // namespace

// ---- WeaponForPickUp ----

void WeaponForPickUp::SetWeapon(player::PlayerManager& ownerPlayer) {
    owner = &ownerPlayer;
    ownerId = ownerPlayer.playerId ? ownerPlayer.playerId->Id() : 0;
    WeaponManager* weapons = ownerPlayer.weaponManager.Get();
    if (WeaponCommonProperties* gun = weapons ? weapons->currentWeapon.Get() : nullptr) {
        // CollisionOccured and PickUp read the weapon's name back from the object's name, so this
        // must be the weapon name and not an instance name.
        Object().SetName(gun->weaponName);
        weaponId = gun->weaponId;
        upgradeLevel = gun->UpgradeLevel();
    }
    GetTransform().SetPosition(ownerPlayer.GetTransform().Position() + engine::Vector3::Up() * kDropHeight);
    foundation::SceneObjectExtension::SetLayer(
        Object(), engine::LayerMask::NameToLayer(foundation::Constants::WeaponDetectorLayer), true);
    // The object may come back from the pool with the trigger that DestroyGun switched off, so it
    // is switched on at every placement.
    if (!sphereCollider) sphereCollider = GetComponent<engine::Collider>();
    if (engine::Collider* trigger = sphereCollider.Get()) trigger->SetEnabled(true);
}

void WeaponForPickUp::DestroyGun() {
    if (!sphereCollider) sphereCollider = GetComponent<engine::Collider>();
    if (engine::Collider* trigger = sphereCollider.Get()) trigger->SetEnabled(false);
    if (engine::Pool* pool = engine::FindPool(foundation::Constants::BulletPoolName)) pool->Despawn(Object());
    // A loose gun the pool does not know still leaves the scene.
    if (Object().ActiveSelf()) Object().SetActive(false);
}

// Runs again each time the pool hands the object out, which restarts the expiry clock for the new
// drop. Without a manager at this moment, Update does not count time for this drop.
void WeaponForPickUp::OnEnable() {
    isGunPickupManagerAvailable = GunPickupManager::Instance.Get().Get() != nullptr;
    t = 0;
}

void WeaponForPickUp::Update() {
    if (!isGunPickupManagerAvailable) return;
    t += engine::Time::Delta();
    const foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    // Read every frame, so a changed setting also applies to guns already lying there. With the
    // default, the gun goes in the first frame in which t reaches 20.
    const float lifetime = progress ? static_cast<float>(progress->timeForWeaponPickup) : kDefaultPickupTime;
    if (t < lifetime) return;
    if (GunPickupManager* manager = GunPickupManager::Instance.Get().Get()) manager->GunPickedUp(pickupId);
    // A gun whose id was registered by an earlier one is not in the registry: it goes by itself.
    if (Object().ActiveInHierarchy()) DestroyGun();
}

// ---- GunPickupManager ----

WeaponForPickUp* GunPickupManager::GetWeaponForPickup(const std::string& weaponName, const std::string& pickupId,
                                                      engine::Transform* parent) {
    GunPrefabManager* models = GunPrefabManager::Instance.Get().Get();
    engine::SceneObject* loose = models ? models->GetWeaponForPickup(weaponName, parent) : nullptr;
    // A missing manager, model or component each ends in null, and then nothing is registered.
    WeaponForPickUp* gun = loose ? loose->GetComponent<WeaponForPickUp>() : nullptr;
    if (gun) RegisterWeaponForPickup(*gun, pickupId);
    return gun;
}

void GunPickupManager::RegisterWeaponForPickup(WeaponForPickUp& gun, const std::string& pickupId) {
    gun.pickupId = pickupId;
    // An existing entry stays, yet the new gun already carries the id, so it can still be offered
    // and taken without being in the registry.
    weaponsForPickUp.try_emplace(pickupId, &gun);
}

// The id is read again after the erase, so callers must not pass the map's own key by reference.
// Repeated calls for one id are harmless, because the entry is gone after the first.
void GunPickupManager::GunPickedUp(const std::string& pickupId) {
    auto it = weaponsForPickUp.find(pickupId);
    if (it == weaponsForPickUp.end()) return;
    WeaponForPickUp* gun = it->second.Get();
    weaponsForPickUp.erase(it);
    // A gun the pool took back and handed out again under another id is not this one any more.
    if (IsStillOffered(gun, pickupId)) gun->DestroyGun();
}

void GunPickupManager::OnRoundCompleted() {
    // The ids are copied first because GunPickedUp erases entries, which would invalidate the
    // iterator and the key of a loop running over the map itself.
    std::vector<std::string> ids;
    ids.reserve(weaponsForPickUp.size());
    for (const auto& [id, gun] : weaponsForPickUp) ids.push_back(id);
    for (const std::string& id : ids) GunPickedUp(id);
    weaponsForPickUp.clear();
}

// ---- WeaponPickUpCollisionResponse ----

void WeaponPickUpCollisionResponse::CollisionOccured(engine::Transform& owner, engine::Transform& gun) {
    WeaponForPickUp* loose = gun.GetComponent<WeaponForPickUp>();
    if (!loose || !_playerObjectProvider) return;
    player::PlayerManager* taker = _playerObjectProvider->GetPlayer(owner.Object().Name());
    player::PlayerManager* dropper =
        loose->owner ? _playerObjectProvider->GetPlayer(loose->owner->Object().Name()) : nullptr;
    const match::GameManager* controller = match::GameManager::Instance.Get().Get();
    const std::string& gunName = gun.Object().Name();
    // Only the device of the living player who touched the gun goes on; touches by copies of
    // remote players end here.
    if (!taker || !taker->IsAlive() || !taker->IsLocalPlayer() || !controller ||
        !controller->IsWeaponSwitchable(gunName))
        return;
    // Set before the prompt opens, because CloseGunPickupUi closes it only for a local player held
    // here.
    _owner = taker;
    hud::InGamePlayUi* hud = Hud();
    if (!hud) return;
    const std::string ownerName = dropper && dropper->playerId ? dropper->playerId->PlayerName() : "";
    const bool propack = taker->propackEffector && taker->propackEffector->IsProPackAvailable();
    if (!propack) {
        // Without the pro pack the prompt shows its hint and cannot take the gun.
        hud->WeaponPickupCollision(true, ownerName, gunName, nullptr, true);
        return;
    }
    // The prompt's handler may outlive this response, so it holds it weakly and does nothing once
    // it is gone. This needs the response to be owned by a shared_ptr; otherwise the weak pointer
    // is empty and the button has no effect.
    std::weak_ptr<WeaponPickUpCollisionResponse> self = weak_from_this();
    engine::Ref<player::PlayerManager> player(taker);
    engine::Ref<WeaponForPickUp> offered(loose);
    // Copied now, since the object's own id may have changed by the time the button is pressed.
    std::string offeredId = loose->pickupId;
    hud->WeaponPickupCollision(
        true, ownerName, gunName,
        [self, player, offered, offeredId] {
            if (auto response = self.lock()) response->PickUp(player, offered, offeredId);
        },
        false);
}

void WeaponPickUpCollisionResponse::PickUp(engine::Ref<player::PlayerManager> player, engine::Ref<WeaponForPickUp> gun,
                                           const std::string& offeredId) {
    WeaponForPickUp* loose = gun.Get();
    player::PlayerManager* taker = player.Get();
    // The gun can expire or be taken by someone else while the prompt is open. _owner is still set
    // at this point, which CloseGunPickupUi needs to close the prompt.
    if (!taker || !IsStillOffered(loose, offeredId)) {
        CloseGunPickupUi();
        return;
    }
    _owner = nullptr;
    WeaponManager* weapons = taker->weaponManager.Get();
    // The hand-over comes before the removal below, while the loose gun is still active and holds
    // its weapon id and upgrade level.
    if (weapons) weapons->PickUpGun(*loose);
    const std::string weaponName = loose->Object().Name();
    if (hud::InGamePlayUi* hud = Hud())
        if (hud::GunStatusShower* status = hud->gunStatus.Get())
            status->ChangeGunOption(weaponName, CategoryOf(weaponName));
    if (weapons)
        if (weaponselector* slots = weapons->weaponselector.Get()) slots->SetAmmoTextInGamePlayUi();
    if (GunPickupManager* manager = GunPickupManager::Instance.Get().Get()) manager->GunPickedUp(offeredId);
    // A gun whose id was registered by an earlier one is not in the registry: it goes by itself.
    if (IsStillOffered(loose, offeredId)) loose->DestroyGun();
}

void WeaponPickUpCollisionResponse::CollisionExited(engine::Transform& owner, engine::Transform&) {
    // Looked up again because PickUp may have cleared it; when a remote player leaves, the local
    // test in CloseGunPickupUi keeps the prompt untouched.
    _owner = _playerObjectProvider ? _playerObjectProvider->GetPlayer(owner.Object().Name()) : nullptr;
    CloseGunPickupUi();
}

void WeaponPickUpCollisionResponse::CloseGunPickupUi() {
    player::PlayerManager* player = _owner.Get();
    if (!player || !player->IsLocalPlayer()) return;
    if (hud::InGamePlayUi* hud = Hud()) hud->WeaponPickupCollision(false, "", "", nullptr, false);
    _owner = nullptr;
}

// The taker's id is not needed. A report for a gun that has already gone here finds no entry and
// changes nothing.
void WeaponPickUpCollisionResponse::OnWeaponPickedUpOf(int, const std::string& pickupId) {
    if (GunPickupManager* manager = GunPickupManager::Instance.Get().Get()) manager->GunPickedUp(pickupId);
}

// ---- GunPickupObjectHandle ----

void GunPickupObjectHandle::OnEnable() {
    // Each enabling gets the full delay: with 5 seconds, an object enabled at 0, disabled at 3 and
    // enabled at 4 hides at 9, not at 5.
    StopCoroutine(gunPickupCoroutine);
    gunPickupCoroutine = StartCoroutine(HideLater(onTimeValue));
}

void GunPickupObjectHandle::OnDisable() { StopCoroutine(gunPickupCoroutine); }

engine::Sequence GunPickupObjectHandle::HideLater(float seconds) {
    co_await engine::Seconds(seconds);
    Object().SetActive(false);
}

}  // namespace weapons
