// The front end's two scenes and the kept menu UI.

#include "content/menu/menu_scene.h"

#include "content/hud/match_hud.h"
#include "content/install.h"
#include "content/lobby/lobby_scene.h"
#include "content/match/match_scene.h"
#include "content/menu/loading_content.h"
#include "engine/core/device.h"
#include "engine/scene/scene.h"
#include "game/economy/missions_manager.h"
#include "game/economy/timer_connection.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/services/fire_base_handler.h"
#include "game/services/fire_base_web_houk.h"

namespace content::menu {

namespace kit = engine::kit;

namespace {

/// The kept menu UI of this device; empty until the menu scene is first built.
engine::Static<MenuUi> menuUi;

void BuildRentKeeper(MenuUi& ui);

/// The menu scene: the kept services, the fader and the kept menu UI, made on the first load and
/// found again on every later one.
void BuildMenuScene(engine::Scene& scene) {
    matchscene::EnsureKeptServices(false);
    lobbyscene::EnsureNetworkRoot();
    EnsureScreenFader(true);
    const bool built = frontend::StartScreenUIManager::Instance.Get().Get() != nullptr;
    MenuUi& ui = EnsureMenuUi();
    // The backdrop (menu camera, soldier, maze model) belongs to the scene: each later load of the
    // menu builds it again, and the hub takes its new camera.
    if (built) BuildMenuBackdrop(scene, ui);
    // The keeper of running upgrade steps belongs to the scene: each menu start checks the steps
    // that ended while the game was closed or a match was played.
    engine::SceneObject::Create("TimerUpgrader").AddComponent<economy::TimerUpgrader>();
    BuildRentKeeper(ui);
    // The push handler belongs to the scene; what it registered and what messages left pending
    // belong to the run, so a later load finds them as they were.
    auto& push = engine::SceneObject::Create("FireBaseHandler");
    push.AddComponent<services::FireBaseHandler>();
    push.AddComponent<services::FireBaseWebHouk>();
}

/// The keeper of rentals belongs to the scene: each load of the menu makes it again, and its
/// watcher ends what ran out meanwhile. The first one waits for the dashboard's first opening.
void BuildRentKeeper(MenuUi& ui) {
    auto& object = engine::SceneObject::Create("TimerConnection");
    frontend::StartGameUI* chain = ui.startChain ? ui.startChain : frontend::StartGameUI::Instance.Get().Get();
    if (chain && !chain->_once) {
        object.SetActive(false);
        chain->timerConnection = &object.AddComponent<economy::TimerConnection>();
    } else {
        object.AddComponent<economy::TimerConnection>();
    }
}

}  // namespace

void InstallMenuScenes(engine::Device& device) {
    // The start-up scene is the first scene of the game.
    device.Scenes().Register(kStartScene, BuildStartUpScene);
    device.Scenes().Register(kMenuScene, BuildMenuScene);
}

MenuUi& EnsureMenuUi() {
    MenuUi& ui = menuUi.Get();
    if (frontend::StartScreenUIManager* held = frontend::StartScreenUIManager::Instance.Get().Get()) {
        ui.root = held;
        return ui;
    }
    ui = MenuUi{};
    engine::SceneManager& scenes = engine::Device::Current().Scenes();
    engine::Scene& scene = scenes.ActiveOrNull() ? scenes.Active() : scenes.Kept();

    // One hub: the dashboard's. It takes the match panels as it is built (or those of a match
    // played before the menu), and runs the menu's start-up counts once, when the chain shows it.
    matchscene::EnsureKeptServices(false);
    // The sprite and atlas managers outlive the screens that draw from them: made before them.
    matchhud::EnsureUiServices();
    ui.hub = frontend::MainMenuManager::Instance.Get().Get();

    // The root is built inactive, so no screen wakes before the whole tree is there; it is above
    // the match HUD, so the loading screen covers a match too.
    ui.screen = kit::Screen("StartScreenUIManager", 30);
    engine::SceneObject& rootObject = *ui.screen.object;
    rootObject.SetActive(false);
    engine::DontDestroyOnLoad(rootObject);
    ui.screensRoot = &kit::Node(*ui.screen.root, "Screens");
    ui.popupsRoot = &kit::Node(*ui.screen.root, "Popups");
    ui.root = &rootObject.AddComponent<frontend::StartScreenUIManager>();

    // Each family builds its part, in this order. Everything made here is built once per process
    // and kept: the backdrop too lives under the kept root or is kept by its builder.
    BuildLoadingScreen(ui);
    BuildMenuBackdrop(scene, ui);
    BuildDashboard(ui);
    BuildTopBar(ui);
    BuildMessagePopups(ui);
    BuildFriendsLeaderboard(ui);
    BuildSignInDialog(ui);
    BuildRewardPopups(ui);
    BuildCratePanel(ui);
    BuildCratePopup(ui);
    BuildLevelUpPopups(ui);
    BuildNameRateExitPopups(ui);
    BuildNewsFeed(ui);
    BuildProfile(ui);
    BuildSettingsPanel(ui);
    BuildShareCard(ui);
    BuildMissionScreen(ui);
    BuildMissionPopup(ui);
    BuildWeaponShop(ui);
    BuildCustomizationScreen(ui);
    BuildStore(ui);
    BuildFriendInvite(ui);
    BuildLobbyRegistry(ui);
    // Beneath the friend picker, which the clan window's invite button opens over it.
    BuildClanWindow(ui);
    BuildFriendRequests(ui);
    BuildDailyBonus(ui);
    // The lobby screens join the registry just made.
    lobbyscene::BuildOnlineDashboard(ui);
    lobbyscene::BuildOnlineModeAndMap(ui);
    lobbyscene::BuildOnlineWaitingRoom(ui);
    lobbyscene::BuildOnlineFriends(ui);
    lobbyscene::BuildOnlineTeamSelection(ui);
    lobbyscene::BuildLanDashboard(ui);
    lobbyscene::BuildLanModeAndSettings(ui);
    lobbyscene::BuildLanWaitingRoom(ui);
    lobbyscene::BuildLanHostList(ui);
    BuildTutorialOverlays(ui);

    if (ui.startChain && ui.missions && !ui.startChain->missionsManager) ui.startChain->missionsManager = ui.missions;

    // Waking the root starts the chain: the loading screen at once, then the version check.
    rootObject.SetActive(true);
    return ui;
}

}  // namespace content::menu
