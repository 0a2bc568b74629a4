/*
 * Fades one blood amount in Update, then eases each instance's drawn strength towards it in
 * LateUpdate and writes that to the material. The material exists only after InitializeBleeder.
 * Each instance with autoFadeOut takes its own cut of the shared amount.
 */
#include "game/player/bleed_behavior.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/math/mathf.h"

namespace player {

namespace {
engine::Static<float> bloodAmount;
}  // namespace

engine::Static<float> BleedBehavior::minBloodAmount;
engine::Static<engine::Event<void()>> BleedBehavior::bloodAmountZero;

float BleedBehavior::BloodAmount() { return bloodAmount.Get(); }
void BleedBehavior::SetBloodAmount(float amount) { bloodAmount.Get() = amount; }

void BleedBehavior::Update() {
    float& amount = bloodAmount.Get();
    if (!autoFadeOut || amount <= 0) return;
    const float dt = engine::Time::Delta();
    amount -= autoFadeOutAbsReduc * dt;
    // The power makes the relative loss independent of frame length: at 0.5, two half-second steps
    // of about 0.707 each leave the same half as one full second.
    amount *= std::pow(1 - autoFadeOutRelReduc, dt);
    amount = std::max(amount, 0.f);
    // The early return above stops a second call: the event fires once per fade, until blood is
    // added again.
    if (amount == 0) bloodAmountZero.Get()();
}

void BleedBehavior::LateUpdate() {
    if (!Image) return;
    const float c = engine::Mathf::Clamp01(bloodAmount.Get());
    const float low = minBloodAmount.Get();
    // The minimum lifts the scale's lower end: with low 0.2, an amount of 0.5 gives 0.6.
    const float t = low + c * (1 - low);
    const float target = engine::Mathf::Clamp01(minAlpha + t * (maxAlpha - minAlpha));
    prevBloodAmount =
        engine::Mathf::Clamp01(engine::Mathf::Lerp(prevBloodAmount, target, updateSpeed * engine::Time::Delta()));
    if (!_material) return;
    _material->SetFloat("_BlendAmount", prevBloodAmount);
    _material->SetFloat("_EdgeSharpness", EdgeSharpness);
    _material->SetFloat("_Distortion", distortion);
    // The engine draws no full-screen passes yet; the overlay's values are ready for one.
}

void BleedBehavior::InitializeBleeder() {
    _material = std::make_shared<engine::Material>(Shader);
    _material->SetTexture("_BlendTex", Image);
    _material->SetTexture("_BumpMap", Normals);
}

}  // namespace player
