// The dashboard side of the menu hub: its creation and enable steps, showing and hiding it, its
// panels and buttons and the top bar's back action.

#include <algorithm>
#include <cstdio>

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "engine/render/window.h"
#include "engine/storage/preferences.h"
#include "engine/system/system_links.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/economy/crates.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/game_links.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/hud/option_menu_panel.h"
#include "game/lobby/fb_app_requests.h"
#include "game/match/game_mode_manager.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"
#include "game/services/aws_manager.h"
#include "game/services/my_fb.h"

namespace frontend {

namespace {

/// Seconds of the fade behind the top bar's back button and the news feed: in, then out.
constexpr float kBackFadeIn = 0.1f;
constexpr float kBackFadeOut = 0.5f;
/// Seconds before the boost timers restart once the dashboard shows.
constexpr float kTimerRestartDelay = 2;
/// Seconds the back button stays hidden after a screen asked for it.
constexpr float kBackButtonHideTime = 2;
// Seconds PanelScaleOne takes to grow a panel from nothing to full size.
constexpr float kPanelScaleTime = 0.2f;
/// The crate panel's window shrinks away, then grows back as the panel shows (seconds).
constexpr float kCrateShrinkTime = 0.1f;
constexpr float kCrateGrowTime = 0.2f;
/// Games after which the diamond offer opens.
constexpr int kGamesForDiamondOffer = 9;
/// "RateDone" at or below this keeps counting towards the rate-us popup.
constexpr int kRateDoneLimit = 4;

engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }

/// Runs `action` at full cover of a fade, or at once without a fader.
void BehindFade(float in, float out, std::function<void()> action) {
    // With a fader the action runs later, once the screen is covered, so callers capture
    // engine::Ref handles and test them instead of relying on a bare this.
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(in, out, {}, std::move(action));
    else
        action();
}

// Accepts null, so a caller can pass on the result of Parent() without testing it first.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// One-time setup. The preferences are settled before the rate-us test reads them, and the save
// comes last, so that whatever the steps before it changed in the owner's data is covered by it.
void MainMenuManager::Awake() {
    // Only an empty slot is taken: a second hub does not replace one that is still registered.
    if (!Instance.Get().Get()) Instance = this;
    static const std::string kMissionCompletePopup = "MissionCompletePopup";
    // The popup is only queued here; OnEnable opens the queue. The test is for the key's
    // existence, so a stored 0 queues it as well.
    if (popupSequencers && Prefs().HasKey("isNewMission")) popupSequencers->popups.push_back(kMissionCompletePopup);
    if (gunSelectScript) {
        // InitWeaponData runs before the upgraders are taken over; in the other order the hub
        // would get them as they stood before that call.
        gunSelectScript->InitWeaponData();
        weaponUpgraderDictionary = gunSelectScript->gunWeaponUpgraders;
    }
    // Any non-zero value is brought down to 1, which the rate-us test below relies on: a stored 3
    // becomes 1 and counts in this same run. Zero leads to both tutorial steps instead.
    if (Prefs().GetInt("Tutorial", 0) != 0) {
        Prefs().SetInt("NewTutorial", 2);
        Prefs().SetInt("Tutorial", 1);
    } else {
        TutorialLevelZero();
        TutorialLevelOne();
    }
    // May be null, which skips the rate-us count and the save and selects DB10Days. The count
    // rises by one per Awake while "RateDone" is at most 4: 4 still counts, 5 no longer does.
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    // Without a store page there is nowhere to rate: nothing counts towards asking.
    if (owner && Prefs().GetInt("Tutorial", 0) == 1 && Prefs().GetInt("RateDone", 0) <= kRateDoneLimit &&
        GameLinks::Has(GameLinks::Store))
        owner->SetRateUsValue(owner->RateUsValue() + 1);
    if (owner && owner->Gamedata().DbMaxDayCount() == owner->maxDayDailyBonus)
        DB20Days();
    else
        DB10Days();
    RemovedFlameThrowerGun();
    if (owner) owner->SaveDataProcess(false);
}

// Puts the hub back in its out-of-match state: network mode off, the LAN, join and play flags
// lowered, the back button hidden and the exit buttons shown. Each collaborator is tested first,
// so a scene lacking some of them still gets the other steps.
void MainMenuManager::OnEnable() {
    if (services::AWSManager* cloud = services::AWSManager::Instance.Get().Get()) cloud->Object().SetActive(true);
    if (match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get()) modes->UsingNetwork(false);
    // A match draws on every second refresh; the menu waits for none.
    if (engine::Window* window = engine::Window::Of(engine::Device::Current())) window->SetVSync(0);
    // The relay client has no list of callback targets yet: nothing to reset.
    if (inGamePlayui) {
        inGamePlayui->WaitingForOtherDisable();
        inGamePlayui->StopRoundTimeCountDown();
    }
    isInLanMultiPlayer = false;
    // Invitations wait only for a signed-in player: signed out there is nobody to ask about.
    lobby::FBAppRequestReader* invitations = lobby::FBAppRequestReader::Instance.Get().Get();
    if (invitations && services::MyFB::IsLoggedIn()) invitations->ReadRequest();
    EnableBackButton(false);
    if (mainMenuHeading && mainMenuHeading->Exitbuttons) mainMenuHeading->Exitbuttons->Object().SetActive(true);
    CheckDiamondOfferPopup();
    SetBackButtonPressEvent({}, true);
    if (mainMenuLoaded) mainMenuLoaded();
    if (net::NetworkManager* network = net::NetworkManager::Instance.Get().Get()) {
        network->IsQuickJoin = false;
        network->IsPlay = false;
    }
    checkPreOnlineStatus = false;
    FetchRemoteValues();
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) owner->FetchRemoteValues();
    if (xpandBonusTimer) xpandBonusTimer->RefreshXpBonusPanel();
    if (mainMenuHeading) mainMenuHeading->CheckLevelUpgrader();
    // The popup queue waits while the daily gift's parent object is visible, so the two do not
    // open over each other. A missing controller or parent counts as not visible, and the queue
    // then opens.
    engine::SceneObject* giftPanel = dailyGiftController ? dailyGiftController->Object().Parent() : nullptr;
    if (popupSequencers && !(giftPanel && giftPanel->ActiveInHierarchy())) popupSequencers->OpenPopupInSequence();
    services::Analytics::LogScreenView("MainMenu");
    if (inGamePlayui && inGamePlayui->optionMenuPanel) inGamePlayui->optionMenuPanel->Object().SetActive(false);
    teamRoundPlayed = 0;
}

