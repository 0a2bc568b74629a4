/*
 * Both turntables yaw their own object every frame from a horizontal input axis, adding a small
 * stick term scaled by the screen ratio read once at Start.
 */
#include "game/foundation/ui/preview_turntables.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/screen.h"

namespace foundation {

namespace {
constexpr float kStickGain = 1.2f;  ///< degrees per unit of stick, screen ratio and second

void ReadScreen(int& width, int& hight, float& ratio) {
    width = engine::Screen::Width();
    hight = engine::Screen::Height();
    ratio = hight > 0 ? static_cast<float>(width) / static_cast<float>(hight) : 1.f;
}

void Yaw(engine::Transform& t, float degrees) { t.Rotate(engine::Vector3{0, degrees, 0}); }
}  // namespace

void RotationGun::Start() { ReadScreen(width, hight, Ratio); }

void RotationGun::Update() {
    const float dt = engine::Time::Delta();
    const float h = engine::Input::GetAxis("Horizontal");
    // A centred stick counts as positive, which keeps the gun turning. At full stick and a 16:9
    // screen the two yaws add up to 30 + 1.78 * 1.2, about 32.1 degrees per second.
    Yaw(GetTransform(), h >= 0 ? -RSpeed * dt : RSpeed * dt);
    Yaw(GetTransform(), -(h * Ratio * dt * kStickGain));
}

void RotationPlayer::Start() { ReadScreen(width, hight, Ratio); }

void RotationPlayer::Update() {
    const float dt = engine::Time::Delta();
    const float h = engine::Input::GetAxis(horizontalString);
    if (h > 0) Yaw(GetTransform(), -RSpeed * dt);
    if (h < 0) Yaw(GetTransform(), RSpeed * dt);
    cumulativeAxis += h * Ratio * dt * kStickGain;
    // The sum is applied whole each frame, with no further delta time, then damped toward 0; what
    // remains is the coasting after release.
    Yaw(GetTransform(), -cumulativeAxis);
    cumulativeAxis = engine::Mathf::SmoothDamp(cumulativeAxis, 0, areVelocity, kSmoothTime, dt);
}

}  // namespace foundation
