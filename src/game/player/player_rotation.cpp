/*
 * Turns avatars and their aim from look input, the pull towards an enemy and bot aiming. The first
 * three classes hold a target rotation, which input moves at once, and a current one, which eases
 * after it and is what reaches the transform. For the local avatar PlayerRotation yaws the root,
 * pulls the heading, then calls PlayerVerticalRotation, which has no update of its own.
 * PlayerRotator runs a similar yaw that RotateTowardsTarget can override. The pointer classes at
 * the end write their angles straight to the transform, with no easing.
 */
#include "game/player/player_rotation.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/foundation/constants.h"
#include "game/foundation/data_manager.h"
#include "game/player/player_detector.h"
#include "game/player/player_manager.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {
// Share of the asked yaw a bot covers per second of frame time: a 0.02 s frame gives 5 x 0.02 =
// 0.1, so a yaw of 30 degrees turns it by about 3.
constexpr float kBotTurnFraction = 5;
constexpr float kDefaultLookSensitivity = 4;
constexpr float kRecoilKick = 20;

// Reads the saved setting on each call, so a changed sensitivity counts from the next look input.
float LookScale() { return LookSensitivity() * foundation::Constants::InputScaleFactor(); }

/// The camera the aim laser casts from, when the avatar has one.
engine::Transform* AimCamera(const PlayerManager& hub) {
    // Any link of this chain may be empty. The null that results only switches off the pull
    // towards an enemy; look input keeps working.
    weapons::WeaponManager* weapons = hub.weaponManager.Get();
    weapons::LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr;
    engine::Camera* camera = laser ? laser->raycastCamera.Get() : nullptr;
    return camera ? &camera->GetTransform() : nullptr;
}
}  // namespace

float LookSensitivity() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    return progress ? progress->Gamedata().gameSettings.mouseSensitivity : kDefaultLookSensitivity;
}

// --- PlayerRotation --------------------------------------------------------------------------

void PlayerRotation::OnEnable() { _currentLocalRotation = myTransform().Rotation(); }

void PlayerRotation::Start() { _targetLocalRotation = myTransform().Rotation(); }

// Runs for the living local avatar and, if the component is enabled, for living bots, which skip
// the input part. Remote copies return early, so their rotation is never written from here.
void PlayerRotation::LateUpdate() {
    PlayerManager* hub = playerManager.Get();
    if (!hub || !hub->IsAlive()) return;
    const bool local = hub->IsLocalPlayer();
    if (!local && !hub->IsAI()) return;
    _deltaTime = engine::Time::Delta();
    if (local) {
        _yRot = engine::Input::GetAxis("CnHorizontal1") * LookScale() * _deltaTime * rotationMultiplier;
        // Multiplying from the left turns about the world's vertical axis rather than the avatar's
        // own.
        _targetLocalRotation = engine::Quaternion::Euler(0, _yRot, 0) * _targetLocalRotation;
        engine::Transform* aimCamera = AimCamera(*hub);
        const PlayerDetector* detector = hub->playerDetector.Get();
        if (detector && detector->targetPlayerAvailable && _targetPlayer && aimCamera) {
            _localPlayerPosition = aimCamera->Position();
            _targetPosition = _targetPlayer->Position();
            // Levelling both points keeps the direction horizontal, so an enemy higher or lower
            // turns the avatar without tilting its body.
            _targetPosition.y = _localPlayerPosition.y;
            const engine::Vector3 direction = _targetPosition - _localPlayerPosition;
            // An enemy straight above or below leaves a zero vector, which has no heading to look
            // along.
            if (direction.SqrMagnitude() > 0) {
                // The pull moves only the target, after this frame's input, so the player can
                // steer against it. With the default 10 and a 0.02 s frame it closes 0.2 of the
                // gap.
                _targetLocalRotation = engine::Quaternion::Lerp(
                    _targetLocalRotation, engine::Quaternion::LookRotation(direction), speedOfAttraction * _deltaTime);
            }
        }
        // Pitch is stepped from here so that it obeys the same local and alive checks as yaw.
        if (playerVerticalRotation) playerVerticalRotation->LateStepCall(&myTransform());
    }
    _currentLocalRotation = engine::Quaternion::Lerp(_currentLocalRotation, _targetLocalRotation, _deltaTime * speed);
    myTransform().SetRotation(_currentLocalRotation);
}

