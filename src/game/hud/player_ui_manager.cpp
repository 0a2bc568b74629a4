/*
 * Passes the events of the local player's avatar on to its HUD parts and draws nothing itself. The
 * calls share weaponType: OnWeaponChanged stores it, and FireEvent, StartReloading and
 * EnableGunClipIndicator read it later. A part that is not set is skipped, so an avatar may carry
 * just some of them.
 */
#include "game/hud/player_ui_manager.h"

#include <algorithm>

#include "game/hud/damage_hud.h"
#include "game/hud/match_panels.h"
#include "game/hud/weapon_indicators.h"
#include "game/player/player_manager.h"

namespace hud {

void PlayerUiManager::AmLocalPlayer(player::PlayerManager& player) { Initialize(player); }

void PlayerUiManager::Initialize(player::PlayerManager& player) {
    // The name label canvas needs nothing of the player.
    if (ReloadingIndicatorUI* ring = reloadIndicatorUi.Get()) ring->playerUiManager = this;
    if (GunClipIndicator* gauge = gunClipIndicator.Get()) gauge->playerUiManager = this;
}

// Takes away the whole object this component sits on, not the component alone.
void PlayerUiManager::AmNotLocalPlayer() { engine::Destroy(Object()); }

void PlayerUiManager::DamageTaken(const weapons::DamageParameters& hit, float damage) {
    if (DamageHUD* arrows = damageHud.Get()) arrows->DamageTaken(hit);
}

void PlayerUiManager::OnLocalPlayerDied() {
    if (ReloadingIndicatorUI* ring = reloadIndicatorUi.Get()) ring->StopReloadingAnimation();
}

void PlayerUiManager::YouKilledEnemy(bool isHeadShot) {
    if (KillRewardShower* reward = killRewardShower.Get()) reward->ShowKillReward(isHeadShot);
}

void PlayerUiManager::FireEvent() {
    EnableGunClipIndicator(true);
    // Tests canvasEnabled after the call above, so a gauge that is still hidden is not turned.
    if (GunClipIndicator* gauge = gunClipIndicator.Get(); gauge && gauge->canvasEnabled)
        gauge->RotateTransforms(gauge->angleForEachFire);
}

void PlayerUiManager::OnCameraModeChanged() {}

void PlayerUiManager::OnWeaponChanged(int clipSize, int currentAmmo, weapons::WeaponType type) {
    // Stored before the gauge check, because StartReloading tests this type for the ring even when
    // there is no gauge.
    weaponType = type;
    GunClipIndicator* gauge = gunClipIndicator.Get();
    if (!gauge) return;
    if (std::find(allowedWeaponTypes.begin(), allowedWeaponTypes.end(), type) != allowedWeaponTypes.end())
        gauge->OnWeaponChanged(clipSize, currentAmmo);
    else
        gauge->EnableGunClip(type, false);
}

void PlayerUiManager::StartReloading(float reloadTime) {
    // Only the ring depends on the allowed types; the gauge below gets its reload event and is
    // hidden for any type.
    if (std::find(allowedWeaponTypes.begin(), allowedWeaponTypes.end(), weaponType) != allowedWeaponTypes.end())
        if (ReloadingIndicatorUI* ring = reloadIndicatorUi.Get()) ring->StartReloading(reloadTime);
    if (GunClipIndicator* gauge = gunClipIndicator.Get()) {
        gauge->ReloadEvent();
        gauge->EnableGunClip(weaponType, false);
    }
}

void PlayerUiManager::EnableGunClipIndicator(bool enable) {
    if (GunClipIndicator* gauge = gunClipIndicator.Get()) gauge->EnableGunClip(weaponType, enable);
}

void PlayerUiManager::PlayerBhagiGayo(player::PlayerManager& player) { EnableGunClipIndicator(false); }

void PlayerUiManager::PlayerPakdayo() {}

void PlayerUiManager::ReloadCompleted() {}

}  // namespace hud
