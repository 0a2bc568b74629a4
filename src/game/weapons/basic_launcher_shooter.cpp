/*
 * Turns reported shots into damage records and hands them to the player who was hit. A Send method
 * passes the report to the mediator and then applies it here; the matching listener applies a
 * report that arrives from another copy. Both routes meet in DeliverDamage, which reads the
 * shooter's current weapon, so the weapon in hand on this device decides the amount. Projectile
 * poses take a separate path: the listener fires the weapon from the received pose and no hit is
 * applied here.
 */
#include "game/weapons/basic_launcher_shooter.h"

#include "game/foundation/interface_helper.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_manager.h"
#include "game/player/propack_effector.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

namespace {
// The initialiser does the work: the class is registered during static initialisation, and the
// constant itself is never read.
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<BasicLauncherShooter, IBasicLauncherShooterParticipant,
                                          player::IPlayerParticipant>(foundation::kLogicOrder);
}

namespace AccessoryInformation {
const std::vector<int> ignoreDamageAccessories = {2};

// The comparison is case-sensitive: "head" gives 3, but "Head" gives 255.
int GetAccesoryNo(const std::string& tag) {
    if (tag == "Armour") return 1;
    if (tag == "Shield") return 2;
    if (tag == "head") return 3;
    return 255;
}

// Every number outside the list passes, including 255 for an unknown tag and the 0 used for plain
// multi-pellet hits.
bool IsDamageApplicable(int accessoryNo) {
    for (int n : ignoreDamageAccessories)
        if (n == accessoryNo) return false;
    return true;
}
}  // namespace AccessoryInformation

void BasicLauncherShooter::Awake() { BasicLauncherShooterMediator::CreateInstance(*this); }

bool BasicLauncherShooter::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

// With no mediator the object counts as the server, whereas IsLocalPlayer answers false in the
// same state.
bool BasicLauncherShooter::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

void BasicLauncherShooter::SetRange(float range) {
    // The owner's aim laser reaches as far as the hit-scan gun in hand.
    WeaponManager* weapons = playerManager ? playerManager->weaponManager.Get() : nullptr;
    if (LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr) laser->range = range;
}

// FireEvent is for the local player only. The hit is applied even when there is no mediator to
// forward it.
void BasicLauncherShooter::SendFireInfo(int targetId, std::uint8_t accessoryNo) {
    if (IsLocalPlayer() && playerManager) playerManager->FireEvent();
    if (Mediator()) Mediator()->SendFireInfo(targetId, accessoryNo);
    Shoot(targetId, accessoryNo);
}

void BasicLauncherShooter::OnSendFireInfoListener(int targetId, std::uint8_t accessoryNo) {
    // The acting copy applied its own hit when it sent it.
    if (!playerManager || playerManager->IsLocalPlayer() || IsAI()) return;
    Shoot(targetId, accessoryNo);
}

// The weapon's fire reaction comes first and doesn't depend on the target: an id that matches no
// player still fires the weapon but delivers no damage.
void BasicLauncherShooter::Shoot(int targetId, int accessoryNo) {
    if (playerManager && playerManager->weaponManager) playerManager->weaponManager->OnWeaponFire();
    ApplyDamage(targetId, accessoryNo, 1);
}

void BasicLauncherShooter::ApplyDamage(int targetId, int accessoryNo, int bulletCount) {
    DeliverDamage(targetId, accessoryNo, static_cast<float>(bulletCount));
}

// Unlike SendFireInfo, this path doesn't call OnWeaponFire; it only forwards and applies the
// pellet count for one target.
void BasicLauncherShooter::SendBulletHit(int targetId, std::uint8_t hitCount) {
    if (Mediator()) Mediator()->SendBulletHit(targetId, hitCount);
    ApplyMultipleHitDamage(targetId, hitCount);
}

void BasicLauncherShooter::OnReceiveBulletHit(int targetId, std::uint8_t hitCount) {
    if (IsLocalPlayer() || IsAI()) return;
    ApplyMultipleHitDamage(targetId, hitCount);
}

void BasicLauncherShooter::ApplyMultipleHitDamage(int targetId, std::uint8_t hitCount) {
    // Never a head shot; a target with the pro pack takes the hit as on armour.
    player::PlayerManager* target = playerManager && playerManager->playerObjectProvider
                                        ? playerManager->playerObjectProvider->GetPlayer(targetId)
                                        : nullptr;
    const bool proPack = target && target->propackEffector && target->propackEffector->IsProPackAvailable();
    DeliverDamage(targetId, proPack ? 1 : 0, static_cast<float>(hitCount));
}

// Scales the damage by the count: 3 pellets from a gun whose Damage() is 10 make one record of 30,
// not three records. If the shooter's weapon, the player provider or the target is missing, the
// hit is dropped silently.
void BasicLauncherShooter::DeliverDamage(int targetId, int accessoryNo, float count) {
    if (!playerManager || !playerManager->weaponManager) return;
    const WeaponCommonProperties* gun = playerManager->weaponManager->currentWeapon.Get();
    if (!gun || !playerManager->playerObjectProvider) return;
    player::PlayerManager* target = playerManager->playerObjectProvider->GetPlayer(targetId);
    if (!target) return;
    DamageParameters hit;
    hit.damage = count * gun->Damage();
    hit.detectedAccessoryNo = accessoryNo;
    hit.sourceId = gun->weaponId;
    hit.originalSource = &GetTransform();
    hit.damageType = DamageParameters::DamageType::bullet;
    target->Damage(hit);
}

void BasicLauncherShooter::SendBulletDirectionAndPosition(engine::Vector3 position, engine::Quaternion rotation) {
    if (Mediator()) Mediator()->SendBulletDirectionAndPosition(position, rotation);
}

// Only copies that are neither the local player nor a bot replay the shot, since the acting copy
// is the one that reported the pose.
void BasicLauncherShooter::OnSyncBulletDirectionAndPositionListener(engine::Vector3 position,
                                                                    engine::Quaternion rotation) {
    if (IsLocalPlayer() || !playerManager || playerManager->IsAI()) return;
    if (playerManager->weaponManager) playerManager->weaponManager->FireWeapon(position, rotation);
}

// One matching tag is enough to refuse, and an empty list accepts every object. TargetTag isn't
// consulted.
bool DamageBase::DoDamageCheck(const engine::SceneObject& target) const {
    for (const std::string& tag : IgnoreTag)
        if (target.CompareTag(tag)) return false;
    return true;
}

}  // namespace weapons
