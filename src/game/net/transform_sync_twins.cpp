/*
 * Carries an avatar's pose between devices over two transports and hands what arrives to the
 * mediator. The relay twin is driven by its view: OnSerializeView writes the pose on the owning
 * device and reads it on the others. The LAN twin is driven by SendSyncData, which sends a
 * command; the command's body sends an event, and the event's subscribers, added in Start, pass
 * the pose on. Both twins drop incoming poses on a copy that is local or a bot, so a sender is not
 * pulled back to its own older pose. The rotation flag selects the form of the data, and on the
 * relay both ends must agree on it.
 */
#include "game/net/transform_sync_twins.h"

#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/json.h"
#include "game/foundation/interface_helper.h"

namespace net {

namespace {
// The constants exist for their initialisers, which register the twins during static
// initialisation; nothing reads them afterwards.
[[maybe_unused]] const bool kRelayRegistered =
    foundation::InterfaceHelper::Register<TransformSyncPhoton, ITransformSyncParticipant, player::IPlayerParticipant>(
        foundation::kRelayTwinOrder);
[[maybe_unused]] const bool kLanRegistered =
    foundation::InterfaceHelper::Register<TransformSyncLokar, ITransformSyncParticipant, player::IPlayerParticipant>(
        foundation::kLanTwinOrder);
}  // namespace

// ---- TransformSyncData ----

std::string TransformSyncData::ToJson() const {
    engine::Json json = engine::Json::MakeObject();
    // The reference p is not used once the second key is added, so nothing depends on it surviving
    // that insertion.
    engine::Json& p = json["position"];
    p["x"] = position.x;
    p["y"] = position.y;
    p["z"] = position.z;
    engine::Json& r = json["rotation"];
    r["x"] = rotation.x;
    r["y"] = rotation.y;
    r["z"] = rotation.z;
    r["w"] = rotation.w;
    return json.Dump();
}

// Malformed text, a missing key and a value of the wrong kind all end as false, provided they
// surface as JsonError; other exceptions pass through to the caller. Extra keys are ignored.
bool TransformSyncData::FromJson(const std::string& text, TransformSyncData& out) {
    try {
        const engine::Json json = engine::Json::Parse(text);
        const engine::Json* p = json.Find("position");
        const engine::Json* r = json.Find("rotation");
        if (!p || !r) return false;
        auto number = [](const engine::Json& o, const char* key) {
            const engine::Json* v = o.Find(key);
            if (!v) throw engine::JsonError(std::string("no ") + key);
            // A number beyond a float's range would make an infinite pose.
            const double number = v->AsNumber();
            // The negated comparison also rejects NaN, for which every ordered comparison is
            // false. A value of 1e39 is refused because a float ends near 3.4e38.
            if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
                throw engine::JsonError(std::string(key) + " out of range");
            return static_cast<float>(number);
        };
        // Reading into a local record keeps out untouched when a later number fails, for example
        // when x and y are good but z is missing.
        TransformSyncData read;
        read.position = {number(*p, "x"), number(*p, "y"), number(*p, "z")};
        read.rotation = {number(*r, "x"), number(*r, "y"), number(*r, "z"), number(*r, "w")};
        out = read;
        return true;
    } catch (const engine::JsonError&) {
        return false;
    }
}

namespace {
// Falls back to the twin's own transform when the stored reference is empty, as it is before
// Awake, or when its target is gone.
engine::Transform& PoseOf(const engine::Ref<engine::Transform>& taken, engine::Behaviour& twin) {
    engine::Transform* t = taken.Get();
    return t ? *t : twin.GetTransform();
}
}  // namespace

// ---- TransformSyncPhoton ----

bool TransformSyncPhoton::IsServer() const { return IsMasterClient(); }

void TransformSyncPhoton::Awake() { myTransform = &GetTransform(); }

// Until this runs the flag is false, so the copy is treated as a remote one.
void TransformSyncPhoton::Start() { _isLocalPlayer = ViewIsMine(); }

void TransformSyncPhoton::SendSyncData() {}

// The angle is 0 until the first call and is repeated in each stream write until the next one,
// whereas position and heading are read fresh at every write.
void TransformSyncPhoton::SendSyncData(float verticalRotation) { _verticalRotation = verticalRotation; }

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    if (PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->SetTargetTransformData(position, rotation);
}

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, float yRot) {}

void TransformSyncPhoton::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {}

void TransformSyncPhoton::OnSerializeView(engine::relay::Stream& stream, const engine::relay::MessageInfo& info) {
    engine::Transform& pose = PoseOf(myTransform, *this);
    // The order written here is the order read below: position, angle, heading in compressed form,
    // or position, quaternion. The flag itself is not in the stream. If the two ends differ, the
    // reader finds a float where it expects a quaternion, or the reverse, and drops the pose.
    if (stream.isWriting) {
        stream.SendNext(pose.Position());
        if (_rotationCompressed) {
            stream.SendNext(_verticalRotation);
            stream.SendNext(pose.EulerAngles().y);
        } else {
            stream.SendNext(pose.Rotation());
        }
        return;
    }
    // Only the owner of the view streams its avatar; anything else, or a stream of the wrong
    // shape, is dropped whole.
    if (!FromOwner(info) || !PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() || !Mediator()) return;
    // The received value stays in a named local because get_if returns a pointer into it.
    const engine::relay::Value position = stream.ReceiveNext();
    const auto* p = std::get_if<engine::Vector3>(&position);
    if (!p) return;
    if (_rotationCompressed) {
        // Both angles are taken from the stream before either is checked, so a bad first one does
        // not leave the second unread.
        const engine::relay::Value xRot = stream.ReceiveNext();
        const engine::relay::Value yRot = stream.ReceiveNext();
        const auto* x = std::get_if<float>(&xRot);
        const auto* y = std::get_if<float>(&yRot);
        if (!x || !y) return;
        // The call goes straight to the mediator, because this twin's own overload with two angles
        // has an empty body.
        Mediator()->SetTargetTransformData(*p, *x, *y);
    } else {
        const engine::relay::Value rotation = stream.ReceiveNext();
        const auto* q = std::get_if<engine::Quaternion>(&rotation);
        if (!q) return;
        Mediator()->SetTargetTransformData(*p, *q);
    }
}

