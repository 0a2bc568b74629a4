#pragma once
// PlayerDamageHandler: applies hits to one avatar: the same-side check, head shots, item effects,
// the fixed scale and the game mode's multiplier; only the victim's owner copy lowers health.

#include <functional>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace weapons {
struct DamageParameters;
}

namespace player {

class PlayerManager;

class PlayerDamageHandler {
public:
    /// A damage modifier: takes a damage value, returns the modified value.
    using OnDamage = float(float);

    explicit PlayerDamageHandler(PlayerManager& player) : _player(&player) {}

    /// Modifiers of ordinary hits, head shots and pulse-pistol gas.
    engine::Event<OnDamage> damageModifier;
    engine::Event<OnDamage> headShotDamageModifier;
    engine::Event<OnDamage> pulsePistolDamageModifier;
    engine::Event<void()> headShotOccured;

    bool takeDamage = true;

    void Damage(const weapons::DamageParameters& damage) {}     // TODO: issue 5
    void GasDamage(const weapons::DamageParameters& damage) {}  // TODO: issue 5
    /// The spawn shield: no damage for the remote-configured time.
    void OnGameRestart() {}  // TODO: issue 5

private:
    engine::Ref<PlayerManager> _player;
};

}  // namespace player
