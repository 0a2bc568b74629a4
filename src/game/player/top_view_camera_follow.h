#pragma once
// TopViewCameraFollow: the match scene's orthographic camera above the maze. In the top-view mode
// it glides after the local player (or the spectated player while the local player is dead) and
// turns so that up on the screen is where that player faces; a dead player who spectates nobody
// pans it with the movement stick and turns it with the look control; in navigation mode the
// camera-navigation pad pans it.

#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace player {

class PlayerManager;

class TopViewCameraFollow : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Transform> target;
    float positionSmoothTime = 0.3f;
    float rotationSpeed = 1;
    engine::Ref<engine::Camera> camera2D;
    float navigationSpeed = 2;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The followed avatar (the match controller points it at the local player in top view).
    void SetTarget(engine::Transform* followed) { target = followed; }
    /// The camera, this component and the camera's object on or off.
    void EnableCamera(bool enable);
    void AddLayerMaskToCamera(std::string_view layerName);
    void RemoveLayerMaskFromCamera(std::string_view layerName);
    void SetOrthographicSize(float size);
    void EnableNavigation(bool enable) { _isNavigationTurnedOn = enable; }
    bool IsCameraInNavigationMode() const { return _isNavigationTurnedOn; }
    /// Jumps over the camera manager's spectator target and follows it.
    void ChangeSpectatorCameraTargetPlayer();
    /// Leaves spectator mode and follows the local player again.
    void OnPlayerRespawn();
    void GameRestart() { OnPlayerRespawn(); }

    bool IsSpectatorMode() const { return _isSpectatorMode; }

private:
    engine::Sequence SubscribeWhenMatchExists(engine::Ref<TopViewCameraFollow> self);
    void Pan(float horizontal, float vertical, float speed);

    engine::Vector3 _velocity;
    bool _isNavigationTurnedOn = false;
    bool _isSpectatorMode = false;
    bool _subscribed = false;
    engine::Vector3 _targetPos;
    engine::Vector3 _targetEulerAngles;
    engine::Quaternion _targetRotation;
    engine::Ref<PlayerManager> _spectatedPlayer;
};

}  // namespace player
