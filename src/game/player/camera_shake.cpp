/*
 * Shakes an object about its resting place with a coroutine, and switches a roof on or off when
 * the camera mode changes. Start must have stored startPos before a shake begins, because each
 * offset is added to that position; the jolts therefore never add up to a drift.
 */
#include "game/player/camera_shake.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/foundation/behaviour_extension.h"
#include "game/match/game_manager.h"
#include "game/player/camera_manager.h"

namespace player {

namespace {
constexpr float kSettleSeconds = 0.1f;
constexpr float kRoofSubscribeDelay = 2;
}  // namespace

void CameraShake::Start() { startPos = GetTransform().LocalPosition(); }

void CameraShake::ShakeCamera() {
    if (!Object().ActiveInHierarchy()) return;
    StartCoroutine(Shake(this, timeOfShake));
}

engine::Sequence CameraShake::Shake(engine::Ref<CameraShake> self, float seconds) {
    float remaining = seconds;
    // With 0.05 s and frames of 0.02 s the jolts come at 0.05, 0.03 and 0.01 left, so three in
    // all. A duration of zero still gives one.
    while (remaining >= 0) {
        const engine::Vector3 lo = self->axisShakeMin, hi = self->axisShakeMax;
        const engine::Vector3 offset{engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y),
                                     engine::Random::Range(lo.z, hi.z)};
        self->GetTransform().SetLocalPosition(self->startPos + offset);
        co_await engine::NextFrame();
        remaining -= engine::Time::Delta();
    }
    // The last offset is held for this moment before the object returns to rest.
    co_await engine::Seconds(kSettleSeconds);
    self->GetTransform().SetLocalPosition(self->startPos);
}

void RoofController::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { match::GameManager::cameraModeChanged->Add(this, &RoofController::OnCameraModeChanged); },
        kRoofSubscribeDelay);
}

void RoofController::OnDestroy() {
    match::GameManager::cameraModeChanged->Remove(this, &RoofController::OnCameraModeChanged);
}

void RoofController::OnCameraModeChanged() {
    CameraManager* cameras = CameraManager::Existing();
    if (!cameras) return;
    // Switching the object off does not unsubscribe it; only OnDestroy does, so a later mode
    // change can bring the roof back.
    Object().SetActive(cameras->cameraMode() != CameraMode::TopView);
}

}  // namespace player
