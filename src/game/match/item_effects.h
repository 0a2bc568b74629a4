#pragma once
// The effects that outfit items carry (more grenades, med kits or remote charges, less head-shot
// damage, more health, health per kill, more speed). The player's item-effect manager makes one
// effect for every effect entry of every worn piece and initialises it once with the player, the
// entry's value and its time. An effect changes a value at once or hooks a handler onto the
// player that acts later; it is never removed during the player's life. The hooks own their
// effect, so an effect lives as long as the player it serves.
//
// The usage-limit effects (grenades, remote charges, med kits) raise limits of this device's
// menu shell and progress owner, which the local player's HUD spends. Bots wear the local
// player's pieces, so these three act only when made for the local human player; otherwise every
// bot would add its share to the player's own limit.

#include <memory>

#include "engine/core/sequence.h"
#include "game/match/player_item_effect.h"
#include "game/weapons/damage_reduction_effect.h"

namespace match {

/// The player is this device's own human player (not a bot, not a remote copy).
bool IsLocalHumanPlayer(const player::PlayerManager* playerManager);

/// Raises the match's frag grenade limit by the whole value.
class ExtraGrenadesEffect : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

/// Raises the progress owner's med-kit usage limit by the whole value.
class ExtraMedkitEffect : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

/// Raises the match's remote-charge limit by the whole value.
class ExtraRemoterC4Effect : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

/// Takes effectValue percent off every head-shot hit.
class HeadshotDamageEffect : public weapons::DamageReductionEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

/// Takes effectValue percent off head-shot hits for `time` seconds after each kill.
class HeadShotDamageEffectAfterKill : public weapons::DamageReductionEffectAfterKill {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
    /// A kill by the player opens the window again for timeOfEffect seconds.
    void KilledEnemy();

private:
    engine::Ref<player::PlayerManager> _player;
    engine::SequenceHandle _window;
};

/// Raises the maximum health by effectValue percent and fills the health to it.
class HealthIncreaseEffect : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

/// Adds effectValue percent of the maximum health at each kill.
class HealthIncreaseEffectAfterKill : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
    void OnKilledEnemy();

private:
    engine::Ref<player::PlayerManager> _player;
    float _increaseValue = 0;  ///< percent of the maximum health
};

/// Multiplies the movement speed factor by 1 + effectValue / 100.
class SpeedIncreaseEffect : public IPlayerItemEffect {
public:
    void Initialize(player::PlayerManager* playerManager, float effectValue, float time) override;
};

}  // namespace match
