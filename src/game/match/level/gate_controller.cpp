/*
 * Opens and recloses a gate's doors and keeps its marker placed on screen. Awake builds one motion
 * object from gateType, and OpenGate and ResetGate forward to it, with isGateOpened letting one
 * opening through until a reset. A motion records rest poses and colliders when constructed,
 * tweens the doors, and switches the colliders off on completion. Separately, Update waits for the
 * local player's aim camera and then positions or hides the marker.
 */
#include "game/match/level/gate_controller.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/constants.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/ui/ui_utility.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace match {

namespace {

engine::Collider* FirstColliderOf(engine::Transform* door) {
    return door ? door->GetComponentInChildren<engine::Collider>(true) : nullptr;
}

void SetColliderOn(const engine::Ref<engine::Collider>& collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

}  // namespace

// ---- GateController -------------------------------------------------------------------------

std::shared_ptr<IGateOpenBehaviour> GateController::MakeOpenBehaviour(GateType type, GateController& gate) {
    switch (type) {
        case GateType::Simple:
            return std::make_shared<SimpleOpenBehaviour>(gate);
        case GateType::SingleSlide:
            return std::make_shared<SingleSlideOpenBehaviour>(gate);
        case GateType::DoubleSlide:
            return std::make_shared<DoubleSlideOpenBehaviour>(gate);
        case GateType::DoublePushDoor:
            return std::make_shared<DoublePushDoorOpenBehaviour>(gate);
    }
    // Reached when the scene value matches no enumerator; Awake logs it and OpenGate then does
    // nothing.
    return nullptr;
}

void GateController::Awake() {
    // The motion records the doors' current pose as their rest pose, so the doors must stand
    // closed at this point.
    gateOpenBehaviour = MakeOpenBehaviour(gateType, *this);
    if (!gateOpenBehaviour)
        foundation::DebugHelper::LogError("GateController: unknown gate type; this gate cannot open", &Object());
    HideGateIndicator();
}

void GateController::Start() {
    // Bounds are measured from the canvas centre: a 1920 by 1080 screen gives -960 to 960 across
    // and -540 to 540 up and down.
    maxX = static_cast<float>(foundation::Constants::screenWidth()) * 0.5f;
    minX = -maxX;
    maxY = static_cast<float>(foundation::Constants::screenHeight()) * 0.5f;
    minY = -maxY;
    // The action runs two seconds later, so it holds a Ref it can test instead of a bare pointer
    // to a gate that may be gone.
    engine::Ref<GateController> self(this);
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this,
        [self] {
            if (self) GameManager::gameRestart->Add(self.Get(), &GateController::ResetGate);
        },
        kRestartSubscribeDelay);
}

// Pairs with the Add made from Start; object and method must match those given there.
void GateController::OnDestroy() { GameManager::gameRestart->Remove(this, &GateController::ResetGate); }

void GateController::OpenGate() {
    if (isGateOpened || !gateOpenBehaviour) return;
    gateOpenBehaviour->OpenGate(*this);
    if (!gateOpenSoundName.empty())
        if (auto* audio = foundation::AudioManager::Instance.Get().Get())
            audio->PlaySFX(gateOpenSoundName, nullptr, kSpatialBlend);
    // Set as soon as the motion is started, not when it ends, so further contacts during the swing
    // neither restart it nor replay the sound.
    isGateOpened = true;
}

void GateController::ResetGate() {
    if (!isGateOpened) return;
    if (gateOpenBehaviour) gateOpenBehaviour->ResetGate(*this);
    isGateOpened = false;
}

void GateController::ShowGateIndicator() {
    if (!gateCanvas) return;
    gateCanvas->SetEnabled(true);
    // Records that the marker is wanted, apart from whether the canvas is enabled. Update may
    // switch the canvas off while the gate is out of view and relies on this flag to bring it
    // back.
    showCanvas = true;
}

void GateController::HideGateIndicator() {
    if (!gateCanvas) return;
    gateCanvas->SetEnabled(false);
    showCanvas = false;
}

// Update calls this each frame until it succeeds. Each missing link returns with _isCameraSet
// still false, which is what causes the next try.
void GateController::SetCamera() {
    GameManager* match = GameManager::Instance.Get().Get();
    player::PlayerManager* local = match ? match->LocalPlayer() : nullptr;
    if (!local) return;
    // An avatar whose aim laser is not there yet is asked again next frame.
    weapons::WeaponManager* weapons = local->weaponManager.Get();
    weapons::LaserBeam* laser = weapons ? weapons->laserBeam.Get() : nullptr;
    if (!laser) return;
    m_Camera = laser->raycastCamera;
    _isCameraSet = true;
}

