/*
 * Checks weapon rentals from payment to expiry, on a simulated phone whose clock moves when a test
 * runs it forward. A rental is held as three pieces of state: the name among the unlocked weapons,
 * the name among the rented ones, and an expiry time kept by name. The weapon screen or a gift
 * writes them, and the keeper of rentals removes them together once the time has passed and puts
 * the earlier weapon back in hand. A test can start the menu without the keeper to see what
 * happens to an expiry that has already passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/crates.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/crate_popup.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"

namespace weapon_rent_test {

using namespace economy;
using progresstest::Phone;

namespace {

/// "Remington" rents for 300 cash from level 9; "AKM" is a plain primary; "DesertEagle" a secondary.
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    auto add = [&](const char* name, int id, foundation::WeaponCategory category, int rentPrice) {
        foundation::WeaponUpgradeData d;
        d.name = name;
        d.weaponId = id;
        d.weaponCategory = category;
        // The level to buy is 12 for every entry. Renting opens three levels earlier, so a player
        // of level 9 to 11 can rent but not yet buy.
        d.weaponUnlockParameters = {.price = 1000, .rentPrice = rentPrice, .fixedLevel = 12};
        holder->weaponUpgradeDataList.push_back(d);
    };
    add("Remington", 5, foundation::WeaponCategory::Primary, 300);
    add("AKM", 7, foundation::WeaponCategory::Primary, 200);
    add("P26", 1, foundation::WeaponCategory::Primary, 0);
    add("DesertEagle", 12, foundation::WeaponCategory::Secondary, 150);
    add("HK45", 13, foundation::WeaponCategory::Secondary, 0);
    return holder;
}

/// The menu with its weapon screen (countdown, ring and rent widgets), the cash popup, the crate
/// popup and, unless asked otherwise, the keeper of rentals, on a phone of its own.
struct Menu {
    // The phone comes first, then the catalogue, the widgets and the weapon data that use them,
    // and the keeper last. With withKeeper false nothing watches the expiries until StartKeeper is
    // called.
    explicit Menu(const std::filesystem::path& profile, bool withKeeper = true) : phone(profile) {
        auto catalogue = Catalogue();
        // The lambda holds its own shared pointer, so the catalogue outlives this constructor and
        // each load returns the same object.
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue] { return catalogue; });
        auto& hubObject = engine::SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        auto& popupObject = engine::SceneObject::Create("NotEnoughCashPopup");
        // Starts inactive, so a popup found active later was opened by the action under test.
        popupObject.SetActive(false);
        hub->notEnoughCashPopup = &popupObject.AddComponent<NotEnoughCashPopup>();
        auto& crates = engine::SceneObject::Create("Crates");
        crates.SetActive(false);
        hub->cratePanelScript = &crates.AddComponent<CrateScript>();
        auto& crateObject = engine::SceneObject::Create("CratePopup");
        crateObject.SetActive(false);
        cratePopup = &crateObject.AddComponent<frontend::CratePopup>();
        cratePopup->textMessage = &engine::SceneObject::Create("Message").AddComponent<engine::Text>();
        hub->cratePanelScript->cratePopUp = cratePopup;

        auto& screenObject = engine::SceneObject::Create("Weapons");
        screen = &screenObject.AddComponent<GunSelectScripts>();
        screen->checkRentTimer = &screenObject.AddComponent<CheckRentTimer>();
        hub->gunSelectScript = screen;
        for (auto* button : {&screen->buyButton, &screen->equipButton, &screen->upgradeButton, &screen->rentButton,
                             &screen->freeUpgradeButton, &screen->freeCashGold})
            *button = &engine::SceneObject::Create("Button").AddComponent<engine::Button>();
        for (auto* image : {&screen->lockWeaponBuy, &screen->equippedImage, &screen->freeGold, &screen->freeCash})
            *image = &engine::SceneObject::Create("Image").AddComponent<engine::Image>();
        for (auto* text : {&screen->explosiveAmmo, &screen->gunBuyPrice, &screen->lockWeaponLevel})
            *text = &engine::SceneObject::Create("Text").AddComponent<engine::Text>();
        // The ring and the time are children of this inactive row. They count as shown once the
        // row is switched on, which is why CountdownShown asks for the state in the hierarchy and
        // not for the widgets' own flags.
        auto& row = engine::SceneObject::Create("RentTimer");
        row.SetActive(false);
        screen->rentTimerCircle =
            &engine::SceneObject::Create("Ring", &row.GetTransform()).AddComponent<engine::Image>();
        screen->rentTimer = &engine::SceneObject::Create("Time", &row.GetTransform()).AddComponent<engine::Text>();
        screen->InitWeaponData();
        // The handler captures this, which stays valid because the menu lives behind a unique_ptr
        // and is not moved.
        screen->gunRented.Add([this](const std::string& name) { rented.push_back(name); });
        if (withKeeper) StartKeeper();
    }

    void StartKeeper() { keeper = &engine::SceneObject::Create("TimerConnection").AddComponent<TimerConnection>(); }
    foundation::GameData& Data() { return phone.Data(); }
    bool CountdownShown() const {
        return screen->rentTimerCircle->Object().ActiveInHierarchy() && screen->rentTimer->Object().ActiveInHierarchy();
    }
    // A rented weapon is in both lists. In the unlocked list alone it would count as bought.
    bool Rented(const std::string& name) {
        return Data().Unlockgun.Contains(name) && Data().RentgunsList.Contains(name);
    }
    // Asks for more than the opposite of Rented: the stored expiry must be gone as well, so no
    // leftover time can act on a later rental of the same weapon.
    bool Gone(const std::string& name) {
        return !Data().Unlockgun.Contains(name) && !Data().RentgunsList.Contains(name) &&
               !TimerConnection::UnlockTimeOf(name);
    }
    /// Frames of half a second for `seconds` of game and wall time.
    void Run(float seconds) { phone.device.Advance(seconds, 2); }
    // The same clock for the tests' own times and for the expiries they are compared with.
    engine::DateTime Now() const { return frontend::InternetTime::CurrentUtcTime(); }

    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    GunSelectScripts* screen = nullptr;
    frontend::CratePopup* cratePopup = nullptr;
    TimerConnection* keeper = nullptr;
    std::vector<std::string> rented;  ///< the gunRented events, in order
};

class WeaponRent : public testing::Test {
protected:
    // Declared before the menu and so destroyed after it; the folder stays in place as long as a
    // phone uses it.
    TempFolder profile;
    std::unique_ptr<Menu> menu = std::make_unique<Menu>(profile.Path());
    void Restart(bool withKeeper = true) {
        // The old menu is destroyed before the new one is built. Assigning the new one directly
        // would construct it first, and two phones would share one profile for a moment.
        menu.reset();
        menu = std::make_unique<Menu>(profile.Path(), withKeeper);
    }
    /// Shows "Remington" on the primary tab at a level that may rent it.
    void ShowRemington() {
        // Level 10 lies between 9, where renting opens, and 12, where buying does.
        menu->Data().SetLevel(10);
        menu->screen->OnPrimaryWeaponButtonClicked();
        menu->screen->GunSelectButton("Remington");
    }
};

}  // namespace

TEST_F(WeaponRent, RentingChargesOnceEquipsTheWeaponAndShowsTheCountdown) {
    {
        // This reference belongs to the current menu, so the block ends before Restart destroys
        // it.
        foundation::GameData& g = menu->Data();
        g.SetCash(300);
        ShowRemington();
        EXPECT_FALSE(menu->CountdownShown());
        // The clock stands still between this line and the press, so the expiry can be compared
        // with exactly ten minutes.
        const engine::DateTime pressed = menu->Now();
        menu->screen->OnRentButtonPressed();
        // The cash is already 0 here. If the second press were taken as a new rental, it would
        // open the cash popup, which the end of this block rules out.
        menu->screen->OnRentButtonPressed();  // the second press of a double tap
        EXPECT_EQ(g.Cash(), 0) << "the price exactly is enough, and it is paid once";
        EXPECT_TRUE(menu->Rented("Remington"));
        // One event for two presses.
        EXPECT_EQ(menu->rented, std::vector<std::string>{"Remington"});
        EXPECT_EQ(g.equipedPrimaryGunName, "Remington");
        // Renting changes the weapon in hand but not the one to return to, which the end of the
        // rental relies on.
        EXPECT_EQ(g.preEquipedPrimaryGunName, "P26") << "the weapon to fall back on stays";
        const auto expiry = TimerConnection::UnlockTimeOf("Remington");
        ASSERT_TRUE(expiry);
        EXPECT_EQ(*expiry - pressed, engine::TimeSpan::FromMinutes(10));
        EXPECT_TRUE(menu->CountdownShown());
        EXPECT_EQ(menu->screen->rentTimerCircle->fillAmount, 1);
        menu->Run(15.2f);
        // Refreshed once a second: between 9:44 and 9:46 are left.
        EXPECT_EQ(menu->screen->rentTimer->text.substr(0, 4), "09:4") << menu->screen->rentTimer->text;
        // About 585 of 600 seconds are left, a fill of 0.975. The tolerance of 0.004 is 2.4
        // seconds, enough for a ring that moves once a second.
        EXPECT_NEAR(menu->screen->rentTimerCircle->fillAmount, 585.f / 600.f, 0.004f);
        EXPECT_FALSE(menu->hub->notEnoughCashPopup->Object().ActiveSelf());
    }
    Restart();
    EXPECT_EQ(menu->Data().Cash(), 0);
    EXPECT_TRUE(menu->Rented("Remington"));
    EXPECT_EQ(menu->Data().equipedPrimaryGunName, "Remington");
}

// One cash short of the price of 300. The check with Gone shows that neither list was touched and
// no expiry was stored before the refusal.
TEST_F(WeaponRent, ARentalThatCannotBePaidOpensThePopupAndChangesNothing) {
    menu->Data().SetCash(299);
    ShowRemington();
    menu->screen->OnRentButtonPressed();
    EXPECT_TRUE(menu->hub->notEnoughCashPopup->Object().ActiveSelf());
    EXPECT_EQ(menu->Data().Cash(), 299);
    EXPECT_TRUE(menu->Gone("Remington"));
    EXPECT_TRUE(menu->rented.empty());
    EXPECT_EQ(menu->Data().equipedPrimaryGunName, "P26");
    EXPECT_FALSE(menu->CountdownShown());
}

// Counted from the first rental, "Remington" runs from 0 to 600 seconds and "DesertEagle" from 60
// to 660. The checks fall at 599, 601 and 661, just around each end, so one rental's end must not
// take the other with it.
TEST_F(WeaponRent, EachRentalEndsOnTimeAndTheWeaponUsedBeforeReturns) {
    foundation::GameData& g = menu->Data();
    g.SetCash(1000);
    ShowRemington();
    menu->screen->OnRentButtonPressed();
    menu->Run(60);
    // The ten minutes of this gift start now, a minute after the first rental, and give it an end
    // of its own.
    ASSERT_TRUE(menu->hub->GiftGuns("DesertEagle", 10, false));
    // A gift does not equip itself, so the secondary is put in hand directly; its end then has
    // something to replace.
    g.equipedSecondaryGunName = "DesertEagle";
    g.preEquipedSecondaryGunName = "";  // a record without a secondary to fall back on

    // 60 and 539 make 599 seconds, one before the end.
    menu->Run(539);
    EXPECT_TRUE(menu->Rented("Remington")) << "a second before its end";
    EXPECT_EQ(menu->screen->rentTimer->text, "00:01");
    menu->Run(2);
    EXPECT_TRUE(menu->Gone("Remington"));
    EXPECT_EQ(g.equipedPrimaryGunName, "P26");
    EXPECT_EQ(menu->screen->gunName, "P26") << "the screen shows the weapon held again";
    EXPECT_FALSE(menu->CountdownShown());
    EXPECT_TRUE(menu->Rented("DesertEagle")) << "the rental started a minute later runs on";

    menu->Run(60);
    EXPECT_TRUE(menu->Gone("DesertEagle"));
    EXPECT_EQ(g.equipedSecondaryGunName, "HK45") << "the fallback secondary";
    // Loaded again from storage, because the checks above see the record in memory and would pass
    // even if the end of a rental were never written.
    const foundation::GameData saved = menu->phone.owner->LoadData<foundation::GameData>("gamedata", false);
    EXPECT_FALSE(saved.Unlockgun.Contains("Remington"));
    EXPECT_FALSE(saved.Unlockgun.Contains("DesertEagle"));
    EXPECT_EQ(saved.equipedPrimaryGunName, "P26");
}

TEST_F(WeaponRent, ARentalWhoseTimePassedWhileTheGameWasClosedEndsAtTheNextMenuStart) {
    menu->Data().SetCash(300);
    ShowRemington();
    menu->screen->OnRentButtonPressed();
    // The game is closed; when it starts again the expiry lies in the past, and a second rental
    // lost its expiry altogether.
    Restart(false);
    // Taken after the restart, since the record of the former menu went away with it.
    foundation::GameData& g = menu->Data();
    ASSERT_TRUE(menu->Rented("Remington"));
    // Overwrites the ten minute expiry with one that passed a minute ago, in place of waiting with
    // the game closed.
    TimerConnection::SaveUnlockItem("Remington", menu->Now().AddMinutes(-1));
    // In both lists but with no stored time. Such a rental has to end too, or the weapon would
    // stay for good without being bought.
    g.Unlockgun.Add("AKM", true);
    g.RentgunsList.Add("AKM", true);
    menu->Run(5);
    EXPECT_TRUE(menu->Rented("Remington")) << "nothing ends before the menu starts";
    // From here on the keeper is present, and a few seconds are enough for it to clear both
    // rentals.
    menu->StartKeeper();
    menu->Run(3);
    EXPECT_TRUE(menu->Gone("Remington"));
    EXPECT_TRUE(menu->Gone("AKM"));
    EXPECT_EQ(g.equipedPrimaryGunName, "P26");
    Restart();
    EXPECT_FALSE(menu->Data().Unlockgun.Contains("Remington"));
}

// The first rental would end at 600 seconds but is cut short at 60, when the second begins and
// gets an end at 660. A countdown still running for the first must look at the stored time before
// it removes anything.
TEST_F(WeaponRent, AnOldCountdownLeavesAWeaponRentedOrBoughtAgainAfterAnEarlyEnd) {
    foundation::GameData& g = menu->Data();
    // Enough for both rentals at 300 each.
    g.SetCash(2000);
    ShowRemington();
    menu->screen->OnRentButtonPressed();
    menu->Run(60);
    // Signing out ends every rental at once; the weapon is then rented again.
    std::vector<std::string> all = g.RentgunsList.customList;
    // A copy of the names is passed, because ending a rental takes its name out of the very list
    // they come from.
    TimerConnection::LockItems(&all);
    ASSERT_TRUE(menu->Gone("Remington"));
    // Brings the buttons up to date with the weapon no longer being owned, before rent is pressed
    // again.
    menu->screen->ButtonHideShowManager("Remington");
    menu->screen->OnRentButtonPressed();
    ASSERT_TRUE(menu->Rented("Remington"));
    // 60 and 545 make 605 seconds: past the first end at 600, before the second at 660.
    menu->Run(545);
    EXPECT_TRUE(menu->Rented("Remington")) << "the first countdown's end has passed";
    EXPECT_EQ(g.equipedPrimaryGunName, "Remington");
    // Now at 665 seconds, past the second end.
    menu->Run(60);
    EXPECT_TRUE(menu->Gone("Remington")) << "the second rental ends at its own time";
}

TEST_F(WeaponRent, TheCountdownShowsMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Minutes are padded to two digits but never turned into hours: 6000 seconds read "100:00" and
    // a whole day reads "1440:00". The rows around 99:59 guard the step to three digits.
    for (Case c : {Case{585, "09:45"}, Case{600, "10:00"}, Case{59, "00:59"}, Case{99 * 60 + 59, "99:59"},
                   Case{100 * 60, "100:00"}, Case{1440 * 60, "1440:00"}})
        EXPECT_EQ(CheckRentTimer::FormatRemaining(engine::TimeSpan::FromSeconds(c.seconds)), c.shown) << c.seconds;
}

// --- gift weapons ---------------------------------------------------------------------------------

TEST_F(WeaponRent, AGiftRentsTheWeaponForItsMinutesAndShowsInTheCratePopup) {
    // Read before the gift, so the stored expiry less this time is the length of the rental.
    const engine::DateTime given = menu->Now();
    ASSERT_TRUE(menu->hub->GiftGuns("KrissVector", 1440, true));
    EXPECT_TRUE(menu->Rented("KrissVector"));
    EXPECT_EQ(menu->rented, std::vector<std::string>{"KrissVector"});
    EXPECT_EQ(*TimerConnection::UnlockTimeOf("KrissVector") - given, engine::TimeSpan::FromMinutes(1440));
    EXPECT_EQ(menu->cratePopup->giftGunName, "KrissVector");
    // The name appears with a space between its words, and the unit comes from the phone's texts,
    // so the check holds in whatever language they are in.
    EXPECT_EQ(menu->cratePopup->textMessage->text,
              "Kriss Vector 1440 " + engine::Device::Current().Texts().Get("minutes") + ".");
    EXPECT_EQ(menu->Data().equipedPrimaryGunName, "P26") << "a gift is not equipped by itself";
}

// A gift the player already has is swapped for another from the same list, and the call returns
// false when that list has nothing left. The last argument chooses the list: true for crate gifts,
// which also fill the popup, false for the special weapons.
TEST_F(WeaponRent, AnOwnedGiftIsReplacedByAWeaponOfItsListNotOwnedYet) {
    foundation::GameData& g = menu->Data();
    // Crate gifts: all but "CQ16" owned, "Saiga" rented already.
    for (const char* owned : {"Saiga", "KrissVector", "Remington", "M4Carbine"}) g.Unlockgun.Add(owned, true);
    g.RentgunsList.Add("Saiga", true);
    TimerConnection::SaveUnlockItem("Saiga", menu->Now().AddMinutes(3));
    // Kept for comparison: the gift of ten minutes below must not move an end that is three
    // minutes away.
    const engine::DateTime saigaEnds = *TimerConnection::UnlockTimeOf("Saiga");
    ASSERT_TRUE(menu->hub->GiftGuns("Saiga", 10, true));
    EXPECT_TRUE(menu->Rented("CQ16"));
    EXPECT_EQ(menu->cratePopup->giftGunName, "CQ16") << "the popup shows the substitute";
    EXPECT_EQ(*TimerConnection::UnlockTimeOf("Saiga"), saigaEnds) << "a rental is never extended by a gift";
    // The whole crate list is owned now: nothing is rented.
    menu->cratePopup->giftGunName.clear();
    // The name in the popup was cleared just before, so finding it still empty proves the refused
    // gift did not write to it.
    EXPECT_FALSE(menu->hub->GiftGuns("KrissVector", 10, true));
    EXPECT_TRUE(menu->cratePopup->giftGunName.empty());
    EXPECT_EQ(menu->rented, std::vector<std::string>{"CQ16"});

    // Other gifts draw from the special weapons, and show no crate popup.
    g.Unlockgun.Add("AKM", true);
    // With the magnum owned, two special weapons remain. Two gifts use them up, in an order the
    // test leaves open, and the third finds nothing.
    g.Unlockgun.Add("Special357Magnum", true);
    ASSERT_TRUE(menu->hub->GiftGuns("AKM", 10, false));
    ASSERT_TRUE(menu->hub->GiftGuns("AKM", 10, false));
    EXPECT_TRUE(menu->Rented("SpecialTsKIBS00SVU"));
    EXPECT_TRUE(menu->Rented("SpecialTwinBarrel"));
    EXPECT_FALSE(menu->hub->GiftGuns("AKM", 10, false)) << "every special weapon is owned";
    // "AKM" was unlocked without being rented. A gift of it must not turn an owned weapon into one
    // that expires.
    EXPECT_FALSE(g.RentgunsList.Contains("AKM"));
    EXPECT_TRUE(menu->cratePopup->giftGunName.empty());
}

}  // namespace weapon_rent_test
