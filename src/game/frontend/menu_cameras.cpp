/*
 * Moves the cameras behind the menu and the maze scenes. The menu camera hangs under a pivot:
 * UiCameraController glides both between set poses, and Orbit_Camera turns its own parent from
 * touch input once a glide has finished. The two background cameras circle a pivot or fly a
 * 12-second spline, and the end of a flight starts the circling again. The menu variant circles in
 * a coroutine of its own, the maze variant on the frame scheduler. Callbacks that touch a camera
 * hold a Ref and test it, since the object may be gone by then.
 */
#include "game/frontend/menu_cameras.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/foundation/constants.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/level/gate_controller.h"

namespace frontend {

namespace {

/// Seconds of every glide of the menu camera unless stated.
constexpr float kGlide = 1;
constexpr float kMissionTurn = 0.5f;
/// Degrees the customisation screen's full-screen toggle turns the camera.
constexpr float kCustomizationTurn = 8;
/// Seconds of each background flight.
constexpr float kFlightTime = 12;
/// Degrees per second the background camera turns during flight 1 and flight 2.
constexpr float kFlight1Turn = 2;
// Over a whole 12-second flight the two rates add up to about 24 and 78 degrees.
constexpr float kFlight2Turn = 6.5f;
/// How fast the circling camera's forward leans towards the pivot (per second).
constexpr float kLookLean = 0.0007f;
/// Degrees per second of the maze scenes' circling.
constexpr float kGameplayCircling = 4.5f;
// A positive angle about this axis turns the opposite way from the same angle about up.
constexpr engine::Vector3 kDown{0, -1, 0};

engine::Tweens& Tweens() { return engine::Device::Current().Tweening(); }

/// Turns `t` to the world rotation `to` over `duration`.
void RotateWorld(engine::Transform& t, engine::Quaternion to, float duration) {
    engine::Ref<engine::Transform> target(t);
    // Taken once, before the tween starts. Blending from the current rotation at each step would
    // compound the turn and make it uneven.
    const engine::Quaternion from = t.Rotation();
    Tweens().Value(t, 0, 1, duration, [target, from, to](float k) {
        if (target) target->SetRotation(engine::Quaternion::Slerp(from, to, k));
    });
}

/// The world positions of a parent's children, in child order.
std::vector<engine::Vector3> ChildPositions(const engine::Ref<engine::Transform>& parent) {
    std::vector<engine::Vector3> points;
    if (!parent) return points;
    // Copies the positions, so moving the path's children later does not change a path already
    // read.
    for (int i = 0; i < parent->ChildCount(); ++i) points.push_back(parent->GetChild(i).Position());
    return points;
}

/// One circling step: the pivot turns about its down axis and the camera's forward leans towards it.
void CircleStep(engine::Transform& camera, float degrees) {
    engine::Transform* pivot = camera.Parent();
    // The camera has to be a child of the pivot, because turning the pivot is what carries it
    // round; without a parent the step does nothing.
    if (!pivot) return;
    pivot->Rotate(kDown, degrees);
    // Not normalised, so distance counts. At 60 frames a second the weight is about 0.0167 *
    // 0.0007 = 0.0000117, and a pivot 100 units away adds roughly 0.0012 to the forward vector in
    // a frame.
    const engine::Vector3 towards = pivot->Position() - camera.Position();
    camera.SetForward(engine::Vector3::Lerp(camera.Forward(), towards, engine::Time::Delta() * kLookLean));
}

/// The gameplay variant's circling runs on the frame scheduler and ends with no object.
engine::Sequence GameplayCircling(engine::Ref<engine::Transform> camera) {
    // No component owns this loop, so the reference is what ends it: it is tested again after each
    // wait, before the camera is used.
    while (camera) {
        CircleStep(*camera, engine::Time::Delta() * kGameplayCircling);
        co_await engine::NextFrame();
    }
}

}  // namespace

// --- the touch orbit ---------------------------------------------------------------------------

void Orbit_Camera::Start() { ResetAllValues(); }

// Input feeds a velocity and the velocity feeds the angles, so the view glides on after the finger
// lifts. Yaw has no limits, pitch is held between yMinLimit and yMaxLimit. The pivot's rotation is
// written whole each frame, which overrides anything else turning it meanwhile.
void Orbit_Camera::LateUpdate() {
    engine::Transform* pivot = Object().GetTransform().Parent();
    if (!pivot) return;
    const float dt = engine::Time::Delta();
    const float scale = foundation::Constants::InputScaleFactor();
    velocityX += engine::Input::GetAxis(foundation::Constants::CnCamNavHorizontalInputString) * xSpeed * dt * scale;
    velocityY += engine::Input::GetAxis(foundation::Constants::CnCamNavVerticalInputString) * ySpeed * dt * scale;
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis + velocityY, yMinLimit, yMaxLimit);
    pivot->SetRotation(engine::Quaternion::Euler(rotationXAxis, rotationYAxis, 0));
    // The cap at 1 keeps a long frame from reversing the velocity. With a lerpRate of 5, a dt of
    // 0.02 gives k = 0.1 and takes a tenth of the speed; a dt of 0.5 would give 2.5 and swing the
    // view backwards.
    const float k = std::min(1.f, dt * lerpRate);
    velocityX -= velocityX * k;
    velocityY -= velocityY * k;
}

