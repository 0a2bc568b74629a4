/*
 * Works out what a hit costs a player and passes the result to health and the UI. Damage checks
 * whether the shooter may hurt this player, runs the head or body modifiers, scales the value,
 * records it and predicts a kill, and only on the local or AI copy takes it from health. GasDamage
 * adjusts its value first and then joins the same path. OnGameRestart holds takeDamage off until a
 * timer ends, which stops the loss of health but not the recording or the prediction.
 */
#include "game/player/player_damage_handler.h"

#include <algorithm>

#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/hud/player_ui_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_health.h"
#include "game/player/player_manager.h"
#include "game/player/propack_effector.h"
#include "game/player/remote_values.h"
#include "game/weapons/damage_parameters.h"

namespace player {

namespace {
constexpr float kArmourLeftThreshold = 0.5f;  ///< percent of armour below which it counts as gone
constexpr float kDefaultProPackGasPercentage = 20;

// A weapon missing from the catalogue is logged and gets 255 in place of an id.
std::uint8_t CatalogueIdOf(const char* weaponName) {
    const foundation::WeaponUpgradeData* data =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(weaponName);
    if (!data) {
        foundation::DebugHelper::LogError(std::string("The weapon catalogue has no ") + weaponName);
        return 255;
    }
    return data->weaponId;
}

// Either flag is enough; without a DataManager the answer is no.
bool ProfileHasProPack() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    if (!progress) return false;
    const auto& profile = progress->Gamedata().playerProfile;
    return profile.hasProPackActivated || profile.hasPropackOwned;
}
}  // namespace

// Both ids are looked up once, so the weapon catalogue has to be filled before a handler is
// constructed.
PlayerDamageHandler::PlayerDamageHandler(PlayerManager& player)
    : grenadeId(CatalogueIdOf("FragGrenade")), remoterId(CatalogueIdOf("RemoteC4")), _player(player) {}

bool PlayerDamageHandler::FireAllowed(const weapons::DamageParameters& hit) const {
    engine::Transform* source = hit.originalSource.Get();
    if (!source) {
        // The shooter has gone (a grenade whose thrower left): nobody to ask about sides, so only
        // team deathmatch, where a team mate's hit must not count, refuses it.
        match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
        // With no mode manager the hit is allowed.
        return !modes || modes->GetGameMode() != match::GameMode::TeamdeathMatch;
    }
    PlayerManager& hub = *_player;
    // A player without ability parameters can be hit by anyone.
    return !hub.playerAbilityParameters || hub.playerAbilityParameters->CanFire(&hub, &source->Object());
}

void PlayerDamageHandler::Damage(const weapons::DamageParameters& hit) {
    PlayerManager* hub = _player.Get();
    if (!hub || !FireAllowed(hit)) return;
    float d = hit.damage;
    if (hit.detectedAccessoryNo == weapons::DamageParameters::kHeadAccessoryNo) {
        d *= RemoteValues::HeadShotDamageMultiPlier();
        // Each modifier sees the value left by the one before and can only lower it: from 40,
        // results of 30 and then 50 leave 30. Head hits skip onDamageOccured.
        headShotOccured.ForEach([&d](auto&& modifier) { d = std::min(d, modifier(d)); });
    } else if (!onDamageOccured.Empty()) {
        d = onDamageOccured(d);
    }
    // A hit reduced to nothing ends here, before it is recorded or shown.
    if (d <= 0) return;
    d *= kDamageScale;
    if (hub->playerAbilityParameters) d = hub->playerAbilityParameters->GetApplicableDamage(d);
    // The copy carries the final damage while the caller's hit stays unchanged.
    weapons::DamageParameters applied = hit;
    applied.damage = d;
    if (hub->IsAlive()) {
        hub->BijuKaikVagyuHoBhai();
        if (PlayerHealth* health = hub->playerHealth.Get()) health->SetDamageParams(applied);
        // Has to come before TakeDamage, because it compares the damage with the health left
        // before this hit. It also runs on remote copies, which return at the next check.
        PredictKill(hit, d);
    }
    if (!takeDamage || !(hub->IsLocalPlayer() || hub->IsAI())) return;
    // This flag skips only the loss of health; the UI is still told of the hit.
    if (!hub->gameethaydamagenailevanu)
        if (PlayerHealth* health = hub->playerHealth.Get()) health->TakeDamage(applied);
    if (hud::PlayerUiManager* ui = hub->playerUiManager.Get()) ui->DamageTaken(applied, d);
}

