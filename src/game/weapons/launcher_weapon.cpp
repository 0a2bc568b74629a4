/*
 * Runs a launcher shot from the trigger to the spawned projectiles, with the owner's animation in
 * between. Fire checks the Shooter's flags, starts a shoot or reload animation and leaves a
 * callback; a key frame later runs it, which either aims, spends a round and spawns, or refills
 * the magazine. The Shooter is the shared state: its flags gate new requests and it holds one
 * callback at a time. Aiming has to precede spawning, because it stores the missile pose and
 * muzzle index that the spawn steps read.
 */
#include "game/weapons/launcher_weapon.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/fast_implementations.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_manager.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/launcher_ammo.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

namespace {
/// Without an aiming hit the projectile heads this far ahead of the laser line's origin.
constexpr float kMissAimDistance = 5;

void PlayAt(const std::string& audioId, engine::Transform& at) {
    if (audioId.empty()) return;
    if (auto* audio = foundation::AudioManager::Instance.Get().Get()) audio->PlaySFX(audioId, &at, 0.7f);
}

}  // namespace

// ---- spawned projectiles ----

engine::Vector3 LauncherSpread(float spread) {
    return engine::Vector3{engine::Random::Range(-spread, spread), engine::Random::Range(-spread, spread),
                           engine::Random::Range(-spread, spread)} /
           100.f;
}

// The owner and tags are overwritten on each launch, so a pooled projectile does not act for the
// launcher that used it before.
DamageBase* HandOnToDamagePart(const WeaponSystemBase& launcher, engine::SceneObject& projectile) {
    auto* hurt = projectile.GetComponent<DamageBase>();
    if (!hurt) return nullptr;
    hurt->Owner = launcher.Owner;
    hurt->TargetTag = launcher.TargetTag;
    hurt->IgnoreTag = launcher.IgnoreTag;
    return hurt;
}

void HandOnToBody(const WeaponSystemBase& launcher, WeaponSystemBase& body,
                  const engine::Ref<engine::SceneObject>& target) {
    body.Owner = launcher.Owner;
    body.Target = target;
    body.TargetTag = launcher.TargetTag;
    body.IgnoreTag = launcher.IgnoreTag;
}

// Does nothing outside rigidbody mode, where the flight strategy sets the velocity itself. The
// owner's velocity replaces the body's before the push, so a shot from a moving owner inherits
// that motion; an owner without a body adds none.
void LaunchBody(const WeaponSystemBase& launcher, engine::SceneObject& projectile, engine::Vector3 direction,
                float force) {
    engine::Rigidbody* physics = projectile.GetComponent<engine::Rigidbody>();
    if (!launcher.RigidbodyProjectile() || !physics) return;
    if (engine::SceneObject* owner = launcher.Owner.Get())
        if (auto* ownerBody = owner->GetComponent<engine::Rigidbody>()) physics->SetVelocity(ownerBody->Velocity());
    physics->AddForce(direction * force);
}

// ---- LauncherWeaponBase ----

void LauncherWeaponBase::SetAmmo(int value) {
    _ammo = value;
    if (ammoUiUpdateCommand) ammoUiUpdateCommand->Execute();
}

void LauncherWeaponBase::Awake() { _ammo = AmmoMax; }

void LauncherWeaponBase::Start() {
    engine::SceneObject& root = Object().Root();
    // The tag reaches the projectiles through the hand-on functions, so it must be in the list
    // before the first shot.
    if (!isSelfHitActive) IgnoreTag.push_back(root.Tag());
    bulletPool = engine::FindPool(foundation::Constants::BulletPoolName);
    if (!Owner) Owner = &root;
    audioSource = GetComponent<engine::AudioSource>();
    // MissFire plays through this source, so one is added when the object has none.
    if (!audioSource) audioSource = &Object().AddComponent<engine::AudioSource>();
}

void LauncherWeaponBase::Unlock() {
    timetolockcount = engine::Time::Now();
    target = nullptr;
}

engine::Transform* LauncherWeaponBase::CurrentOuter() const {
    if (MissileOuter.empty()) return nullptr;
    // The index wraps, so a currentOuter set beyond the list still names a point: 5 with two
    // points gives point 1. The entry itself may be an empty reference, so callers check for null.
    return MissileOuter[static_cast<std::size_t>(currentOuter) % MissileOuter.size()].Get();
}

