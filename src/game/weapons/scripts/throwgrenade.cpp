/*
 * Runs a grenade throw as a timed sequence: throwstuff hides the hand-held guns and starts
 * ThrowSequence, which fixes the force, waits, calls Release and then Restore. An acting copy
 * works out the direction itself and passes it on through the weapon manager; another copy reads
 * lookDirection before the wait and origin after it, so both have to be set in time. SetUp caches
 * the hub, manager and inventory, which needs player to be assigned before its first call. The
 * counter _runningThrows links each start in throwstuff to its end in Restore.
 */
#include "game/weapons/scripts/throwgrenade.h"

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/pool.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/match/event_register.h"
#include "game/player/player_manager.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/thrown_projectiles.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_manager.h"
#include "game/weapons/weapon_manager_tables.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr std::string_view kThrowSound = "Melee";
constexpr std::string_view kThrowClip = "throwAnim";
constexpr float kSpatialBlend = 0.7f;
constexpr float kThirdPersonRestoreWait = 0.04f;  ///< seconds from the release to the restore
constexpr float kFirstPersonRestoreWait = 0.5f;
constexpr float kSpinShare = 0.1f;  ///< the random spin reaches this share of throwforce
}  // namespace

throwgrenade::throwgrenade() { OnMessage("throwstuff", &throwgrenade::throwstuff); }

void throwgrenade::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = OptionalReferenceAt<engine::Animation>(references, 0);
}

void throwgrenade::SetUp() {
    // Awake and every throwstuff both come here; the flag keeps later calls from putting the hub's
    // damage back to its default.
    if (initialized) return;
    weaponProperties = GetComponent<WeaponCommonProperties>();
    if (WeaponCommonProperties* hub = weaponProperties.Get()) {
        hub->SetDamage(hub->GetDefaultDamage());
        usageLimitApplied = hub->usageLimitApplied;
        usageLimit = hub->usageLimit;
    }
    // The manager comes from the player and the inventory from the manager, so the look-ups need
    // this order. A player assigned after the first call is not picked up here.
    if (player::PlayerManager* owner = player.Get()) {
        playercontroller = owner->playercontroller_;
        weaponManager = owner->weaponManager;
    }
    if (WeaponManager* manager = weaponManager.Get()) inventory = manager->weaponselector;
    initialized = true;
}

bool throwgrenade::IsBot() const {
    const WeaponManager* manager = weaponManager.Get();
    return manager && manager->IsAI();
}

void throwgrenade::OnPlayerRespawned() {
    if (usageLimitApplied) usageCount = 0;
}

void throwgrenade::throwstuff() {
    SetUp();
    if (WeaponCommonProperties* hub = weaponProperties.Get()) hub->OnPreEnableEvent();
    if (match::GrenadeEventRegister* events = grenadeEventRegister.Get()) events->Initialize();
    // Only the acting copy minds the stock: a remote copy throws whatever it was told.
    if (Acting() && inventory && inventory->grenade < 1) return;
    if (IKTargetSetter* aim = ikSetter.Get()) {
        _lastAimTransform = aim->GetCurrentAimTransform();
        aim->SetAimTransform(spineAimTransform.Get());
    }
    // A left-hand holder is what marks the third-person thrower: it also decides below that the
    // throw clip is not played, and in ThrowSequence how long the restore waits.
    if (leftHandWeapons) {
        leftHandWeapons->Object().SetActive(false);
        if (rightHandWeapons) rightHandWeapons->Object().SetActive(false);
    }
    if (WeaponManager* manager = weaponManager.Get())
        if (WeaponCommonProperties* gun = manager->currentWeapon.Get()) gun->Object().SetActive(false);
    // Counted before the sequence starts, so that an earlier throw ending during this one's delay
    // still sees a count above zero and leaves the gun model in the hand.
    ++_runningThrows;
    foundation::CoroutineHandleExtensions::CancelWithDestroy(ThrowSequence(ejectdelay), Object());
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFX(kThrowSound, &myTransform(), kSpatialBlend);
    if (!leftHandWeapons)
        if (engine::Animation* clips = myanimation.Get()) clips->Play(kThrowClip);
}

