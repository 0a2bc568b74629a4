// The first-run menu tutorial on the hub: what its creation does in each stage, the progress reset
// of stage zero, the repair of stage one after a restart, the daily gift hand-over and the chain
// of overlays, each placed beside the hub and gone once pressed.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/selectable.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/progress_phone.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/match/game_mode_manager.h"

namespace frontendtest::first_run_tutorial_test {
namespace {

using engine::SceneObject;
using frontend::MainMenuManager;
using progresstest::Phone;

/// Counts the enable steps of the daily gift panel.
class EnableCounter : public engine::Behaviour {
public:
    // Read as a difference from an earlier value, since the panel may have been enabled before a
    // test starts to look.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

/// "MK18" with a first step of 200 gold and no wait.
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    foundation::WeaponUpgradeData mk18;
    mk18.name = "MK18";
    mk18.weaponId = 3;
    foundation::WeaponUpgradeParameters step;
    step.price = 200;
    // Two steps of 200 each, so after the first upgrade, which is level 0, there is still another
    // to buy. The refund checked in the stage table is this same 200.
    mk18.weaponUpgradeParameters = {step, step};
    holder->weaponUpgradeDataList.push_back(mk18);
    return holder;
}

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, &parent.GetTransform());
}

/// The hub among more screens than the overlays' sibling index, with the seven overlay templates
/// (a button on the first child; the close overlay's one level deeper), the weapon screen with
/// "MK18", the popup queue and the daily gift in its panel, on a profile of its own. `Create`
/// wakes the hub, as the start chain's first showing of the dashboard does.
class FirstRunTest : public ::testing::Test {
protected:
    FirstRunTest() {
        // Registered before the weapon screen is built, so that it finds this catalogue. The
        // captured pointer makes each load return the same holder.
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue = Catalogue()] { return catalogue; });
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        screens = &SceneObject::Create("Screens");
        auto& hubObject = Child(*screens, "Dashboard");
        // The hub stays asleep while a test writes the stage and the profile; waking it earlier
        // would act on the wrong stage.
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<MainMenuManager>();
        // Set by hand because the hub is still switched off at this point.
        MainMenuManager::Instance = hub;
        // Overlays are expected at sibling index 13. With the dashboard, these fifteen already
        // make sixteen children, so that index exists and is not simply the end of the list.
        for (int i = 0; i < 15; ++i) Child(*screens, "Screen" + std::to_string(i));

        auto& templates = SceneObject::Create("Templates");
        // Keeps the template buttons inactive; a copy becomes active by being placed under the
        // screens instead.
        templates.SetActive(false);
        auto overlay = [&](const std::string& name, bool deeper) {
            SceneObject& root = Child(templates, name);
            // Created before the card so that it is child 0, where PressOverlay looks for the
            // button.
            SceneObject& first = Child(root, "First");
            (deeper ? Child(first, "Inner") : first).AddComponent<engine::Button>();
            Child(root, "Card");
            return engine::Ref<SceneObject>(root);
        };
        hub->battleTutorial = overlay("Battle", false);
        hub->tutorialWeaponButton = overlay("Weapons", false);
        hub->tutorialUpgradeButton = overlay("Upgrade", false);
        hub->tutorialCloseButton = overlay("Close", true);
        hub->tutorialBackButton = overlay("Back", false);
        hub->tutorialMissionIntro = overlay("MissionIntro", false);
        hub->tutorialMission = overlay("Mission", false);

        auto& shopObject = Child(*screens, "WeaponScreen");
        // Begins hidden, so that finding it open later shows the tour opened it.
        shopObject.SetActive(false);
        shop = &shopObject.AddComponent<economy::GunSelectScripts>();
        auto& popupObject = Child(shopObject, "GunUpgradePopup");
        Child(popupObject, "Panel");
        popupObject.SetActive(false);
        shop->gunUpgradePopup = &popupObject.AddComponent<economy::GunUpgradePopup>();
        hub->gunSelectScript = shop;

        queue = &SceneObject::Create("Queue").AddComponent<frontend::PopupSequencer>();
        hub->popupSequencers = queue;

        // The panel starts switched on, which lets a test see that creating the hub in stage zero
        // closes it. The gift itself is a child, so it is hidden along with the panel.
        giftPanel = &SceneObject::Create("DailyGiftPanel");
        giftCounter = &giftPanel->AddComponent<EnableCounter>();
        gift = &Child(*giftPanel, "DailyGift").AddComponent<economy::DailyGiftController>();
        gift->closeButton = &Child(*giftPanel, "Close").AddComponent<engine::Button>();
        hub->dailyGiftController = gift;
        modes = &SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
    }

    engine::Preferences& Prefs() { return phone.device.Prefs(); }
    // The stage is the pair of both numbers: (0, 0) is stage zero, (0, 1) stage one and (1, 2)
    // finished. It has to be set before Create(), which acts on it.
    void SetStage(int tutorial, int newTutorial) {
        Prefs().SetInt("Tutorial", tutorial);
        Prefs().SetInt("NewTutorial", newTutorial);
    }
    void Create() { hub->Object().SetActive(true); }

    /// The overlays now placed beside the hub, by template name.
    std::vector<std::string> Placed() {
        std::vector<std::string> out;
        engine::Transform& parent = screens->GetTransform();
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const std::string& name = parent.GetChild(i).Object().Name();
            // The prefix test drops the numbered screens. WeaponScreen does not begin with that
            // prefix, so it needs its own comparison, as the dashboard does. A placed copy keeps
            // its template's name, which is what the tests compare.
            if (name.rfind("Screen", 0) != 0 && name != "Dashboard" && name != "WeaponScreen") out.push_back(name);
        }
        return out;
    }
    /// Presses the button of the only overlay placed, found as the hub finds it.
    void PressOverlay() {
        std::vector<std::string> now = Placed();
        // A failed assertion leaves only this helper and not the calling test, which goes on to
        // its next line.
        ASSERT_EQ(now.size(), 1u);
        engine::Transform* at = screens->GetTransform().Find(now[0]);
        ASSERT_TRUE(at);
        engine::Transform* first = &at->GetChild(0);
        auto* button = first->Object().GetComponent<engine::Button>();
        // The close overlay has its button one level further down, so the first child's own child
        // is tried next.
        if (!button) button = first->GetChild(0).Object().GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        button->onClick();
        // Gives the pressed overlay time to go before the next look at what is placed.
        phone.device.Advance(0.05f, 60);
    }

    // Declared before the phone, which keeps its profile there, so the folder is removed only
    // after the phone is gone.
    TempFolder folder;
    Phone phone{folder.Path()};
    SceneObject* screens = nullptr;
    MainMenuManager* hub = nullptr;
    economy::GunSelectScripts* shop = nullptr;
    frontend::PopupSequencer* queue = nullptr;
    SceneObject* giftPanel = nullptr;
    EnableCounter* giftCounter = nullptr;
    economy::DailyGiftController* gift = nullptr;
    match::GameModeManager* modes = nullptr;
};

