#pragma once
// PropackEffector: the pro-pack advantage of an avatar, permanent or running while a pro-pack
// boost lasts. While it is on the avatar shows its pro-pack model variants; on the local player's
// own device it also starts with full armour and sees landmines. The owner copy shares the state
// with the other copies through PropackEffectorMediator and the relay and LAN twins.

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;
class PropackEffector;
class PropackEffectorMediator;

class IPropackEffectParticipant : public IPlayerParticipant {
public:
    virtual void SendPropackStatus(bool enabled) = 0;
    virtual void ReceivePropackStatus(bool enabled) = 0;
    virtual const std::shared_ptr<PropackEffectorMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PropackEffectorMediator> mediator) = 0;
};

/// Sends go to the twin and are dropped without one; a received state reaches the effector.
class PropackEffectorMediator
    : public foundation::ParticipantMediator<PropackEffectorMediator, PropackEffector, IPropackEffectParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendPropackStatus(bool enabled);
    void ReceivePropackStatus(bool enabled);
};

class PropackEffector : public foundation::BehaviourBase, public IPropackEffectParticipant {
public:
    std::vector<engine::Ref<engine::SceneObject>> propackReplacementObjects;  ///< shown while on
    std::vector<engine::Ref<engine::SceneObject>> propackRemovableObjects;    ///< hidden while on
    engine::Ref<PlayerManager> player;
    /// The local player's landmine visibility changed.
    engine::Event<void(bool)> landmineVisibilityChanged;

    void Awake() override;

    // --- IPropackEffectParticipant ---------------------------------------------------------
    void SendPropackStatus(bool enabled) override;
    void ReceivePropackStatus(bool enabled) override { PropackStatusChanged(enabled); }
    const std::shared_ptr<PropackEffectorMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PropackEffectorMediator> mediator) override { _mediator = std::move(mediator); }
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;

    bool IsProPackAvailable() const { return _isProPackAvailable; }
    /// The avatar's name arrived for the first time: the saved state is checked 3 s later.
    void Initialization();
    /// Sends the saved state again for players who joined later.
    void SendPropackStatusAgain();
    void OnPropackTimerStart();
    /// Ignored while the pro pack is permanent.
    void OnPropackTimerStop();

    static constexpr float CheckDelay = 3;  ///< seconds after Initialization
    static constexpr float FullArmour = 100;

private:
    static bool SavedActivated();
    static bool SavedPermanent();
    void CheckPropackStatus();
    void PropackStatusChanged(bool enabled);
    void ManagePropackEffect();
    void EnableLandmineVisibility(bool visible);

    std::shared_ptr<PropackEffectorMediator> _mediator;
    bool _isAi = false;
    bool _isProPackAvailable = false;
};

}  // namespace player