void PlayerRotation::ApplyRotation(float yaw) {
    // Bots have this component disabled, so the turn takes the frame time of now, not the one
    // the component stored when it last ran.
    engine::Transform& self = myTransform();
    const engine::Quaternion rotation = self.Rotation();
    self.SetRotation(engine::Quaternion::Lerp(rotation, engine::Quaternion::Euler(0, yaw, 0) * rotation,
                                              kBotTurnFraction * engine::Time::Delta()));
}

// Both rotations are set together; if the target kept its old heading, the next LateUpdate would
// ease the avatar back to it.
void PlayerRotation::Face(engine::Quaternion rotation) {
    _targetLocalRotation = _currentLocalRotation = rotation;
    myTransform().SetRotation(rotation);
}

// --- PlayerVerticalRotation ------------------------------------------------------------------

void PlayerVerticalRotation::OnEnable() {
    _currentLocalRotation = engine::Quaternion::Identity();
    _targetLocalRotation = engine::Quaternion::Identity();
    _cummulativeAngle = myTransform().LocalEulerAngles().x;
}

void PlayerVerticalRotation::Start() { _targetLocalRotation = myTransform().LocalRotation(); }

void PlayerVerticalRotation::LateStepCall(engine::Transform*) {
    _deltaTime = engine::Time::Delta();
    _xRot = engine::Input::GetAxis("CnVertical1") * LookScale() * _deltaTime * rotationMultiplier;
    ApplyRotation(_xRot, _deltaTime * speed);
}

void PlayerVerticalRotation::ApplyRotation(float pitchChange, float factor) {
    // Subtracting makes a positive change look up, since a smaller x angle tilts upwards. With the
    // default limits the angle stays within -81 to 81: at 79 a change of -5 gives 84, which is
    // held at 81.
    _cummulativeAngle =
        engine::Mathf::Clamp(_cummulativeAngle - pitchChange, minVerticalLimit - 1, maxVerticalLimit + 1);
    // The target is rebuilt from the one stored angle, so no yaw or roll can build up in the
    // pivot.
    _targetLocalRotation = engine::Quaternion::Euler(_cummulativeAngle, 0, 0);
    _currentLocalRotation = engine::Quaternion::Lerp(_currentLocalRotation, _targetLocalRotation, factor);
    myTransform().SetLocalRotation(_currentLocalRotation);
}

// --- PlayerRotator ---------------------------------------------------------------------------

void PlayerRotator::Awake() {
    myTransform = &GetTransform();
    _playerManager = GetComponent<PlayerManager>();
    _currentLocalRotation = GetTransform().LocalRotation();
    _targetLocalRotation = _currentLocalRotation;
}

// Moves only the stored current rotation; the transform changes when ApplyRotation runs. Without
// smoothRotation the goal is taken at once and both the speed and the spherical choice are
// ignored.
void PlayerRotator::Rotate(engine::Quaternion goal, float smoothingSpeed, bool spherical) {
    if (smoothRotation) {
        const float t = engine::Time::Delta() * smoothingSpeed;
        _tempRotation = spherical ? engine::Quaternion::Slerp(_currentLocalRotation, goal, t)
                                  : engine::Quaternion::Lerp(_currentLocalRotation, goal, t);
    } else {
        _tempRotation = goal;
    }
    _currentLocalRotation = _tempRotation;
}

