/*
 * Checks the weapon shop in two layers. The first tests drive an upgrader, which joins a weapon's
 * catalogue record with the player's stored ammunition and upgrade level, and the dictionary that
 * holds the upgraders in browsing order. The others press the buttons of the weapon screen and
 * compare cash, ownership, equipment and the visible widgets. The catalogue must be registered
 * before weapon data is loaded, and a tab must be opened before its weapons are browsed. Tests of
 * what is kept rebuild the whole shop on the same profile folder.
 */
#include "game/economy/weapon_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/store_popups.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"

namespace weapon_shop_test {

using namespace economy;
using progresstest::Phone;

namespace {

// The clip size doubles as a label: each step of a weapon has a different one, so a test can tell
// from it which step it was given.
foundation::WeaponUpgradeParameters Step(int price, int clip) {
    foundation::WeaponUpgradeParameters p;
    p.price = price;
    p.clipsize = clip;
    return p;
}

/// A catalogue with "AKM" (three steps, 12 rounds to start with), "Medkit" (no steps), "Remington"
/// (1000 cash from level 12, two steps), "P26" (one step) and "FragGrenade" (150 cash a unit).
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    foundation::WeaponUpgradeData akm;
    akm.name = "AKM";
    akm.weaponId = 7;
    akm.defaultParameters = Step(0, 30);
    akm.weaponUpgradeParameters = {Step(100, 32), Step(200, 35), Step(300, 40)};
    // The ammunition a player gets when the record has no entry for the weapon yet.
    akm.ammoParameters.defaultAmmo = 12;
    holder->weaponUpgradeDataList.push_back(akm);
    foundation::WeaponUpgradeData medkit;
    // Has no upgrade list at all, for the cases where there is no step to index.
    medkit.name = "Medkit";
    medkit.weaponId = 30;
    holder->weaponUpgradeDataList.push_back(medkit);
    foundation::WeaponUpgradeData remington;
    remington.name = "Remington";
    remington.weaponId = 5;
    remington.weaponUpgradeParameters = {Step(100, 8), Step(200, 10)};
    remington.weaponUnlockParameters = {.price = 1000, .rentPrice = 300, .fixedLevel = 12};
    holder->weaponUpgradeDataList.push_back(remington);
    foundation::WeaponUpgradeData p26;
    p26.name = "P26";
    p26.weaponId = 1;
    // A single step, so level 0 is already the top for this weapon.
    p26.weaponUpgradeParameters = {Step(300, 33)};
    holder->weaponUpgradeDataList.push_back(p26);
    foundation::WeaponUpgradeData grenade;
    grenade.name = "FragGrenade";
    grenade.weaponId = 30;
    // The five rounds to purchase differ on purpose from the one unit a press adds, so the two
    // cannot be confused in a check.
    grenade.ammoParameters = {.defaultAmmo = 3, .ammoToPurchase = 5, .ammoPrice = 150};
    holder->weaponUpgradeDataList.push_back(grenade);
    return holder;
}

class WeaponShop : public testing::Test {
protected:
    // The members are built before this body runs, so the phone is there to take the catalogue,
    // and every test body starts with it registered.
    WeaponShop() {
        auto catalogue = Catalogue();
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue] { return catalogue; });
    }

    // Has to stand before the phone, whose initializer asks for its path; members are built in the
    // order they are declared.
    TempFolder profile;
    Phone phone{profile.Path()};
};

}  // namespace

