#pragma once
// The participant interfaces of the player-side networked families, and the hub's mediator.
//
// Every logic class and twin of the player families (hub, identity, health, outfit, animation,
// pro pack, transform, weapons, launcher shooter, kill-award counters) answers IPlayerParticipant.
// The hub's family adds IPlayerManagerParticipant. No send of the hub's family loops back: offline
// every send is dropped, so offline a gate win sends no restart request and a bot's counts exist
// only on its one copy.

#include <memory>

#include "game/foundation/participant_mediator.h"

namespace player {

class PlayerManager;
class PlayerManagerMediator;

class IPlayerParticipant {
public:
    virtual ~IPlayerParticipant() = default;
    /// This copy is a bot.
    virtual bool IsAI() const = 0;
    virtual void SetIsAI(bool value) = 0;
    /// This copy is the one this device plays.
    virtual bool IsLocalPlayer() const = 0;
};

class IPlayerManagerParticipant : public IPlayerParticipant {
public:
    virtual void RestartGame() = 0;
    virtual bool IsServer() const = 0;
    virtual const std::shared_ptr<PlayerManagerMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PlayerManagerMediator> mediator) = 0;
    virtual void RespawnPlayer() = 0;
    virtual void RespawnPlayerReceived() = 0;
    virtual void SendKillCount(int killCount) = 0;
    virtual void ReceiveKillCount(int killCount) = 0;
    virtual void SendDeathCount(int deathCount) = 0;
    virtual void SendHeadShotCount(int headShotCount) = 0;
    virtual void ReceiveDeathCount(int deathCount) = 0;
    virtual void ReceiveHeadShotCount(int headShotCount) = 0;
    virtual void SendAvailabilityMessage() = 0;
    virtual void ReceivedAvailabilityMessage() = 0;
    virtual void Crouching(bool start) = 0;
    virtual void Jump() = 0;
    virtual void CrouchingReceived(bool start) = 0;
    virtual void JumpReceived() = 0;
    virtual void Climbing(bool start) = 0;
    virtual void ClimbingReceived(bool start) = 0;
};

/// Joins the hub to its relay or LAN twin. Every send is dropped without a twin; a receive
/// reaches the hub whether or not a twin exists.
class PlayerManagerMediator
    : public foundation::ParticipantMediator<PlayerManagerMediator, PlayerManager, IPlayerManagerParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    /// A relay or LAN twin carries the sends; false offline, where every send is dropped.
    bool HasTwin() const { return Twin() != nullptr; }

    void RestartGame();
    void RespawnPlayer();
    /// The respawn notice has no effect where it arrives.
    void RespawnPlayerReceived();
    void SendKillCount(int count);
    void ReceiveKillCount(int count);
    void SendDeathCount(int count);
    void ReceiveDeathCount(int count);
    void SendHeadShotCount(int count);
    void ReceiveHeadShotCount(int count);
    void SendAvailabilityMessage();
    void ReceivedAvailabilityMessage();
    void Crouching(bool start);
    void CrouchingReceived(bool start);
    void Jump();
    void JumpReceived();
    void Climbing(bool start);
    void ClimbingReceived(bool start);
};

}  // namespace player