// Adopts the pivot's present angles and drops leftover speed. Without this, the next LateUpdate
// would snap the pivot back to the angles of the last orbit.
void Orbit_Camera::ResetAllValues() {
    velocityX = velocityY = 0;
    engine::Transform* pivot = Object().GetTransform().Parent();
    if (!pivot) return;
    const engine::Vector3 angles = pivot->EulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
}

float Orbit_Camera::ClampAngle(float angle, float min, float max) {
    // Corrects by one full turn at most and then applies the limits. With limits of -20 and 80,
    // 365 becomes 5 and stays, while 100 becomes 80.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return angle < min ? min : (angle > max ? max : angle);
}

// --- the menu camera ---------------------------------------------------------------------------

void UiCameraController::Start() {
    engine::Transform& t = Object().GetTransform();
    // These poses are the targets of the later glides home, so they must be read before any glide
    // moves the camera.
    startingLocalPosition = t.LocalPosition();
    startingLocalRotation = t.LocalEulerAngles();
    if (engine::Transform* pivot = t.Parent()) cameraPivotRotation = pivot->LocalEulerAngles();
}

void UiCameraController::EnableCameraOrbiter(bool enable) {
    // The orbit and its touch pad switch together, so the pad does not stay on screen with nothing
    // to steer.
    if (cameraOrbiter) cameraOrbiter->SetEnabled(enable);
    if (cameraTouchPad) cameraTouchPad->SetActive(enable);
}

void UiCameraController::SwitchedToDashboard() {
    // The orbit goes off first, because its LateUpdate would write over the pivot's tween. Camera
    // and pivot both glide home, as either may have been turned.
    EnableCameraOrbiter(false);
    engine::Transform& t = Object().GetTransform();
    if (engine::Transform* pivot = t.Parent()) Tweens().RotateLocal(*pivot, cameraPivotRotation, kGlide);
    Tweens().MoveLocal(t, startingLocalPosition, kGlide);
    Tweens().RotateLocal(t, startingLocalRotation, kGlide);
}

void UiCameraController::SwitchedToCharacterCustomization() {
    engine::Transform& t = Object().GetTransform();
    Tweens().MoveLocal(t, characterScreenPosition, kGlide);
    engine::Transform* pivot = t.Parent();
    engine::Ref<UiCameraController> self(*this);
    // Runs once the pivot has come to rest, so ResetAllValues reads the final angles and the orbit
    // takes over without a jump. With no pivot there is nothing to wait for, and it runs at once.
    auto orbitOn = [self] {
        if (!self) return;
        self->EnableCameraOrbiter(true);
        if (self->cameraOrbiter) self->cameraOrbiter->ResetAllValues();
    };
    if (pivot)
        Tweens().RotateLocal(*pivot, cameraPivotRotation, kGlide).OnComplete(orbitOn);
    else
        orbitOn();
}

// Turns relative to the present pose, 8 degrees one way and 8 back, so calls should alternate:
// enabling twice would leave the camera 16 degrees off.
void UiCameraController::CustomizationUiEnabled(bool enable) {
    Tweens()
        .RotateAround(Object().GetTransform(), engine::Vector3::Up(), enable ? kCustomizationTurn : -kCustomizationTurn,
                      kGlide)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([] {
            // The screen is looked up when the turn ends, and the button appears only then,
            // whichever way the camera turned.
            MainMenuManager* hub = MainMenuManager::Instance.Get().Get();
            economy::PlayerCustomization* screen = hub ? hub->playerCustomization.Get() : nullptr;
            if (screen && screen->fullScreenButton) screen->fullScreenButton->Object().SetActive(true);
        });
}

void UiCameraController::SwitchToEquipmentSelection() {
    if (!equipmentSelectionPosition) return;
    engine::Transform& t = Object().GetTransform();
    // The target is a pose in world space, hence Move and RotateWorld instead of the local tweens.
    // Equal durations let position and rotation arrive together.
    Tweens().Move(t, equipmentSelectionPosition->Position(), kGlide);
    RotateWorld(t, equipmentSelectionPosition->Rotation(), kGlide);
}

void UiCameraController::MainmenuToMission() {
    if (!missionPosition) return;
    Tweens().RotateLocal(Object().GetTransform(), missionPosition->EulerAngles(), kMissionTurn);
}

