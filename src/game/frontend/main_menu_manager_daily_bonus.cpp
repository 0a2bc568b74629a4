// What each day of the daily bonus gives: the first cycle of 20 days and the 10-day cycle that
// follows it for ever. One row a day; one piece of code opens its popup and grants it.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "game/economy/daily_bonus.h"
#include "game/economy/propack_timer.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/ui/flash_animation.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/frontend/news_feed.h"

namespace frontend {

namespace {

/// A permanent flag of the progress record that swaps a day's timed boost for another reward.
enum class HeldForGood { None, ProPack, XpBooster };

/// What one day shows and gives. A gift weapon with no name is the day's recommended weapon.
struct DailyReward {
    const char* term = "";
    const char* image = "";
    const char* button = "Collect";
    int cash = 0;
    int gold = 0;
    int medKits = 0;
    int freeUpgrades = 0;
    int remoteCharges = 0;
    int grenades = 0;
    bool giftGun = false;
    const char* gun = "";  ///< empty: the recommended weapon, chosen as the popup opens
    float gunMinutes = 0;
    float propackMinutes = 0;
    float xp150Minutes = 0;
    float xp200Minutes = 0;
};

struct DailyRow {
    int day = 0;
    DailyReward reward;
    HeldForGood flag = HeldForGood::None;
    DailyReward whenHeld;  ///< the reward instead while `flag` is set
};

constexpr const char* kRent = "Rent for Free";
constexpr const char* kActivate = "Activate Now";
constexpr const char* kUpgrade = "Upgrade Now";
/// The picture of the recommended weapon is this and its name.
constexpr const char* kGunImages = "GunImage/";

constexpr DailyReward kMedKits5{.term = "DBD3", .image = "Popup/MedKit", .medKits = 5};

const std::vector<DailyRow>& FirstCycle() {
    static const std::vector<DailyRow> rows = {
        {1,
         {.term = "DBD1", .image = "GunImage/AKM", .button = kRent, .giftGun = true, .gun = "AKM", .gunMinutes = 60}},
        {2, {.term = "DBD2", .image = "Popup/CashGold", .cash = 5000, .gold = 500}},
        {3,
         {.term = "DBD3OR", .image = "Popup/Propack", .button = kActivate, .propackMinutes = 30},
         HeldForGood::ProPack,
         kMedKits5},
        {4, {.term = "DBD4", .image = "Popup/GunUpgrade", .button = kUpgrade, .freeUpgrades = 1}},
        {5, {.term = "DBD5", .image = "Popup/Grenade", .grenades = 10}},
        {6, {.term = "DBD6", .button = kRent, .giftGun = true, .gunMinutes = 60}},
        {7,
         {.term = "DBD7", .image = "Popup/Exp", .button = kActivate, .xp150Minutes = 120},
         HeldForGood::XpBooster,
         kMedKits5},
        {8, {.term = "DBD8", .image = "Popup/CashGold", .cash = 8000, .gold = 800}},
        {9, {.term = "DBD9", .image = "Popup/MedkitRemoter", .medKits = 5, .remoteCharges = 5}},
        {10, {.term = "DBD6", .button = kRent, .giftGun = true, .gunMinutes = 60}},
        {11, {.term = "DBD11", .image = "Popup/CashGold", .cash = 10000, .gold = 1000}},
        {12,
         {.term = "DBD12OR", .image = "Popup/Propack", .button = kActivate, .propackMinutes = 30},
         HeldForGood::ProPack,
         {.term = "DBD12", .image = "Popup/Remoter", .remoteCharges = 5}},
        {13, {.term = "DBD13", .image = "Popup/GunUpgrade", .button = kUpgrade, .freeUpgrades = 2}},
        {14,
         {.term = "DBD14",
          .image = "GunImage/SpecialTwinBarrel",
          .button = kRent,
          .giftGun = true,
          .gun = "SpecialTwinBarrel",
          .gunMinutes = 1440}},
        {15, {.term = "DBD15", .image = "Popup/Exp", .button = kActivate, .xp200Minutes = 1440}},
        {16, {.term = "DBD16", .image = "Popup/CashGold", .cash = 12000, .gold = 1200}},
        {17, {.term = "DBD17", .image = "Popup/RemoterGrenadeMedkit", .medKits = 5, .remoteCharges = 5, .grenades = 5}},
        {18,
         {.term = "DBD18OR", .image = "Popup/Propack", .button = kActivate, .propackMinutes = 180},
         HeldForGood::ProPack,
         {.term = "DBD18",
          .image = "GunImage/SpecialTsKIBS00SVU",
          .button = kRent,
          .giftGun = true,
          .gun = "SpecialTsKIBS00SVU",
          .gunMinutes = 60}},
        {19, {.term = "DBD6", .button = kRent, .giftGun = true, .gunMinutes = 180}},
    };
    return rows;
}

const std::vector<DailyRow>& LaterCycles() {
    static const std::vector<DailyRow> rows = {
        {0, {.term = "DBDS0", .image = "Popup/MedKit", .medKits = 10}},
        {1, {.term = "DBDS1", .image = "Popup/CashGold", .cash = 13000, .gold = 1300}},
        {2, {.term = "DBDS2", .image = "Popup/Grenade", .grenades = 5}},
        {3,
         {.term = "DBDS3",
          .image = "GunImage/SpecialTwinBarrel",
          .button = kRent,
          .giftGun = true,
          .gun = "SpecialTwinBarrel",
          .gunMinutes = 1440}},
        {4, {.term = "DBDS4", .image = "Popup/CashGold", .cash = 14000, .gold = 1400}},
        {5, {.term = "DBDS5", .image = "Popup/Remoter", .remoteCharges = 10}},
        {6,
         {.term = "DBDS6", .image = "Popup/Exp", .button = kActivate, .xp150Minutes = 1440},
         HeldForGood::XpBooster,
         {.term = "DBDS6OR", .image = "Popup/MedKit", .medKits = 15}},
        {7, {.term = "DBDS7", .image = "Popup/CashGold", .cash = 15000, .gold = 1500}},
        {8,
         {.term = "DBDS8OR", .image = "Popup/Propack", .button = kActivate, .propackMinutes = 240},
         HeldForGood::ProPack,
         {.term = "DBDS8", .image = "Popup/MedKit", .medKits = 10}},
        {9, {.term = "DBDS9", .image = "Popup/GunUpgrade", .button = kUpgrade, .freeUpgrades = 1}},
    };
    return rows;
}

/// The first day's grant, outside the tables: it opens its own popup.
constexpr int kFirstDayCash = 1000;
constexpr int kFirstDayGold = 100;
constexpr int kFirstDayDiamonds = 10;
constexpr float kFirstDayPropackMinutes = 60;
constexpr const char* kFirstDayGun = "MK18";

void Flash(const engine::Ref<foundation::FlashAnimation>& flash) {
    if (foundation::FlashAnimation* f = flash.Get()) f->StartAnimation();
}

/// The reward of `day` in `rows` as the record's permanent flags have it, or none.
std::optional<DailyReward> RewardOf(const std::vector<DailyRow>& rows, int day, foundation::GameData& data) {
    for (const DailyRow& row : rows) {
        if (row.day != day) continue;
        const bool held = (row.flag == HeldForGood::ProPack && data.playerProfile.hasPropackOwned) ||
                          (row.flag == HeldForGood::XpBooster && data.XpBoosterOwned() == 1);
        return held ? row.whenHeld : row.reward;
    }
    return std::nullopt;
}

/// The weapon that a recommended-weapon day gives: the menu's recommendation one level up, else
/// one of the first two special weapons.
std::string RecommendedGiftGun(foundation::DataManager& owner) {
    std::string gun;
    if (MainMenuRecommendItem* recommend = MainMenuRecommendItem::Instance.Get().Get())
        gun = recommend->SetRecommendedItem(owner.Gamedata().Level() + 1, nullptr, true);
    if (gun.empty() && !owner.specialGunName.empty()) {
        const int choices = std::min<int>(2, static_cast<int>(owner.specialGunName.size()));
        gun = owner.specialGunName[engine::Random::Range(0, choices)];
    }
    return gun;
}

void NextQueuedPopup(MainMenuManager& hub) {
    if (PopupSequencer* queue = hub.popupSequencers.Get()) queue->OpenPopupInSequence();
}

void SaveProgress() {
    if (foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get()) owner->SaveDataProcess(false);
}

/// Grants one day's reward; `gun` is the day's weapon, when it gives one.
void Grant(MainMenuManager& hub, const DailyReward& reward, const std::string& gun) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    if (reward.cash > 0) {
        Flash(hub.cashAnim);
        data.SetCash(data.Cash() + reward.cash);
    }
    if (reward.gold > 0) {
        Flash(hub.goldAnim);
        data.SetGold(data.Gold() + reward.gold);
    }
    if (reward.remoteCharges > 0) hub.OnWeaponAmmoPurchased("RemoteC4", reward.remoteCharges);
    if (reward.grenades > 0) hub.OnWeaponAmmoPurchased("FragGrenade", reward.grenades);
    if (reward.medKits > 0) data.SetMedKit(data.MedKit() + reward.medKits);
    if (reward.freeUpgrades > 0) data.SetFreeGunUpgrade(data.FreeGunUpgrade() + reward.freeUpgrades);
    if (reward.giftGun && !gun.empty()) {
        // The day's weapon is equipped even when a substitute was given for one already owned.
        hub.GiftGuns(gun, reward.gunMinutes, false);
        hub.EquipGiftGun(gun);
    }
    if (reward.propackMinutes > 0) {
        Flash(hub.propackAnim);
        if (economy::ProPackTimer* timer = hub.propackTimer.Get())
            timer->DailyBonusPropackTimeAdd(reward.propackMinutes);
    }
    if (reward.xp150Minutes > 0) {
        Flash(hub.xpAnim);
        if (economy::XpandBonusTimer* timer = hub.xpandBonusTimer.Get()) timer->ActiveXPBonus(reward.xp150Minutes);
    }
    if (reward.xp200Minutes > 0) {
        Flash(hub.xpAnim);
        if (economy::XpandBonusTimer* timer = hub.xpandBonusTimer.Get()) timer->Active200XpBonus(reward.xp200Minutes);
    }
    NextQueuedPopup(hub);
    // Cash, gold, med kits and free upgrades live in memory until a save: one now keeps them
    // across a quit.
    SaveProgress();
}

/// Opens the reward popup of `day`; its button grants it. A day the table lacks opens nothing.
void OpenDailyReward(MainMenuManager& hub, const std::vector<DailyRow>& rows, int day) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    economy::DailyBonusRewardPopup* popup = hub.dailyBonusRewardPopup.Get();
    if (!owner || !popup) return;
    const std::optional<DailyReward> reward = RewardOf(rows, day, owner->Gamedata());
    if (!reward) return;
    std::string gun = reward->gun;
    std::string image = reward->image;
    if (reward->giftGun && gun.empty()) {
        gun = RecommendedGiftGun(*owner);
        image = kGunImages + gun;
    }
    engine::Ref<MainMenuManager> self(hub);
    popup->OpenDailyBonusPopup(
        reward->term, image,
        [self, granted = *reward, gun] {
            if (self) Grant(*self, granted, gun);
        },
        reward->button);
}

