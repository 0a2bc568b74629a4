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
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/clans/clan_panel.h"
#include "game/economy/crates.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/friend_invite.h"
#include "game/economy/mission_popup.h"
#include "game/economy/mission_screen.h"
#include "game/economy/player_customization.h"
#include "game/economy/weapon_shop.h"
#include "game/economy/propack_timer.h"
#include "game/economy/store_popups.h"
#include "game/foundation/new_variables.h"
#include "game/foundation/ui/atlas_loaders.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/level_up_popup.h"
#include "game/frontend/menu_cameras.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/frontend/news_feed.h"
#include "game/frontend/profile.h"
#include "game/frontend/reward_popups.h"
#include "game/frontend/settings_panel.h"
#include "game/hud/chat_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/instruction_panel.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/hud/two_x_bonus_panel.h"

namespace engine {
class Button;
class Image;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace frontend {

class MainMenuManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MainMenuManager>> Instance;
    /// The relay region that stands for the one saved in the settings.
    static constexpr int kRegionNone = 4;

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
    engine::Ref<economy::MissionPanelUI> missionPanelUi;
    engine::Ref<ProfileScript> profilePanel;
    engine::Ref<economy::DailyGiftController> dailyGiftController;  ///< its parent is the daily gift panel
    engine::Ref<clans::ClanPanel> clanPanel;
    engine::Ref<economy::CrateScript> cratePanelScript;
    engine::Ref<ExitPanelPopup> exitPanelPopup;
    engine::Ref<economy::ProPackTimer> propackTimer;
    engine::Ref<economy::XpandBonusTimer> xpandBonusTimer;
    engine::Ref<NewsFeedPanel> newsFeedUiPanel;
    engine::Ref<LevelupgradePopup> levelUpgradePopup;
    engine::Ref<economy::InviteFriendGunSelect> invitFriendGunSelect;
    engine::Ref<economy::FirstDayBonus> firstDayBonus;
    engine::Ref<EnterNamePopup> enternamePopup;
    engine::Ref<RateUsPopup> rateUsPopup;
    engine::Ref<GlobalRank> globalRank;
    engine::Ref<UiCameraController> uiCameraController;
    engine::Ref<economy::NotEnoughCashPopup> notEnoughCashPopup;
    engine::Ref<economy::NotEnoughGoldPopup> notEnoughGoldPopup;
    engine::Ref<economy::NotEnoughDiamondPopup> notEnoughDiamondPopup;
    engine::Ref<economy::InAppPurchaseUI> inAppPurchaseUiPanel;
    engine::Ref<economy::MissionPopup> missionPopup;
    engine::Ref<TwoButtonPopup> twoButtonPopup;
    engine::Ref<ClaimDiamondOfferPopup> claimDiamondOfferPopup;
    engine::Ref<economy::DailyBonusRewardPopup> dailyBonusRewardPopup;
    engine::Ref<RewardFromServerPopup> rewardFromServerPopup;
    engine::Ref<RewardPopup> rewardPopup;
    engine::Ref<ErrorPopup> errorPopup;

    /// 0 the moving-maze backdrop, 1 the dashboard panel, 2 the online lobby backdrop.
    std::vector<engine::Ref<engine::SceneObject>> mainmenuPanels;
    // The in-match atlases: two of the HUD, the respawn screen's and the scoreboard's.
    engine::Ref<foundation::UIAtlasLoader> inGamePlayAtlasLoader;
    engine::Ref<foundation::UIAtlasLoader> inGamePlayAtlasLoader1;
    engine::Ref<foundation::UIAtlasLoader> respawnUIAtlasLoader;
    engine::Ref<foundation::UIAtlasLoader> scoreBoardAtlasLoader;
    engine::Ref<engine::Button> backupDatabase;  ///< the social-network connect button
    // The dashboard's reward flashes.
    engine::Ref<foundation::FlashAnimation> cashAnim;
    engine::Ref<foundation::FlashAnimation> goldAnim;
    engine::Ref<foundation::FlashAnimation> propackAnim;
    engine::Ref<foundation::FlashAnimation> xpAnim;
    engine::Ref<foundation::FlashAnimation> diamondAnim;
    std::vector<std::string> mapName;  ///< the offline maze scenes
    // The first-run tutorial's overlay templates.
    engine::Ref<engine::SceneObject> battleTutorial;
    engine::Ref<engine::SceneObject> tutorialMission;
    engine::Ref<engine::SceneObject> tutorialWeaponButton;
    engine::Ref<engine::SceneObject> tutorialUpgradeButton;
    engine::Ref<engine::SceneObject> tutorialCloseButton;
    engine::Ref<engine::SceneObject> tutorialBackButton;
    engine::Ref<engine::SceneObject> tutorialMissionIntro;

