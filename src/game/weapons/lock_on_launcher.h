#pragma once
// WeaponSystemLauncher: a self-contained launcher for scene set-ups. While active it aims by ray
// (along its forward axis, or through the pointer), locks on to tagged targets in front of it
// after a dwell time, fires spread projectiles with muzzle flash, shell and sound, reloads itself
// when empty and lays out its own cross-hair and lock-on markers for the screen, which the HUD's
// screen pass draws. Nothing in the game starts it; Shoot is for scene configuration.
// RayShoot: a one-shot ray weapon object: when it starts it casts one ray, sends "ApplyDamage" to
// what it hits, leaves an explosion and a trail line, and removes itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/weapon_common_properties.h"

namespace engine {
class AudioClip;
class AudioSource;
class Texture;
}  // namespace engine

namespace weapons {

/// One picture or label for the screen, in drawing coordinates (origin top left).
struct ScreenMark {
    std::shared_ptr<engine::Texture> texture;  ///< null for a label
    engine::Rect rect;
    std::string label;
};

class WeaponSystemLauncher : public WeaponSystemBase {
public:
    /// The enabled launchers of this device, in the order they were enabled: the HUD draws their
    /// screen marks.
    static engine::Static<std::vector<engine::Ref<WeaponSystemLauncher>>> Enabled;

    bool OnActive = false;
    bool OnScreenAiming = false;
    engine::Ref<engine::SceneObject> Missile;
    std::vector<engine::Ref<engine::Transform>> MissileOuter;
    float FireRate = 0.1f;  ///< seconds added to the fire gate (twice per shot)
    float Spread = 1;       ///< per axis, in hundredths of a unit of direction
    float ForceShoot = 8000;
    int NumBullet = 1;
    int Ammo = 10;
    int AmmoMax = 10;
    bool InfinityAmmo = false;
    float ReloadTime = 1;  ///< seconds
    bool ShowHUD = true;
    int MaxAimRange = 10000;
    bool ShowCrosshair = false;
    std::shared_ptr<engine::Texture> CrosshairTexture, TargetLockOnTexture, TargetLockedTexture;
    float DistanceLock = 200;
    float TimeToLock = 2;       ///< seconds after the last unlock before a lock may form
    float AimDirection = 0.8f;  ///< least dot product between forward and a target
    bool Seeker = false;
    engine::Ref<engine::SceneObject> Shell;
    std::vector<engine::Ref<engine::Transform>> ShellOuter;
    float ShellLifeTime = 4;
    int ShellOutForce = 300;
    engine::Ref<engine::SceneObject> Muzzle;
    float MuzzleLifeTime = 2;
    std::vector<std::shared_ptr<engine::AudioClip>> SoundGun;
    std::shared_ptr<engine::AudioClip> SoundReloading, SoundReloaded;

    float timetolockcount = 0;
    float nextFireTime = 0;
    engine::Ref<engine::SceneObject> target;
    engine::Vector3 torqueTemp;
    float reloadTimeTemp = 0;
    bool Reloading = false;
    float ReloadingProcess = 0;  ///< share of the reload still to run
    engine::Vector3 AimPoint;
    engine::Ref<engine::SceneObject> AimObject;
    engine::Ref<engine::Camera> CurrentCamera;
    engine::Vector3 crosshairPos;
    int currentOuter = 0;
    engine::Ref<engine::AudioSource> audioSource;
    /// What the screen shows this frame: markers and labels, then the cross-hair.
    std::vector<ScreenMark> screenMarks;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    /// Fires once if the magazine and the fire gate allow.
    void Shoot();
    void Unlock();
    void rayAiming();
    void DrawTargetLockon(engine::Transform& aimTarget, bool locked);
    void DrawCrosshair();

private:
    void SearchTargets();
    void KeepLock();
    void RunReload();
    /// The screen layout of every mark, while active.
    void DrawScreen();
    float DotTowards(const engine::Transform& other) const;
};

/// A one-shot ray weapon object.
class RayShoot : public DamageBase {
public:
    int Range = 10000;
    engine::Vector3 AimPoint;
    engine::Ref<engine::SceneObject> Explosion;
    float LifeTime = 1;  ///< seconds before the object removes itself
    engine::Ref<engine::LineRenderer> Trail;

    void Start() override;
};

}  // namespace weapons
