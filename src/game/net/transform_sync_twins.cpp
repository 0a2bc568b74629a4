#include "game/net/transform_sync_twins.h"

#include "game/foundation/interface_helper.h"

namespace net {

namespace {
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<TransformSyncPhoton, ITransformSyncParticipant, player::IPlayerParticipant>(
        foundation::kRelayTwinOrder);
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<TransformSyncLokar, ITransformSyncParticipant, player::IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

// ---- TransformSyncData ----

std::string TransformSyncData::ToJson() const {
    // TODO: issue 10 writes the record as JSON text with the engine's JSON utility.
    return {};
}

bool TransformSyncData::FromJson(const std::string& text, TransformSyncData& out) {
    // TODO: issue 10 reads the record from JSON text.
    return false;
}

// ---- TransformSyncPhoton ----

bool TransformSyncPhoton::IsServer() const {
    // TODO: issue 10 answers whether this device is the room's master client.
    return false;
}

void TransformSyncPhoton::Awake() {
    // TODO: issue 10 takes the transform.
}

void TransformSyncPhoton::Start() {
    // TODO: issue 10 reads the view's ownership into the local flag.
}

void TransformSyncPhoton::SendSyncData() {
    // TODO: issue 10 does nothing: the stream carries the pose.
}

void TransformSyncPhoton::SendSyncData(float verticalRotation) {
    // TODO: issue 10 keeps the angle for the next stream write.
}

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 on a copy neither local nor a bot: to the mediator.
}

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, float yRot) {
    // TODO: issue 10 does nothing.
}

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 does nothing.
}

void TransformSyncPhoton::OnSerializeView(engine::relay::Stream& stream, const engine::relay::MessageInfo& info) {
    // TODO: issue 10 writes (owner) or reads (others; only from the view's owner) the pose: position, then the vertical
    // angle and the heading, or the full rotation.
}

// ---- TransformSyncLokar ----

bool TransformSyncLokar::IsServer() const {
    // TODO: issue 10 answers whether this copy runs on the LAN server.
    return false;
}

void TransformSyncLokar::Awake() {
    // TODO: issue 10 takes the transform.
}

void TransformSyncLokar::Start() {
    // TODO: issue 10 subscribes the three SetTargetTransformData forms to the three events.
}

void TransformSyncLokar::OnDisable() {
    // TODO: issue 10 removes the three subscriptions.
}

void TransformSyncLokar::OnStartLocalPlayer() {
    // TODO: issue 10 sets the local flag.
}

void TransformSyncLokar::OnStartAuthority() {
    // TODO: issue 10 sets the local flag.
}

bool TransformSyncLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    // TODO: issue 10 writes the synchronised state.
    return false;
}

void TransformSyncLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    // TODO: issue 10 reads the synchronised state.
}

void TransformSyncLokar::SendSyncData() {
    // TODO: issue 10 client only; from the local player or a bot: CmdSyncTransform or, uncompressed,
    // CmdSyncTransformPositionRotation.
}

void TransformSyncLokar::SendSyncData(float verticalRotation) {
    // TODO: issue 10 client only; from the local player or a bot: CmdSyncTransform360 or, uncompressed,
    // CmdSyncTransformPositionRotation.
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 the subscriber of EventTSync: on a copy neither local nor a bot, to the mediator.
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, float yRot) {
    // TODO: issue 10 the subscriber of EventTSyncCompressed.
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 the subscriber of EventTSyncCompressed360.
}

void TransformSyncLokar::CmdSyncTransformPositionRotation(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 runs the command on the server's copy.
}

void TransformSyncLokar::CmdSyncTransform(engine::Vector3 position, float yRot) {
    // TODO: issue 10 runs the command on the server's copy.
}

void TransformSyncLokar::CmdSyncTransform360(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 runs the command on the server's copy.
}

void TransformSyncLokar::RaiseEventTSync(engine::Vector3 position, engine::Quaternion rotation) {
    // TODO: issue 10 raises the event on this copy.
}

void TransformSyncLokar::RaiseEventTSyncCompressed(engine::Vector3 position, float yRot) {
    // TODO: issue 10 raises the event on this copy.
}

void TransformSyncLokar::RaiseEventTSyncCompressed360(engine::Vector3 position, float xRot, float yRot) {
    // TODO: issue 10 raises the event on this copy.
}

}  // namespace net
