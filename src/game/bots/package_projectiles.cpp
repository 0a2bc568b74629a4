/*
 * Runs the package's projectiles, blasts and usable level objects as coroutines beside per-frame
 * steps. A bullet tests its way with a ray and messages what it strikes; a grenade turns a target
 * point into one impulse, then burns its fuse and makes an explosion object. A blast sends its
 * damage first and pushes bodies a frame later, and a barrel answers such damage by making a blast
 * of its own. Dynamic objects offer themselves to nearby bots through the registry, and the
 * pushable one answers the resulting message with a shove.
 */
#include "game/bots/package_projectiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bots/controller_script.h"
#include "game/bots/cover.h"
#include "game/bots/target_script.h"
#include "game/foundation/debug_helper.h"

namespace bots {

namespace {
// Must match the name that HealthScript, HitBox and ExplosiveBarrelScript register, since messages
// are matched by text.
constexpr std::string_view kSingleHitBoxDamage = "SingleHitBoxDamage";
constexpr std::string_view kRegistryTag = "AI Controller";
/// A miss effect stands this far off the struck surface.
constexpr float kMissEffectLift = 0.01f;
/// Launch speed over horizontal speed of a 45-degree throw.
constexpr float kFortyFiveDegreeLaunch = 1.414f;
constexpr float kThrowPitch = -45;  ///< degrees about the grenade's own x: its forward rises 45 degrees
/// A pushed object's cover node comes into use this many seconds after the push.
constexpr float kCoverNodeActivationDelay = 1;

// A missing effect is simply skipped, so callers pass their reference without testing it. The copy
// is scheduled for removal as soon as it is made.
void PlaceEffect(const engine::SceneObject* effect, engine::Vector3 at, engine::Quaternion rotation, float lifetime) {
    if (!effect) return;
    engine::Destroy(engine::Instantiate(*effect, at, rotation), lifetime);
}
}  // namespace

// --- bullet ----------------------------------------------------------------------------------------

void BulletScript::Awake() {
    myTransform = &GetTransform();
    Move();
    StartCoroutine(Lifetime());
}

void BulletScript::Update() { Move(); }

// Works out the squared burst distance from minDistToDetonate, overwriting an earlier
// SetDistToDetonate, so a custom distance must be set after this call. Assigning the target
// directly leaves the square at its default 0, and the bullet then never bursts by nearness.
void BulletScript::SetAsHoming(engine::Transform* t) {
    target = t;
    minDistToDetonateSqr = minDistToDetonate * minDistToDetonate;
}

void BulletScript::Move() {
    engine::Transform& t = GetTransform();
    // The ray is as long as the frame's step, so nothing in the layer mask is jumped over: at 1000
    // units a second, a 0.02 second frame tests and covers 20 units.
    const float step = speed * engine::Time::Delta();
    if (engine::Physics::Raycast(t.Position(), t.Forward(), hit, step, layerMask)) {
        t.SetPosition(hit.point);
        StartCoroutine(Hit());
    } else {
        t.Translate({0, 0, step});
    }
    const engine::Transform* homingOn = target.Get();
    if (!homingOn) return;
    const engine::Vector3 toTarget = homingOn->Position() - t.Position();
    // A zero vector has no direction to look along, so the turn is skipped when the bullet sits
    // exactly on its target.
    if (toTarget.SqrMagnitude() > 0)
        t.SetRotation(engine::Quaternion::Slerp(t.Rotation(), engine::Quaternion::LookRotation(toTarget),
                                                homingTrackingSpeed * engine::Time::Delta()));
    // Squared lengths are compared, which saves a root: the default distance of 0.5 is tested as
    // 0.25.
    if (toTarget.SqrMagnitude() < minDistToDetonateSqr) {
        PlaceEffect(hitEffect.Get(), t.Position(), t.Rotation(), hitEffectDestroyTime);
        engine::Destroy(Object());
    }
}

engine::Sequence BulletScript::Hit() {
    // The sequence outlives this frame, so it works on its own copy of the hit and not on the
    // member that Move writes.
    const engine::RaycastHit struck = hit;
    engine::Transform& t = GetTransform();
    if (engine::Collider* collider = struck.GetCollider()) {
        if (!collider->CompareTag(friendlyTag)) collider->SendMessage(damageMethodName, damage);
        // A tagged collider still gets the miss effect when no hit effect is assigned.
        if (collider->CompareTag(hitEffectTag) && hitEffect) {
            PlaceEffect(hitEffect.Get(), struck.point, t.Rotation(), hitEffectDestroyTime);
        } else {
            PlaceEffect(missEffect.Get(), struck.point + struck.normal * kMissEffectLift,
                        engine::Quaternion::LookRotation(struck.normal), missEffectDestroyTime);
        }
    }
    // Disabled before the wait, as the object itself must stay until the push below has been
    // given.
    SetEnabled(false);
    co_await engine::NextFrame();
    // The damage went out a frame earlier, so a character it killed has already had its listed
    // bodies made non-kinematic and can take the impulse.
    if (engine::Rigidbody* body = struck.GetRigidbody())
        body->AddForceAtPosition(t.Forward() * bulletForce, struck.point, engine::ForceMode::Impulse);
    engine::Destroy(Object(), timeToDestroyAfterHitting);
}

engine::Sequence BulletScript::Lifetime() {
    co_await engine::Seconds(maxLifeTime);
    // Only a bullet that still has a target bursts when its time runs out; a plain one disappears
    // without an effect.
    if (target)
        PlaceEffect(hitEffect.Get(), GetTransform().Position(), GetTransform().Rotation(), hitEffectDestroyTime);
    engine::Destroy(Object());
}

// --- grenade ---------------------------------------------------------------------------------------

GrenadeScript::GrenadeScript() { OnMessage("DropGrenade", &GrenadeScript::DropGrenade); }

void GrenadeScript::Awake() {
    myRigidBody = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = myRigidBody.Get()) body->SetUseGravity(false);
}