// LoadDataFromDisk links the upgrader to the catalogue, while LoadData reads the player's record.
// The two are checked apart, in the order in which the upgrader needs them.
TEST_F(WeaponShop, AnUpgraderSharesTheCatalogueRecordsAndCreatesTheAmmunitionEntry) {
    GunWeaponUpgrader akm("AKM");
    EXPECT_EQ(akm.StepCount(), 0);
    EXPECT_EQ(akm.defaultParameters->reloadSpeed, 1) << "an unloaded weapon has a plain base step";
    akm.LoadDataFromDisk();
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("AKM");
    // Compares addresses: equal contents would pass for a copy too.
    EXPECT_EQ(akm.weaponUpgardes, &entry->weaponUpgradeParameters) << "the catalogue's list, not a copy";

    akm.LoadData();
    EXPECT_EQ(akm.ammo, 12);
    // The starting 12 rounds are also written into the player's record, not just kept in the
    // upgrader.
    EXPECT_EQ(phone.Data().ammoCount["AKM"], 12);
    // -1 stands for no step bought; the first bought step is level 0.
    EXPECT_EQ(akm.upgradeLevel, -1);
    // With an entry present the stored number wins, so 5 rounds stay 5 and are not filled up to 12
    // again.
    phone.Data().ammoCount.Set("AKM", 5);
    phone.Data().upgradeLevel.AddOrUpdate("AKM", 1);
    akm.LoadData();
    EXPECT_EQ(akm.ammo, 5);
    EXPECT_EQ(akm.upgradeLevel, 1);

    // A name the catalogue lacks leaves the record null, and counting the steps must still work
    // and give 0.
    GunWeaponUpgrader unknown("NoSuchGun");
    unknown.LoadDataFromDisk();
    EXPECT_EQ(unknown.weaponUpgradeData, nullptr);
    EXPECT_EQ(unknown.StepCount(), 0);
}

TEST_F(WeaponShop, TheStepsOfEachLevel) {
    GunWeaponUpgrader akm("AKM");
    akm.LoadDataFromDisk();
    // Level -1 uses the base clip of 30 and has 32 as its next step. At level 2, the top, the next
    // step is the top itself with 40. Level 3 lies beyond the list: the current step falls back to
    // the base of 30, while the lookups of the next step and of the level stop at the last one,
    // 40. Asking for level -1 gives the first step, 32, and not the base.
    struct Case {
        int level, current, next, ofLevel;
    };
    // Clip sizes: 30 base, then 32, 35, 40.
    for (Case c :
         {Case{-1, 30, 32, 32}, Case{0, 32, 35, 32}, Case{1, 35, 40, 35}, Case{2, 40, 40, 40}, Case{3, 30, 40, 40}}) {
        SCOPED_TRACE(c.level);
        // Set directly on the upgrader, which allows levels that buying could not reach.
        akm.upgradeLevel = c.level;
        EXPECT_EQ(akm.GetCurrentLevelUpgradeParameters().clipsize, c.current);
        EXPECT_EQ(akm.GetNextUpgradeParameters().clipsize, c.next);
        EXPECT_EQ(akm.GetUpgradeParametersofLevel(c.level).clipsize, c.ofLevel);
        EXPECT_EQ(akm.GetlastLevelUpgradeParameters().clipsize, 40);
    }
    GunWeaponUpgrader medkit("Medkit");
    medkit.LoadDataFromDisk();
    // The reference must be to the default step itself, so there is always a valid object to
    // return, even without any steps.
    EXPECT_EQ(&medkit.GetlastLevelUpgradeParameters(), medkit.defaultParameters);
    EXPECT_EQ(&medkit.GetNextUpgradeParameters(), medkit.defaultParameters) << "no step to index";
}

TEST_F(WeaponShop, BoughtStepsAreStoredAndStopAtTheTop) {
    GunWeaponUpgrader akm("AKM");
    akm.LoadDataFromDisk();
    // The fourth call finds the weapon at level 2 of three steps and returns that step again,
    // without moving past the end.
    for (int expected : {0, 1, 2, 2}) {
        EXPECT_EQ(akm.GotoNextUpgrade().clipsize, akm.GetUpgradeParametersofLevel(expected).clipsize);
        EXPECT_EQ(akm.upgradeLevel, expected);
        // Read after each step, so the stored level has to follow every change and not just the
        // last.
        EXPECT_EQ(phone.Data().upgradeLevel["AKM"], expected);
    }
    // Goes back from 2 to 1, in the upgrader and in the record alike.
    akm.ReverseGunUpgrade();
    EXPECT_EQ(akm.upgradeLevel, 1);
    EXPECT_EQ(phone.Data().upgradeLevel["AKM"], 1);
}

