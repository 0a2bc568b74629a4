/*
 * Each class here prepares itself once and then reacts to frames or events. The arrow and the
 * billboard can exist before there is a local player, so their LateUpdate polls for one, stores
 * the camera it needs and starts its real work on a later frame. The arrow's event handlers set
 * alive flags and hide its canvas, and LateUpdate reads those flags to decide what to draw.
 * PlayerHighlighter attaches an ObjectFader to a mesh, fills its fields and calls StartFader; the
 * fader then times itself and removes itself. Classes that subscribe to events keep a flag that
 * tells OnDestroy whether there is anything to undo.
 */
#include "game/player/player_markers.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/match/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_manager.h"
#include "game/player/top_view_camera_follow.h"
#include "game/services/update_checker.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace player {

namespace {

/// The local player's aim camera, when there is a local player with one.
engine::Camera* LocalAimCamera(const PlayerManager& local) {
    if (!local.weaponManager || !local.weaponManager->laserBeam) return nullptr;
    return local.weaponManager->laserBeam->raycastCamera.Get();
}

/// The camera the local player sees the match through now: the top-view camera, or the rig of
/// the current view; the aim camera when neither is known.
engine::Camera* ViewCamera(const PlayerManager& local, engine::Camera* aim) {
    // A top view whose camera is not there yet falls through to the rig below, and from there to
    // the aim camera, so the result is null only when all three are absent.
    if (CameraManager* cameras = CameraManager::Existing(); cameras && cameras->cameraMode() == CameraMode::TopView)
        if (TopViewCameraFollow* top = cameras->playerCamera2D.Get(); top && top->camera2D) return top->camera2D.Get();
    if (CameraController* rig = local.GetCurrentCameraController(); rig && rig->playerCamera)
        return rig->playerCamera.Get();
    return aim;
}

// Arrow alphas by squared distance: near, middle and far.
constexpr float kNearSquared = 2500, kFarSquared = 4900;
constexpr float kNearAlpha = 200.f / 255, kMiddleAlpha = 150.f / 255, kFarAlpha = 100.f / 255;

}  // namespace

// --- PlayerIndicatorArrow ------------------------------------------------------------------

void PlayerIndicatorArrow::Awake() { _owner = &GetTransform().Root(); }

// Works on squared distances, so the limits 2500 and 4900 mean 50 and 70 units and no square root
// is needed. At 40 units the input is 1600 and the alpha 200/255; at 60 it is 3600 and 150/255; at
// 80 it is 6400 and 100/255.
float PlayerIndicatorArrow::AlphaForSquaredDistance(float d) {
    if (d <= kNearSquared || d == kFarSquared) return kNearAlpha;
    if (d < kFarSquared) return kMiddleAlpha;
    return kFarAlpha;
}

// The flag is stored even when there is no canvas, so LateUpdate asks for the switch once instead
// of on every frame.
void PlayerIndicatorArrow::EnableCanvas(bool enable) {
    _canvasEnabled = enable;
    if (canvas) canvas->SetEnabled(enable);
}