// Shows the dashboard again. The hub's own object is activated first, because the wait started at
// the end depends on it being shown.
void MainMenuManager::EnableInUi() {
    Object().SetActive(true);
    if (mainMenuHeading) mainMenuHeading->OnMainmenuTimeButtons();
    // Only the panel at index 1 stays on: of three panels, 0 and 2 are switched off. Empty entries
    // are skipped but keep their index.
    for (std::size_t i = 0; i < mainmenuPanels.size(); ++i)
        if (engine::SceneObject* panel = mainmenuPanels[i].Get()) panel->SetActive(i == 1);
    // The hub's own wait: it ends without effect once the dashboard is hidden.
    StartCoroutine(LateTimerStart());
}

// Counterpart of EnableInUi, called before another screen takes over. It brings up the back
// button, since the next screen needs a way back, and hides the hub's own object last.
void MainMenuManager::DisableInUi() {
    EnableBackButton(true);
    if (mainMenuHeading && mainMenuHeading->Exitbuttons) mainMenuHeading->Exitbuttons->Object().SetActive(false);
    Object().SetActive(false);
}

void MainMenuManager::EnableBackButton(bool isEnable) {
    if (mainMenuHeading && mainMenuHeading->Backbuttons) mainMenuHeading->Backbuttons->Object().SetActive(isEnable);
}

// The scale drops to zero at once, while the parent is activated only when the tween starts, so
// the panel is not seen at full size before it grows.
void MainMenuManager::PanelScaleOne(engine::SceneObject& PanelName) {
    engine::Transform& t = PanelName.GetTransform();
    t.SetLocalScale({0, 0, 0});
    engine::Ref<engine::SceneObject> panel(PanelName);
    engine::Device::Current()
        .Tweening()
        .Scale(t, {1, 1, 1}, kPanelScaleTime)
        .SetEase(engine::Ease::InOutCubic)
        .OnStart([panel] {
            // The panel may be gone by the time the tween starts, hence the test; a panel without
            // a parent is handled by the helper.
            if (panel) SetActive(panel->Parent(), true);
        });
}

// Restarts both timers by calling their OnEnable directly. The pointers are tested after the wait,
// so they reflect the state at that moment.
engine::Sequence MainMenuManager::LateTimerStart() {
    co_await engine::Seconds(kTimerRestartDelay);
    if (propackTimer) propackTimer->OnEnable();
    if (xpandBonusTimer) xpandBonusTimer->OnEnable();
}

