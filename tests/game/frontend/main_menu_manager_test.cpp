// The menu hub on a bare device: its single back action, the dashboard's enable-time reset, the
// scoreboard's round result hand-off, the offline road's return and the menu cameras' arithmetic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../../engine/fixture.h"
#include "../foundation/progress_phone.h"
#include "engine/core/device.h"
#include "engine/online/remote_config.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_cameras.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/lobby/fb_app_requests.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/net/network_manager.h"
#include "game/services/my_fb.h"
#include "game/services/update_checker.h"

namespace frontendtest::main_menu_manager_test {
namespace {

using engine::SceneObject;
using frontend::MainMenuManager;

// A remote configuration that answers from a fixed map. Fetch calls done before it returns, so a
// test needs no waiting for a network reply.
class ServedValues : public engine::RemoteConfigSource {
public:
    explicit ServedValues(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    void Fetch(Completion done) override { done({true, values_, {}}); }

private:
    std::map<std::string, std::string> values_;
};

/// The hub with a top bar (back and exit buttons), a fader, the scoreboard, the rank panel, the
/// diamond offer and the network manager; the dashboard is shown once.
class HubTest : public enginetest::DeviceTest {
protected:
    // Builds the hub from the outside in. Objects whose components react to being shown are
    // switched off before the component is added, so that nothing runs while its fields are still
    // null. The dashboard is wired last and then shown through EnableInUi, so each test starts
    // just after one complete enable-time reset.
    HubTest() {
        auto& faderObject = SceneObject::Create("Fader");
        auto& image = SceneObject::Create("Cover", &faderObject.GetTransform()).AddComponent<engine::Image>();
        image.Object().SetActive(false);
        faderObject.AddComponent<foundation::ScreenFader>().fadeInOutImage = &image;

        auto& bar = SceneObject::Create("TopBar");
        bar.SetActive(false);
        heading = &bar.AddComponent<frontend::MainmenuHeading>();
        heading->Backbuttons = &SceneObject::Create("Back", &bar.GetTransform()).AddComponent<engine::Button>();
        heading->Exitbuttons = &SceneObject::Create("Exit", &bar.GetTransform()).AddComponent<engine::Button>();

        network = &SceneObject::Create("Network").AddComponent<net::NetworkManager>();
        modes = &SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
        auto& boardObject = SceneObject::Create("Scoreboard");
        boardObject.SetActive(false);
        board = &boardObject.AddComponent<hud::ScoreboardPanel>();
        auto& rankObject = SceneObject::Create("Rank");
        rankObject.SetActive(false);
        rank = &rankObject.AddComponent<frontend::GlobalRank>();
        auto& offerObject = SceneObject::Create("DiamondOffer");
        offerObject.SetActive(false);
        offer = &offerObject.AddComponent<frontend::ClaimDiamondOfferPopup>();

        auto& hubObject = SceneObject::Create("Dashboard");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<MainMenuManager>();
        hub->mainMenuHeading = heading;
        hub->scoreboardPanel = board;
        hub->globalRank = rank;
        hub->claimDiamondOfferPopup = offer;
        // The order matters: the tests address these by index, and of the three just the middle
        // one, DashboardPanel, is left active by the reset.
        for (const char* name : {"MovingMaze", "DashboardPanel", "OnlineBackdrop"})
            hub->mainmenuPanels.emplace_back(&SceneObject::Create(name));
        hub->EnableInUi();
        Frame();
    }

    // Reads the button's own switch, not whether its parents are active, so the answer does not
    // depend on the top bar being shown.
    bool BackShown() const { return heading->Backbuttons->Object().ActiveSelf(); }
    void Run(float seconds) { device_.Advance(seconds, 60); }