// Positions run on through the lists: primaries from 0 to 21, secondaries from 22, equipment up to
// 30. Browsing depends on this order, so inserting a weapon moves those after it.
TEST_F(WeaponShop, TheDictionaryKeepsTheOrderOfTheThreeListsAndIsRefilledInPlace) {
    auto& screen = engine::SceneObject::Create("Weapons").AddComponent<GunSelectScripts>();
    // A second owner taken before loading, as another part of the game might hold it. It must see
    // the loaded weapons, so the dictionary may be refilled but not replaced.
    const std::shared_ptr<GunWeaponUpgraderDictionary> held = screen.gunWeaponUpgraders;
    screen.InitWeaponData();
    ASSERT_EQ(held->Count(), 31);
    EXPECT_EQ(held->Position("P26"), 0);
    EXPECT_EQ(held->Position("SpecialTsKIBS00SVU"), 21);
    EXPECT_EQ(held->Position("Glock19"), 22);
    EXPECT_EQ(held->Position("Medkit"), 30);
    // A name that is not in the dictionary gives -1, not a position.
    EXPECT_EQ(held->Position("Knife"), -1);
    EXPECT_EQ(held->Get("AKM")->ammo, 12);
    // A second load leaves 31 entries in the same object; it neither adds to them nor makes a new
    // dictionary.
    screen.InitWeaponData();
    EXPECT_EQ(screen.gunWeaponUpgraders, held);
    EXPECT_EQ(held->Count(), 31);
}

// --- the screen -----------------------------------------------------------------------------------

namespace {

// To be called before InitWeaponData, which reads the catalogue. The lambda shares ownership, so
// the data lives on after this function returns.
void UseCatalogue(Phone& phone) {
    auto catalogue = Catalogue();
    phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                   [catalogue] { return catalogue; });
}

/// The weapon screen with a widget for every button and mark it switches, the hub with its cash
/// popup, on a phone of its own so that a test can start the game again on the same profile.
struct Shop {
    explicit Shop(const std::filesystem::path& profile) : phone(profile) {
        UseCatalogue(phone);
        auto& hubObject = engine::SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;
        auto& popupObject = engine::SceneObject::Create("NotEnoughCashPopup");
        // Closed from the start, so an open popup can be put down to the press just made.
        popupObject.SetActive(false);
        hub->notEnoughCashPopup = &popupObject.AddComponent<NotEnoughCashPopup>();
        screen = &engine::SceneObject::Create("Weapons").AddComponent<GunSelectScripts>();
        hub->gunSelectScript = screen;
        for (auto* button : {&screen->buyButton, &screen->equipButton, &screen->upgradeButton, &screen->rentButton,
                             &screen->freeUpgradeButton, &screen->freeCashGold})
            *button = &engine::SceneObject::Create("Button").AddComponent<engine::Button>();
        for (auto* image : {&screen->lockWeaponBuy, &screen->equippedImage, &screen->freeGold, &screen->freeCash})
            *image = &engine::SceneObject::Create("Image").AddComponent<engine::Image>();
        for (auto* text : {&screen->explosiveAmmo, &screen->gunBuyPrice, &screen->lockWeaponLevel})
            *text = &engine::SceneObject::Create("Text").AddComponent<engine::Text>();
        // Runs once the widgets are assigned and the catalogue is registered. The event handler
        // after it captures this, which is valid because the shop sits behind a unique_ptr.
        screen->InitWeaponData();
        screen->gunUnlocked.Add([this](const std::string& name) { unlocked.push_back(name); });
    }

    foundation::GameData& Data() { return phone.Data(); }
    // Takes the common base of buttons and images, so one helper serves both, and reads the
    // object's own flag.
    bool Shown(const engine::Behaviour* widget) const { return widget->Object().ActiveSelf(); }
    bool CashPopupOpen() const { return hub->notEnoughCashPopup->Object().ActiveSelf(); }
    /// Buy, equip, upgrade, rent, lock, equipped and free upgrade, as shown.
    std::vector<bool> Buttons() const {
        // The order of this list is the one the tables of expected buttons are written in;
        // changing it here means changing every one of them.
        return {Shown(screen->buyButton.Get()),        Shown(screen->equipButton.Get()),
                Shown(screen->upgradeButton.Get()),    Shown(screen->rentButton.Get()),
                Shown(screen->lockWeaponBuy.Get()),    Shown(screen->equippedImage.Get()),
                Shown(screen->freeUpgradeButton.Get())};
    }

    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    GunSelectScripts* screen = nullptr;
    std::vector<std::string> unlocked;  ///< the gunUnlocked events, in order
};