// ---- TransformSyncLokar ----

bool TransformSyncLokar::IsServer() const { return isServer(); }

void TransformSyncLokar::Awake() { myTransform = &GetTransform(); }

void TransformSyncLokar::Start() {
    // The argument types of each lambda pick the matching overload. The lambdas capture this, so
    // they must be removed before the object goes; passing this as the key lets OnDisable find
    // them.
    EventTSync.Add(this, [this](engine::Vector3 p, engine::Quaternion r) { SetTargetTransformData(p, r); });
    EventTSyncCompressed.Add(this, [this](engine::Vector3 p, float y) { SetTargetTransformData(p, y); });
    EventTSyncCompressed360.Add(this, [this](engine::Vector3 p, float x, float y) { SetTargetTransformData(p, x, y); });
}

void TransformSyncLokar::OnDisable() {
    EventTSync.RemoveAll(this);
    EventTSyncCompressed.RemoveAll(this);
    EventTSyncCompressed360.RemoveAll(this);
}

void TransformSyncLokar::OnStartLocalPlayer() { _isLocalPlayer = isLocalPlayer(); }

// This writes the same flag as OnStartLocalPlayer, so whichever callback runs last decides whether
// the copy sends or receives.
void TransformSyncLokar::OnStartAuthority() { _isLocalPlayer = hasAuthority(); }

bool TransformSyncLokar::OnSerialize(engine::net::Writer& writer, bool initialState) {
    return LanBehaviour::OnSerialize(writer, initialState);  // no variables: the empty state
}

void TransformSyncLokar::OnDeserialize(engine::net::Reader& reader, bool initialState) {
    LanBehaviour::OnDeserialize(reader, initialState);
}

void TransformSyncLokar::SendSyncData() {
    if (!ClientOnly("void Drovenk.QuellaMorne.Gameplaycode.TransformSyncLokar::SendSyncData()")) return;
    if (!PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) return;
    engine::Transform& pose = PoseOf(myTransform, *this);
    // The compressed form passes four numbers, position and yaw, instead of seven; receivers keep
    // their own pitch and roll.
    if (_rotationCompressed)
        cmdSyncTransform.Send(*this, pose.Position(), pose.EulerAngles().y);
    else
        cmdSyncTransformPositionRotation.Send(*this, pose.Position(), pose.Rotation());
}

void TransformSyncLokar::SendSyncData(float verticalRotation) {
    if (!ClientOnly("void Drovenk.QuellaMorne.Gameplaycode.TransformSyncLokar::SendSyncData(float)")) return;
    if (!PlayerTwinRules{_isLocalPlayer, _isAI}.MaySend()) return;
    engine::Transform& pose = PoseOf(myTransform, *this);
    // Only the compressed form carries verticalRotation. With the full quaternion the receiver's
    // aim angle is left as it was.
    if (_rotationCompressed)
        cmdSyncTransform360.Send(*this, pose.Position(), verticalRotation, pose.EulerAngles().y);
    else
        cmdSyncTransformPositionRotation.Send(*this, pose.Position(), pose.Rotation());
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) {
    // The event reaches the sending client too, and this test is what stops it from following its
    // own echo.
    if (PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->SetTargetTransformData(position, rotation);
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, float yRot) {
    if (PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->SetTargetTransformData(position, yRot);
}

void TransformSyncLokar::SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) {
    if (PlayerTwinRules{_isLocalPlayer, _isAI}.MayReceive() && Mediator())
        Mediator()->SetTargetTransformData(position, xRot, yRot);
}

void TransformSyncLokar::CmdSyncTransformPositionRotation(engine::Vector3 position, engine::Quaternion rotation) {
    // The second argument tells Send whether this copy has subscribers of its own.
    eventTSync.Send(*this, !EventTSync.Empty(), position, rotation);
}

void TransformSyncLokar::CmdSyncTransform(engine::Vector3 position, float yRot) {
    eventTSyncCompressed.Send(*this, !EventTSyncCompressed.Empty(), position, yRot);
}

void TransformSyncLokar::CmdSyncTransform360(engine::Vector3 position, float xRot, float yRot) {
    // For an aim of 15 and a heading of 90, the values travel as xRot 15 and yRot 90 through the
    // event, SetTargetTransformData and the mediator. The logic then turns the body to 90 and
    // passes 15 to the player manager. Both are plain floats, so swapping them would still
    // compile.
    eventTSyncCompressed360.Send(*this, !EventTSyncCompressed360.Empty(), position, xRot, yRot);
}

// Bound to eventTSync as its template argument, this turns the network event into a call of the
// local subscribers.
void TransformSyncLokar::RaiseEventTSync(engine::Vector3 position, engine::Quaternion rotation) {
    EventTSync(position, rotation);
}

void TransformSyncLokar::RaiseEventTSyncCompressed(engine::Vector3 position, float yRot) {
    EventTSyncCompressed(position, yRot);
}

void TransformSyncLokar::RaiseEventTSyncCompressed360(engine::Vector3 position, float xRot, float yRot) {
    // The event must have the subscription from Start to have any effect; after OnDisable the pose
    // goes no further on this copy.
    EventTSyncCompressed360(position, xRot, yRot);
}

}  // namespace net