TEST_F(FirstRunTest, StageZeroStartsTheProgressFromZeroAndPlacesTheBattleOverlay) {
    foundation::GameData& data = phone.Data();
    // Values other than the starting ones, so that a field the reset passes over would show.
    data.SetCash(500);
    data.SetGold(70);
    data.SetLevel(4);
    data.SetExperience(900);
    data.SetDayCount(6);
    // The level popup is queued twice because only its first entry is to be taken out: the queue
    // ends as RateUsPopup, LevelUpgradePopup.
    queue->popups = {"LevelUpgradePopup", "RateUsPopup", "LevelUpgradePopup"};
    // Taken just before the hub wakes, so the gift date lies 24 hours earlier give or take the run
    // time. The tolerance of 0.01 hours is 36 seconds.
    const engine::DateTime before = engine::DateTime::Now();
    Create();

    EXPECT_EQ(data.Cash(), 0);
    EXPECT_EQ(data.Gold(), 0);
    EXPECT_EQ(data.Level(), 1);
    EXPECT_EQ(data.Experience(), 0);
    EXPECT_EQ(data.DayCount(), 0);
    EXPECT_NEAR((before - data.LastGiftDateTime()).TotalHours(), 24, 0.01) << "the first gift is due at once";
    // The controller holds a date of its own beside the saved one, and both must move or the gift
    // would not be due in both places.
    EXPECT_NEAR((before - gift->LastGiftDateTime).TotalHours(), 24, 0.01);
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 1);
    EXPECT_EQ(Prefs().GetInt("NewLevel"), 1);
    EXPECT_EQ(queue->popups, (std::vector<std::string>{"RateUsPopup", "LevelUpgradePopup"}));
    EXPECT_FALSE(giftPanel->ActiveSelf());

    // A copy of the battle template, placed above the screens at full scale.
    ASSERT_EQ(Placed(), std::vector<std::string>{"Battle"});
    engine::Transform& placed = *screens->GetTransform().Find("Battle");
    EXPECT_EQ(placed.GetSiblingIndex(), 13);
    EXPECT_EQ(placed.LocalScale().x, 1);
    EXPECT_TRUE(placed.Object().ActiveInHierarchy());
    EXPECT_EQ(Prefs().GetInt("Tutorial"), 0);
    EXPECT_EQ(Prefs().GetInt("NewTutorial"), 0) << "a restart before the first-day bonus repeats stage zero";
}