class WeaponScreen : public testing::Test {
protected:
    // Declared before the shop so that the folder is removed after the phone using it is gone.
    TempFolder profile;
    std::unique_ptr<Shop> shop = std::make_unique<Shop>(profile.Path());
    /// The game killed and started again on the same profile.
    void Restart() {
        // Destroys the old shop first, since two phones must not use the same profile at once.
        shop.reset();
        shop = std::make_unique<Shop>(profile.Path());
    }
};

}  // namespace

// Next and previous stay within the open tab and wrap at its ends. Special weapons the player does
// not own are stepped over in both directions.
TEST_F(WeaponScreen, BrowsingWrapsAndPassesTheSpecialWeaponsNotOwned) {
    GunSelectScripts& s = *shop->screen;
    s.OnPrimaryWeaponButtonClicked();
    EXPECT_EQ(s.gunName, "P26") << "the tab opens on the equipped weapon";
    // From here two presses give "50Caliber" and then "P26": the special weapons after "50Caliber"
    // are skipped and the tab wraps to its beginning.
    s.GunSelectButton("M61Vulcan");
    for (const char* expected : {"50Caliber", "P26"}) {
        s.NextGunButtonSelect();
        EXPECT_EQ(s.gunName, expected);
    }
    s.PreviousGunButtonSelect();
    EXPECT_EQ(s.gunName, "50Caliber");

    shop->Data().Unlockgun.Add("SpecialTsKIBS00SVU", true);
    s.NextGunButtonSelect();
    EXPECT_EQ(s.gunName, "SpecialTsKIBS00SVU") << "the special twin barrel is passed, the owned rifle is not";
    // This one comes before the rifle in the order, so once it is owned it is the first stop after
    // "50Caliber".
    shop->Data().Unlockgun.Add("SpecialTwinBarrel", true);
    s.GunSelectButton("50Caliber");
    s.NextGunButtonSelect();
    EXPECT_EQ(s.gunName, "SpecialTwinBarrel");

    s.OnSecondaryWeaponButtonClicked();
    EXPECT_EQ(s.gunName, "Glock19");
    // "Glock19" directly follows the last primary in the dictionary, yet going back from it leads
    // to the end of the secondaries and not into the other tab.
    s.PreviousGunButtonSelect();
    EXPECT_EQ(s.gunName, "TacticalShield") << "the special magnum is not owned";
    s.OnEquipmentButtonClicked();
    EXPECT_EQ(s.gunName, "FragGrenade");
    EXPECT_EQ(s.explosiveAmmo->text, "x3");
    s.PreviousGunButtonSelect();
    EXPECT_EQ(s.gunName, "Medkit");
    s.NextGunButtonSelect();
    EXPECT_EQ(s.gunName, "FragGrenade");
    // A marker text: any refresh of the widget would write the ammunition over it.
    s.explosiveAmmo->text = "untouched";
    s.GunSelectButton("FragGrenade");
    EXPECT_EQ(s.explosiveAmmo->text, "untouched") << "selecting the weapon shown refreshes nothing";
}