// Call once per shot, since each call uses up a turn. The gun's own pose is the fallback when
// there are no muzzle points or the current entry is empty.
void LauncherWeaponBase::TakeMissilePose(engine::Vector3 aimPoint) {
    missileposition = GetTransform().Position();
    missileRotation = GetTransform().Rotation();
    _shotOuter = 0;
    if (MissileOuter.empty()) return;
    // Kept because currentOuter moves on below, while the muzzle flash and the shell still need
    // the point this shot used. With two points and currentOuter 1, _shotOuter becomes 1 and
    // currentOuter returns to 0.
    _shotOuter = currentOuter % static_cast<int>(MissileOuter.size());
    if (engine::Transform* outer = CurrentOuter()) {
        missileposition = outer->Position();
        missileRotation = engine::Quaternion::LookRotation(aimPoint - missileposition);
    }
    currentOuter = currentOuter + 1 >= static_cast<int>(MissileOuter.size()) ? 0 : currentOuter + 1;
}

// Spawns with the pose already stored, so SetBulletDirection has to run first. One call costs one
// round however many projectiles NumBullet asks for.
void LauncherWeaponBase::Shoot() {
    // An endless magazine is held at one round, so the empty test passes and the count returns to
    // 1 after the shot. A normal magazine of 3 drops to 2.
    if (InfinityAmmo) _ammo = 1;
    if (_ammo <= 0) return;
    torqueTemp = TorqueSpeedAxis;
    SetAmmo(InfinityAmmo ? 1 : _ammo - 1);
    SpawnAllObjects();
}

void LauncherWeaponBase::SpawnAllObjects() {
    SpawnAmmo();
    SpawnMuzzle();
    SpawnShell();
    PlayFireSound();
}

// All projectiles of a shot start from the same pose and each draws its own spread, so NumBullet 6
// gives six different directions for one round.
void LauncherWeaponBase::SpawnAmmo() {
    engine::Pool* pool = bulletPool.Get();
    engine::SceneObject* prefab = Missile.Get();
    if (!pool || !prefab) return;
    for (int i = 0; i < NumBullet; ++i) {
        engine::SceneObject& missile = pool->Spawn(*prefab, missileposition, missileRotation);
        engine::Transform& at = missile.GetTransform();
        at.SetForward(at.Forward() + LauncherSpread(Spread));
        if (DamageBase* hurt = HandOnToDamagePart(*this, missile)) {
            // Added only after the spawn, because BulletDamage resets its damage to minDamage when
            // enabled.
            hurt->damage += weaponDamage;
            hurt->bloodEffect = weaponBloodEffectPrefab;
        }
        if (auto* body = missile.GetComponent<AmmoBase>()) {
            HandOnToBody(*this, *body, target);
            body->SetRigidbodyProjectile(RigidbodyProjectile());
        }
        // Comes last: the push needs the direction with the spread applied, and enabling an
        // AmmoBase has already cleared its velocity, so an earlier push would be lost.
        LaunchBody(*this, missile, at.Forward(), ForceShoot);
    }
}

void LauncherWeaponBase::SpawnMuzzle() {
    engine::Pool* pool = bulletPool.Get();
    engine::SceneObject* prefab = Muzzle.Get();
    if (!pool || !prefab) return;
    engine::SceneObject& flash = pool->Spawn(*prefab, missileposition, missileRotation);
    engine::Transform* holder = &GetTransform();
    // Uses the remembered point, since currentOuter already names the next one. The flash is
    // attached to it so that it follows the gun as it moves.
    if (!MissileOuter.empty())
        if (engine::Transform* outer = MissileOuter[static_cast<std::size_t>(_shotOuter)].Get()) holder = outer;
    flash.GetTransform().SetParent(holder, true);
}

void LauncherWeaponBase::SpawnShell() {
    engine::Pool* pool = bulletPool.Get();
    engine::SceneObject* prefab = Shell.Get();
    if (!pool || !prefab) return;
    engine::Transform* from = &GetTransform();
    // There may be fewer ejection points than muzzle points, so the index wraps: muzzle 3 with two
    // ejection points uses point 1. Without a usable point the shell leaves from the gun itself.
    if (!ShellOuter.empty())
        if (engine::Transform* outer = ShellOuter[static_cast<std::size_t>(_shotOuter) % ShellOuter.size()].Get())
            from = outer;
    engine::SceneObject& shell = pool->Spawn(*prefab, from->Position(), engine::Random::Rotation());
    if (auto* body = shell.GetComponent<engine::Rigidbody>())
        body->AddForce(from->Forward() * static_cast<float>(ShellOutForce));
}

void LauncherWeaponBase::PlayFireSound() { PlayAt(fireSoundName, GetTransform()); }

// ---- BasicLauncherWeapon ----

bool BasicLauncherWeapon::EnsureBehaviours() {
    if (fireBehaviour && reloadBehaviour) return true;
    if (!fireBehaviour) fireBehaviour = std::make_shared<BasicLauncherFireBehaviour>(*this);
    if (!reloadBehaviour) reloadBehaviour = std::make_shared<BasicLauncherReloadBehaviour>(*this);
    return false;
}

void BasicLauncherWeapon::Fire() {
    EnsureBehaviours();
    fireBehaviour->Fire(*this);
}