TEST_F(FirstRunTest, TheBattleOverlayStartsTheTutorialMatchInStageZeroAndGoesEitherWay) {
    Create();
    PressOverlay();
    EXPECT_EQ(Prefs().GetInt("firstTime"), 1) << "the tutorial match was opened";
    EXPECT_TRUE(Placed().empty());

    // Once the first-day bonus has moved the stage on, the same press only removes the overlay.
    Prefs().SetInt("firstTime", 0);
    hub->Object().SetActive(false);
    hub->Object().SetActive(true);
    // Asks for the overlay directly once the hub is back; PressOverlay then insists that exactly
    // one is there.
    hub->TutorialLevelZero();
    // The stage changes after the overlay is placed and before it is pressed, so the button must
    // read the stage when pressed and not when placed.
    Prefs().SetInt("NewTutorial", 1);
    PressOverlay();
    EXPECT_EQ(Prefs().GetInt("firstTime"), 0);
    EXPECT_TRUE(Placed().empty());
}

TEST_F(FirstRunTest, TheTourLeadsFromTheWeaponsToTheFirstMissionOneOverlayAtATime) {
    SetStage(0, 1);
    foundation::GameData& data = phone.Data();
    data.Unlockgun.Add("MK18", true);
    // Exactly the price of the first step, so the gold reads 0 after the upgrade and the tour
    // needs nothing more.
    data.SetGold(200);
    Create();
    ASSERT_EQ(Placed(), std::vector<std::string>{"Weapons"});

    PressOverlay();
    EXPECT_TRUE(shop->Object().ActiveSelf()) << "the weapon screen";
    EXPECT_FALSE(hub->Object().ActiveSelf());
    ASSERT_EQ(Placed(), std::vector<std::string>{"Upgrade"});

    // The upgrade press acts on the weapon being shown, so one has to be selected first.
    shop->gunName = "MK18";
    PressOverlay();
    // Levels count from -1 for a weapon without upgrades, so 0 means the first step was bought.
    EXPECT_EQ(shop->gunWeaponUpgraders->Get("MK18")->upgradeLevel, 0) << "the weapon shown was upgraded";
    EXPECT_EQ(data.Gold(), 0);
    ASSERT_EQ(Placed(), std::vector<std::string>{"Close"});

    // Opened by hand so that the close press has something to hide; otherwise the check below
    // could pass without it.
    shop->gunUpgradePopup->Object().SetActive(true);
    PressOverlay();
    EXPECT_FALSE(shop->gunUpgradePopup->Object().ActiveSelf());
    ASSERT_EQ(Placed(), std::vector<std::string>{"Back"});

    PressOverlay();
    EXPECT_FALSE(shop->Object().ActiveSelf());
    EXPECT_TRUE(hub->Object().ActiveSelf()) << "back on the dashboard";
    ASSERT_EQ(Placed(), std::vector<std::string>{"Battle"});

    PressOverlay();
    EXPECT_FALSE(hub->Object().ActiveSelf()) << "the mission screen took over";
    ASSERT_EQ(Placed(), std::vector<std::string>{"MissionIntro"});
    // The same template serves both stages, and only in stage zero does its button open the
    // tutorial match.
    EXPECT_EQ(Prefs().GetInt("firstTime"), 0) << "the battle overlay of stage one opens no tutorial match";

    PressOverlay();
    ASSERT_EQ(Placed(), std::vector<std::string>{"Mission"});
    // Mode and network are set to the opposite of what the last press should leave, so the checks
    // below cannot pass on values that were already there.
    modes->SetGameMode(match::GameMode::DeathMatch);
    modes->UsingNetwork(true);
    PressOverlay();
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(Prefs().GetInt("Tutorial"), 1);
    EXPECT_EQ(Prefs().GetInt("NewTutorial"), 2);
    EXPECT_TRUE(hub->isFromMission);
    EXPECT_EQ(modes->GetGameMode(), match::GameMode::TeamdeathMatch);
    EXPECT_TRUE(modes->isOfflineCampaignMode);

    // Finished: no overlay operation places anything any more. The calls go through a reference:
    // the undefined-behaviour checks of this compiler misread the fixture member beside a member
    // function pointer and report an access that does not happen.
    MainMenuManager& menu = *hub;
    // Each placing call is tried in the finished stage, the two stage entry points included. Each
    // must check the stage itself, as nothing here stops it from being called.
    for (void (MainMenuManager::*place)() :
         {&MainMenuManager::InstantiateTutorialWeaponScreen, &MainMenuManager::InstantiateTutorialUpgradeScreen,
          &MainMenuManager::InstantiateTutorialUpgradeCloseScreen, &MainMenuManager::InstantiateTutorialBack,
          &MainMenuManager::InstantiateTutorialBattel, &MainMenuManager::InstantiateTutorialMissionIntro,
          &MainMenuManager::InstantiateTutorialMission, &MainMenuManager::TutorialLevelZero,
          &MainMenuManager::TutorialLevelOne})
        (menu.*place)();
    EXPECT_TRUE(Placed().empty());
}