// Unlike the weapon or battle button, this leaves the dashboard enabled beneath the shop.
void MainMenuManager::OnInAppStoreButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("InAppStore");
    if (economy::InAppPurchaseUI* shop = inAppPurchaseUiPanel.Get()) shop->EnableInUI();
}

// Plays two tweens in a row on the panel's first child: 0.1 s down to zero, then 0.2 s back to
// full size, about 0.3 s in all. The panel itself is switched on between the two.
void MainMenuManager::OnCrateButtonPressed() {
    services::Analytics::LogDashboardScreenItemClick("CrateButton");
    economy::CrateScript* crates = cratePanelScript.Get();
    if (!crates) return;
    engine::SceneObject& panel = crates->Object();
    engine::Transform& t = panel.GetTransform();
    // Without a child there is no window to animate, and GetChild(0) would have nothing to return,
    // so the panel is simply shown.
    if (t.ChildCount() == 0) {
        panel.SetActive(true);
        return;
    }
    engine::Transform& window = t.GetChild(0);
    engine::Ref<engine::SceneObject> panelRef(panel);
    engine::Ref<engine::Transform> windowRef(window);
    engine::Tweens& tweens = engine::Device::Current().Tweening();
    // A second press during the animation would otherwise leave two sets of tweens pulling at the
    // same scale.
    tweens.CancelAll(window);
    tweens.Scale(window, {0, 0, 0}, kCrateShrinkTime).SetEase(engine::Ease::OutCubic).OnComplete([panelRef, windowRef] {
        if (!windowRef) return;
        engine::Device::Current()
            .Tweening()
            .Scale(*windowRef, {1, 1, 1}, kCrateGrowTime)
            .SetEase(engine::Ease::InOutCubic)
            .OnStart([panelRef] {
                // Activation waits until the window has shrunk to zero, so the panel appears with
                // its window growing.
                if (panelRef) panelRef->SetActive(true);
            });
    });
}

// The hub is hidden before the weapon screen opens; OnWeaponCameraMovement then moves the camera
// and installs the way back to the dashboard.
void MainMenuManager::OnWeaponButtonPressed() {
    DisableInUi();
    if (gunSelectScript) gunSelectScript->EnableInUi();
    OnWeaponCameraMovement();
}

void MainMenuManager::OnPlayerCustomizationButtonPressed() {
    DisableInUi();
    if (playerCustomization) playerCustomization->EnableInUi();
    if (uiCameraController) uiCameraController->SwitchedToCharacterCustomization();
}

void MainMenuManager::OnBatteleButtonPressed() {
    DisableInUi();
    if (missionPanelUi) missionPanelUi->EnableInUi();
    if (uiCameraController) uiCameraController->MainmenuToMission();
    // Lowered after the mission panel was enabled, so code run by its EnableInUi still sees the
    // previous value.
    isFromMission = false;
}

// The whole swap happens at full cover, so the player does not see the panels change. DisableInUi
// hides only the heading's exit buttons, which is why the heading is switched off separately.
void MainMenuManager::OnNewsFeedPressed() {
    services::Analytics::LogDashboardScreenItemClick("NewsFeedButton");
    engine::Ref<MainMenuManager> self(*this);
    BehindFade(kBackFadeIn, kBackFadeOut, [self] {
        if (!self) return;
        if (self->newsFeedUiPanel) self->newsFeedUiPanel->OnEnableUI();
        self->DisableInUi();
        if (self->mainMenuHeading) self->mainMenuHeading->Object().SetActive(false);
    });
}

void MainMenuManager::OnWeaponCameraMovement() {
    if (uiCameraController) uiCameraController->SwitchToEquipmentSelection();
    // Makes the next back press run its action at once, without a fade. BackButtonPressed raises
    // the flag again, so this holds for a single press.
    useFaderForBackButton = false;
    engine::Ref<MainMenuManager> self(*this);
    SetBackButtonPressEvent(
        [self] {
            if (!self) return;
            if (self->uiCameraController) self->uiCameraController->SwitchedToDashboard();
            self->EnableInUi();
        },
        false);
}

// The weapon screen is closed only if it is actually showing; the dashboard is brought up in
// either case.
void MainMenuManager::CongnitoResetGunSelectNEquipmentPanels() {
    if (gunSelectScript && gunSelectScript->Object().ActiveInHierarchy()) gunSelectScript->DisableInUi();
    EnableInUi();
}

