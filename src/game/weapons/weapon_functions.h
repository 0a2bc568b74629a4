#pragma once
// The contract of every weapon script. A gun object carries one WeaponCommonProperties and
// exactly one script that implements IWeaponFunctions; everything outside the script reaches it
// through the gun's hub: input as four request flags, the weapon manager's replays as the hub's
// events, the gun model's parts through SetReferences and the pose calls doNormal and doRetract.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace weapons {

class IWeaponFunctions {
public:
    virtual ~IWeaponFunctions() = default;

    /// Performs or replays one shot, swing, throw or placement.
    virtual void fire() = 0;
    /// Starts a reload.
    virtual void reload() = 0;
    /// Starts a grenade throw by the player holding this gun.
    virtual void ThrowGrenade() = 0;
    virtual void UpdateDamage(float damage) = 0;
    virtual void UpdateClipSize(int clipSize) = 0;
    /// The rounds in the magazine and the reserve.
    virtual void UpdateAmmoCount(int currentAmmo, int totalAmmo) = 0;
    /// Sets HasAuthorityToUse.
    virtual void SetPlayerAuthorityStatus(bool isLocal) = 0;
    /// The authority before any update; the scripts grant it.
    virtual void InitializePlayerAuthority() = 0;

    /// Request flags: set by the gun's input handlers, read and cleared by the script once per
    /// handled frame.
    virtual bool FireInput() const = 0;
    virtual void SetFireInput(bool value) = 0;
    virtual bool ReloadInput() const = 0;
    virtual void SetReloadInput(bool value) = 0;
    virtual bool ThrowGrenadeInput() const = 0;
    virtual void SetThrowGrenadeInput(bool value) = 0;
    virtual bool AimInput() const = 0;
    virtual void SetAimInput(bool value) = 0;
    /// Whether this copy acts on its own requests.
    virtual bool HasAuthorityToUse() const = 0;
    virtual void SetHasAuthorityToUse(bool value) = 0;

    /// The parts of the gun model, in the order the model fixes.
    virtual void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) = 0;
    /// The gun becomes current or is shown again: ready pose and aim.
    virtual void doNormal() = 0;
    /// The gun is put away.
    virtual void doRetract() = 0;
};

/// The request flags and the authority, held the same way by every script.
class WeaponRequests : public IWeaponFunctions {
public:
    void SetPlayerAuthorityStatus(bool isLocal) override { _hasAuthorityToUse = isLocal; }
    void InitializePlayerAuthority() override { _hasAuthorityToUse = true; }
    bool FireInput() const override { return _fireInput; }
    void SetFireInput(bool value) override { _fireInput = value; }
    bool ReloadInput() const override { return _reloadInput; }
    void SetReloadInput(bool value) override { _reloadInput = value; }
    bool ThrowGrenadeInput() const override { return _throwGrenadeInput; }
    void SetThrowGrenadeInput(bool value) override { _throwGrenadeInput = value; }
    bool AimInput() const override { return _aimInput; }
    void SetAimInput(bool value) override { _aimInput = value; }
    bool HasAuthorityToUse() const override { return _hasAuthorityToUse; }
    void SetHasAuthorityToUse(bool value) override { _hasAuthorityToUse = value; }

protected:
    bool _fireInput = false;
    bool _reloadInput = false;
    bool _throwGrenadeInput = false;
    bool _aimInput = false;
    bool _hasAuthorityToUse = false;
};

/// Third-person projectile scripts: a replayed shot arrives with the muzzle pose.
class IWeaponFunctionsExtended {
public:
    virtual ~IWeaponFunctionsExtended() = default;
    virtual void fire(engine::Vector3 position, engine::Quaternion rotation) = 0;
};

}  // namespace weapons