/// The first day's grant: cash, gold, diamonds, the "MK18" for good and, unless the pro pack is
/// held for good, an hour of it.
void GrantFirstDay(MainMenuManager& hub) {
    foundation::DataManager* owner = foundation::DataManager::Instance.Get().Get();
    if (!owner) return;
    foundation::GameData& data = owner->Gamedata();
    data.SetDefualtDiamond(1);
    Flash(hub.cashAnim);
    data.SetCash(data.Cash() + kFirstDayCash);
    Flash(hub.goldAnim);
    data.SetGold(data.Gold() + kFirstDayGold);
    Flash(hub.diamondAnim);
    data.SetDiamond(data.Diamond() + kFirstDayDiamonds);
    if (!data.Unlockgun.Contains(kFirstDayGun)) data.Unlockgun.Add(kFirstDayGun, true);
    hub.EquipGiftGun(kFirstDayGun);
    if (!data.playerProfile.hasPropackOwned) {
        Flash(hub.propackAnim);
        if (economy::ProPackTimer* timer = hub.propackTimer.Get())
            timer->DailyBonusPropackTimeAdd(kFirstDayPropackMinutes);
    }
    NextQueuedPopup(hub);
    SaveProgress();
}

void OpenFirstDayBonus(MainMenuManager& hub) {
    economy::FirstDayBonus* popup = hub.firstDayBonus.Get();
    if (!popup) return;
    engine::Ref<MainMenuManager> self(hub);
    popup->Object().SetActive(true);
    popup->okButtonClick = [self] {
        if (self) GrantFirstDay(*self);
    };
}

}  // namespace

void MainMenuManager::DB20Days() {
    economy::DailyGiftController* controller = dailyGiftController.Get();
    if (!controller) return;
    engine::Ref<MainMenuManager> self(*this);
    controller->Start([self](int day) {
        if (!self) return;
        if (day == 0) {
            OpenFirstDayBonus(*self);
        } else {
            OpenDailyReward(*self, FirstCycle(), day);
        }
        if (self->dailyGiftController) {
            if (engine::SceneObject* panel = self->dailyGiftController->Object().Parent()) panel->SetActive(false);
        }
        SaveProgress();
    });
}

void MainMenuManager::DB10Days() {
    economy::DailyGiftController* controller = dailyGiftController.Get();
    if (!controller) return;
    engine::Ref<MainMenuManager> self(*this);
    controller->Start([self](int day) {
        if (self) OpenDailyReward(*self, LaterCycles(), day);
    });
    if (engine::SceneObject* panel = controller->Object().Parent()) panel->SetActive(false);
    SaveProgress();
}

}  // namespace frontend
