#pragma once
// Look and turning. The look control's horizontal axis turns the whole avatar (PlayerRotation on
// the root) and its vertical axis tilts the vertical aim pivot (PlayerVerticalRotation); an enemy
// under the cross-hair pulls the heading towards it. Bots are turned through ApplyRotation. The
// other components serve other control schemes: a yaw controller with an optional turn towards a
// target (PlayerRotator), pointer-drag yaw (MouseLookCustom) and desktop pitch and yaw by pointer
// axes with a recoil kick (camerarotate, playerrotate).

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class Transform;
}

namespace player {

class PlayerManager;
class PlayerVerticalRotation;

/// The look sensitivity of the saved settings (4 when there is no progress owner).
float LookSensitivity();

class PlayerRotation : public foundation::BehaviourBase {
public:
    float speed = 10;
    float speedOfAttraction = 10;
    float rotationMultiplier = 1;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<PlayerVerticalRotation> playerVerticalRotation;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    /// Turns the avatar towards itself turned by `yaw` degrees about the vertical, by the fraction
    /// 5 x the frame time; the bots' aiming calls it.
    void ApplyRotation(float yaw);
    /// Turns the avatar to `rotation` at once, with no easing towards the heading it had.
    void Face(engine::Quaternion rotation);
    /// The enemy under the cross-hair, or none when it left.
    void SetTargetPlayer(engine::Transform* target) { _targetPlayer = target; }

    engine::Quaternion TargetRotation() const { return _targetLocalRotation; }

private:
    float _yRot = 0;
    float _deltaTime = 0;
    engine::Quaternion _targetLocalRotation;
    engine::Quaternion _currentLocalRotation;
    engine::Vector3 _targetPosition;
    engine::Vector3 _localPlayerPosition;
    engine::Ref<engine::Transform> _targetPlayer;
};

class PlayerVerticalRotation : public foundation::BehaviourBase {
public:
    float speed = 10;
    float speedOfAttraction = 10;  ///< kept for the template; nothing reads it
    float rotationMultiplier = 1;
    float maxVerticalLimit = 80;
    float minVerticalLimit = -80;

    void OnEnable() override;
    void Start() override;

    /// One pitch step from the look control; PlayerRotation calls it each frame.
    void LateStepCall(engine::Transform* unused = nullptr);
    /// Pitches by `pitchChange` degrees (positive looks up) within one degree past the limits and
    /// eases the pivot towards it by `factor`.
    void ApplyRotation(float pitchChange, float factor);

    float CummulativeAngle() const { return _cummulativeAngle; }

private:
    float _cummulativeAngle = 0;
    float _deltaTime = 0;
    float _xRot = 0;
    engine::Quaternion _targetLocalRotation;
    engine::Quaternion _currentLocalRotation;
};

class PlayerRotator : public engine::Behaviour {
public:
    float speed = 10;
    float speedTowardsPlayer = 20;
    float rotationMultiplier = 1;
    bool smoothRotation = false;
    float rotationSpeedDecrementfactor = 1;
    bool rotateTowardsPlayer = false;
    bool rotationReversed = false;

    void Awake() override;
    void LateUpdate() override;

    void RotateTowardsTarget(engine::Transform& target);
    /// Writes the smoothed rotation to the local rotation.
    void ApplyRotation();
    void GiveRotationControl(bool control) { _applyRotationFromHere = control; }
    void AllowUpdateFromLateStep(bool allow) { _allowUpdateFromLateStep = allow; }

private:
    void Rotate(engine::Quaternion goal, float smoothingSpeed, bool spherical);

    bool _applyRotationFromHere = false;
    bool _allowUpdateFromLateStep = true;
    engine::Quaternion _targetLocalRotation;
    engine::Quaternion _currentLocalRotation;
    engine::Quaternion _tempRotation;
    engine::Quaternion _lookRotation;
    engine::Vector3 _targetPosition;
    engine::Vector3 _localPlayerPosition;
    float yRot = 0;
    float _deltaTime = 0;
    engine::Ref<PlayerManager> _playerManager;
    engine::Ref<engine::Transform> myTransform;
};

/// Turns its object about the world vertical while the primary pointer button is held.
class MouseLookCustom : public engine::Behaviour {
public:
    float _sensitivity = 1;
    void Update() override;
};

/// Desktop pitch by the pointer, with the recoil kick of the weapon scripts; Escape frees the
/// pointer while held.
class camerarotate : public engine::Behaviour {
public:
    float sensitivityY = 6;
    float minimumY = -70;
    float maximumY = 70;
    float rotationY = 0;
    float aimSens = 2;
    float normalSens = 6;
    float speed = 1;
    float smooth = 0.5f;
    bool stop = false;

    void Update() override;
    void OnDisable() override;
    /// Kicks the view up by frame time x recoil x 20.
    void dorecoil(float recoil);
};

/// Desktop yaw by the pointer.
class playerrotate : public engine::Behaviour {
public:
    float sensitivityX = 6;
    float aimSens = 2;
    float normalSens = 6;
    float rotationX = 0;
    float speed = 1;
    float smooth = 0.5f;

    void Update() override;
};

/// Placed on some templates; does nothing.
class PlayerRotateCustom : public engine::Behaviour {};

}  // namespace player
