// The weapon manager's traffic: what the owner's copy sends, what the other copies do with what
// arrives, and how the ammunition counts stay equal between the slots, the two hubs of a weapon
// and the other devices.

#include "game/hud/player_ui_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/gun_pickups.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_tables.h"
#include "game/weapons/weapon_scripts.h"
#include "game/weapons/weapon_set.h"

namespace weapons {

namespace {
// These names are keys into the gun tables and must match them letter for letter. With a wrong key
// GunOf gives null, and the posed throw and the remote charge do nothing, without an error.
constexpr const char* kGrenadeName = "FragGrenade";
constexpr const char* kRemoteBombName = "RemoteC4";
}  // namespace

// ---- sends of the owner's copy ----

void WeaponManager::FireWeapon() {
    // The HUD event needs the local player and a live UI manager. The send below depends on
    // neither, because the twin behind Mediator() makes its own ownership test.
    if (IsLocalPlayer() && playerManager && playerManager->playerUiManager) playerManager->FireEvent();
    SendWeaponFireEvent();
}

void WeaponManager::ReloadWeapon() {
    // The name of the gun in hand leads to its entry in weapons, whose reloadTime runs the HUD
    // progress. A missing gun or HUD, or a time of 0 or less, skips the progress, yet the reload
    // event still goes out.
    if (IsLocalPlayer() && currentWeapon) {
        WeaponCommonProperties* firstPerson = GunOf(weapons, currentWeapon->weaponName);
        hud::PlayerUiManager* hud = playerManager ? playerManager->playerUiManager.Get() : nullptr;
        if (firstPerson && firstPerson->reloadTime > 0 && hud) hud->StartReloading(firstPerson->reloadTime);
    }
    SendWeaponReloadEvent();
}

void WeaponManager::ThrowGrenade() { SendThrowGrenadeEvent(); }

void WeaponManager::ThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    SendThrowGrenadeEvent(origin, lookDirection);
}

void WeaponManager::RemoterFire() { SendRemoterFireEvent(); }

// As in the other sends here, a null Mediator() drops the event: nothing is queued or reported.
void WeaponManager::SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    if (Mediator()) Mediator()->SendYouPickedUpWeaponOf(playerId, pickupId);
}
void WeaponManager::SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    if (Mediator()) Mediator()->SendWeaponChangedEvent(weaponId, upgradeLevel);
}
void WeaponManager::SendWeaponFireEvent() {
    if (Mediator()) Mediator()->SendWeaponFireEvent();
}
void WeaponManager::SendWeaponReloadEvent() {
    if (Mediator()) Mediator()->SendWeaponReloadEvent();
}
void WeaponManager::SendThrowGrenadeEvent() {
    if (Mediator()) Mediator()->SendThrowGrenadeEvent();
}
void WeaponManager::SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
    if (Mediator()) Mediator()->SendThrowGrenadeEvent(origin, lookDirection);
}
void WeaponManager::SendRemoterFireEvent() {
    if (Mediator()) Mediator()->SendRemoterFireEvent();
}
void WeaponManager::SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    if (Mediator()) Mediator()->SendWeaponAmmoCount(weaponId, currentAmmo, totalAmmo);
}

// ---- what the other copies receive ----

void WeaponManager::OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
    if (IsOwnerCopy()) return;
    // Comes before the table check, so the player is shown even while weaponIndexes is empty.
    if (playerManager) playerManager->ShowPlayer();
    if (weaponIndexes.empty()) return;
    LoadUpgradeLevelData(weaponId, upgradeLevel);
    // With weaponIndexes {4, 9, 2}, id 9 gives slot 1. Id 7 gives -1 and leaves the selector
    // alone, though the load of its level has already been asked for.
    const int slot = SlotOfId(weaponIndexes, weaponId);
    if (slot < 0) return;
    if (weapons::weaponselector* slots = weaponselector.Get()) slots->SwitchWeaponProcessReceived(slot);
}

void WeaponManager::OnWeaponFire() {
    if (IsOwnerCopy()) return;
    if (WeaponCommonProperties* gun = currentWeapon.Get()) gun->FireReceived();
}

void WeaponManager::OnWeaponReload() {
    if (IsOwnerCopy()) return;
    if (WeaponCommonProperties* gun = currentWeapon.Get()) gun->ReloadReceived();
}

void WeaponManager::OnThrowGrenade() {
    if (IsOwnerCopy()) return;
    if (WeaponCommonProperties* gun = currentWeapon.Get()) gun->ThrowgrenadeReceived();
}

void WeaponManager::OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
    if (IsOwnerCopy()) return;
    WeaponCommonProperties* gun = currentWeapon.Get();
    WeaponCommonProperties* grenade = GunOf(weaponsThirdPerson, kGrenadeName);
    throwgrenade* thrower = grenade ? grenade->GetComponent<throwgrenade>() : nullptr;
    // Both the gun in hand and the grenade's thrower must exist before the pose is written;
    // otherwise a pose could be left behind with no throw to use it.
    if (!gun || !thrower) return;
    // The script in hand starts the throw; the thrower throws from the pose it was told.
    thrower->origin = origin;
    thrower->lookDirection = lookDirection;
    gun->ThrowgrenadeReceived();
}

