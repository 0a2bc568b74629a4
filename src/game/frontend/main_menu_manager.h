#pragma once
// MainMenuManager: the menu hub through which screens reach each other. It lives on during
// matches, whose HUD it holds.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/economy/player_customization.h"
#include "game/foundation/new_variables.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/instruction_panel.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/two_x_bonus_panel.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace frontend {

/// The menu's popup queue: names shown one after the other.
class PopupSequencer : public engine::Behaviour {
public:
    std::vector<std::string> popups;
};

class WatchVideoRewardsPopup : public engine::Behaviour {
public:
    // TODO: issue 9 shows the popup; until then the reward is handed over at once.
    /// Shows the diamond reward and runs `reward` when the player takes it.
    void OpenDiamondRewardPopup(const std::function<void()>& reward, int diamonds, bool receivedTitle) {
        if (reward) reward();
    }
};

/// The settings panel.
class SettingScript : public engine::Behaviour {
public:
    /// Raised when the player switches auto fire.
    engine::Event<void(bool)> autoFirePropertyChanged;
    /// Raised when the player switches sound effects.
    engine::Event<void(bool)> sfxSettingsChanged;
    // TODO: issue 9 builds the settings panel.
};

/// The menu's top bar: cash, gold, diamonds, level, experience and name.
class MainmenuHeading : public engine::Behaviour {
public:
    engine::Ref<SettingScript> settingsPanel;

    // TODO: issue 9 builds the heading.
    void Refresh() {}
    /// Opens the settings panel (also from the pause menu).
    void OnSettingButtonPressed();
};

/// The screen class of the device: wide screens (2:1 and wider) get their own HUD panel positions.
class CanvasResolutions : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<CanvasResolutions>> Instance;

    bool isDeviceBiggerResolution = false;

    void Awake() override;
};

/// The HUD layout editor of the settings screen; the editable copies and the real HUD elements
/// listen to it.
class CustomHUDPanel : public engine::Behaviour {
public:
    /// Raised with the pressed copy's object.
    engine::Event<void(engine::SceneObject&)> uiItemClicked;
    /// Raised by the reset button.
    engine::Event<void()> resetToDefault;
    /// Raised when the editor closes.
    engine::Event<void()> disabled;

    void OnDisable() override;
    /// An editable copy was pressed.
    void UiItemClicked(engine::SceneObject& pressed);
    /// The reset button: every copy goes back to its scene layout.
    void OnResetButtonClicked();
};

/// The scoreboard's popup that offers the double reward once more before the player leaves.
class DidNotClaimBonusPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> opportunityPopup;      ///< the offer
    engine::Ref<engine::SceneObject> afterClaimBonusPopup;  ///< the result
    engine::Ref<engine::Slider> xpSlider;
    engine::Ref<engine::Text> rewardXpText;
    engine::Ref<engine::Text> rewardGoldText;
    engine::Ref<engine::Text> rewardCashText;
    engine::Ref<engine::Text> expTextStatus;
    engine::Ref<engine::Text> expRatioText;
    engine::Color enableXpStatus = engine::Color::White();
    engine::Color disableXpStatus = engine::Color::White();
    /// The round's rewards, copied from the scoreboard.
    float totalXP = 0;
    int totalGold = 0;
    int totalCash = 0;

    /// Copies the scoreboard's totals and shows the offer.
    void OnEnable() override;
    void OnDisable() override;
    /// Plays the advert, then the double reward.
    void OnX2ClaimButtonClicked();
    void OnClaim2xButtonClicked() { OnX2ClaimButtonClicked(); }
    /// Leaves the match without the double reward.
    void OnLeaveButtonClick();
    void OnCloseButtonClick();
    void On2xBonusProcess();
    void After2xBonus();
    void AfterClaimButtonClicked();
};

/// Tells the player that no video is ready and offers a retry.
class VideoNotAvailablePopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> retryButtontext;  ///< the retry label
    engine::Ref<engine::Text> timerText;        ///< the waiting label
    /// Runs when a retried video completes; cleared when the popup hides.
    std::function<void()> methodRetrySucess;

    /// Shows the popup; `onRetrySucceeded` runs after a successful retry.
    void OpenVideoNotAvailablePopup(std::function<void()> onRetrySucceeded);
    void OnLeaveButtonClicked();
    void OnRetryButtonClicked();
    void OnDisable() override;
};

/// One row of the double-reward claims panel.
class TwoXPrefab : public engine::Behaviour {
public:
    engine::Ref<engine::Text> eventName;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Image> diamondImage;
    engine::Ref<engine::Image> expImage;
    /// The claim shown.
    foundation::TwoXClaimType twoXClaimType = foundation::TwoXClaimType::roundComplete;
    int completedClaimNumber = 0;
    int cash = 0;
    int gold = 0;
    int diamond = 0;
    int exp = 0;

    /// Shows the claim's number, its translated kind and its amounts.
    void SetUi(const foundation::TwoXClaim& claim, foundation::TwoXClaimType type);
    /// Credits the claim, shows the panel's after-claim popup and drops the claim.
    void OnClickClaimButton();
    /// Plays the advert, then claims.
    void On2XClaimButtonClicked();
};

class MainMenuManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MainMenuManager>> Instance;

    engine::Ref<PopupSequencer> popupSequencers;
    engine::Ref<WatchVideoRewardsPopup> watchVideoRewardsPopup;
    engine::Ref<economy::PlayerCustomization> playerCustomization;
    engine::Ref<economy::GunSelectScripts> gunSelectScript;
    engine::Ref<MainmenuHeading> mainMenuHeading;
    engine::Ref<hud::InGamePlayUi> inGamePlayui;  ///< the in-match HUD
    engine::Ref<hud::InGameRespawn> inGameRespawn;
    engine::Ref<hud::ScoreboardPanel> scoreboardPanel;
    engine::Ref<hud::ChatPanel> chatPanel;
    engine::Ref<CustomHUDPanel> customHudPanel;
    engine::Ref<hud::GlobalLocalizationParam> globalLocalizationParam;  ///< parameters of translated texts
    engine::Ref<hud::TwoXBonusPanel> twoXBonusPanel;
    engine::Ref<VideoNotAvailablePopup> videoNotAvailablePopup;
    /// The weapon screen's upgraders by weapon name (owned ammunition and prices).
    std::map<std::string, engine::Ref<economy::GunWeaponUpgrader>> weaponUpgraderDictionary;
    /// Team-deathmatch rounds ended since the dashboard was last shown.
    int teamRoundPlayed = 0;

    // Consumables of a match: the per-round limits, what each life may still use ("applicable",
    // capped by what is owned), uses since the applicable limit was last worked out, and uses in
    // the round. The remote configuration replaces the grenade and remote-charge limits.
    int remoterApplicableUsageLimit = 3;
    int remoterUsageCount = 0;
    int remoterTotalUsageCount = 0;
    int remoterUsageLimit = 3;
    int fragGrenadeApplicableUsageLimit = 5;
    int fragGrenadeUsageCount = 0;
    int fragGrenadeTotalUsageCount = 0;
    int fragGrenadeUsageLimit = 5;
    int ppApplicableUsageLimit = 2;  ///< pulse pistol shots; not configurable, not capped by ammunition
    int ppUsageCount = 0;
    int ppTotalUsageCount = 0;
    int ppUsageLimit = 2;
    /// Raised with the weapon name when a consumable is chosen and when a frag grenade is thrown.
    engine::Event<void(const std::string&)> nonLauncherWeaponFired;
    /// Raised after ammunition was added to the saved progress.
    engine::Event<void(const std::string&, int)> weaponAmmoPurchased;

    // TODO: issue 9 builds the menu hub; its creation also runs RemovedFlameThrowerGun and then a
    // save that is not compulsory.
    void Awake() override { Instance = this; }
    /// Shows the sprite of `path` on the image (the sprite manager's AssignSpriteFromPath).
    void LoadSprite(engine::Image& img, const std::string& path);
    /// Takes the path sprite off the image (the sprite manager's UnloadImageSprite); null does nothing.
    void UnloadResourceImage(engine::Image* img);
    /// The data migration that drops the withdrawn "FlamerThrower" from the owned weapons.
    static void RemovedFlameThrowerGun();
    /// Closes the LAN player list when the match starts.
    void PlayerIsInGamePlayScene();

    // TODO: issue 9 builds the in-match parts of the hub; until then these do nothing.
    /// Loads the in-match sprite atlases.
    void LoadGamePlayAtlases() {}
    /// Shows the team-deathmatch result on the scoreboard behind a fade.
    void JangNuParinamBatavo(int playedSeconds);

    // The consumables' use accounting (main_menu_manager_match.cpp).
    /// Counts one use of "PulsePistol", "FragGrenade" or "RemoteC4" by the local player, then
    /// asks for a save that is not compulsory.
    void OnNonLauncherWeaponFired(const std::string& weaponName);
    /// Raise the round's frag grenade / remote charge limit by `count` and refresh the HUD counts.
    void IncreaseFragGrenadeUsageLimitBy(int count);
    void IncreaseRemoterUsageLimitBy(int count);
    /// Hides the HUD remote-bomb item once the stock or the round's allowance is used up.
    void HideRemoter();
    /// The owned ammunition of a consumable: the saved count, else the catalogue's default.
    static int OwnedAmmoOf(const std::string& weaponName);

    /// The match-result handler: the scoreboard behind a fade (not in team deathmatch).
    void IsWonMission(bool isWinner);
    /// Shows the scoreboard for a round the local player won or not.
    void OpenScoreboard(bool isWinner);

    // The match side of the hub (main_menu_manager_match.cpp).
    /// Runs the back action, behind a 0.1 s / 0.5 s fade when `useFader`; `clearAll` drops it after.
    void BackButtonPressed(bool useFader, bool clearAll);
    /// Adds `action` to the back action, or makes it the whole back action when `clearAll`.
    void SetBackButtonPressEvent(std::function<void()> action, bool clearAll);
    /// What the back button runs; in a match it takes the player out to the menu.
    engine::Event<void()> backButtonPressActions;
    /// Releases the in-match sprite atlases.
    void UnloadGamePlayAtlases();
    /// The grenade and remote-charge limits from the remote configuration.
    void FetchRemoteValues();
    /// A new round: round totals to 0, then the applicable limits.
    void ResetUsageLimits();
    /// A new life: what is left of the round's allowance, capped by what is owned.
    void ResetApplicableUsageLimits();
    void ResetFragGrenadeApplicableUsageLimit();
    void ResetRemoterApplicableUsageLimit();
    void ResetPulsePistolApplicableUsageLimit();
    /// Raises nonLauncherWeaponFired.
    void OnNonLauncherWeaponUsedEvent(const std::string& weaponName);
    /// Buy with cash; `countText` shows "x " and the new owned count.
    void OnMedKitPurchase(engine::Text& countText);
    void OnGrenadePurchase(engine::Text& countText);
    void OnRemoteC4Purchase(engine::Text& countText);
    /// Adds bought or given ammunition to the weapon's stock and the saved progress.
    void OnWeaponAmmoPurchased(const std::string& weaponName, int count);
};

}  // namespace frontend
