// The round's consumable limits as the HUD shows them: each item shows what this life may still
// use (the round's allowance less what the round used, capped by what is owned), hides when used
// up, and its key works exactly while it shows.

#include <gtest/gtest.h>

#include <vector>

#include "controls_fixture.h"
#include "engine/core/tween.h"
#include "game/weapons/weapon_set.h"

namespace controls_limits_test {

namespace {

using hudtest::ControlsTest;

// The values index the fixture's items and clicks, the texts read by Count and kNames below, so
// their order must stay the order in which the fixture builds the three items.
enum Item { kPulse = 0, kFrag = 1, kRemote = 2 };
// Entry i belongs to Item value i. The same strings key the saved counts in Own and name the
// weapon passed to OnNonLauncherWeaponFired.
const char* const kNames[] = {"PulsePistol", "FragGrenade", "RemoteC4"};

// One row plays a single round over one or two lives. The count is compared only when the item is
// shown, so the hidden rows leave it empty.
struct LimitCase {
    const char* what;
    Item item;
    int limit;       ///< per round
    int owned;       ///< saved count (the pulse pistol ignores it)
    int usedBefore;  ///< uses in an earlier life of the round
    int usedInLife;  ///< uses in this life
    bool shown;
    const char* count;
};

class LimitTable : public ControlsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTable, TheItemShowsWhatIsLeftAndItsKeyWorksOnlyWhileShown) {
    const LimitCase& c = GetParam();
    // Runs before the row's limit is written, so the row's number is the last one set when
    // ResetUsageLimits starts the round.
    menu->FetchRemoteValues();
    if (c.item == kFrag) menu->fragGrenadeUsageLimit = c.limit;
    if (c.item == kRemote) menu->remoterUsageLimit = c.limit;
    if (c.item == kPulse) menu->ppUsageLimit = c.limit;
    // The fixture's catalogue lists only the grenade and the charge, and only those two get a
    // saved count here.
    if (c.item != kPulse) Own(kNames[c.item], c.owned);
    menu->ResetUsageLimits();
    NewLife();
    for (int i = 0; i < c.usedBefore; ++i) menu->OnNonLauncherWeaponFired(kNames[c.item]);
    // Refreshes the HUD without ResetUsageLimits, so the uses above still count against the round
    // while the life starts anew.
    if (c.usedBefore > 0) NewLife();  // died and came back
    for (int i = 0; i < c.usedInLife; ++i) menu->OnNonLauncherWeaponFired(kNames[c.item]);
    // A laid charge keeps its item on screen, even at a count of 0, until this call. With one
    // charge owned the item then hides; with two owned it stays and shows 1.
    if (c.item == kRemote) menu->HideRemoter();  // the charges went off

