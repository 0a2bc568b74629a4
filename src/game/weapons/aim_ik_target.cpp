/*
 * Feeds an aim solver with bones, targets and axes, and resizes an object by its depth in front of
 * a camera. The aim setters write through to the solver and, for the bone and the target, solve at
 * once, so a switch shows without waiting for the next update. Between switches, Update keeps
 * copying the position of the remembered target, which may move. The scaling half is one sequence
 * that polls until a camera is found, then measures and rescales until that camera is gone.
 */
#include "game/weapons/aim_ik_target.h"

#include "engine/render/camera.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/fast_implementations.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace weapons {

namespace {
constexpr int kFramesBetweenCameraChecks = 5;
constexpr float kSecondsBetweenRescales = 1;
}  // namespace

// ---- IKTargetSetter -------------------------------------------------------------------------

void IKTargetSetter::OnEnable() {
    if (isAutomaticSettingAllowed) SetAimIKParameters();
}

// Refreshes the aimed point without solving here. With no current target the solver keeps the last
// point it was given.
void IKTargetSetter::Update() {
    engine::AimIK* solver = aimIk.Get();
    engine::Transform* target = _currentTarget.Get();
    if (solver && target) solver->target = target->Position();
}

engine::Transform* IKTargetSetter::GetCurrentAimTransform() const {
    engine::AimIK* solver = aimIk.Get();
    return solver ? solver->aimTransform.Get() : nullptr;
}

// Copies the target's position first, so an immediate solve doesn't use a point left over from the
// last Update.
void IKTargetSetter::Solve() {
    engine::AimIK* solver = aimIk.Get();
    if (!solver) return;
    if (engine::Transform* target = _currentTarget.Get()) solver->target = target->Position();
    solver->Solve();
}

// When both differ, the solver runs twice: first with the new bone and the old target, then with
// the new target.
void IKTargetSetter::SetAimIKParameters() {
    SetAimTransform(aimTransform.Get());
    SetAimTarget(aimTarget.Get());
}

void IKTargetSetter::SetAimTransform(engine::Transform* transform) {
    engine::AimIK* solver = aimIk.Get();
    if (!solver || solver->aimTransform.Get() == transform) return;
    solver->aimTransform = transform;
    Solve();
}

// Without a solver the target isn't remembered either, so the same call made later, once a solver
// exists, still takes effect.
void IKTargetSetter::SetAimTarget(engine::Transform* target) {
    if (!aimIk || _currentTarget.Get() == target) return;
    _currentTarget = target;
    Solve();
}

// Changes accumulate: adding (0, 0, 1) twice moves the axis by (0, 0, 2). AssignAimAxis replaces
// the axis instead.
void IKTargetSetter::SetAimAxis(engine::Vector3 delta) {
    if (engine::AimIK* solver = aimIk.Get()) solver->axis = solver->axis + delta;
}

void IKTargetSetter::AssignAimAxis(engine::Vector3 axis) {
    if (engine::AimIK* solver = aimIk.Get(); solver && solver->axis != axis) solver->axis = axis;
}

void IKTargetSetter::AssignPoleAxis(engine::Vector3 axis) {
    if (engine::AimIK* solver = aimIk.Get(); solver && solver->poleAxis != axis) solver->poleAxis = axis;
}

void IKTargetSetter::SetPoleWeight(float weight) {
    if (engine::AimIK* solver = aimIk.Get()) solver->poleWeight = weight;
}

// ---- ScaleRelativeToCamera ------------------------------------------------------------------

void ScaleRelativeToCamera::Start() {
    // Taken once, before the sequence starts. Each rescale multiplies this original size; starting
    // from the current size would compound the factor every second.
    initialScale = GetTransform().LocalScale();
    foundation::CoroutineHandleExtensions::CancelWithDestroy(Rescale(), Object());
}

// Any missing link in the chain leaves _isCameraSet false, so Rescale tries again a few frames
// later.
void ScaleRelativeToCamera::SetCurrentCamera() {
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    player::PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
    WeaponManager* weapons = local ? local->weaponManager.Get() : nullptr;
    LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr;
    engine::Camera* camera = laser ? laser->raycastCamera.Get() : nullptr;
    if (!camera) return;
    cam = &camera->GetTransform();
    _isCameraSet = true;
}

float ScaleRelativeToCamera::GetDistanceToPoint(engine::Vector3 normal, float distance, engine::Vector3 point) {
    return foundation::FastImplementations::Dot(normal, point) + distance;
}

engine::Sequence ScaleRelativeToCamera::Rescale() {
    for (;;) {
        if (!_isCameraSet) {
            SetCurrentCamera();
            co_await engine::Frames(kFramesBetweenCameraChecks);
            continue;
        }
        engine::Transform* camera = cam.Get();
        if (!camera) {
            // The camera went with its player: the object keeps its last size.
            co_return;
        }
        camForward = camera->Forward();
        planeNormal = camForward;
        // With d = -dot(n, camera), a point's depth is dot(n, point) + d. A camera at z = 2
        // looking along +z gives d = -2, so an object at z = 12 has depth 10 and gets ten times
        // its initial scale, times objectScale.
        planeDistance = -foundation::FastImplementations::Dot(planeNormal, camera->Position());
        dist = GetDistanceToPoint(planeNormal, planeDistance, GetTransform().Position());
        GetTransform().SetLocalScale(initialScale * dist * objectScale);
        co_await engine::Seconds(kSecondsBetweenRescales);
    }
}

}  // namespace weapons
