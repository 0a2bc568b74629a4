// The menu's start chain: the first loading screen, the version check and the dashboard's first
// opening, once per instance; and the menu's event register, which holds one subscription of each
// row however often it is asked to register.

#include <algorithm>
#include <vector>

#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/start_game_ui.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/respawning_ui_panel.h"
#include "game/hud/scoreboard_panel.h"
#include "game/lobby/ui_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/services/ads.h"
#include "game/services/update_checker.h"
#include "startup_fixture.h"

namespace startuptest::start_chain_test {
namespace {

// Sets up what a start chain relies on: the fader, the kept root with its loading panel and event
// register, and the update checker. Each test then makes one or more chains with Chain and moves
// the virtual clock through their steps.
class StartChainTest : public StartUpTest {
protected:
    StartChainTest() {
        Fader();
        root = &Root();
        auto& remote = SceneObject::Create("UpdateChecker");
        // The remote data is requested before a chain exists, so the request is already made when
        // the version check comes.
        remote.AddComponent<services::UpdateChecker>().GetRemoteData();
    }

    // The name is also the prefix of the two input modules, which keeps the objects of a second
    // chain apart from the first.
    frontend::StartGameUI& Chain(const std::string& name = "StartGameUI") {
        auto& object = SceneObject::Create(name);
        // Inactive until both input modules are assigned, because activation is what picks one and
        // starts the chain.
        object.SetActive(false);
        auto& chain = object.AddComponent<frontend::StartGameUI>();
        chain.standardEventSystem = &SceneObject::Create(name + "Standard");
        chain.touchEventSystem = &SceneObject::Create(name + "Touch");
        object.SetActive(true);
        return chain;
    }
    frontend::StartScreenUIEventRegister& Register() {
        // Looked up on the root at each call, so it must not be used once the root has been
        // destroyed.
        return *root->Object().GetComponent<frontend::StartScreenUIEventRegister>();
    }

