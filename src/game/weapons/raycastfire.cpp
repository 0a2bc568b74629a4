/*
 * Turns shots and melee swings into rays, hit reports and impact effects. Only the copy run by the
 * local player or a bot casts rays, and it reports through basicLauncherShooter; other copies just
 * spawn tracers from the origin and direction that LateUpdate last stored. The pellets of one shot
 * share isFireSendAllowed, which marks the first, and _bulletHitList, which gathers the rest until
 * fire sends it. Awake must run before a shot, since the rays and the target lookup use what it
 * sets.
 */
#include "game/weapons/raycastfire.h"

#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/pool.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/foundation/utility.h"
#include "game/match/game_mode_manager.h"
#include "game/match/player_object_provider.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

namespace {

constexpr const char* kPool = "Bullet";
/// Spread of a melee swing on each axis.
constexpr float kMeleeSpread = 0.1f;

bool IsPlayerRoot(const engine::SceneObject& root) { return root.CompareTag("Player") || root.CompareTag("Enemy"); }

/// A whole number of degrees from -90 to 89 about the effect's own up axis.
void TurnAtRandom(engine::Transform& effect) {
    const float yaw = static_cast<float>(engine::Random::Range(-90, 90));
    // Multiplying on the right applies the yaw in the effect's own frame, so the tilt that
    // SpawnEffect gave it to match the surface is kept.
    effect.SetLocalRotation(effect.LocalRotation() * engine::Quaternion::Euler(0, yaw, 0));
}

}  // namespace

void raycastfire::Awake() {
    _transform = &GetTransform();
    _owner = &GetTransform().Root().Object();
    _playerProvider = std::make_shared<match::PlayerObjectProviderFromGameManager>();
    // May be null; PelletRay then falls back to the ray along the gun.
    _camera = GetComponent<engine::Camera>();
}

// Without a relay the answer is false, so fire only draws tracers on such a copy.
bool raycastfire::IsActingCopy() const {
    const BasicLauncherShooter* relay = basicLauncherShooter.Get();
    return relay && (relay->IsLocalPlayer() || relay->IsAI());
}

bool raycastfire::IsLocalHumanPlayer() const {
    const BasicLauncherShooter* relay = basicLauncherShooter.Get();
    return relay && relay->IsLocalPlayer();
}

player::PlayerManager* raycastfire::Shooter() const {
    const BasicLauncherShooter* relay = basicLauncherShooter.Get();
    return relay ? relay->playerManager.Get() : nullptr;
}

// Any link from relay to weapon may be missing, and each gap ends in null, so callers must test
// the result.
WeaponCommonProperties* raycastfire::CurrentGun() const {
    player::PlayerManager* shooter = Shooter();
    WeaponManager* manager = shooter ? shooter->weaponManager.Get() : nullptr;
    return manager ? manager->currentWeapon.Get() : nullptr;
}

void raycastfire::SetRange(float value) {
    range = value;
    if (BasicLauncherShooter* relay = basicLauncherShooter.Get()) relay->SetRange(value);
}

void raycastfire::SetMask(bool isLocalPlayer) {
    // This only ever adds the layer; a later call with true does not take it out again.
    if (!isLocalPlayer) mask = foundation::Utility::AddLayerToMask(mask, "Player");
}

void raycastfire::fire() {
    if (IsActingCopy()) {
        // Counts belong to one shot; left uncleared, the next report would include earlier hits.
        _bulletHitList.clear();
        for (int pellet = 0; pellet < projectilecount; ++pellet) {
            // The first pellet is reported as it lands, the others are only counted. Eight pellets
            // that all strike one unshielded player give one SendFireInfo, if the ability check
            // allows it, and one list entry with a count of 7.
            isFireSendAllowed = pellet == 0;
            Pellet();
            isFireSendAllowed = false;
        }
        if (projectilecount >= 2) SendMultiHitList();
        if (IsLocalHumanPlayer()) fireEvent();
        return;
    }
    if (!CurrentGun()) return;
    // Tracers carry no spread: every pellet's tracer leaves from the same point in the same
    // direction.
    for (int pellet = 0; pellet < projectilecount; ++pellet) SpawnTracer(_origin, lookDirection);
}

void raycastfire::PelletRay(engine::Vector3& origin, engine::Vector3& direction) const {
    if (IsLocalHumanPlayer() && _camera) {
        // Through the middle of the cross-hair; the middle of the view without one.
        engine::Ray ray;
        if (const engine::RectTransform* crosshair = crosshairRectTransform.Get()) {
            const engine::Vector2 centre = foundation::Utility::RectTransformToScreenSpace(*crosshair).Center();
            ray = _camera->ScreenPointToRay({centre.x, centre.y, 0});
        } else {
            ray = _camera->ViewportPointToRay({0.5f, 0.5f, 0});
        }
        origin = ray.origin;
        direction = ray.direction;
        return;
    }
    // A bot aims along its gun's laser.
    const WeaponCommonProperties* gun = CurrentGun();
    // Without a laser drawer the ray starts from this object itself. A local player without a
    // camera takes this path too.
    const engine::SceneObject* drawer = gun ? gun->laserDrawer.Get() : nullptr;
    const engine::Transform& from = drawer ? drawer->GetTransform() : *_transform;
    origin = from.Position();
    direction = from.Forward();
}

