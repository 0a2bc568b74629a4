#pragma once
// The outfit effects that take a share off the damage an avatar receives: on ordinary hits
// (DamageReductionEffect), on pulse-pistol gas (PulsePistolDamageEffect) and for a while after
// each kill (DamageReductionEffectAfterKill).

namespace player {
class PlayerManager;
}

namespace weapons {

// TODO: issue 6 derives these from player::IPlayerItemEffect and player::IPlayerItemDamageEffect
// and hooks them into the player's damage handler.
class DamageReductionEffect {
public:
    virtual ~DamageReductionEffect() = default;

    float reductionValue = 0;  ///< fraction of the damage removed
    float timeOfEffect = 0;    ///< seconds
    bool effectAllowed = false;

    /// Keeps effect value / 100 as the reduction fraction; the time is not used.
    // TODO: issue 6 adds GetAffectedDamage to the damage handler's damage-modifier callback when
    // the player is given.
    virtual void Initialize(player::PlayerManager* player, float effectValue, float time) {
        reductionValue = effectValue / 100;
    }
    /// The damage less the reduction.
    virtual float GetAffectedDamage(float damage) { return damage - reductionValue * damage; }
};

/// The same reduction on the pulse-pistol gas callback.
class PulsePistolDamageEffect : public DamageReductionEffect {
    // TODO: issue 6 adds the hook to the damage handler's pulse-pistol damage callback instead.
};

/// The reduction for `timeOfEffect` seconds after each kill; outside that window none.
class DamageReductionEffectAfterKill : public DamageReductionEffect {
public:
    // TODO: issue 6 subscribes to the player's killed-enemy callback; each kill allows the
    // reduction for timeOfEffect seconds.
    void Initialize(player::PlayerManager* player, float effectValue, float time) override {
        reductionValue = effectValue / 100;
        timeOfEffect = time;
    }
    float GetAffectedDamage(float damage) override {
        return effectAllowed ? DamageReductionEffect::GetAffectedDamage(damage) : damage;
    }
};

}  // namespace weapons