    frontend::StartScreenUIManager* root = nullptr;
};

TEST_F(StartChainTest, TheFirstChainCoversTheScreenChecksTheVersionAndOpensTheDashboardOnce) {
    // Has to be stored before the chain is made, since the chain lowers it during its activation.
    Prefs().SetInt("PermanentLoadingScreen", 4);
    frontend::StartGameUI& chain = Chain();
    EXPECT_EQ(frontend::StartGameUI::Instance.Get().Get(), &chain);
    // Lowered by one; set 9 shows its own tip, so the permanent tips do not advance.
    EXPECT_EQ(Prefs().GetInt("PermanentLoadingScreen"), 3);
    // No frame has run yet, so the instance, the loading screen and the input module are all
    // settled within the activation itself.
    EXPECT_TRUE(root->IsLoadingScreenShown());
    EXPECT_FALSE(chain.touchEventSystem->ActiveSelf());
    EXPECT_TRUE(chain.standardEventSystem->ActiveSelf());

    // The steps come in a fixed order: at 0.2 seconds the chain has passed its once-only point but
    // the register has not run, by 0.7 the register is done, and by 1.7 the loading screen is
    // down.
    Run(0.2f);
    EXPECT_TRUE(chain._once);
    EXPECT_FALSE(Register()._isRegistrationDone);
    Run(0.5f);
    EXPECT_TRUE(Register()._isRegistrationDone);
    Run(1);
    EXPECT_FALSE(root->IsLoadingScreenShown());
}

TEST_F(StartChainTest, ALaterChainWhileTheFirstLivesOnlyPicksItsInputModule) {
    Chain();
    Run(1.5f);
    // The screen must be down first, or the later chain raising it again could not be told from
    // the first one's.
    ASSERT_FALSE(root->IsLoadingScreenShown());
    frontend::StartGameUI& later = Chain("Later");
    EXPECT_TRUE(later.standardEventSystem->ActiveSelf());
    EXPECT_FALSE(later.touchEventSystem->ActiveSelf());
    Run(1);
    EXPECT_FALSE(root->IsLoadingScreenShown());
    // Still false after a second: the later chain chose its input module and took none of the
    // other steps, because the first instance is alive.
    EXPECT_FALSE(later._once);
}

TEST_F(StartChainTest, AChainMadeAfterTheInstanceIsGoneRunsAgain) {
    frontend::StartGameUI& first = Chain();
    Run(1.5f);
    engine::Destroy(first.Object());
    // Destroy takes effect with the frame and not at the call, so without this step the next chain
    // would still find the first instance.
    Frame();
    frontend::StartGameUI& next = Chain("Next");
    EXPECT_EQ(frontend::StartGameUI::Instance.Get().Get(), &next);
    EXPECT_TRUE(root->IsLoadingScreenShown());
    Run(1.5f);
    EXPECT_TRUE(next._once);
    EXPECT_FALSE(root->IsLoadingScreenShown());
}

TEST_F(StartChainTest, AnOpenNoConnectionPopupIsNotFilledAgain) {
    auto& popupObject = SceneObject::Create("NoInternet");
    popupObject.SetActive(false);
    auto& popup = popupObject.AddComponent<frontend::NoInternetPopup>();
    frontend::StartGameUI& chain = Chain();
    chain.noInternetPopup = &popup;
    chain.ShowInternetPopup({}, false, true, "first");
    EXPECT_TRUE(popupObject.ActiveSelf());
    // Each lambda has a type of its own, so the stored type tells which action was set without
    // calling it. The reference stays valid after the action is replaced, because type_info
    // objects live until the program ends.
    const auto& manual = chain.settingsButtonClicked.target_type();
    chain.ShowInternetPopup({}, true, false, "second");
    EXPECT_EQ(chain.settingsButtonClicked.target_type(), manual) << "the first popup's settings action stays";

    // Closing the popup is what lets the next call fill it again, and then the other action is
    // stored.
    popupObject.SetActive(false);
    chain.ShowInternetPopup({}, true, false, "second");
    EXPECT_NE(chain.settingsButtonClicked.target_type(), manual);
}

/// The managers and panels the register connects, enough to count subscriptions.
class EventRegisterTest : public StartUpTest {
protected:
    EventRegisterTest() {
        root = &Root();
        auto& hubObject = SceneObject::Create("Hub");
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        hub->mainMenuHeading = &SceneObject::Create("TopBar").AddComponent<frontend::MainmenuHeading>();
        auto& respawnObject = SceneObject::Create("Respawn");
        // The countdown is only needed as a subscriber, so its object stays inactive and does not
        // start counting.
        respawnObject.SetActive(false);
        countdown = &respawnObject.AddComponent<hud::RespawningUIPanel>();
        progress = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        missions = &SceneObject::Create("Missions").AddComponent<economy::MissionsManager>();
    }
    frontend::StartScreenUIEventRegister& Register() {
        return *root->Object().GetComponent<frontend::StartScreenUIEventRegister>();
    }
    // The advert event is static and belongs to no object of this fixture, so a subscription left
    // behind would outlast the objects; the tests check that the count is back at 0.
    std::size_t AdSubscribers() const { return services::HeyzapAdManager::adOpened.Get().Count(); }