TEST_F(FirstRunTest, TheDailyGiftStepOpensTheGiftWithoutItsCloseButtonOnlyBeforeTheFirstDayBonus) {
    Create();
    // Creating the hub in stage zero has closed the panel, so if it is open later,
    // StartTutorialDailyGift opened it.
    ASSERT_FALSE(giftPanel->ActiveSelf());
    // A finished tutorial and stage one both come after the first-day bonus. In neither may the
    // call open the panel or touch the close button.
    for (auto [tutorial, newTutorial] : {std::pair{1, 2}, std::pair{0, 1}}) {
        SetStage(tutorial, newTutorial);
        hub->StartTutorialDailyGift();
        EXPECT_FALSE(giftPanel->ActiveSelf()) << tutorial << newTutorial;
        EXPECT_TRUE(gift->closeButton->Object().ActiveSelf());
    }
    SetStage(0, 0);
    hub->StartTutorialDailyGift();
    EXPECT_TRUE(giftPanel->ActiveSelf());
    EXPECT_FALSE(gift->closeButton->Object().ActiveSelf()) << "the first day has to be claimed";
}

TEST_F(FirstRunTest, AfterTheTutorialMatchTheHiddenDailyGiftReloadsOnceWithoutShowing) {
    Create();
    // Creating the hub may have changed the count, so the starting value is taken after it.
    const int before = giftCounter->enables;
    hub->TutorialLevelUpgradePopupEnable();
    // Nothing may happen by 1.1 seconds and one enable must have happened by 1.3, which pins the
    // delay between the two.
    phone.device.Advance(1.1f, 60);
    EXPECT_EQ(giftCounter->enables, before);
    phone.device.Advance(0.2f, 60);
    EXPECT_EQ(giftCounter->enables, before + 1);
    // The count rose and yet the panel is off, so it was switched on just to reload and then off
    // again.
    EXPECT_FALSE(giftPanel->ActiveSelf());

    // With the tutorial finished the same call must do nothing, even over a wait longer than the
    // delay.
    Prefs().SetInt("Tutorial", 1);
    hub->TutorialLevelUpgradePopupEnable();
    phone.device.Advance(2, 60);
    EXPECT_EQ(giftCounter->enables, before + 1);
}

