#pragma once
// The transport twins of an avatar's transform: TransformSyncPhoton streams the pose through the
// avatar's relay view; TransformSyncLokar sends it to the LAN server as commands, which the server
// raises as events on every client.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/relay.h"
#include "game/net/transform_sync.h"
#include "game/net/twin.h"

namespace engine {
class Transform;
}

namespace net {

/// The pose as a plain record, with its JSON text form; the stream does not use it.
struct TransformSyncData {
    engine::Vector3 position{};
    engine::Quaternion rotation{};

    std::string ToJson() const;
    /// False, and the record unchanged, when the text is not such a record or a number lies beyond
    /// a float's range.
    static bool FromJson(const std::string& text, TransformSyncData& out);
};

/// The transform relay twin: the view observes it and streams the pose from the owning device.
class TransformSyncPhoton : public RelayTwin, public ITransformSyncParticipant, public engine::relay::RelayObserved {
public:
    std::string setTargetTransformDataMethodName = "SetTargetTransformData";
    engine::Ref<engine::Transform> myTransform;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This device is the room's master client.
    bool IsServer() const override;
    bool RotationCompressed() const override { return _rotationCompressed; }
    void SetRotationCompressed(bool compressed) override { _rotationCompressed = compressed; }

    /// Takes the transform.
    void Awake() override;
    /// Reads the view's ownership into the local flag.
    void Start() override;

    /// Does nothing: the stream carries the pose.
    void SendSyncData() override;
    /// Keeps the angle for the next stream write.
    void SendSyncData(float verticalRotation) override;
    /// On a copy neither local nor a bot: to the mediator.
    void SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) override;
    /// Does nothing.
    void SetTargetTransformData(engine::Vector3 position, float yRot) override;
    /// Does nothing.
    void SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) override;

    /// Writes (owner) or reads (others; only from the view's owner) the pose: position, then the
    /// vertical angle and the heading, or the full rotation.
    void OnSerializeView(engine::relay::Stream& stream, const engine::relay::MessageInfo& info) override;

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    bool _rotationCompressed = true;
    float _verticalRotation = 0;
};

/// The transform LAN twin: three commands, each raised by the server as its event.
class TransformSyncLokar : public LanTwin<TransformSyncLokar>, public ITransformSyncParticipant {
public:
    static constexpr std::string_view kClassName = "TransformSyncLokar";
    static constexpr std::uint8_t kChannel = 3;

    using TSync = void(engine::Vector3, engine::Quaternion);
    using TSyncCompressed = void(engine::Vector3, float);
    using TSyncCompressed360 = void(engine::Vector3, float, float);
    engine::Event<TSync> EventTSync;
    engine::Event<TSyncCompressed> EventTSyncCompressed;
    engine::Event<TSyncCompressed360> EventTSyncCompressed360;
    engine::Ref<engine::Transform> myTransform;

    bool IsAI() const override { return _isAI; }
    void SetIsAI(bool value) override { _isAI = value; }
    bool IsLocalPlayer() const override { return _isLocalPlayer; }
    /// This copy runs on the LAN server.
    bool IsServer() const override;
    bool RotationCompressed() const override { return _rotationCompressed; }
    void SetRotationCompressed(bool compressed) override { _rotationCompressed = compressed; }

    /// Takes the transform.
    void Awake() override;
    /// Subscribes the three SetTargetTransformData forms to the three events.
    void Start() override;
    /// Removes the three subscriptions.
    void OnDisable() override;
    void OnStartLocalPlayer() override;
    void OnStartAuthority() override;
    bool OnSerialize(engine::net::Writer& writer, bool initialState) override;
    void OnDeserialize(engine::net::Reader& reader, bool initialState) override;

    /// Client only; from the local player or a bot: CmdSyncTransform or, uncompressed,
    /// CmdSyncTransformPositionRotation.
    void SendSyncData() override;
    /// Client only; from the local player or a bot: CmdSyncTransform360 or, uncompressed,
    /// CmdSyncTransformPositionRotation.
    void SendSyncData(float verticalRotation) override;
    /// The subscriber of EventTSync: on a copy neither local nor a bot, to the mediator.
    void SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) override;
    /// The subscriber of EventTSyncCompressed.
    void SetTargetTransformData(engine::Vector3 position, float yRot) override;
    /// The subscriber of EventTSyncCompressed360.
    void SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) override;

    void CmdSyncTransformPositionRotation(engine::Vector3 position, engine::Quaternion rotation);
    void CmdSyncTransform(engine::Vector3 position, float yRot);
    void CmdSyncTransform360(engine::Vector3 position, float xRot, float yRot);

    static inline const net::Command<&TransformSyncLokar::CmdSyncTransformPositionRotation>
        cmdSyncTransformPositionRotation{"CmdSyncTransformPositionRotation"};
    static inline const net::Command<&TransformSyncLokar::CmdSyncTransform> cmdSyncTransform{"CmdSyncTransform"};
    static inline const net::Command<&TransformSyncLokar::CmdSyncTransform360> cmdSyncTransform360{
        "CmdSyncTransform360"};

private:
    void RaiseEventTSync(engine::Vector3 position, engine::Quaternion rotation);
    void RaiseEventTSyncCompressed(engine::Vector3 position, float yRot);
    void RaiseEventTSyncCompressed360(engine::Vector3 position, float xRot, float yRot);

public:
    static inline const net::SyncEvent<&TransformSyncLokar::RaiseEventTSync> eventTSync{"EventTSync"};
    static inline const net::SyncEvent<&TransformSyncLokar::RaiseEventTSyncCompressed> eventTSyncCompressed{
        "EventTSyncCompressed"};
    static inline const net::SyncEvent<&TransformSyncLokar::RaiseEventTSyncCompressed360> eventTSyncCompressed360{
        "EventTSyncCompressed360"};

private:
    bool _isAI = false;
    bool _isLocalPlayer = false;
    bool _rotationCompressed = true;
};

}  // namespace net
