#pragma once
// PlayerUiManager: the HUD hooks of the local player's avatar (indicator canvas, reload and
// gun-clip indicators, damage directions, kill reward).

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/weapon_types.h"

namespace player {
class PlayerManager;
}

namespace hud {

class PlayerUiManager : public engine::Behaviour {
public:
    // TODO: issue 8 builds the indicators; until then these show nothing.
    /// Sets the hooks up for the local player's avatar.
    void AmLocalPlayer(player::PlayerManager& player) {}
    /// Destroys the hooks' object.
    void AmNotLocalPlayer() { engine::Destroy(Object()); }
    /// Hands the hit (and the damage it did) to the damage-direction display.
    void DamageTaken(const weapons::DamageParameters& hit, float damage = 0) {}
    void OnLocalPlayerDied() {}
    void YouKilledEnemy(bool isHeadShot) {}
    void FireEvent() {}
    void OnCameraModeChanged() {}
    /// The gun in hand changed: the magazine indicator shows it for the types that have one.
    // TODO: issue 8 shows the magazine indicator.
    void OnWeaponChanged(int clipSize, int currentAmmo, weapons::WeaponType type) {}
    /// A reload of `reloadTime` seconds began: the reload bar runs and the magazine indicator hides.
    // TODO: issue 8 runs the reload bar.
    void StartReloading(float reloadTime) {}
};

}  // namespace hud