// Tells the hub when a grenade or remote charge looks set to kill. The comparison is strict, so
// damage equal to health predicts nothing.
void PlayerDamageHandler::PredictKill(const weapons::DamageParameters& hit, float d) {
    PlayerManager& hub = *_player;
    PlayerHealth* health = hub.playerHealth.Get();
    if (!health) return;
    // Health in percent against damage in health units, as the kill feed has always judged it.
    const float h = health->Health();
    if (hit.sourceId == grenadeId) {
        PropackEffector* propack = hub.propackEffector.Get();
        const bool armour = propack && propack->IsProPackAvailable() && health->KevlarHealth() > kArmourLeftThreshold;
        // Armour weakens only the grenade's value: health 50 against damage 80 predicts a kill,
        // but with a factor of 0.5 it is 50 against 40 and does not.
        const float f = armour ? health->kevlarFactorOnHealthReduction : 1;
        if (h < d * f) {
            hub.MotaSutaliyaThiVagyu();
            return;
        }
    }
    if (hit.sourceId == remoterId && h < d) hub.SauthiMotaSutaliyaThiVagyu();
}

void PlayerDamageHandler::GasDamage(const weapons::DamageParameters& hit) {
    PlayerManager* hub = _player.Get();
    if (!hub) return;
    weapons::DamageParameters modified = hit;
    // Only the local or AI copy adjusts and applies gas damage; other copies just record the
    // parameters below.
    if (hub->IsLocalPlayer() || hub->IsAI()) {
        if (!onPulsePistolDamage.Empty()) modified.damage = onPulsePistolDamage(modified.damage);
        if (ProfileHasProPack()) {
            foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
            const float kept = progress ? progress->proPackGasGunDamagePercentage : kDefaultProPackGasPercentage;
            // The percentage is the part that still hurts: 20 turns a damage of 50 into 10.
            modified.damage *= kept / 100;
        }
        Damage(modified);
    }
    if (PlayerHealth* health = hub->playerHealth.Get()) health->SetDamageParams(modified);
}

void PlayerDamageHandler::OnGameRestart() {
    takeDamage = false;
    PlayerManager* hub = _player.Get();
    if (!hub) return;
    // A timer left from an earlier restart would otherwise end the new protection too soon.
    foundation::BehaviourExtension::CancelInvokeAction(*hub, _shield);
    // The action holds a reference to the hub, not to this handler, and looks both up when it
    // fires, so it does nothing if either has gone.
    engine::Ref<PlayerManager> owner(hub);
    _shield = foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *hub,
        [owner] {
            if (owner && owner->damageHandler) owner->damageHandler->EnableTakeDamage();
        },
        static_cast<float>(RemoteValues::ShieldTimer()));
}

// With no listener the damage comes back unchanged; the two methods below follow the same rule for
// their own events.
float PlayerDamageHandler::OnDamageOccured(float damage) const {
    return onDamageOccured.Empty() ? damage : onDamageOccured(damage);
}
float PlayerDamageHandler::OnHeadShotOccured(float damage) const {
    return headShotOccured.Empty() ? damage : headShotOccured(damage);
}
float PlayerDamageHandler::OnPulsePistolDamageEvent(float damage) const {
    return onPulsePistolDamage.Empty() ? damage : onPulsePistolDamage(damage);
}

}  // namespace player
