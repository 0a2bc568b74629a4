#include "game/net/transform_sync.h"

#include "game/foundation/interface_helper.h"

namespace net {

namespace {
[[maybe_unused]] const bool kRegistered =
    foundation::InterfaceHelper::Register<TransformSync, ITransformSyncParticipant>(foundation::kLogicOrder);
}

void TransformSync::Awake() {
    // TODO: issue 10 takes myTransform before the mediator is made.
    TransformSyncMediator::CreateInstance(*this, rotationCompressed);
}

bool TransformSync::IsLocalPlayer() const { return Mediator() && Mediator()->IsLocalPlayer(); }

bool TransformSync::IsServer() const { return !Mediator() || Mediator()->IsServer(); }

// ---- TransformSync ----

void TransformSync::Start() {
    // TODO: issue 10 takes the send interval and the starting pose.
}

void TransformSync::Update() {
    // TODO: issue 10 a remote copy moves towards the last pose received.
}

void TransformSync::OnDestroy() {
    // TODO: issue 10 stops the sender.
}

void TransformSync::SetRotationCompressed(bool compressed) {
    rotationCompressed = compressed;
    // TODO: issue 10 also writes the twin's flag through the mediator.
}

void TransformSync::SendSyncData() {
    // TODO: issue 10 hands the send to the mediator.
}

void TransformSync::SendSyncData(float verticalRotation) {
    // TODO: issue 10 hands the send to the mediator.
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 takes the pose as the target, runs the respawn test and hands on the aim angle.
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, float yRot) {
    // TODO: issue 10 takes the pose as the target, runs the respawn test and hands on the aim angle.
}

void TransformSync::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 takes the pose as the target, runs the respawn test and hands on the aim angle.
}

void TransformSync::StartTransformDataTransmission() {
    // TODO: issue 10 owner copy: hands the vertical aim angle to the transform twin at every send interval.
}

void TransformSync::StopTransformDataTransmission() {
    // TODO: issue 10 owner copy: stops the sender.
}

void TransformSync::StartReceivingTransformSync() {
    // TODO: issue 10 remote copy: enables the interpolation.
}

void TransformSync::StopReceivingTransformSync() {
    // TODO: issue 10 remote copy: disables the interpolation.
}

void TransformSync::OnPlayerDead() {
    // TODO: issue 10 refuses transform-driven respawns for the next 2 s.
}

// ---- TransformSyncMediator ----

void TransformSyncMediator::SetRotationCompressed(bool compressed) {
    // TODO: issue 10 passes the flag on to the twin.
}

void TransformSyncMediator::SendSyncData() {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void TransformSyncMediator::SendSyncData(float verticalRotation) {
    // TODO: issue 10 puts the message on the wire from a copy that may send it.
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 passes the pose to the logic.
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, float yRot) {
    // TODO: issue 10 passes the pose to the logic.
}

void TransformSyncMediator::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 passes the pose to the logic.
}

}  // namespace net
