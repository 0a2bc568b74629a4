// The roads out of the menu (online, quick play, LAN, offline, tutorial) and the return to the
// dashboard after a match.

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/foundation/utility.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/match/prefab_manager.h"
#include "game/net/network_manager.h"
#include "game/services/analytics.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace frontend {

namespace {

// The spelling has to match the scene's own name: MainSceneLoaded compares a loaded scene with
// kMenuScene and ignores it on any difference.
constexpr const char* kMenuScene = "Mainmenu";
constexpr const char* kLobbyScene = "LobbyScene";
constexpr const char* kTutorialScene = "TutorialScene";
/// Loading sets: 8 for quick play, offline and the tutorial, 9 for online and LAN.
constexpr int kQuickLoadingSet = 8;
constexpr int kOnlineLoadingSet = 9;
/// Seconds between the maze's unloading and the dashboard's return.
constexpr float kReturnDelay = 2;
/// Seconds before the online road asks for the player template.
constexpr float kOnlineTemplateDelay = 1.2f;
/// Frames between two looks at the player template's flag.
constexpr int kTemplatePollFrames = 2;

// Both lookups can give null, so callers test the result before they use it.
StartScreenUIManager* Loading() { return StartScreenUIManager::Instance.Get().Get(); }
net::NetworkManager* Network() { return net::NetworkManager::Instance.Get().Get(); }

/// Shows (or hides) the loading screen and runs `then` once it is up, or at once without one.
void Cover(bool show, float in, float out, int set, const std::function<void()>& then) {
    // Callers put the scene change itself into `then`, so the branch without a loading screen must
    // run it too; otherwise LoadSceneForGamePlay would load nothing and LeaveOfflineMatch would
    // stay in the match.
    if (StartScreenUIManager* loading = Loading())
        loading->EnableLoadingScreen(show, nullptr, in, out, then, set, "");
    else if (then)
        then();
}

// A missing prefab manager counts as not ready, so the loops polling this go on waiting until a
// manager exists and has set its flag.
bool TemplateReady() {
    const match::PrefabManager* prefabs = match::PrefabManager::Instance.Get().Get();
    return prefabs && prefabs->playerPrefabLoaded;
}

// With no update checker the answer is false, which leaves the online and LAN roads open.
bool NewerVersion() {
    services::UpdateChecker* checker = services::UpdateChecker::Instance.Get().Get();
    return checker && checker->IsLatestVersionAvailable();
}

void ShowNoInternet() {
    if (StartGameUI* chain = StartGameUI::Instance.Get().Get())
        chain->ShowInternetPopup(nullptr, false, false, "showInternetDefualt");
}

}  // namespace

// kRegionNone makes CheckRegionCodeInUI fall back to the region saved in the game settings.
void MainMenuManager::OnMultiplayerButtonPressed() { OnMultiplayerButtonPressAction(kRegionNone); }

// Passes several gates in turn: a newer version ends the call, a device without a network gets the
// popup, and a player without read permissions is sent to the login instead of the relay. Past
// them, the relay connection and the wait for the player template run side by side behind the
// loading screen.
void MainMenuManager::OnMultiplayerButtonPressAction(int regionCode) {
    if (NewerVersion()) return;
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        ShowNoInternet();
        return;
    }
    if (lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get()) {
        // Each label is refreshed on its own, so a missing panel or text skips that label and does
        // not hold up the connection.
        if (panels->online_CreateJoinPanel && panels->online_CreateJoinPanel->regionCode)
            CheckRegionCodeInUI(regionCode, *panels->online_CreateJoinPanel->regionCode);
        if (panels->online_JoinGamePanel && panels->online_JoinGamePanel->regionText)
            CheckRegionCodeInUI(regionCode, *panels->online_JoinGamePanel->regionText);
    }
    net::NetworkManager* network = Network();
    // Set by OnQuickPlayButtonClicked. It lets the player past the login, leaves out the
    // OnlineButton event, since BattleButton has been logged already, and picks loading set 8
    // instead of 9.
    const bool quick = network && network->IsQuickJoin;
    if (services::MyFB::HaveReadPermissions() || quick) {
        if (!quick) services::Analytics::LogDashboardScreenItemClick("OnlineButton");
        Cover(true, 0.5f, 0.5f, quick ? kQuickLoadingSet : kOnlineLoadingSet, nullptr);
        // A null network manager counts as not connected. With the relay already up, Connect is
        // not called again and checkPreOnlineStatus keeps its value.
        if (!(network && network->connectedToRelay)) {
            net::PhotonLauncher::Connect(regionCode);
            checkPreOnlineStatus = true;
        }
        // Handing over Object() ties the polling loop to the menu's lifetime.
        foundation::CoroutineHandleExtensions::CancelWithDestroy(LoadingOnlinePrefab(), Object());
        // The network manager goes on once the relay lobby is joined.
        return;
    }
    // Captures nothing and looks the menu up when it runs, because the loading screen may come up
    // well after this call has returned.
    Cover(true, 0.5f, 0.5f, kOnlineLoadingSet, [] {
        // The login's dialog opens over the loading screen; its answer brings the menu back.
        if (services::MyFB* fb = services::MyFB::Instance.Get().Get()) {
            fb->FbInit(true);
            return;
        }
        // No login to offer: the heading is back and, a second later, the loading screen goes.
        if (MainMenuManager* hub = Instance.Get().Get()) engine::Timing::Run(hub->Thamba(1)).CancelWith(hub->Object());
    });
}