// One row of the stage table: the state before the hub wakes, then what is expected after. An
// mk18Level of -1 means that no level is saved, and an mk18LevelAfter of -1 that the weapon screen
// counts no upgrade.
struct StartCase {
    int tutorial, newTutorial;
    int mk18Level;  ///< the saved upgrade level of "MK18"
    int tutorialAfter, newTutorialAfter;
    std::vector<std::string> placed;
    int goldAfter;  ///< from 50
    int mk18LevelAfter;
    bool reset;  ///< the progress started from zero
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it must
// stay in the namespace of StartCase.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << "(" << c.tutorial << ", " << c.newTutorial << "), MK18 level " << c.mk18Level;
}

// Building on the fixture gives each row a new hub and a profile folder of its own, so no stage
// leaks into the next.
class FirstRunStart : public FirstRunTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FirstRunStart, TheHubsCreationFollowsTheStage) {
    const StartCase& c = GetParam();
    SetStage(c.tutorial, c.newTutorial);
    foundation::GameData& data = phone.Data();
    data.SetGold(50);
    data.SetCash(400);
    // A level of -1 writes no entry at all, which is the state of a weapon never upgraded, and not
    // an entry that holds -1.
    if (c.mk18Level >= 0) data.upgradeLevel.AddOrUpdate("MK18", c.mk18Level);
    Create();

    EXPECT_EQ(Prefs().GetInt("Tutorial"), c.tutorialAfter);
    EXPECT_EQ(Prefs().GetInt("NewTutorial"), c.newTutorialAfter);
    EXPECT_EQ(Placed(), c.placed);
    EXPECT_EQ(data.Gold(), c.goldAfter);
    // Cash shows the reset, since no row expects any other change to it: 0 after a reset,
    // otherwise the 400 set above.
    EXPECT_EQ(data.Cash(), c.reset ? 0 : 400);
    EXPECT_EQ(shop->gunWeaponUpgraders->Get("MK18")->upgradeLevel, c.mk18LevelAfter);
}

// In stage one with MK18 already at level 0, the step is taken back: 50 gold plus its price of 200
// gives 250, and the level returns to -1, so the tour can buy it again. The pairs (3, 0) and (1,
// 1) are both brought to the finished (1, 2), with gold and weapon level kept. The pair (0, 2) is
// left as it is and places nothing.
INSTANTIATE_TEST_SUITE_P(Stages, FirstRunStart,
                         ::testing::Values(StartCase{0, 0, -1, 0, 0, {"Battle"}, 0, -1, true},
                                           StartCase{0, 1, -1, 0, 1, {"Weapons"}, 50, -1, false},
                                           StartCase{0, 1, 0, 0, 1, {"Weapons"}, 250, -1, false},
                                           StartCase{0, 2, -1, 0, 2, {}, 50, -1, false},
                                           StartCase{3, 0, 0, 1, 2, {}, 50, 0, false},
                                           StartCase{1, 1, -1, 1, 2, {}, 50, -1, false}),
                         [](const auto& info) {
                             const StartCase& c = info.param;
                             // Test names must be unique and may not contain a minus sign, so -1
                             // is written as None. The level is part of the name because two rows
                             // share the stage (0, 1).
                             return "Tutorial" + std::to_string(c.tutorial) + "NewTutorial" +
                                    std::to_string(c.newTutorial) + "Mk18Level" +
                                    (c.mk18Level < 0 ? std::string("None") : std::to_string(c.mk18Level));
                         });

}  // namespace
}  // namespace frontendtest::first_run_tutorial_test
