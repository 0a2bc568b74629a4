/*
 * Drives the weapon upgrade flow on a hand-built screen and checks gold, levels, timers, widgets
 * and events after button presses. A press goes to the weapon screen. A timed step is then kept as
 * an end time in the profile, and the keeper completes it in a later frame, while an immediate or
 * free step completes within the press. Time moves only through the two helpers for frames and for
 * the calendar, so exact end times can be compared. Building a second Shop on the same profile
 * stands for a restart, and the old one must be gone first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/temp_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/store_popups.h"
#include "game/economy/timer_connection.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/foundation/ui/sprite_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/start_up_scene.h"

namespace weapon_upgrade_test {

using namespace economy;
using progresstest::Phone;

namespace {

// killTime is the same for each step, so between steps only the clip size and the fire rate change
// the weapon.
foundation::WeaponUpgradeParameters Step(int price, int minutes, int clip, float fireRate) {
    foundation::WeaponUpgradeParameters p;
    p.price = price;
    p.minutes = minutes;
    p.clipsize = clip;
    p.fireRate = fireRate;
    p.killTime = 6;
    return p;
}

/// "AKM": a 30-minute step for 100 gold, an immediate one for 200, a 30-minute one for 300.
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    // A stored level is an index into weaponUpgradeParameters: level 0 has the 100 gold step done
    // (clip 32), level 2 the last one (clip 40). The default parameters are not in that list and
    // belong to a weapon without a stored level.
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    foundation::WeaponUpgradeData akm;
    akm.name = "AKM";
    akm.weaponId = 7;
    akm.defaultParameters = Step(0, 0, 30, 100);
    akm.weaponUpgradeParameters = {Step(100, 30, 32, 110), Step(200, 0, 35, 120), Step(300, 30, 40, 130)};
    holder->weaponUpgradeDataList.push_back(akm);
    return holder;
}

// Makes a new object on each call, even for a name used before, and returns a plain pointer that
// the caller must not delete. Without a parent the object stays at the root, so hiding the screen
// does not hide it.
template <class T>
T* Widget(const char* name, engine::SceneObject* parent = nullptr) {
    auto& object = engine::SceneObject::Create(name);
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    return &object.AddComponent<T>();
}

/// The weapon screen with its upgrade widgets and result popup, the hub with the gold popup and
/// the keeper of running steps, on a profile that a second Shop opens again as a restart.
struct Shop {
    explicit Shop(const std::filesystem::path& profile) : phone(profile) {
        auto catalogue = Catalogue();
        // Registered before InitWeaponData runs further down. The lambda holds the shared pointer,
        // so each load hands out the same catalogue.
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue] { return catalogue; });
        Widget<foundation::SpriteManager>("Sprites");
        auto& hubObject = engine::SceneObject::Create("Hub");
        hubObject.SetActive(false);
        hub = &hubObject.AddComponent<frontend::MainMenuManager>();
        // Set by hand to the hub of this Shop; a Shop built later replaces it with its own.
        frontend::MainMenuManager::Instance = hub;
        auto& popupObject = engine::SceneObject::Create("NotEnoughGoldPopup");
        popupObject.SetActive(false);
        hub->notEnoughGoldPopup = &popupObject.AddComponent<NotEnoughGoldPopup>();

        auto& screenObject = engine::SceneObject::Create("Weapons");
        screen = &screenObject.AddComponent<GunSelectScripts>();
        hub->gunSelectScript = screen;
        // The five buttons share one object name, so only the screen's fields tell them apart.
        for (auto* button : {&screen->upgradeButton, &screen->freeUpgradeButton, &screen->equipButton,
                             &screen->buyButton, &screen->rentButton})
            *button = Widget<engine::Button>("Button");
        screen->upgradeTimerCircle = Widget<engine::Image>("Ring");
        // The skip button, the instant delivery button and the time text are children of the ring,
        // so switching the ring off hides all three. Tests that ask whether skip10Min is shown
        // rely on this.
        engine::SceneObject* ring = &screen->upgradeTimerCircle->Object();
        screen->skip10Min = Widget<engine::Button>("Skip", ring);
        screen->instantDelivery = Widget<engine::Button>("Instant", ring);
        screen->upgradeTimer = Widget<engine::Text>("Time", ring);
        ring->SetActive(false);
        for (auto* text : {&screen->gunUpgradePrice, &screen->freeUpgradeValue, &screen->instantDeliveryPrice})
            *text = Widget<engine::Text>("Text");
        screen->checkUpgradeTimer = &screenObject.AddComponent<CheckUpgradeTimer>();
        screen->gunUpgradePopup = &BuildPopup(screenObject);
        screen->InitWeaponData();
        // gunClassInfo runs parallel to gunWeaponUpgraders by position, so it is sized from that
        // table, after InitWeaponData. AKM gets a class of its own, which shows that the popup
        // looks up the right position.
        screen->gunClassInfo.assign(screen->gunWeaponUpgraders->Count(), "Pistol");
        screen->gunClassInfo[screen->gunWeaponUpgraders->Position("AKM")] = "Assault Rifle";
        hub->weaponUpgraderDictionary = screen->gunWeaponUpgraders;
        // Both handlers capture this, so a Shop must stay at its address while the screen can
        // raise events. The fixture therefore holds it through a unique_ptr.
        screen->upgradeWeapon.Add([this](const std::string& name) { events.push_back("upgradeWeapon " + name); });
        screen->gunUpgraded.Add([this](const std::string& name, int level) {
            events.push_back("gunUpgraded " + name + " " + std::to_string(level));
        });
        // The keeper sits on a root object of its own, so it goes on working when a test hides the
        // weapon screen.
        keeper = Widget<TimerUpgrader>("TimerUpgrader");
    }

    // Builds the popup as a root below the screen with a panel that carries the widgets. The root
    // is switched off before the popup component is added, so the popup starts closed, and its own
    // active flag tells later whether it was opened.
    GunUpgradePopup& BuildPopup(engine::SceneObject& screenObject) {
        auto& root = engine::SceneObject::Create("GunUpgradePopup");
        root.GetTransform().SetParent(&screenObject.GetTransform(), false);
        auto& panel = engine::SceneObject::Create("Panel");
        panel.GetTransform().SetParent(&root.GetTransform(), false);
        root.SetActive(false);
        auto& popup = root.AddComponent<GunUpgradePopup>();
        popup.circleImage = Widget<engine::Image>("Circle", &panel);
        popup.gunImage = Widget<engine::Image>("Gun", &panel);
        popup.equipedButton = Widget<engine::Button>("Equip", &panel);
        for (auto* bar : {&popup.powerSlider, &popup.clipSlider, &popup.firerateSlider, &popup.reloadSlider})
            *bar = Widget<engine::Slider>("Bar", &panel);
        for (auto* text : {&popup.gunNameText, &popup.gunUpgradeLevelText, &popup.gunClassText})
            *text = Widget<engine::Text>("Text", &panel);
        return popup;
    }

    foundation::GameData& Data() { return phone.Data(); }
    // Without this entry a press on the upgrade button leaves the gold alone, as the Remington
    // case checks.
    void Own(const std::string& name) { Data().Unlockgun.Add(name, true); }
    void ShowWeapon(const std::string& name) {
        screen->OnPrimaryWeaponButtonClicked();
        screen->GunSelectButton(name);
    }
    // Gives -1 for a weapon without an entry, so the first completed step reads as a change from
    // -1 to 0. Contains is asked before the subscript is used.
    int Level(const std::string& name) { return Data().upgradeLevel.Contains(name) ? Data().upgradeLevel[name] : -1; }
    std::optional<engine::DateTime> End(const std::string& name) { return TimerUpgrader::UnlockTimeOf(name); }
    // Takes the parents into account, so a widget in a hidden ring or screen counts as not shown.
    // GoldPopupOpen reads only the popup's own flag instead, whatever its parents do.
    bool Shown(const engine::Behaviour* widget) const { return widget->Object().ActiveInHierarchy(); }
    bool GoldPopupOpen() const { return hub->notEnoughGoldPopup->Object().ActiveSelf(); }
    /// Game time at 20 frames a second.
    void Run(float seconds) {
        // The float sum rounds, so the last frame may end slightly past the requested time.
        for (float t = 0; t < seconds; t += 0.05f) phone.device.Step(0.05f);
    }
    /// The calendar moved on while the game stood still, as while it is closed.
    void Skip(double minutes) { phone.device.Time().Skip(minutes * 60); }

    // Declared first, so it exists before the constructor body uses its device, and it is
    // destroyed after the other members.
    Phone phone;
    frontend::MainMenuManager* hub = nullptr;
    GunSelectScripts* screen = nullptr;
    TimerUpgrader* keeper = nullptr;
    std::vector<std::string> events;
};

class WeaponUpgrades : public testing::Test {
protected:
    // Declared before the shop, so the folder is there when the Shop opens it and is removed only
    // after the Shop is gone.
    TempFolder profile;
    std::unique_ptr<Shop> shop = std::make_unique<Shop>(profile.Path());
    void Restart() {
        // The old Shop is destroyed first. A plain assignment would build the new one while the
        // old one still had the same profile open.
        shop.reset();
        shop = std::make_unique<Shop>(profile.Path());
    }
};

}  // namespace

TEST_F(WeaponUpgrades, AFreeUpgradeCompletesATimedStepAtOnceWithoutGold) {
    Shop& s = *shop;
    s.Own("AKM");
    // The first step would normally take 30 minutes and 100 gold; the one free upgrade replaces
    // both.
    s.Data().SetFreeGunUpgrade(1);
    s.Data().SetGold(500);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();
    EXPECT_EQ(s.Level("AKM"), 0);
    EXPECT_EQ(s.Data().Gold(), 500);
    EXPECT_EQ(s.Data().FreeGunUpgrade(), 0);
    EXPECT_FALSE(s.End("AKM")) << "no step is left running";
    // This label has a leading space before the number, while instantDeliveryPrice has none.
    EXPECT_EQ(s.screen->gunUpgradePrice->text, " 200") << "the next step's gold price";
    EXPECT_TRUE(s.Shown(s.screen->upgradeButton.Get()));
    EXPECT_FALSE(s.Shown(s.screen->freeUpgradeButton.Get()));
    EXPECT_EQ(s.events, (std::vector<std::string>{"upgradeWeapon AKM", "gunUpgraded AKM 0"}));
}

TEST_F(WeaponUpgrades, WithoutEnoughGoldTheGoldPopupOpensAndNothingChanges) {
    Shop& s = *shop;
    s.Own("AKM");
    // One gold short of the price of 100.
    s.Data().SetGold(99);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();
    EXPECT_TRUE(s.GoldPopupOpen());
    EXPECT_EQ(s.Data().Gold(), 99);
    EXPECT_EQ(s.Level("AKM"), -1);
    EXPECT_FALSE(s.End("AKM"));
    EXPECT_TRUE(s.events.empty());

    s.hub->notEnoughGoldPopup->Object().SetActive(false);
    // Enough gold for any step in the catalogue, so a lack of gold cannot be what keeps the amount
    // unchanged.
    s.Data().SetGold(1000);
    s.ShowWeapon("Remington");
    s.screen->OnUpgradeButtonPressed();
    EXPECT_EQ(s.Data().Gold(), 1000) << "a weapon not owned is not upgraded";
}

TEST_F(WeaponUpgrades, ATimedStepIsPaidOnceShowsItsCountdownAndCompletesOnTime) {
    Shop& s = *shop;
    s.Own("AKM");
    // Covers two payments of 100, so a second charge would show: 150 is left after one, 50 after
    // two.
    s.Data().SetGold(250);
    s.ShowWeapon("AKM");
    // No frame runs and no time is skipped between this reading and the press, so the end can be
    // compared for exact equality.
    const engine::DateTime start = frontend::InternetTime::CurrentUtcTime();
    s.screen->OnUpgradeButtonPressed();
    s.screen->OnUpgradeButtonPressed();  // the second press of a double tap
    EXPECT_EQ(s.Data().Gold(), 150);
    ASSERT_TRUE(s.End("AKM"));
    EXPECT_EQ(*s.End("AKM") - start, engine::TimeSpan::FromMinutes(30));
    EXPECT_TRUE(s.Shown(s.screen->upgradeTimerCircle.Get()));
    EXPECT_TRUE(s.Shown(s.screen->skip10Min.Get()));
    EXPECT_FALSE(s.Shown(s.screen->upgradeButton.Get()));
    EXPECT_EQ(s.screen->instantDeliveryPrice->text, "100");
    s.Run(0.5f);
    EXPECT_EQ(s.screen->upgradeTimer->text, "29:59");
    // The tolerance of 0.001 is 1.8 seconds of the 1800, so this only checks that the ring is
    // still almost full.
    EXPECT_NEAR(s.screen->upgradeTimerCircle->fillAmount, 1799.9f / 1800, 0.001f);

    // 29 minutes plus 0.5 and 1.1 seconds of frames make 1741.6 of 1800 seconds, which leaves 58.4
    // and reads 00:58.
    s.Skip(29);
    s.Run(1.1f);
    EXPECT_EQ(s.Level("AKM"), -1);
    EXPECT_EQ(s.screen->upgradeTimer->text, "00:58");
    s.Skip(1);
    // The end has already passed by the calendar; these frames let the keeper notice it.
    s.Run(2);
    EXPECT_EQ(s.Level("AKM"), 0);
    EXPECT_FALSE(s.End("AKM"));
    EXPECT_FALSE(s.Shown(s.screen->upgradeTimerCircle.Get()));
    EXPECT_TRUE(s.Shown(s.screen->upgradeButton.Get()));
    EXPECT_EQ(s.Data().Gold(), 150);
    EXPECT_EQ(s.events, (std::vector<std::string>{"upgradeWeapon AKM", "gunUpgraded AKM 0"}));
}

TEST_F(WeaponUpgrades, AStepThatEndedWhileTheGameWasClosedCompletesAtTheNextStart) {
    shop->Own("AKM");
    shop->Data().SetGold(100);
    shop->ShowWeapon("AKM");
    shop->screen->OnUpgradeButtonPressed();
    ASSERT_TRUE(shop->End("AKM"));
    Restart();
    // Read through the new Shop, so the amount comes from the profile: 100 minus the price of 100.
    EXPECT_EQ(shop->Data().Gold(), 0) << "the payment was kept";
    shop->Run(1);
    EXPECT_TRUE(shop->End("AKM")) << "not over yet: it keeps running";
    shop->Skip(31);
    Restart();
    // Moves the calendar of the new Shop's phone as well, by more than the 30 minutes the step
    // takes.
    shop->Skip(31);
    shop->Run(1);
    EXPECT_EQ(shop->Level("AKM"), 0) << "completed although the screen shows nothing";
    EXPECT_FALSE(shop->End("AKM"));
    // This list began empty with the latest Shop, so both events belong to the completion and not
    // to the press that started the step.
    EXPECT_EQ(shop->events, (std::vector<std::string>{"upgradeWeapon AKM", "gunUpgraded AKM 0"}));
    Restart();
    EXPECT_EQ(shop->Level("AKM"), 0);
}

TEST_F(WeaponUpgrades, TwoVideoSkipsMoveTheEndTwentyMinutesEarlier) {
    Shop& s = *shop;
    s.Own("AKM");
    s.Data().SetGold(100);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();
    const engine::DateTime end = *s.End("AKM");
    s.screen->OnSkip10MinuteButtonPressed();
    EXPECT_EQ(*s.End("AKM"), end) << "no video, no skip";
    // Called directly on the keeper in place of a watched video. Each call takes off 10 minutes,
    // so two leave 10 of the 30.
    s.keeper->MinusTimeFromUpgradeTimer("AKM");
    s.keeper->MinusTimeFromUpgradeTimer("AKM");
    EXPECT_EQ(end - *s.End("AKM"), engine::TimeSpan::FromMinutes(20));
    s.Skip(10);
    // The skip before this only reaches the end; the frames go past it and let the step complete.
    s.Run(1.5f);
    EXPECT_EQ(s.Level("AKM"), 0);
    s.keeper->MinusTimeFromUpgradeTimer("AKM");
    EXPECT_FALSE(s.End("AKM")) << "a skip after the end stores nothing";
}

TEST_F(WeaponUpgrades, InstantDeliveryChargesThePriceAgainAndCompletesWithinASecondAndAHalf) {
    Shop& s = *shop;
    s.Own("AKM");
    s.Data().SetGold(150);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();
    s.screen->OnInstantDeliveryButtonPressed();
    EXPECT_TRUE(s.GoldPopupOpen()) << "50 gold does not pay 100";
    EXPECT_EQ(s.Data().Gold(), 50);
    s.hub->notEnoughGoldPopup->Object().SetActive(false);

    // Again enough for two charges: one leaves 130, a second would leave 30.
    s.Data().SetGold(230);
    s.screen->OnInstantDeliveryButtonPressed();
    s.screen->OnInstantDeliveryButtonPressed();
    EXPECT_EQ(s.Data().Gold(), 130);
    // The ring goes away with the press, but the step is still stored with an end in the past. The
    // level changes only when the keeper finds that end.
    EXPECT_FALSE(s.Shown(s.screen->upgradeTimerCircle.Get()));
    ASSERT_TRUE(s.End("AKM"));
    EXPECT_LT(*s.End("AKM"), frontend::InternetTime::CurrentUtcTime());
    s.Run(1.5f);
    EXPECT_EQ(s.Level("AKM"), 0);
    EXPECT_EQ(s.events, (std::vector<std::string>{"upgradeWeapon AKM", "gunUpgraded AKM 0"}));
}

TEST_F(WeaponUpgrades, TheEndOfAPaidStepGoesToMidnightOfTheLastDayOfTheMonthBefore) {
    shop->Own("AKM");
    // Stored directly, without a purchase, so the test works from a fixed date. February 2026 has
    // 28 days, hence the 28th below.
    shop->keeper->SaveUnlockItem("AKM", engine::DateTime(2026, 3, 14, 17, 25, 0, engine::DateTimeKind::Utc));
    shop->keeper->ClearTimerForPaidUpgrade("AKM");
    EXPECT_EQ(*shop->End("AKM"), engine::DateTime(2026, 2, 28, 0, 0, 0));
}

TEST_F(WeaponUpgrades, TheResultPopupMovesTheBarsAndOffersToEquipAWeaponNotEquipped) {
    Shop& s = *shop;
    s.Own("AKM");
    // With level 0 stored, the next step is the one at index 1: 200 gold, no minutes, clip 35.
    s.Data().upgradeLevel.AddOrUpdate("AKM", 0);
    s.Data().SetGold(200);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();  // the immediate step
    GunUpgradePopup& popup = *s.screen->gunUpgradePopup;
    EXPECT_EQ(s.Level("AKM"), 1);
    EXPECT_EQ(popup.gunClassText->text, "Assault Rifle") << "the term as stored";
    // The label counts from one, so level 0 of three steps reads 1/3, although level 1 is already
    // stored.
    EXPECT_EQ(popup.gunUpgradeLevelText->text, "1/3") << "the level before the step";
    EXPECT_EQ(popup.clipSlider->Value(), 32);
    // The bar's maximum is the clip of the last step, so a full bar means a fully upgraded weapon.
    EXPECT_EQ(popup.clipSlider->maxValue, 40);
    s.Run(0.3f);
    ASSERT_TRUE(popup.Object().ActiveSelf());
    EXPECT_FALSE(s.Shown(popup.equipedButton.Get()));
    s.Run(0.8f);
    EXPECT_EQ(popup.circleImage->fillAmount, 1);
    EXPECT_EQ(popup.gunUpgradeLevelText->text, "2/3");
    // After about 1.1 seconds the bar is on its way from 32 to 35. Only the bounds are checked,
    // since the exact value depends on the frames.
    const float midway = popup.clipSlider->Value();
    EXPECT_GT(midway, 32);
    EXPECT_LT(midway, 35);
    // About 2.3 seconds in all: the bars have arrived, and only now is the equip button offered.
    s.Run(1.2f);
    EXPECT_EQ(popup.clipSlider->Value(), 35);
    EXPECT_EQ(popup.firerateSlider->Value(), 120);
    EXPECT_TRUE(s.Shown(popup.equipedButton.Get()));
    popup.EquipedButtonClick();
    EXPECT_EQ(s.Data().equipedPrimaryGunName, "AKM");
    EXPECT_FALSE(popup.Object().ActiveSelf());
    // The ring is emptied on closing, so a later opening can fill it from zero.
    EXPECT_EQ(popup.circleImage->fillAmount, 0);
}

TEST_F(WeaponUpgrades, AStepCompletingWhileTheScreenIsHiddenOpensNoPopup) {
    Shop& s = *shop;
    s.Own("AKM");
    s.Data().SetGold(100);
    s.ShowWeapon("AKM");
    s.screen->OnUpgradeButtonPressed();
    s.screen->Object().SetActive(false);
    s.Skip(30);
    s.Run(2);
    EXPECT_EQ(s.Level("AKM"), 0);
    // Reads the popup's own flag, so the hidden screen above it cannot make this pass by itself.
    EXPECT_FALSE(s.screen->gunUpgradePopup->Object().ActiveSelf());
    EXPECT_EQ(s.events, (std::vector<std::string>{"upgradeWeapon AKM", "gunUpgraded AKM 0"}));
}

}  // namespace weapon_upgrade_test
