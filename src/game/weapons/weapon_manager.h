#pragma once
// WeaponManager: the weapons of one player copy (the local human player, a remote copy or a bot).
// It holds the first- and third-person gun tables by name, the wire ids in slot order, the gun in
// hand, and runs the weapon change with the slots (weaponselector): the owner's copy changes with
// waits and tells the other devices; the other copies change at once when told. Networked as a
// logic with its mediator and the relay and LAN twins: sends go through the mediator and are
// dropped offline; what a twin receives comes back through the mediator's receive operations.

#include <cstdint>
#include <map>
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
#include "game/foundation/participant_mediator.h"
#include "game/player/camera_mode.h"
#include "game/player/player_participant.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class WeaponManagerMediator;
class WeaponForPickUp;

/// What the weapon manager and its relay and LAN twins answer to.
class IWeaponManagerParticipant : public player::IPlayerParticipant,
                                  public foundation::MediatorProperty<WeaponManagerMediator> {
public:
    virtual bool IsServer() const = 0;
    virtual void SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) = 0;
    virtual void ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) = 0;
    virtual void SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) = 0;
    virtual void SendWeaponFireEvent() = 0;
    virtual void SendWeaponReloadEvent() = 0;
    virtual void SendThrowGrenadeEvent() = 0;
    virtual void SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) = 0;
    virtual void SendRemoterFireEvent() = 0;
    virtual void OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) = 0;
    virtual void OnWeaponFire() = 0;
    virtual void OnWeaponReload() = 0;
    virtual void OnThrowGrenade() = 0;
    virtual void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) = 0;
    virtual void OnRemoterFire() = 0;
    virtual void SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) = 0;
    virtual void ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) = 0;
};

class WeaponManager : public engine::Behaviour, public IWeaponManagerParticipant {
public:
    engine::Ref<engine::Transform> myTransform;
    /// First-person guns by name: only on the local human player's copy.
    std::map<std::string, engine::Ref<WeaponCommonProperties>> weapons;
    /// Third-person guns by name, on every copy.
    std::map<std::string, engine::Ref<WeaponCommonProperties>> weaponsThirdPerson;
    std::map<std::uint8_t, std::string> weaponIdMapping;  ///< wire id to name
    std::vector<std::uint8_t> weaponIndexes;              ///< wire ids in slot order
    /// The gun in hand: the first-person hub while that view is shown, else the third-person one.
    engine::Ref<WeaponCommonProperties> currentWeapon;
    engine::Ref<LaserBeam> laserBeam;  ///< removed on every copy but the local human player's
    std::string currentWeaponName;
    engine::Ref<player::PlayerManager> playerManager;
    float timeToWaitBeforeWeaponInit = 2;  ///< seconds before the start-up announcement
    engine::Ref<weapons::weaponselector> weaponselector;
    std::string aiNiGun;  ///< the gun drawn for a bot

    using EventAutomaticFire = engine::Event<void()>;
    using InitializeWeaponProperties = engine::Event<void()>;
    /// Raised by the aim laser's automatic fire; the input trigger's fire listens.
    EventAutomaticFire eventAutomaticFire;
    /// Raised once the gun tables are built.
    InitializeWeaponProperties initializeWeaponProperties;
    /// Player id and pickup id of a dropped gun taken on another device.
    engine::Event<void(int playerId, const std::string& pickupId)> onYouPickedUpWeaponOf;
    /// Raised at the end of every weapon change.
    engine::Event<void()> weaponChanged;
    /// Moves the camera to a mode the gun supports; set by the player injector.
    std::shared_ptr<foundation::ICommand> cameraModeResolverCommand;

