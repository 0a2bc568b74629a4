/*
 * Runs an avatar's pose exchange at both ends: the copy of the local player or of a bot sends, the
 * other copies interpolate. When sending, a sequence passes the aim angle through
 * TransformSyncMediator to the transport twin, which takes position and heading from the transform
 * itself. When receiving, the twin calls back through the mediator into SetTargetTransformData,
 * TakeTarget stores the target and Update moves towards it. Awake has to come first, because it
 * creates the mediator that joins the two. The receiving path also revives a dead copy, unless the
 * guard started by OnPlayerDead is still waiting.
 */
#include "game/net/transform_sync.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/device.h"
#include "engine/scene/object.h"
#include "game/foundation/interface_helper.h"
#include "game/player/player_manager.h"
#include "game/player/player_rotation.h"
#include "game/player/player_view_manager.h"
#include "game/player/third_person_animation_controller.h"

namespace net {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<TransformSync, ITransformSyncParticipant>(foundation::kLogicOrder);
}

namespace {

/// Below this squared distance a dead copy's new position is not a respawn.
constexpr float kRespawnDistanceSquared = 1e-7f;
/// Seconds after a death during which positions never count as a respawn.
constexpr float kRespawnGuardSeconds = 2;

/// The driving copy's sends, one per interval, until stopped or the object is gone.
engine::Sequence SendLoop(engine::Ref<TransformSync> self) {
    // The Ref is resolved again on each pass because the object can be destroyed during the wait,
    // and a pointer kept across co_await could dangle. The interval is read again too, so a change
    // applies from the next wait.
    while (TransformSync* sync = self.Get()) {
        sync->SendSyncData(sync->VerticalAimAngle());
        co_await engine::Seconds(sync->sendInterval);
    }
}

/// Disarms the respawn test at once and arms it again after the guard time.
engine::Sequence RespawnGuard(engine::Ref<TransformSync> self) {
    // If the sequence is killed during its wait the flag stays false, so a kill must be followed
    // by a new guard or by the end of the object.
    if (TransformSync* sync = self.Get()) sync->respawnAllowed = false;
    co_await engine::Seconds(kRespawnGuardSeconds);
    if (TransformSync* sync = self.Get()) sync->respawnAllowed = true;
}

}  // namespace

void TransformSync::Awake() {
    myTransform = &GetTransform();
    TransformSyncMediator::CreateInstance(*this, rotationCompressed);
}

bool TransformSync::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

// Without a mediator a copy counts as the server but not as the local player.
bool TransformSync::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

// ---- TransformSync ----

void TransformSync::Start() {
    // A rate of 20 gives 0.05 s. A zero or negative rate keeps the preset interval, which avoids a
    // division by zero.
    sendInterval = sendRate > 0 ? 1 / sendRate : sendInterval;
    _currentPosition = _targetPosition = GetTransform().Position();
    _currentRotation = _targetRotation = GetTransform().Rotation();
}

void TransformSync::Update() {
    if (IsLocalPlayer() || IsAI() || !_receivedOnce) return;
    _deltaTime = engine::Time::Delta();
    // At 60 frames per second and a smoothTime of 5, t is about 0.083, so a gap of 1.2 units
    // shrinks by 0.1 in that frame. Frames longer than 0.2 s clamp to 1 and land on the target
    // instead of overshooting it.
    const float t = std::clamp(_deltaTime * smoothTime, 0.f, 1.f);
    _currentPosition = engine::Vector3::Lerp(_currentPosition, _targetPosition, t);
    _currentRotation = engine::Quaternion::Lerp(_currentRotation, _targetRotation, t);
    GetTransform().SetPositionAndRotation(_currentPosition, _currentRotation);
}

void TransformSync::OnDestroy() {
    _sender.Kill();
    _respawnGuard.Kill();
}

void TransformSync::SetRotationCompressed(bool compressed) {
    // The field is written even without a mediator, since Awake hands it to the one it creates.
    rotationCompressed = compressed;
    if (Mediator()) Mediator()->SetRotationCompressed(compressed);
}

void TransformSync::SendSyncData() {
    if (Mediator()) Mediator()->SendSyncData();
}

void TransformSync::SendSyncData(float verticalRotation) {
    if (Mediator()) Mediator()->SendSyncData(verticalRotation);
}