void MainMenuManager::OnBackupDatabasePressed() {
    // Looks the login object up when it runs, not when the button is pressed, since the loading
    // screen may call it later.
    auto login = [] {
        if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) fb->FbInit(true);
    };
    if (StartScreenUIManager* loading = StartScreenUIManager::Instance.Get().Get())
        loading->EnableLoadingScreen(true, nullptr, 0.5f, 0.5f, login, 9, "");
    else
        login();
}

void MainMenuManager::OnFeedbackButtonClicked() {
    if (feedbackFormURL.empty()) return;
    engine::SystemLinks::Of(engine::Device::Current()).Open(feedbackFormURL, engine::SystemLinks::Kinds::WebAndMail);
}

void MainMenuManager::OnFreeCashButtonClicked() { economy::WatchVideoForReward(economy::VideoReward::Cash, true); }

void MainMenuManager::OnFreeGoldButtonClicked() { economy::WatchVideoForReward(economy::VideoReward::Gold, true); }

void MainMenuManager::OnFreeDiamondButtonClicked() {
    economy::WatchVideoForReward(economy::VideoReward::Diamond, true);
}

void MainMenuManager::ManageOnlineMultiplayerButton() {
    // Without the social-network object there is no login to offer: its button would leave the
    // loading screen up for good.
    const bool canLogIn = services::MyFB::Instance.Get().Get() != nullptr;
    // The button shows only while a login is possible and still needed: once the read permissions
    // are held, it disappears.
    if (backupDatabase) backupDatabase->Object().SetActive(canLogIn && !services::MyFB::HaveReadPermissions());
}

void MainMenuManager::OnMainMenuLoaded() {
    if (mainMenuLoaded) mainMenuLoaded();
}

// Runs the installed back action, behind a fade or directly. Whether there is an action is tested
// when it runs, so one cleared during the fade is not called.
void MainMenuManager::BackButtonPressed() {
    engine::Ref<MainMenuManager> self(*this);
    auto run = [self] {
        if (!self || self->backButtonDelegate.Empty()) return;
        // Runs a copy, because an action may itself replace or clear backButtonDelegate, which
        // would change the event while it is being called.
        engine::Event<void()> actions = self->backButtonDelegate;
        actions();
    };
    if (useFaderForBackButton) {
        BehindFade(kBackFadeIn, kBackFadeOut, run);
    } else {
        // Raised before the action runs, so an action that lowers the flag for the next press
        // keeps its choice.
        useFaderForBackButton = true;
        run();
    }
}

void MainMenuManager::ClearBackButtonDelegate() { backButtonDelegate.Clear(); }

// The earlier wait is ended first, or it would bring the button back too soon: asked at 0 s and
// again at 1.5 s, the button returns at 3.5 s, not at 2 s.
void MainMenuManager::ManageBackButton() {
    _backButtonManager.Kill();
    _backButtonManager = engine::Device::Current().Sequences().Run(EnableBackButtonAfterSeconds(kBackButtonHideTime));
}

engine::Sequence MainMenuManager::EnableBackButtonAfterSeconds(float timeInSeconds) {
    EnableBackButton(false);
    co_await engine::Seconds(timeInSeconds);
    EnableBackButton(true);
}

void MainMenuManager::UnloadResourceImages(const std::vector<engine::Image*>& temp) {
    for (engine::Image* image : temp) UnloadResourceImage(image);
}

// Switches between menu and match: the heading and the gameplay UI always get opposite states.
// With ignoreMovingMaze set, the panel at index 0 keeps whatever state it has.
void MainMenuManager::EnableMainUiObjects(bool isEnable, bool modifyOnlineScripts, bool ignoreMovingMaze) {
    if (mainMenuHeading) mainMenuHeading->Object().SetActive(isEnable);
    if (inGamePlayui) {
        inGamePlayui->Object().SetActive(!isEnable);
        if (inGamePlayui->fullGameplayControls) inGamePlayui->fullGameplayControls->SetEnabled(!isEnable);
    }
    if (!ignoreMovingMaze && !mainmenuPanels.empty() && mainmenuPanels[0]) mainmenuPanels[0]->SetActive(isEnable);
    // These two panels are only closed on the way to the menu; the way into a match does not open
    // them.
    if (isEnable) {
        if (scoreboardPanel) scoreboardPanel->Object().SetActive(false);
        if (inGamePlayui && inGamePlayui->respawningUiPanel) inGamePlayui->respawningUiPanel->DisableInUi();
    }
}