void PlayerRotator::LateUpdate() {
    PlayerManager* hub = _playerManager.Get();
    if (!_allowUpdateFromLateStep || !hub || !hub->IsLocalPlayer() || !hub->IsAlive()) return;
    _deltaTime = engine::Time::Delta();
    yRot = engine::Input::GetAxis("CnHorizontal1") * LookScale() * _deltaTime * rotationMultiplier;
    _targetLocalRotation = _targetLocalRotation * engine::Quaternion::Euler(0, yRot, 0);
    // The flag tells that RotateTowardsTarget ran since the last completed update. Player yaw is
    // then eased more slowly: speed 10 with a factor of 2 gives 5. The factor must not be zero.
    const float smoothing = rotationReversed ? speed / rotationSpeedDecrementfactor : speed;
    Rotate(_targetLocalRotation, smoothing, true);
    if (_applyRotationFromHere) ApplyRotation();
    rotationReversed = false;
}

// Steps the heading towards the target while it is more than one degree off. It takes effect only
// with rotateTowardsPlayer on, but marks rotationReversed either way.
void PlayerRotator::RotateTowardsTarget(engine::Transform& target) {
    if (rotateTowardsPlayer) {
        _localPlayerPosition = GetTransform().Position();
        _targetPosition = target.Position();
        _targetPosition.y = _localPlayerPosition.y;
        const engine::Vector3 look = _targetPosition - _localPlayerPosition;
        if (look.SqrMagnitude() > 0) {
            _lookRotation = engine::Quaternion::LookRotation(look);
            if (engine::Quaternion::Angle(_currentLocalRotation, _lookRotation) > 1) {
                Rotate(_lookRotation, speedTowardsPlayer, true);
                // The input target follows the turn, otherwise the next LateUpdate would pull the
                // heading back to where the player last aimed.
                _targetLocalRotation = _currentLocalRotation;
            } else {
                // Within one degree the turn counts as finished, and LateUpdate may take input
                // again if AllowUpdateFromLateStep had stopped it.
                _allowUpdateFromLateStep = true;
            }
        }
    }
    rotationReversed = true;
}

void PlayerRotator::ApplyRotation() { GetTransform().SetLocalRotation(_currentLocalRotation); }

// --- pointer look ----------------------------------------------------------------------------

void MouseLookCustom::Update() {
    if (!engine::Input::GetMouseButton(0)) return;
    GetTransform().Rotate(engine::Vector3::Up(), engine::Input::GetAxis("Mouse X") * _sensitivity, true);
}

void camerarotate::Update() {
    if (engine::Input::GetKey("Escape")) stop = !stop;
    engine::Input::SetLookWanted(true);
    engine::Input::RequestFreeCursor(*this, stop);
    sensitivityY = engine::Input::GetButton("Aim") ? aimSens : normalSens;
    rotationY += engine::Input::GetAxis("Mouse Y") * sensitivityY * smooth * engine::Time::Delta() * speed;
    rotationY = engine::Mathf::Clamp(rotationY, minimumY, maximumY);
    engine::Transform& self = GetTransform();
    // The sign is turned because a positive x angle tilts down while rotationY grows upwards. Yaw
    // is kept and roll is cleared.
    self.SetLocalEulerAngles({-rotationY, self.LocalEulerAngles().y, 0});
}

// Withdraws this component's cursor request, which no Update would renew or cancel once it is
// disabled.
void camerarotate::OnDisable() { engine::Input::RequestFreeCursor(*this, false); }

// Adds to the pitch that Update clamps and writes, so the kick shows at the next Update. A recoil
// of 2 in a 0.02 s frame adds 0.02 x 2 x 20 = 0.8 degrees.
void camerarotate::dorecoil(float recoil) { rotationY += engine::Time::Delta() * recoil * kRecoilKick; }

void playerrotate::Update() {
    sensitivityX = engine::Input::GetButton("Aim") ? aimSens : normalSens;
    // Holds this frame's step only; the heading itself adds up in the transform's y angle.
    rotationX = engine::Input::GetAxis("Mouse X") * sensitivityX * smooth * engine::Time::Delta() * speed;
    engine::Transform& self = GetTransform();
    self.SetLocalEulerAngles({0, self.LocalEulerAngles().y + rotationX, 0});
}

}  // namespace player
