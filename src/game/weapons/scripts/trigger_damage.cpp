/*
 * Turns trigger contact into damage messages and drives the matching sparks, blood and sound. The
 * flag setOn gates it all: while it is false, both Update and OnTriggerStay silence the effects.
 * OnTriggerStay chooses the effect by the tag of the touched root and raises that effect's
 * multiplier, while Update writes the base rate from the curve, and leaving the trigger sets the
 * multipliers back to 0. Start has to fill the curve first, since a curve without keys evaluates
 * to 0.
 */
#include "game/weapons/scripts/trigger_damage.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/particle_system.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/constants.h"
#include "game/player/player_health.h"
#include "game/weapons/basic_launcher_shooter.h"
#include "game/weapons/damage_parameters.h"

namespace weapons {

namespace {
constexpr float kImpactSpatialBlend = 0.7f;
}  // namespace

// Keys must be in rising order of time. With (0, 0.1) and (0.75, 1), time 0.375 lies halfway and
// gives 0.1 + 0.9 * 0.5 = 0.55, while 0.9 is past the last key and gives 1.
float EmissionCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (time > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
    }
    return keys.back().second;
}

void triggerdamage::Start() {
    curve.keys = {{0.f, 0.1f}, {0.75f, 1.f}};
    StopImpact();
}

void triggerdamage::Update() {
    if (!setOn) {
        StopImpact();
        SwitchEffectsOff();
    }
    // Runs for a stopped blade too; the multiplier of 0 set above keeps the emission down whatever
    // rate is written.
    FollowCurve(particles);
    FollowCurve(bloodparticles);
}

void triggerdamage::OnTriggerStay(engine::Collider& other) {
    if (!setOn) {
        SwitchEffectsOff();
        StopImpact();
        return;
    }
    // The collider may be a limb or a carried part, so the player test and the message use the
    // root; the collider's own tag serves only to find the accessory number.
    engine::Transform& root = other.GetTransform().Root();
    const bool isPlayer =
        root.CompareTag(foundation::Constants::PlayerTag) || root.CompareTag(foundation::Constants::EnemyTag);
    if (!isPlayer) {
        SetEmission(particles, kSparkEmission);
        PlayImpact();
        SendDamage(root.Object());
        return;
    }
    const int accessory = AccessoryInformation::GetAccesoryNo(other.Tag());
    // The component is looked up only when the contact moves to another root, not in every physics
    // step.
    if (lastTouchedRoot.Get() != &root) {
        lastTouchedRoot = &root;
        playerHealth = root.Object().GetComponent<player::PlayerHealth>();
    }
    SetEmission(bloodparticles, kBloodEmission);
    PlayImpact();
    // An accessory that takes no damage still shows blood and sounds the impact; only the message
    // is held back.
    if (AccessoryInformation::IsDamageApplicable(accessory)) SendDamage(root.Object());
}

void triggerdamage::OnTriggerExit(engine::Collider&) {
    // Leaving one collider silences everything even if another is still inside; the next
    // OnTriggerStay for that one switches its effects on again.
    SwitchEffectsOff();
    StopImpact();
}

void triggerdamage::SendDamage(engine::SceneObject& root) const {
    DamageParameters hit;
    // With a damage of 5 and a step of 0.02 s each message carries 0.1, and 50 steps add up to 5.
    hit.damage = damage * engine::Time::FixedDelta();
    // The blade reports no body part: a cut on the head is no head shot.
    hit.detectedAccessoryNo = 0;
    hit.sourceId = 0;
    if (engine::SceneObject* attacker = owner.Get()) hit.originalSource = &attacker->GetTransform();
    hit.damageType = DamageParameters::DamageType::melee;
    root.SendMessage("Damage", engine::MessageArg(hit));
}

void triggerdamage::SwitchEffectsOff() {
    SetEmission(particles, 0);
    SetEmission(bloodparticles, 0);
}

void triggerdamage::SetEmission(const engine::Ref<engine::Transform>& parent, float multiplier) {
    const engine::Transform* holder = parent.Get();
    if (!holder) return;
    for (engine::ParticleSystem* system : holder->Object().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->rateOverTimeMultiplier = multiplier;
}

void triggerdamage::FollowCurve(const engine::Ref<engine::Transform>& parent) const {
    const engine::Transform* holder = parent.Get();
    if (!holder) return;
    for (engine::ParticleSystem* system : holder->Object().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Playback time can run past the duration, so the remainder gives the place in the cycle:
        // 7 s into a 5 s system is 2 / 5 = 0.4. A duration of 0 counts as the start of the cycle.
        const float cycle =
            system->duration > 0 ? std::fmod(system->PlaybackTime(), system->duration) / system->duration : 0;
        system->rateOverTime = curve.Evaluate(cycle);
    }
}

void triggerdamage::PlayImpact() {
    // Contact calls this in every physics step, so the sound starts only when it is not already
    // playing.
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->PlaySFXIfNotPlaying(kImpactSound, nullptr, kImpactSpatialBlend);
}

void triggerdamage::StopImpact() {
    if (foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get())
        audio->StopAudio(kImpactSound);
}

}  // namespace weapons
