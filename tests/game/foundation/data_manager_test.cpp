/*
 * Exercises the owner of the saved progress: region choice, the rating counter, clearing for a
 * guest or a signed-in player, rentals, rewards and small updates. Two helpers build the
 * surroundings, one a menu hub with its popup queue, the other a player with a running rental
 * already saved. Many checks turn on order: rentals end before old progress is deleted, and a new
 * player's dataset is applied after the reset. Results are read from the live record, from stored
 * data and from the cloud dataset, since an operation may be meant to touch only some of them.
 */
#include <gtest/gtest.h>

#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "game/economy/timer_connection.h"
#include "game/frontend/main_menu_manager.h"
#include "progress_phone.h"

namespace data_manager_test {

using namespace foundation;
using progresstest::Phone;

namespace {

/// A menu hub with its popup queue, as the menu scene has.
/// The menu hub with its popup queue; an inactive one has not run its creation (which saves).
frontend::MainMenuManager& Menu(bool active = true) {
    engine::SceneObject& o = engine::SceneObject::Create("Menu");
    // Switched off before the components are added, so that the hub's creation does not run until
    // Instance, the queue and the reward popup are in place.
    o.SetActive(false);
    auto& menu = o.AddComponent<frontend::MainMenuManager>();
    frontend::MainMenuManager::Instance = &menu;
    menu.popupSequencers = &o.AddComponent<frontend::PopupSequencer>();
    // The reward popup is an object of its own: opening it must not wake the hub.
    menu.watchVideoRewardsPopup =
        &engine::SceneObject::Create("RewardPopup").AddComponent<frontend::WatchVideoRewardsPopup>();
    o.SetActive(active);
    return menu;
}

/// A player who rents AKM over the MK18 they held, with progress of their own saved.
void RentAkm(Phone& phone) {
    GameData& g = phone.Data();
    // A rented weapon is in both lists. Ending the rental has to take it out of both and put MK18,
    // remembered as the earlier weapon, back in hand.
    g.Unlockgun.Add("AKM", true);
    g.RentgunsList.Add("AKM", true);
    g.preEquipedPrimaryGunName = "MK18";
    g.equipedPrimaryGunName = "AKM";
    g.SetDiamond(30);
    g.UnlockedPlayerItems() = {{44, true}};
    phone.owner->SaveData(engine::DateTime(2026, 1, 1), "unlocktimeAKM", false);
    // Written to storage so that the 30 diamonds and item 44 could come back after a restart if
    // clearing left them there.
    phone.owner->SaveGameData(false);
}

}  // namespace

TEST(DataManager, AutomaticRegionFollowsTheUtcOffset) {
    TempFolder profile;
    Phone phone(profile.Path());
    struct Case {
        int minutes;
        RegionCode region;
    };
    // The sampled offsets bracket the borders: 210 minutes is still Europe while 240 is Asia, and
    // -30 is Europe while -300 is USA.
    for (Case c : {Case{-300, RegionCode::USA}, Case{0, RegionCode::Europe}, Case{210, RegionCode::Europe},
                   Case{330, RegionCode::Asia}, Case{-30, RegionCode::Europe}, Case{240, RegionCode::Asia}}) {
        phone.device.Time().SetUtcOffset(c.minutes * engine::TimeSpan::TicksPerMinute);
        EXPECT_EQ(DataManager::GetAutomaticRegion(), c.region) << c.minutes;
    }
    // Upper and lower case give the same region here, and an empty name falls back to Asia.
    for (auto [name, region] : {std::pair{"ASIA", RegionCode::Asia}, std::pair{"asia", RegionCode::Asia},
                                std::pair{"EUROPE", RegionCode::Europe}, std::pair{"USA", RegionCode::USA},
                                std::pair{"", RegionCode::Asia}}) {
        phone.owner->SetCloudRegion(name);
        EXPECT_EQ(phone.Data().gameSettings.regionCode, region) << name;
    }
}

TEST(DataManager, RateUsCounterQueuesThePopupOnceAtTheThreshold) {
    TempFolder profile;
    Phone phone(profile.Path());
    frontend::MainMenuManager& menu = Menu();
    engine::Preferences& prefs = phone.device.Prefs();

    // 5 is still below the threshold and is simply stored. The two higher values that follow must
    // leave a single popup in the queue and the counter back at 0, both in the preferences and in
    // the field.
    phone.owner->SetRateUsValue(5);
    EXPECT_EQ(prefs.GetInt("RateUs"), 5);
    EXPECT_EQ(phone.owner->RateUsValue(), 5);
    phone.owner->SetRateUsValue(6);
    phone.owner->SetRateUsValue(7);
    EXPECT_EQ(menu.popupSequencers->popups, (std::vector<std::string>{"RateUsPopup"}));
    EXPECT_EQ(prefs.GetInt("RateUs"), 0);
    EXPECT_EQ(phone.owner->rateUsValue, 0);

    phone.owner->SetLastGlobalRank(17);
    EXPECT_EQ(prefs.GetInt("lastGlobalRank"), 17);
    EXPECT_EQ(phone.owner->LastGlobalRank(), 17);
}

TEST(DataManager, ClearingForASignedInPlayerWaitsForTheirCloudProgress) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.Data().SetCash(800);
    // Puts a record in storage first; otherwise the check that none is saved would pass without
    // anything being deleted.
    phone.owner->SaveGameData(false);
    phone.SignIn();
    phone.owner->NewUserLoggedIn("someone");

