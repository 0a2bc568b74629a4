/*
 * Drives the daily bonus against a real save folder: it builds a menu scene by hand, claims a day,
 * presses the popup's button and reads the saved record back. Menu wires the scene, and the
 * fixture adds Record, which saves a chosen starting state, and Restart, which tears the menu down
 * and rebuilds it on the same folder. The reward table drives one large test over both cycles,
 * while the shorter tests cover claim dates, repeated presses, cycle changes, day looks and the
 * first-day popup. Days are counted from zero throughout, so a day number is also the index of its
 * button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "engine/text/localization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/propack_timer.h"
#include "game/economy/timer_connection.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/news_feed.h"
#include "game/frontend/start_up_scene.h"

namespace daily_bonus_test {

using namespace economy;
using progresstest::Phone;

namespace {

/// The weapons the schedules give, with the category that decides where each is equipped, and
/// "Vector" as the only weapon of catalogue level 5.
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    // The default level of 30 keeps the ordinary weapons clear of level 5, the level the
    // recommended-weapon test reaches by setting the player to level 4.
    auto add = [&](const char* name, int id, foundation::WeaponCategory category, int level = 30) {
        foundation::WeaponUpgradeData d;
        d.name = name;
        d.weaponId = id;
        d.weaponCategory = category;
        d.weaponUnlockParameters = {.price = 1000, .rentPrice = 100, .fixedLevel = level};
        holder->weaponUpgradeDataList.push_back(d);
    };
    using foundation::WeaponCategory;
    add("P26", 1, WeaponCategory::Primary, 1);
    add("Glock19", 2, WeaponCategory::Secondary, 1);
    add("AKM", 7, WeaponCategory::Primary);
    add("MK18", 8, WeaponCategory::Primary);
    add("SpecialTwinBarrel", 20, WeaponCategory::Primary);
    add("SpecialTsKIBS00SVU", 21, WeaponCategory::Primary);
    add("Special357Magnum", 22, WeaponCategory::Secondary);
    add("Vector", 30, WeaponCategory::Primary, 5);
    return holder;
}

/// The menu's daily bonus: the hub, the panel root with its controller, twenty day buttons (each
/// with both overlays) on a strip, the reward popup and the first-day popup, on a phone of its own.
struct Menu {
    explicit Menu(const std::filesystem::path& profile, std::optional<engine::DateTime> now = {}) : phone(profile) {
        // The clock is set before any scene object exists, so a component that reads the time
        // while it is being created already sees the test's date.
        if (now) phone.device.Time().SetUtcTicks(now->Ticks());
        auto catalogue = Catalogue();
        // The loader captures the shared pointer by value, so the catalogue outlives this
        // constructor and each load hands out the same holder.
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue] { return catalogue; });
        engine::SceneObject::Create("SpriteManager").AddComponent<foundation::SpriteManager>();
        auto& hubObject = engine::SceneObject::Create("Hub");
        // Nothing in these tests activates the hub object. Its Instance pointer is therefore set
        // by hand, and the tests call its methods directly.
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        frontend::MainMenuManager::Instance = hub;

        panel = &engine::SceneObject::Create("DailyBonusPanel");
        // The panel stays hidden while its children are wired, because showing it makes the
        // controller refresh the days and settle the first day's diamonds. Showing it earlier
        // would run that work against half-filled references.
        panel->SetActive(false);
        auto& controllerObject = engine::SceneObject::Create("Controller", &panel->GetTransform());
        controller = &controllerObject.AddComponent<DailyGiftController>();
        hub->dailyGiftController = controller;
        auto& strip = engine::SceneObject::Create("Strip", &controllerObject.GetTransform());
        // All twenty buttons are built even when the record is in a 10-day cycle. The object name
        // is the zero-based day, which the test of an overrun cycle uses to recognise the current
        // button.
        for (int day = 0; day < 20; ++day) {
            auto& button = engine::SceneObject::Create(std::to_string(day), &strip.GetTransform());
            auto& item = button.AddComponent<DailyGiftItem>();
            item.GiftedPanel = &engine::SceneObject::Create("Gifted", &button.GetTransform());
            item.LockedPanel = &engine::SceneObject::Create("Locked", &button.GetTransform());
            days.push_back(&item);
        }
        // The days whose reward depends on a permanent flag carry both pictures and a caption.
        auto pictures = [&](int day, engine::Ref<engine::Image>& normal, engine::Ref<engine::Image>& held,
                            engine::Ref<engine::Text>& caption) {
            // The three reference parameters are the controller's own fields, so assigning to them
            // here wires the controller itself.
            engine::Transform& button = days[day]->GetTransform();
            normal = &engine::SceneObject::Create("Picture", &button).AddComponent<engine::Image>();
            held = &engine::SceneObject::Create("HeldPicture", &button).AddComponent<engine::Image>();
            caption = &engine::SceneObject::Create("Info", &button).AddComponent<engine::Text>();
        };
        // The index is zero-based while the controller's field names count from one: index 3 fills
        // the day4 fields, and index 18 the day19 ones.
        pictures(3, controller->day4P, controller->day4M, controller->day4);
        pictures(7, controller->day8EB, controller->day8M, controller->day8);
        pictures(12, controller->day13P, controller->day13R, controller->day13);
        pictures(18, controller->day19P, controller->day19G, controller->day19);
        magnification = &strip.AddComponent<Magnification>();
        magnification->DailyGiftControllerScript = controller;
        magnification->isMagnification = false;
        // Buttons is filled in the order of days, so one index means the same day in both lists.
        for (DailyGiftItem* item : days) magnification->Buttons.emplace_back(item->Object());
        controller->MagnificationScript = magnification;

        auto& rewardObject = engine::SceneObject::Create("DailyBonusRewardPopup");
        // PopupOpen reads this object's active state, so it has to start inactive for a test to
        // tell that a claim opened it.
        rewardObject.SetActive(false);
        reward = &rewardObject.AddComponent<DailyBonusRewardPopup>();
        reward->rewardText =
            &engine::SceneObject::Create("Reward", &rewardObject.GetTransform()).AddComponent<engine::Text>();
        reward->buttonText =
            &engine::SceneObject::Create("Button", &rewardObject.GetTransform()).AddComponent<engine::Text>();
        reward->rewardImage =
            &engine::SceneObject::Create("Image", &rewardObject.GetTransform()).AddComponent<engine::Image>();
        hub->dailyBonusRewardPopup = reward;

        auto& firstObject = engine::SceneObject::Create("FirstDayBonus");
        firstObject.SetActive(false);
        first = &firstObject.AddComponent<FirstDayBonus>();
        // Each text gets an object of its own under the popup, because the reveal switches them on
        // one at a time and the test checks each separately.
        auto text = [&](const char* name) {
            return &engine::SceneObject::Create(name, &firstObject.GetTransform()).AddComponent<engine::Text>();
        };
        first->m4carbineText = text("Gun");
        first->propackText = text("Propack");
        first->cashgoldText = text("CashGold");
        first->diamondText = text("Diamond");
        first->okbutton = &engine::SceneObject::Create("Ok", &firstObject.GetTransform()).AddComponent<engine::Image>();
        hub->firstDayBonus = first;

        // The dashboard's boost panels, which the boost days grant through.
        hub->propackTimer = &engine::SceneObject::Create("ProPackPanel").AddComponent<ProPackTimer>();
        hub->xpandBonusTimer = &engine::SceneObject::Create("XpBoosterPanel").AddComponent<XpandBonusTimer>();
    }

    foundation::GameData& Data() { return phone.Data(); }
    // Asks the game's clock and not kToday, for tests that have let time run since the menu was
    // built.
    engine::DateTime Now() const { return frontend::InternetTime::CurrentUtcTime(); }
    /// The menu opens: the panel shows, then the hub starts the schedule of the record's cycle.
    void Open() {
        // The panel is shown first and the hub runs second, and the hub's schedule may hide it
        // again. After Open the panel remains visible only when a 20-day cycle has a gift to
        // claim; a 10-day cycle claims at once and leaves just its popup.
        panel->SetActive(true);
        // Exactly 20 selects the first cycle's schedule; any other stored length falls to the
        // 10-day one.
        if (Data().DbMaxDayCount() == 20)
            hub->DB20Days();
        else
            hub->DB10Days();
    }
    bool PopupOpen() const { return reward->Object().ActiveSelf(); }
    void Run(float seconds) { phone.device.Advance(seconds, 10); }

    // Declared first, so it is destroyed last, after the other members. The pointers below own
    // nothing: they refer to scene objects and must not be used once this Menu is gone.
    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    engine::SceneObject* panel = nullptr;
    DailyGiftController* controller = nullptr;
    Magnification* magnification = nullptr;
    std::vector<DailyGiftItem*> days;
    DailyBonusRewardPopup* reward = nullptr;
    FirstDayBonus* first = nullptr;
};

/// Noon of a fixed day; the device keeps UTC as its local time.
const engine::DateTime kToday(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc);

// Each test starts with a fresh folder and a menu at noon of kToday. Tests that need an existing
// player call Record, or fill the data and save it themselves.
class DailyBonus : public testing::Test {
protected:
    // Must stay above menu: the menu's initializer uses this path, and reverse destruction closes
    // the menu before the folder goes.
    TempFolder profile;
    std::unique_ptr<Menu> menu = std::make_unique<Menu>(profile.Path(), kToday);

    // Without an argument the clock returns to noon of kToday, even if the previous menu had been
    // moved to a later date.
    void Restart(engine::DateTime at = kToday) {
        // The old menu has to go before the new one is built. Assigning directly would construct
        // the second while the first still lived, with both using the same folder and the shared
        // hub Instance. References and pointers taken from the old menu are dead after this, so
        // callers fetch Data() again.
        menu.reset();
        menu = std::make_unique<Menu>(profile.Path(), at);
    }
    /// A record at `day` of its cycle whose last gift was `lastGift`, saved.
    void Record(int day, int cycle, engine::DateTime lastGift) {
        foundation::GameData& g = menu->Data();
        g.SetDayCount(day);
        g.SetDbMaxDayCount(cycle);
        g.SetLastGiftDateTime(lastGift);
        // Marks the first day's diamonds as already given. With 0 here, a record past day one
        // would gain 10 diamonds when the panel shows, and balances would start out shifted.
        g.SetDefualtDiamond(1);
        // The setters change the record in memory; it has to be saved before Restart discards the
        // menu that holds it.
        menu->phone.owner->SaveDataProcess(false);
        Restart();
    }
};

/// One day of a schedule: what its popup shows and what its button pays. `held` is both permanent
/// flags (pro pack and XP booster); none runs the day both with and without them.
struct Case {
    int cycle;
    // Zero-based. The 20-day rows begin at 1 because day 0 opens the separate first-day popup,
    // which has its own test; the 10-day rows begin at 0.
    int day;
    std::optional<bool> held;
    // Both this and button are localization keys. The test looks them up in the device's texts
    // before comparing them with what the popup shows.
    const char* term;
    const char* button;
    struct Pay {
        // A field left at zero is still checked: the matching balance must not have moved. A row
        // therefore also states what its day does not pay.
        int cash = 0, gold = 0, medKits = 0, freeUpgrades = 0, remoteCharges = 0, grenades = 0;
        // An empty name means the day gives no weapon, and the rental list must then be empty.
        const char* gun = "";  ///< "?" for the day's drawn special weapon
        double gunMinutes = 0;
        double propackMinutes = 0, xp150Minutes = 0, xp200Minutes = 0;
    } pay;
};

// A term does not identify a day: days 6, 10 and 19 share "DBD6", and day 7 with the flags held
// reuses "DBD3". The rows cover 29 days, and with each run in both flag states that makes 58 runs.
const Case kCases[] = {
    {20, 1, {}, "DBD1", "Rent for Free", {.gun = "AKM", .gunMinutes = 60}},
    {20, 2, {}, "DBD2", "Collect", {.cash = 5000, .gold = 500}},
    {20, 3, false, "DBD3OR", "Activate Now", {.propackMinutes = 30}},
    {20, 3, true, "DBD3", "Collect", {.medKits = 5}},
    {20, 4, {}, "DBD4", "Upgrade Now", {.freeUpgrades = 1}},
    {20, 5, {}, "DBD5", "Collect", {.grenades = 10}},
    {20, 6, {}, "DBD6", "Rent for Free", {.gun = "?", .gunMinutes = 60}},
    {20, 7, false, "DBD7", "Activate Now", {.xp150Minutes = 120}},
    {20, 7, true, "DBD3", "Collect", {.medKits = 5}},
    {20, 8, {}, "DBD8", "Collect", {.cash = 8000, .gold = 800}},
    {20, 9, {}, "DBD9", "Collect", {.medKits = 5, .remoteCharges = 5}},
    {20, 10, {}, "DBD6", "Rent for Free", {.gun = "?", .gunMinutes = 60}},
    {20, 11, {}, "DBD11", "Collect", {.cash = 10000, .gold = 1000}},
    {20, 12, false, "DBD12OR", "Activate Now", {.propackMinutes = 30}},
    {20, 12, true, "DBD12", "Collect", {.remoteCharges = 5}},
    {20, 13, {}, "DBD13", "Upgrade Now", {.freeUpgrades = 2}},
    {20, 14, {}, "DBD14", "Rent for Free", {.gun = "SpecialTwinBarrel", .gunMinutes = 1440}},
    {20, 15, {}, "DBD15", "Activate Now", {.xp200Minutes = 1440}},
    {20, 16, {}, "DBD16", "Collect", {.cash = 12000, .gold = 1200}},
    {20, 17, {}, "DBD17", "Collect", {.medKits = 5, .remoteCharges = 5, .grenades = 5}},
    {20, 18, false, "DBD18OR", "Activate Now", {.propackMinutes = 180}},
    {20, 18, true, "DBD18", "Rent for Free", {.gun = "SpecialTsKIBS00SVU", .gunMinutes = 60}},
    {20, 19, {}, "DBD6", "Rent for Free", {.gun = "?", .gunMinutes = 180}},
    {10, 0, {}, "DBDS0", "Collect", {.medKits = 10}},
    {10, 1, {}, "DBDS1", "Collect", {.cash = 13000, .gold = 1300}},
    {10, 2, {}, "DBDS2", "Collect", {.grenades = 5}},
    {10, 3, {}, "DBDS3", "Rent for Free", {.gun = "SpecialTwinBarrel", .gunMinutes = 1440}},
    {10, 4, {}, "DBDS4", "Collect", {.cash = 14000, .gold = 1400}},
    {10, 5, {}, "DBDS5", "Collect", {.remoteCharges = 10}},
    {10, 6, false, "DBDS6", "Activate Now", {.xp150Minutes = 1440}},
    {10, 6, true, "DBDS6OR", "Collect", {.medKits = 15}},
    {10, 7, {}, "DBDS7", "Collect", {.cash = 15000, .gold = 1500}},
    {10, 8, false, "DBDS8OR", "Activate Now", {.propackMinutes = 240}},
    {10, 8, true, "DBDS8", "Collect", {.medKits = 10}},
    {10, 9, {}, "DBDS9", "Upgrade Now", {.freeUpgrades = 1}},
};

}  // namespace

TEST_F(DailyBonus, EachDayOfBothCyclesPaysWhatItShouldOnItsButtonAndKeepsItAcrossARestart) {
    // Each run below builds its own menu, and a Menu takes over the shared hub Instance, so the
    // fixture's one is dropped first.
    menu.reset();
    for (const Case& row : kCases) {
        const Case::Pay& c = row.pay;
        for (const bool held : {false, true}) {
            // A row that names a flag state runs in that state alone; a row without one passes
            // here twice. Day 3 has two rows with different rewards, so each runs once.
            if (row.held && *row.held != held) continue;
            SCOPED_TRACE(testing::Message()
                         << row.cycle << "-day cycle, day " << row.day << (held ? ", flags held" : ""));
            // A folder per run keeps one day's payout out of the next day's record.
            TempFolder own;
            auto m = std::make_unique<Menu>(own.Path(), kToday);
            foundation::GameData& g = m->Data();
            g.SetDayCount(row.day);
            g.SetDbMaxDayCount(row.cycle);
            // Yesterday's date makes today's gift claimable.
            g.SetLastGiftDateTime(kToday.AddDays(-1));
            g.SetDefualtDiamond(1);
            g.playerProfile.hasPropackOwned = held;
            g.SetXpBoosterOwned(held ? 1 : 0);
            // Non-zero starting balances show that a reward is added to what the player has and
            // does not replace it. The test makes no save call of its own, so what the rebuilt
            // menu reads later was written by the game.
            g.SetCash(100);
            g.SetGold(10);
            // Read as a baseline, so the checks hold whatever number of items a new record starts
            // with.
            const int medKits = g.MedKit(), freeUpgrades = g.FreeGunUpgrade();
            const int remote = frontend::MainMenuManager::OwnedAmmoOf("RemoteC4");
            const int grenades = frontend::MainMenuManager::OwnedAmmoOf("FragGrenade");
            m->Open();
            // In the 20-day cycle the player presses the day's button. In the 10-day cycle Open
            // has already made the claim, so the popup is up by now.
            if (row.cycle == 20) {
                EXPECT_TRUE(m->panel->ActiveSelf()) << "the first cycle waits for the player's claim";
                m->days[row.day]->OnClickGetGift();
            }
            EXPECT_FALSE(m->panel->ActiveSelf());
            ASSERT_TRUE(m->PopupOpen());
            engine::Localization& texts = m->phone.device.Texts();
            EXPECT_EQ(m->reward->rewardText->text, texts.Get(row.term));
            EXPECT_EQ(m->reward->buttonText->text, texts.Get(row.button));
            EXPECT_EQ(g.Cash(), 100) << "nothing is paid before the popup's button";
            m->reward->OnCollectButtonClicked();
            EXPECT_FALSE(m->PopupOpen());

            std::string gun = c.gun;
            // The draw has two outcomes, told apart by the slot they fill: the SVU is a primary
            // weapon and the Magnum a secondary one. If neither was given, the name falls to the
            // Magnum and the checks below fail. This must be read now, because g dies with the
            // menu.
            if (gun == "?") {
                gun = g.equipedPrimaryGunName == "SpecialTsKIBS00SVU" ? "SpecialTsKIBS00SVU" : "Special357Magnum";
            }
            m.reset();
            m = std::make_unique<Menu>(own.Path(), kToday);
            foundation::GameData& saved = m->Data();
            // For day 2 the saved balances must be 100 + 5000 = 5100 cash and 10 + 500 = 510 gold.
            EXPECT_EQ(saved.Cash(), 100 + c.cash);
            EXPECT_EQ(saved.Gold(), 10 + c.gold);
            EXPECT_EQ(saved.MedKit(), medKits + c.medKits);
            EXPECT_EQ(saved.FreeGunUpgrade(), freeUpgrades + c.freeUpgrades);
            EXPECT_EQ(frontend::MainMenuManager::OwnedAmmoOf("RemoteC4"), remote + c.remoteCharges);
            EXPECT_EQ(frontend::MainMenuManager::OwnedAmmoOf("FragGrenade"), grenades + c.grenades);
            // The boosts run from the claim for the day's minutes.
            EXPECT_EQ(saved.playerProfile.hasProPackActivated, c.propackMinutes > 0);
            if (c.propackMinutes > 0) {
                // LastPropackTime holds the end of the boost, not its start. Day 3 claimed at noon
                // ends at 12:30, so the difference is 30 minutes.
                EXPECT_EQ((saved.LastPropackTime - kToday).TotalMinutes(), c.propackMinutes);
            }
            EXPECT_EQ(saved.playerProfile.hasXp150BoostActivated, c.xp150Minutes > 0);
            EXPECT_EQ(saved.playerProfile.hasXp200BoostActivated, c.xp200Minutes > 0);
            if (c.xp150Minutes + c.xp200Minutes > 0) {
                // Both XP boosts share one end time, and a row sets at most one of them, so the
                // sum is the length of the active one: day 15 gives 0 + 1440, noon of the next
                // day.
                EXPECT_EQ((saved.LastXpandCashBonusTime - kToday).TotalMinutes(), c.xp150Minutes + c.xp200Minutes);
            }
            if (gun.empty()) {
                EXPECT_TRUE(saved.RentgunsList.customList.empty());
                continue;
            }
            // A rented weapon stands in both lists, unlocked for use and marked as rented. The
            // first day's permanent weapon is in the unlocked list alone.
            EXPECT_TRUE(saved.Unlockgun.Contains(gun) && saved.RentgunsList.Contains(gun)) << gun;
            const bool secondary = gun == "Special357Magnum";
            EXPECT_EQ(secondary ? saved.equipedSecondaryGunName : saved.equipedPrimaryGunName, gun);
            const auto expiry = TimerConnection::UnlockTimeOf(gun);
            // Guards the dereference below. A failed ASSERT leaves the whole test function, so the
            // remaining rows would not run.
            ASSERT_TRUE(expiry);
            EXPECT_EQ((*expiry - kToday).TotalMinutes(), c.gunMinutes);
        }
    }
}

TEST_F(DailyBonus, TheRecommendedWeaponDayGivesTheWeaponOfTheNextLevel) {
    Record(6, 20, kToday.AddDays(-1));
    // Created after Record, which rebuilds the menu. The table test has no such component, and
    // there the same day gives one of the two special weapons.
    engine::SceneObject::Create("Recommend").AddComponent<frontend::MainMenuRecommendItem>();
    // The next level is 5, and in the catalogue that leads to "Vector" alone.
    menu->Data().SetLevel(4);
    menu->Open();
    menu->days[6]->OnClickGetGift();
    menu->reward->OnCollectButtonClicked();
    EXPECT_TRUE(menu->Data().RentgunsList.Contains("Vector"));
    EXPECT_EQ(menu->Data().equipedPrimaryGunName, "Vector");
}

TEST_F(DailyBonus, WhetherTodaysGiftMayBeClaimedComparesDayAndMonthOnly) {
    struct When {
        const char* name;
        // The empty default stands for a record that has never claimed.
        engine::DateTime lastGift;
        bool claimable;
    };
    const When cases[] = {
        {"a new player", engine::DateTime(), true},
        {"claimed yesterday", kToday.AddDays(-1), true},
        {"last claimed a week ago", kToday.AddDays(-7), true},
        {"claimed earlier today", kToday.AddHours(-3), false},
        {"claimed on this day a year ago", kToday.AddYears(-1), false},
    };
    for (const When& w : cases) {
        SCOPED_TRACE(w.name);
        // Saves day 4 again and rebuilds the menu for each case, so a claim made in one case does
        // not carry into the next.
        Record(4, 20, w.lastGift);
        menu->Open();
        EXPECT_EQ(menu->controller->CanUserGetGift, w.claimable);
        EXPECT_EQ(menu->panel->ActiveSelf(), w.claimable);
        // Pressed in the refused cases too, where it must open no popup and leave the count at 4.
        menu->days[4]->OnClickGetGift();
        EXPECT_EQ(menu->PopupOpen(), w.claimable);
        // A week's absence still moves the count from 4 to 5, and not back to the start. The case
        // from a year ago is refused because 10 March matches 10 March and the year is not
        // compared.
        EXPECT_EQ(menu->Data().DayCount(), w.claimable ? 5 : 4) << "missed days lose nothing of the count";
    }
}

TEST_F(DailyBonus, ARecordThatNeverClaimedMayClaimOnNewYearsDayToo) {
    // The empty date-time that a record without a claim holds falls on the 1st of January.
    Record(0, 20, engine::DateTime());
    // Record always comes back at kToday, so a second restart moves the clock. By day and month
    // alone, 1 January would match the empty date and pass for a gift already taken; a record
    // without a claim has to be let through.
    Restart(engine::DateTime(2027, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    menu->Open();
    EXPECT_TRUE(menu->controller->CanUserGetGift);
    EXPECT_TRUE(menu->panel->ActiveSelf());
    menu->days[0]->OnClickGetGift();
    // The claim counts although the first-day popup's Ok button was never pressed.
    EXPECT_EQ(menu->Data().DayCount(), 1) << "the first day is claimed";
}

TEST_F(DailyBonus, ADoublePressAndASecondClaimOnTheSameDayPayOnce) {
    Record(2, 20, kToday.AddDays(-1));
    menu->Open();
    DailyGiftItem* today = menu->days[2];
    today->OnClickGetGift();
    // Pressed while the popup of the first press is still open; the day must not be counted again.
    today->OnClickGetGift();
    menu->reward->OnCollectButtonClicked();
    menu->reward->OnCollectButtonClicked();
    // Calls the controller directly, past the day button, so the same-day refusal has to hold
    // there as well.
    menu->controller->GetGift();
    EXPECT_FALSE(menu->PopupOpen());
    // The record starts with no cash, so 5000 is exactly one payment of day 2. A second would show
    // 10000.
    EXPECT_EQ(menu->Data().Cash(), 5000);
    EXPECT_EQ(menu->Data().DayCount(), 3);
    // The count already stands at 3, so this is the next button in turn; today's date is what
    // holds it back.
    menu->days[3]->OnClickGetGift();
    EXPECT_FALSE(menu->PopupOpen()) << "tomorrow's day cannot be taken today";

    // 18:00 on the same date: a restart and six hours do not open the next gift.
    Restart(kToday.AddHours(6));
    menu->Open();
    EXPECT_FALSE(menu->controller->CanUserGetGift);
    EXPECT_FALSE(menu->panel->ActiveSelf());
    EXPECT_EQ(menu->Data().Cash(), 5000);
    EXPECT_EQ(menu->Data().DayCount(), 3);

    Restart(kToday.AddDays(1));
    menu->Open();
    menu->days[3]->OnClickGetGift();
    // A new date opens day 3, and without the pro pack owned its popup offers the boost and not
    // the med kits.
    EXPECT_EQ(menu->reward->rewardText->text, menu->phone.device.Texts().Get("DBD3OR"));
}

TEST_F(DailyBonus, AClaimIsCountedBeforeItsPopupAndAPopupClosedOtherwiseGrantsNothing) {
    Record(8, 20, kToday.AddDays(-1));
    menu->Open();
    menu->days[8]->OnClickGetGift();
    ASSERT_TRUE(menu->PopupOpen());
    menu->reward->Object().SetActive(false);  // the menu left without the popup's button
    // The collect call has to check that the popup is still open, or it would pay day 8's 8000
    // cash here.
    menu->reward->OnCollectButtonClicked();
    EXPECT_EQ(menu->Data().Cash(), 0);
    Restart();
    // The count of 9 and today's date were saved at the claim, before any payment. A player who
    // leaves the popup without its button therefore uses up the day and loses the reward.
    EXPECT_EQ(menu->Data().DayCount(), 9);
    EXPECT_EQ(menu->Data().LastGiftDateTime().Day(), kToday.Day());
    menu->Open();
    EXPECT_FALSE(menu->controller->CanUserGetGift);
}

TEST_F(DailyBonus, TheLastDayOfTheFirstCycleStartsTenDayCyclesClaimedAsTheMenuOpens) {
    Record(19, 20, kToday.AddDays(-1));
    menu->Open();
    menu->days[19]->OnClickGetGift();
    menu->reward->OnCollectButtonClicked();
    // Claiming day 19 changes the cycle length to 10 and sends the count to 0, so the next opening
    // runs the other schedule.
    EXPECT_EQ(menu->Data().DbMaxDayCount(), 10);
    EXPECT_EQ(menu->Data().DayCount(), 0);

    Restart(kToday.AddDays(1));
    menu->Open();
    EXPECT_FALSE(menu->panel->ActiveSelf()) << "a 10-day cycle shows only its popup";
    ASSERT_TRUE(menu->PopupOpen());
    EXPECT_EQ(menu->reward->rewardText->text, menu->phone.device.Texts().Get("DBDS0"));
    // Opening the menu was itself the claim, so the count has moved to 1 before the button is
    // pressed.
    EXPECT_EQ(menu->Data().DayCount(), 1);
    // Taken while the popup is still open, so the 10 med kits can only come from the button.
    const int medKits = menu->Data().MedKit();
    menu->reward->OnCollectButtonClicked();
    EXPECT_EQ(menu->Data().MedKit(), medKits + 10);

    // Day 9 of a later cycle starts the next 10-day cycle.
    Record(9, 10, kToday.AddDays(-1));
    menu->Open();
    EXPECT_EQ(menu->Data().DayCount(), 0);
    EXPECT_EQ(menu->Data().DbMaxDayCount(), 10);
}

TEST_F(DailyBonus, TheDaysShowCollectedTodayAndLockedLooks) {
    Record(3, 20, kToday.AddDays(-1));
    menu->Open();
    auto shown = [](const engine::Ref<engine::SceneObject>& overlay) { return overlay->ActiveSelf(); };
    for (int day = 0; day < 20; ++day) {
        SCOPED_TRACE(day);
        // With the count at 3, days 0 to 2 look collected, day 3 has neither overlay, and days 4
        // to 19 look locked.
        EXPECT_EQ(shown(menu->days[day]->GiftedPanel), day < 3);
        EXPECT_EQ(shown(menu->days[day]->LockedPanel), day > 3);
    }
    menu->controller->LockInActiveGifts = false;
    // The switch is read when the looks are drawn, so SetInfos has to run before the locks
    // disappear.
    menu->controller->SetInfos();
    for (int day = 4; day < 20; ++day) EXPECT_FALSE(shown(menu->days[day]->LockedPanel)) << day;
    // Clears the collected look of day 0 even though the record is on day 3.
    menu->controller->TutorialSetStatus();
    EXPECT_FALSE(shown(menu->days[0]->GiftedPanel));
}

TEST_F(DailyBonus, AStripCreatedPastTheCycleGoesBackToDayZero) {
    // A count of 25 lies outside a 20-day cycle and has no button. Opening must bring it back into
    // range before a day is looked up by it.
    Record(25, 20, kToday.AddDays(-1));
    menu->Open();
    EXPECT_EQ(menu->Data().DayCount(), 0);
    EXPECT_EQ(menu->controller->MotuButtonObject->Name(), "0");
}

TEST_F(DailyBonus, AnOlderRecordPastDayOneGetsTheFirstDaysDiamondsOnce) {
    foundation::GameData& g = menu->Data();
    g.SetDayCount(5);
    g.SetLastGiftDateTime(kToday.AddDays(-1));
    g.SetDiamond(3);
    // Saved by hand and not through Record, because Record would set this mark to 1 and suppress
    // the grant under test.
    g.SetDefualtDiamond(0);
    menu->phone.owner->SaveDataProcess(false);
    Restart();
    menu->panel->SetActive(true);
    // Hiding and showing the panel again within one session must not pay twice: 3 + 10 stays 13.
    // The schedule is not started here, so the grant comes from the panel being shown.
    menu->panel->SetActive(false);
    menu->panel->SetActive(true);
    EXPECT_EQ(menu->Data().Diamond(), 13);
    Restart();
    menu->panel->SetActive(true);
    // The mark was saved along with the diamonds, so a restart does not bring the grant back.
    EXPECT_EQ(menu->Data().Diamond(), 13);
}

TEST_F(DailyBonus, TheFirstDayRevealsItsRewardsAndItsOkButtonGivesThemOnce) {
    menu->Open();
    menu->days[0]->OnClickGetGift();
    EXPECT_FALSE(menu->PopupOpen());
    ASSERT_TRUE(menu->first->Object().ActiveSelf());
    EXPECT_FALSE(menu->first->m4carbineText->Object().ActiveSelf());
    EXPECT_FALSE(menu->first->okbutton->Object().ActiveSelf());
    // After one second the weapon line is up but not the pro pack. By the third second the cash
    // and gold line has appeared, and by the fourth the diamonds and the Ok button, so the player
    // cannot confirm before the last reward is shown.
    menu->Run(1);
    EXPECT_TRUE(menu->first->m4carbineText->Object().ActiveSelf());
    EXPECT_FALSE(menu->first->propackText->Object().ActiveSelf());
    menu->Run(2);
    EXPECT_TRUE(menu->first->cashgoldText->Object().ActiveSelf());
    EXPECT_FALSE(menu->first->okbutton->Object().ActiveSelf());
    menu->Run(1);
    EXPECT_TRUE(menu->first->diamondText->Object().ActiveSelf());
    EXPECT_TRUE(menu->first->okbutton->Object().ActiveSelf());

    foundation::GameData& g = menu->Data();
    const int cash = g.Cash(), gold = g.Gold(), diamonds = g.Diamond();
    // The reveal has let time run, so the pro pack's hour is measured from this moment and not
    // from kToday.
    const engine::DateTime pressed = menu->Now();
    menu->first->OnOkButtonClick();
    // The second press must add nothing: the checks after the restart expect one payment of 1000
    // cash, 100 gold and 10 diamonds.
    menu->first->OnOkButtonClick();
    EXPECT_FALSE(menu->first->Object().ActiveSelf());
    EXPECT_EQ(menu->phone.device.Prefs().GetInt("NewTutorial", 0), 1) << "the first-run weapon tour is due";
    Restart();
    foundation::GameData& saved = menu->Data();
    EXPECT_EQ(saved.Cash(), cash + 1000);
    EXPECT_EQ(saved.Gold(), gold + 100);
    EXPECT_EQ(saved.Diamond(), diamonds + 10);
    EXPECT_EQ(saved.DefualtDiamond(), 1);
    EXPECT_TRUE(saved.Unlockgun.Contains("MK18"));
    EXPECT_FALSE(saved.RentgunsList.Contains("MK18")) << "owned for good";
    // No expiry is stored, which is what separates this weapon from the rented ones.
    EXPECT_FALSE(TimerConnection::UnlockTimeOf("MK18"));
    EXPECT_EQ(saved.equipedPrimaryGunName, "MK18");
    EXPECT_EQ(saved.DayCount(), 1);
    EXPECT_TRUE(saved.playerProfile.hasProPackActivated) << "an hour of pro pack";
    EXPECT_EQ((saved.LastPropackTime - pressed).TotalMinutes(), 60);
}

TEST_F(DailyBonus, TheFirstDayPopupHiddenEarlyRevealsNothingLater) {
    menu->Open();
    menu->days[0]->OnClickGetGift();
    menu->Run(1);
    // Hidden after the first line has appeared, with the rest of the reveal still to come.
    menu->first->Object().SetActive(false);
    // Makes five seconds in total, past the fourth, when the diamonds would have appeared. Hiding
    // the popup must have stopped the sequence.
    menu->Run(4);
    EXPECT_FALSE(menu->first->diamondText->Object().ActiveSelf());
}

TEST_F(DailyBonus, TheDaysOfABoostHeldForGoodShowTheirOtherRewardAsThePanelShows) {
    struct Look {
        const char* flags;
        bool propack, xp;
        const char *day4, *day8, *day13, *day19;
    };
    const Look looks[] = {
        {"none", false, false, "Pro-Pack", "EXP Booster Pack", "Pro-Pack", "Pro-Pack"},
        {"pro pack", true, false, "Med-Kit", "EXP Booster Pack", "RemoterC4", "Special TsKIB S00 SVU"},
        {"XP booster", false, true, "Pro-Pack", "Med-Kit", "Pro-Pack", "Pro-Pack"},
    };
    DailyGiftController& c = *menu->controller;
    auto shown = [](const engine::Ref<engine::Image>& image) { return image->Object().ActiveSelf(); };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.flags);
        menu->Data().playerProfile.hasPropackOwned = look.propack;
        menu->Data().SetXpBoosterOwned(look.xp ? 1 : 0);
        // The looks are worked out as the panel shows, and the previous round left it open. It has
        // to be hidden first, or showing it would change nothing and the old look would remain.
        menu->panel->SetActive(false);
        menu->panel->SetActive(true);
        EXPECT_EQ(c.day4->text, look.day4);
        EXPECT_EQ(c.day8->text, look.day8);
        EXPECT_EQ(c.day13->text, look.day13);
        EXPECT_EQ(c.day19->text, look.day19);
        // Days 4, 13 and 19 follow the pro pack flag and day 8 the XP booster. Each round also
        // checks that exactly one of a day's two pictures is visible.
        for (const auto* image : {&c.day4M, &c.day13R, &c.day19G}) EXPECT_EQ(shown(*image), look.propack);
        for (const auto* image : {&c.day4P, &c.day13P, &c.day19P}) EXPECT_EQ(shown(*image), !look.propack);
        EXPECT_EQ(shown(c.day8M), look.xp);
        EXPECT_EQ(shown(c.day8EB), !look.xp);
    }
}

}  // namespace daily_bonus_test