// Takes the online road with IsQuickJoin set. The network is checked here as well, ahead of the
// log and the flag, so that a press without a connection leaves neither behind.
void MainMenuManager::OnQuickPlayButtonClicked() {
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) {
        ShowNoInternet();
        return;
    }
    services::Analytics::LogDashboardScreenItemClick("BattleButton");
    if (net::NetworkManager* network = Network()) {
        network->IsQuickJoin = true;
        std::function<void()> before = std::move(network->QuickJoinButtonAction);
        network->QuickJoinButtonAction = [before] {
            if (before) before();
            lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get();
            if (panels && panels->online_CreateJoinPanel) panels->online_CreateJoinPanel->OnQuickPlayButtonClicked();
        };
    }
    OnMultiplayerButtonPressAction(kRegionNone);
}

// A quick join gets the back press but no panel: its step into the create-or-join panel comes from
// QuickJoinButtonAction instead.
void MainMenuManager::OnlineMultiplayerButtonFader() {
    engine::Ref<MainMenuManager> self(*this);
    // The stored handler can outlive this menu, so it holds a Ref and tests it; a bare `this`
    // could dangle.
    SetBackButtonPressEvent(
        [self] {
            if (self) self->EnableInUi();
        },
        true);
    net::NetworkManager* network = Network();
    if (network && network->IsQuickJoin) return;
    lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get();
    if (panels && panels->online_CreateJoinPanel) panels->online_CreateJoinPanel->EnableInUi();
}

// Replaces kRegionNone with the saved region first, so that the name and the colour below both
// speak of the region really in use. Without a data manager the code stays as it came.
void MainMenuManager::CheckRegionCodeInUI(int regionCode, engine::Text& text) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (regionCode == kRegionNone && owner) regionCode = static_cast<int>(owner->Gamedata().gameSettings.regionCode);
    SettingScript* settings = mainMenuHeading ? mainMenuHeading->settingsPanel.Get() : nullptr;
    // Without a settings panel there is no name to look up, and the text is left with the markup
    // prefix alone.
    text.text = std::string("<color=white> </color> ") + (settings ? settings->GetRegionName(regionCode) : "");
    const bool automatic = regionCode == static_cast<int>(foundation::DataManager::GetAutomaticRegion());
    // Green (30, 255, 0) marks the automatic region and orange-red (255, 58, 0) a different one.
    // Channels run from 0 to 1, hence the division: 58 / 255 is about 0.23.
    text.color = automatic ? engine::Color{30.f / 255.f, 1, 0, 1} : engine::Color{1, 58.f / 255.f, 0, 1};
}

// Only gets the template ready and loads no scene, unlike LoadSceneAfterPlayerLoads. At 60 frames
// a second, a look every 2 frames notices the flag within about 33 ms.
engine::Sequence MainMenuManager::LoadingOnlinePrefab() {
    co_await engine::Seconds(kOnlineTemplateDelay);
    match::PrefabManager::LoadPlayerPrefab();
    while (!TemplateReady()) co_await engine::Frames(kTemplatePollFrames);
}

// The LAN road has three stages: LoadSceneForGamePlay covers the screen and loads the lobby,
// EnterLanLobby clears the menu away, and OnLanLobbySceneLoaded opens the LAN panel. It asks for
// neither an internet connection nor a login.
void MainMenuManager::OnLANMultiplayerButtonPressed() {
    if (NewerVersion()) return;
    services::Analytics::LogDashboardScreenItemClick("LANButton");
    engine::Ref<MainMenuManager> self(*this);
    LoadSceneForGamePlay(
        kLobbyScene,
        [self] {
            if (self) self->EnterLanLobby();
        },
        kOnlineLoadingSet);
}