// The order matters: Throw pushes along the grenade's forward, so it must face the point first,
// and its arc counts on gravity being on.
void GrenadeScript::SetTarget(engine::Vector3 pos) {
    target = pos;
    GetTransform().LookAt(pos);
    if (engine::Rigidbody* body = myRigidBody.Get()) body->SetUseGravity(true);
    hasTarget = true;
    Throw();
}

void GrenadeScript::Throw() {
    engine::Transform& t = GetTransform();
    engine::Rigidbody* body = myRigidBody.Get();
    float strength = 0;
    if (hasTarget) {
        const engine::Vector3 from = t.Position();
        const float d = std::hypot(target.x - from.x, target.z - from.z);
        const float h = target.y - from.y;
        const float g = engine::Physics::Gravity().y;
        // On a 45-degree arc the height gained is the horizontal distance less the fall, so the
        // fall d - h gives the time. For a point 10 units away at the same height with gravity at
        // -9.81, that is the root of 10 / 4.905, about 1.43 seconds. The horizontal speed is then
        // about 7 and the launch speed about 9.9, which the mass turns into an impulse.
        const float flightTime = std::sqrt(std::fabs((h - d) / (-0.5f * g)));
        // A point that no 45-degree arc reaches (straight above, or no gravity) gets no push at all.
        if (flightTime > 0 && std::isfinite(flightTime))
            strength = d / flightTime * kFortyFiveDegreeLaunch * (body ? body->Mass() : 1);
        t.Rotate({kThrowPitch, 0, 0});
    }
    if (body) body->AddForce(t.Forward() * strength, engine::ForceMode::Impulse);
    StartCoroutine(Fuse());
    StartCoroutine(WarningDelay());
}

void GrenadeScript::DropGrenade() {
    if (engine::Rigidbody* body = myRigidBody.Get()) body->SetUseGravity(true);
    GetTransform().SetParent(nullptr, true);
    // WarningDelay is not started here, so canBeWarnedYet stays false and a grenade that was only
    // dropped gives no warning when it lands.
    StartCoroutine(Fuse());
}

engine::Sequence GrenadeScript::Fuse() {
    co_await engine::Seconds(timeTilExplode);
    engine::Transform& t = GetTransform();
    if (const engine::SceneObject* blast = explosion.Get())
        engine::Instantiate(*blast, t.Position(), t.Rotation());
    else
        foundation::DebugHelper::LogWarning("No explosion object assigned to grenade!");
    // The grenade is removed even when it has no explosion to make.
    engine::Destroy(Object());
}

