/*
 * Moves a camera rig between three situations: its resting pose, the timed death shot and the
 * trailing view of a spectated player. Awake records the resting pose that OnGameRestart puts
 * back, so nothing may move the rig before Awake. StartDeadEffect launches a tagged sequence,
 * while spectating adds a SmoothFollow component kept in _follow, whose presence also turns on the
 * per-frame check in LateUpdate. OnGameRestart ends both.
 */
#include "game/player/camera_controller.h"

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/foundation/behaviour_extension.h"
#include "game/match/game_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"

namespace player {

namespace {
constexpr float kSpectateHeight = 20;
constexpr float kSpectateHeightDamping = 0.5f;
constexpr float kSpectateRotationDamping = 0.8f;
constexpr float kSpectateDistance = 10;
constexpr float kDeadEffectTweenSeconds = 2;
constexpr float kDeadEffectTweenReach = 4;
constexpr float kLookAboveTarget = 3;
}  // namespace

// --- follow ----------------------------------------------------------------------------------

void SmoothFollow::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    engine::Transform& self = GetTransform();
    const float dt = engine::Time::Delta();
    const float wantedYaw = followed->EulerAngles().y;
    const float wantedHeight = followed->Position().y + height;
    // The blend factor is a rate times the frame time: with rotationDamping 3 and a 0.02 s frame,
    // 6% of the remaining angle is closed. LerpAngle takes the short way round, so 350 to 10
    // degrees turns by 20 and not by 340.
    const float yaw = engine::Mathf::LerpAngle(self.EulerAngles().y, wantedYaw, rotationDamping * dt);
    const float currentHeight = engine::Mathf::Lerp(self.Position().y, wantedHeight, heightDamping * dt);
    // Only the yaw turns the offset, so a target that pitches or rolls does not swing the camera.
    // The distance is applied in full each frame; just yaw and height are eased.
    engine::Vector3 position =
        followed->Position() - engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3::Forward() * distance;
    position.y = currentHeight;
    self.SetPosition(position);
    // Has to follow SetPosition, because the viewing direction depends on where the rig now
    // stands.
    self.LookAt(followed->Position());
}

// --- rig -------------------------------------------------------------------------------------

void CameraController::Awake() {
    engine::Transform& self = myTransform();
    _startingLocalPosition = self.LocalPosition();
    _startingLocalRotation = self.LocalRotation();
    // The flag must be settled before Awake: OnGameRestart reads it again and would otherwise
    // write back a parent pose that was never recorded.
    if (isParentInvolved) {
        if (engine::Transform* parent = self.Parent()) {
            _startingParentLocalPosition = parent->LocalPosition();
            _startingParentLocalRotation = parent->LocalRotation();
        }
    }
}

void CameraController::Start() {
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { match::GameManager::gameRestart->Add(this, &CameraController::OnGameRestart); }, 2);
}

void CameraController::OnDestroy() { match::GameManager::gameRestart->Remove(this, &CameraController::OnGameRestart); }

void CameraController::EnableCamera(bool enable) {
    if (playerCamera) playerCamera->SetEnabled(enable);
    if (weaponCamera) weaponCamera->SetEnabled(enable);
}

void CameraController::EnableCrossHair(bool enable) {
    if (crosshair) crosshair->SetActive(enable);
    if (crosshairCamera) crosshairCamera->SetActive(enable);
}

void CameraController::StartDeadEffect(engine::Transform& target, float seconds) {
    // Owner and tag together are what OnGameRestart passes to KillOwned to stop this sequence
    // early.
    engine::Device::Current().Sequences().Run(DeadEffect(this, &target, seconds), engine::Lifetime::UntilDestroyed,
                                              &Object(), kDeadCamTag);
}