void BasicLauncherWeapon::Reload() {
    EnsureBehaviours();
    reloadBehaviour->Reload(*this);
}

void BasicLauncherWeapon::MissFire() {
    if (_missfireSound && audioSource) audioSource->PlayOneShot(_missfireSound);
}

// Runs at the shoot key frame, not when the trigger is pulled, so the aim and the muzzle pose are
// those of the moment the shot leaves.
void BasicLauncherWeapon::FireAmmo() {
    EnsureBehaviours();
    fireBehaviour->SetBulletDirection(*this);
    Shoot();
}

void BasicLauncherWeapon::FillWeaponMagazine() {
    PlayAt(reloadSoundName, GetTransform());
    SetAmmo(AmmoMax);
}

void BasicLauncherWeapon::Start() { LauncherWeaponBase::Start(); }

void BasicLauncherWeapon::OnTriggerStay(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::WallTag)) return;
    // If the strategies had to be made in this call, the hold begins with the next trigger step,
    // as the contact repeats while the wall overlaps.
    if (!EnsureBehaviours()) return;
    fireBehaviour->EnableFire(*this, false);
}

void BasicLauncherWeapon::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(foundation::Constants::WallTag)) return;
    if (!EnsureBehaviours()) return;
    fireBehaviour->EnableFire(*this, true);
}

// ---- HandWeaponBase ----

void HandWeaponBase::Start() {
    // The Shooter may be missing on the root; Attack then does nothing.
    attackBehaviour = std::make_shared<HandWeaponAttackBehaviour>(Object().Root().GetComponent<Shooter>());
}

void HandWeaponBase::Fire() {
    if (attackBehaviour) attackBehaviour->Attack(*this);
}

void HandWeaponAttackBehaviour::Attack(HandWeaponBase&) {
    Shooter* owner = shooter.Get();
    if (!owner || !owner->IsReadyToShoot() || !owner->IsLocalPlayer()) return;
    owner->MakePlayerReadyToShootAgain();
    owner->StartShoot();
}

// ---- Shooter ----

Shooter::Shooter() {
    // Each name has to match the message sent by the animation clip; renaming a method is
    // harmless, but changing a string cuts the link.
    OnMessage("FireBullet", &Shooter::FireBullet);
    OnMessage("FillGunMagazine", &Shooter::FillGunMagazine);
    OnMessage("StoreLineDrawerPosition", &Shooter::StoreLineDrawerPosition);
}

bool Shooter::IsLocalPlayer() const { return _playerManager && _playerManager->IsLocalPlayer(); }

// Drops the previous callback, so callers must assign theirs after this call or it would be
// erased. An empty trigger plays the standard shoot animation; otherwise the trigger is set on the
// current animator.
void Shooter::ExecuteShoot(const std::string& trigger) {
    _isReadyToShoot = false;
    animationEventCallback = nullptr;
    player::PlayerAnimationController* animation = _playerManager ? _playerManager->animationController.Get() : nullptr;
    if (!animation) return;
    if (trigger.empty()) {
        animation->StartShootAnimation();
    } else if (engine::Animator* animator = animation->CurrentAnimator()) {
        animator->SetTrigger(trigger);
    }
}

void Shooter::ReloadGun() {
    // Passing false marks the reload as running, which makes IsReadyToShoot false and blocks
    // further shots and reloads.
    ReloadCompleted(false);
    animationEventCallback = nullptr;
    if (_playerManager)
        if (auto* animation = _playerManager->animationController.Get()) animation->StartReloadingAnimation();
}

// Sets both flags, so disabling looks like a running reload to IsReadyToShoot. Once the player has
// won the round, calls are ignored and the flags stay as they were.
void Shooter::EnableFire(bool enable) {
    if (_playerManager && _playerManager->HasWonRound()) return;
    _isReloading = !enable;
    _isReadyToShoot = enable;
}

void Shooter::FireBullet() {
    // The callback stays in place after it runs, so a clip with two such key frames runs the step
    // twice.
    if (animationEventCallback) animationEventCallback();
}

void Shooter::FillGunMagazine() {
    if (IsLocalPlayer() && animationEventCallback) animationEventCallback();
}

// Must run before the FireBullet key frame for the shot to use the current laser pose. When the
// laser cannot be reached, the last stored pose remains.
void Shooter::StoreLineDrawerPosition() {
    WeaponManager* weapons = _playerManager ? _playerManager->weaponManager.Get() : nullptr;
    LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr;
    engine::Transform* line = laser ? laser->Line() : nullptr;
    if (!line) return;
    _bulletTargetDeciderData.laserPosition = line->Position();
    _bulletTargetDeciderData.laserForward = line->Forward();
}

// ---- fire and reload behaviours ----