// Runs in two stages: until a local player exists it only polls, then one frame is spent on
// subscribing, and the frames after that place and fade the arrow.
void PlayerIndicatorArrow::LateUpdate() {
    if (!_cameraSet) {
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
        if (!local) return;
        _localPlayer = local;
        // This may be null and is still accepted: ViewCamera looks for the current view's own
        // camera first and uses this one only as the last choice.
        _camera = LocalAimCamera(*local);
        if (PlayerManager* marked = player.Get()) {
            marked->playerDied.Add(this, &PlayerIndicatorArrow::OnPlayerDied);
            marked->playerRespawned.Add(this, &PlayerIndicatorArrow::OnPlayerRespawned);
        }
        local->playerDied.Add(this, &PlayerIndicatorArrow::OnLocalPlayerDied);
        local->playerRespawned.Add(this, &PlayerIndicatorArrow::OnLocalPlayerRespawned);
        match::GameManager::gameRestart->Add(this, &PlayerIndicatorArrow::OnGameRestart);
        // Keeps the block above from running again, which would add every handler a second time,
        // and tells OnDestroy that there are subscriptions to remove.
        _cameraSet = true;
        return;
    }
    // Nothing below runs while the local player is dead. A name whose time ends in that period is
    // therefore switched off on the first update after the respawn or restart.
    if (!_localPlayerAlive) return;
    if (_nameShown && engine::Time::Now() >= _nameShownUntil) {
        _nameShown = false;
        if (playerName) playerName->Object().SetActive(false);
    }
    // The arrow sits over the avatar in the view on screen, not in the aim camera's, which stays
    // with the first-person model and is not drawn in the other views.
    PlayerManager* viewer = _localPlayer.Get();
    engine::Camera* camera = viewer ? ViewCamera(*viewer, _camera.Get()) : _camera.Get();
    if (!camera || !target || !canvasRect) return;
    const engine::Vector3 place = foundation::Utility::WorldToCanvasPosition(*canvasRect, *camera, target->Position(),
                                                                             true, minX, maxX, minY, maxY);
    if (place.z > 0) {
        // The only place that turns the canvas on. Both death handlers merely hide it, so after a
        // respawn it comes back here, and the alive flag keeps it hidden while the marked avatar
        // is dead.
        if (!_canvasEnabled && _playerAlive) EnableCanvas(true);
        if (arrowImage) {
            if (auto* rect = arrowImage->GetComponent<engine::RectTransform>())
                rect->SetLocalPosition(engine::Vector2(place.x, place.y));
        }
    }
    // Team mates keep the colour and alpha they were given; the distance fade below is for the
    // others.
    if (localTeam) return;
    PlayerManager* local = _localPlayer.Get();
    if (!local || !_owner) return;
    const engine::Vector3 between = _owner->Position() - local->GetTransform().Position();
    const float alpha = AlphaForSquaredDistance(engine::Vector3::Dot(between, between));
    // AlphaForSquaredDistance returns one of three constants, so an exact comparison is enough and
    // the image is written only when the distance moves into another band.
    if (alpha != tempColor.a) {
        tempColor.a = alpha;
        if (arrowImage) arrowImage->color = tempColor;
    }
}

void PlayerIndicatorArrow::OnDestroy() {
    match::GameManager* controller = match::GameManager::Instance.Get().Get();
    // An arrow destroyed before its set-up frame has subscribed to nothing, which _cameraSet
    // shows.
    if (!controller || !controller->LocalPlayer() || !_cameraSet) return;
    if (PlayerManager* marked = player.Get()) {
        marked->playerDied.Remove(this, &PlayerIndicatorArrow::OnPlayerDied);
        marked->playerRespawned.Remove(this, &PlayerIndicatorArrow::OnPlayerRespawned);
    }
    if (PlayerManager* local = _localPlayer.Get()) {
        local->playerDied.Remove(this, &PlayerIndicatorArrow::OnLocalPlayerDied);
        local->playerRespawned.Remove(this, &PlayerIndicatorArrow::OnLocalPlayerRespawned);
    }
    match::GameManager::gameRestart->Remove(this, &PlayerIndicatorArrow::OnGameRestart);
}

void PlayerIndicatorArrow::SetName(const std::string& name) {
    if (playerName && playerName->text.empty()) playerName->text = name;
}

void PlayerIndicatorArrow::ShowName() {
    if (!_nameShown) {
        _nameShown = true;
        if (playerName) playerName->Object().SetActive(true);
    }
    // Each call moves the end time, even when the label is already showing: calls at 10.0 and 10.6
    // s keep it up until 11.6 s. LateUpdate does the hiding.
    _nameShownUntil = engine::Time::Now() + NameShowSeconds;
}

// Setting localTeam also stops the distance fade in LateUpdate, so the alpha of the given colour
// stays in force.
void PlayerIndicatorArrow::HuLocalPlayerniRoomNoArroChu(const engine::Color& color) {
    localTeam = true;
    tempColor = color;
    if (arrowImage) arrowImage->color = color;
    if (playerName) playerName->color = color;
}

