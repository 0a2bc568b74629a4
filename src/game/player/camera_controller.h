#pragma once
// CameraController: a camera rig of the local player (first person or behind the avatar), its
// dead effect and the spectated player it follows. SmoothFollow is the follow component a rig
// carries while it spectates.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/top_view_camera_follow.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace player {

class PlayerManager;

/// Keeps its object `distance` behind and `height` above a target, easing its yaw and height
/// towards the target's with the two damping factors; runs after all movement.
class SmoothFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void LateUpdate() override;
};

class CameraController : public foundation::BehaviourBase {
public:
    /// Tag of the dead effect's sequence.
    static constexpr const char* kDeadCamTag = "deadCam";

    engine::Ref<engine::SceneObject> crosshair;
    engine::Ref<engine::SceneObject> crosshairCamera;
    engine::Ref<engine::Camera> playerCamera;
    engine::Ref<engine::Camera> weaponCamera;
    /// The parent's local pose is saved with the rig's and restored with it.
    bool isParentInvolved = false;

    engine::Event<void()> deadCameraEffectCompleted;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void EnableCamera(bool enable);
    void EnableCrossHair(bool enable);
    /// The match controller points the scene's listener at the local player instead.
    void EnableAudioListener(bool enable) {}
    void StartFreeRoaming() {}
    void StopFreeRoaming() {}
    /// Backs away from and orbits `target` for `seconds`, then raises deadCameraEffectCompleted.
    void StartDeadEffect(engine::Transform& target, float seconds);
    /// Follows the camera manager's spectator target (the local player when there is none).
    void ChangeSpectatorCameraTargetPlayer();
    /// Ends the dead effect and spectating and puts the rig back as it was made.
    void OnGameRestart();
    void OnPlayerRespawn() { OnGameRestart(); }

    bool PlayerDead() const { return playerDead; }
    SmoothFollow* Follow() const { return _follow.Get(); }
    PlayerManager* LastSpectatorTarget() const { return _lastSpectatorTarget.Get(); }

private:
    static engine::Sequence DeadEffect(engine::Ref<CameraController> rig, engine::Ref<engine::Transform> target,
                                       float seconds);

    engine::Vector3 _startingLocalPosition;
    engine::Quaternion _startingLocalRotation;
    engine::Vector3 _startingParentLocalPosition;
    engine::Quaternion _startingParentLocalRotation;
    engine::Ref<PlayerManager> _lastSpectatorTarget;
    engine::Ref<SmoothFollow> _follow;
    bool playerDead = false;
};

}  // namespace player