void WeaponManager::OnRemoterFire() {
    if (IsOwnerCopy()) return;
    // The charge goes off whatever gun is in hand.
    if (WeaponCommonProperties* bomb = GunOf(weaponsThirdPerson, kRemoteBombName)) bomb->FireReceived();
}

// Makes no owner test of its own; the twins call it where OwnsCopy() is false. An id without a
// name is ignored. Otherwise the guns of both tables get the same pair, which keeps their counts
// equal.
void WeaponManager::ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
    const std::string* name = NameOfId(weaponIdMapping, weaponId);
    if (!name) return;
    if (WeaponCommonProperties* gun = GunOf(weapons, *name)) gun->UpdateAmmoCountFromRemote(currentAmmo, totalAmmo);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, *name))
        gun->UpdateAmmoCountFromRemote(currentAmmo, totalAmmo);
}

void WeaponManager::ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
    onYouPickedUpWeaponOf(playerId, pickupId);
}

// Unlike the form without arguments, this one sends nothing: it hands the given pose to the gun in
// hand, as for a received shot.
void WeaponManager::FireWeapon(engine::Vector3 position, engine::Quaternion rotation) {
    if (WeaponCommonProperties* gun = currentWeapon.Get()) gun->FireReceived(position, rotation);
}

void WeaponManager::TriggerStateChange(const std::string& triggerName) {
    if (WeaponCommonProperties* gun = currentWeapon.Get()) gun->StateChangeTriggerReceived(triggerName);
}

// ---- dropped guns ----

void WeaponManager::PickUpGun(WeaponForPickUp& weapon) {
    // A pickup that is destroyed or inactive is ignored, so no notice goes out for it.
    if (!weapon.Alive() || !weapon.Object().ActiveInHierarchy()) return;
    PickUpGunOf(weapon.ownerId, weapon.pickupId, weapon.weaponId, weapon.upgradeLevel, weapon.Object().Name());
}

void WeaponManager::PickUpGunOf(int ownerId, const std::string& pickupId, int weaponId, int upgradeLevel,
                                const std::string& gunName) {
    // Goes first, so the notice is sent even when a gun of that name is already in hand and the
    // method stops early below.
    SendYouPickedUpWeaponOf(ownerId, pickupId);
    // Only the third-person gun takes the dropped gun's level.
    LoadUpgradeLevelData(WireLevel(weaponId), WireLevel(upgradeLevel));
    if (currentWeaponName == gunName) return;
    // The gun takes its category's place in the set; the set's request reaches OnWeaponRequested.
    WeaponSetManager& set = WeaponSetManager::Instance();
    // The set takes the gun in before the request names it; the other way round, the request could
    // ask for a gun the set does not hold yet.
    set.currentWeaponSet.SetNewlyPurchasedWeapon(gunName);
    set.OnWeaponChangeRequest(gunName);
}

// ---- ammunition ----

void WeaponManager::AmmoPurchased(const std::string& weaponName, int count) {
    // The tables hold separate entries for one name, so a purchase of 30 is passed to both guns.
    // Either may be missing without affecting the other.
    if (WeaponCommonProperties* gun = GunOf(weapons, weaponName)) gun->AddPurchasedAmmunition(count);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName)) gun->AddPurchasedAmmunition(count);
    // The selector hears of bought grenades even when neither table holds a grenade.
    if (weaponName == kGrenadeName)
        if (weapons::weaponselector* slots = weaponselector.Get()) slots->GrendePurchased(count);
}

void WeaponManager::UpdateCurrentAmmoCount(int currentAmmoCount, const std::string& weaponName) {
    if (WeaponCommonProperties* gun = GunOf(weapons, weaponName)) gun->UpdateCurrentAmmoCount(currentAmmoCount);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName))
        gun->UpdateCurrentAmmoCount(currentAmmoCount);
}

void WeaponManager::UpdateTotalAmmoCount(int totalAmmoCount, const std::string& weaponName) {
    if (WeaponCommonProperties* gun = GunOf(weapons, weaponName)) gun->UpdateTotalAmmoCount(totalAmmoCount);
    if (WeaponCommonProperties* gun = GunOf(weaponsThirdPerson, weaponName)) gun->UpdateTotalAmmoCount(totalAmmoCount);
}

// With 12 and 90, both guns are given 12 as the current count first, then both are given 90 as the
// total. A name in neither table changes nothing.
void WeaponManager::UpdateAmmoCount(int currentAmmoCount, int totalAmmoCount, const std::string& weaponName) {
    UpdateCurrentAmmoCount(currentAmmoCount, weaponName);
    UpdateTotalAmmoCount(totalAmmoCount, weaponName);
}

}  // namespace weapons
