#pragma once
// BasicLauncherShooter: the shooter of the launched weapons (rockets, bolts, arrows), with its
// mediator and the relay and LAN twins. Its hits reach the player hub's Damage.

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/participant_mediator.h"

namespace weapons {

class BasicLauncherShooterMediator;

// TODO: issue 6 derives this from player::IPlayerParticipant and adds the fire-information sends.
class IBasicLauncherShooterParticipant : public foundation::MediatorProperty<BasicLauncherShooterMediator> {
public:
    virtual ~IBasicLauncherShooterParticipant() = default;
    virtual bool IsAI() const = 0;
    virtual void SetIsAI(bool isAI) = 0;
    virtual bool IsLocalPlayer() const = 0;
    virtual bool IsServer() const = 0;
};

class BasicLauncherShooter : public engine::Behaviour, public IBasicLauncherShooterParticipant {
public:
    /// Creates the family's mediator.
    void Awake() override;

    bool IsAI() const override { return isAI_; }
    void SetIsAI(bool isAI) override { isAI_ = isAI; }
    bool IsLocalPlayer() const override;
    bool IsServer() const override;
    // TODO: issue 6 builds the shots, their single and multiple hits and the fire information.

private:
    bool isAI_ = false;
};

class BasicLauncherShooterMediator
    : public foundation::ParticipantMediator<BasicLauncherShooterMediator, BasicLauncherShooter,
                                             IBasicLauncherShooterParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;
    // TODO: issue 6 adds the sends and receives; without a twin they are dropped.
};

}  // namespace weapons
