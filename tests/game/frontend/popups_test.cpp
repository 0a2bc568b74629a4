// The menu's popups: the queue's order, the level check and the level-up popup paying each
// showing's rewards once, the crate popup stopping its whole opening when closed early, the
// reward popups crediting once, and the advert clip watched to its end or skipped.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../engine/fixture.h"
#include "engine/core/device.h"
#include "engine/core/tween.h"
#include "engine/kit/ui_kit.h"
#include "engine/storage/preferences.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/level_up_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/reward_popups.h"
#include "game/services/ads.h"

namespace popups_test {

namespace {

using engine::SceneObject;

// Builds the pieces the popups reach each other through: the saved data, the hub, the queue and
// the top bar. The hub and the bar stay on inactive objects, and tests call their methods
// directly.
class PopupsTest : public enginetest::DeviceTest {
protected:
    PopupsTest() {
        owner = &SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        // The rewards grow by a fixed step per index, so a total shows which levels were summed.
        // The gold table is a tenth of the cash table, index by index.
        owner->levelUpCashReward = {0, 100, 200, 300, 400, 500, 600};
        owner->levelUpGoldReward = {0, 10, 20, 30, 40, 50, 60};
        SceneObject::Create("Sprites").AddComponent<foundation::SpriteManager>();
        screen = engine::kit::Screen("Screen").root;
        auto& hubObject = SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        queue = &SceneObject::Create("Queue").AddComponent<frontend::PopupSequencer>();
        hub->popupSequencers = queue;

        auto& levelObject = Child("LevelUpgradePopup");
        auto& panel = Child("Panel", &levelObject);
        panel.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        levelUp = &levelObject.AddComponent<frontend::LevelupgradePopup>();
        levelUp->CaseValueText = &Text(panel, "Cash");
        levelUp->GoldValueText = &Text(panel, "Gold");
        levelUp->newLevelText = &Text(panel, "Level");
        levelUp->closeButton = &Child("Close", &panel);
        levelUp->twoXBonusBtn = &Child("Double", &panel);
        hub->levelUpgradePopup = levelUp;

        auto& barObject = SceneObject::Create("TopBar");
        barObject.SetActive(false);
        bar = &barObject.AddComponent<frontend::MainmenuHeading>();
        // The tests address these counters by position: 0 is cash, 1 is gold, 2 is the level and 3
        // is diamonds.
        for (const char* name : {"Cash", "Gold", "Level", "Diamonds"})
            bar->AllMainmenuText.emplace_back(&Text(barObject, name));
        bar->playerName = &Text(barObject, "Name");
        hub->mainMenuHeading = bar;
        Frame();
    }

    // Everything made here starts inactive, so a popup counts as closed until a test or the code
    // under test opens it. Without a parent the object goes directly under the screen.
    SceneObject& Child(const std::string& name, SceneObject* parent = nullptr) {
        engine::RectTransform& rt = engine::kit::Node(parent ? engine::RectOf(*parent) : *screen, name);
        rt.Object().SetActive(false);
        return rt.Object();
    }
    engine::Text& Text(SceneObject& parent, const std::string& name) {
        auto& o = engine::kit::Node(engine::RectOf(parent), name).Object();
        return o.AddComponent<engine::Text>();
    }
    // Time advances in whole frames of 1/60 s, so a run may go slightly past the time asked for.
    // Tests therefore check a little before and a little after a delay, not exactly on it.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) Frame(1.f / 60);
    }
    engine::Preferences& Prefs() { return engine::Device::Current().Prefs(); }
    foundation::GameData& Data() { return owner->Gamedata(); }