    /// The next press of the top bar's back button fades.
    bool useFaderForBackButton = true;
    engine::SequenceHandle _backButtonManager;  ///< the back button's re-enable wait
    /// The main-menu-loaded callback; the LAN lobby chains its teardown onto it.
    std::function<void()> mainMenuLoaded;
    bool isFromMission = false;         ///< the player left from the mission screen
    bool checkPreOnlineStatus = false;  ///< the online road started a relay connection
    bool isInLanMultiPlayer = false;
    /// The weapon screen's upgraders by weapon name (owned ammunition and prices).
    std::shared_ptr<economy::GunWeaponUpgraderDictionary> weaponUpgraderDictionary =
        std::make_shared<economy::GunWeaponUpgraderDictionary>();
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
    /// The ammunition callback's shape: the weapon name and the count added.
    using WeaponAmmoPurchased = void(const std::string& weaponName, int count);
    /// Raised after ammunition was added to the saved progress.
    engine::Event<WeaponAmmoPurchased> weaponAmmoPurchased;

    /// The address of the feedback form (a setting); the dashboard hides its button while empty.
    std::string feedbackFormURL;

    /// The hub's creation, once, when its object is first active: the first hub becomes Instance,
    /// the popup queue, weapon data, first-run tutorial, rate-us count and daily bonus start, the
    /// withdrawn gun is migrated and the progress saved.
    void Awake() override;
    /// The dashboard is shown: the state a match or a lobby left behind is reset.
    void OnEnable() override;
    /// Shows the sprite of `path` on the image (the sprite manager's AssignSpriteFromPath).
    void LoadSprite(engine::Image& img, const std::string& path);
    /// Takes the path sprite off the image (the sprite manager's UnloadImageSprite); null does nothing.
    void UnloadResourceImage(engine::Image* img);
    /// The data migration that drops the withdrawn "FlamerThrower" from the owned weapons.
    static void RemovedFlameThrowerGun();
    /// Closes the LAN player list when the match starts.
    void PlayerIsInGamePlayScene();

    /// Loads the in-match sprite atlases.
    void LoadGamePlayAtlases();
    /// Shows the team-deathmatch result on the scoreboard behind a fade.
    void JangNuParinamBatavo(int rakhadvanoTime);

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
    engine::Event<void()> backButtonDelegate;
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

    // The dashboard and its panels (main_menu_manager_menu.cpp).
    /// Shows the dashboard.
    void EnableInUi();
    /// Hides the dashboard for another screen, a lobby or a match.
    void DisableInUi();
    void EnableBackButton(bool isEnable);
    /// Scales a panel in from 0 over 0.2 s, showing its parent.
    void PanelScaleOne(engine::SceneObject& PanelName);
    /// After 2 s the two boost timers restart.
    engine::Sequence LateTimerStart();
    void OnWeaponButtonPressed();
    void OnPlayerCustomizationButtonPressed();
    void OnBatteleButtonPressed();
    void OnNewsFeedPressed();
    /// The dashboard's crate button: the crate panel's window shrinks away and grows back as the
    /// panel shows.
    void OnCrateButtonPressed();
    /// The dashboard's store button: the store opens on its offer tab.
    void OnInAppStoreButtonPressed();
    void OnWeaponCameraMovement();
    void CongnitoResetGunSelectNEquipmentPanels();
    void OnBackupDatabasePressed();
    void OnFeedbackButtonClicked();
    /// The dashboard's free currency: a rewarded video tagged "freeCash", "freeGold" or
    /// "freeDiamond", then the reward popup showing 250, 50 or 1 while the progress owner's
    /// watchVideoCash, watchVideoGold or watchVideoDiamond is credited and the progress saved.
    void OnFreeCashButtonClicked();
    void OnFreeGoldButtonClicked();
    void OnFreeDiamondButtonClicked();
    void ManageOnlineMultiplayerButton();
    void OnMainMenuLoaded();
    /// The top bar's back button.
    void BackButtonPressed();
    void ClearBackButtonDelegate();
    /// Hides the back button for 2 s.
    void ManageBackButton();
    engine::Sequence EnableBackButtonAfterSeconds(float timeInSeconds);
    void UnloadResourceImages(const std::vector<engine::Image*>& temp);
    /// Switches the shared UI between menu (true) and match.
    void EnableMainUiObjects(bool isEnable, bool modifyOnlineScripts, bool ignoreMovingMaze);
    /// Returns `number` unchanged.
    int GetTempLoadingScreenNo(int number) { return number; }
    /// Does nothing.
    void SetTempLoadingScreenNo(int number) {}
    engine::Sequence DisableLoadingPanel(float times);
    /// The diamond offer after ten games.
    void CheckDiamondOfferPopup();
    /// The daily-bonus schedules, handed to the daily gift as the menu is created: each claimed day
    /// opens its reward popup, whose button grants it (main_menu_manager_daily_bonus.cpp).
    void DB20Days();
    void DB10Days();
    /// Rents gunName, or a substitute not owned yet when it is owned, for `time` minutes; a crate
    /// gift draws from the crate list and shows in the crate popup. False when nothing was rented
    /// (every substitute is owned already).
    bool GiftGuns(const std::string& gunName, float time, bool crateGiftGun);
    /// Makes a gift gun the equipped primary or secondary weapon.
    void EquipGiftGun(const std::string& gunName);