void PlayerIndicatorArrow::OnPlayerDied() {
    EnableCanvas(false);
    _playerAlive = false;
}
void PlayerIndicatorArrow::OnPlayerRespawned() { _playerAlive = true; }
void PlayerIndicatorArrow::OnLocalPlayerDied() {
    EnableCanvas(false);
    _localPlayerAlive = false;
}
void PlayerIndicatorArrow::OnLocalPlayerRespawned() { _localPlayerAlive = true; }
// Only the flags are reset. The canvas returns through LateUpdate once the target has a valid
// place in the view.
void PlayerIndicatorArrow::OnGameRestart() {
    _localPlayerAlive = true;
    _playerAlive = true;
}

// --- CameraFacingBillboard -----------------------------------------------------------------

void CameraFacingBillboard::LateUpdate() {
    if (!_cameraSet) {
        match::GameManager* controller = match::GameManager::Instance.Get().Get();
        PlayerManager* local = controller ? controller->LocalPlayer() : nullptr;
        if (!local) return;
        // Unlike the arrow, the label has no other camera to fall back on, so it keeps polling
        // until the aim camera exists.
        if (engine::Camera* camera = LocalAimCamera(*local)) {
            _cameraTransform = &camera->GetTransform();
            _cameraSet = true;
        }
        return;
    }
    if (!_cameraTransform) return;
    engine::Transform& self = myTransform();
    // The point looked at lies one unit from the label along the camera's forward direction, not
    // at the camera itself. Labels therefore stay parallel to the view plane wherever they stand,
    // and their text is not mirrored.
    self.LookAt(self.Position() + _cameraTransform->Rotation() * engine::Vector3::Forward(), engine::Vector3::Up());
}

// --- OutlineController ---------------------------------------------------------------------

void OutlineController::Awake() {
    // A material assigned beforehand wins. Otherwise the second one is taken, and with fewer than
    // two SetWidth has nothing to write to and does nothing.
    if (outlineMaterial) return;
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>(); renderer && renderer->sharedMaterials.size() > 1)
        outlineMaterial = renderer->sharedMaterials[1];
}

// Clears the collision flag as well as the width, so an object that is enabled again starts
// without an outline until its next collision.
void OutlineController::OnEnable() {
    isCollided = false;
    SetWidth(0);
}

void OutlineController::Start() {
    match::GameManager::cameraModeChanged->Add(this, &OutlineController::OnCameraModeChanged);
    _subscribed = true;
}

void OutlineController::OnDestroy() {
    if (_subscribed) match::GameManager::cameraModeChanged->Remove(this, &OutlineController::OnCameraModeChanged);
}

void OutlineController::OnCameraModeChanged() { SetWidthByMode(); }

void OutlineController::OnCollisionEnter(const engine::Collision& collision) {
    isCollided = true;
    SetWidthByMode();
}

void OutlineController::OnBecameInvisible() { SetWidth(0); }

void OutlineController::OnBecameVisible() {
    // Leaving the view set the width to 0, so it has to be worked out again here, but only for an
    // object that has already hit something.
    if (isCollided) SetWidthByMode();
}

void OutlineController::SetWidth(float width) {
    if (outlineMaterial) outlineMaterial->SetFloat(OutlineProperty, width);
}

void OutlineController::SetWidthByMode() {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    // Both widths come from the data manager; without it the current width stays as it is.
    if (!owner) return;
    CameraManager* cameras = CameraManager::Existing();
    const bool topView = cameras && cameras->cameraMode() == CameraMode::TopView;
    SetWidth(topView ? owner->remoterOutlineOrhoSize : owner->remoterOutlinePerspecSize);
}

// --- ObjectFader ---------------------------------------------------------------------------

