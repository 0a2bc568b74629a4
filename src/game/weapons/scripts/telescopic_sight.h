#pragma once
// The telescopic sight of a first-person gun: one sight object shown while aiming (with its own
// camera) and an idle one otherwise. genericShooter and the sniper rifle switch it each frame.

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace weapons {

/// Aiming shows `scope` (when present and hidden), hides `scopeIdle` and turns the sight's camera
/// on; not aiming shows `scopeIdle` (when present and hidden), hides `scope` and turns the camera
/// off. A missing camera is skipped.
void SwitchTelescopicSight(bool aiming, engine::SceneObject* scope, engine::SceneObject* scopeIdle,
                           engine::Camera* scopeCamera);

}  // namespace weapons
