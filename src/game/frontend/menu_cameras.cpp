#include "game/frontend/menu_cameras.h"

namespace frontend {

void Orbit_Camera::Start() {
    // TODO: issue 9 takes yaw and pitch from the pivot.
}

void Orbit_Camera::LateUpdate() {
    // TODO: issue 9 turns the pivot from the touch-pad axes with inertia.
}

void Orbit_Camera::ResetAllValues() {
    // TODO: issue 9 clears the speeds and takes yaw and pitch from the pivot.
}

float Orbit_Camera::ClampAngle(float angle, float min, float max) {
    // TODO: issue 9 wraps by 360 and clamps; until then only clamps.
    return angle < min ? min : (angle > max ? max : angle);
}

void UiCameraController::Start() {
    // TODO: issue 9 remembers the dashboard view and the pivot's rotation.
}

void UiCameraController::EnableCameraOrbiter(bool enable) {
    // TODO: issue 9 switches the orbit and its touch pad.
}

void UiCameraController::SwitchedToDashboard() {
    // TODO: issue 9 glides back to the dashboard view.
}

void UiCameraController::SwitchedToCharacterCustomization() {
    // TODO: issue 9 glides to the customisation view and then switches the orbit on.
}

void UiCameraController::CustomizationUiEnabled(bool enable) {
    // TODO: issue 9 turns the camera 8 degrees and then shows the full-screen button.
}

void UiCameraController::SwitchToEquipmentSelection() {
    // TODO: issue 9 glides to the equipment view.
}

void UiCameraController::MainmenuToMission() {
    // TODO: issue 9 turns to the mission view over 0.5 s.
}

void UiCameraController::SwitchToGunselectToMission() {
    // TODO: issue 9 glides from the weapon screen to the mission view.
}

void UIBackgroundCameraController::Awake() {
    // TODO: issue 9 reads the two paths' points.
}

void UIBackgroundCameraController::OnEnable() {
    // TODO: issue 9 starts circling.
}

void UIBackgroundCameraController::OnDisable() {
    // TODO: issue 9 stops circling.
}

void UIBackgroundCameraController::StartRotationAroundMaze() {
    // TODO: issue 9 restarts RotationAroundMaze.
}

void UIBackgroundCameraController::StopRotationAroundMaze() {
    // TODO: issue 9 stops and forgets the circling.
}

void UIBackgroundCameraController::RunOnBezierPath1() {
    // TODO: issue 9 flies path 1 over 12 s, then circles again.
}

void UIBackgroundCameraController::RunOnBezierPath2() {
    // TODO: issue 9 flies path 2 over 12 s, then circles again.
}

engine::Sequence UIBackgroundCameraController::RotationAroundMaze() {
    // TODO: issue 9 turns about the pivot every frame.
    co_return;
}

void GameplayUIBackgroundCameraController::Awake() {
    // TODO: issue 9 reads the two paths' points.
}

void GameplayUIBackgroundCameraController::OnDestroy() {
    // TODO: issue 9 stops the frame scheduler's sequences.
}

void GameplayUIBackgroundCameraController::StartCameraRun() {
    // TODO: issue 9 opens the gate and flies path 1.
}

void GameplayUIBackgroundCameraController::RunOnBezierPath1() {
    // TODO: issue 9 flies path 1 once, then circles.
}

void GameplayUIBackgroundCameraController::RunOnBezierPath2() {
    // TODO: issue 9 flies path 2, then circles.
}

engine::Sequence GameplayUIBackgroundCameraController::RotationAroundMaze() {
    // TODO: issue 9 turns about the pivot at 4.5 degrees per second.
    co_return;
}

void CameraResizer::Start() {
    // TODO: issue 9 fits the camera's viewport to 16:9.
}

void CameraFly::Update() {
    // TODO: issue 9 moves the fly camera from the keys.
}

void CameraFly::switchCamera() {
    // TODO: issue 9 swaps the fly camera and the default camera.
}

}  // namespace frontend