    GameData& g = phone.Data();
    // A guest would get 100, 20 and 10 here. A signed-in player starts from zero because the
    // amounts are to come from the cloud.
    EXPECT_EQ(g.Cash() + g.Gold() + g.Diamond(), 0);
    EXPECT_FALSE(phone.Saved("gamedata")) << "nothing is saved until the cloud progress arrives";
    // Authorisation is withheld during the reset and given back afterwards. If it stayed on, the
    // zeros would be reported and could overwrite the player's cloud progress.
    EXPECT_TRUE(phone.aws->isUserAuthorized) << "restored";
    EXPECT_EQ(phone.Cloud("cash"), "(none)") << "the reset reached no dataset";
}

TEST(DataManager, ClearingForAGuestStartsWithTheInitialPurse) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.Data().SetCash(800);
    phone.owner->ClearGameData();

    GameData& g = phone.Data();
    EXPECT_EQ(g.Cash(), 100);
    EXPECT_EQ(g.Gold(), 20);
    EXPECT_EQ(g.Diamond(), 10);
    EXPECT_EQ(phone.owner->LoadData<GameData>("gamedata", false).Cash(), 100) << "and saved";
}

TEST(DataManager, ClearingEndsTheRentalsBeforeTheOldProgressIsDeleted) {
    for (bool signedIn : {false, true}) {
        TempFolder profile;
        Phone phone(profile.Path());
        RentAkm(phone);
        // Signing in follows the rental setup, so both rounds start from the same saved local
        // state.
        if (signedIn) phone.SignIn();
        phone.owner->ClearGameData();
        // Saving straight after the clear would write any leftovers of the old player, which the
        // restarted phone below would then show.
        phone.owner->SaveGameData(true);

        EXPECT_FALSE(phone.Saved("unlocktimeAKM"));
        // A second phone on the same folder knows only what was stored, so these checks cover the
        // files and not the memory of the first phone.
        Phone restarted(profile.Path());
        GameData& g = restarted.Data();
        EXPECT_EQ(g.Unlockgun.customList, (std::vector<std::string>{"P26", "IWIX95", "Glock19", "MK18"}));
        // The reset must come after the rental has ended: a guest gets the initial 10 and a
        // signed-in player 0.
        EXPECT_EQ(g.Diamond(), signedIn ? 0 : 10) << "not the old player's 30, nor -1";
        ASSERT_EQ(g.UnlockedPlayerItems().size(), 3u) << "not the old player's items";
        EXPECT_EQ(g.UnlockedPlayerItems()[0].itemId, 5);
    }
}

TEST(DataManager, ANewPlayersDatasetFillsAFreshRecord) {
    TempFolder profile;
    Phone phone(profile.Path());
    frontend::MainMenuManager& menu = Menu();
    // A popup queued for the previous player must be gone after the switch.
    menu.popupSequencers->popups = {"RateUsPopup"};
    RentAkm(phone);
    phone.Data().playerProfile.hasXp200BoostActivated = true;
    phone.Data().playerProfile.hasPropackOwned = true;

    services::CloudDataset theirs;
    theirs.Put("cash", "4200");
    theirs.Put("dia", "12");
    theirs.Put("rGn", "10");  // Saiga, rented on another phone
    // Saiga is listed as unlocked and as rented. Merging brings in ids 1 and 10, and ending the
    // rental then takes 10 out of both lists again.
    theirs.Put("uGn", "1,10");
    phone.SignIn();
    // Raises the event the service sends when another player's data has arrived. Its handler has
    // to clear first and fill afterwards, or the reset would wipe the 4200 cash just read.
    phone.aws->newUserDataSynced(theirs);

    GameData& g = phone.Data();
    EXPECT_EQ(g.Cash(), 4200);
    EXPECT_EQ(g.Diamond(), 12);
    EXPECT_TRUE(menu.popupSequencers->popups.empty());
    EXPECT_TRUE(g.playerProfile.hasXp200BoostActivated && g.playerProfile.hasPropackOwned) << "boosts stay";
    EXPECT_FALSE(g.Unlockgun.Contains("AKM")) << "the old player's rental is gone";
    EXPECT_FALSE(g.Unlockgun.Contains("Saiga")) << "their rental ended on sign-in";
    EXPECT_EQ(g.RentgunsList.Count(), 0);
    EXPECT_EQ(phone.Cloud("rGn"), "");
    // The dataset has no pItems key, so the fresh record's three items remain and the old player's
    // item 44 is gone.
    EXPECT_EQ(g.UnlockedPlayerItems().size(), 3u);
    EXPECT_EQ(phone.owner->LoadData<GameData>("gamedata", false).Cash(), 4200) << "saved compulsorily";
}