void MainMenuManager::EnterLanLobby() {
    DisableInUi();
    if (missionPanelUi) missionPanelUi->DisableInUi();
    if (mainMenuHeading) mainMenuHeading->Object().SetActive(false);
    engine::Ref<MainMenuManager> self(*this);
    SetBackButtonPressEvent(
        [self] {
            if (self) self->EnableInUi();
        },
        true);
    // The last stage is only stored here, for the loading screen's owner to call; nothing in this
    // method opens the LAN panel.
    if (StartScreenUIManager* loading = Loading())
        loading->onLanLobbySceneLoaded = [self] {
            if (self) self->OnLanLobbySceneLoaded();
        };
}

void MainMenuManager::OnLanLobbySceneLoaded() {
    isInLanMultiPlayer = true;
    // Quick play or the tutorial may have left this flag set. If it stayed on, the next online
    // press would skip the login and take the quick-play loading set.
    if (net::NetworkManager* network = Network()) network->IsQuickJoin = false;
    lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get();
    if (panels && panels->lan_CreateJoinPanel) panels->lan_CreateJoinPanel->EnableInUi();
    // The two panels are swapped together: with fewer than two entries neither is touched.
    if (mainmenuPanels.size() > 1) {
        if (mainmenuPanels[0]) mainmenuPanels[0]->SetActive(true);
        if (mainmenuPanels[1]) mainmenuPanels[1]->SetActive(false);
    }
}

void MainMenuManager::OfflineCampaignButtonClicked() {
    // An empty list has no valid index to draw, so the press ends here.
    if (mapName.empty()) return;
    // Drawn once and kept, because the match settings and the scene load must name the same maze;
    // two draws could differ.
    const std::string scene = mapName[engine::Device::Current().Rng().Range(0, static_cast<int>(mapName.size()))];
    // The match settings name the maze that is played.
    if (lobby::GameManager* store = lobby::GameManager::Instance.Get().Get()) store->SetMazename(scene);
    engine::Ref<MainMenuManager> self(*this);
    LoadSceneForGamePlay(
        scene,
        [self] {
            if (self) self->EnterOfflineMatch();
        },
        kQuickLoadingSet);
    SetBackButtonPressEvent(
        [self] {
            if (self) self->LeaveOfflineMatch();
        },
        true);
}

void MainMenuManager::EnterOfflineMatch() {
    DisableInUi();
    if (missionPanelUi) missionPanelUi->DisableInUi();
    if (mainMenuHeading) mainMenuHeading->Object().SetActive(false);
    EnableMainUiObjects(false, false, false);
    // Takes up to two panels and also works with one or none, where the LAN lobby's swap needs
    // both.
    for (std::size_t i = 0; i < mainmenuPanels.size() && i < 2; ++i)
        if (mainmenuPanels[i]) mainmenuPanels[i]->SetActive(false);
}

// The way back from a match: cover the screen, hide the match panels, unload the active scene and
// load the menu. The unload event reaches OnSceneUnload, whose Thamba restores the dashboard 2
// seconds later.
void MainMenuManager::LeaveOfflineMatch() {
    // Cleared before the one-second cover starts, so that another back press meanwhile does not
    // begin a second return.
    SetBackButtonPressEvent({}, true);
    engine::Ref<MainMenuManager> self(*this);
    auto leave = [self] {
        if (!self) return;
        if (self->scoreboardPanel) self->scoreboardPanel->Object().SetActive(false);
        if (self->inGamePlayui) self->inGamePlayui->Object().SetActive(false);
        if (self->inGameRespawn) self->inGameRespawn->Object().SetActive(false);
        engine::SceneManager& scenes = engine::Device::Current().Scenes();
        // Allows one subscription at a time; a second Add would start Thamba twice. It has to come
        // before UnloadAsync, or the event could be missed.
        if (!self->returnArmed_) {
            self->returnArmed_ = true;
            scenes.sceneUnloaded.Add(self.Get(), &MainMenuManager::OnSceneUnload);
        }
        // The active scene's name is read before the menu is loaded, since that load could change
        // which scene is active.
        scenes.UnloadAsync(scenes.ActiveName());
        foundation::Utility::LoadScene(kMenuScene, false);
    };
    Cover(true, 1, 1, kQuickLoadingSet, leave);
}

