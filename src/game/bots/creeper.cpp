/*
 * Runs the creeper frame by frame from Update: animator values first, then death, then either the
 * chase or dowander. Damage arrives by message and lowers the hit points without killing, so the
 * hit animation and the death follow at the next Update. The point stored by "hitvector" becomes
 * the centre of the push in Die. An attack has two halves: Update stops the agent and raises the
 * animator's flag, and the damage goes out when the "Attack" message arrives.
 */
#include "game/bots/creeper.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/constants.h"
#include "game/weapons/damage_parameters.h"

namespace bots {

namespace {
constexpr const char* kSpeedFloat = "speed";
constexpr const char* kGetHitBool = "gethit";
constexpr const char* kAttackBool = "attack";
/// The player is looked at this far above its feet.
constexpr engine::Vector3 kPlayerAimOffset{0, 0.5f, 0};
/// A weapon id that no catalogue weapon carries, so a bite names no weapon of the player's.
constexpr std::uint8_t kBiteWeaponId = 250;
}  // namespace

creeper::creeper() {
    OnMessage("Damage", &creeper::Damage);
    OnMessage("hitvector", &creeper::hitvector);
    OnMessage("Attack", &creeper::Attack);
}

void creeper::Awake() {
    animator = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
    myaudio = GetComponent<engine::AudioSource>();
    // Starting with a full timer makes the first dowander pick a destination at once instead of
    // after wanderTimer seconds.
    timer = wanderTimer;
    player = engine::FindWithTag(foundation::Constants::PlayerTag);
}

void creeper::Start() {
    startposition = GetTransform().Position();
    // Without this copy the first Update would compare 100 with 0 and report a hit.
    oldhitpoints = hitpoints;
}

void creeper::Update() {
    engine::Animator* anim = animator.Get();
    engine::NavMeshAgent* legs = agent.Get();
    // Speed is given in walking speeds: 2 units/s gives 1, a run at 5 gives 2.5.
    if (anim && legs) anim->SetFloat(kSpeedFloat, legs->velocity().Magnitude() / walkspeed);
    // The flag lasts one frame per change: a drop from 100 to 60 sets it, oldhitpoints becomes 60,
    // and the next Update clears it.
    const bool hit = hitpoints != oldhitpoints;
    if (anim) anim->SetBool(kGetHitBool, hit);
    if (hit) oldhitpoints = hitpoints;

    if (hitpoints <= 0) {
        Die();
        return;
    }

    bool attack = false;
    engine::Transform& t = GetTransform();
    const engine::SceneObject* target = player.Get();
    // The raised aim point counts towards the distance too. On level ground a player 1.4 units
    // away measures about 1.49 and is in attack range; one 1.5 away measures about 1.58 and is
    // still chased.
    const engine::Vector3 direction =
        target ? target->GetTransform().Position() + kPlayerAimOffset - t.Position() : engine::Vector3::Zero();
    // Sight is angle and distance alone; no ray is cast, so walls do not block it.
    const bool seen =
        target && engine::Vector3::Angle(direction, t.Forward()) < viewangle && direction.Magnitude() <= viewdistance;
    if (seen && legs) {
        if (direction.Magnitude() <= attackdistance) {
            legs->Stop();
            attack = true;
        } else {
            legs->speed = runspeed;
            // Undoes the Stop of an earlier attack frame.
            legs->Resume();
            legs->SetDestination(target->GetTransform().Position());
            engine::Quaternion yaw = engine::Quaternion::LookRotation(direction);
            // Dropping x and z leaves a turn about the vertical axis, so the creeper does not tilt
            // towards the aim point.
            yaw.x = 0;
            yaw.z = 0;
            t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), yaw, engine::Time::Delta() * 3));
        }
    } else {
        dowander();
    }
    if (anim) anim->SetBool(kAttackBool, attack);
}

void creeper::Die() {
    engine::Transform& t = GetTransform();
    if (const engine::Transform* remains = spawnobject.Get())
        engine::Instantiate(remains->Object(), t.Position(), t.Rotation());
    // The loop runs over colliders, so a body is pushed once for each of its object's colliders in
    // the sphere. Colliders without a Rigidbody on their own object are skipped.
    for (engine::Collider* near : engine::Physics::OverlapSphere(hitreactionVector, kDeathPushRadius)) {
        engine::Rigidbody* body = near->Object().GetComponent<engine::Rigidbody>();
        if (!body) continue;
        const engine::Vector3 away = (body->GetTransform().Position() - hitreactionVector).Normalized();
        body->AddForceAtPosition(away * kDeathPushForce, hitreactionVector);
    }
    engine::Destroy(Object());
}