void ObjectFader::StartFader() {
    // Without an update checker the default of 1.5 s stays.
    if (services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get())
        timeToFadeIn = static_cast<float>(remote->ShieldTimer());
    engine::Renderer* renderer = myRenderer.Get();
    if (!renderer || !renderer->sharedMaterial() || !renderer->sharedMaterial()->HasProperty("_Color")) {
        // Nothing has been added yet and _started is still false, so this exit leaves the material
        // list as it was and OnDisable has nothing to take back.
        engine::Destroy(*this);
        return;
    }
    // The highlight must stay last in the list, because RemoveHighlight takes off the last entry:
    // {A, B} becomes {A, B, highlight} and then {A, B} again.
    renderer->sharedMaterials.push_back(highlighterMaterial);
    _started = true;
}

void ObjectFader::Update() {
    if (!_started) return;
    _elapsed += engine::Time::Delta();
    if (_elapsed >= timeToFadeIn) RemoveHighlight();
}

void ObjectFader::OnDisable() {
    // Ends the highlight early, so the extra material does not stay on the renderer when the fader
    // is switched off before its time.
    if (_started) RemoveHighlight();
}

void ObjectFader::RemoveHighlight() {
    // Cleared before the removal so that an OnDisable following the Destroy below does not take a
    // second material, one of the renderer's own.
    _started = false;
    if (engine::Renderer* renderer = myRenderer.Get(); renderer && !renderer->sharedMaterials.empty())
        renderer->sharedMaterials.pop_back();
    engine::Destroy(*this);
}

// --- PlayerHighlighter ---------------------------------------------------------------------

void PlayerHighlighter::Start() {
    engine::Ref<PlayerHighlighter> self(this);
    if (PlayerManager* hub = player.Get()) {
        hub->playerDied.Add(self.Get(), &PlayerHighlighter::OnPlayerDied);
        hub->playerRespawned.Add(self.Get(), &PlayerHighlighter::OnPlayerRespawned);
        // The identity's start of initialisation gets a handler that does nothing; none is needed.
        _subscribedToPlayer = true;
    }
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            // The match is looked up when the delay ends, not in Start. If there is none by then,
            // the restart event is not subscribed and the flag stays false for OnDestroy.
            if (!match::GameManager::Instance.Get().Get()) return;
            match::GameManager::gameRestart->Add(self.Get(), &PlayerHighlighter::OnGameRestart);
            self->_subscribedToRestart = true;
        },
        RestartSubscriptionDelay);
}

void PlayerHighlighter::OnDestroy() {
    if (PlayerManager* hub = player.Get(); hub && _subscribedToPlayer) {
        hub->playerDied.Remove(this, &PlayerHighlighter::OnPlayerDied);
        hub->playerRespawned.Remove(this, &PlayerHighlighter::OnPlayerRespawned);
    }
    if (_subscribedToRestart) match::GameManager::gameRestart->Remove(this, &PlayerHighlighter::OnGameRestart);
}

void PlayerHighlighter::AddHighlighterToMesh(engine::Renderer& mesh) {
    if (!mesh.Object().ActiveInHierarchy()) return;
    auto& fader = mesh.Object().AddComponent<ObjectFader>();
    // Both fields have to be filled before StartFader, which would destroy the new fader at once
    // if it found no renderer.
    fader.highlighterMaterial = meshHighlighter;
    fader.myRenderer = &mesh;
    fader.StartFader();
}

void PlayerHighlighter::AddHighlighterToSkinnedMesh(engine::SkinnedMeshRenderer* mesh) {
    if (mesh) AddHighlighterToMesh(*mesh);
}

void PlayerHighlighter::OnPlayerRespawned() {
    engine::Ref<PlayerHighlighter> self(this);
    // The wait is tied to this object, so a call still pending when it is destroyed is dropped
    // instead of running on a dead highlighter.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [self] { self->AddHighlighterToPlayer(); }, HighlightDelay);
}

void PlayerHighlighter::OnGameRestart() { OnPlayerRespawned(); }

void PlayerHighlighter::EnableDamage() {
    if (PlayerManager* hub = player.Get()) hub->gameethaydamagenailevanu = false;
}

}  // namespace player