    // Plain pointers to components that belong to their scene objects; the fixture never deletes
    // them.
    frontend::MainmenuHeading* heading = nullptr;
    net::NetworkManager* network = nullptr;
    match::GameModeManager* modes = nullptr;
    hud::ScoreboardPanel* board = nullptr;
    frontend::GlobalRank* rank = nullptr;
    frontend::ClaimDiamondOfferPopup* offer = nullptr;
    MainMenuManager* hub = nullptr;
};

TEST_F(HubTest, ShowingTheDashboardResetsWhatAMatchLeftBehind) {
    EXPECT_TRUE(hub->Object().ActiveSelf());
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(heading->Exitbuttons->Object().ActiveSelf());
    EXPECT_FALSE(hub->mainmenuPanels[0]->ActiveSelf());
    EXPECT_TRUE(hub->mainmenuPanels[1]->ActiveSelf());
    EXPECT_FALSE(hub->mainmenuPanels[2]->ActiveSelf());

    // A screen takes over; the match and the lobby leave their marks.
    engine::Window& window = device_.Add<engine::Window>();
    window.SetVSync(2);
    int ran = 0;
    // The dashboard has to be hidden first, since the reset belongs to becoming enabled and must
    // be seen to run again.
    hub->DisableInUi();
    EXPECT_FALSE(hub->Object().ActiveSelf());
    EXPECT_TRUE(BackShown());
    EXPECT_FALSE(heading->Exitbuttons->Object().ActiveSelf());
    hub->SetBackButtonPressEvent([&] { ++ran; }, true);
    // Each call counts one round played, whatever number it is given, so the two calls make 2.
    hub->JangNuParinamBatavo(100);
    hub->JangNuParinamBatavo(80);
    EXPECT_EQ(hub->teamRoundPlayed, 2);
    network->IsQuickJoin = network->IsPlay = true;
    hub->checkPreOnlineStatus = hub->isInLanMultiPlayer = true;
    device_.Prefs().SetInt("gamesForBonus", 10);

    hub->EnableInUi();
    EXPECT_TRUE(hub->backButtonDelegate.Empty());
    EXPECT_FALSE(BackShown());
    EXPECT_EQ(hub->teamRoundPlayed, 0);
    EXPECT_FALSE(network->IsQuickJoin || network->IsPlay || hub->checkPreOnlineStatus || hub->isInLanMultiPlayer);
    EXPECT_EQ(device_.Prefs().GetInt("gamesForBonus"), 0) << "ten games open the diamond offer";
    EXPECT_TRUE(modes->isOfflineCampaignMode);
    // The reset threw the pending back action away without running it.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(window.Options().vsync, 0) << "the match's every-second-refresh ends with it";

    // Nine games are not enough.
    device_.Prefs().SetInt("gamesForBonus", 9);
    hub->DisableInUi();
    hub->EnableInUi();
    EXPECT_EQ(device_.Prefs().GetInt("gamesForBonus"), 9);
}

TEST_F(HubTest, TheBackActionRunsOnceInOrderBehindAFadeUnlessTheCameraMoved) {
    std::vector<int> ran;
    // With false as second argument a new action joins those already set, so each press from here
    // on runs two actions, in the order they were added.
    hub->SetBackButtonPressEvent([&] { ran.push_back(1); }, false);
    hub->SetBackButtonPressEvent([&] { ran.push_back(2); }, false);
    hub->BackButtonPressed();
    EXPECT_TRUE(ran.empty()) << "the fade covers first";
    Run(0.15f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    // The top bar's form keeps the action; a screen that moved the camera skips one fade.
    hub->useFaderForBackButton = false;
    hub->BackButtonPressed();
    EXPECT_EQ(ran.size(), 4u) << "at once";
    EXPECT_TRUE(hub->useFaderForBackButton);
    hub->BackButtonPressed();
    EXPECT_EQ(ran.size(), 4u) << "the next press fades again";
    Run(0.15f);
    EXPECT_EQ(ran.size(), 6u);

    // Code's form with clearAll drops the action after running it once.
    hub->BackButtonPressed(false, true);
    EXPECT_EQ(ran.size(), 8u);
    EXPECT_TRUE(hub->backButtonDelegate.Empty());
    // A faded press with nothing set must get through its fade without running the dropped actions
    // again.
    hub->BackButtonPressed(true, true);
    Run(1);
    EXPECT_EQ(ran.size(), 8u) << "nothing to run";
}

TEST_F(HubTest, TheBackButtonHidesForTwoSecondsFromTheLastAsking) {
    // Shows the button first, as the dashboard had hidden it; otherwise the hiding below would
    // prove nothing.
    hub->EnableBackButton(true);
    hub->ManageBackButton();
    EXPECT_FALSE(BackShown());
    Run(1.5f);
    // The second call restarts the wait. At 2.5 s the first call's two seconds are over, yet the
    // button stays hidden until 1.5 + 2 = 3.5 s; the last check is at 3.7 s.
    hub->ManageBackButton();
    Run(1);
    EXPECT_FALSE(BackShown()) << "2 s from the second call";
    Run(1.2f);
    EXPECT_TRUE(BackShown());
}

TEST_F(HubTest, APanelScalesInFromNothingAndItsWindowShowsAsItStarts) {
    auto& window = SceneObject::Create("Window");
    window.SetActive(false);
    auto& panel = SceneObject::Create("Panel", &window.GetTransform());
    // The scale drops to zero inside the call, so the panel can't flash at full size when its
    // window appears. The window itself is activated by the running scale-in.
    hub->PanelScaleOne(panel);
    EXPECT_EQ(panel.GetTransform().LocalScale(), (engine::Vector3{0, 0, 0}));
    Run(0.1f);
    EXPECT_TRUE(window.ActiveSelf()) << "shown once the scale-in runs";
    // At 0.1 of 0.2 s the scale should be near 0.5. The wide bounds leave room for frame steps but
    // still catch a panel that jumps to either end.
    const float halfway = panel.GetTransform().LocalScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f) << "eased in and out over 0.2 s";
    Run(0.15f);
    EXPECT_EQ(panel.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(HubTest, TheRoundResultOpensTheScoreboardAndItsCountdown) {
    // One finished round: the mode, the connection and the known rank going in, then whether the
    // scoreboard opens and whether the rank panel comes before the countdown. The rank panel needs
    // a relay connection, quick play and a rank other than 0 together: the offline row has rank 5
    // and still goes straight to the countdown.
    struct Case {
        const char* what;
        match::GameMode mode;
        bool relay, quick;
        int globalRank;
        bool board, rankPanel;
    };
    const std::vector<Case> cases = {
        {"team deathmatch does nothing here", match::GameMode::TeamdeathMatch, false, false, 0, false, false},
        {"offline: straight to the countdown", match::GameMode::DeathMatch, false, false, 5, true, false},
        {"a created room: straight to the countdown", match::GameMode::DeathMatch, true, false, 5, true, false},
        {"quick play without a known rank", match::GameMode::DeathMatch, true, true, 0, true, false},
        {"quick play with a rank: the rank panel first", match::GameMode::DeathMatch, true, true, 3, true, true},
    };
    auto& checker = SceneObject::Create("Checker").AddComponent<services::UpdateChecker>();
    auto& owner = SceneObject::Create("Owner").AddComponent<foundation::DataManager>();
    // The remote configuration shows the rank after quick-play rounds.
    engine::RemoteConfig::Of(device_).SetSource(
        std::make_shared<ServedValues>(std::map<std::string, std::string>{{"globalRank", "1"}}));
    // Fetches the values set just above, so the source must be in place first. Without the served
    // "globalRank" the last row would not test what it says.
    checker.GetRemoteData();
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes->SetGameMode(c.mode);
        network->connectedToRelay = c.relay;
        network->IsQuickJoin = c.quick;
        owner.currentGlobalRank = c.globalRank;
        // Clears what the row before left behind. The fourth row leaves its countdown running, and
        // without the Cancel the fifth would find it running while it expects it to wait.
        rank->postRankPanelAction = nullptr;
        board->Object().SetActive(false);
        board->restartCountDown.Cancel();

        hub->IsWonMission(true);
        Run(0.6f);
        EXPECT_EQ(board->Object().ActiveSelf(), c.board);
        EXPECT_EQ(static_cast<bool>(rank->postRankPanelAction), c.rankPanel);
        // The countdown runs by now if the board is open and no rank panel stands before it. For
        // the last row that is true and not true, so it must not have started.
        EXPECT_EQ(board->restartCountDown.Running(), c.board && !c.rankPanel);
        if (c.rankPanel) {
            // Calling the stored action by hand takes the place of the rank panel finishing; this
            // is what hands control on to the countdown.
            rank->postRankPanelAction();
            EXPECT_TRUE(board->restartCountDown.Running()) << "the countdown follows the rank panel";
        }
    }
}

TEST_F(HubTest, TheOfflineRoadNeedsAMazeAndReturnsTwoSecondsAfterTheMazeHasGone) {
    hub->OfflineCampaignButtonClicked();
    EXPECT_TRUE(hub->backButtonDelegate.Empty()) << "no maze: nothing starts";

    // The maze's scene is gone: the dashboard is back 2 s later, once.
    hub->DisableInUi();
    // Gives the hub a back action, so that the empty delegate at the end shows the return has
    // cleared it.
    hub->SetBackButtonPressEvent([] {}, true);
    const std::string maze = Register("Maze");
    // The handler is hooked up and the event raised by hand, so the Arena scene stays loaded and
    // the hub with it. Removing the handler straight after keeps later unloads from starting a
    // second return.
    device_.Scenes().sceneUnloaded.Add(hub, &MainMenuManager::OnSceneUnload);
    engine::Scene* arena = device_.Scenes().Find("Arena");
    ASSERT_NE(arena, nullptr);
    device_.Scenes().sceneUnloaded(*arena);
    device_.Scenes().sceneUnloaded.Remove(hub, &MainMenuManager::OnSceneUnload);
    // The return is due at 2 s: not yet there at 1.5 s, done at 2.2 s.
    Run(1.5f);
    EXPECT_FALSE(hub->Object().ActiveSelf());
    Run(0.7f);
    EXPECT_TRUE(hub->Object().ActiveSelf());
    EXPECT_TRUE(heading->Object().ActiveSelf()) << "the top bar is back";
    EXPECT_TRUE(hub->backButtonDelegate.Empty());
}

TEST_F(HubTest, AReturnAfterAConnectionLossGoesToTheDashboardAndAnOwnExitToTheMissions) {
    hub->DisableInUi();
    hub->isFromMission = true;
    // True stands for a lost connection, and that outweighs isFromMission: the dashboard opens
    // although the player came from a mission.
    hub->TrahimamProcess(true);
    EXPECT_TRUE(hub->Object().ActiveSelf()) << "a network issue returns to the dashboard";
    EXPECT_TRUE(heading->Object().ActiveSelf());

    // Set again so that the second return starts from the same state and differs in its argument
    // alone.
    hub->isFromMission = true;
    hub->TrahimamProcess(false);
    EXPECT_FALSE(hub->Object().ActiveSelf()) << "the mission screen opened instead";
    // The flag is used up by the return, so a later one does not open the missions again.
    EXPECT_FALSE(hub->isFromMission);
}

TEST_F(HubTest, TheTutorialBattleWaitsForTheFirstRunAndTheTutorialReturnWaitsForTheMenu) {
    // With either stored value a click must change nothing: the dashboard stays up and "firstTime"
    // is not written.
    for (int done : {1, 2}) {
        device_.Prefs().SetInt("NewTutorial", done);
        hub->OnTutorialBattleClicked();
        EXPECT_TRUE(hub->Object().ActiveSelf()) << done;
        EXPECT_EQ(device_.Prefs().GetInt("firstTime"), 0);
    }
    // Another scene leaves the handler waiting; "Mainmenu" is the one it waits for.
    auto listening = [&] {
        // Looks for the hub among the owners subscribed to sceneLoaded, which shows a waiting
        // handler without having to trigger it.
        const auto owners = device_.Scenes().sceneLoaded.Owners();
        return std::find(owners.begin(), owners.end(), hub) != owners.end();
    };
    // The hub must outlive the scene changes below; otherwise it would go with its scene and the
    // listener check would say nothing about the handler.
    engine::DontDestroyOnLoad(hub->Object());
    // Called twice on purpose: one load of "Mainmenu" must end all the waiting, with no second
    // subscription left behind.
    hub->TutorialCompleted();
    hub->TutorialCompleted();
    device_.Scenes().LoadNow(Register("SomewhereElse"));
    EXPECT_TRUE(listening());
    device_.Scenes().LoadNow(Register("Mainmenu"));
    EXPECT_FALSE(listening());
}

TEST(MenuCameras, TheOrbitWrapsAndClampsItsAngles) {
    struct Case {
        float angle, expected;
    };
    // An angle beyond a full turn is first brought back by 360 and then held between -20 and 80.
    // So -370 becomes -10 and is kept, -400 becomes -40 and is raised to -20, 370 becomes 10, and
    // 100 needs no turn but is cut to 80.
    for (const Case& c : std::vector<Case>{{-370, -10}, {-400, -20}, {370, 10}, {100, 80}, {45, 45}, {-19, -19}})
        EXPECT_FLOAT_EQ(frontend::Orbit_Camera::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

/// The menu camera on its pivot, with the touch orbit and its pad.
class MenuCameraTest : public enginetest::DeviceTest {
protected:
    MenuCameraTest() {
        pivot = &SceneObject::Create("Pivot");
        auto& cameraObject = SceneObject::Create("MenuCamera", &pivot->GetTransform());
        // The dashboard place of the camera, relative to the pivot. SwitchedToDashboard is
        // expected to bring it back here from characterScreenPosition.
        cameraObject.GetTransform().SetLocalPosition({0, 1.5f, -4});
        orbit = &cameraObject.AddComponent<frontend::Orbit_Camera>();
        // Orbit and pad start asleep, as on the dashboard, so a test can tell that the controller
        // woke them.
        orbit->SetEnabled(false);
        pad = &SceneObject::Create("TouchPad");
        pad->SetActive(false);
        controller = &cameraObject.AddComponent<frontend::UiCameraController>();
        controller->cameraOrbiter = orbit;
        controller->cameraTouchPad = pad;
        controller->characterScreenPosition = {0, 1, -2.5f};
        Frame();
    }
    // The controller sits on the camera's own object, so this is the camera's transform, with
    // local positions measured from the pivot.
    engine::Transform& Camera() const { return controller->Object().GetTransform(); }
    void Run(float seconds) { device_.Advance(seconds, 60); }

    SceneObject* pivot = nullptr;
    SceneObject* pad = nullptr;
    frontend::Orbit_Camera* orbit = nullptr;
    frontend::UiCameraController* controller = nullptr;
};

TEST_F(MenuCameraTest, TheOrbitWakesOnlyOnceThePivotHasTurnedAndSleepsAtOnceOnTheDashboard) {
    pivot->GetTransform().SetLocalEulerAngles({0, 40, 0});  // turned away by an earlier orbit
    controller->SwitchedToCharacterCustomization();
    // Half way through the 1 s turn. An orbit awake now would work on the pivot's angles while the
    // turn is still changing them.
    Run(0.5f);
    EXPECT_FALSE(orbit->Enabled());
    EXPECT_FALSE(pad->ActiveSelf());
    Run(0.6f);
    EXPECT_TRUE(orbit->Enabled()) << "after the pivot's 1 s turn";
    EXPECT_TRUE(pad->ActiveSelf());
    // The remainder brings whole turns to zero, so 359.8 counts as -0.2 and passes just as 0.2
    // does.
    EXPECT_NEAR(std::remainder(orbit->rotationYAxis, 360.f), 0, 0.5f) << "the orbit starts from the pivot's own angles";
    EXPECT_NEAR((Camera().LocalPosition() - controller->characterScreenPosition).Magnitude(), 0, 1e-3f);

    controller->SwitchedToDashboard();
    // Checked before any time passes: orbit and pad must be off before the camera starts its way
    // back, which takes about a second.
    EXPECT_FALSE(orbit->Enabled());
    EXPECT_FALSE(pad->ActiveSelf());
    Run(1.1f);
    EXPECT_NEAR((Camera().LocalPosition() - engine::Vector3{0, 1.5f, -4}).Magnitude(), 0, 1e-3f);
}

TEST_F(MenuCameraTest, ASwipeKeepsTurningAndDiesAwayWithThePitchHeldInItsLimits) {
    orbit->SetEnabled(true);
    Frame();
    // The speeds are set directly in place of a finger's swipe. The wanted pitch step is far too
    // large on purpose, so that one frame is enough to reach the limit.
    orbit->velocityX = 10;
    orbit->velocityY = 500;
    const float yaw = orbit->rotationYAxis;
    Frame(1.f / 60);
    // The whole speed is added in one frame, not scaled by frame time; the slowing is scaled.
    // After a sixtieth of a second the yaw has gained 10 and the speed is 10 x (1 - 2/60), about
    // 9.67.
    EXPECT_NEAR(orbit->rotationYAxis, yaw + 10, 1e-3f);
    EXPECT_NEAR(orbit->velocityX, 10 * (1 - 2.f / 60), 1e-3f) << "slows by frame time x 2 of its speed";
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 80) << "pitch at most 80";
    orbit->velocityY = -5000;
    Frame(1.f / 60);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, -20) << "and at least -20";
    // Ten seconds of frames. Each keeps 29/30 of the speed, and that to the power of 600 leaves
    // far less than the 0.001 allowed.
    for (int i = 0; i < 600; ++i) Frame(1.f / 60);
    EXPECT_LT(std::fabs(orbit->velocityX), 1e-3f) << "the turn dies away";
}

class ResizerTest : public enginetest::DeviceTest {};

TEST_F(ResizerTest, AFourByThreeScreenGetsBarsAboveAndBelow) {
    struct Case {
        int w, h;
        float y, height;
    };
    // The expected values fit a 16:9 picture. 1024 x 768 is 4:3, and 4/3 divided by 16/9 gives a
    // height of 0.75; the remaining 0.25 is split into two bars, so y is 0.125. 1280 x 720 is
    // already 16:9 and fills the screen.
    for (const Case& c : std::vector<Case>{{1024, 768, 0.125f, 0.75f}, {1280, 720, 0, 1}}) {
        // The size is set before the resizer gets its first frame, and each row makes a new
        // camera, so no rectangle carries over.
        engine::Screen::SetSize(c.w, c.h);
        auto& o = SceneObject::Create("Camera");
        auto& camera = o.AddComponent<engine::Camera>();
        o.AddComponent<frontend::CameraResizer>().camera = &camera;
        Frame();
        EXPECT_NEAR(camera.Rect().y, c.y, 1e-4f) << c.w;
        EXPECT_NEAR(camera.Rect().height, c.height, 1e-4f) << c.w;
    }
}

TEST_F(HubTest, TheLoginButtonShowsOnlyWhenASocialNetworkLoginExists) {
    auto& button = SceneObject::Create("Connect").AddComponent<engine::Button>();
    hub->backupDatabase = &button;
    hub->ManageOnlineMultiplayerButton();
    EXPECT_FALSE(button.Object().ActiveSelf()) << "nothing to log in with: a press would hang on the loading screen";
    auto& fb = SceneObject::Create("Social").AddComponent<services::MyFB>();
    // The instance is set by hand. The same call that hid the button now shows it, so the choice
    // is made afresh on each call.
    services::MyFB::Instance = &fb;
    hub->ManageOnlineMultiplayerButton();
    EXPECT_TRUE(button.Object().ActiveSelf());
}

TEST_F(HubTest, ASignedOutDashboardAsksForNoInvitations) {
    auto& reader = SceneObject::Create("Invitations").AddComponent<lobby::FBAppRequestReader>();
    // A reader has to be there to be asked; without one the log would stay empty for the wrong
    // reason.
    lobby::FBAppRequestReader::Instance = &reader;
    // Capturing starts before the dashboard is shown again, and half a second is run before
    // reading, so that a request made a little later would be caught as well.
    testing::internal::CaptureStderr();
    hub->DisableInUi();
    hub->EnableInUi();
    Run(0.5f);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find("Not logged in"), std::string::npos) << logged;
}

TEST(HubGifts, AGiftGunIsEquippedByItsCategoryAndSavedAtOnce) {
    // Declared before the phone, so it is destroyed after it and the folder outlasts everything
    // that uses its path.
    TempFolder profile;
    progresstest::Phone phone(profile.Path());
    foundation::GameData& g = phone.Data();
    // In a match only compulsory saves write.
    engine::SceneObject::Create("Match").AddComponent<match::GameManager>();
    auto& hub = engine::SceneObject::Create("Hub").AddComponent<MainMenuManager>();
    struct Case {
        const char* gun;
        const char* primary;
        const char* secondary;
    };
    // The rows build on each other, so their order matters. MK18 fills the primary place and
    // leaves Glock19 as secondary, then HK45 replaces Glock19. The grenade and the unknown name
    // must leave both places as they were.
    for (const Case& c : std::vector<Case>{{"MK18", "MK18", "Glock19"},
                                           {"HK45", "MK18", "HK45"},
                                           {"FragGrenade", "MK18", "HK45"},
                                           {"NoSuchGun", "MK18", "HK45"}}) {
        hub.EquipGiftGun(c.gun);
        EXPECT_EQ(g.equipedPrimaryGunName, c.primary) << c.gun;
        EXPECT_EQ(g.equipedSecondaryGunName, c.secondary) << c.gun;
        // Loads the stored data into a separate object, so the checks below see what was written
        // and not the live values compared above.
        const foundation::GameData saved = phone.owner->LoadData<foundation::GameData>("gamedata", false);
        EXPECT_EQ(saved.equipedPrimaryGunName, c.primary) << c.gun << " saved";
        EXPECT_EQ(saved.equipedSecondaryGunName, c.secondary) << c.gun << " saved";
    }
}

}  // namespace
}  // namespace frontendtest::main_menu_manager_test