    /// Creates the mediator, takes the slots and the transform, sets the grenade count.
    void Awake() override;
    /// Builds the tables, takes authority away and takes up the first gun.
    void Start() override;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool isAI) override { _isAi = isAI; }
    /// Asks the mediator; false before it exists.
    bool IsLocalPlayer() const override;
    /// Asks the mediator: the twin's answer, else true.
    bool IsServer() const override;

    // ---- gun tables and weapon change ----
    void InitializeGunList(bool isLocalPlayer);
    /// Starts the start-up announcement of the gun in hand.
    void Initialization();
    void SendCurrentWeaponName();
    void OnWeaponRequested(const std::string& weaponName);
    void TakeTrialOfWeapon(const std::string& weaponName) { OnWeaponRequested(weaponName); }
    void SendSwitchToWeaponOfName(const std::string& weaponName);
    void SwitchToWeaponOfName(const std::string& weaponName, bool isPurchasedInMission);
    void ChangeWeapon(const std::string& weaponName);
    void TryingToChangeSameWeapon();
    void ActionOnWeaponChange();
    void DoNormalForCurrentWeapon();
    bool IsCurrentWeaponAtIndex(int slot) const;
    void OnPlayerViewChanged(bool isFPSViewActive);
    void NotLocalPlayer();
    void OnPlayerDied();
    void OnPlayerSpawned();
    void OnGameRestart();
    void OnRoundLimitReached();
    void OnFreezeTimePassed();
    /// Reloads the catalogue values of every gun but the thrown ones.
    void LoadWeaponData();
    void UpgradeWeapon(const std::string& weaponName);
    void LoadUpgradeLevelData(std::uint8_t weaponId, std::uint8_t upgradeLevel);
    void SetPlayerAuthorityStatusInWeapons(bool isLocal);
    void GivePlayerAuthorityStatusInWeapons() { SetPlayerAuthorityStatusInWeapons(true); }
    /// False on a manager that is not the local player's; else whether the gun allows the mode.
    bool SupportsCameraMode(std::uint8_t weaponId, player::CameraMode mode) const;
    /// -1 for an unknown weapon; else how many camera modes its first-person gun supports.
    int NoOfSupportedCameraModes(std::uint8_t weaponId) const;
    bool CurrentWepaonSupportsCameraMode(player::CameraMode mode) const;
    /// Local player: makes a known weapon current and runs cameraModeResolverCommand.
    void ResolveNextWeaponConflicts(const std::string& weaponName);
    /// The catalogue's death impact force of the weapon; 40 when it is not in the catalogue.
    int GetDeathImpactForceOf(std::uint8_t weaponId) const;
    bool IsGunUnlockedInMission(const std::string& weaponName) const;
    void ResetWeaponLocks();
    /// Switches the aim laser's ray and automatic fire on or off; nothing on a bot.
    void EnableLaserBeamRaycast(bool enable);
    void SwitchOnLaser(bool enable) { EnableLaserBeamRaycast(enable); }
    void EnableLaserBeamLine(bool enable);
    /// Waits 1 s, then switches the laser ray off.
    engine::Sequence DisableLaser();
    void CurrentWeaponTriggeredInWall(bool triggered) { EnableLaserBeamRaycast(!triggered); }
    void YourWeaponPickedUp();
    void SetCurrentWeaponName(const std::string& name) { currentWeaponName = name; }
    void GiveDeathTimePurchasedWeapon() {}
    void OnAutomaticFireEvent() { eventAutomaticFire(); }
    void OnInitializedWeaponProperties() { initializeWeaponProperties(); }
    void OnWeaponChanged() { weaponChanged(); }
    void OnYouPickedUpWeaponOf(int playerId, const std::string& pickupId) { onYouPickedUpWeaponOf(playerId, pickupId); }

    // ---- network events and ammunition ----
    /// Fires the current weapon; the local player's hub hears of every shot.
    void FireWeapon();
    /// Another device's projectile shot from that muzzle pose.
    void FireWeapon(engine::Vector3 position, engine::Quaternion rotation);
    void ReloadWeapon();
    void ThrowGrenade();
    void ThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection);
    void RemoterFire();
    /// Fires the current weapon as from the fire button (the aim laser found a target).
    void TriggerWeaponFire() { eventAutomaticFire(); }
    /// Raises the gun in hand's state-change event.
    void TriggerStateChange(const std::string& triggerName);
    void PickUpGun(WeaponForPickUp& weapon);
    /// The pickup of a dropped gun, from its fields: the owner's id, its pickup id, its weapon
    /// id and level (each sent as its low 8 bits) and the name of its object.
    void PickUpGunOf(int ownerId, const std::string& pickupId, int weaponId, int upgradeLevel,
                     const std::string& gunName);
    void AmmoPurchased(const std::string& weaponName, int count);
    void UpdateCurrentAmmoCount(int currentAmmoCount, const std::string& weaponName);
    void UpdateTotalAmmoCount(int totalAmmoCount, const std::string& weaponName);
    void UpdateAmmoCount(int currentAmmoCount, int totalAmmoCount, const std::string& weaponName);

    void SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) override;
    void SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void SendWeaponFireEvent() override;
    void SendWeaponReloadEvent() override;
    void SendThrowGrenadeEvent() override;
    void SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void SendRemoterFireEvent() override;
    void OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) override;
    void OnWeaponFire() override;
    void OnWeaponReload() override;
    void OnThrowGrenade() override;
    void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) override;
    void OnRemoterFire() override;
    void SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;
    void ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) override;

    static constexpr int kDefaultDeathImpactForce = 40;

