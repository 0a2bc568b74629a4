/*
 * Applies the outfit effects to a player, either at once or through handlers hooked onto the
 * player's events. The usage limits, the maximum health and the speed factor change inside
 * Initialize; the head-shot and per-kill effects store their value and act when headShotOccured or
 * killedEnemy is raised. Those hooking effects must already be owned by a shared_ptr when
 * Initialize runs, because each handler captures one taken from shared_from_this.
 */
#include "game/match/item_effects.h"

#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/player/player_config.h"
#include "game/player/player_controller.h"
#include "game/player/player_damage_handler.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"

namespace match {

namespace {
/// Whole numbers are the value truncated toward zero.
int Whole(float value) { return static_cast<int>(value); }
}  // namespace

// A player without a config counts as local; a null player or a bot does not.
bool IsLocalHumanPlayer(const player::PlayerManager* playerManager) {
    if (!playerManager || playerManager->IsAI()) return false;
    const player::PlayerConfig* config = playerManager->playerConfig.Get();
    return !config || config->IsLocalPlayer();
}

namespace {
/// The usage-limit effects raise a limit of this device, by the whole value, only when made for the
/// local human player.
template <class Raise>
void RaiseLimitForLocalHuman(const player::PlayerManager* playerManager, float effectValue, Raise raise) {
    // Truncation drops fractions: 2.9 raises the limit by 2, and 0.9 by 0.
    if (IsLocalHumanPlayer(playerManager)) raise(Whole(effectValue));
}
frontend::MainMenuManager* MenuShell() { return frontend::MainMenuManager::Instance.Get().Get(); }
}  // namespace

void ExtraGrenadesEffect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    RaiseLimitForLocalHuman(playerManager, effectValue, [](int count) {
        if (frontend::MainMenuManager* menu = MenuShell()) menu->IncreaseFragGrenadeUsageLimitBy(count);
    });
}

void ExtraRemoterC4Effect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    RaiseLimitForLocalHuman(playerManager, effectValue, [](int count) {
        if (frontend::MainMenuManager* menu = MenuShell()) menu->IncreaseRemoterUsageLimitBy(count);
    });
}

void ExtraMedkitEffect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    RaiseLimitForLocalHuman(playerManager, effectValue, [](int count) {
        if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get())
            owner->medKitUsageLimit += count;
    });
}

void HeadshotDamageEffect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    // The percentage is kept as a fraction: 25 becomes 0.25.
    reductionValue = effectValue / 100;
    if (!playerManager || !playerManager->damageHandler) return;
    // shared_from_this yields a pointer to a base type, so it is cast back to reach this class.
    // The captured copy keeps the effect alive for as long as the handler exists.
    auto self = std::static_pointer_cast<HeadshotDamageEffect>(shared_from_this());
    playerManager->damageHandler->headShotOccured.Add(playerManager,
                                                      [self](float damage) { return self->GetAffectedDamage(damage); });
}

void HeadShotDamageEffectAfterKill::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    reductionValue = effectValue / 100;
    timeOfEffect = time;
    if (!playerManager) return;
    _player = playerManager;
    auto self = std::static_pointer_cast<HeadShotDamageEffectAfterKill>(shared_from_this());
    if (playerManager->damageHandler) {
        playerManager->damageHandler->headShotOccured.Add(
            playerManager, [self](float damage) { return self->GetAffectedDamage(damage); });
    }
    // Hooked even when there is no damage handler; only the head-shot hook depends on one.
    playerManager->killedEnemy.Add(playerManager, [self] { self->KilledEnemy(); });
}

void HeadShotDamageEffectAfterKill::KilledEnemy() {
    player::PlayerManager* owner = _player.Get();
    if (!owner) return;
    // The earlier timer must go first, or it would close the window too soon. With 5 seconds and
    // kills at 0 and 3, the window stays open until 8 instead of ending at 5.
    foundation::BehaviourExtension::CancelInvokeAction(*owner, _window);
    effectAllowed = true;
    // The timer holds only a weak pointer, so a pending window does not prolong the effect's life;
    // if the effect is gone, lock gives null and nothing happens.
    std::weak_ptr<IPlayerItemEffect> weak = weak_from_this();
    _window = foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *owner,
        [weak] {
            if (auto effect = std::static_pointer_cast<HeadShotDamageEffectAfterKill>(weak.lock()))
                effect->effectAllowed = false;
        },
        timeOfEffect);
}

void HealthIncreaseEffect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    if (!playerManager || !playerManager->playerHealth) return;
    player::PlayerHealth& health = *playerManager->playerHealth;
    // A value of 20 turns a maximum of 100 into 120. A second such effect starts from that 120 and
    // gives 144.
    const float maximum = (effectValue / 100 + 1) * health.maxHealth;
    health.maxHealth = maximum;
    health._health = maximum;
    // The factor that turns health points into percent must follow the new maximum: 100 / 120
    // times 120 points is 100 again.
    health._healthPercentage = 100 / maximum;
}

void HealthIncreaseEffectAfterKill::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    _increaseValue = effectValue;
    if (!playerManager) return;
    _player = playerManager;
    auto self = std::static_pointer_cast<HealthIncreaseEffectAfterKill>(shared_from_this());
    playerManager->killedEnemy.Add(playerManager, [self] { self->OnKilledEnemy(); });
}

void HealthIncreaseEffectAfterKill::OnKilledEnemy() {
    player::PlayerManager* owner = _player.Get();
    if (!owner || !owner->playerHealth) return;
    player::PlayerHealth& health = *owner->playerHealth;
    // The maximum is read at the kill, so earlier raises count: 10 percent of 120 adds 12 points.
    health.SetHealthProperty(health._health + health.maxHealth * _increaseValue / 100);
}

void SpeedIncreaseEffect::Initialize(player::PlayerManager* playerManager, float effectValue, float time) {
    if (!playerManager || !playerManager->playercontroller_) return;
    // Factors multiply, so two effects of 10 give 1.21, not 1.2.
    playerManager->playercontroller_->speedIncrementFactor *= effectValue / 100 + 1;
}

}  // namespace match
