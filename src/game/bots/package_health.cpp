/*
 * Carries a hit from a body part through to the character's death. A hit box scales ordinary
 * damage, notes it for the current frame and passes it to the health, which takes it from shields
 * and health, resets the regrowth wait and may stagger the brain. At 0 health the character's
 * parts are switched over and "OnAIDeath" is broadcast, and each dismemberment part then reads its
 * hit box's note to decide whether to change its look. That reading depends on the note being made
 * before the health is told.
 */
#include "game/bots/package_health.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/bots/base_script.h"
#include "game/bots/gun_script.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/target_script.h"

namespace bots {

// --- health ----------------------------------------------------------------------------------

HealthScript::HealthScript() {
    OnMessage("Damage", &HealthScript::Damage);
    OnMessage("SingleHitBoxDamage", &HealthScript::OnSingleHitBoxDamageMessage);
}

void HealthScript::Awake() {
    // Update clamps the shields between 0 and maxShields, so the upper bound must not be negative.
    // Shields that start at exactly 0 stay 0, since there is then nothing to regrow.
    if (shields < 0) shields = 0.1f;
    maxShields = shields;
}

void HealthScript::Update() {
    const float dt = engine::Time::Delta();
    currentTimeBeforeShieldRegen -= dt;
    timeTillNextStagger -= dt;
    beenHitYetThisFrame = false;
    if (currentTimeBeforeShieldRegen < 0 && shields < maxShields) {
        shields = std::clamp(shields + shieldRegenRate * dt, 0.f, maxShields);
        // The clamp returns maxShields itself once the sum reaches it, so the exact comparison
        // holds, and the brain is told once per full recharge.
        if (shields == maxShields && myAIBaseScript) myAIBaseScript->ShouldFireFromCover(true);
    }
}

void HealthScript::Damage(float damage) {
    if (myTargetScript) myTargetScript->CheckForLOSAwareness(true);
    ReduceHealthAndShields(damage);
    if (myAIBaseScript) myAIBaseScript->CheckToSeeIfWeShouldDodge();
    if (health <= 0) DeathCheck();
}

engine::Sequence HealthScript::SingleHitBoxDamage(float damage) { return SingleHit(this, damage); }

// A message handler returns nothing, so this wrapper starts the sequence that SingleHitBoxDamage
// hands back.
void HealthScript::OnSingleHitBoxDamageMessage(float damage) { StartCoroutine(SingleHitBoxDamage(damage)); }

// Static with its own reference, because a HitBox may be the one running the coroutine: the health
// can be gone after the wait and is tested before it is touched again. Unlike Damage, this route
// never asks the brain to dodge.
engine::Sequence HealthScript::SingleHit(engine::Ref<HealthScript> self, float damage) {
    if (self->myTargetScript) self->myTargetScript->CheckForLOSAwareness(true);
    if (!self->beenHitYetThisFrame) {
        self->ReduceHealthAndShields(damage);
        if (self->health <= 0) self->DeathCheck();
        self->beenHitYetThisFrame = true;
    }
    co_await engine::NextFrame();
    if (self) self->beenHitYetThisFrame = false;
}

void HealthScript::ReduceHealthAndShields(float damage) {
    BaseScript* brain = myAIBaseScript.Get();
    if (shieldsBlockDamage) {
        if (shields >= damage) {
            shields -= damage;
        } else {
            // Only the part the shields cannot cover reaches health: with 25 shields, a hit of 40
            // costs 15 health and empties the shields.
            health -= damage - shields;
            shields = 0;
            if (brain) brain->ShouldFireFromCover(false);
        }
    } else {
        // Shields only count for staying in cover here: health takes the whole hit.
        if (shields < damage && brain) brain->ShouldFireFromCover(false);
        // With 25 shields, a hit of 40 empties them and still costs the full 40 health.
        shields = std::max(shields - damage, 0.f);
        health -= damage;
    }
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
    // The odds are rolled only for a hit that is survived, large enough and allowed to stagger.
    // The wait must have run below 0, so with the defaults no stagger comes in the first second.
    if (health > 0 && damage > staggerThreshhold && canStagger && engine::Random::Fraction() < staggerOdds &&
        timeTillNextStagger < 0) {
        if (brain) brain->StaggerAgent();
        timeTillNextStagger = timeBetweenNextStaggers;
    }
}

void HealthScript::DeathCheck() {
    Kill();
    if (myAIBaseScript) myAIBaseScript->KillAI();
    SetEnabled(false);
}

void HealthScript::Kill() {
    // Kill disables the script at its end, so a further hit on a dead character does not repeat
    // the switch-over or the broadcast.
    if (!Enabled()) return;
    for (const engine::Ref<engine::Rigidbody>& body : rigidbodies)
        if (body) body->SetIsKinematic(false);
    for (const engine::Ref<engine::Collider>& collider : collidersToEnable)
        if (collider) collider->SetEnabled(true);
    if (rotateToAimGunScript) rotateToAimGunScript->SetEnabled(false);
    // A character without an animator also gets the message, whatever useDeathAnimation says.
    if (animator && !useDeathAnimation)
        animator->SetEnabled(false);
    else
        Object().SendMessage("PlayDeathAnimation");
    if (gunScript) gunScript->SetEnabled(false);
    // While the killing hit is still held by its body part.
    Object().BroadcastMessage("OnAIDeath");
    SetEnabled(false);
}

// --- hit boxes -------------------------------------------------------------------------------

HitBox::HitBox() {
    // Damage is overloaded, so the cast picks the one-argument version that a float message can
    // call.
    OnMessage("Damage", static_cast<void (HitBox::*)(float)>(&HitBox::Damage));
    OnMessage("SingleHitBoxDamage", &HitBox::SingleHitBoxDamage);
}

void HitBox::Awake() { myRigidBody = GetComponent<engine::Rigidbody>(); }

void HitBox::Damage(float damage) {
    HealthScript* health = myScript.Get();
    if (!health) return;
    const float scaled = damageMultiplyer * damage;
    // Noted before the health is told, because a killing hit broadcasts "OnAIDeath" inside the
    // next call and DismembermentScript reads the sum there.
    StartCoroutine("StoreDamageTakenRecently", StoreDamageTakenRecently(scaled));
    health->Damage(scaled);
}

void HitBox::Damage(float damage, float force, engine::Vector3 dir) {
    // The push waits a frame, so if this hit kills, the bodies the health lists are non-kinematic
    // by the time the impulse arrives.
    StartCoroutine(AddForceVector(dir * force));
    Damage(damage);
}

void HitBox::SingleHitBoxDamage(float damage) {
    HealthScript* health = myScript.Get();
    if (!health) return;
    // Neither branch adds to damageTakenThisFrame, so explosion damage sent this way does not
    // count towards dismemberment.
    if (canDoSingleHealthBoxDamage)
        StartCoroutine(health->SingleHitBoxDamage(damage));
    else
        health->Damage(damage);
}

engine::Sequence HitBox::StoreDamageTakenRecently(float d) {
    damageTakenThisFrame += d;
    co_await engine::NextFrame();
    // Each hit takes back its own share instead of zeroing the sum: hits of 10 and 15 in one frame
    // read as 25 until they expire.
    damageTakenThisFrame -= d;
}

engine::Sequence HitBox::AddForceVector(engine::Vector3 fv) {
    co_await engine::NextFrame();
    if (myRigidBody) myRigidBody->AddForce(fv, engine::ForceMode::Impulse);
}

// --- dismemberment ---------------------------------------------------------------------------

DismembermentScript::DismembermentScript() { OnMessage("OnAIDeath", &DismembermentScript::OnAIDeath); }

void DismembermentScript::OnAIDeath() {
    const HitBox* part = myHitBox.Get();
    // The damage must exceed the minimum, so a part that took none in this frame keeps its look
    // even with a minimum of 0.
    if (!isEnabled || !part || part->damageTakenThisFrame <= damageMinimum) return;
    if (engine::SkinnedMeshRenderer* renderer = myRenderer.Get()) {
        renderer->sharedMaterials = materialSet;
        if (!materialSet.empty()) renderer->SetSharedMaterial(materialSet.front());
    }
    if (const engine::SceneObject* original = effect.Get()) {
        engine::Transform& at = effectSpawn ? *effectSpawn.Get() : GetTransform();
        engine::Instantiate(*original, at.Position(), at.Rotation(), shouldParentEffectToSpawn ? &at : nullptr);
    }
}

}  // namespace bots