engine::Sequence GrenadeScript::WarningDelay() {
    co_await engine::Seconds(timeUntilWarningCanBeGiven);
    canBeWarnedYet = true;
}

void GrenadeScript::OnCollisionEnter(const engine::Collision&) {
    // Bounces before the delay has passed are ignored, and the warned flag limits the warning to
    // one collision.
    if (canBeWarnedYet && !warned) Warn();
}

void GrenadeScript::Warn() {
    const float r = warningRadius;
    // Squared in place for the distance test below: 7 becomes 49, and the bots are handed 49 + 3 =
    // 52. A second run would square it again to 2401, which the warned flag prevents.
    warningRadius = r * r;
    // Set before the registry is looked up, so a missing registry is logged once and not at every
    // later bounce.
    warned = true;
    const engine::SceneObject* registryObject = engine::FindWithTag(kRegistryTag);
    const ControllerScript* registry = registryObject ? registryObject->GetComponent<ControllerScript>() : nullptr;
    if (!registry) {
        foundation::DebugHelper::LogWarning("A grenade found no bot registry to warn");
        return;
    }
    const engine::Rigidbody* body = myRigidBody.Get();
    const engine::Vector3 at = body ? body->Position() : GetTransform().Position();
    // The distance handed on is the squared radius plus the buffer, as the bots' flight expects.
    const float runDistance = warningRadius + runAwayBuffer;
    for (const Target& t : registry->GetCurrentTargets()) {
        const engine::Transform* where = t.transform.Get();
        TargetScript* script = t.targetScript.Get();
        if (!where || !script) continue;
        const engine::Vector3 p = where->Position();
        // The cheap distance test comes first, so the line is cast only for bots within the
        // radius. Anything in the layer mask between grenade and bot hides the warning.
        if ((p - at).SqrMagnitude() < warningRadius && !engine::Physics::Linecast(at, p, layerMask))
            script->WarnOfGrenade(&GetTransform(), runDistance);
    }
}

// --- explosion -------------------------------------------------------------------------------------

void ExplosionScript::Awake() { StartCoroutine(Explode()); }

// Falls off in a straight line: 200 damage and a radius of 5 give 120 at a distance of 2 and 0 at
// 5. The radius test avoids a division by zero. The lower bound of 0 matters for a large collider
// that overlaps the sphere while its own position lies outside it, which would otherwise get
// negative damage.
float ExplosionScript::DamageAt(float distance) const {
    if (!scaleDamageByDistance) return damage;
    if (explosionRadius <= 0) return 0;
    return damage * std::max(0.f, 1 - distance / explosionRadius);
}

engine::Sequence ExplosionScript::Explode() {
    const engine::Vector3 centre = GetTransform().Position();
    const std::string_view message = shouldDoSingleHitboxDamage ? kSingleHitBoxDamage : damageMethodName;
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, explosionRadius)) {
        const engine::Vector3 at = collider->GetTransform().Position();
        // The line runs to the collider's position and not to its nearest surface, so a part that
        // sticks out of cover does not count. A sheltered collider gets neither the damage nor the
        // push.
        if (engine::Physics::Linecast(centre, at, layerMask)) continue;  // sheltered
        collider->SendMessage(message, DamageAt(engine::Vector3::Distance(centre, at)));
        engine::Rigidbody* body = collider->AttachedRigidbody();
        // Every collider gets its own message, but a body with several colliders is listed once,
        // so that it is pushed once.
        if (body && std::none_of(bodies.begin(), bodies.end(), [body](const auto& b) { return b.Get() == body; }))
            bodies.emplace_back(body);
    }
    co_await engine::NextFrame();
    // A body may have been destroyed by the damage during the wait, so each reference is resolved
    // again before the push.
    for (const engine::Ref<engine::Rigidbody>& ref : bodies)
        if (engine::Rigidbody* body = ref.Get())
            body->AddExplosionForce(explosionPower, centre, explosionRadius, upwardsPower, engine::ForceMode::Impulse);
    engine::Destroy(Object(), explosionTime);
}

// --- barrel ----------------------------------------------------------------------------------------

ExplosiveBarrelScript::ExplosiveBarrelScript() {
    OnMessage("Damage", &ExplosiveBarrelScript::Damage);
    OnMessage("SingleHitBoxDamage", &ExplosiveBarrelScript::SingleHitBoxDamage);
}