    // The first-run menu tutorial (main_menu_manager_tutorial.cpp). It runs while the preference
    // "Tutorial" is 0; "NewTutorial" tells its stage: 0 up to the first-day bonus, 1 the overlay
    // tour, 2 done.
    /// Stage zero, at the hub's creation: the progress starts from zero and the battle overlay
    /// leads to the tutorial match.
    void TutorialLevelZero();
    /// Stage one after a restart: an "MK18" upgrade of the tour is undone (200 gold back) and the
    /// tour starts again from the weapons overlay.
    void TutorialLevelOne();
    /// After the first-run level-up claim: the daily gift opens with its first day to claim and no
    /// close button.
    void StartTutorialDailyGift();
    /// After the tutorial match: 1.2 s later the hidden daily gift reloads its state.
    void TutorialLevelUpgradePopupEnable();
    // The tour's overlays, each placed beside the hub at sibling index 13; pressing one runs its
    // step, places the next and goes. Nothing is placed once the tutorial has finished.
    void InstantiateTutorialWeaponScreen();        ///< to the weapon screen
    void InstantiateTutorialUpgradeScreen();       ///< upgrades the weapon shown
    void InstantiateTutorialUpgradeCloseScreen();  ///< closes the upgrade result
    void InstantiateTutorialBack();                ///< back to the dashboard
    void InstantiateTutorialBattel();              ///< to the mission screen
    void InstantiateTutorialMissionIntro();        ///< the first mission explained
    void InstantiateTutorialMission();             ///< ends the tutorial and plays the first mission
    /// Ends the tour where it stands: marks the tutorial finished and takes away the overlays
    /// still placed (a road into a match that skips the tour leaves none over the match).
    void EndTutorialTour();

    // The roads out of the menu and the return from a match (main_menu_manager_roads.cpp).
    void OnMultiplayerButtonPressed();
    /// The online road; kRegionNone stands for the saved region.
    void OnMultiplayerButtonPressAction(int regionCode);
    void OnQuickPlayButtonClicked();
    void OnlineMultiplayerButtonFader();
    /// Writes a region's name and colour (green when automatic) into a text.
    void CheckRegionCodeInUI(int regionCode, engine::Text& text);
    engine::Sequence LoadingOnlinePrefab();
    void OnLANMultiplayerButtonPressed();
    void OfflineCampaignButtonClicked();
    void OnTutorialBattleClicked();
    /// Sets the game mode by name everywhere the menu keeps it.
    void SetGameMode(const std::string& gamemode);
    /// Covers the screen, waits for the player template and changes the scene.
    void LoadSceneForGamePlay(const std::string& sceneName, std::function<void()> actionAfterSceneLoad, int lodingSNo);
    engine::Sequence LoadSceneAfterPlayerLoads(std::string sceneName, std::function<void()> actionAfterSceneLoad);
    /// The first scene unload after leaving an offline match: starts Thamba(2), once.
    void OnSceneUnload(engine::Scene& s);
    /// Waits `time` seconds, then the camera and the dashboard come back and the loading screen goes.
    engine::Sequence Thamba(float time);
    /// Back to the dashboard behind a fade.
    void Trahimam(bool isNetworkIssue);
    void TrahimamProcess(bool isNetworkIssue);
    /// Arms MainSceneLoaded for the tutorial match's return.
    void TutorialCompleted();
    /// Once "Mainmenu" has loaded, the loading screen goes 1 s later.
    void MainSceneLoaded(engine::Scene& scene);
    /// The offline road's after-load step: the dashboard and the top bar give way to the HUD.
    void EnterOfflineMatch();
    /// The LAN road's second half, once the lobby scene is loading: the menu gives way to it.
    void EnterLanLobby();
    /// The lobby scene is up: its create-or-join screen opens.
    void OnLanLobbySceneLoaded();
    /// The offline road's back action: out of the maze behind the loading screen and back to the
    /// dashboard 2 s after the maze has gone.
    void LeaveOfflineMatch();

private:
    /// Places a copy of `overlay` beside the hub; the button found `depth` first children down
    /// runs `step`, then the copy goes. Nothing happens once the tutorial has finished.
    void PlaceTutorialOverlay(const engine::Ref<engine::SceneObject>& overlay, int depth, std::function<void()> step);

    std::vector<engine::Ref<engine::SceneObject>> placedOverlays_;  ///< the tour's copies placed so far
    bool returnArmed_ = false;                                      ///< OnSceneUnload waits for the maze to go
    bool tutorialReturnArmed_ = false;                              ///< MainSceneLoaded waits for "Mainmenu"
};

}  // namespace frontend
