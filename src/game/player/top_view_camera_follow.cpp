/*
 * Moves a top-down camera every LateUpdate in one of three ways, tried in order: the navigation
 * axes pan it, else it glides after the target, else the dead player's controls pan and turn it.
 * Panning and following damp through the same _velocity, so speed carries over when one takes over
 * from the other. Start launches a sequence that waits for the match and then subscribes to its
 * restart event, which ends spectating. The spectator flag, the spectated player and the target
 * are changed together, because LateUpdate reads all three.
 */
#include "game/player/top_view_camera_follow.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/core/sequence.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/foundation/constants.h"
#include "game/foundation/fast_implementations.h"
#include "game/foundation/utility.h"
#include "game/match/game_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"

namespace player {

namespace {
namespace Fast = foundation::FastImplementations;

// Pan moves against its input, so the negative factor makes the camera travel the way the stick
// points. With navigationSpeed 2 the speed passed is 2 * -6 = -12.
constexpr float kDeadPanFactor = -6;
// Panning eases longer than following: 0.3 * 2.5 = 0.75 seconds with the default smooth time.
constexpr float kPanSmoothFactor = 2.5f;
constexpr float kFollowHeightTolerance = 0.01f;

PlayerManager* LocalPlayer() {
    match::GameManager* game = match::GameManager::Instance.Get().Get();
    return game ? game->LocalPlayer() : nullptr;
}
}  // namespace

void TopViewCameraFollow::Start() {
    engine::Transform& self = myTransform();
    _targetPos = self.Position();
    _targetEulerAngles = self.EulerAngles();
    if (CameraManager* cameras = CameraManager::Existing()) {
        if (camera2D) camera2D->orthographicSize = cameras->orthographicSizeOf2DCam;
    }
    engine::Device::Current().Sequences().Run(SubscribeWhenMatchExists(this), engine::Lifetime::UntilDestroyed, this);
}

engine::Sequence TopViewCameraFollow::SubscribeWhenMatchExists(engine::Ref<TopViewCameraFollow> self) {
    while (!match::GameManager::Instance.Get().Get()) co_await engine::Frames(2);
    // The component may have been destroyed during the wait, so the reference is tested before
    // anything is subscribed.
    if (!self) co_return;
    match::GameManager::gameRestart->Add(self.Get(), &TopViewCameraFollow::GameRestart);
    self->_subscribed = true;
}

void TopViewCameraFollow::OnDestroy() {
    // The wait may have been cut short before a match existed; the flag limits the removal to a
    // handler that was really added.
    if (_subscribed) match::GameManager::gameRestart->Remove(this, &TopViewCameraFollow::GameRestart);
}

void TopViewCameraFollow::EnableCamera(bool enable) {
    // Without a camera nothing changes, not even this component's own enabled state.
    if (!camera2D) return;
    camera2D->SetEnabled(enable);
    SetEnabled(enable);
    camera2D->Object().SetActive(enable);
}

void TopViewCameraFollow::AddLayerMaskToCamera(std::string_view layerName) {
    if (!camera2D) return;
    camera2D->cullingMask = static_cast<std::uint32_t>(
        foundation::Utility::AddLayerToMask(static_cast<int>(camera2D->cullingMask), layerName));
}

void TopViewCameraFollow::RemoveLayerMaskFromCamera(std::string_view layerName) {
    if (!camera2D) return;
    camera2D->cullingMask = static_cast<std::uint32_t>(
        foundation::Utility::RemoveLayerFromMask(static_cast<int>(camera2D->cullingMask), layerName));
}

void TopViewCameraFollow::SetOrthographicSize(float size) {
    if (camera2D) camera2D->orthographicSize = size;
}

void TopViewCameraFollow::ChangeSpectatorCameraTargetPlayer() {
    CameraManager* cameras = CameraManager::Existing();
    PlayerManager* spectated = cameras ? cameras->GetSpectatorTarget() : nullptr;
    // With nobody to watch, the old target and mode stay as they are; in spectator mode LateUpdate
    // asks again next frame.
    if (!spectated) return;
    _isSpectatorMode = true;
    _spectatedPlayer = spectated;
    target = &spectated->GetTransform();
    engine::Transform& self = myTransform();
    const engine::Vector3 over = spectated->GetTransform().Position();
    // Jumps in x and z only and keeps the camera's own height.
    self.SetPosition({over.x, self.Position().y, over.z});
}

void TopViewCameraFollow::OnPlayerRespawn() {
    _isSpectatorMode = false;
    _spectatedPlayer = nullptr;
    PlayerManager* local = LocalPlayer();
    // A null target is allowed: LateUpdate then leaves the camera still instead of following.
    target = local ? &local->GetTransform() : nullptr;
}

void TopViewCameraFollow::Pan(float horizontal, float vertical, float speed) {
    engine::Transform& self = myTransform();
    const float f = foundation::Constants::InputScaleFactor();
    // The offset runs along the camera's own right and up axes, so panning matches the screen
    // however the view is turned. Input 1 at speed 2 and scale 1 aims 2 units to the left, and
    // damping covers only part of that in a frame.
    const engine::Vector3 offset = -(self.Right() * horizontal * f * speed) - (self.Up() * vertical * f * speed);
    self.SetPosition(
        Fast::SmoothDamp(self.Position(), self.Position() + offset, _velocity, positionSmoothTime * kPanSmoothFactor));
}

void TopViewCameraFollow::LateUpdate() {
    if (_isNavigationTurnedOn) {
        Pan(engine::Input::GetAxis("CnCamNavHorizontal"), engine::Input::GetAxis("CnCamNavVertical"), navigationSpeed);
        return;
    }
    // The spectated player left the match: watch whoever the camera manager offers now.
    if (_isSpectatorMode) {
        PlayerManager* watched = _spectatedPlayer.Get();
        // Done before target is read below, so a replacement is followed in this same frame.
        if (!watched || !CameraManager::IsPlayerInMatch(*watched)) ChangeSpectatorCameraTargetPlayer();
    }
    engine::Transform& self = myTransform();
    const float dt = engine::Time::Delta();
    PlayerManager* local = LocalPlayer();
    if ((local && local->IsAlive()) || _isSpectatorMode) {
        CameraManager* cameras = CameraManager::Existing();
        engine::Transform* followed = target.Get();
        // Returns rather than falling through, so a living player's or spectator's input never
        // reaches the dead player's panning below.
        if (!followed || !cameras || cameras->cameraMode() != CameraMode::TopView) return;
        const engine::Vector3 position = self.Position();
        const engine::Vector3 goal = followed->Position();
        if (std::fabs(goal.y - position.y) > kFollowHeightTolerance) {
            self.SetPosition(Fast::SmoothDamp(position, {goal.x, position.y, goal.z}, _velocity, positionSmoothTime));
        }
        const engine::Quaternion rotation = self.Rotation();
        // The extra rotation carries the camera's up axis onto the player's facing. Only the y
        // angle of the eased result is used, so the tilt stays fixed. At 0.02 seconds a frame and
        // speed 1, the step is 2% of the way.
        _targetRotation = engine::Quaternion::FromToRotation(self.Up(), followed->Forward()) * rotation;
        const engine::Vector3 turned =
            engine::Quaternion::Slerp(rotation, _targetRotation, dt * rotationSpeed).EulerAngles();
        const engine::Vector3 angles = self.EulerAngles();
        self.SetEulerAngles({angles.x, turned.y, angles.z});
        return;
    }
    Pan(engine::Input::GetAxis("CnHorizontal"), engine::Input::GetAxis("CnVertical"), navigationSpeed * kDeadPanFactor);
    // The goal is rebuilt from the current angles each frame, so look input does not pile up and
    // the turn stops when the control is released.
    _targetEulerAngles = self.EulerAngles();
    _targetEulerAngles.y += engine::Input::GetAxis("CnHorizontal1") * foundation::Constants::InputScaleFactor();
    self.SetRotation(
        engine::Quaternion::Slerp(self.Rotation(), engine::Quaternion::Euler(_targetEulerAngles), dt * rotationSpeed));
}

}  // namespace player