// Runs only while NewTutorial is 0. It passes no after-load step, so the menu is hidden directly
// here and not from a callback as on the LAN and offline roads.
void MainMenuManager::OnTutorialBattleClicked() {
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    if (prefs.GetInt("NewTutorial", 0) != 0) return;
    prefs.SetInt("firstTime", 1);
    LoadSceneForGamePlay(kTutorialScene, nullptr, kQuickLoadingSet);
    if (net::NetworkManager* network = Network()) network->IsQuickJoin = true;
    DisableInUi();
    if (mainmenuPanels.size() > 1 && mainmenuPanels[1]) mainmenuPanels[1]->SetActive(false);
    if (mainMenuHeading) mainMenuHeading->Object().SetActive(false);
}

// Spreads one mode over the mode manager, both mode panels and the match settings. The settings
// take GetGameMode's value, so SetGameMode must come first; without a mode manager they keep their
// old game type.
void MainMenuManager::SetGameMode(const std::string& gamemode) {
    match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    if (modes) modes->SetGameMode(std::string_view(gamemode));
    if (lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get()) {
        if (panels->lan_ModeSelectPanel) panels->lan_ModeSelectPanel->SetCurrentGamemode(gamemode);
        if (panels->online_ModeSelectPanel) panels->online_ModeSelectPanel->CurrentGamemode = gamemode;
    }
    if (lobby::GameManager* store = lobby::GameManager::Instance.Get().Get(); store && modes)
        store->gametype = modes->GetGameMode();
}

// Shared start of the LAN, offline and tutorial roads. The sequence begins once the loading screen
// is up, which hides the change of scene.
void MainMenuManager::LoadSceneForGamePlay(const std::string& sceneName, std::function<void()> actionAfterSceneLoad,
                                           int lodingSNo) {
    engine::Ref<MainMenuManager> self(*this);
    // Captured by value because the lambda may run after this call has returned, when a caller's
    // temporary, such as the string built from kLobbyScene, is gone.
    Cover(true, 0.1f, 0.1f, lodingSNo, [self, sceneName, actionAfterSceneLoad] {
        if (self)
            engine::Device::Current().Sequences().Run(self->LoadSceneAfterPlayerLoads(sceneName, actionAfterSceneLoad));
    });
}

// The parameters are values because a coroutine's reference parameters could dangle after its
// first wait.
engine::Sequence MainMenuManager::LoadSceneAfterPlayerLoads(std::string sceneName,
                                                            std::function<void()> actionAfterSceneLoad) {
    match::PrefabManager::LoadPlayerPrefab();
    while (!TemplateReady()) co_await engine::Frames(kTemplatePollFrames);
    // Waiting for the template first means that the scene does not start without the player it
    // needs.
    foundation::Utility::LoadScene(sceneName, false);
    if (actionAfterSceneLoad) actionAfterSceneLoad();
}

// Does not look at which scene went. It unsubscribes after the first event, so later unloads leave
// the menu alone and LeaveOfflineMatch can arm the return again.
void MainMenuManager::OnSceneUnload(engine::Scene& s) {
    engine::Device::Current().Sequences().Run(Thamba(kReturnDelay));
    if (returnArmed_) {
        returnArmed_ = false;
        engine::Device::Current().Scenes().sceneUnloaded.Remove(this, &MainMenuManager::OnSceneUnload);
    }
}

// Puts the dashboard back and lifts the loading screen last, so that the menu stands ready when it
// shows. The wait is 1 second when there is no login service and 2 after a match.
engine::Sequence MainMenuManager::Thamba(float time) {
    engine::Ref<MainMenuManager> self(*this);
    co_await engine::Seconds(time);
    // The menu may have been destroyed during the wait, so nothing of it is touched before this
    // test.
    if (!self) co_return;
    if (self->uiCameraController) self->uiCameraController->SwitchedToDashboard();
    self->EnableInUi();
    if (self->mainMenuHeading) self->mainMenuHeading->Object().SetActive(true);
    Cover(false, 0.5f, 0.5f, -1, nullptr);
}

// With a fader the clearing is handed over to run under the fade; without one it runs at once.
void MainMenuManager::Trahimam(bool isNetworkIssue) {
    engine::Ref<MainMenuManager> self(*this);
    auto process = [self, isNetworkIssue] {
        if (self) self->TrahimamProcess(isNetworkIssue);
    };
    if (foundation::ScreenFader* fader = foundation::ScreenFader::Instance.Get().Get())
        fader->StartFadeInOut(0.5f, 1, {}, process);
    else
        process();
}