TEST(DataManager, EndingARentalGivesBackTheWeaponItReplaced) {
    TempFolder profile;
    Phone phone(profile.Path());
    GameData& g = phone.Data();
    struct Case {
        std::string rented, preEquipped;
        bool primary;
        std::string after;
    };
    // The weapon remembered as equipped before comes back. With none remembered, the slot falls
    // back to P26 for primary and HK45 for secondary.
    for (const Case& c : {Case{"AKM", "MK18", true, "MK18"}, Case{"AKM", "", true, "P26"},
                          Case{"DesertEagle", "", false, "HK45"}, Case{"DesertEagle", "Glock19", false, "Glock19"}}) {
        g.Unlockgun.Add(c.rented, true);
        g.RentgunsList.Add(c.rented, true);
        (c.primary ? g.equipedPrimaryGunName : g.equipedSecondaryGunName) = c.rented;
        (c.primary ? g.preEquipedPrimaryGunName : g.preEquipedSecondaryGunName) = c.preEquipped;
        const std::vector<std::string> rented{c.rented};
        economy::TimerConnection::LockItems(&rented);
        EXPECT_EQ(c.primary ? g.equipedPrimaryGunName : g.equipedSecondaryGunName, c.after) << c.rented;
        EXPECT_FALSE(g.Unlockgun.Contains(c.rented) || g.RentgunsList.Contains(c.rented));
    }
    // A null list is accepted as nothing to lock.
    economy::TimerConnection::LockItems(nullptr);
    EXPECT_TRUE(phone.Saved("gamedata"));
}

TEST(DataManager, TheFirstLoginRewardPaysDiamondsAndSavesTheCompanions) {
    TempFolder profile;
    Phone phone(profile.Path());
    // The hub stays inactive because its creation saves the record, which would defeat the last
    // check of this test.
    Menu(false);
    phone.Data().SetDiamond(3);
    phone.owner->LoginReward();
    // The reward adds 5 diamonds to the 3 already held, and the total is also stored under its own
    // key, apart from the record.
    EXPECT_EQ(phone.Data().Diamond(), 8);
    EXPECT_EQ(phone.owner->LoadData<int>("dia", true), 8);
    EXPECT_FALSE(phone.Saved("gamedata")) << "the record itself is not written";
}

TEST(DataManager, SmallOperations) {
    TempFolder profile;
    Phone phone(profile.Path());
    GameData& g = phone.Data();

    phone.owner->UpdateKills(55);
    // Loading the record back shows that the update saves as well as sets the count.
    EXPECT_EQ(phone.owner->LoadData<GameData>("gamedata", false).Kills(), 55);
    EXPECT_FALSE(phone.owner->syncingData);

    g.Unlockgun.Add("Saiga", true);
    g.RentgunsList.Add("Saiga", true);
    // Parsing ends a running rental just as clearing does.
    phone.owner->ParseGameData();
    EXPECT_FALSE(g.Unlockgun.Contains("Saiga"));
    EXPECT_EQ(g.RentgunsList.Count(), 0);

    phone.owner->medKitUsageLimit = 4;
    phone.owner->FetchRemoteValues();
    EXPECT_EQ(phone.owner->medKitUsageLimit, 1);

    // Sizes plus a sample entry pin these tables, so a row added or lost, or one shifted ahead of
    // index 9, shows up here.
    EXPECT_EQ(phone.owner->levelUpCashReward.size(), 51u);
    EXPECT_EQ(phone.owner->levelUpGoldReward.back(), 10200);
    EXPECT_EQ(phone.owner->spacevalaNam.size(), 34u);
    EXPECT_EQ(phone.owner->spacevalaNam[9],
              (std::pair<std::string, std::string>{"50Caliber", "50 Caliber Sniper Rifle"}));
}

TEST(DataManager, TheWithdrawnFlameThrowerIsReplaced) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    GameData& g = phone.Data();
    // Added silently on a signed-in phone, so any uGn text found at the end could only come from
    // the removal itself.
    g.Unlockgun.AddPrivate("FlamerThrower");
    g.equipedPrimaryGunName = g.preEquipedPrimaryGunName = "FlamerThrower";
    frontend::MainMenuManager::RemovedFlameThrowerGun();
    EXPECT_EQ(g.equipedPrimaryGunName, "P26");
    EXPECT_EQ(g.preEquipedPrimaryGunName, "P26");
    EXPECT_FALSE(g.Unlockgun.Contains("FlamerThrower"));
    EXPECT_EQ(phone.Cloud("uGn"), "(none)") << "the cloud is not told";
}

}  // namespace data_manager_test