    foundation::DataManager* owner = nullptr;
    engine::RectTransform* screen = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    frontend::PopupSequencer* queue = nullptr;
    frontend::LevelupgradePopup* levelUp = nullptr;
    frontend::MainmenuHeading* bar = nullptr;
};

// --- the popup queue ---------------------------------------------------------------------------

class QueueTest : public PopupsTest {
protected:
    // The sequence numbers are deliberately out of step with the list order: the entry with number
    // 1 is the last one added. Opening the first listed entry would therefore fail the tests. The
    // rate-us entry must stay at index 1, since a test changes its number by position.
    QueueTest() {
        for (auto [name, number] :
             {std::pair{"LevelUpgradePopup", 2}, {"RateUsPopup", 3}, {"MissionCompletePopup", 1}}) {
            SceneObject& panel = Child(std::string(name) + "Panel");
            panels[name] = &panel;
            queue->Sequences.push_back({name, number, &panel});
        }
    }
    // Keyed by the popup's name without the "Panel" ending. Looking up a name that was not added
    // would insert a null pointer, so use only the three names above.
    std::map<std::string, SceneObject*> panels;
};

TEST_F(QueueTest, OpensTheLowestNumberHalfASecondLaterAndDropsItsName) {
    queue->popups = {"LevelUpgradePopup", "RateUsPopup", "MissionCompletePopup"};
    queue->OpenPopupInSequence();
    // The two runs end at about 0.45 s and 0.55 s, on either side of the half-second delay.
    Run(0.45f);
    EXPECT_FALSE(panels["MissionCompletePopup"]->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(panels["MissionCompletePopup"]->ActiveSelf());
    EXPECT_FALSE(panels["LevelUpgradePopup"]->ActiveSelf());
    EXPECT_EQ(queue->popups, (std::vector<std::string>{"LevelUpgradePopup", "RateUsPopup"}));
}

TEST_F(QueueTest, EqualNumbersOpenInQueueOrderAndUnlistedNamesStay) {
    queue->Sequences[1].sequenceNo = 2;  // the rate-us popup ties with the level-up popup
    // The empty and unknown names match no entry, so they are passed over and kept. The other two
    // both have number 2, and the rate-us popup wins because it comes first in the queue, although
    // the level-up popup comes first in the list.
    queue->popups = {"", "Unknown", "RateUsPopup", "LevelUpgradePopup"};
    queue->OpenPopupInSequence();
    Run(0.6f);
    EXPECT_TRUE(panels["RateUsPopup"]->ActiveSelf());
    EXPECT_EQ(queue->popups, (std::vector<std::string>{"", "Unknown", "LevelUpgradePopup"}));
}

TEST_F(QueueTest, NothingOpensWhileAListedPopupShows) {
    // What blocks the queue is a listed panel being visible, whether or not its name is queued.
    // The waiting name is kept, so a later call can still open it.
    panels["RateUsPopup"]->SetActive(true);  // listed, not queued
    queue->popups = {"MissionCompletePopup"};
    queue->OpenPopupInSequence();
    Run(0.6f);
    EXPECT_FALSE(panels["MissionCompletePopup"]->ActiveSelf());
    EXPECT_EQ(queue->popups.size(), 1u);
}

// --- the level check and the level-up popup ------------------------------------------------------

TEST_F(PopupsTest, LevelCheckSetsTheGainedLevelsRewardsOnceHoweverOftenItRuns) {
    Prefs().SetInt("OldLevel", 3);
    Prefs().SetInt("NewLevel", 5);
    bar->CheckLevelUpgrader();
    bar->CheckLevelUpgrader();  // the dashboard shown again before the popup opens
    // Going from level 3 to 5 adds the entries at indexes 3 and 4; the new level's own index is
    // left out. Both checks must arrive at the same total: adding to the earlier one would give
    // 1400 cash.
    EXPECT_EQ(levelUp->totalCash, 300 + 400);
    EXPECT_EQ(levelUp->totalGold, 30 + 40);
    EXPECT_EQ(bar->AllMainmenuText[2]->text, "5");
    EXPECT_EQ(queue->popups, (std::vector<std::string>{"LevelUpgradePopup"}));
}

TEST_F(PopupsTest, LevelCheckWithALowerNewLevelAddsNothingButQueues) {
    Prefs().SetInt("OldLevel", 5);
    Prefs().SetInt("NewLevel", 3);
    // From 5 down to 3 there are no levels to sum, so the reward is 0, but the levels differ and
    // the popup is still queued. Only equal levels, set further down, queue nothing.
    bar->CheckLevelUpgrader();
    EXPECT_EQ(levelUp->totalCash, 0);
    EXPECT_EQ(bar->AllMainmenuText[2]->text, "3");
    EXPECT_EQ(queue->popups.size(), 1u);
    Prefs().SetInt("OldLevel", 3);
    queue->popups.clear();
    bar->CheckLevelUpgrader();
    EXPECT_TRUE(queue->popups.empty());
}

TEST_F(PopupsTest, TheNameShowsItsFirstWordInUpperCase) {
    // A tab ends the first word just as a space does, and a name that begins with a space has an
    // empty first word. The Cyrillic case needs an upper-case conversion that goes beyond ASCII.
    const std::pair<const char*, const char*> cases[] = {{"Marguerite Longname", "MARGUERITE"},
                                                         {"ivan\tpetrov", "IVAN"},
                                                         {"иван петров", "ИВАН"},
                                                         {" leading", ""},
                                                         {"", ""}};
    for (const auto& [name, shown] : cases) {
        bar->SetTextInUI(name);
        EXPECT_EQ(bar->playerName->text, shown) << name;
    }
}

TEST_F(PopupsTest, ACurrencyChangeCountsItsCounterUpOverASecond) {
    // The count starts from the number the label already shows, so the texts are filled in first.
    // Halfway, the value only has to lie strictly between 120 and 300, which leaves the shape of
    // the easing open.
    bar->AllMainmenuText[0]->text = "120";
    bar->AllMainmenuText[1]->text = "7";
    bar->ValueChanged("cash", foundation::AnyValue(300));
    bar->ValueChanged("victory", foundation::AnyValue(9));  // not a counter of the bar
    bar->ValueChanged("", foundation::AnyValue(9));
    Run(0.5f);
    const int halfway = std::stoi(bar->AllMainmenuText[0]->text);
    EXPECT_GT(halfway, 120);
    EXPECT_LT(halfway, 300);
    Run(0.6f);
    EXPECT_EQ(bar->AllMainmenuText[0]->text, "300");
    EXPECT_EQ(bar->AllMainmenuText[1]->text, "7");
}

TEST_F(PopupsTest, TheSettingsButtonScalesTheSettingsWindowIn) {
    auto& window = Child("Settings");
    auto& page = Child("Page", &window);
    bar->settingsPanel = &window.AddComponent<frontend::SettingScript>();
    // Window and page both start inactive, so the button has to switch on each of them as well as
    // bring the page to full scale.
    bar->OnSettingButtonPressed();
    Run(0.3f);
    EXPECT_TRUE(window.ActiveSelf());
    EXPECT_TRUE(page.ActiveSelf());
    EXPECT_FLOAT_EQ(page.GetTransform().LocalScale().x, 1);
}

class LevelUpTest : public PopupsTest {
protected:
    /// A player past the first-run tour, unless a test says otherwise.
    LevelUpTest() { Prefs().SetInt("Tutorial", 1); }
    // Puts the popup on screen for a rise from level 4 to 6 with totals chosen by the test,
    // without going through the top bar's check. Activation comes last because showing the popup
    // is what fills in its texts and starts the delayed credit.
    void Open(int cash, int gold) {
        Prefs().SetInt("OldLevel", 4);
        Prefs().SetInt("NewLevel", 6);
        Data().SetLevel(6);
        levelUp->totalCash = cash;
        levelUp->totalGold = gold;
        levelUp->Object().SetActive(true);
        Frame();
    }
};

TEST_F(LevelUpTest, ShowsTheNewLevelAndCreditsOnceAtTheCelebration) {
    Open(500, 50);
    EXPECT_EQ(levelUp->newLevelText->text, " 6");
    EXPECT_EQ(levelUp->CaseValueText->text, "<size=12>x</size> 500");
    // The old level catches up as soon as the popup is shown, before anything is paid. A level
    // check from then on finds equal levels and does not queue the popup again.
    EXPECT_EQ(Prefs().GetInt("OldLevel"), 6);
    // The credit falls between 2.3 s and 2.6 s after opening, so the first run must still find no
    // cash and the second must find all of it.
    Run(2.3f);
    EXPECT_EQ(Data().Cash(), 0);
    Run(0.3f);
    EXPECT_EQ(Data().Cash(), 500);
    EXPECT_EQ(Data().Gold(), 50);
    levelUp->OnCloseButtonClick();
    EXPECT_EQ(Data().Cash(), 500);
    // Closing without taking the double leaves one claim behind, which holds the base amounts so
    // that they can be doubled later.
    ASSERT_EQ(Data().Pending2XClaimData().pending2XClaims.size(), 1u);
    const foundation::TwoXClaim& claim = Data().Pending2XClaimData().pending2XClaims[0];
    EXPECT_EQ(claim.claimType, foundation::TwoXClaimType::levelUpgrade);
    EXPECT_EQ(claim.completedClaimNumber, 5);
    EXPECT_EQ(claim.cash, 500);
    EXPECT_EQ(claim.gold, 50);
}

TEST_F(LevelUpTest, AnEarlyCloseCreditsTheBaseRewardOnceAndCancelsTheDelayedCredit) {
    Open(500, 50);
    Run(1);
    // At 1 s the delayed credit has not happened yet, so the close pays the reward itself. The
    // further 3 s go well past the delay and would show a second payment if it were still pending.
    levelUp->OnCloseButtonClick();
    EXPECT_EQ(Data().Cash(), 500);
    EXPECT_EQ(Data().Gold(), 50);
    Run(3);
    EXPECT_EQ(Data().Cash(), 500);
    EXPECT_EQ(levelUp->totalCash, 0);
}

TEST_F(LevelUpTest, AShowingReopenedEarlyIsPaidOnItsOwnDelayNotOnTheLastOne) {
    Open(500, 50);
    Run(1);
    levelUp->OnCloseButtonClick();
    Open(300, 30);
    // At this point about 3 s have passed since the first opening but only 2 s since the second. A
    // delay left over from the first showing would already have paid the 300.
    Run(2);  // the first showing's delay has passed: it must not pay the second showing early
    EXPECT_EQ(Data().Cash(), 500);
    Run(0.6f);
    EXPECT_EQ(Data().Cash(), 800);
    EXPECT_EQ(Data().Gold(), 80);
    levelUp->OnCloseButtonClick();
    EXPECT_EQ(Data().Cash(), 800);
}

TEST_F(LevelUpTest, TheFirstRunDoubleCreditsTwiceAndClosesAfterASecond) {
    Prefs().DeleteKey("Tutorial");  // a new profile: the tour is running until it writes 1
    Open(500, 50);
    EXPECT_FALSE(levelUp->closeButton->ActiveSelf());
    // The press pays 500 at once and the label shows the doubled 1000. The popup then closes by
    // itself after a second, before the normal delay is over, and that close pays the base 500.
    // The later run checks that no third payment follows, and no claim is kept because the double
    // was taken.
    levelUp->OnX2BonusButtonClicked();
    EXPECT_EQ(levelUp->CaseValueText->text, "<size=12>x</size> 1000");
    EXPECT_EQ(Data().Cash(), 500);
    Run(1.1f);
    EXPECT_FALSE(levelUp->Object().ActiveSelf());
    EXPECT_EQ(Data().Cash(), 1000);  // the double and the base, once each
    EXPECT_EQ(Data().Gold(), 100);
    Run(2);
    EXPECT_EQ(Data().Cash(), 1000);
    EXPECT_TRUE(Data().Pending2XClaimData().pending2XClaims.empty());
}

// --- the crate popup ---------------------------------------------------------------------------

class CrateTest : public PopupsTest {
protected:
    // The start and end heights of the crate, -200 and 100, are far apart, so its position tells
    // whether it was put back or had moved. The gift panel is switched on by hand because Child
    // creates it inactive.
    CrateTest() {
        auto& popupObject = Child("CratePopup");
        crate = &popupObject.AddComponent<frontend::CratePopup>();
        crate->openCrateColor = "Gold";
        crate->scalingTime = 0.2f;
        crate->startPositionCrate = {0, -200, 0};
        crate->destinationValueCrate = {0, 100, 0};
        auto& crateObject = Child("Crate", &popupObject);
        crate->crateImage = &crateObject.AddComponent<engine::Image>();
        auto& panel = Child("Gift", &popupObject);
        panel.SetActive(true);
        crate->popupBG = &panel;
        crate->giftImage = &Child("GiftImage", &panel).AddComponent<engine::Image>();
        crate->textMessage = &Text(panel, "Message");
    }
    frontend::CratePopup* crate = nullptr;
};

TEST_F(CrateTest, ClosingDuringTheOpeningStopsEveryStepAndLeavesTheClosedLayout) {
    // Frames end at 0.14 s, the swell at 0.54 s, the crate's move at 1.54 s, the panel's at 2.54 s.
    for (float closeAt : {0.07f, 0.3f, 1.0f, 2.0f}) {
        // The four closing times fall one in each stage: the frames, the swell, the crate's move
        // and the panel's move. The same popup is opened again on every pass, so a close that left
        // something behind would also disturb the next opening.
        crate->SetTextMessage("400 Cash", "Popup/MaxCash");
        EXPECT_EQ(crate->crateSprite.size(), 4u);
        Run(closeAt);
        crate->OnPressedPopupCancelButton();
        EXPECT_TRUE(crate->crateSprite.empty()) << closeAt;
        engine::Transform& t = crate->crateImage->Object().GetTransform();
        // The crate and the panel are animated separately, so both must be free of tweens
        // immediately after the close.
        EXPECT_FALSE(engine::Tweening().IsTweening(t)) << closeAt;
        EXPECT_FALSE(engine::Tweening().IsTweening(crate->popupBG->GetTransform())) << closeAt;
        // Three seconds is longer than the whole opening, so any step still scheduled would run by
        // now and alter the layout checked below.
        Run(3);
        EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f) << closeAt;
        EXPECT_FLOAT_EQ(engine::RectOf(crate->crateImage->Object()).anchoredPosition.y, -200) << closeAt;
        EXPECT_FLOAT_EQ(crate->popupBG->GetTransform().LocalScale().x, 0) << closeAt;
        EXPECT_EQ(crate->crateImage->sprite, nullptr) << closeAt;
    }
}

TEST_F(CrateTest, TheOpeningRunsToTheGiftPanelWhenLeftAlone) {
    crate->SetSpriteMessage("A new gun", "KrissVector");
    crate->PopupButtonsManager(false, true);
    // Just past the 2.54 s at which the panel's move ends, so the crate is at its destination and
    // the panel at full size.
    Run(2.6f);
    EXPECT_FLOAT_EQ(engine::RectOf(crate->crateImage->Object()).anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(crate->popupBG->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(crate->giftGunName, "KrissVector");
    crate->OnPressedPopupCancelButton();
    EXPECT_TRUE(crate->giftGunName.empty());
    EXPECT_FALSE(crate->Object().ActiveSelf());
}

// --- reward popups -------------------------------------------------------------------------------

TEST_F(PopupsTest, AServerRewardCreditsOnlyTheAmountsItCarries) {
    auto& o = Child("ServerReward");
    auto& popup = o.AddComponent<frontend::RewardFromServerPopup>();
    for (const char* name : {"CashIcon", "GoldIcon", "DiamondIcon"})
        popup.images.emplace_back(&Child(name, &o).AddComponent<engine::Image>());
    // Starting from 10 makes a wrongly added -1 visible as 9. The amounts are passed as cash, gold
    // and diamonds, with -1 for one the reward does not carry; its icon stays hidden too.
    Data().SetCash(10);
    popup.OpenRewardFromServerPopup("Gift", "From us", -1, 100, -1);
    EXPECT_EQ(Data().Cash(), 10);
    EXPECT_EQ(Data().Gold(), 100);
    EXPECT_FALSE(popup.images[0]->Object().ActiveSelf());
    EXPECT_TRUE(popup.images[1]->Object().ActiveSelf());
    EXPECT_TRUE(o.ActiveSelf());
}

TEST_F(PopupsTest, AReceivedRewardCreditsAtOnceAndItsCloseActionRunsOnce) {
    auto& o = Child("VideoReward");
    auto& popup = o.AddComponent<frontend::WatchVideoRewardsPopup>();
    popup.watchedRewardCash = &Child("CashGroup", &o);
    popup.cashYouGotValue = &Text(*popup.watchedRewardCash, "Got");
    popup.cashWatchVideoTitle = &Text(*popup.watchedRewardCash, "Title");
    int credited = 0, closed = 0;
    // The completion runs inside this call, not when the popup is closed, so the count is already
    // 1 on the next line.
    popup.OpenCashRewardPopup([&] { ++credited; }, 250, false);
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(popup.cashYouGotValue->text, "250 CASH");
    popup.methodAfterClose = [&] { ++closed; };
    popup.OnCloseButtonClicked();
    // The second showing has an empty completion and sets no close action. Its close must not
    // repeat the first showing's action, so that action has to be dropped once it has run.
    popup.OpenCashRewardPopup({}, 250, false);
    popup.OnCloseButtonClicked();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(credited, 1);
}

// --- the advert clip ---------------------------------------------------------------------------

class AdsTest : public PopupsTest {
protected:
    // The manager is published through its static Instance and the no-video popup through the hub,
    // both before a test asks for an advert.
    AdsTest() {
        auto& o = SceneObject::Create("Ads");
        ads = &o.AddComponent<services::HeyzapAdManager>();
        services::HeyzapAdManager::Instance = ads;
        auto& none = Child("NoVideo");
        noVideo = &none.AddComponent<frontend::VideoNotAvailablePopup>();
        hub->videoNotAvailablePopup = noVideo;
        Frame();
    }
    services::HeyzapAdManager* ads = nullptr;
    frontend::VideoNotAvailablePopup* noVideo = nullptr;
};

TEST_F(AdsTest, AVideoWatchedToItsEndRunsTheCompletionOnly) {
    int done = 0;
    frontend::PlayRewardedVideo([&] { ++done; }, "freeCash", true);
    ASSERT_TRUE(ads->Clip().Playing());
    // The clip is still playing after 4 s and has ended by 5.2 s. The completion must wait for
    // that end and run once.
    Run(4);
    EXPECT_EQ(done, 0);
    Run(1.2f);
    EXPECT_FALSE(ads->Clip().Playing());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(noVideo->Object().ActiveSelf());
    EXPECT_EQ(Prefs().GetInt("rewardVideo"), 1);
}

TEST_F(AdsTest, ASkippedVideoGrantsNothingAndItsCompletionWaitsForAWatchedOne) {
    int done = 0, incomplete = 0;
    services::HeyzapAdManager::incompleteRewardVideoClosed = [&] { ++incomplete; };
    frontend::PlayRewardedVideo([&] { ++done; }, "freeCash", true);
    Run(1);
    // A skip reports the video as incomplete and leaves the watched count at 0, but the completion
    // is kept. The next video watched to its end runs it, so the final count is 1 although that
    // video was started without one.
    ads->Clip().Skip();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(incomplete, 1);
    EXPECT_FALSE(noVideo->Object().ActiveSelf());
    EXPECT_EQ(Prefs().GetInt("rewardVideo"), 0);
    ads->ViewRewardBasedVideo("freeCash");  // no completion of its own
    Run(5.2f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(incomplete, 1);
}

TEST_F(AdsTest, TheNoVideoPopupsRetryPlaysAVideoAndThenTheFeaturesReward) {
    ads->clipsAvailable = false;
    ads->RequestRewardBasedVideo();
    int done = 0;
    frontend::PlayRewardedVideo([&] { ++done; }, "freeGold", true);
    ASSERT_TRUE(noVideo->Object().ActiveSelf());
    noVideo->OnRetryButtonClicked();  // still none: the popup stays
    EXPECT_TRUE(noVideo->Object().ActiveSelf());
    EXPECT_FALSE(ads->Clip().Playing());
    ads->clipsAvailable = true;
    ads->RequestRewardBasedVideo();
    // The retry starts a video under its own tag, yet the completion that runs is the one handed
    // over with the first request. It has to survive both the missing video and the failed retry.
    noVideo->OnRetryButtonClicked();
    ASSERT_TRUE(ads->Clip().Playing());
    EXPECT_EQ(ads->LastTag(), "Retry");
    Run(5.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(noVideo->Object().ActiveSelf());
}

TEST_F(AdsTest, TheDoubleRewardButtonsAskForTheirAdverts) {
    auto& row = Child("Row").AddComponent<frontend::TwoXPrefab>();
    // The claim carries 500 cash and 50 gold. The player starts with no cash, so the 500 found
    // after the video is the claim's second half alone.
    row.SetUi({foundation::TwoXClaimType::levelUpgrade, 5, 500, 50, 0, 0}, foundation::TwoXClaimType::levelUpgrade);
    row.On2XClaimButtonClicked();
    ASSERT_TRUE(ads->Clip().Playing());
    EXPECT_EQ(ads->LastTag(), "2xBonus_LU");
    Run(5.2f);
    EXPECT_EQ(Data().Cash(), 500);
    auto& offer = Child("DidNotClaim").AddComponent<frontend::DidNotClaimBonusPopup>();
    offer.OnX2ClaimButtonClicked();  // offline: a rewarded video
    ASSERT_TRUE(ads->Clip().Playing());
    EXPECT_EQ(ads->LastTag(), "2xBonus_Score");
    ads->Clip().Skip();
}

TEST_F(AdsTest, AdFreeSkipsOnlyTheAdvertsThatAreNotAlwaysShown) {
    Data().Variables().SetAdFree(1);
    int done = 0;
    // The third argument says whether the advert is shown even to an ad-free player. With false
    // the completion runs at once and no clip starts; with true the clip plays and the completion
    // has to wait, so the count stays at 1.
    ads->ViewRewardBasedVideo([&] { ++done; }, {}, false, "2xBonus_Score");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ads->Clip().Playing());
    ads->ViewRewardBasedVideo([&] { ++done; }, {}, true, "freeCash");
    EXPECT_TRUE(ads->Clip().Playing());
    EXPECT_EQ(done, 1);
}

TEST_F(AdsTest, EveryFifthWatchedVideoRestartsTheCount) {
    // The handler is called directly, so no clip has to play. The count goes 1, 2, 3, 4 and
    // returns to 0 on the fifth call, and the sixth starts again at 1.
    for (int i = 0; i < 5; ++i) ads->OnRewardVideoAdWatched();
    EXPECT_EQ(Prefs().GetInt("rewardVideo"), 0);
    ads->OnRewardVideoAdWatched();
    EXPECT_EQ(Prefs().GetInt("rewardVideo"), 1);
}

TEST_F(AdsTest, AnInterstitialWithNoneReadyKeepsItsCompletionForTheNextOne) {
    ads->clipsAvailable = false;
    ads->RequestInterstitial();
    int done = 0, missing = 0;
    ads->ViewInterstitialAd([&] { ++done; }, [&] { ++missing; }, false, "2xNotClaimed");
    // The callback for a missing advert runs immediately, while the completion is held back for
    // the next interstitial, which is shown without one of its own.
    EXPECT_EQ(missing, 1);
    ads->clipsAvailable = true;
    ads->RequestInterstitial();
    ads->ShowInterstitialAd();
    // Skipping an interstitial still runs the completion, unlike a rewarded video, which has to be
    // watched to its end.
    ads->Clip().Skip();
    EXPECT_EQ(done, 1);
}

}  // namespace

}  // namespace popups_test
