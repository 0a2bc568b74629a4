#pragma once
// The outfit effects that take a share off the damage an avatar receives: on ordinary hits
// (DamageReductionEffect), on flame and gas hits that come in through the hub's gas entry
// (PulsePistolDamageEffect) and for a while after each kill (DamageReductionEffectAfterKill).
// Head shots are never reduced by them: the damage handler offers those to other hooks.
//
// Each effect hangs its GetAffectedDamage on a damage callback of the player's damage handler; the
// hook owns the effect, so it lives as long as the player's callbacks. The item-effect manager makes
// them as shared objects; an effect that is not shared cannot hook itself and never acts.

#include "engine/core/sequence.h"
#include "game/match/player_item_effect.h"

namespace weapons {

class DamageReductionEffect : public match::IPlayerItemEffect {
public:
    float reductionValue = 0;  ///< fraction of the damage removed: effect value / 100

    /// Keeps the fraction and, with a player, hooks the effect onto its ordinary hits. The time is
    /// not used.
    void Initialize(player::PlayerManager* player, float effectValue, float time) override;
    /// The damage less the fraction.
    virtual float GetAffectedDamage(float damage);

protected:
    /// Hangs this effect's GetAffectedDamage (the most derived one) on the ordinary hits
    /// (onDamageOccured) or on the gas entry (onPulsePistolDamage).
    void HookInto(player::PlayerManager& player, bool gasEntry);
};

/// The same reduction on the hits that come in through the gas entry (flame and gas volumes).
class PulsePistolDamageEffect : public DamageReductionEffect {
public:
    void Initialize(player::PlayerManager* player, float effectValue, float time) override;
};

/// The reduction only during a window of `timeOfEffect` seconds after the player's latest kill.
class DamageReductionEffectAfterKill : public DamageReductionEffect {
public:
    float timeOfEffect = 0;  ///< seconds the window stays open after a kill
    bool effectAllowed = false;

    void Initialize(player::PlayerManager* player, float effectValue, float time) override;
    float GetAffectedDamage(float damage) override;
    /// Opens the window again for the full time. The window belongs to no scene object: it runs to
    /// its end even when the player dies.
    void KilledEnemy();

private:
    engine::SequenceHandle _effectActivator;
};

}  // namespace weapons