// Takes the loading screen down after the given seconds. The instance is looked up after the wait,
// so one that vanished meanwhile is not touched.
engine::Sequence MainMenuManager::DisableLoadingPanel(float times) {
    co_await engine::Seconds(times);
    if (StartScreenUIManager* loading = StartScreenUIManager::Instance.Get().Get())
        loading->EnableLoadingScreen(false, nullptr, 0.5f, 0.5f, nullptr, -1, "");
}

void MainMenuManager::CheckDiamondOfferPopup() {
    // The limit itself does not trigger: 9 games return here, 10 go on. The count is reset before
    // the popup opens, so the next check does not open it again, and it is reset even when no
    // popup is set.
    if (Prefs().GetInt("gamesForBonus", 0) <= kGamesForDiamondOffer) return;
    Prefs().SetInt("gamesForBonus", 0);
    if (claimDiamondOfferPopup) claimDiamondOfferPopup->OpenClaimPopup();
}

// Gives a weapon for `time` minutes: unlocks it, lists it as rented, tells the weapon screen and
// stores when it ends. The result says whether something was given, not which weapon, as the gift
// may differ from gunName. False means nothing was changed.
bool MainMenuManager::GiftGuns(const std::string& gunName, float time, bool crateGiftGun) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return false;
    foundation::GameData& data = owner->Gamedata();
    std::string gift = gunName;
    if (data.Unlockgun.Contains(gift)) {
        // A gift never extends what is owned or rented: another weapon of the list, one the
        // player lacks, is given instead; with none left nothing is.
        const std::vector<std::string>& list = crateGiftGun ? owner->rentableGunsFromCrate : owner->specialGunName;
        // Each name is kept once, so a repeated entry does not raise its chance. With A, B, B, C
        // in the list and A unlocked, the draw is between B and C.
        std::vector<std::string> lacking;
        for (const std::string& name : list)
            if (!data.Unlockgun.Contains(name) && std::find(lacking.begin(), lacking.end(), name) == lacking.end())
                lacking.push_back(name);
        if (lacking.empty()) return false;
        gift = lacking[engine::Random::Range(0, static_cast<int>(lacking.size()))];
    }
    // The Unlockgun entry is what the test above looks for, so a later gift of the same name picks
    // another weapon while it remains. Both lists are filled before the screen is told, so it can
    // already find the weapon there.
    data.Unlockgun.Add(gift, true);
    data.RentgunsList.Add(gift, true);
    if (economy::GunSelectScripts* screen = gunSelectScript.Get()) screen->OnGunRented(gift);
    if (crateGiftGun) {
        economy::CrateScript* crates = cratePanelScript.Get();
        if (CratePopup* popup = crates ? crates->cratePopUp.Get() : nullptr) {
            // Falls back to the internal name when the table has no display name for it.
            std::string shown = gift;
            for (const auto& [name, display] : owner->spacevalaNam)
                if (name == gift) shown = display;
            char minutes[32];
            // %g leaves out trailing zeros: 30 is shown as "30" and 7.5 as "7.5". The buffer has
            // ample room for its six significant digits.
            std::snprintf(minutes, sizeof minutes, "%g", static_cast<double>(time));
            const std::string message =
                shown + " " + minutes + " " + engine::Device::Current().Texts().Get("minutes") + ".";
            popup->SetSpriteMessage(message, gift);
        }
    }
    // The end is kept as a point in UTC, not as a remaining time: a 30-minute gift at 12:00 ends
    // at 12:30.
    const engine::DateTime expiry = InternetTime::CurrentUtcTime().AddMinutes(time);
    if (economy::TimerConnection* keeper = economy::TimerConnection::Instance.Get().Get()) {
        keeper->UnlockItem(gift, expiry);
    } else {
        // Without a live timer object the same name and expiry are stored through the static call,
        // so the rental still has its end on record.
        economy::TimerConnection::SaveUnlockItem(gift, expiry);
    }
    return true;
}

// Puts the weapon in the slot its category calls for, replacing the name held there, and then
// saves.
void MainMenuManager::EquipGiftGun(const std::string& gunName) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    // The weapon a rental falls back to when it ends stays as it was.
    switch (foundation::WeaponUpgradeDataHolder::Instance().GetCategoryOfWeapon(gunName)) {
        case foundation::WeaponCategory::Primary:
            data.equipedPrimaryGunName = gunName;
            break;
        case foundation::WeaponCategory::Secondary:
            data.equipedSecondaryGunName = gunName;
            break;
        // Weapons of other categories leave both slots as they are; the save below still runs.
        default:
            break;
    }
    owner->SaveDataProcess(true);
}

}  // namespace frontend