    EXPECT_EQ(Shown(c.item), c.shown) << c.what;
    if (c.shown) {
        EXPECT_EQ(Count(c.item), c.count) << c.what;
    }
    if (c.item == kFrag) {
        // The grenade is the only one of the three items with a key control. One press and release
        // must give exactly one click, or none once the item is inactive.
        Key("G");
        EXPECT_EQ(clicks[kFrag], c.shown ? 1 : 0) << c.what << ": G is refused exactly when the item is gone";
    }
}

// The rows separate the two caps. With 3 owned and a limit of 5 the stock decides, giving 3. With
// 10 owned and 2 thrown earlier the allowance decides: 8 are left in stock but only 5 - 2 = 3 may
// be used. In the last row 3 charges are still owned, yet 2 - 1 - 1 leaves no allowance and the
// item hides.
INSTANTIATE_TEST_SUITE_P(
    Consumables, LimitTable,
    ::testing::Values(LimitCase{"3 owned, limit 5", kFrag, 5, 3, 0, 0, true, "3"},
                      LimitCase{"3 owned, limit 5, 2 thrown", kFrag, 5, 3, 0, 2, true, "1"},
                      LimitCase{"3 owned, all thrown", kFrag, 5, 3, 0, 3, false, ""},
                      LimitCase{"10 owned, limit 5, 2 thrown last life", kFrag, 5, 10, 2, 0, true, "3"},
                      LimitCase{"10 owned, the round's 5 thrown over two lives", kFrag, 5, 10, 2, 3, false, ""},
                      LimitCase{"none owned", kFrag, 5, 0, 0, 0, false, ""},
                      LimitCase{"pulse pistol, one shot", kPulse, 2, 0, 0, 1, true, "1"},
                      LimitCase{"pulse pistol, both shots", kPulse, 2, 0, 0, 2, false, ""},
                      LimitCase{"pulse pistol, shots of the last life count", kPulse, 2, 0, 1, 0, true, "1"},
                      LimitCase{"one charge owned, laid and gone off", kRemote, 8, 1, 0, 1, false, ""},
                      LimitCase{"two charges owned, one gone off", kRemote, 8, 2, 0, 1, true, "1"},
                      LimitCase{"charges owned, the round's allowance laid", kRemote, 2, 5, 1, 1, false, ""}));

TEST_F(ControlsTest, ARoundEndGivesTheWholeAllowanceBack) {
    menu->FetchRemoteValues();
    Own("FragGrenade", 10);
    menu->ResetUsageLimits();
    NewLife();
    // The stock falls from 10 to 5 while the allowance falls from 5 to 0, so the item hides
    // although grenades are still owned.
    for (int i = 0; i < 5; ++i) menu->OnNonLauncherWeaponFired("FragGrenade");
    NewLife();
    EXPECT_FALSE(Shown(kFrag)) << "the round's five are gone";
    // The new life above brought nothing back; this reset does. Stock and allowance are then both
    // 5, which is the count shown.
    menu->ResetUsageLimits();
    NewLife();
    EXPECT_TRUE(Shown(kFrag));
    EXPECT_EQ(Count(kFrag), "5");
    EXPECT_EQ(Data().ammoCount["FragGrenade"], 5) << "each throw took one from the stock";
}

TEST_F(ControlsTest, APlacedChargeKeepsItsItemUntilItGoesOff) {
    menu->FetchRemoteValues();
    Own("RemoteC4", 1);
    menu->ResetUsageLimits();
    NewLife();
    menu->OnNonLauncherWeaponFired("RemoteC4");
    EXPECT_TRUE(Shown(kRemote)) << "its button is still needed";
    EXPECT_EQ(Count(kRemote), "0");
    // Read before the blast because the test is about the change, whatever number of hidden items
    // was counted so far.
    const int hidden = play->AmmoExplosiveCounter();
    menu->HideRemoter();
    EXPECT_FALSE(Shown(kRemote));
    EXPECT_EQ(play->AmmoExplosiveCounter(), hidden + 1);
    // The item is already hidden, so the counter must stay put. It picks how far the panel opens,
    // and counting one item twice would shift the panel by a place it does not have free.
    menu->HideRemoter();
    EXPECT_EQ(play->AmmoExplosiveCounter(), hidden + 1) << "a second blast does not move the panel again";
}

TEST_F(ControlsTest, TheLastPulseShotSwitchesBackToTheWeaponSet) {
    int switches = 0;
    weapons::WeaponSetManager::Instance().weaponChangeRequest.Add([&](const std::string&) { ++switches; });
    menu->ResetUsageLimits();
    NewLife();
    // The limit is left at its default of two shots: the first asks for no switch, the second uses
    // up the allowance and asks for exactly one.
    menu->OnNonLauncherWeaponFired("PulsePistol");
    EXPECT_EQ(switches, 0);
    menu->OnNonLauncherWeaponFired("PulsePistol");
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(Shown(kPulse));
}

TEST_F(ControlsTest, ThePanelOpensAsFarAsItsHiddenItemsLeaveRoom) {
    play->CanvasResolutionsSet();
    auto& rect = *slider->GetComponent<engine::RectTransform>();
    struct Row {
        int owned;    ///< grenades and charges owned
        int ppLimit;  ///< 0 hides the pulse pistol
        float openX;
    };
    // The frag item's hiding is not counted; the pulse pistol's and the charge's are.
    for (Row r : {Row{3, 2, 400}, Row{0, 2, 447}, Row{0, 0, 495}}) {
        // Grenades and charges get the same count. With 3 owned nothing is hidden and the panel
        // opens to 400; with 0 the hidden charge moves that to 447; a pulse limit of 0 hides a
        // second counted item and gives 495.
        Own("FragGrenade", r.owned);
        Own("RemoteC4", r.owned);
        menu->ppUsageLimit = r.ppLimit;
        menu->ResetUsageLimits();
        NewLife();
        EXPECT_FLOAT_EQ(play->Explo_openValue, r.openX) << r.owned << " owned, pulse limit " << r.ppLimit;
        play->ExplosiveMenuOpen();
        // The two runs bracket the slide: it is still going after 0.25 s and has ended by 0.55 s.
        Run(0.25f);
        EXPECT_FALSE(play->_explosive) << "the flag changes when the slide ends";
        Run(0.3f);
        EXPECT_TRUE(play->_explosive);
        EXPECT_NEAR(rect.anchoredPosition.x, r.openX, 0.01f);
        EXPECT_FALSE(play->menuOpen->Object().ActiveSelf());
        EXPECT_TRUE(play->menuClose->Object().ActiveSelf());
        // Brings the panel back to its closed place at 590, so the next row starts from there.
        play->CloseExplosiveMenu();
        Run(0.6f);
        EXPECT_FALSE(play->_explosive);
        EXPECT_NEAR(rect.anchoredPosition.x, 590, 0.01f);
    }
}

TEST_F(ControlsTest, WideScreensUseTheirOwnPositions) {
    engine::Screen::SetSize(1600, 720);
    // Created after the size change, since its flag is read from the screen as it stands: 1600 by
    // 720 is about 2.22 to 1, against 1.78 for the fixture's 1280 by 720.
    auto& screens = engine::SceneObject::Create("Screens").AddComponent<frontend::CanvasResolutions>();
    EXPECT_TRUE(screens.isDeviceBiggerResolution);
    play->CanvasResolutionsSet();
    EXPECT_FLOAT_EQ(play->Explo_closeValue, 702);
    EXPECT_FLOAT_EQ(play->missionOpenValue, -512);
    // Two hidden items open the panel to 605 here, where the narrow layout has 495.
    play->SetAmmoExplosiveCounter(2);
    EXPECT_FLOAT_EQ(play->Explo_openValue, 605);
    play->SetAmmoExplosiveCounter(7);
    EXPECT_FLOAT_EQ(play->Explo_openValue, 605) << "counts outside 0..3 leave it";
    engine::Screen::SetSize(1280, 720);
    auto& narrow = engine::SceneObject::Create("Screens2").AddComponent<frontend::CanvasResolutions>();
    EXPECT_FALSE(narrow.isDeviceBiggerResolution);
}

TEST_F(ControlsTest, TheMedKitButtonShowsWhileTheLifeMayStillUseOne) {
    progress->medKitUsageLimit = 1;
    struct Row {
        int owned, usedInLife;
        bool shown;
    };
    // Not above the limit: on a respawn the count still holds the last life's use.
    for (Row r : {Row{2, 0, true}, Row{2, 1, true}, Row{2, 2, false}, Row{0, 0, false}}) {
        Data().SetMedKit(r.owned);
        // Written directly, without NewLife, which would set it to 0. With a limit of 1, one use
        // still shows the button and two hide it.
        play->medKitUsageCount = r.usedInLife;
        play->SetNonLauncherIconsAndCounts();
        EXPECT_EQ(play->addHealthButton->Object().ActiveSelf(), r.shown) << r.owned << " owned, " << r.usedInLife;
        // The clicks add up over the rows, so each row counts from zero.
        medKitClicks = 0;
        Key("H");
        EXPECT_EQ(medKitClicks, r.shown ? 1 : 0) << "H works exactly while the button shows";
    }
}

TEST_F(ControlsTest, BoughtAmmunitionGoesToTheStockOrStartsFromTheDefault) {
    std::vector<std::pair<std::string, int>> told;
    menu->weaponAmmoPurchased.Add([&](const std::string& w, int n) { told.emplace_back(w, n); });
    // Own is never called here, so this purchase finds no entry and creates one; the next adds to
    // it, 5 + 1 = 6.
    menu->OnWeaponAmmoPurchased("FragGrenade", 2);
    EXPECT_EQ(Data().ammoCount["FragGrenade"], 5) << "no saved entry: the catalogue's 3 and the 2 bought";
    menu->OnWeaponAmmoPurchased("FragGrenade", 1);
    EXPECT_EQ(Data().ammoCount["FragGrenade"], 6);
    ASSERT_EQ(told.size(), 2u);
    // Listeners are told the amount bought, 1, and not the new total of 6.
    EXPECT_EQ(told[1], (std::pair<std::string, int>{"FragGrenade", 1}));
}

TEST_F(ControlsTest, AnItemEffectRaisesTheRoundsAllowance) {
    menu->FetchRemoteValues();
    // Nine owned keeps the stock above both allowances, 5 and 7, so the text shows the allowance
    // alone.
    Own("FragGrenade", 9);
    menu->ResetUsageLimits();
    NewLife();
    EXPECT_EQ(Count(kFrag), "5");
    // No NewLife follows, so the call itself has to bring the shown count up to date.
    menu->IncreaseFragGrenadeUsageLimitBy(2);
    EXPECT_EQ(Count(kFrag), "7");
    EXPECT_EQ(menu->fragGrenadeApplicableUsageLimit, 7);
}

}  // namespace

}  // namespace controls_limits_test
