#pragma once
// WeaponManager: the weapons of one player: the first- and third-person sets by name and by wire
// id, the current weapon, firing, ammunition, upgrades and the aim laser. Networked as a logic
// with its mediator and the relay and LAN twins.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/camera_mode.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

class WeaponManagerMediator;

/// What the weapon manager and its twins answer to.
// TODO: issue 6 derives this from player::IPlayerParticipant and adds the weapon sends
// (ammunition, current weapon id and level, state triggers).
class IWeaponManagerParticipant : public foundation::MediatorProperty<WeaponManagerMediator> {
public:
    virtual ~IWeaponManagerParticipant() = default;
    virtual bool IsAI() const = 0;
    virtual void SetIsAI(bool isAI) = 0;
    virtual bool IsLocalPlayer() const = 0;
    virtual bool IsServer() const = 0;
};

class WeaponManager : public engine::Behaviour, public IWeaponManagerParticipant {
public:
    engine::Ref<WeaponCommonProperties> currentWeapon;  ///< none before the weapons are set up
    std::string currentWeaponName;
    std::map<std::string, engine::Ref<WeaponCommonProperties>> weapons;  ///< by weapon name
    engine::Ref<LaserBeam> laserBeam;
    engine::Ref<weapons::weaponselector> weaponselector;
    /// Resolves the camera mode after a weapon change; set by the player injector.
    std::shared_ptr<foundation::ICommand> cameraModeResolverCommand;
    /// Seconds to wait before the player's weapons are initialised.
    float timeToWaitBeforeWeaponInit = 0;

    /// Raised when the aim laser asks for automatic fire.
    engine::Event<void()> eventAutomaticFire;
    /// Raised when the current weapon changes.
    engine::Event<void()> weaponChanged;
    // TODO: issue 6 raises it when another device reports that a dropped gun was picked up.
    /// Player id and pickup id of a dropped gun taken on another device.
    engine::Event<void(int, const std::string&)> onYouPickedUpWeaponOf;

    /// Creates the family's mediator.
    void Awake() override;

    bool IsAI() const override { return isAI_; }
    void SetIsAI(bool isAI) override { isAI_ = isAI; }
    /// Asks the mediator; false before it exists.
    bool IsLocalPlayer() const override;
    /// Asks the mediator: the twin's answer, else true.
    bool IsServer() const override;

    /// Fires the current weapon as from the fire button.
    void TriggerWeaponFire() { eventAutomaticFire(); }

    // TODO: issue 6 looks the weapon up in the id-to-name and weapons tables; until then every
    // weapon is taken to allow all three camera modes.
    /// False on a manager that is not the local player's; else whether the weapon allows the mode.
    bool SupportsCameraMode(std::uint8_t weaponId, player::CameraMode mode) const { return true; }
    /// -1 for an unknown weapon; else how many camera modes it supports.
    int NoOfSupportedCameraModes(std::uint8_t weaponId) const { return 3; }
    // TODO: issue 6 reads the weapon catalogue; until then every weapon has the default force.
    /// The catalogue's death impact force of the weapon; 40 when it is not in the catalogue.
    int GetDeathImpactForceOf(std::uint8_t weaponId) const { return kDefaultDeathImpactForce; }

    // TODO: issue 6 builds the weapon handling; until then these do nothing.
    /// Owner copy: sends the current ammunition, resets the local player's set, switches the
    /// laser off and marks the weapons dead.
    void OnPlayerDied() {}
    /// Owner copy: reloads the weapon data and marks alive (the local player takes up its
    /// primary gun); every copy: shows the current gun's models.
    void OnPlayerSpawned() {}
    /// Marks the round limit reached.
    void OnRoundLimitReached() {}
    /// Makes the weapon of the current name in the first-person (true) or third-person set current.
    void OnPlayerViewChanged(bool isFPSViewActive) {}
    /// Owner copy: gives the weapons their authority 1 s later.
    void OnFreezeTimePassed() {}
    /// Reloads that gun's data in both sets.
    void UpgradeWeapon(const std::string& weaponName) {}
    /// While alive, switches the slots to the named weapon.
    void OnWeaponRequested(const std::string& weaponName) {}
    /// Adds `count` rounds to the named weapon in both sets.
    void AmmoPurchased(const std::string& weaponName, int count) {}
    /// Remote copy: forgets the first-person weapons, empties the slots and destroys the laser.
    void NotLocalPlayer() {}
    /// Switches the aim laser on or off; nothing on a bot.
    void EnableLaserBeamRaycast(bool enable) {}
    /// Waits, then on the owner copy sends the current weapon's id and level three times.
    void Initialization() {}
    /// Sends the current third-person weapon's id and upgrade level once.
    void SendCurrentWeaponName() {}
    /// Owner copy: reloads the data and takes up the primary gun; every copy clears the round-limit mark.
    void OnGameRestart() {}
    /// Fires the current weapon; the local player's hub hears of every shot.
    void FireWeapon() {}
    /// Invokes the current weapon's state-change trigger callback, when it has one.
    void TriggerStateChange(const std::string& triggerName) {}
    /// Local player: makes a known weapon current and runs cameraModeResolverCommand.
    void ResolveNextWeaponConflicts(const std::string& weaponName) {}

    static constexpr int kDefaultDeathImpactForce = 40;

private:
    bool isAI_ = false;
};

class WeaponManagerMediator
    : public foundation::ParticipantMediator<WeaponManagerMediator, WeaponManager, IWeaponManagerParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;
    // TODO: issue 6 adds the sends and receives; without a twin they are dropped.
};

}  // namespace weapons