void GateController::Update() {
    if (!_isCameraSet) {
        SetCamera();
        return;
    }
    if (!showCanvas || !m_Camera || !canvasRect || !gateCanvas) return;
    _targetAnchorPosition =
        foundation::Utility::WorldToCanvasPosition(*canvasRect, *m_Camera, myTransform().Position());
    const engine::Vector3& p = _targetAnchorPosition;
    // A depth of zero or less means the gate is not in front of the camera, where x and y could
    // still fall within the bounds. The limits are exclusive: with maxX 960, x = 959 shows the
    // marker and 960 hides it.
    inScreen = p.z > 0 && minX < p.x && p.x < maxX && minY < p.y && p.y < maxY;
    if (inScreen) {
        // The canvas is switched only when its state differs, while the marker position is written
        // each frame it is in view.
        if (!gateCanvas->Enabled()) gateCanvas->SetEnabled(true);
        if (container) container->anchoredPosition = {p.x, p.y};
    } else if (gateCanvas->Enabled()) {
        gateCanvas->SetEnabled(false);
    }
}

// ---- one door ---------------------------------------------------------------------------------

SingleDoorOpenBehaviour::SingleDoorOpenBehaviour(engine::Collider* collider) : collider_(collider) {}

void SingleDoorOpenBehaviour::OpenGate(GateController& gate) {
    if (opening || !gate.gateDoors) return;
    opening = true;
    // The callback holds a weak pointer, so a running tween does not keep the motion alive and a
    // late completion finds nothing to touch.
    std::weak_ptr<SingleDoorOpenBehaviour> self = weak_from_this();
    motion_ = Motion(*gate.gateDoors, gate.timeToOpen).OnComplete([self] {
        if (auto s = self.lock()) {
            // The collider stays on while the door moves, so the way is not open until the motion
            // has finished.
            SetColliderOn(s->collider_, false);
            s->opening = false;
        }
    });
}

void SingleDoorOpenBehaviour::ResetGate(GateController& gate) {
    // Cancelling comes before restoring, or a later tween step could overwrite the rest pose. The
    // collider and `opening` are then set by hand, since a cut-short motion may not have reached
    // its completion; a leftover `opening` would block the next round.
    motion_.Cancel();
    if (gate.gateDoors) Restore(*gate.gateDoors);
    SetColliderOn(collider_, true);
    opening = false;
}

SimpleOpenBehaviour::SimpleOpenBehaviour(GateController& gate)
    : SingleDoorOpenBehaviour(FirstColliderOf(gate.gateDoors.Get())) {
    if (gate.gateDoors) rest_ = gate.gateDoors->LocalRotation();
}

engine::TweenHandle SimpleOpenBehaviour::Motion(engine::Transform& door, float seconds) {
    // The target is relative to the current angles: a door resting at yaw 30 swings to -60.
    return engine::Tweening()
        .RotateLocal(door, door.LocalEulerAngles() + engine::Vector3{0, -90, 0}, seconds)
        .SetEase(engine::Ease::InOutSine);
}

void SimpleOpenBehaviour::Restore(engine::Transform& door) { door.SetLocalRotation(rest_); }

// Takes the collider from the door object itself, whereas the other motions also search its
// children.
SingleSlideOpenBehaviour::SingleSlideOpenBehaviour(GateController& gate)
    : SingleDoorOpenBehaviour(gate.gateDoors ? gate.gateDoors->GetComponent<engine::Collider>() : nullptr) {
    if (gate.gateDoors) rest_ = gate.gateDoors->LocalPosition();
}

engine::TweenHandle SingleSlideOpenBehaviour::Motion(engine::Transform& door, float seconds) {
    // Travel is added to the current local position, so a door at x = 1 ends at -2.385.
    return engine::Tweening().MoveLocal(door, door.LocalPosition() + kTravel, seconds).SetEase(engine::Ease::OutSine);
}

void SingleSlideOpenBehaviour::Restore(engine::Transform& door) { door.SetLocalPosition(rest_); }

// ---- DoubleSlideOpenBehaviour ---------------------------------------------------------------