// Closes what a match may have left open, then chooses where to go. The destination comes last
// because hiding panels afterwards could close the screen it has just opened.
void MainMenuManager::TrahimamProcess(bool isNetworkIssue) {
    if (mainMenuHeading) mainMenuHeading->Object().SetActive(false);
    if (inGameRespawn) inGameRespawn->Object().SetActive(false);
    if (inGamePlayui) inGamePlayui->Object().SetActive(false);
    if (gunSelectScript) {
        gunSelectScript->DisableInUi();
        gunSelectScript->Object().SetActive(false);
    }
    // Sets the popup back to its first page while it is hidden, so that its next opening does not
    // start on the page shown after a claim.
    if (scoreboardPanel && scoreboardPanel->didNotClaimBonusPopup) {
        DidNotClaimBonusPopup& popup = *scoreboardPanel->didNotClaimBonusPopup;
        popup.Object().SetActive(false);
        if (popup.afterClaimBonusPopup) popup.afterClaimBonusPopup->SetActive(false);
        if (popup.opportunityPopup) popup.opportunityPopup->SetActive(true);
    }
    if (lobby::UIManager* panels = lobby::UIManager::Instance.Get().Get()) {
        auto hide = [](auto& panel) {
            if (panel) panel->Object().SetActive(false);
        };
        hide(panels->online_CreateJoinPanel);
        hide(panels->online_JoinGamePanel);
        hide(panels->online_ModeSelectPanel);
        hide(panels->online_GameDataSetPanel);
        hide(panels->online_InviteFriendListPanel);
        hide(panels->online_playerListPanel);
        hide(panels->online_JoinPopupPanel);
        hide(panels->online_TeamSelectionPanel);
        hide(panels->lan_CreateJoinPanel);
        hide(panels->lan_JoinGamePanel);
        hide(panels->lan_ModeSelectPanel);
        hide(panels->lan_GameDataSetPanel);
        // Hiding is not enough for the player lists: the LAN one closes through its own method,
        // and the online one also gets its end-of-game step.
        if (panels->lan_PlayerListPanel) panels->lan_PlayerListPanel->DisableThisPanel();
        if (panels->online_playerListPanel) panels->online_playerListPanel->ForGameEndProcess();
    }
    if (playerCustomization) playerCustomization->DisableInUi();
    if (twoXBonusPanel) twoXBonusPanel->Object().SetActive(false);
    if (scoreboardPanel) scoreboardPanel->Object().SetActive(false);
    if (mainMenuHeading) {
        if (mainMenuHeading->settingsPanel) mainMenuHeading->settingsPanel->Object().SetActive(false);
        if (mainMenuHeading->headdingBg) mainMenuHeading->headdingBg->SetEnabled(true);
        mainMenuHeading->Object().SetActive(true);
    }
    net::NetworkManager* network = Network();
    if (network && network->openDisconnectPopup) {
        if (errorPopup) errorPopup->OpenErrorPopup("slowSpeedDisconnect");
        // Cleared even when there was no popup to open, so one disconnect is not reported again on
        // the next return.
        network->openDisconnectPopup = false;
    }
    // A mission match goes back through the battle button's step, but after a network issue even a
    // mission player lands on the dashboard.
    if (!isNetworkIssue && isFromMission) {
        OnBatteleButtonPressed();
    } else {
        if (uiCameraController) uiCameraController->SwitchedToDashboard();
        EnableInUi();
    }
}

// Repeated calls are harmless to the subscription: the flag holds it to one until MainSceneLoaded
// clears it.
void MainMenuManager::TutorialCompleted() {
    if (tutorialReturnArmed_) return;
    tutorialReturnArmed_ = true;
    engine::Device::Current().Scenes().sceneLoaded.Add(this, &MainMenuManager::MainSceneLoaded);
}

void MainMenuManager::MainSceneLoaded(engine::Scene& scene) {
    // Loads of other scenes pass by with the subscription kept, so it lasts until the menu itself
    // arrives.
    if (scene.Name() != kMenuScene) return;
    if (StartScreenUIManager* loading = Loading()) loading->DisableLodingScreen(1);
    if (tutorialReturnArmed_) {
        tutorialReturnArmed_ = false;
        engine::Device::Current().Scenes().sceneLoaded.Remove(this, &MainMenuManager::MainSceneLoaded);
    }
}

}  // namespace frontend