    frontend::StartScreenUIManager* root = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    hud::RespawningUIPanel* countdown = nullptr;
    foundation::DataManager* progress = nullptr;
    economy::MissionsManager* missions = nullptr;
};

TEST_F(EventRegisterTest, RegisteringAgainKeepsOneSubscriptionOfEachRowAndDestructionRemovesThem) {
    // Other objects may subscribe when they are made, so the test compares with this count and not
    // with zero.
    const std::size_t before = progress->propertyValueChanged.Count();
    // Called directly to skip the delay that the start chain leaves before registering.
    Register().LateStartMethod();
    const std::size_t once = progress->propertyValueChanged.Count();
    EXPECT_EQ(once, before + 1);  // the top bar; the scoreboard and respawn screen are absent here
    Register().LateStartMethod();
    Register().LateStartMethod();
    EXPECT_EQ(progress->propertyValueChanged.Count(), once);
    EXPECT_EQ(AdSubscribers(), 0u);  // no respawn countdown on the hub yet

    // Destroys at once, without a frame, so the removal can be checked on the next line while the
    // progress owner is still alive.
    engine::DestroyImmediate(root->Object());
    EXPECT_EQ(progress->propertyValueChanged.Count(), before);
}

TEST_F(EventRegisterTest, AnAdvertPausesTheRespawnCountdownOnceTheRegisterIsDone) {
    auto& playObject = SceneObject::Create("Play");
    playObject.SetActive(false);
    auto& play = playObject.AddComponent<hud::InGamePlayUi>();
    play.respawningUiPanel = countdown;
    // The register reaches the countdown through the hub and its play screen; without this link,
    // as in the test above, it has no countdown to connect.
    hub->inGamePlayui = &play;
    Register().LateStartMethod();
    Register().LateStartMethod();
    // Two registrations with the countdown in reach still leave one subscription, so an advert
    // pauses it once.
    EXPECT_EQ(AdSubscribers(), 1u);
    EXPECT_EQ(missions->missionTaskCompleted.Count(), 1u);
    engine::DestroyImmediate(root->Object());
    EXPECT_EQ(AdSubscribers(), 0u);
    EXPECT_EQ(missions->missionTaskCompleted.Count(), 0u);
}

TEST_F(EventRegisterTest, TheModeScreensSetTheModeAndTheCurrencyTextsFollowInOrder) {
    auto& modes = SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
    auto& registry = SceneObject::Create("Registry").AddComponent<lobby::UIManager>();
    registry.lan_ModeSelectPanel = &SceneObject::Create("LanModes").AddComponent<lobby::LANModeSelectPanel>();
    registry.online_ModeSelectPanel = &SceneObject::Create("OnlineModes").AddComponent<lobby::OnlineModeSelectPanel>();
    auto& boardObject = SceneObject::Create("Scoreboard");
    boardObject.SetActive(false);
    hub->scoreboardPanel = &boardObject.AddComponent<hud::ScoreboardPanel>();
    auto& deathObject = SceneObject::Create("Death");
    deathObject.SetActive(false);
    hub->inGameRespawn = &deathObject.AddComponent<hud::InGameRespawn>();
    // Everything to be connected has to be in place before this call, since the register links
    // what it can reach at that moment.
    Register().LateStartMethod();
    Register().LateStartMethod();

    registry.lan_ModeSelectPanel->gameModeSelected(match::GameMode::TeamdeathMatch);
    EXPECT_EQ(modes.GetGameMode(), match::GameMode::TeamdeathMatch);
    registry.online_ModeSelectPanel->gameModeSelected(match::GameMode::DeathMatch);
    EXPECT_EQ(modes.GetGameMode(), match::GameMode::DeathMatch);
    // A doubled handler would set the same mode twice and go unnoticed above, so the count is
    // checked as well.
    EXPECT_EQ(registry.lan_ModeSelectPanel->gameModeSelected.Count(), 1u);

    // The top bar, the scoreboard and the respawn screen, in that order, once each.
    std::vector<const engine::Entity*> expected = {hub->mainMenuHeading.Get(), hub->scoreboardPanel.Get(),
                                                   hub->inGameRespawn.Get()};
    std::vector<const engine::Entity*> ours;
    // Keeps the event's own order and drops owners that are not under test. Repeats are kept, so
    // an owner subscribed twice would make the list longer than three and fail the comparison.
    for (const engine::Entity* owner : progress->propertyValueChanged.Owners())
        if (std::find(expected.begin(), expected.end(), owner) != expected.end()) ours.push_back(owner);
    EXPECT_EQ(ours, expected);
}

TEST_F(EventRegisterTest, ARegisterThatNeverRegisteredRemovesNothing) {
    // The same owner and method as the register's own row, but added by the test. A register that
    // removed its rows without having registered would take this one away.
    progress->propertyValueChanged.Add(hub->mainMenuHeading.Get(), &frontend::MainmenuHeading::ValueChanged);
    const std::size_t before = progress->propertyValueChanged.Count();
    engine::DestroyImmediate(root->Object());
    EXPECT_EQ(progress->propertyValueChanged.Count(), before);
}

}  // namespace
}  // namespace startuptest::start_chain_test
