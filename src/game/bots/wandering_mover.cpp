/*
 * Moves an object with two coroutines that meet in SetTarget: one draws a destination and sleeps,
 * the other steps the transform towards it once a frame.
 */
#include "game/bots/wandering_mover.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace bots {

namespace {
constexpr const char* kChoosing = "NuevoTarget";
constexpr const char* kGliding = "Movimiento";
}  // namespace

void AutoMovimientoMedusa::SetTarget(engine::Vector3 value) {
    autotarget = value;
    // The old glide has to stop first, or two of them would pull the object towards different
    // points.
    StopCoroutine(kGliding);
    StartCoroutine(kGliding, Movimiento(value));
}

void AutoMovimientoMedusa::Start() {
    SetTarget(GetTransform().Position());
    StartCoroutine(kChoosing, NuevoTarget());
}

engine::Sequence AutoMovimientoMedusa::NuevoTarget() {
    while (Enabled()) {
        // Each axis is drawn separately, so the reach is a square: offsets of 3 and 3 lie about
        // 4.24 units away.
        const engine::Vector3 step{engine::Random::Range(-kWanderReach, kWanderReach), 0,
                                   engine::Random::Range(-kWanderReach, kWanderReach)};
        SetTarget(GetTransform().Position() + step);
        co_await engine::Seconds(engine::Random::Range(kMinChoiceWait, kMaxChoiceWait));
    }
}

engine::Sequence AutoMovimientoMedusa::Movimiento(engine::Vector3 destination) {
    engine::Transform& t = GetTransform();
    while (engine::Vector3::Distance(t.Position(), destination) > kArrivedDistance) {
        t.SetPosition(engine::Vector3::Lerp(t.Position(), destination, smoothing * engine::Time::Delta()));
        co_await engine::NextFrame();
    }
}

}  // namespace bots
