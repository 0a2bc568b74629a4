#pragma once
// The local player's weapon feedback: the reload ring, the clip gauge and the HUD's gun status
// widget (the white picture of the gun in hand, which a tap switches to the other gun of the set).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/foundation/command.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/weapons/weapon_types.h"

namespace engine {
class Canvas;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace hud {

class PlayerUiManager;

/// A ring that fills from empty to full over the reload time; shown only while it fills.
class ReloadingIndicatorUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> reloadFillImage;  ///< fill amount 0..1
    bool showReloadingAnim = true;
    engine::Ref<engine::Canvas> canvas;  ///< enabled only while filling
    engine::Ref<PlayerUiManager> playerUiManager;
    engine::SequenceHandle reloadingAnimation;  ///< the running fill

    /// Restarts the fill over `reloadTime` seconds.
    void StartReloading(float reloadTime);
    /// Stops a running fill and hides the ring.
    void StopReloadingAnimation();

private:
    engine::Sequence ReloadingAnimation(float reloadTime);
};

/// A gauge whose parts turn a little with each shot until the clip is empty; shown for the
/// allowed weapon types only and hidden after a while without a shot.
class GunClipIndicator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transformsToRotate;  ///< turned about their z axis
    float maxAngle = 40;                                             ///< degrees, the turn of a full clip
    float angleForEachFire = 1;  ///< degrees a shot; recomputed on each weapon change
    float disableTimeOut = 2;    ///< seconds without activity before the gauge hides
    engine::Ref<engine::Canvas> canvas;
    bool canvasEnabled = false;
    float lastActivityTime = 0;  ///< game time of the last showing request
    engine::Ref<PlayerUiManager> playerUiManager;

    /// Counts as activity.
    void OnEnable() override;
    /// Hides the gauge after disableTimeOut seconds without activity.
    void Update() override;
    /// Shows the gauge when `enable` and the type is allowed, else hides it.
    void EnableGunClip(weapons::WeaponType type, bool enable);
    /// Sets the gauge up for a clip of `clipSize` holding `currentAmmo`.
    void OnWeaponChanged(int clipSize, int currentAmmo);
    /// One shot: every part turns by `angle`; an empty clip hides the gauge.
    void RotateTransforms(float angle);
    void ResetTransforms();
    /// A reload: the parts turn back to rest.
    void ReloadEvent();
};

/// The HUD's gun button.
class GunStatusShower : public engine::Behaviour {
public:
    engine::Ref<engine::Image> currentGunImage;
    engine::Ref<engine::Text> currentGunAmmoText;
    /// Composes the gun's ammunition text; made with the widget.
    std::shared_ptr<foundation::ICommand> ammoTextCommand;
    bool _canSwitchWeapon = true;           ///< the tap may switch weapons
    bool _isWeaponInGamePurchased = false;  ///< a weapon was bought during the match

    void Awake() override;
    /// Shows the count of the gun in hand: the HUD may come up after the gun did.
    void OnEnable() override;
    /// Stores whether the gun button may switch weapons.
    void SwitchWeaponAbilityChanged(bool canSwitch) { _canSwitchWeapon = canSwitch; }
    /// Shows the gun's white picture and refreshes the ammunition text.
    void SetGunImages(const std::string& weaponName, const std::string& previousWeaponName);
    /// The gun's white picture "MaskGun/<weaponName>", or null; a picture given takes one
    /// reference, returned with ReleaseGunWhiteImage.
    static std::shared_ptr<engine::Sprite> GetGunWhiteImage(const std::string& weaponName);
    /// Returns one reference taken by GetGunWhiteImage; the last one unloads the picture.
    static void ReleaseGunWhiteImage(const std::string& weaponName);
    /// Runs the ammunition text command.
    void SetGunAmmoText();
    /// Does nothing.
    void SetGunAmmoText(const std::string& current, const std::string& total);
    /// Does nothing.
    void EnableCurrentGunText(bool enable) {}
    /// Shows the gun's rounds in the magazine and in reserve beside its picture.
    void SetCurrentGunAmmoText(const std::string& text);
    /// A dropped gun was taken over: the weapon set changes to it.
    void ChangeGunOption(const std::string& weaponName, foundation::WeaponCategory category);
    /// A weapon bought during the match becomes the set's new gun and is taken in hand.
    void InGameWeaponPurchased(const std::string& weaponName, foundation::WeaponCategory category);
    /// The gun button was pressed.
    void GunStatusClicked();
};

}  // namespace hud
