#pragma once
// The weapon set of the local player: the primary and the secondary gun carried in a match, taken
// from the equipped guns of the saved progress at the start, after each death and when the round
// limit is reached. WeaponSetManager turns the HUD's gun buttons into change requests (the weapon
// manager's OnWeaponRequested listens) and keeps the HUD's gun-status panel up to date. A gun
// bought or picked up in the match takes the set's place of its category. WeaponData is a small
// saved store of unlock flags by weapon name.

#include <map>
#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/core/event.h"

namespace weapons {

/// The pair of guns carried in a match.
struct WeaponSet {
    std::string primaryGunName;
    std::string secondGunName;

    bool IsOfWeaponSet(const std::string& weaponName) const;
    /// The other gun of the pair: the secondary for the primary, the primary for anything else.
    std::string GetAlternativeWeapon(const std::string& currentWeaponName) const;
    /// A Secondary gun of the catalogue replaces the secondary, any other the primary.
    void SetNewlyPurchasedWeapon(const std::string& weaponName);
};

/// Answers whether a gun may be used in the match now.
class IInGameWeaponStatus {
public:
    virtual ~IInGameWeaponStatus() = default;
    virtual bool GetInGameUnlockStatusOfWeapon(const std::string& weaponName) = 0;
};

/// A gun may be used when it is in the local player's weapon set; outside a match, never.
class InGameWeaponUnlockStatus : public IInGameWeaponStatus {
public:
    bool GetInGameUnlockStatusOfWeapon(const std::string& weaponName) override;
};

/// One per device, made on first use; nothing ties it to a scene, so the set outlives a match
/// until the next reset.
class WeaponSetManager {
public:
    /// Raised for every change request, with the weapon's name.
    engine::Event<void(const std::string&)> weaponChangeRequest;
    WeaponSet currentWeaponSet;

    static WeaponSetManager& Instance();
    /// Drops the instance; the next Instance() makes a new one.
    static void Destroy();

    const std::string& PrimaryGun() const { return currentWeaponSet.primaryGunName; }
    const std::string& SecondaryGun() const { return currentWeaponSet.secondGunName; }
    /// The gun in hand as last reported by the weapon manager.
    const std::string& CurrentWeaponName() const { return _currentWeaponName; }
    /// The last gun of the set that was in hand.
    const std::string& LastEquippedGun() const { return _lastEquippedGun; }

    /// The set becomes the equipped pair of the progress record; both the gun in hand and the
    /// last gun of the set become the primary.
    void SetWeaponSetToDefault();
    void Initialize() { SetWeaponSetToDefault(); }
    void OnLocalPlayerDied() { SetWeaponSetToDefault(); }
    void OnGameRestart(bool roundLimitReached);

    void OnWeaponChangeRequest(const std::string& weaponName) { weaponChangeRequest(weaponName); }
    /// The HUD's choice of a gun: asked for unless it is already in hand.
    void WeaponChangeRequest(const std::string& weaponName);
    /// The HUD's gun-status button: the set's other gun, or back to the set from any other gun.
    void SwitchWeaponFromWeaponSet();
    void GiveEquipedGuns() { OnWeaponChangeRequest(PrimaryGun()); }
    /// A gun bought in the match takes its place in the set and is asked for at once.
    void WeaponPurchasedInGame(const std::string& weaponName);
    /// Told by the weapon manager after every change on the local player; only while the menu
    /// shell (and with it the HUD) exists.
    void WeaponChanged(const std::string& weaponName);

    bool IsGunUnlocked(const std::string& weaponName) const { return currentWeaponSet.IsOfWeaponSet(weaponName); }
    bool GetWeaponUnlockStatus(const std::string& weaponName);

    /// Replaces the in-match unlock rule (tests and tutorials).
    void SetInGameWeaponStatus(std::shared_ptr<IInGameWeaponStatus> status) { _inGameWeaponStatus = std::move(status); }

private:
    static engine::Static<std::unique_ptr<WeaponSetManager>> _instance;

    std::shared_ptr<IInGameWeaponStatus> _inGameWeaponStatus = std::make_shared<InGameWeaponUnlockStatus>();
    std::string _currentWeaponName;
    std::string _lastEquippedGun;
};

/// Unlock flags by weapon name, saved as a whole under "WeaponData".
class WeaponData {
public:
    std::map<std::string, bool> weaponUnlockingData;

    /// The held record: on first use the saved one, or an empty one when none is saved.
    static WeaponData& Instance();
    /// Starts the save file when needed; a saved record becomes the held one.
    static void LoadData();
    /// Saves the held record, only while the save file is running.
    static void SaveData();

    /// Sets the flag and saves.
    void SetWeaponLockState(const std::string& weaponName, bool isUnlocked);
    /// False for a name without an entry.
    bool IsWeaponUnlocked(const std::string& weaponName) const;

private:
    static engine::Static<std::unique_ptr<WeaponData>> _instance;
};

}  // namespace weapons
