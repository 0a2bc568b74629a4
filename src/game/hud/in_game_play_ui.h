#pragma once
// InGamePlayUi: the in-match HUD (health, armour, kills, notices, round clock, team cards, the
// control set and the consumable buttons). The menu hub holds it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/datetime.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/foundation/command.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/hud/dead_information_panel.h"
#include "game/hud/respawning_ui_panel.h"

namespace hud {

/// The HUD's gun button.
class GunStatusShower : public engine::Behaviour {
public:
    /// Stores whether the gun button may switch weapons.
    void SwitchWeaponAbilityChanged(bool canSwitch) { switchWeaponAllowed = canSwitch; }
    bool switchWeaponAllowed = true;

    // TODO: issue 8 shows the gun's picture and refreshes the panel's ammunition text.
    void SetGunImages(const std::string& weaponName, const std::string& previousWeaponName) {}
    /// Does nothing.
    void EnableCurrentGunText(bool enable) {}
    /// Shows nothing: the panel has no ammunition text of its own.
    void SetCurrentGunAmmoText(const std::string& text) {}
    // TODO: issue 8 asks the weapon set manager to change to the named weapon.
    /// A dropped gun was taken over: the weapon set changes to it.
    void ChangeGunOption(const std::string& weaponName, foundation::WeaponCategory category) {}
    // TODO: issue 8 switches the player to the next gun of the weapon set while switching is allowed.
    /// The gun button was pressed.
    void GunStatusClicked() {}
};

class InGamePlayUi : public engine::Behaviour {
public:
    /// Cycles the camera mode; made with the HUD.
    std::shared_ptr<foundation::ICommand> cameraModeChangerCommand;
    /// Toggles the top-view navigation pad; never run.
    std::shared_ptr<foundation::ICommand> topViewCameraNavigationUiToggleCommand;
    engine::Ref<DeadInformationPanel> deadInformationPanel;  ///< the HUD's kill feed
    engine::Ref<RespawningUIPanel> respawningUIPanel;
    engine::Ref<GunStatusShower> gunStatusShower;
    /// The aim and reload controls, hidden while a gun that has no use for them is in hand.
    engine::Ref<engine::SceneObject> aimButton;
    engine::Ref<engine::SceneObject> reloadButton;
    /// The remote-bomb fire button "CnRFire": its canvas (enabled shows it) and that canvas's input
    /// receiver (enabled lets it be pressed).
    engine::Ref<engine::Canvas> remoterFireButton;
    engine::Ref<engine::GraphicRaycaster> remoterGraphicRaycaster;

    /// Raised with the remaining round time.
    engine::Event<void(engine::TimeSpan)> OnUpdateRoundTime;
    /// Raised when a consumable weapon button is pressed.
    engine::Event<void(const std::string&)> nonLauncherWeaponRequested;
    /// Raised when the med kit button is pressed.
    engine::Event<void()> medKitUsed;

    // TODO: issue 8 builds the HUD; until then these show nothing.
    /// The local player's health; a blood splat when `showDamage`.
    void ShowHealth(bool showDamage) {}
    /// The armour while the pro pack is on, else an empty bar.
    void ShowKevlarHealth() {}
    void ShowKillCount(int kills) {}
    void ShowNotificationBlink(const std::string& text, float secondsPerBlink, int blinks) {}
    void StopNotificationText() {}
    void WaitingForOtherEnable() {}
    void WaitingForOtherDisable() {}
    void EnableChatButton() {}
    /// Counts the round down and runs `onEnd` at zero.
    void StartRoundTimeCountDown(float seconds, const std::function<void()>& onEnd) {}
    /// Stops and hides the round countdown.
    void StopRoundTimeCountDown() {}
    void ResetAllCard(int totalCards) {}
    void RemovedBlueTeamCard(int remaining) {}
    void RemovedRedTeamCard(int remaining) {}
    /// Shows the respawn screen; its button runs `respawn` when `respawnable`.
    void EnableRespawningUI(const std::function<void()>& respawn, bool respawnable) {}
    /// Hides the HUD controls.
    void OnLocalPlayerDied() {}
    /// Shows the controls; no med kit used in the new life; buttons refreshed.
    void OnLocalPlayerSpawned() {}
    /// The full control set on or off.
    void EnableFullGamePlayControls(bool enable) {}
    /// Shows the HUD again, no med kit used in the round, buttons refreshed.
    void OnGameRestart() {}
    /// Hides the HUD, resets the round's consumable counts and limits and closes the chat.
    void OnRoundLimitReachedAndRoundCompleted() {}
    /// Refreshes the HUD buttons.
    void OnFreezeTimeStart() {}
    /// Runs cameraModeChangerCommand while at least 7 s of the round remain.
    void OnChangeCameraViewButtonClicked() {}
    /// Shows or hides the camera-view button's group.
    void EnableCameraChangeButton(bool show) {}

    // TODO: issue 8 shows the dropped-gun panel with the owner's name, the picture "GunImage/<gun>"
    // and the pulsing pro-pack hint; until then only what the panel would show is kept.
    /// Opens (`show`) or closes the dropped-gun prompt; `action`, when given, is what its button runs.
    void WeaponPickupCollision(bool show, const std::string& gunOwnerName, const std::string& gunName,
                               std::function<void()> action, bool propack) {
        pickupPanelShown = show;
        pickupOwnerName = gunOwnerName;
        pickupGunName = gunName;
        pickupProPackHint = propack;
        if (action) pickupAction = std::move(action);
    }
    /// The prompt's button: runs the stored action once, forgets it and closes the prompt.
    void PickupGun() {
        std::function<void()> action = std::move(pickupAction);
        pickupAction = nullptr;
        if (action) action();
        pickupPanelShown = false;
    }
    // TODO: issue 8 fades the remote-bomb fire button between 0 and 1, a cycle each 0.5 s.
    /// Someone stands at one of the player's laid charges.
    void StartRemoterFireButtonFading() {}
    // TODO: issue 8 stops the fading and shows the button fully.
    void StopRemoterButtonFading() {}

    bool pickupPanelShown = false;
    bool pickupProPackHint = false;
    std::string pickupOwnerName, pickupGunName;
    std::function<void()> pickupAction;
};

}  // namespace hud
