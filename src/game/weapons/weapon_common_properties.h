#pragma once
// WeaponCommonProperties: the hub of one gun object. Every gun a player copy can hold exists as a
// first-person object (local human player only) and a third-person object (every copy); each
// carries one of these and one weapon script. The hub holds the gun's identity, ammunition,
// damage, magazine size and upgrade level, and owns the events through which the controls, the
// weapon manager and the gun-model loader reach the script.
//
// Also here: WeaponEventsRegister (joins the player's controls to the gun in hand) and the small
// chain WeaponSystemBase -> WeaponBase under the launcher weapons and their ammunition.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/player/camera_mode.h"
#include "game/weapons/weapon_functions.h"
#include "game/weapons/weapon_types.h"

namespace weapons {

class WeaponManager;
class WeaponsInputTrigger;

class WeaponCommonProperties : public engine::Behaviour {
public:
    using AmmoCountUpdated = engine::Event<void(int currentAmmoCount, int totalAmmo)>;
    using WeaponEvents = engine::Event<void()>;
    using FireWithParamsEvent = engine::Event<void(engine::Vector3 position, engine::Quaternion rotation)>;
    using AnimationTrigger = engine::Event<void(const std::string& trigger)>;
    using PlayerAuthorityStatusUpdated = engine::Event<void(bool isLocalPlayer)>;
    using DamageUpdate = engine::Event<void(float damage)>;
    using AmmoPurchased = engine::Event<void(int count)>;

    std::uint8_t weaponId = 0;                     ///< wire id; the catalogue's id once the data are loaded
    std::string weaponName;                        ///< key in the catalogue, the saved levels and the manager's tables
    engine::Ref<engine::SceneObject> laserDrawer;  ///< the aim-laser line at the muzzle; may be absent
    bool isUnlockedInMission = false;              ///< in the weapon set or taken in hand this match
    bool usageLimitApplied = false;                ///< uses per life are limited
    int usageLimit = 2;                            ///< uses per life when limited
    std::vector<player::CameraMode> supportedCameraModes = {player::CameraMode::FPS, player::CameraMode::ThirdPerson,
                                                            player::CameraMode::TopView};
    WeaponType weaponType = WeaponType::Range;
    float reloadTime = 2;              ///< seconds of the local player's reload bar
    WeaponEvents initializationEvent;  ///< raised first in InitializeWeapon
    WeaponEvents preEnableEvent;       ///< raised just before the gun object is shown
    WeaponEvents preDisableEvent;      ///< raised just before the gun object is hidden

    AmmoCountUpdated ammoCountUpdated;
    WeaponEvents fire;
    WeaponEvents reload;
    WeaponEvents throwGrenade;
    FireWithParamsEvent fireWithParams;
    AnimationTrigger stateChangeTrigger;
    PlayerAuthorityStatusUpdated playerAuthorityStatusUpdated;
    DamageUpdate damageUpdate;
    engine::Event<void(int clipSize)> clipSizeUpdated;
    AmmoPurchased ammoPurchased;
    engine::Event<void(bool triggered)> weaponTriggeredIntoWall;
    engine::Event<void(const std::vector<engine::Ref<engine::Component>>&)> setReferences;

    void OnEnable() override;

    /// Stores the script; a third-person script (isFPS false) also hears the fire, reload and
    /// grenade events.
    void RegisterWeaponFunctions(IWeaponFunctions& script, bool isFPS);
    /// As above, but the script's fire with a muzzle pose hears fireWithParams instead of fire.
    /// `script` must also implement IWeaponFunctions.
    void RegisterWeaponFunctions(IWeaponFunctionsExtended& script, bool isFPS);
    void UnregisterWeaponFunctions(IWeaponFunctions& script, bool isFPS);
    void UnregisterWeaponFunctions(IWeaponFunctionsExtended& script, bool isFPS);

    /// One-time set-up by the weapon manager: detaches the gun, names it, joins the script's
    /// handlers and loads the data.
    void InitializeWeapon();
    /// Id, level, damage, magazine and ammunition from the catalogue and the saved upgrade level.
    void LoadWeaponData();
    void LoadWeaponUpgradeData(int upgradeLevel);
    /// Applies a level of the entry: a valid step, else the default parameters.
    void LoadWeaponUpgradeParams(const foundation::WeaponUpgradeData* entry, int upgradeLevel);
    void UpdateWeaponUpgradeData(const foundation::WeaponUpgradeParameters& parameters);
    void LoadWeaponUpgradeDataFromDisk();
    foundation::WeaponCategory GetWeaponCategory();
    float GetDefaultDamage();

    /// Seeds each count only while it is still unset (-1).
    void SetAmmoCount(int current, int total);
    void UpdateAmmoCount(int current, int total);
    void UpdateCurrentAmmoCount(int current) { _currentAmmo = current; }
    void UpdateTotalAmmoCount(int total) { _totalAmmo = total; }
    void UpdateAmmoCountFromRemote(int current, int total);
    void AddPurchasedAmmunition(int count);
    void YouPickedUpThisWeapon(int current, int total);
    /// The reserve refill: the magazine is filled from the reserve alone.
    void SetAmmoCountCorrectly();
    /// The pool refill: the magazine is filled from magazine and reserve together.
    void SetAmmoCountCorrectlyFromSecondTime();
    void UpdateAmmoCountInWeaponScripts();
    void UpdateDamage(float damage);
    void UpdateClipSize(int clipSize);

