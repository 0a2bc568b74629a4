/*
 * Turns a percentage into a fraction and hangs it on a player's damage callbacks, which then pass
 * the damage through the virtual GetAffectedDamage. The after-kill variant adds a second hook on
 * killedEnemy that starts a timed sequence; the flag effectAllowed, set and cleared by that
 * sequence, decides whether damage is reduced or returned unchanged. An effect must already be
 * held by a shared_ptr when Initialize runs, since both hooks start from weak_from_this.
 */
#include "game/weapons/damage_reduction_effect.h"

#include "game/foundation/debug_helper.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_manager.h"

namespace weapons {

namespace {

/// Opens the window, waits, closes it; an effect that has gone meanwhile is left alone.
engine::Sequence EffectWindow(std::weak_ptr<match::IPlayerItemEffect> effect, float seconds) {
    if (auto open = std::static_pointer_cast<DamageReductionEffectAfterKill>(effect.lock())) open->effectAllowed = true;
    // No strong pointer is held across the wait, so a pending window does not prolong the effect's
    // life.
    co_await engine::Seconds(seconds);
    if (auto close = std::static_pointer_cast<DamageReductionEffectAfterKill>(effect.lock()))
        close->effectAllowed = false;
}

}  // namespace

void DamageReductionEffect::Initialize(player::PlayerManager* player, float effectValue, float time) {
    // An effect value of 25 gives 0.25, so a hit of 80 goes on as 60.
    reductionValue = effectValue / 100;
    if (player) HookInto(*player, false);
}

float DamageReductionEffect::GetAffectedDamage(float damage) { return damage - reductionValue * damage; }

void DamageReductionEffect::HookInto(player::PlayerManager& player, bool gasEntry) {
    player::PlayerDamageHandler* handler = player.damageHandler.get();
    std::shared_ptr<match::IPlayerItemEffect> shared = weak_from_this().lock();
    if (!handler || !shared) {
        foundation::DebugHelper::LogWarning("A damage reduction without a damage handler or owner does nothing");
        return;
    }
    auto self = std::static_pointer_cast<DamageReductionEffect>(shared);
    auto hook = [self](float damage) { return self->GetAffectedDamage(damage); };
    if (gasEntry)
        handler->onPulsePistolDamage.Add(&player, hook);
    else
        handler->onDamageOccured.Add(&player, hook);
}

void PulsePistolDamageEffect::Initialize(player::PlayerManager* player, float effectValue, float time) {
    reductionValue = effectValue / 100;
    if (player) HookInto(*player, true);
}

void DamageReductionEffectAfterKill::Initialize(player::PlayerManager* player, float effectValue, float time) {
    DamageReductionEffect::Initialize(player, effectValue, time);
    if (player) {
        // Unlike the damage hook, the kill hook holds the effect weakly and does nothing once it
        // is gone.
        std::weak_ptr<match::IPlayerItemEffect> weak = weak_from_this();
        player->killedEnemy.Add(player, [weak] {
            if (auto effect = std::static_pointer_cast<DamageReductionEffectAfterKill>(weak.lock()))
                effect->KilledEnemy();
        });
    }
    timeOfEffect = time;
}

float DamageReductionEffectAfterKill::GetAffectedDamage(float damage) {
    return effectAllowed ? DamageReductionEffect::GetAffectedDamage(damage) : damage;
}

void DamageReductionEffectAfterKill::KilledEnemy() {
    // The running window must be stopped first, or its close would cut the new one short. With 5
    // seconds and kills at 0 and 3, the reduction ends at 8, not at 5.
    _effectActivator.Kill();
    _effectActivator = engine::Timing::Run(EffectWindow(weak_from_this(), timeOfEffect));
}

}  // namespace weapons
