/*
 * Small scene behaviours that work independently of one another: one scrolls a texture, one varies
 * a light's intensity with noise, and one switches a laser beam back on when its scriptDisable
 * event is raised.
 */
#include "game/match/level/level_props.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/foundation/fast_implementations.h"
#include "game/weapons/laser_beam.h"

namespace match {

// ---- TextureOffsetter -----------------------------------------------------------------------

void TextureOffsetter::Start() {
    // A material assigned beforehand is kept, and scrolling then starts from the current
    // _effectiveOffset, not from the material's own offset.
    if (material) return;
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    renderer->material();
    material = renderer->materials().front();
    _effectiveOffset = material->mainTextureOffset;
}

void TextureOffsetter::Update() {
    if (!material) return;
    // Offsets are per second: offsetX 0.5 over a 0.02 second frame adds 0.01.
    _effectiveOffset += engine::Vector2{offsetX, offsetY} * engine::Time::Delta();
    material->mainTextureOffset = _effectiveOffset;
}

// ---- Lightflicker ---------------------------------------------------------------------------

void Lightflicker::Start() {
    if (!mylight) mylight = GetComponent<engine::Light>();
    // Used as the fixed first noise coordinate, so lights with different values flicker out of
    // step.
    randomintensity = engine::Random::Range(0.f, 6.f);
}

void Lightflicker::Update() {
    if (!mylight) return;
    float noise = engine::Mathf::PerlinNoise(randomintensity, engine::Time::Now());
    // Noise of 0.25 between limits 1 and 3 gives intensity 1.5.
    mylight->intensity = foundation::FastImplementations::Lerp(minFlickerIntensity, maxFlickerIntensity, noise);
}

// ---- LaserEnabler ---------------------------------------------------------------------------

void LaserEnabler::Start() {
    if (auto* laser = GetComponent<weapons::LaserBeam>())
        laser->scriptDisable.Add(this, &LaserEnabler::EnableLaserBeam);
}

void LaserEnabler::EnableLaserBeam() {
    if (auto* laser = GetComponent<weapons::LaserBeam>()) laser->SetEnabled(true);
}

}  // namespace match
