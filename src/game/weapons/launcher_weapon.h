#pragma once
// The launcher weapon framework: a gun that does not fire the moment it is asked. Fire starts the
// owner's shoot (or reload) animation through the owner's Shooter; the clip's key frames call back
// into the Shooter by name ("FireBullet", "FillGunMagazine", "StoreLineDrawerPosition"), which runs
// the step the weapon left for it: spawn the projectiles aimed at the point under the owner's aim
// laser, or refill the magazine. Enemy characters that shoot by themselves fire through it every
// frame they shoot; the automatic reloader calls Reload.
//
// The behaviour is held in small strategy objects (fire, reload, and for hand weapons attack),
// made on first use.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"
#include "game/weapons/weapon_common_properties.h"

namespace engine {
class AudioClip;
class AudioSource;
class Pool;
class Texture;
}  // namespace engine
namespace player {
class PlayerManager;
}

namespace weapons {

class DamageBase;
class LauncherWeaponBase;
class HandWeaponBase;
class Shooter;

class IFireBehaviour {
public:
    virtual ~IFireBehaviour() = default;
    virtual void Fire(LauncherWeaponBase& weapon) = 0;
    /// Aims the next projectile at the shoot key frame.
    virtual void SetBulletDirection(LauncherWeaponBase& weapon) = 0;
    virtual void EnableFire(LauncherWeaponBase& weapon, bool enable) = 0;
};

class IReloadBehaviour {
public:
    virtual ~IReloadBehaviour() = default;
    virtual void Reload(LauncherWeaponBase& weapon) = 0;
};

class IAttackBehaviour {
public:
    virtual ~IAttackBehaviour() = default;
    virtual void Attack(HandWeaponBase& weapon) = 0;
};

class IMissFireBehaviour {
public:
    virtual ~IMissFireBehaviour() = default;
    virtual void MissFire() = 0;
};

// ---- what every launcher does with a projectile it spawns (this framework and the lock-on one) ----

/// Three uniform values in [-spread, spread], in hundredths of a unit of direction.
engine::Vector3 LauncherSpread(float spread);
/// Hands the launcher's owner and tags to the projectile's damage part; answers that part (null
/// when the projectile has none).
DamageBase* HandOnToDamagePart(const WeaponSystemBase& launcher, engine::SceneObject& projectile);
/// Hands the launcher's owner, target and tags to the projectile's body part.
void HandOnToBody(const WeaponSystemBase& launcher, WeaponSystemBase& body,
                  const engine::Ref<engine::SceneObject>& target);
/// In rigidbody mode, a projectile with a body takes the owner's velocity and is pushed along
/// `direction` with `force`.
void LaunchBody(const WeaponSystemBase& launcher, engine::SceneObject& projectile, engine::Vector3 direction,
                float force);

/// The base of the launcher weapons: magazine, muzzle points, the spawning of projectiles, muzzle
/// flashes and shells.
class LauncherWeaponBase : public WeaponBase {
public:
    bool isSelfHitActive = true;  ///< false: projectiles ignore the owner's tag
    engine::Ref<engine::SceneObject> Missile;
    int NumBullet = 1;
    float Spread = 1;  ///< per axis, in hundredths of a unit of direction
    float ForceShoot = 8000;
    int AmmoMax = 10;
    int _ammo = 10;
    bool InfinityAmmo = false;
    std::vector<engine::Ref<engine::Transform>> MissileOuter;  ///< muzzle points used in turn
    int currentOuter = 0;
    int MaxAimRange = 10000;
    int maskForOpponentDetectingRaycast = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::SceneObject> Muzzle;
    engine::Ref<engine::SceneObject> Shell;
    std::vector<engine::Ref<engine::Transform>> ShellOuter;
    int ShellOutForce = 300;
    std::string fireSoundName, reloadSoundName;
    int weaponDamage = 0;
    engine::Ref<engine::SceneObject> weaponBloodEffectPrefab;
    std::shared_ptr<IFireBehaviour> fireBehaviour;
    std::shared_ptr<IReloadBehaviour> reloadBehaviour;
    std::shared_ptr<IMissFireBehaviour> missFireBehaviour;  ///< nothing fills it
    std::shared_ptr<foundation::ICommand> ammoUiUpdateCommand;

    // Lock-on and cross-hair settings shared with the lock-on launcher; no step here reads them.
    float DistanceLock = 200;
    float TimeToLock = 2;
    float AimDirection = 0.8f;
    float ReloadTime = 1;
    float ShellLifeTime = 4;
    float MuzzleLifeTime = 2;
    std::shared_ptr<engine::Texture> CrosshairTexture, TargetLockOnTexture, TargetLockedTexture;

    engine::Vector3 missileposition;
    engine::Quaternion missileRotation;
    engine::Vector3 _bulletDirection;  ///< the aim point
    engine::Vector3 torqueTemp;
    engine::Ref<engine::Pool> bulletPool;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::SceneObject> target;  ///< handed to projectiles
    float timetolockcount = 0;

