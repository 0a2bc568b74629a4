/*
 * Turns what lies under the cross-hair into fire requests and into permission to switch the
 * cross-hair. LateUpdate decides whether casting is needed, FixedUpdate casts only while that
 * holds, and LateUpdate then acts on the stored hit. Requests from camera, death, respawn and map
 * pass through EnableAimCrossHair to ChangeAimCrossHairState, which has the last word.
 */
#include "game/weapons/laser_beam.h"

#include "engine/ui/rect_transform.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/match/game_manager.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"

namespace weapons {

namespace {
constexpr int kFramesBetweenMatchChecks = 2;
}  // namespace

void LaserBeam::Awake() {
    if (!playerManager) playerManager = GetComponent<player::PlayerManager>();
    // Starts from the object's real state, so the first request is compared with what is on
    // screen.
    if (engine::RectTransform* crossHair = crossHairRectTransform.Get())
        _aimCrossHairCurrentStatus = crossHair->Object().ActiveSelf();
    _crosshairNextStatus = _aimCrossHairCurrentStatus;
}

void LaserBeam::Start() { engine::Timing::Run(WaitForMatch()).CancelWith(Object()); }

engine::Sequence LaserBeam::WaitForMatch() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    while (!match::GameManager::Instance.Get().Get()) co_await engine::Frames(kFramesBetweenMatchChecks);
    SetIsAutoFireOn(match::GameManager::Instance.Get()->AutoFireOn());
    match::GameManager::cameraModeChanged->Add(this, &LaserBeam::OnCameraModeChanged);
}

void LaserBeam::OnDestroy() { match::GameManager::cameraModeChanged->Remove(this, &LaserBeam::OnCameraModeChanged); }

bool LaserBeam::InTopView() const {
    player::CameraManager* cameras = player::CameraManager::Existing();
    // No camera manager counts as not being in top view.
    return cameras && cameras->cameraMode() == player::CameraMode::TopView;
}

void LaserBeam::LateUpdate() {
    player::PlayerManager* hub = playerManager.Get();
    allowExecution = (hub && hub->autoFireRequired) || InTopView();
    if (!allowExecution || !hub) return;
    engine::Collider* target = _hit.collider.Get();
    if (!hub->IsLocalPlayer() || !hub->IsAlive() || !target) return;
    // ShootRay clears this on a miss, and only a later hit seen here sets it again.
    _isAimCrossHairEnablingAllowed = true;
    // The ray is longer than the weapon's range: with range 50 it reaches 250, so a target at 120
    // permits the cross-hair but draws no fire.
    if (_isAutoFireOn && turnAutoFireOn && _hit.distance < range) hub->OnLaserHitSomething(*target, false);
}

void LaserBeam::FixedUpdate() {
    if (!allowExecution) return;
    player::PlayerManager* hub = playerManager.Get();
    islocalPlayer = hub && hub->IsLocalPlayer();
    isAlive = hub && hub->IsAlive();
    ShootRay();
}

engine::Ray LaserBeam::GetCorrectRay() const {
    const engine::Camera& camera = *raycastCamera;
    if (const engine::RectTransform* crossHair = crossHairRectTransform.Get()) {
        const engine::Rect screen = foundation::Utility::RectTransformToScreenSpace(*crossHair);
        const engine::Vector2 centre = screen.Center();
        return camera.ScreenPointToRay({centre.x, centre.y, 0});
    }
    return camera.ViewportPointToRay({0.5f, 0.5f, 0});
}

void LaserBeam::ShootRay() {
    if (!islocalPlayer || !isAlive || !raycastCamera) return;
    ray = GetCorrectRay();
    if (!engine::Physics::Raycast(ray.origin, ray.direction, _hit, range + kExtraRayLength,
                                  maskForOpponentDetectingRaycast, engine::QueryTriggerInteraction::Ignore)) {
        // Without the reset, LateUpdate could keep firing at a collider the ray has already left.
        _hit = {};
        _isAimCrossHairEnablingAllowed = false;
    }
}

engine::Sequence LaserBeam::Shoot() {
    ShootRay();
    co_await engine::NextFrame();
}

void LaserBeam::EnableAimCrossHair(bool enable, bool compulsary) {
    // A compulsory request passes this test, but ChangeAimCrossHairState still skips a state that
    // already matches.
    if (enable == _aimCrossHairCurrentStatus && !compulsary) return;
    _cameraManagerAvailable = player::CameraManager::Existing() != nullptr;
    if (InTopView()) enable = false;
    _crosshairNextStatus = enable;
    ChangeAimCrossHairState(enable);
}

void LaserBeam::ChangeAimCrossHairState(bool enable) {
    engine::RectTransform* crossHair = crossHairRectTransform.Get();
    if (!crossHair || enable == _aimCrossHairCurrentStatus || !_isAimCrossHairEnablingAllowed ||
        _isAimCrossHairDisabledOnMinimapSwitch)
        return;
    crossHair->Object().SetActive(enable);
    _aimCrossHairCurrentStatus = enable;
}

void LaserBeam::OnMinimapSwitched(bool DisableWorldMap) {
    if (DisableWorldMap) {
        if (!_isAimCrossHairDisabledOnMinimapSwitch) return;
        _isAimCrossHairDisabledOnMinimapSwitch = false;
        EnableAimCrossHair(true, false);
        return;
    }
    // A cross-hair that was already hidden is not marked, so closing the map will not bring it up.
    if (!_aimCrossHairCurrentStatus) return;
    EnableAimCrossHair(false, false);
    // Set after the hiding and cleared before the showing, because ChangeAimCrossHairState refuses
    // every switch while it is true.
    _isAimCrossHairDisabledOnMinimapSwitch = true;
}

void LaserBeam::EnableLaser(bool isEnable) {
    if (engine::Transform* line = _line.Get()) line->Object().SetActive(isEnable);
}

}  // namespace weapons
