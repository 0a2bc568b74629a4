#pragma once
// weaponselector: the weapon slots of a player. Two parallel arrays of gun objects (first and
// third person; slot i is the same weapon in both), the reserve per slot, the magazine of the gun
// in hand, the grenade count, the slot in hand and the rules of how often the gun may change.
// Weapon scripts talk to the rest of the game only through it: shots, reloads, detonations,
// projectile muzzle poses, animation triggers, ammunition and the aim cross-hair.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"

namespace weapons {

class WeaponManager;
class BasicLauncherShooter;

/// Shows the local player's magazine and reserve on the HUD gun panel, in one reused buffer.
class UpdateCurrentGunAmmoTextInUI2 : public foundation::ICommand {
public:
    void Execute() override;
    /// The text last handed to the panel.
    const std::string& Text() const { return buffer_; }

private:
    std::string buffer_;
};

/// Shows the local player's counts for every weapon type; offered, not used.
class UpdateAmmoTextInUI : public foundation::ICommand {
public:
    void Execute() override;
};

/// Does nothing; offered, not used.
class UpdateCurrentGunAmmoTextInUI : public foundation::ICommand {
public:
    void Execute() override {}
};

class weaponselector : public engine::Behaviour {
public:
    int currentWeapon = 0;                                             ///< slot in hand
    std::vector<engine::Ref<engine::SceneObject>> Weapons;             ///< first-person gun objects by slot
    std::vector<engine::Ref<engine::SceneObject>> thirdPersonWeapons;  ///< third-person gun objects by slot
    std::vector<int> WeaponsAmmo;                                      ///< reserve per slot
    int grenade = 0;                                                   ///< frag grenades left
    float lastGrenade = 0;                                             ///< game time of the last throw
    float selectInterval = 2;                                          ///< seconds after a change before the next
    float nextselect = 2;  ///< game time after which a change request is accepted
    int previousWeapon = 0;
    /// Written by the player's movement every frame: true while climbing a ladder.
    bool hideweapons = false;
    bool oldhideweapons = false;
    engine::Ref<WeaponManager> weaponManager;
    engine::Ref<BasicLauncherShooter> basicLauncherShooter;
    std::shared_ptr<foundation::ICommand> ammoUpdaterCommand = std::make_shared<UpdateCurrentGunAmmoTextInUI2>();
    int oldAmmo = -1;
    int oldTotalAmmo = -1;
    /// Raised when switching weapons (and views) becomes allowed or forbidden.
    engine::Event<void(bool)> switchWeaponAbilityChanged;
    bool changeAmmoText = false;
    engine::SequenceHandle weaponHider;
    engine::SequenceHandle weaponUnhider;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int CurrentAmmo() const { return _currentammo; }
    /// Only while ammunition updates are allowed: stores it and passes it to the manager.
    void SetCurrentAmmo(int value);
    bool CanSwitch() const { return _canSwitch; }
    /// Whether a change asked for now is taken: past nextselect and while CanSwitch.
    bool AcceptsSwitch() const;
    /// True before nextselect waits until then.
    void SetCanSwitch(bool value);
    void OnSwitchWeaponAbilityChanged(bool value) { switchWeaponAbilityChanged(value); }
    void SetCanSwitchTrue() { SetCanSwitch(true); }
    void SetCurrentWeaponAmmo(int amount);
    void InitCurrentWeaponAmmo(int amount);
    void UpdateCurrentWeaponAmmo(int amount);
    /// A script's writes for its own gun: the same as SetCurrentAmmo and UpdateCurrentWeaponAmmo
    /// while that gun is in the current slot; once it was put away (a reload that ends after a
    /// switch) they reach that gun's own slot and hubs, never the gun now in hand.
    void SetCurrentAmmoOf(const std::string& weaponName, int currentAmmo);
    void UpdateWeaponAmmoOf(const std::string& weaponName, int totalAmmo);
    void PickAmmo(int weaponNumber, int amountAmmo);
    void SetGrenadeCount(int count) { grenade = count; }
    void GrendePurchased(int count) { grenade += count; }
    void playSwithSound();
    void SetAmmoTextInGamePlayUi();
    /// Shows the cross-hair when other players are in view; the argument is not consulted.
    void ShowAim(bool show);
    void ReloadWeapon();
    void ThrowGrenade() {}
    void FireWeapon();
    /// A projectile shot: the muzzle pose goes to the shot relay.
    void FireWeapon(engine::Vector3 position, engine::Quaternion rotation);
    void RemoterFire();
    /// Sends the animation trigger to the player's copies on the other devices.
    void StateChangeTrigger(const std::string& trigger);
    void OnPlayerDied();
    void OnGameRestart();
    void OnPlayerRespawn() { OnGameRestart(); }
    void OnCycleWeaponPressed() { _cycleWeapons = true; }
    void WeaponRequested(int slot) { SwitchWeapon(slot); }
    void SwitchWeaponReceived(int slot) { SwitchWeaponProcessReceived(slot); }
    engine::Sequence hidecurrentWeapon(int slot, bool hide);
    engine::Sequence unhidecurrentWeapon(int slot, bool hide);

    // ---- the weapon change (with the manager) ----
    /// Accepted only past nextselect and while CanSwitch.
    void SwitchWeapon(int slot);
    void SwitchWeaponProcess(int slot);
    /// The change told by another device: at once, without waits.
    void SwitchWeaponProcessReceived(int slot);
    void RetractWeapon();
    void EnableCurrentWeapon(int slot);

    bool IsPlayerDied() const { return _isPlayerDied; }
    bool AmmoUpdateAllowed() const { return _ammoUpdateAllowed; }

private:
    engine::Sequence SelectSequence(int slot);
    /// The name of the third-person gun object at the slot; empty outside the array.
    std::string ThirdPersonName(int slot) const;
    /// The slot of the third-person gun object of that name, or -1.
    int SlotOf(const std::string& weaponName) const;

    bool _canSwitch = true;
    int _currentammo = 10;
    bool _isPlayerDied = false;
    bool _ammoUpdateAllowed = true;
    bool _cycleWeapons = false;
};

}  // namespace weapons