DoubleSlideOpenBehaviour::DoubleSlideOpenBehaviour(GateController& gate) {
    if (gate.leftDoor) {
        leftRest_ = gate.leftDoor->LocalPosition();
        leftCollider_ = FirstColliderOf(gate.leftDoor.Get());
    }
    if (gate.rightDoor) {
        rightRest_ = gate.rightDoor->LocalPosition();
        rightCollider_ = FirstColliderOf(gate.rightDoor.Get());
    }
}

void DoubleSlideOpenBehaviour::OpenGate(GateController& gate) {
    // Both doors are required; with one missing, neither moves.
    if (opening || !gate.leftDoor || !gate.rightDoor) return;
    opening = true;
    std::weak_ptr<DoubleSlideOpenBehaviour> self = weak_from_this();
    engine::Transform& left = *gate.leftDoor;
    engine::Transform& right = *gate.rightDoor;
    leftMotion_ = engine::Tweening()
                      .MoveLocal(left, left.LocalPosition() + engine::Vector3{-kTravel, 0, 0}, gate.timeToOpen)
                      .SetEase(engine::Ease::OutSine)
                      .OnComplete([self] {
                          // The left tween's completion stands for both doors, which works because
                          // both use the same duration and ease. Changing one door's timing would
                          // switch the right collider off at the wrong moment.
                          if (auto s = self.lock()) {
                              SetColliderOn(s->leftCollider_, false);
                              SetColliderOn(s->rightCollider_, false);
                              s->opening = false;
                          }
                      });
    rightMotion_ = engine::Tweening()
                       .MoveLocal(right, right.LocalPosition() + engine::Vector3{kTravel, 0, 0}, gate.timeToOpen)
                       .SetEase(engine::Ease::OutSine);
}

void DoubleSlideOpenBehaviour::ResetGate(GateController& gate) {
    // Both tweens are stopped before the positions are written back, so neither can move its door
    // off the rest position afterwards.
    leftMotion_.Cancel();
    rightMotion_.Cancel();
    SetColliderOn(leftCollider_, true);
    SetColliderOn(rightCollider_, true);
    if (gate.leftDoor) gate.leftDoor->SetLocalPosition(leftRest_);
    if (gate.rightDoor) gate.rightDoor->SetLocalPosition(rightRest_);
    opening = false;
}

// ---- DoublePushDoorOpenBehaviour ------------------------------------------------------------

DoublePushDoorOpenBehaviour::DoublePushDoorOpenBehaviour(GateController& gate)
    : left_(gate.leftDoor), right_(gate.rightDoor) {
    if (left_) {
        leftRest_ = left_->LocalRotation();
        leftCollider_ = FirstColliderOf(left_.Get());
    }
    if (right_) {
        rightRest_ = right_->LocalRotation();
        rightCollider_ = FirstColliderOf(right_.Get());
    }
}

void DoublePushDoorOpenBehaviour::OpenGate(GateController& gate) {
    if (opening || !left_ || !right_) return;
    opening = true;
    std::weak_ptr<DoublePushDoorOpenBehaviour> self = weak_from_this();
    // No handle is kept for the left door's tween, so a reset cannot cancel it and has to wait for
    // this completion. The doors turn by opposite angles, -90 and 90, each about its own up axis.
    engine::Tweening()
        .RotateAround(*left_, left_->Up(), -90, gate.timeToOpen)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            auto s = self.lock();
            if (!s) return;
            SetColliderOn(s->leftCollider_, false);
            SetColliderOn(s->rightCollider_, false);
            if (s->resetDeferred) {
                // The right door's last step could land after this one and leave it open.
                s->rightMotion_.Cancel();
                // Must come after the two lines that switch the colliders off, because Close
                // switches them on again and has to have the last word.
                s->Close();
                s->resetDeferred = false;
            }
            s->opening = false;
        });
    rightMotion_ =
        engine::Tweening().RotateAround(*right_, right_->Up(), 90, gate.timeToOpen).SetEase(engine::Ease::OutSine);
}

void DoublePushDoorOpenBehaviour::ResetGate(GateController&) {
    // The request is only noted here; the left tween's completion sees the flag and closes the
    // doors. With no swing running, the doors are put back at once.
    if (opening) {
        resetDeferred = true;
        return;
    }
    Close();
}

void DoublePushDoorOpenBehaviour::Close() {
    SetColliderOn(leftCollider_, true);
    SetColliderOn(rightCollider_, true);
    if (left_) left_->SetLocalRotation(leftRest_);
    if (right_) right_->SetLocalRotation(rightRest_);
}

}  // namespace match
