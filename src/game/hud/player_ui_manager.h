#pragma once
// PlayerUiManager: the HUD hooks of the local player's avatar (name label, reload ring, clip
// gauge, damage directions, kill reward). Every other copy destroys it when it starts.

#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/damage_parameters.h"
#include "game/weapons/weapon_types.h"

namespace engine {
class Canvas;
}

namespace player {
class PlayerManager;
}

namespace hud {

class DamageHUD;
class GunClipIndicator;
class KillRewardShower;
class ReloadingIndicatorUI;

class PlayerUiManager : public foundation::BehaviourBase {
public:
    engine::Ref<engine::Canvas> playerIndicator;  ///< the name label canvas
    engine::Ref<DamageHUD> damageHud;
    engine::Ref<KillRewardShower> killRewardShower;
    engine::Ref<ReloadingIndicatorUI> reloadIndicatorUi;
    engine::Ref<GunClipIndicator> gunClipIndicator;
    /// Types that get the reload ring and the clip gauge.
    std::vector<weapons::WeaponType> allowedWeaponTypes{weapons::WeaponType::Range};
    weapons::WeaponType weaponType = weapons::WeaponType::Range;  ///< the gun in hand

    /// Sets the hooks up for the local player's avatar.
    void AmLocalPlayer(player::PlayerManager& player);
    void Initialize(player::PlayerManager& player);
    /// Destroys the hooks' object.
    void AmNotLocalPlayer();
    /// Hands the hit (and the damage it did) to the damage-direction display.
    void DamageTaken(const weapons::DamageParameters& hit, float damage = 0);
    /// The reload ring stops and hides.
    void OnLocalPlayerDied();
    /// The kill reward popup.
    void YouKilledEnemy(bool isHeadShot);
    /// A shot: the clip gauge shows and turns.
    void FireEvent();
    void OnCameraModeChanged();
    /// The gun in hand changed: the magazine indicator shows it for the types that have one.
    void OnWeaponChanged(int clipSize, int currentAmmo, weapons::WeaponType type);
    /// A reload of `reloadTime` seconds began: the reload bar runs and the magazine indicator hides.
    void StartReloading(float reloadTime);
    void EnableGunClipIndicator(bool enable);
    /// Hides the clip gauge.
    void PlayerBhagiGayo(player::PlayerManager& player);
    /// Do nothing.
    void PlayerPakdayo();
    void ReloadCompleted();
};

}  // namespace hud
