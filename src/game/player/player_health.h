#pragma once
// PlayerHealth: health and armour (kevlar) of an avatar. The owner copy (the local player or a
// bot) lowers its health when the damage handler lets a hit through, lets the armour take the
// hit while the pro pack is on, regenerates the local player after a pause without hits and
// sends its health to the other devices as a whole percent of the maximum (a zero three times).
// Every copy runs the death check and keeps the last hit, which names the shooter of a death.
//
// Hooks: Start waits two frames, then takes the maxima from remote configuration; 2 s later it
// follows the match controller's restart. LateUpdate regenerates the local player.

#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/foundation/behaviour_base.h"
#include "game/foundation/participant_mediator.h"
#include "game/match/item_effects.h"
#include "game/player/player_participant.h"
#include "game/weapons/damage_parameters.h"

namespace engine {
class SceneObject;
}

namespace player {

class PlayerManager;
class PlayerHealth;
class PlayerHealthMediator;

class IPlayerHealthParticipant : public IPlayerParticipant {
public:
    virtual void SetHealth(float health) = 0;
    virtual void SetKevlarHealth(float armour) = 0;
    virtual void SendPlayerHealthData(float health) = 0;
    virtual void SendPlayerKevlarHealthData(float armour) = 0;
    virtual void SendLastShooterName(int shooterId) = 0;
    virtual void SetLastAmmoShooter(int shooterId) = 0;
    virtual const std::shared_ptr<PlayerHealthMediator>& Mediator() const = 0;
    virtual void SetMediator(std::shared_ptr<PlayerHealthMediator> mediator) = 0;
};

/// Health, armour and shooter sends go to the twin; without one they are dropped, except the
/// shooter id, which loops back (and does nothing there).
class PlayerHealthMediator
    : public foundation::ParticipantMediator<PlayerHealthMediator, PlayerHealth, IPlayerHealthParticipant> {
public:
    using ParticipantMediator::ParticipantMediator;

    void SendPlayerHealthData(float health);
    void SendPlayerKevlarHealthData(float armour);
    void SendLastShooterName(int shooterId);
    void SetHealth(float health);
    void SetKevlarHealth(float armour);
    void SetLastAmmoShooter(int shooterId);
};

class PlayerHealth : public foundation::BehaviourBase, public IPlayerHealthParticipant {
public:
    engine::Ref<PlayerManager> playerManager;

    float kevlarFactorOnHealthReduction = 0.4f;  ///< share of a hit that reaches health while armour absorbs it
    float allowedDifference = 5;                 ///< least change of health (absolute) that is sent
    int noOfTimeHealthZeroCall = 3;              ///< how often a zero health is sent
    float nonIncreaseThresholdAfterHit = 2;      ///< seconds without hits before regeneration

    float maxHealth = 100;  ///< absolute; from remote configuration at start
    float maxKevlarHealth = 100;
    float _health = 100;                ///< absolute health
    float _kevlarHealth = 100;          ///< absolute armour
    float _healthPercentage = 1;        ///< 100 / maxHealth
    float _kevlarHealthPercentage = 1;  ///< 100 / maxKevlarHealth
    float _lastHealth = 100;            ///< health at the last regeneration notice
    float _tempT = 0;                   ///< seconds since the last hit

    /// Health changed; true when the change is damage (the HUD flashes).
    engine::Event<void(bool)> healthValueChanged;
    /// Armour changed; raised on the local player only.
    engine::Event<void()> kevlarHealthValueChanged;

    PlayerHealth();
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // --- properties ----------------------------------------------------------------------
    /// Health in percent of the maximum; 0 at 0 or below.
    float Health() const { return _health <= 0 ? 0 : _health * _healthPercentage; }
    /// The Health property's write: stores (clamped to the maximum), marks for sending when the
    /// change is large enough or the value is 0 or less, and runs the death check.
    void SetHealthProperty(float value);
    /// Armour in percent of its maximum.
    float KevlarHealth() const { return _kevlarHealth * _kevlarHealthPercentage; }
    /// Stores the armour clamped to 0 .. maxKevlarHealth, then the armour notice.
    void SetKevlarHealthProperty(float value);

    // --- IPlayerHealthParticipant -----------------------------------------------------------
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override;
    /// Received health (the sender's whole percent): stored when it differs, then the death check.
    void SetHealth(float health) override;
    void SetKevlarHealth(float armour) override;
    /// A value above 0 goes out at once; 0 or less is sent noOfTimeHealthZeroCall times.
    void SendPlayerHealthData(float health) override;
    void SendPlayerKevlarHealthData(float armour) override;
    void SendLastShooterName(int shooterId) override;
    void SetLastAmmoShooter(int shooterId) override {}
    const std::shared_ptr<PlayerHealthMediator>& Mediator() const override { return _mediator; }
    void SetMediator(std::shared_ptr<PlayerHealthMediator> mediator) override { _mediator = std::move(mediator); }

    // --- hits ------------------------------------------------------------------------------
    /// Applies a hit whose damage the damage handler has worked out. Owner copy only.
    void TakeDamage(const weapons::DamageParameters& hit);
    /// Owner copy: health to 0 (a fall into the sea); the caller stored the last hit first.
    void TakeFullDamage();
    void SetDamageParams(const weapons::DamageParameters& hit) { _damageParameters = hit; }
    const weapons::DamageParameters& GetDamageParameters() const { return _damageParameters; }
    /// The object of the last hit's source, or the avatar's own object after a fall or a hit
    /// without a source.
    engine::SceneObject* GetLastAmmoShooter() const;

    // --- life --------------------------------------------------------------------------------
    void MedKitUsed();
    void ResetHealth();
    void OnPlayerDied();
    void OnPlayerSpawned();
    void OnGameRestart();
    void IncreaseHealthBy(float percent);
    void IncreaseKevlarHealthBy(float percent);
    void IncreaseHealthByValue(float percent);
    void CalculateHealthPercentage() { _healthPercentage = 100 / maxHealth; }
    void CalculateKevlarHealthPercentage() { _kevlarHealthPercentage = 100 / maxKevlarHealth; }

    /// Waits 0.5 s and sets the health to 100; nothing starts it.
    engine::Sequence SetHealthAfterSomeTime();

private:
    engine::Sequence StartUp();
    engine::Sequence ZeroHealthRepetition();
    bool IsOwnerCopy() const;
    void DeathCheck();
    void ArmourNotice();
    /// The whole percent that travels for the current health.
    float HealthToSend() const;

    std::shared_ptr<PlayerHealthMediator> _mediator;
    bool _isAi = false;
    bool _sendData = false;     ///< the health changed enough to be sent with the next hit
    float _lastSentHealth = 0;  ///< health when it was last marked for sending
    weapons::DamageParameters _damageParameters;
    bool _restartSubscribed = false;
};

/// Outfit effect (armour plus): raises the armour maximum by a percent and fills the armour.
class ArmourLifeIncreaseEffect : public match::IPlayerItemEffect {
public:
    void Initialize(PlayerManager* player, float effectValue, float time) override;
};

}  // namespace player
