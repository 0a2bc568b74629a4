#include "game/hud/player_ui_manager.h"

namespace hud {

// TODO: issue 8 builds the indicators; until then these show nothing.
void PlayerUiManager::AmLocalPlayer(player::PlayerManager& player) {}

void PlayerUiManager::Initialize(player::PlayerManager& player) {
    // TODO: issue 8 initialises the name label and hands this hub to the ring and the gauge.
}

void PlayerUiManager::AmNotLocalPlayer() { engine::Destroy(Object()); }

void PlayerUiManager::DamageTaken(const weapons::DamageParameters& hit, float damage) {
    // TODO: issue 8 hands the hit to the damage-direction display.
}

void PlayerUiManager::OnLocalPlayerDied() {
    // TODO: issue 8 stops the reload ring.
}

void PlayerUiManager::YouKilledEnemy(bool isHeadShot) {
    // TODO: issue 8 shows the kill reward popup.
}

void PlayerUiManager::FireEvent() {
    // TODO: issue 8 shows the clip gauge and turns it by one shot.
}

void PlayerUiManager::OnCameraModeChanged() {}

// TODO: issue 8 shows the magazine indicator.
void PlayerUiManager::OnWeaponChanged(int clipSize, int currentAmmo, weapons::WeaponType type) {}

// TODO: issue 8 runs the reload bar.
void PlayerUiManager::StartReloading(float reloadTime) {}

void PlayerUiManager::EnableGunClipIndicator(bool enable) {
    // TODO: issue 8 shows or hides the clip gauge for the gun in hand.
}

void PlayerUiManager::PlayerBhagiGayo(player::PlayerManager& player) {
    // TODO: issue 8 hides the clip gauge.
}

void PlayerUiManager::PlayerPakdayo() {}

void PlayerUiManager::ReloadCompleted() {}

}  // namespace hud
