#pragma once
// TransformSync: an avatar's transform synchronisation. The owner copy hands its vertical aim
// angle to the transform twin at a fixed interval; a remote copy respawns when the owner's
// transform shows the avatar at a new position. Networked as a logic with its mediator and the
// relay and LAN twins.

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/participant_mediator.h"

namespace net {

class TransformSyncMediator;

// TODO: issue 10 derives this from player::IPlayerParticipant and adds the vertical-aim send.
class ITransformSyncParticipant : public foundation::MediatorProperty<TransformSyncMediator> {
public:
    virtual ~ITransformSyncParticipant() = default;
    virtual bool IsAI() const = 0;
    virtual void SetIsAI(bool isAI) = 0;
    virtual bool IsLocalPlayer() const = 0;
    virtual bool IsServer() const = 0;
    /// Whether rotations travel compressed; the mediator sets it on the twins.
    virtual bool RotationCompressed() const = 0;
    virtual void SetRotationCompressed(bool compressed) = 0;
};

class TransformSync : public engine::Behaviour, public ITransformSyncParticipant {
public:
    /// Whether rotations travel compressed; handed to the mediator when it is created.
    bool rotationCompressed = false;

    /// Creates the family's mediator.
    void Awake() override;

    bool IsAI() const override { return isAI_; }
    void SetIsAI(bool isAI) override { isAI_ = isAI; }
    bool IsLocalPlayer() const override;
    bool IsServer() const override;
    bool RotationCompressed() const override { return rotationCompressed; }
    void SetRotationCompressed(bool compressed) override { rotationCompressed = compressed; }

    // TODO: issue 10 builds the transmission and, on a remote copy, the arrival of a transform
    // (the hub's RespawnPlayer and ShowPlayer when a dead avatar shows up at a new position,
    // respawns allowed; the vertical aim angle to SetVerticalRotationForThirdPersonPlayer).
    /// Owner copy: hands the vertical aim angle to the transform twin at every send interval.
    void StartTransformDataTransmission() {}
    /// Refuses transform-driven respawns for the next 2 s.
    void OnPlayerDead() {}

private:
    bool isAI_ = false;
};

class TransformSyncMediator
    : public foundation::ParticipantMediator<TransformSyncMediator, TransformSync, ITransformSyncParticipant> {
public:
    TransformSyncMediator(ITransformSyncParticipant& logic, bool rotationCompressed)
        : ParticipantMediator(logic), rotationCompressed_(rotationCompressed) {}

    bool RotationCompressed() const { return rotationCompressed_; }
    // TODO: issue 10 adds the vertical-aim send and the transform receive.

protected:
    void OnTwinFound(ITransformSyncParticipant& twin) override { twin.SetRotationCompressed(rotationCompressed_); }

private:
    bool rotationCompressed_;
};

}  // namespace net