// Each row sets a level, refreshes the buttons for one weapon and compares all seven at once, so a
// button shown by mistake fails as surely as one that is missing.
TEST_F(WeaponScreen, TheButtonsFollowOwnershipLevelEquipmentAndUpgrades) {
    GunSelectScripts& s = *shop->screen;
    foundation::GameData& g = shop->Data();
    s.OnPrimaryWeaponButtonClicked();
    struct Case {
        const char* what;
        std::string weapon;
        int level;
        std::vector<bool> buttons;  // buy, equip, upgrade, rent, lock, equipped, free upgrade
    };
    // "Remington" has unlock level 12. At 8 there is just the lock, at 9 rent appears beside it,
    // and at 12 the lock gives way to buy while rent stays.
    const std::vector<Case> cases = {
        {"four levels short", "Remington", 8, {false, false, false, false, true, false, false}},
        {"three levels short", "Remington", 9, {false, false, false, true, true, false, false}},
        {"at the level", "Remington", 12, {true, false, false, true, false, false, false}},
        {"owned, equipped, at the top", "P26", 1, {false, false, false, false, false, true, false}},
        {"owned, not equipped, below the top", "AKM", 1, {false, true, true, false, false, false, false}},
    };
    g.Unlockgun.Add("AKM", true);
    // Level 0 is the top for "P26" with its single step, so its upgrade button must be hidden.
    g.upgradeLevel.AddOrUpdate("P26", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.SetLevel(c.level);
        s.ButtonHideShowManager(c.weapon);
        EXPECT_EQ(shop->Buttons(), c.buttons);
    }
    // Written while the weapon was locked and untouched by the rows after that.
    EXPECT_EQ(s.lockWeaponLevel->text, "12");
    // An available free upgrade takes the place of the paid one; the two buttons are not shown
    // together.
    g.SetFreeGunUpgrade(1);
    s.ButtonHideShowManager("AKM");
    EXPECT_EQ(shop->Buttons(), (std::vector<bool>{false, true, false, false, false, false, true}));
    g.RentgunsList.Add("AKM", true);
    s.ButtonHideShowManager("AKM");
    EXPECT_EQ(shop->Buttons(), (std::vector<bool>{false, true, false, false, false, false, false}))
        << "a rented weapon is not upgraded";
    // Equipment is bought again and again, so buy is the one button its tab shows, even with units
    // in stock.
    s.OnEquipmentButtonClicked();
    EXPECT_EQ(shop->Buttons(), (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(WeaponScreen, TheFreeVideoOffersGoldForWhatIsOwnedAndCashForTheRest) {
    GunSelectScripts& s = *shop->screen;
    s.OnPrimaryWeaponButtonClicked();
    // True goes with the gold mark and false with the cash mark, which is the reverse of what the
    // field's name suggests.
    EXPECT_TRUE(s.isFreeCash) << "the equipped weapon is owned: gold";
    EXPECT_TRUE(shop->Shown(s.freeGold.Get()));
    EXPECT_FALSE(shop->Shown(s.freeCash.Get()));
    s.GunSelectButton("Remington");
    EXPECT_FALSE(s.isFreeCash);
    EXPECT_TRUE(shop->Shown(s.freeCash.Get()));
    EXPECT_FALSE(shop->Shown(s.freeGold.Get()));
}

TEST_F(WeaponScreen, APurchaseThatCannotBePaidOpensThePopupAndChangesNothing) {
    GunSelectScripts& s = *shop->screen;
    foundation::GameData& g = shop->Data();
    // The level is high enough to buy, so the missing cash, 999 of 1000, is the one obstacle.
    g.SetLevel(12);
    g.SetCash(999);
    s.OnPrimaryWeaponButtonClicked();
    s.GunSelectButton("Remington");
    s.OnBuyButtonPressed();
    EXPECT_TRUE(shop->CashPopupOpen());
    EXPECT_EQ(g.Cash(), 999);
    EXPECT_FALSE(g.Unlockgun.Contains("Remington"));
    EXPECT_TRUE(shop->unlocked.empty());

    // Closed before the second try, or the popup left from the first would satisfy its check.
    shop->hub->notEnoughCashPopup->OnCloseButtonClicked();
    s.OnEquipmentButtonClicked();
    // One short of the 150 for a grenade; the three starting units must stay three.
    g.SetCash(149);
    s.OnBuyButtonPressed();
    EXPECT_TRUE(shop->CashPopupOpen());
    EXPECT_EQ(g.Cash(), 149);
    EXPECT_EQ(g.ammoCount["FragGrenade"], 3);
}

// 2500 less 1000 leaves 1500, which would pay for the weapon a second time. So it is ownership,
// not lack of cash, that has to stop the second press.
TEST_F(WeaponScreen, ABoughtWeaponIsPaidOnceAndKeptAcrossARestart) {
    {
        GunSelectScripts& s = *shop->screen;
        foundation::GameData& g = shop->Data();
        g.SetLevel(12);
        g.SetCash(2500);
        s.OnPrimaryWeaponButtonClicked();
        s.GunSelectButton("Remington");
        s.OnBuyButtonPressed();
        s.OnBuyButtonPressed();  // the second press of a double tap
        EXPECT_EQ(g.Cash(), 1500);
        EXPECT_TRUE(g.Unlockgun.Contains("Remington"));
        // One event for two presses, so listeners hear of the purchase once.
        EXPECT_EQ(shop->unlocked, std::vector<std::string>{"Remington"});
        EXPECT_FALSE(shop->CashPopupOpen());
        // The purchase refreshes the buttons by itself: buy and rent give way to equip and
        // upgrade.
        EXPECT_EQ(shop->Buttons(), (std::vector<bool>{false, true, true, false, false, false, false}));
    }
    Restart();
    EXPECT_EQ(shop->Data().Cash(), 1500);
    EXPECT_TRUE(shop->Data().Unlockgun.Contains("Remington"));
}

// Unlike a weapon, equipment takes every press as a purchase: 400 less twice 150 leaves 100, and
// three units become five.
TEST_F(WeaponScreen, EquipmentIsBoughtOneUnitAPressAndKept) {
    {
        GunSelectScripts& s = *shop->screen;
        foundation::GameData& g = shop->Data();
        g.SetCash(400);
        s.OnEquipmentButtonClicked();
        s.OnBuyButtonPressed();
        s.OnBuyButtonPressed();
        EXPECT_EQ(g.Cash(), 100);
        EXPECT_EQ(g.ammoCount["FragGrenade"], 5) << "one unit a press, whatever the catalogue buys at once";
        EXPECT_EQ(s.explosiveAmmo->text, "x5");
    }
    Restart();
    EXPECT_EQ(shop->Data().Cash(), 100);
    EXPECT_EQ(shop->Data().ammoCount["FragGrenade"], 5);
}

TEST_F(WeaponScreen, EquippingARentedWeaponKeepsTheWeaponToFallBackOn) {
    {
        GunSelectScripts& s = *shop->screen;
        foundation::GameData& g = shop->Data();
        g.Unlockgun.Add("AKM", true);
        g.Unlockgun.Add("Remington", true);
        // Being in both lists is what makes it a rental; "AKM", in the unlocked list alone, counts
        // as bought.
        g.RentgunsList.Add("Remington", true);
        s.OnPrimaryWeaponButtonClicked();
        s.GunSelectButton("AKM");
        s.OnEquipButtonPressed();
        EXPECT_EQ(g.equipedPrimaryGunName, "AKM");
        // Equipping an owned weapon sets both names, as it can be held now and returned to later.
        EXPECT_EQ(g.preEquipedPrimaryGunName, "AKM");
        EXPECT_TRUE(shop->Shown(s.equippedImage.Get()));
        s.GunSelectButton("Remington");
        s.OnEquipButtonPressed();
        EXPECT_EQ(g.equipedPrimaryGunName, "Remington");
        // Equipping the rental sets just the weapon in hand. Were the fallback changed as well,
        // the end of the rental would return the player to the weapon just lost.
        EXPECT_EQ(g.preEquipedPrimaryGunName, "AKM");
    }
    Restart();
    EXPECT_EQ(shop->Data().equipedPrimaryGunName, "Remington");
    EXPECT_EQ(shop->Data().preEquipedPrimaryGunName, "AKM");
}

TEST_F(WeaponScreen, HidingTheScreenForgetsTheSelection) {
    GunSelectScripts& s = *shop->screen;
    s.EnableInUi();
    EXPECT_EQ(s.weaponTypeKey, "PrimaryWeapon");
    // Selected but not equipped, so opening again must show "P26" and not the weapon looked at
    // last.
    s.GunSelectButton("AKM");
    s.DisableInUi();
    // The empty name matters because selecting the weapon already shown refreshes nothing; with
    // the old name kept, reopening could leave stale widgets.
    EXPECT_TRUE(s.gunName.empty());
    s.EnableInUi();
    EXPECT_EQ(s.gunName, "P26") << "opening again selects the equipped weapon again";
}

}  // namespace weapon_shop_test