void raycastfire::Pellet() {
    // hit is a member, so it is emptied first to keep a miss from leaving the previous pellet's
    // result behind.
    hit = {};
    engine::Vector3 origin, direction;
    PelletRay(origin, direction);
    const engine::Transform& owner = _owner ? _owner->GetTransform() : *_transform;
    // The offsets lie across the owner's facing, not the ray's. For a ray along the owner's
    // forward axis, an inaccuracy of 0.05 bends it by up to about 3 degrees on each axis. The sum
    // is no longer of unit length, hence the Normalize.
    direction += owner.Up() * engine::Random::Range(-inaccuracy, inaccuracy);
    direction += owner.Right() * engine::Random::Range(-inaccuracy, inaccuracy);
    direction.Normalize();

    if (!engine::Physics::Raycast(origin, direction, hit, range, mask)) return;
    // Colliders may sit on body parts or accessories, while the tags that tell a player are looked
    // for on the root.
    engine::SceneObject& root = hit.GetTransform()->Root().Object();
    if (isFireSendAllowed) {
        if (IsPlayerRoot(root)) {
            SendFireInfoFor(hit, root);
        } else if (player::PlayerManager* shooter = Shooter(); shooter && shooter->weaponManager) {
            shooter->weaponManager->FireWeapon();
        }
    } else if (projectilecount >= 2 && IsPlayerRoot(root)) {
        CountPellet(hit, root);
    }
    player::PlayerManager* shooter = Shooter();
    // Impact effects are drawn only for the local player's own shots; a bot's pellets report hits
    // but draw nothing here.
    if (showDamage && shooter && shooter->IsLocalPlayer()) DrawImpact(hit, root);
}

player::PlayerManager* raycastfire::FindTarget(engine::SceneObject& root) const {
    // The lookup by the root's name comes first; the component on the root is the fallback for a
    // player the provider does not know.
    if (player::PlayerManager* found = _playerProvider->GetPlayer(root.Name())) return found;
    return root.GetComponent<player::PlayerManager>();
}

void raycastfire::SendFireInfoFor(const engine::RaycastHit& struck, engine::SceneObject& root) {
    player::PlayerManager* target = FindTarget(root);
    player::PlayerManager* shooter = Shooter();
    BasicLauncherShooter* relay = basicLauncherShooter.Get();
    if (!target || !target->playerId || !relay) return;
    // The struck collider's tag decides which accessory was hit, and some accessories stop the
    // report altogether.
    const int accessory = AccessoryInformation::GetAccesoryNo(struck.GetCollider()->Tag());
    if (!AccessoryInformation::IsDamageApplicable(accessory)) return;
    if (shooter && shooter->playerAbilityParameters &&
        !shooter->playerAbilityParameters->CanFire(shooter, &target->Object()))
        return;
    // The accessory travels as one byte, so its number must stay within 0 to 255 to arrive
    // unchanged.
    relay->SendFireInfo(target->playerId->Id(), static_cast<std::uint8_t>(accessory));
}

void raycastfire::CountPellet(const engine::RaycastHit& struck, engine::SceneObject& root) {
    // A pellet stopped by a shield is no hit, whichever pellet of the shot it is.
    if (!AccessoryInformation::IsDamageApplicable(AccessoryInformation::GetAccesoryNo(struck.GetCollider()->Tag())))
        return;
    player::PlayerManager* target = FindTarget(root);
    if (!target || !target->playerId) return;
    const int id = target->playerId->Id();
    // One entry per player: pellets on ids 4, 4 and 7 leave {4, 2} and {7, 1}, so each player
    // struck is reported once with a total.
    for (BulletHitData& entry : _bulletHitList) {
        if (entry.tId == id) {
            ++entry.hitCount;
            return;
        }
    }
    _bulletHitList.push_back({id, 1});
}

void raycastfire::SendMultiHitList() {
    BasicLauncherShooter* relay = basicLauncherShooter.Get();
    if (!relay) return;
    // A copy: a hit applied at once may end in handlers that start another shot.
    const std::vector<BulletHitData> hits = _bulletHitList;
    for (const BulletHitData& entry : hits) relay->SendBulletHit(entry.tId, entry.hitCount);
}

engine::SceneObject* raycastfire::SpawnEffect(const engine::Ref<engine::SceneObject>& effect,
                                              const engine::RaycastHit& struck) const {
    // Gives null when the pool or the effect is missing, so callers test the result before placing
    // it.
    engine::Pool* pool = engine::FindPool(kPool);
    if (!pool || !effect) return nullptr;
    return &pool->Spawn(*effect, struck.point,
                        engine::Quaternion::FromToRotation(engine::Vector3::Up(), struck.normal));
}