// Static with Ref parameters, so the coroutine frame keeps its own handles instead of a bare this.
// The target is tested each frame because it may vanish during the effect.
engine::Sequence CameraController::DeadEffect(engine::Ref<CameraController> rig, engine::Ref<engine::Transform> target,
                                              float seconds) {
    // Stays set after the effect has finished; OnGameRestart is what clears it.
    rig->playerDead = true;
    const float start = engine::Time::Now();
    engine::Transform& self = rig->myTransform();
    const engine::Vector3 from = self.LocalPosition();
    engine::Tweens& tweens = engine::Tweening();
    tweens.MoveLocal(self, from - self.Forward().Normalized() * kDeadEffectTweenReach, kDeadEffectTweenSeconds)
        .SetEase(engine::Ease::OutQuad);
    tweens.MoveLocal(self, from + self.Up().Normalized() * kDeadEffectTweenReach, kDeadEffectTweenSeconds)
        .SetEase(engine::Ease::OutQuad);
    while (engine::Time::Now() - start < seconds) {
        engine::Transform& moving = rig->myTransform();
        // One unit per second sideways; since LookAt then turns the rig, the next step points
        // elsewhere and the path bends round the target.
        moving.Translate(engine::Vector3::Right() * engine::Time::Delta());
        if (target) moving.LookAt(target->Position() + engine::Vector3::Up() * kLookAboveTarget);
        co_await engine::NextFrame();
    }
    // Even with `seconds` at zero, when the loop is skipped, the event is raised a frame later and
    // not during the start of the effect.
    co_await engine::NextFrame();
    rig->deadCameraEffectCompleted();
}

void CameraController::ChangeSpectatorCameraTargetPlayer() {
    CameraManager* cameras = CameraManager::Existing();
    PlayerManager* spectated = cameras ? cameras->GetSpectatorTarget() : nullptr;
    // With nobody to show, the current follow target and _lastSpectatorTarget stay untouched, and
    // LateUpdate asks again next frame.
    if (!spectated) return;
    _lastSpectatorTarget = spectated;
    engine::Transform& target = spectated->GetTransform();
    // The component is added once and then only retargeted, so switching players never stacks
    // several followers on the rig.
    if (!_follow) {
        SmoothFollow& follow = Object().AddComponent<SmoothFollow>();
        follow.target = &target;
        follow.height = kSpectateHeight;
        follow.heightDamping = kSpectateHeightDamping;
        follow.rotationDamping = kSpectateRotationDamping;
        follow.distance = kSpectateDistance;
        _follow = &follow;
    } else {
        _follow->target = &target;
    }
    engine::Transform& self = myTransform();
    // Starts the view 3 above and 1.5 behind the player, so the easing does not begin from the
    // previous player's place. SmoothFollow then takes distance 10 at once and climbs gradually
    // towards height 20.
    self.SetPosition(target.Position() + engine::Vector3::Up() * kLookAboveTarget - target.Forward() * 1.5f);
    self.SetForward(target.Forward());
}

void CameraController::LateUpdate() {
    // A spectated player who left the match is watched no more: back to whoever is left.
    if (!_follow) return;
    PlayerManager* watched = _lastSpectatorTarget.Get();
    if (!watched || !CameraManager::IsPlayerInMatch(*watched)) ChangeSpectatorCameraTargetPlayer();
}

void CameraController::OnGameRestart() {
    playerDead = false;
    if (_follow) engine::DestroyImmediate(*_follow.Get());
    _follow = nullptr;
    // Stopped before the pose is restored, or its next step would move the rig again. A sequence
    // killed here does not reach deadCameraEffectCompleted.
    engine::Device::Current().Sequences().KillOwned(Object(), kDeadCamTag);
    engine::Transform& self = myTransform();
    self.SetLocalPosition(_startingLocalPosition);
    self.SetLocalRotation(_startingLocalRotation);
    if (isParentInvolved) {
        if (engine::Transform* parent = self.Parent()) {
            parent->SetLocalPosition(_startingParentLocalPosition);
            parent->SetLocalRotation(_startingParentLocalRotation);
        }
    }
    _lastSpectatorTarget = nullptr;
}

}  // namespace player