void ExplosiveBarrelScript::Damage(float damage) {
    health -= damage;
    // Health of exactly 0 still holds: from 50, three hits of 16 leave 2 and the fourth, at -14,
    // sets it off.
    if (health >= 0 || exploded) return;
    // Set before the blast is made, because the blast can send damage back to this barrel, and the
    // test above must then stop a second explosion.
    exploded = true;
    const engine::Transform& t = GetTransform();
    if (const engine::SceneObject* blast = explosion.Get()) engine::Instantiate(*blast, t.Position(), t.Rotation());
    engine::Destroy(Object());
}

// --- dynamic objects -------------------------------------------------------------------------------

void DynamicObjectScript::Start() {
    if (!dynamicObjectTransform) {
        foundation::DebugHelper::LogWarning("No Dynamic Object Transform found!  Please assign it in the inspector!");
        return;
    }
    StartCoroutine(OfferCycle());
}

engine::Sequence DynamicObjectScript::OfferCycle() {
    co_await engine::Seconds(timeBetweenChecks);
    // The loop keeps running while the object is merely not on offer, so EnableDynamicObject takes
    // effect at the next check. Disabling the script itself ends the loop, and only Start begins
    // it.
    while (Enabled()) {
        // Looked up at each check, so a registry that appears after this object is still found.
        const ControllerScript* registry = ControllerScript::currentController.Get().Get();
        engine::Transform* spot = dynamicObjectTransform.Get();
        if (!spot) co_return;
        // The odds are rolled only while the object is on offer. At 0.1 with a check each second,
        // bots are asked about once in ten seconds.
        if (currentlyEnabled && engine::Random::Fraction() < oddsToLookEachCycle && registry) {
            for (const Target& t :
                 registry->GetCurrentAIsWithinRadius(teamsToAlert, lookForTeamsRadius, spot->Position())) {
                TargetScript* bot = t.targetScript.Get();
                // Passed in this order the bot's walk ends up with the animation and the message right.
                if (bot && bot->UseDynamicObject(spot, dynamicObjectAnimationClipKey, dynamicObjectMethod,
                                                 requireEngaging, timeToWait)) {
                    // The first bot that accepts takes the object off offer and ends the search,
                    // so one cycle calls at most one bot.
                    currentlyEnabled = false;
                    break;
                }
            }
        }
        co_await engine::Seconds(timeBetweenChecks);
    }
}

DynamicObjectAddForceScript::DynamicObjectAddForceScript() {
    OnMessage("UseDynamicObject", &DynamicObjectAddForceScript::OnUseDynamicObject);
}

void DynamicObjectAddForceScript::Awake() {
    if (CoverNodeScript* node = coverNodeToActivate.Get()) node->GetTransform().SetParent(nullptr, true);
}

engine::Sequence DynamicObjectAddForceScript::UseDynamicObject() {
    engine::Rigidbody* body = rigidBodyToAddForceTo.Get();
    // Without a body nothing happens at all: the cover node is not activated either.
    if (!body) co_return;
    // A kinematic body does not respond to forces, so this has to come before the impulse.
    body->SetIsKinematic(false);
    const engine::Transform& t = GetTransform();
    // The vector is not normalised, so its length scales the push: (0, 0, 1) with a force of 100
    // gives an impulse of 100 along forward, and (0, 0, 2) gives 200.
    const engine::Vector3 push = (t.Right() * relativeVectorToAddForceIn.x + t.Up() * relativeVectorToAddForceIn.y +
                                  t.Forward() * relativeVectorToAddForceIn.z) *
                                 forceToAdd;
    body->AddForce(push, engine::ForceMode::Impulse);
    if (CoverNodeScript* node = coverNodeToActivate.Get()) node->ActivateNode(kCoverNodeActivationDelay);
    if (!shouldResetKinematic) co_return;
    // The body may be destroyed during the wait, so it is held by reference and tested before it
    // is made kinematic again.
    const engine::Ref<engine::Rigidbody> pushed = body;
    co_await engine::Seconds(timeUntilIsKinematicAgain);
    if (engine::Rigidbody* still = pushed.Get()) still->SetIsKinematic(true);
}

}  // namespace bots
