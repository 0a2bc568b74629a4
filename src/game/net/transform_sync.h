#pragma once
// TransformSync: an avatar's transform synchronisation. The owner copy hands its vertical aim
// angle to the transform twin at a fixed interval; a remote copy moves smoothly towards the last
// pose it received, and respawns when the owner's transform shows the dead avatar at a new
// position. Networked as a logic with its mediator and the relay and LAN twins.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace engine {
class Transform;
}
namespace player {
class PlayerManager;
}

namespace net {

class TransformSyncMediator;

class ITransformSyncParticipant : public player::IPlayerParticipant,
                                  public foundation::MediatorProperty<TransformSyncMediator> {
public:
    virtual bool IsServer() const = 0;
    /// Sends the current position and heading.
    virtual void SendSyncData() = 0;
    /// Sends the current position and heading with the vertical aim angle.
    virtual void SendSyncData(float verticalRotation) = 0;
    /// A position and a full rotation arrived.
    virtual void SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) = 0;
    /// A position and a heading (yaw, degrees) arrived.
    virtual void SetTargetTransformData(engine::Vector3 position, float yRot) = 0;
    /// A position, a vertical aim angle and a heading (degrees) arrived.
    virtual void SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) = 0;
    /// Whether rotations travel as two angles (true) or as a full quaternion.
    virtual bool RotationCompressed() const = 0;
    virtual void SetRotationCompressed(bool compressed) = 0;
};

class TransformSync : public engine::Behaviour, public ITransformSyncParticipant {
public:
    float sendRate = 20;         ///< sends per second
    float sendInterval = 0.05f;  ///< 1 / sendRate, taken on the first frame
    float smoothTime = 5;        ///< the fraction of the gap closed per frame is frame time x smoothTime
    engine::Ref<player::PlayerManager> playerManager;
    /// Whether rotations travel compressed; handed to the mediator when it is created.
    bool rotationCompressed = true;
    /// The respawn test is armed.
    bool respawnAllowed = true;
    engine::Ref<engine::Transform> myTransform;

    /// Takes the transform and creates the family's mediator.
    void Awake() override;
    /// Takes the send interval and the starting pose.
    void Start() override;
    /// A remote copy moves towards the last pose received.
    void Update() override;
    /// Stops the sender.
    void OnDestroy() override;

    bool IsAI() const override { return isAI_; }
    void SetIsAI(bool isAI) override { isAI_ = isAI; }
    bool IsLocalPlayer() const override;
    bool IsServer() const override;
    bool RotationCompressed() const override { return rotationCompressed; }
    /// Also writes the twin's flag through the mediator.
    void SetRotationCompressed(bool compressed) override;

    void SendSyncData() override;
    void SendSyncData(float verticalRotation) override;
    void SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation) override;
    void SetTargetTransformData(engine::Vector3 position, float yRot) override;
    void SetTargetTransformData(engine::Vector3 position, float xRot, float yRot) override;

    /// Owner copy: hands the vertical aim angle to the transform twin at every send interval.
    void StartTransformDataTransmission();
    /// Owner copy: stops the sender.
    void StopTransformDataTransmission();
    /// Remote copy: enables the interpolation.
    void StartReceivingTransformSync();
    /// Remote copy: disables the interpolation.
    void StopReceivingTransformSync();
    /// Refuses transform-driven respawns for the next 2 s.
    void OnPlayerDead();
    /// The angle the sender hands on: the pitch of the player's vertical rotation, or of a bot's
    /// third-person aim target.
    float VerticalAimAngle() const;

private:
    /// The pose becomes the target; a dead copy moved far enough respawns.
    void TakeTarget(engine::Vector3 position, engine::Quaternion rotation);
    /// The current rotation with its heading replaced.
    engine::Quaternion WithHeading(float yRot) const;

    bool isAI_ = false;
    engine::Vector3 _currentPosition{};
    engine::Quaternion _currentRotation{};
    engine::Vector3 _targetPosition{};
    engine::Quaternion _targetRotation{};
    bool _receivedOnce = false;
    float _deltaTime = 0;
    engine::SequenceHandle _sender;
    engine::SequenceHandle _respawnGuard;
};

class TransformSyncMediator
    : public foundation::ParticipantMediator<TransformSyncMediator, TransformSync, ITransformSyncParticipant> {
public:
    TransformSyncMediator(ITransformSyncParticipant& logic, bool rotationCompressed)
        : ParticipantMediator(logic), rotationCompressed_(rotationCompressed) {}

    /// The logic's flag (the value it was created with once the logic is gone).
    bool RotationCompressed() const {
        const TransformSync* logic = Logic();
        return logic ? logic->RotationCompressed() : rotationCompressed_;
    }
    /// Passes the flag on to the twin.
    void SetRotationCompressed(bool compressed);
    void SendSyncData();
    void SendSyncData(float verticalRotation);
    void SetTargetTransformData(engine::Vector3 position, engine::Quaternion rotation);
    void SetTargetTransformData(engine::Vector3 position, float yRot);
    void SetTargetTransformData(engine::Vector3 position, float xRot, float yRot);

protected:
    void OnTwinFound(ITransformSyncParticipant& twin) override { twin.SetRotationCompressed(rotationCompressed_); }

private:
    bool rotationCompressed_;
};

}  // namespace net