void UiCameraController::SwitchToGunselectToMission() {
    EnableCameraOrbiter(false);
    engine::Transform& t = Object().GetTransform();
    if (engine::Transform* pivot = t.Parent()) Tweens().RotateLocal(*pivot, cameraPivotRotation, kGlide);
    Tweens().MoveLocal(t, startingLocalPosition, kGlide);
    if (missionPosition) Tweens().RotateLocal(t, missionPosition->EulerAngles(), kGlide);
}

// --- the menu's background camera ----------------------------------------------------------------

void UIBackgroundCameraController::Awake() {
    path1Points = ChildPositions(path1ParentTransform);
    path2Points = ChildPositions(path2ParentTransform);
    // Gives the first flight its points before anything asks for it.
    bezierPath = path1Points;
}

void UIBackgroundCameraController::OnEnable() { StartRotationAroundMaze(); }

void UIBackgroundCameraController::OnDisable() { StopRotationAroundMaze(); }

void UIBackgroundCameraController::StartRotationAroundMaze() {
    // Ending the previous coroutine keeps a single loop alive; two would circle at double speed.
    StopCoroutine(_rotationAroundMase);
    _rotationAroundMase = StartCoroutine(RotationAroundMaze());
}

void UIBackgroundCameraController::StopRotationAroundMaze() {
    StopCoroutine(_rotationAroundMase);
    _rotationAroundMase = {};
}

void UIBackgroundCameraController::RunOnBezierPath1() {
    // Two flights at once would both set the camera's position, so the earlier one is cancelled.
    _bezierPathTween.Cancel();
    engine::Transform& t = Object().GetTransform();
    engine::Ref<UIBackgroundCameraController> self(*this);
    _bezierPathTween = Tweens()
                           .MoveSpline(t, bezierPath, kFlightTime)
                           .OnUpdate([self](float) {
                               if (self)
                                   self->Object().GetTransform().Rotate(kDown, kFlight1Turn * engine::Time::Delta());
                           })
                           .OnComplete([self] {
                               // A flight that ends while the object is inactive starts no loop;
                               // OnEnable does that when the object is shown again.
                               if (self && self->Object().ActiveInHierarchy()) self->StartRotationAroundMaze();
                           });
}

void UIBackgroundCameraController::RunOnBezierPath2() {
    bezierPath = path2Points;
    engine::Transform& t = Object().GetTransform();
    engine::Ref<UIBackgroundCameraController> self(*this);
    Tweens()
        .MoveSpline(t, bezierPath, kFlightTime)
        .OnUpdate([self](float) {
            if (self) self->Object().GetTransform().Rotate(kDown, kFlight2Turn * engine::Time::Delta());
        })
        .OnComplete([self] {
            if (!self) return;
            engine::Transform& camera = self->Object().GetTransform();
            // The flight leaves the camera turned away from the pivot. It is aimed afresh here
            // because the lean in CircleStep is far too weak to bring it round soon.
            if (engine::Transform* pivot = camera.Parent()) camera.LookAt(pivot->Position());
            self->StartRotationAroundMaze();
        });
}

engine::Sequence UIBackgroundCameraController::RotationAroundMaze() {
    // Has no exit of its own; StopRotationAroundMaze ends it, also when the object is disabled.
    for (;;) {
        CircleStep(Object().GetTransform(), engine::Time::Delta() * speedOfRotation);
        co_await engine::NextFrame();
    }
}

// --- the maze scenes' background camera ----------------------------------------------------------

void GameplayUIBackgroundCameraController::Awake() {
    myTransform = &Object().GetTransform();
    // Unlike the menu variant, bezierPath is not filled here, because RunOnBezierPath1 takes an
    // empty path to mean that no flight has begun.
    path1Points = ChildPositions(path1ParentTransform);
    path2Points = ChildPositions(path2ParentTransform);
}

void GameplayUIBackgroundCameraController::OnDestroy() {
    // As the scene binding expects: every frame-scheduler sequence ends with this camera.
    engine::Device::Current().Sequences().KillAll();
}

void GameplayUIBackgroundCameraController::StartCameraRun() {
    if (gateController) gateController->OpenGate();
    RunOnBezierPath1();
}

void GameplayUIBackgroundCameraController::RunOnBezierPath1() {
    // Keeps repeated calls from stacking a second flight on the first. Flight 2 fills the path as
    // well, so flight 1 cannot follow it.
    if (!bezierPath.empty()) return;
    bezierPath = path1Points;
    // The callbacks hold the transform and not the controller, since the transform is all that the
    // turning and the circling need.
    engine::Ref<engine::Transform> camera(Object().GetTransform());
    Tweens()
        .MoveSpline(*camera, bezierPath, kFlightTime)
        .OnUpdate([camera](float) {
            if (camera) camera->Rotate(kDown, kFlight1Turn * engine::Time::Delta());
        })
        .OnComplete([camera] { engine::Device::Current().Sequences().Run(GameplayCircling(camera)); });
}