private:
    /// The start-up announcement of the gun in hand.
    engine::Sequence AnnounceCurrentWeapon();
    /// The local player or a bot: the copy that acts and tells the others.
    bool IsOwnerCopy() const { return IsLocalPlayer() || IsAI(); }
    /// The local player's weapon set goes back to the equipped guns.
    void ResetWeaponSet();
    std::string WeaponSetPrimaryGun() const;
    /// The HUD hears the gun in hand's magazine size, rounds and type.
    void TellHudOfCurrentWeapon();
    /// Initializes the gun on the object and files it in the table under its name; null when the
    /// object carries no gun.
    WeaponCommonProperties* TakeIntoTable(engine::SceneObject* object,
                                          std::map<std::string, engine::Ref<WeaponCommonProperties>>& table);

    bool _isAlive = true;
    bool _isRoundLimitReached = false;
    bool _isAi = false;
};

/// Joins the weapon manager to its twin. Every send is dropped without a twin; every receive
/// reaches the manager.
class WeaponManagerMediator
    : public foundation::ParticipantMediator<WeaponManagerMediator, WeaponManager, IWeaponManagerParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
        Send(&IWeaponManagerParticipant::SendYouPickedUpWeaponOf, playerId, pickupId);
    }
    void SendWeaponChangedEvent(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
        Send(&IWeaponManagerParticipant::SendWeaponChangedEvent, weaponId, upgradeLevel);
    }
    void SendWeaponFireEvent() { Send(&IWeaponManagerParticipant::SendWeaponFireEvent); }
    void SendWeaponReloadEvent() { Send(&IWeaponManagerParticipant::SendWeaponReloadEvent); }
    void SendThrowGrenadeEvent() {
        Send(static_cast<void (IWeaponManagerParticipant::*)()>(&IWeaponManagerParticipant::SendThrowGrenadeEvent));
    }
    void SendThrowGrenadeEvent(engine::Vector3 origin, engine::Vector3 lookDirection) {
        Send(static_cast<void (IWeaponManagerParticipant::*)(engine::Vector3, engine::Vector3)>(
                 &IWeaponManagerParticipant::SendThrowGrenadeEvent),
             origin, lookDirection);
    }
    void SendRemoterFireEvent() { Send(&IWeaponManagerParticipant::SendRemoterFireEvent); }
    void SendWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
        Send(&IWeaponManagerParticipant::SendWeaponAmmoCount, weaponId, currentAmmo, totalAmmo);
    }

    void OnWeaponChangedListener(std::uint8_t weaponId, std::uint8_t upgradeLevel) {
        Deliver(&WeaponManager::OnWeaponChangedListener, weaponId, upgradeLevel);
    }
    void OnWeaponFire() { Deliver(&WeaponManager::OnWeaponFire); }
    void OnWeaponReload() { Deliver(&WeaponManager::OnWeaponReload); }
    void OnThrowGrenade() { Deliver(static_cast<void (WeaponManager::*)()>(&WeaponManager::OnThrowGrenade)); }
    void OnThrowGrenade(engine::Vector3 origin, engine::Vector3 lookDirection) {
        Deliver(static_cast<void (WeaponManager::*)(engine::Vector3, engine::Vector3)>(&WeaponManager::OnThrowGrenade),
                origin, lookDirection);
    }
    void OnRemoterFire() { Deliver(&WeaponManager::OnRemoterFire); }
    void ReceiveWeaponAmmoCount(std::uint8_t weaponId, int currentAmmo, int totalAmmo) {
        Deliver(&WeaponManager::ReceiveWeaponAmmoCount, weaponId, currentAmmo, totalAmmo);
    }
    void ReceiveYouPickedUpWeaponOf(int playerId, const std::string& pickupId) {
        Deliver(&WeaponManager::ReceiveYouPickedUpWeaponOf, playerId, pickupId);
    }
};

}  // namespace weapons