void raycastfire::DrawImpact(const engine::RaycastHit& struck, engine::SceneObject& root) {
    engine::SceneObject* spawned = nullptr;
    if (IsPlayerRoot(root)) {
        // The owner's own collider gets no blood effect.
        if (&struck.GetCollider()->Object() == _owner.Get()) return;
        spawned = SpawnEffect(impactblood, struck);
        // Replaces the rotation from SpawnEffect: blood faces out along the surface normal instead
        // of standing its up axis on it.
        if (spawned) spawned->GetTransform().SetForward(struck.normal.Normalized());
    } else {
        spawned = SpawnEffect(impactnormal, struck);
        if (spawned) TurnAtRandom(spawned->GetTransform());
    }
    // Attached to the root so that the mark moves with whatever was hit.
    if (spawned) spawned->GetTransform().SetParent(&root.GetTransform(), true);
}

void raycastfire::fireMelee() {
    if (!IsActingCopy()) return;
    const engine::Vector3 forward = _transform->Forward();
    engine::Vector3 direction = forward + _transform->Up() * engine::Random::Range(-kMeleeSpread, kMeleeSpread) +
                                _transform->Right() * engine::Random::Range(-kMeleeSpread, kMeleeSpread);
    hit = {};
    if (!engine::Physics::Raycast(MeleeOrigin(forward), direction, hit, kMeleeRange, mask)) return;
    // The push follows the unscattered forward axis and acts on any rigidbody struck, player or
    // not.
    if (engine::Rigidbody* body = hit.GetRigidbody()) body->AddForceAtPosition(forward * kMeleeForce, hit.point);
    if (hit.GetCollider()) {
        engine::SceneObject& root = hit.GetTransform()->Root().Object();
        if (IsPlayerRoot(root)) SendFireInfoFor(hit, root);
    }
    if (showDamage && hit.GetCollider()) DrawMeleeImpact(hit);
}

engine::Vector3 raycastfire::MeleeOrigin(engine::Vector3 forward) const {
    // A third-person camera rides a few units behind its player, which would leave a swing's short
    // reach short of anyone in front: the ray starts level with the player, where the weapon is.
    engine::Vector3 origin = _transform->Position();
    const engine::SceneObject* owner = _owner.Get();
    engine::Vector3 flatForward{forward.x, 0, forward.z};
    const float flat = flatForward.Magnitude();
    // Looking almost straight up or down leaves next to no horizontal part, and the divisions by
    // flat below would blow up.
    if (!owner || flat < 1e-3f) return origin;
    engine::Vector3 toOwner = owner->GetTransform().Position() - origin;
    toOwner.y = 0;
    // How far the owner is ahead of the camera, measured level along the view. With forward (0,
    // -0.6, 0.8) and the owner 4 units ahead, flat is 0.8 and behind is 4; the origin then moves
    // by 4 / 0.8 = 5 along forward, which covers exactly those 4 level units. An owner level with
    // the camera or behind it leaves the origin alone.
    const float behind = engine::Vector3::Dot(toOwner, flatForward) / flat;
    if (behind > 0) origin += forward * (behind / flat);
    return origin;
}

void raycastfire::DrawMeleeImpact(const engine::RaycastHit& struck) {
    engine::SceneObject& struckObject = struck.GetCollider()->Object();
    engine::SceneObject* spawned = nullptr;
    if (IsPlayerRoot(struckObject)) {
        if (&struckObject == _owner.Get()) return;
        spawned = SpawnEffect(impactblood, struck);
    } else {
        spawned = SpawnEffect(impactmelee, struck);
    }
    if (!spawned) return;
    // Unlike in DrawImpact, blood is turned at random here as well.
    TurnAtRandom(spawned->GetTransform());
    spawned->GetTransform().SetParent(&struckObject.GetTransform(), true);
}

void raycastfire::LateUpdate() {
    // The local player's shots take their ray from the camera, so the stored origin and direction
    // serve only the other copies.
    if (IsLocalHumanPlayer()) return;
    const WeaponCommonProperties* gun = CurrentGun();
    // With no gun or one of another type, the last stored values stay as they are.
    if (!gun || gun->weaponType != WeaponType::Range) return;
    const engine::SceneObject* drawer = gun->laserDrawer.Get();
    // The start point comes from the laser drawer when there is one, but the direction is the
    // gun's own in either case.
    _origin = drawer ? drawer->GetTransform().Position() : gun->GetTransform().Position();
    lookDirection = gun->GetTransform().Forward();
}

void raycastfire::SpawnTracer(engine::Vector3 origin, engine::Vector3 direction) const {
    engine::Pool* pool = engine::FindPool(kPool);
    if (!pool || !bulletTracer) return;
    pool->Spawn(*bulletTracer, origin, engine::Quaternion::LookRotation(direction));
}

}  // namespace weapons