void GameplayUIBackgroundCameraController::RunOnBezierPath2() {
    bezierPath = path2Points;
    engine::Ref<engine::Transform> camera(Object().GetTransform());
    Tweens()
        .MoveSpline(*camera, bezierPath, kFlightTime)
        .OnUpdate([camera](float) {
            if (camera) camera->Rotate(kDown, kFlight2Turn * engine::Time::Delta());
        })
        .OnComplete([camera] {
            if (!camera) return;
            if (engine::Transform* pivot = camera->Parent()) camera->LookAt(pivot->Position());
            engine::Device::Current().Sequences().Run(GameplayCircling(camera));
        });
}

engine::Sequence GameplayUIBackgroundCameraController::RotationAroundMaze() {
    // Only hands the sequence back; the caller has to give it to a scheduler.
    return GameplayCircling(engine::Ref<engine::Transform>(Object().GetTransform()));
}

// --- screen fitting and the fly camera -----------------------------------------------------------

void CameraResizer::Start() {
    // A camera assigned to the component wins over the one on its own object.
    engine::Camera* target = camera ? camera.Get() : Object().GetComponent<engine::Camera>();
    const float height = static_cast<float>(engine::Screen::Height());
    // The height is tested because it is the divisor below.
    if (!target || height <= 0) return;
    // The share of the height left free, split evenly above and below. On a 1200 by 1000 screen
    // with a keepAspect of 1.6, 1.2 / 1.6 is 0.75, so r is 0.25 and the view starts at 0.125 and
    // is 0.75 high. A matching aspect gives 0 and fills the screen.
    const float r = 1 - (static_cast<float>(engine::Screen::Width()) / height) / keepAspect;
    target->SetRect({0, r / 2, 1, 1 - r});
}

void CameraFly::Update() {
    using engine::Input::GetKey;
    using engine::Input::GetKeyDown;
    using engine::Input::GetKeyUp;
    // Each press multiplies the speed and its release divides by the same ratio, which restores
    // it. Shift and Control combine: ratios of 2 and 0.5 held together cancel out.
    if (GetKeyDown("LeftShift") || GetKeyDown("RightShift")) flySpeed *= accelerationRatio;
    if (GetKeyUp("LeftShift") || GetKeyUp("RightShift")) flySpeed /= accelerationRatio;
    if (GetKeyDown("LeftControl") || GetKeyDown("RightControl")) flySpeed *= slowDownRatio;
    if (GetKeyUp("LeftControl") || GetKeyUp("RightControl")) flySpeed /= slowDownRatio;
    engine::Transform& self = Object().GetTransform();
    // Directions come from defaultCam's view and not from this object's, so without defaultCam the
    // movement keys do nothing.
    if (defaultCam) {
        const engine::Transform& view = defaultCam->GetTransform();
        if (const float v = engine::Input::GetAxis("Vertical"); v != 0)
            self.Translate(view.Forward() * -1 * flySpeed * v);
        if (const float h = engine::Input::GetAxis("Horizontal"); h != 0)
            self.Translate(view.Right() * -1 * flySpeed * h);
        // E wins when both keys are held, and vertical travel runs at half of flySpeed.
        if (GetKey("E"))
            self.Translate(view.Up() * flySpeed * 0.5f);
        else if (GetKey("Q"))
            self.Translate(view.Up() * -flySpeed * 0.5f);
    }
    if (GetKeyDown("F12")) switchCamera();
    // Comes after the movement above, so the player lands where the camera stands in this frame.
    if (GetKeyDown("M") && playerObject) playerObject->GetTransform().SetPosition(self.Position());
}

void CameraFly::switchCamera() {
    // The search includes inactive objects because one of the two cameras is switched off in turn
    // and must still be found to be switched on again.
    engine::Camera* own = Object().GetComponentInChildren<engine::Camera>(true);
    engine::Camera* normal = defaultCam ? defaultCam->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (isEnabled) {
        // The camera in use goes off before the other comes on, in both branches, so the two do
        // not render together.
        if (own) own->Object().SetActive(false);
        if (normal) normal->Object().SetActive(true);
        isEnabled = false;
    } else {
        // Flying starts from the normal camera's position; the rotation is left as it was.
        if (defaultCam) Object().GetTransform().SetPosition(defaultCam->GetTransform().Position());
        if (normal) normal->Object().SetActive(false);
        if (own) own->Object().SetActive(true);
        isEnabled = true;
    }
}

}  // namespace frontend