// Any missing link on the way to the aim transform yields 0, so the sender can call this before
// the avatar is fully assembled.
float TransformSync::VerticalAimAngle() const {
    player::PlayerManager* hub = playerManager.Get();
    if (!hub) return 0;
    if (IsAI()) {
        player::PlayerViewManager* view = hub->playerViewManager.Get();
        player::ThirdPersonAnimationController* body = view ? view->thirdPersonAnimationController.Get() : nullptr;
        engine::Transform* aim = body ? body->aimTargets.Get() : nullptr;
        return aim ? aim->LocalEulerAngles().x : 0;
    }
    player::PlayerVerticalRotation* pitch = hub->playerVerticalRotation.Get();
    return pitch ? pitch->GetTransform().LocalEulerAngles().x : 0;
}

void TransformSync::TakeTarget(engine::Vector3 position, engine::Quaternion rotation) {
    _receivedOnce = true;
    // Interpolation restarts from the pose on show, which other code may have moved since the last
    // Update. The respawn test below measures from this position as well.
    _currentPosition = GetTransform().Position();
    _currentRotation = GetTransform().Rotation();
    _targetPosition = position;
    _targetRotation = rotation;
    // The distance is compared squared: a shift of 0.001 gives 1e-6 and counts as a respawn, a
    // shift of 0.0001 gives 1e-8 and does not.
    player::PlayerManager* hub = playerManager.Get();
    // A dead copy whose owner shows it somewhere else has respawned there.
    if (respawnAllowed && hub && !hub->IsAlive() &&
        (_currentPosition - position).SqrMagnitude() >= kRespawnDistanceSquared) {
        hub->RespawnPlayer();
        hub->ShowPlayer();
    }
}

engine::Quaternion TransformSync::WithHeading(float yRot) const {
    const engine::Vector3 current = GetTransform().Rotation().EulerAngles();
    return engine::Quaternion::Euler(current.x, yRot, current.z);
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    TakeTarget(position, rotation);
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, float yRot) {
    TakeTarget(position, WithHeading(yRot));
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    // The aim angle stays out of the body's rotation; it goes to the player manager separately,
    // after any respawn made by TakeTarget.
    TakeTarget(position, WithHeading(yRot));
    if (player::PlayerManager* hub = playerManager.Get()) hub->SetVerticalRotationForThirdPersonPlayer(xRot);
}

void TransformSync::StartTransformDataTransmission() {
    if (!IsLocalPlayer() && !IsAI()) return;
    // Killing the running loop first keeps a second call from doubling the send rate.
    _sender.Kill();
    _sender = engine::Device::Current().Sequences().Run(SendLoop(this), engine::Lifetime::UntilDestroyed, &Object(), {},
                                                        engine::Segment::LateUpdate);
}

void TransformSync::StopTransformDataTransmission() {
    if (IsLocalPlayer() || IsAI()) _sender.Kill();
}

void TransformSync::StartReceivingTransformSync() {
    if (!IsLocalPlayer() && !IsAI()) SetEnabled(true);
}

void TransformSync::StopReceivingTransformSync() {
    // Only Update stops. TakeTarget does not check the enabled state, so targets that still arrive
    // are stored and the next enable moves towards the newest one.
    if (!IsLocalPlayer() && !IsAI()) SetEnabled(false);
}

void TransformSync::OnPlayerDead() {
    // An older guard would arm the test too early: with deaths at 0 s and 1.5 s it would do so at
    // 2 s instead of 3.5 s.
    _respawnGuard.Kill();
    _respawnGuard =
        engine::Device::Current().Sequences().Run(RespawnGuard(this), engine::Lifetime::UntilDestroyed, &Object());
}

// ---- TransformSyncMediator ----

void TransformSyncMediator::SetRotationCompressed(bool compressed) {
    // The value is kept as well as forwarded, so that OnTwinFound can give it to a twin that
    // appears later.
    rotationCompressed_ = compressed;
    if (ITransformSyncParticipant* twin = Twin()) twin->SetRotationCompressed(compressed);
}

void TransformSyncMediator::SendSyncData() {
    if (ITransformSyncParticipant* twin = Twin()) twin->SendSyncData();
}

void TransformSyncMediator::SendSyncData(float verticalRotation) {
    if (ITransformSyncParticipant* twin = Twin()) twin->SendSyncData(verticalRotation);
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    if (TransformSync* logic = Logic()) logic->SetTargetTransformData(position, rotation);
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, float yRot) {
    if (TransformSync* logic = Logic()) logic->SetTargetTransformData(position, yRot);
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    if (TransformSync* logic = Logic()) logic->SetTargetTransformData(position, xRot, yRot);
}

}  // namespace net
