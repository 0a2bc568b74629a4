#include "game/frontend/start_game_ui.h"

#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/mission_screen.h"
#include "game/economy/missions_manager.h"
#include "game/economy/timer_connection.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/profile.h"
#include "game/frontend/screenshot_share.h"
#include "game/frontend/start_screen_ui_event_register.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/online_panels.h"
#include "game/lobby/ui_manager.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {

constexpr const char* kPermanentLoadingScreen = "PermanentLoadingScreen";
constexpr const char* kLobbyScene = "LobbyScene";
constexpr const char* kMenuScene = "Mainmenu";
constexpr const char* kDefaultNoInternet = "showInternetDefualt";
constexpr int kMenuLoadingSet = 9;
constexpr float kRegisterDelay = 0.5f;
constexpr float kHideFade = 0.5f;

/// A desktop build takes the mouse and keyboard module.
constexpr bool kMobilePlatform = false;

/// The hub once the start chain has opened the menu: the dashboard's builder names the hub before
/// it wakes, and its waking (on the chain's first opening) is where today's gift is decided.
MainMenuManager* WokenHub() {
    const StartGameUI* chain = StartGameUI::Instance.Get().Get();
    if (chain && !chain->_once) return nullptr;
    return MainMenuManager::Instance.Get().Get();
}

}  // namespace

engine::Static<engine::Ref<StartGameUI>> StartGameUI::Instance;

void StartGameUI::Awake() {
    // The screen never dims on a phone; a desktop has no sleep time-out to set.
    if (!Instance.Get().Get()) {
        Instance = this;
        DecideLoadingScreen();
        if (noInternetPopup) noInternetPopup->GetTransform().SetAsLastSibling();
    }
    if (touchEventSystem) touchEventSystem->SetActive(kMobilePlatform);
    if (standardEventSystem) standardEventSystem->SetActive(!kMobilePlatform);
}

void StartGameUI::DecideLoadingScreen() {
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    prefs.SetInt(kPermanentLoadingScreen, prefs.GetInt(kPermanentLoadingScreen, 0) - 1);
    if (StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(true, {}, 0, 0, {}, kMenuLoadingSet, "");
    AppStartProcess(true);
}

void StartGameUI::AppStartProcess(bool internetConnected) {
    if (!internetConnected) {
        ShowInternetPopup({}, true, false, kDefaultNoInternet);
        return;
    }
    if (services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get()) {
        remote->CheckForUpdatedVersion();
        return;
    }
    // Without the remote configuration there is nothing to wait for: the menu opens.
    foundation::DebugHelper::LogWarning("No remote configuration; the menu opens without the version check");
    EnableMainUI();
    if (StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(false, {}, kHideFade, kHideFade, {}, -1, "");
}

void StartGameUI::ProcessAfterFirstLoadingScreen() { AppStartProcess(true); }

void StartGameUI::EnableMainUI() {
    lobby::UIManager* registry = lobby::UIManager::Instance.Get().Get();
    if (!_once) {
        _once = true;
        if (timerConnection) timerConnection->Object().SetActive(true);
        if (registry && registry->dailyGiftBonus) {
            if (engine::Transform* parent = registry->dailyGiftBonus->GetTransform().Parent())
                parent->Object().SetActive(true);
        }
        if (registry && registry->mainmenu) registry->mainmenu->EnableInUi();
        if (registry && registry->mainmenuHeadding) registry->mainmenuHeadding->Object().SetActive(true);
        foundation::BehaviourExtension::InvokeAction(
            *this,
            [self = engine::Ref<StartGameUI>(this)] {
                if (self) self->RegisterUiEvents();
            },
            kRegisterDelay);
        if (StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get()) screens->SetAudioSettings();
        if (missionsManager) missionsManager->SetEnabled(true);
    }

    MainMenuManager* hub = MainMenuManager::Instance.Get().Get();
    if (!hub) return;
    if (hub->mainMenuHeading) hub->mainMenuHeading->RefreshLeftSideButtons();
    hub->ManageOnlineMultiplayerButton();
    if (hub->missionPanelUi && hub->missionPanelUi->Object().ActiveInHierarchy()) {
        hub->missionPanelUi->DisableInUi();
        // The online dashboard that the battle screen opened goes with it: left over the dashboard,
        // its screens would keep no way back once the dashboard clears the back button.
        if (registry && registry->online_CreateJoinPanel &&
            registry->online_CreateJoinPanel->Object().ActiveInHierarchy())
            registry->online_CreateJoinPanel->Leave();
        hub->EnableInUi();
        if (hub->uiCameraController) hub->uiCameraController->SwitchedToDashboard();
    }
}

void StartGameUI::ShowInternetPopup(std::function<void()> retryAction, bool autoInit, bool enableExit,
                                    const std::string& textMessage) {
    if (!noInternetPopup || noInternetPopup->Object().ActiveInHierarchy()) return;
    std::function<void()> retry;
    engine::Ref<StartGameUI> self(this);
    if (autoInit) {
        settingsButtonClicked = [self] {
            if (self) self->OpenSettingsAndRetryAutomatic();
        };
        retry = [self, retryAction] {
            if (retryAction) retryAction();
            if (self) self->ProcessAfterFirstLoadingScreen();
        };
    } else {
        settingsButtonClicked = [self] {
            if (self) self->OpenSettingsAndRetryManually();
        };
        retry = retryAction;
    }
    noInternetPopup->SetTextMessage(textMessage, true, false, !enableExit, enableExit, retry, !enableExit);
    noInternetPopup->Object().SetActive(true);
}

void StartGameUI::OnOkButtonClickedOnNoInternetPanelPopup() {
    if (settingsButtonClicked) settingsButtonClicked();
}

void StartGameUI::OpenSettingsAndRetryAutomatic() {
    if (NativeSettingApp* settings = NativeSettingApp::Instance.Get().Get()) settings->OpenNativeSettingApp();
}

void StartGameUI::OpenSettingsAndRetryManually() {
    if (NativeSettingApp* settings = NativeSettingApp::Instance.Get().Get()) settings->OpenNativeSettingApp();
}

void StartGameUI::OnExitButtonClicked() { engine::Device::Current().Quit(); }

void StartGameUI::RegisterUiEvents() {
    StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get();
    if (!screens) return;
    if (auto* events = screens->Object().GetComponent<StartScreenUIEventRegister>()) events->LateStartMethod();
}

void StartGameUI::EnableLoadingScreen(bool enable, std::function<void()> action, float fadeInTime, float fadeOutTime) {
    if (StartScreenUIManager* screens = StartScreenUIManager::Instance.Get().Get())
        screens->EnableLoadingScreen(enable, action, fadeInTime, fadeOutTime, {}, kMenuLoadingSet, "");
}

void StartGameUI::UserLoggedIn() { engine::Timing::Run(UserLoggedInSequence()); }

engine::Sequence StartGameUI::UserLoggedInSequence() {
    // Not tied to this object: it finishes after a scene change as soon as a hub exists. A login
    // kept from an earlier run reports before the chain's opening, which it lets go first: the
    // dashboard woken here would wake the hub before the daily gift is shown, and the gift's
    // strip would then come up on a day already claimed.
    while (!WokenHub()) co_await engine::Frames(2);
    MainMenuManager* hub = WokenHub();
    hub->isFromMission = false;
    if (engine::Device::Current().Scenes().ActiveName() == kLobbyScene)
        foundation::Utility::LoadScene(kMenuScene, false);
    hub->TrahimamProcess(false);
    if (hub->profilePanel) hub->profilePanel->UserLoggedIn();
}

}  // namespace frontend