    int CurrentAmmo() const { return _currentAmmo; }
    void SetCurrentAmmo(int value) { _currentAmmo = value; }
    int TotalAmmo() const { return _totalAmmo; }
    void SetTotalAmmo(int value) { _totalAmmo = value; }
    float Damage() const { return _damage; }
    void SetDamage(float value) { _damage = value; }
    int ClipSize() const { return _clipSize; }
    void SetClipSize(int value) { _clipSize = value; }
    int UpgradeLevel() const { return _upgradeLevel; }
    void SetUpgradeLevel(int value) { _upgradeLevel = value; }

    void OnFire() { fire(); }
    void OnReload() { reload(); }
    void OnThrowGrenade() { throwGrenade(); }
    void FireReceived() { fire(); }
    void ReloadReceived() { reload(); }
    void ThrowgrenadeReceived() { throwGrenade(); }
    void OnFireWithParams(engine::Vector3 position, engine::Quaternion rotation) { fireWithParams(position, rotation); }
    void FireReceived(engine::Vector3 position, engine::Quaternion rotation) { fireWithParams(position, rotation); }
    void OnAnimationTrigger(const std::string& trigger) { stateChangeTrigger(trigger); }
    void StateChangeTriggerReceived(const std::string& trigger) { stateChangeTrigger(trigger); }
    void OnPlayerAuthorityStatusUpdated(bool isLocal) { playerAuthorityStatusUpdated(isLocal); }
    void SetPlayerAuthorityStatus(bool isLocal) { playerAuthorityStatusUpdated(isLocal); }
    void OnDamageUpdate(float damage) { damageUpdate(damage); }
    void OnClipSizeUpdated(int clipSize) { clipSizeUpdated(clipSize); }
    void OnAmmoCountUpdated(int current, int total) { ammoCountUpdated(current, total); }
    void OnAmmoPurchased(int count) { ammoPurchased(count); }
    void OnWeaponTriggeredIntoWall(bool triggered) { weaponTriggeredIntoWall(triggered); }
    void OnSetReferences(const std::vector<engine::Ref<engine::Component>>& refs) { setReferences(refs); }
    void OnPreEnableEvent() { preEnableEvent(); }
    void OnPreDisableEvent() { preDisableEvent(); }
    /// Hands the gun model's parts to the script (the gun-model loader calls it).
    void SetReferencesInWeapon(const std::vector<engine::Ref<engine::Component>>& refs) { setReferences(refs); }

    /// The script's HasAuthorityToUse; false without a script.
    bool GetPlayerAuthorityStatus() const;
    void OnFireInputTriggered();
    void OnReloadInputTriggered();
    void OnThrowGrenadeInputTriggered();
    void OnAimInputTriggered();
    void CallDoNormal();
    void CallDoRetract();
    /// Adds one to the saved kill count of this weapon.
    void UpdateKillCounter();
    void ThisWeaponPickedUpByOther() {}

    /// The registered script, or null.
    IWeaponFunctions* WeaponFunctions() const { return _weaponFunctions.Get(); }

private:
    /// The magazine and reserve from a pool of rounds, as every load gives them.
    void FillFromPool(int pool);

    int _currentAmmo = -1;
    int _totalAmmo = -1;
    float _damage = 0;
    int _clipSize = 0;
    engine::Ref<IWeaponFunctions> _weaponFunctions;
    int _upgradeLevel = -1;
    const foundation::WeaponUpgradeData* _wud = nullptr;
};

/// Joins the player's controls to the gun while it is shown, on the local player and on bots.
class WeaponEventsRegister : public engine::Behaviour {
public:
    engine::Ref<WeaponManager> weaponManager;
    engine::Ref<WeaponsInputTrigger> inputTrigger;
    engine::Ref<WeaponCommonProperties> weaponCommonProperties;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isRegistered = false;
};

/// The base of launcher weapons, hand weapons and their ammunition.
class WeaponSystemBase : public foundation::BehaviourBase {
public:
    engine::Ref<engine::SceneObject> Owner;
    engine::Ref<engine::SceneObject> Target;
    std::vector<std::string> TargetTag = {"Enemy"};
    std::vector<std::string> IgnoreTag;
    engine::Vector3 TorqueSpeedAxis;
    engine::Ref<engine::SceneObject> TorqueObject;

    virtual bool RigidbodyProjectile() const { return _rigidbodyProjectile; }
    virtual void SetRigidbodyProjectile(bool value) { _rigidbodyProjectile = value; }
    /// False when the target's tag is one of IgnoreTag.
    bool DoDamageCheck(const engine::SceneObject& target) const;

private:
    bool _rigidbodyProjectile = false;
};

class WeaponBase : public WeaponSystemBase {
public:
    WeaponType weaponType = WeaponType::Range;
    std::string weaponName;
    std::vector<player::CameraMode> supportedCameraModes;
    std::string animationController;  ///< name of the character controller the weapon wants
    float FireRate = 0.1f;            ///< seconds between shots
    float missionPrice = 0;
    float unlockPrice = 0;
    bool isUnlockedInMission = false;
    bool isCurrentlyBeingUsedInGame = false;

    virtual void Fire() {}
    virtual void Reload() {}
    virtual void MissFire() {}
    /// This object as a T; asking for a type it is not is a programming error and throws.
    template <class T>
    T& GetInstance() {
        return dynamic_cast<T&>(*this);
    }
};

}  // namespace weapons