void creeper::dowander() {
    engine::NavMeshAgent* legs = agent.Get();
    if (!legs) return;
    legs->Resume();
    engine::Transform& t = GetTransform();
    const engine::Vector3 origin = t.Position() + engine::Vector3::Up() * kWallRayHeight;
    // The side rays take the creeper's own right and left into its local frame, which always
    // gives the local x axis; used as world directions they point along world +x and -x.
    const engine::Vector3 right = t.InverseTransformDirection(t.Right());
    const engine::Vector3 left = t.InverseTransformDirection(-t.Right());
    const bool ahead = engine::Physics::Raycast(origin, t.Forward(), walltreshold, mask);
    const bool onRight = engine::Physics::Raycast(origin, right, walltreshold, mask);
    const bool onLeft = engine::Physics::Raycast(origin, left, walltreshold, mask);

    // The agent must stop steering the rotation, or it would compete with these turns. A wall
    // ahead and on the right turns left here and again below, doubling the rate; a wall ahead
    // alone turns right once, and the last branch gives rotation back to the agent.
    if (ahead) {
        legs->updateRotation = false;
        TurnBy(onRight ? -kWallTurn : kWallTurn);
        legs->updateRotation = false;
    }
    if (ahead && onRight) {
        legs->updateRotation = false;
        TurnBy(-kWallTurn);
    } else if (ahead && onLeft) {
        legs->updateRotation = false;
        TurnBy(kWallTurn);
    } else {
        legs->updateRotation = true;
    }

    // Time counts only in frames spent wandering, so a chase pauses it.
    timer += engine::Time::Delta();
    legs->speed = walkspeed;
    if (timer >= wanderTimer) {
        legs->SetDestination(RandomNavSphere(startposition, wanderRadius, -1));
        timer = 0;
    }
}

// The target is relative to the current angle, so repeated calls give a steady rate: 50 degrees at
// a 0.02 s frame turns 0.04 of the way, 2 degrees.
void creeper::TurnBy(float degrees) {
    engine::Transform& t = GetTransform();
    const engine::Vector3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles(
        engine::Vector3::Lerp(euler, euler + engine::Vector3{0, degrees, 0}, 2 * engine::Time::Delta()));
}

engine::Vector3 creeper::RandomNavSphere(engine::Vector3 origin, float dist, int) {
    const engine::Vector3 drawn = engine::Random::InsideUnitSphere() * dist + origin;
    engine::NavMeshHit hit;
    // The search reaches `dist` from the drawn point, not from `origin`, so the result can lie up
    // to twice `dist` away.
    if (!engine::NavMesh::Active().SamplePosition(drawn, hit, dist)) return origin;
    return hit.position;
}

void creeper::Damage(float damage) {
    // Played before the subtraction, because the sound is refused once hit points are below zero;
    // this way the killing hit is still heard.
    PlayHurtSound();
    hitpoints -= damage;
}

void creeper::PlayHurtSound() {
    engine::AudioSource* source = myaudio.Get();
    if (!source || source->IsPlaying() || hitpoints < 0 || hurtSounds.size() < 2) return;
    // The upper bound is exclusive and slot 0 is left out. With clips A, B, C and n = 2, C plays
    // and the list becomes C, B, A, so the next draw is between B and A.
    const int n = engine::Random::Range(1, static_cast<int>(hurtSounds.size()));
    auto played = hurtSounds[static_cast<std::size_t>(n)];
    source->clip = played;
    source->pitch = 0.9f + 0.1f * engine::Random::Value();
    source->Play();
    hurtSounds[static_cast<std::size_t>(n)] = hurtSounds[0];
    hurtSounds[0] = played;
}

void creeper::Attack() {
    engine::SceneObject* target = player.Get();
    if (!target) return;
    target->SendMessageUpwards("Damage", engine::MessageArg(kAttackDamage));
    // The player's avatar answers "Damage" only with a hit record, so the bite also goes to it as
    // one; other receivers keep taking the plain amount above.
    weapons::DamageParameters bite;
    bite.damage = kAttackDamage;
    bite.sourceId = kBiteWeaponId;
    bite.originalSource = &GetTransform();
    bite.damageType = weapons::DamageParameters::DamageType::melee;
    target->SendMessageUpwards("Damage", engine::MessageArg(bite));
}

}  // namespace bots