    int Ammo() const { return _ammo; }
    /// Also refreshes the ammunition display when a command is set.
    void SetAmmo(int value);

    /// The magazine starts full, without refreshing the display.
    void Awake() override;
    void Start() override;

    virtual void ScreenAiming() {}
    virtual void DirectAiming() {}
    void Unlock();
    virtual void FireAmmo() {}
    virtual void FillWeaponMagazine() {}
    void SetAmmoTarget(engine::Vector3 aimPoint) { _bulletDirection = aimPoint; }
    void Shoot();
    void SpawnAllObjects();
    void PlayFireSound();
    void SpawnShell();
    void SpawnMuzzle();
    void SpawnAmmo();

    /// The muzzle point the next projectile leaves from, or null without muzzle points.
    engine::Transform* CurrentOuter() const;
    /// Takes the pose of the next projectile from the current muzzle point, looking at `aimPoint`,
    /// and moves on to the next point.
    void TakeMissilePose(engine::Vector3 aimPoint);

private:
    int _shotOuter = 0;  ///< the muzzle point the last projectile left from
};

/// The launcher weapon of the framework.
class BasicLauncherWeapon : public LauncherWeaponBase {
public:
    std::shared_ptr<engine::AudioClip> _missfireSound;

    void Fire() override;
    void Reload() override;
    void MissFire() override;
    void FireAmmo() override;
    void FillWeaponMagazine() override;
    void Start() override;
    /// A wall overlapping the gun holds its fire while it lasts.
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// False when the behaviours had to be made first.
    bool EnsureBehaviours();
};

/// The base of hand weapons: Fire plays the owner's attack animation.
class HandWeaponBase : public WeaponBase {
public:
    std::shared_ptr<IAttackBehaviour> attackBehaviour;

    void Fire() override;
    void Start() override;
};

/// Where the owner's laser line was at the last shot key frame.
struct BulletTargetDeciderData {
    engine::Vector3 laserPosition;
    engine::Vector3 laserForward;
};

/// On the owner's root: starts the shoot and reload animations and runs, at their key frames, the
/// step the weapon left.
class Shooter : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> _playerManager;
    bool _isReadyToShoot = true;
    bool _isReloading = false;
    std::function<void()> animationEventCallback;
    BulletTargetDeciderData _bulletTargetDeciderData;

    /// Answers the key-frame messages by name.
    Shooter();

    bool IsReadyToShoot() const { return _isReadyToShoot && !_isReloading; }
    bool IsLocalPlayer() const;
    void StartShoot() { ExecuteShoot(""); }
    void StartAttack(const std::string& attackTrigger) { ExecuteShoot(attackTrigger); }
    void ExecuteShoot(const std::string& trigger);
    void ReloadGun();
    void EnableFire(bool enable);
    void ReloadCompleted(bool isEnabled) { _isReloading = !isEnabled; }
    void MakeReadyToShoot(bool isReady) { _isReadyToShoot = isReady; }
    void MakePlayerReadyToShootAgain() { _isReadyToShoot = true; }

    // ---- key frames ----
    void FireBullet();
    /// Only on the local player's copy.
    void FillGunMagazine();
    void StoreLineDrawerPosition();

    BulletTargetDeciderData& GetBulletDirection() { return _bulletTargetDeciderData; }
};

/// Fires the launcher through the owner's Shooter and aims at the point under the owner's laser.
class BasicLauncherFireBehaviour : public IFireBehaviour {
public:
    engine::Ref<Shooter> shooter;
    engine::RaycastHit hit;  ///< the last aiming hit
    bool hasHit = false;
    engine::Vector3 _bulletTarget;
    engine::Vector3 origin, direction;

    /// A copy that is not the local player's never runs out.
    explicit BasicLauncherFireBehaviour(LauncherWeaponBase& weapon);
    void Fire(LauncherWeaponBase& weapon) override;
    void SetBulletDirection(LauncherWeaponBase& weapon) override;
    void EnableFire(LauncherWeaponBase& weapon, bool enable) override;

private:
    void FindShooter(LauncherWeaponBase& weapon);
};

/// Reloads the launcher through the owner's Shooter.
class BasicLauncherReloadBehaviour : public IReloadBehaviour {
public:
    engine::Ref<Shooter> shooter;

    explicit BasicLauncherReloadBehaviour(LauncherWeaponBase& weapon);
    void Reload(LauncherWeaponBase& weapon) override;
};

/// Plays the hand weapon's attack through the owner's Shooter.
class HandWeaponAttackBehaviour : public IAttackBehaviour {
public:
    engine::Ref<Shooter> shooter;

    explicit HandWeaponAttackBehaviour(Shooter* owner) : shooter(owner) {}
    void Attack(HandWeaponBase& weapon) override;
};

/// Hides a muzzle flash a moment after it is shown.
class MuzzleControl : public engine::Behaviour {
public:
    float timeToDisable = 0.05f;  ///< seconds
    float t = 0;

    void OnEnable() override { t = 0; }
    void Update() override;
};

}  // namespace weapons
