#pragma once
// Two small aiming aids. IKTargetSetter points the third-person character's aim solver at the bone
// and the target of the weapon in hand: the akimbo pistols, the shield, the bow and the grenade
// thrower switch its aim transform, target and axes when they aim, guard or throw.
// ScaleRelativeToCamera keeps an object's size on screen the same at any distance, by scaling it
// with its distance in front of the local player's view camera, once a second.

#include "engine/anim/aim_ik.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace weapons {

class IKTargetSetter : public engine::Behaviour {
public:
    engine::Ref<engine::AimIK> aimIk;
    engine::Ref<engine::Transform> aimTransform;  ///< the default bone that aims
    engine::Ref<engine::Transform> aimTarget;     ///< the default target
    /// Put the defaults on the solver whenever the component is enabled.
    bool isAutomaticSettingAllowed = true;

    void Awake() override { _myTransform = &GetTransform(); }
    void OnEnable() override;
    /// The solver aims at a world point: it follows the current target before it solves.
    void Update() override;

    engine::Transform* GetCurrentAimTransform() const;
    engine::Transform* GetCurrentAImTarget() const { return _currentTarget.Get(); }
    /// The defaults, each set only when it differs, the solver run once after each change.
    void SetAimIKParameters();
    void SetAimTransform(engine::Transform* transform);
    void SetAimTarget(engine::Transform* target);
    /// Adds to the solver's aim axis.
    void SetAimAxis(engine::Vector3 delta);
    void AssignAimAxis(engine::Vector3 axis);
    void AssignPoleAxis(engine::Vector3 axis);
    void SetPoleWeight(float weight);

private:
    void Solve();

    engine::Ref<engine::Transform> _myTransform;
    engine::Ref<engine::Transform> _currentTarget;
};

class ScaleRelativeToCamera : public engine::Behaviour {
public:
    float objectScale = 1;  ///< extra factor
    engine::Vector3 initialScale;
    engine::Ref<engine::Transform> cam;
    bool _isCameraSet = false;
    engine::Vector3 planeNormal;
    float planeDistance = 0;
    engine::Vector3 camForward;
    float dist = 0;  ///< signed distance in front of the camera plane at the last evaluation

    void Start() override;
    /// The local player's aim-laser camera, once the match has a local player.
    void SetCurrentCamera();
    static float GetDistanceToPoint(engine::Vector3 normal, float distance, engine::Vector3 point);

private:
    engine::Sequence Rescale();
};

}  // namespace weapons
