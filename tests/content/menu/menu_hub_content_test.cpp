// The menu as the game builds it, once its start chain has opened the dashboard: the event
// register is the only subscriber of the currency texts, the battle button opens the mission
// screen and Escape goes back on every screen, the newest screen first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "content/install.h"
#include "content/menu/menu_scene.h"
#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/storage/preferences.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/name_rate_exit_popups.h"
#include "game/frontend/start_game_ui.h"
#include "game/frontend/start_screen_ui_event_register.h"
#include "game/frontend/start_screen_ui_manager.h"

namespace menu_hub_content_test {

namespace {

using frontend::MainMenuManager;

class MenuHub : public enginetest::DeviceTest {
protected:
    MenuHub() {
        engine::Screen::SetSize(1280, 720);
        engine::UiSystem::Ensure();
        engine::Input::Ensure();
        content::Install(device_);
        // The first-run tour is over, so no tutorial step waits on the dashboard.
        device_.Prefs().SetInt("Tutorial", 1);
        device_.Scenes().LoadNow(content::menu::kMenuScene);
        hub = MainMenuManager::Instance.Get().Get();
    }
    /// Lets the start chain open the dashboard and register the menu's callbacks.
    void Open() { Run(3); }

    void Run(float seconds) { device_.Advance(seconds, 60); }
    void Escape() {
        engine::Input::Push({.kind = engine::InputEvent::KeyDown, .key = "Escape"});
        Frame();
        engine::Input::Push({.kind = engine::InputEvent::KeyUp, .key = "Escape"});
        Frame();
    }
    /// How often `owner` is subscribed to the progress record's changes.
    static long Subscriptions(const engine::Entity* owner) {
        const auto owners = foundation::DataManager::Instance.Get()->propertyValueChanged.Owners();
        return std::count(owners.begin(), owners.end(), owner);
    }
    bool OnDashboard() const { return hub->Object().ActiveInHierarchy(); }
    bool OnMissionScreen() const { return hub->missionPanelUi->Object().ActiveInHierarchy(); }

    MainMenuManager* hub = nullptr;
};

TEST_F(MenuHub, TheRegisterAloneKeepsTheCurrencyTextsInStep) {
    ASSERT_TRUE(hub && hub->scoreboardPanel && hub->inGameRespawn && hub->mainMenuHeading);
    // Before the register's first registration no panel hears of a change (the match panels'
    // hub of their own, which the menu's hub replaces as the menu is built, has gone by then).
    Frame();
    EXPECT_EQ(Subscriptions(hub->scoreboardPanel.Get()), 0);
    EXPECT_EQ(Subscriptions(hub->inGameRespawn.Get()), 0);
    Open();
    auto* events = frontend::StartScreenUIManager::Instance.Get()->GetComponent<frontend::StartScreenUIEventRegister>();
    ASSERT_TRUE(events && events->_isRegistrationDone);
    const auto once = [&](const char* when) {
        EXPECT_EQ(Subscriptions(hub->mainMenuHeading.Get()), 1) << "top bar " << when;
        EXPECT_EQ(Subscriptions(hub->scoreboardPanel.Get()), 1) << "scoreboard " << when;
        EXPECT_EQ(Subscriptions(hub->inGameRespawn.Get()), 1) << "respawn screen " << when;
    };
    once("after the registration");
    // Showing and closing the panels neither adds a second handler nor takes the register's away.
    for (engine::SceneObject* panel : {&hub->scoreboardPanel->Object(), &hub->inGameRespawn->Object()}) {
        panel->SetActive(true);
        Frame();
        panel->SetActive(false);
        Frame();
    }
    once("after a showing");
}

TEST_F(MenuHub, BattleOpensTheMissionScreenAndEscapeComesBack) {
    Open();
    ASSERT_TRUE(hub && hub->missionPanelUi);
    ASSERT_TRUE(OnDashboard());
    engine::Button* battle = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->Object().Name() == "BattleButton") battle = b;
    ASSERT_TRUE(battle);
    battle->onClick();
    Run(1.2f);
    EXPECT_FALSE(OnDashboard());
    EXPECT_TRUE(OnMissionScreen());

    Escape();
    Run(1);
    EXPECT_TRUE(OnDashboard()) << "the top bar's back button answers Escape";
    EXPECT_FALSE(OnMissionScreen());
    EXPECT_TRUE(hub->useFaderForBackButton) << "the back button's own form";
}

TEST_F(MenuHub, TheStartChainCalledAgainLeavesAnOpenMissionScreenForTheDashboard) {
    Open();
    ASSERT_TRUE(hub && hub->missionPanelUi && frontend::StartGameUI::Instance.Get().Get());
    hub->OnBatteleButtonPressed();
    Run(1);
    ASSERT_TRUE(OnMissionScreen());
    frontend::StartGameUI::Instance.Get()->EnableMainUI();
    EXPECT_FALSE(OnMissionScreen());
    EXPECT_TRUE(OnDashboard());
    // The menu camera swings back to the dashboard view over 1 s.
    engine::Transform& camera = hub->uiCameraController->Object().GetTransform();
    Run(1.1f);
    EXPECT_LT((camera.LocalEulerAngles() - hub->uiCameraController->startingLocalRotation).Magnitude(), 0.5f);
}

TEST_F(MenuHub, EscapeOnTheDashboardAsksToLeaveAndAgainClosesTheQuestion) {
    Open();
    ASSERT_TRUE(hub && hub->exitPanelPopup);
    engine::SceneObject& exit = hub->exitPanelPopup->Object();
    ASSERT_FALSE(exit.ActiveInHierarchy());
    Escape();
    Run(0.5f);
    EXPECT_TRUE(exit.ActiveInHierarchy()) << "the way out asks first";
    Escape();
    Run(0.5f);
    EXPECT_FALSE(exit.ActiveInHierarchy()) << "the question's own answer takes the key, not the button under it";
    EXPECT_TRUE(OnDashboard());
    EXPECT_FALSE(device_.QuitRequested());
}

class MenuBackdrop : public enginetest::DeviceTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuBackdrop, FillsTheScreenWithNoBarsAtEveryShape) {
    const auto [width, height] = GetParam();
    engine::Screen::SetSize(width, height);
    engine::UiSystem::Ensure();
    engine::Input::Ensure();
    content::Install(device_);
    device_.Prefs().SetInt("Tutorial", 1);
    device_.Scenes().LoadNow(content::menu::kMenuScene);
    device_.Advance(1, 60);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Rect().y, 0);
    EXPECT_EQ(camera->Rect().height, 1);
    EXPECT_EQ(camera->Rect().width, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuBackdrop,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

}  // namespace menu_hub_content_test
