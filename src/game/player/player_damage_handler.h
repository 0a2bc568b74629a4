#pragma once
// PlayerDamageHandler: applies every hit on one avatar, on every device. It asks the game mode
// whether the source may hurt this avatar, multiplies head shots by the remote factor, lets the
// outfit's item effects lower the damage, scales it by 0.1 and by the mode's multiplier, records
// the hit as the avatar's last hit and predicts whether a frag grenade or a remote bomb is about
// to kill (the kill feed and the awards read that on the killer's device). Only the owner copy
// then lowers the health, and only while damage is switched on: not before freeze time has
// passed, not during the spawn shield and not after death.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace weapons {
struct DamageParameters;
}

namespace player {

class PlayerManager;

class PlayerDamageHandler {
public:
    /// A damage modifier: takes a damage value, returns the modified value.
    using OnDamage = float(float);

    /// Raw damage to the damage that reaches health.
    static constexpr float kDamageScale = 0.1f;

    explicit PlayerDamageHandler(PlayerManager& player);

    /// Hits lower health only while set.
    bool takeDamage = false;
    std::uint8_t grenadeId = 255;  ///< catalogue id of "FragGrenade"
    std::uint8_t remoterId = 255;  ///< catalogue id of "RemoteC4"

    /// Modifier of ordinary hits: all are called with the same damage, the last result counts.
    engine::Event<OnDamage> onDamageOccured;
    /// Modifiers of head shots: each gets the current damage, the smallest result counts.
    engine::Event<OnDamage> headShotOccured;
    /// Modifier of gas damage.
    engine::Event<OnDamage> onPulsePistolDamage;

    void Damage(const weapons::DamageParameters& hit);
    void GasDamage(const weapons::DamageParameters& hit);

    /// The spawn shield: no damage for the remote-configured time.
    void OnGameRestart();
    void OnPlayerRespawned() { OnGameRestart(); }
    void OnPlayerDied() { takeDamage = false; }
    void DisableTakeDamage() { takeDamage = false; }
    void EnableTakeDamage() { takeDamage = true; }

    float OnDamageOccured(float damage) const;
    float OnHeadShotOccured(float damage) const;
    float OnPulsePistolDamageEvent(float damage) const;

private:
    /// Whether the hit's source may hurt this avatar under the game mode's rules.
    bool FireAllowed(const weapons::DamageParameters& hit) const;
    void PredictKill(const weapons::DamageParameters& hit, float damage);

    engine::Ref<PlayerManager> _player;
    engine::SequenceHandle _shield;
};

}  // namespace player
