#pragma once
// The cameras behind the menu screens: the menu camera gliding between its viewpoints with a touch
// orbit in the customisation view, the background cameras flying over the maze model, the screen
// fitting (16:9 picture, wider UI on very wide screens) and a free camera for inspecting scenes.

#include <vector>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

namespace match {
class GateController;
}

namespace frontend {

/// The touch orbit of the customisation view: turns the camera's pivot with inertia.
class Orbit_Camera : public engine::Behaviour {
public:
    float xSpeed = 100;
    float ySpeed = 100;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float lerpRate = 2;  ///< how fast the turning dies away
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;  ///< degrees per frame
    float velocityY = 0;

    void Start() override;
    void LateUpdate() override;
    /// Speeds to 0, yaw and pitch from the pivot.
    void ResetAllValues();
    static float ClampAngle(float angle, float min, float max);
};

/// The menu camera: dashboard, customisation, equipment and mission viewpoints.
class UiCameraController : public engine::Behaviour {
public:
    engine::Ref<Orbit_Camera> cameraOrbiter;
    engine::Ref<engine::SceneObject> cameraTouchPad;
    engine::Vector3 characterScreenPosition;
    engine::Ref<engine::Transform> equipmentSelectionPosition;
    engine::Ref<engine::Transform> missionPosition;
    engine::Vector3 startingLocalPosition;  ///< the dashboard view, taken at start
    engine::Vector3 startingLocalRotation;
    engine::Vector3 cameraPivotRotation;

    void Start() override;
    void EnableCameraOrbiter(bool enable);
    void SwitchedToDashboard();
    void SwitchedToCharacterCustomization();
    /// Turns 8 degrees either way for the customisation screen's full-screen toggle.
    void CustomizationUiEnabled(bool enable);
    void SwitchToEquipmentSelection();
    void MainmenuToMission();
    void SwitchToGunselectToMission();
};

/// The menu's background camera: circles the maze model and flies its two paths.
class UIBackgroundCameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> path1ParentTransform;
    engine::Ref<engine::Transform> path2ParentTransform;
    std::vector<engine::Vector3> path1Points;
    std::vector<engine::Vector3> path2Points;
    std::vector<engine::Vector3> bezierPath;  ///< the spline's points of the path being flown
    float speedOfRotation = 0.5f;             ///< degrees per second
    engine::SequenceHandle _rotationAroundMase;
    engine::TweenHandle _bezierPathTween;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartRotationAroundMaze();
    void StopRotationAroundMaze();
    void RunOnBezierPath1();
    void RunOnBezierPath2();

private:
    engine::Sequence RotationAroundMaze();
};

/// The maze scenes' background camera: opens the gate, flies, then circles on the frame scheduler.
class GameplayUIBackgroundCameraController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> path1ParentTransform;
    engine::Ref<engine::Transform> path2ParentTransform;
    std::vector<engine::Vector3> path1Points;
    std::vector<engine::Vector3> path2Points;
    std::vector<engine::Vector3> bezierPath;
    engine::Ref<match::GateController> gateController;

    void Awake() override;
    void OnDestroy() override;
    void StartCameraRun();
    void RunOnBezierPath1();
    void RunOnBezierPath2();

private:
    engine::Sequence RotationAroundMaze();
};

/// Keeps the camera's picture at 16:9 with bars above and below on narrower screens.
class CameraResizer : public engine::Behaviour {
public:
    float keepAspect = 1.7777778f;
    engine::Ref<engine::Camera> camera;

    void Start() override;
};

/// The screen class of the device: wide screens (2:1 and wider) get their own HUD panel positions.
class CanvasResolutions : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<CanvasResolutions>> Instance;

    engine::Ref<engine::CanvasScaler> canvas;
    bool isDeviceBiggerResolution = false;

    void Awake() override;
};

/// A keyboard-driven free camera, switched with F12.
class CameraFly : public engine::Behaviour {
public:
    float flySpeed = 0.5f;
    float accelerationRatio = 1;
    float slowDownRatio = 0.5f;
    engine::Ref<engine::SceneObject> defaultCam;
    engine::Ref<engine::SceneObject> playerObject;
    bool isEnabled = false;

    void Update() override;
    void switchCamera();
};

}  // namespace frontend