engine::Sequence throwgrenade::ThrowSequence(float waitTime) {
    engine::Vector3 force;
    WeaponManager* manager = weaponManager.Get();
    WeaponCommonProperties* gun = manager ? manager->currentWeapon.Get() : nullptr;
    player::PlayerManager* owner = player.Get();
    // The force is settled before the wait: turning during the delay moves an acting copy's
    // release point but no longer changes the throw's direction.
    if (gun) {
        const engine::Transform& gunPose = gun->GetTransform();
        engine::Vector3 direction = lookDirection;
        if (Acting()) {
            // A bot throws along its body's forward axis and a human along the gun's; a bot
            // without an owner falls back to the gun as well.
            direction = IsBot() && owner ? owner->GetTransform().Forward() : gunPose.Forward();
            const engine::Vector3 ahead = owner ? owner->GetTransform().Forward() : engine::Vector3::Zero();
            // The direction is sent before the tilt, because a copy that receives it applies
            // deltaAngle itself below. Sending the tilted one would turn it by -20 degrees instead
            // of -10.
            manager->ThrowGrenade(myTransform().Position() + ahead, direction);
        }
        direction = engine::Quaternion::AngleAxis(deltaAngle, gunPose.Right()) * direction;
        force = direction * throwforce;
    } else if (owner) {
        // Without a gun in hand the throw goes up half as strongly as forward: a throwforce of 200
        // gives (0, 100, 200) in the owner's space. Nothing is told to other devices on this path.
        force = owner->GetTransform().TransformVector({0, throwforce * 0.5f, throwforce});
    }

    co_await engine::Seconds(waitTime);

    // The player may be gone after the wait. Nothing is released then, but Restore still runs, so
    // the count of running throws stays right.
    if (player::PlayerManager* stillThere = player.Get()) {
        // An acting copy measures the point again, because the player may have moved since the
        // position was sent; a remote copy keeps to the point it was told.
        const engine::Vector3 at = Acting() ? myTransform().Position() + stillThere->GetTransform().Forward() : origin;
        Release(at, force);
        if (Acting()) grenadeThrown();
    }
    co_await engine::Seconds(leftHandWeapons ? kThirdPersonRestoreWait : kFirstPersonRestoreWait);
    Restore();
}

void throwgrenade::Release(engine::Vector3 at, engine::Vector3 force) {
    engine::Pool* pool = engine::FindPool(foundation::Constants::BulletPoolName);
    const engine::SceneObject* prefab = projectile.Get();
    if (!pool || !prefab) return;
    engine::SceneObject& thrown = pool->Spawn(*prefab, at, myTransform().Rotation());
    engine::Transform& root = myTransform().Root();
    // Written at every spawn, as a pooled grenade may still hold the owner and damage of an
    // earlier throw.
    if (auto* frag = thrown.GetComponent<grenade>()) {
        frag->owner = &root.Object();
        if (WeaponCommonProperties* hub = weaponProperties.Get()) {
            frag->damage = hub->Damage();
            frag->sourceWeaponId = hub->weaponId;
        }
    }
    if (auto* body = thrown.GetComponent<engine::Rigidbody>()) {
        // A reused body can still carry the motion of its last flight, so both velocities are
        // cleared before the push; otherwise the old motion would add to the new.
        body->SetAngularVelocity(engine::Vector3::Zero());
        body->SetVelocity(engine::Vector3::Zero());
        body->AddForce(force, engine::ForceMode::Force);
        // A throwforce of 200 gives 20, so each axis gets a random torque between -20 and 20.
        const float spin = throwforce * kSpinShare;
        const engine::Vector3 torque{engine::Random::Range(-spin, spin), engine::Random::Range(-spin, spin),
                                     engine::Random::Range(-spin, spin)};
        const player::PlayerManager* owner = player.Get();
        body->AddTorque(owner ? owner->GetTransform().TransformDirection(torque) : torque, engine::ForceMode::Force);
    }
    // The root's x scale stands for all three axes, which suits a character scaled evenly.
    thrown.GetTransform().SetLocalScale(engine::Vector3::One() * root.LocalScale().x);
}

void throwgrenade::Restore() {
    if (leftHandWeapons) {
        if (rightHandWeapons) rightHandWeapons->Object().SetActive(true);
        leftHandWeapons->Object().SetActive(true);
    }
    if (IKTargetSetter* aim = ikSetter.Get()) aim->SetAimTransform(_lastAimTransform.Get());
    if (WeaponManager* manager = weaponManager.Get()) {
        if (WeaponCommonProperties* gun = manager->currentWeapon.Get()) {
            // The current gun is read again here, so a switch made during the throw brings back
            // the new gun. Its name finds the third-person model on every copy and the
            // first-person one for the local player only.
            const std::string name = gun->weaponName;
            if (WeaponCommonProperties* body = GunOf(manager->weaponsThirdPerson, name)) body->Object().SetActive(true);
            if (manager->IsLocalPlayer())
                if (WeaponCommonProperties* arms = GunOf(manager->weapons, name)) arms->Object().SetActive(true);
        }
    }
    // The gun model detaches when it is put away; a throw still waiting for its release needs it
    // in the hand, so only the last running throw puts it away.
    if (--_runningThrows > 0) return;
    // Also lifts a count below zero, so that the next throw starts counting from zero.
    _runningThrows = 0;
    if (WeaponCommonProperties* hub = weaponProperties.Get()) hub->OnPreDisableEvent();
}

}  // namespace weapons