BasicLauncherFireBehaviour::BasicLauncherFireBehaviour(LauncherWeaponBase& weapon) {
    FindShooter(weapon);
    // Without a Shooter the weapon also counts as not local and gets endless ammunition.
    if (!shooter || !shooter->IsLocalPlayer()) weapon.InfinityAmmo = true;
}

// Searched again on each use until found, since the weapon may have been made before it sat under
// its owner's root.
void BasicLauncherFireBehaviour::FindShooter(LauncherWeaponBase& weapon) {
    if (!shooter) shooter = weapon.Object().Root().GetComponent<Shooter>();
}

// An empty magazine turns the request into a reload, so the same input serves both. The callback
// is assigned after StartShoot or ReloadGun because both clear it.
void BasicLauncherFireBehaviour::Fire(LauncherWeaponBase& weapon) {
    FindShooter(weapon);
    Shooter* owner = shooter.Get();
    if (!owner || !owner->IsReadyToShoot() || !owner->IsLocalPlayer()) return;
    // The key frame comes later, when the weapon may be gone, so the callback holds a reference it
    // can test instead of a plain pointer.
    engine::Ref<LauncherWeaponBase> gun(&weapon);
    if (weapon.Ammo() > 0) {
        owner->StartShoot();
        owner->animationEventCallback = [gun] {
            if (gun) gun->FireAmmo();
        };
    } else {
        owner->ReloadGun();
        owner->animationEventCallback = [gun] {
            if (gun) gun->FillWeaponMagazine();
        };
    }
}

void BasicLauncherFireBehaviour::SetBulletDirection(LauncherWeaponBase& weapon) {
    FindShooter(weapon);
    Shooter* owner = shooter.Get();
    if (!owner) return;
    const BulletTargetDeciderData& laser = owner->GetBulletDirection();
    origin = laser.laserPosition;
    direction = laser.laserForward;
    engine::RaycastHit found;
    if (engine::Physics::Raycast(origin, direction, found, static_cast<float>(weapon.MaxAimRange),
                                 weapon.maskForOpponentDetectingRaycast, engine::QueryTriggerInteraction::Ignore)) {
        hit = found;
        hasHit = true;
        if (hit.GetCollider()) _bulletTarget = hit.point;
    } else {
        // On a miss the muzzle's forward axis is used, not the laser's, but it is laid out from
        // the laser origin: origin (0, 1, 0) and forward (0, 0, 2) normalize to an aim point of
        // (0, 1, 5). CurrentOuter is read before TakeMissilePose advances it, so both refer to the
        // same muzzle.
        engine::Transform* outer = weapon.CurrentOuter();
        const engine::Vector3 ahead = outer ? outer->Forward() : weapon.GetTransform().Forward();
        _bulletTarget = origin + foundation::FastImplementations::GetNormalize(ahead) * kMissAimDistance;
    }
    weapon.SetAmmoTarget(_bulletTarget);
    // The pose must be taken before it is sent below, so that the others receive the position and
    // rotation of this very shot. Only the local player's copy sends it.
    weapon.TakeMissilePose(_bulletTarget);
    if (owner->IsLocalPlayer())
        if (auto* relay = weapon.Object().Root().GetComponent<BasicLauncherShooter>())
            if (const auto& mediator = relay->Mediator())
                mediator->SendBulletDirectionAndPosition(weapon.missileposition, weapon.missileRotation);
    hit = engine::RaycastHit{};
    hasHit = false;
}

void BasicLauncherFireBehaviour::EnableFire(LauncherWeaponBase& weapon, bool enable) {
    FindShooter(weapon);
    if (Shooter* owner = shooter.Get()) owner->EnableFire(enable);
}

BasicLauncherReloadBehaviour::BasicLauncherReloadBehaviour(LauncherWeaponBase& weapon) {
    shooter = weapon.Object().Root().GetComponent<Shooter>();
}

// Asks neither for the local player nor for the fill level, so a partly full magazine reloads too.
// The refill itself waits for the key frame.
void BasicLauncherReloadBehaviour::Reload(LauncherWeaponBase& weapon) {
    if (!shooter) shooter = weapon.Object().Root().GetComponent<Shooter>();
    Shooter* owner = shooter.Get();
    if (!owner || !owner->IsReadyToShoot()) return;
    owner->ReloadGun();
    engine::Ref<LauncherWeaponBase> gun(&weapon);
    owner->animationEventCallback = [gun] {
        if (gun) gun->FillWeaponMagazine();
    };
}

// ---- MuzzleControl ----

void MuzzleControl::Update() {
    // Counts from the last enable, which resets t. At 0.02 s per frame and the default 0.05, the
    // flash is hidden on the third update, when t reaches 0.06.
    t += engine::Time::Delta();
    if (t >= timeToDisable) Object().SetActive(false);
}

}  // namespace weapons
