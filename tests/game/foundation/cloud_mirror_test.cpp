/*
 * Plays cloud texts into a phone's local progress and checks which local values change, which
 * stay, and what is written back. The fixture puts key and text pairs in the phone's dataset and
 * has the owner refresh from it, so a test sets local values first, refreshes, then reads the same
 * record. Counters are overwritten, weapon lists are merged, items and missions are replaced, and
 * ownership flags stay set once either side has them. The last test goes the other way round
 * first: one phone fills a dataset through its setters, and a second phone with a folder of its
 * own rebuilds the progress from it.
 */
#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "progress_phone.h"

namespace cloud_mirror_test {

using namespace foundation;
using progresstest::Phone;

namespace {

class CloudRefresh : public testing::Test {
protected:
    // Pairs are added to whatever the dataset already holds, so a second call in one test
    // refreshes from the earlier keys too.
    void Refresh(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [key, text] : values) phone.dataset->Put(key, text);
        phone.owner->RefreshUserDatabase(phone.dataset.get());
    }

    // Declared before the phone because members are built in this order and the phone needs the
    // path. Destruction runs backwards, so the folder also outlives the phone.
    TempFolder profile;
    Phone phone{profile.Path()};
    // Bound once when the fixture is built. The tests read refreshed values through it, so a
    // refresh has to change this record in place rather than put another in its stead.
    GameData& g = phone.Data();
};

}  // namespace

// The match manager is in the scene before the refresh, so both the cash change and the save have
// to happen while a match is present.
TEST_F(CloudRefresh, ADatasetWithOnlyCashChangesOnlyCashAndSavesEvenInAMatch) {
    engine::SceneObject::Create("Match").AddComponent<match::GameManager>();
    g.SetGold(70);
    Refresh({{"cash", "500"}, {"gold", ""}});
    EXPECT_EQ(g.Cash(), 500);
    EXPECT_EQ(g.Gold(), 70) << "an empty text leaves the local value";
    // No uGn key was sent, so the four weapons of a fresh record are untouched.
    EXPECT_EQ(g.Unlockgun.Count(), 4);
    // Read through LoadData rather than g, so the amount must have been saved and not merely set
    // in memory.
    EXPECT_EQ(phone.owner->LoadData<GameData>("gamedata", false).Cash(), 500) << "saved compulsorily";
    EXPECT_FALSE(phone.owner->syncingData);
}

TEST_F(CloudRefresh, WeaponListsMergeAndIdElevenIsDropped) {
    auto catalogue = std::make_shared<WeaponUpgradeDataHolder>();
    // The first pair fixes the element type, which lets the others be plain braces.
    for (auto [name, id] : {std::pair{"P26", 1}, {"MK18", 3}, {"Remington", 5}, {"Saiga", 10}, {"FlamerThrower", 11}}) {
        WeaponUpgradeData entry;
        entry.name = name;
        entry.weaponId = static_cast<std::uint8_t>(id);
        catalogue->weaponUpgradeDataList.push_back(entry);
    }
    // Has to be registered before the refresh, which turns the ids in the texts into names through
    // it. The lambda holds the shared pointer by value, so the catalogue lives as long as the
    // registration.
    phone.device.Assets().Register(WeaponUpgradeDataHolder::kResourcePath, [catalogue] { return catalogue; });
    // P26 and AKM come first in the result and keep their order, although this catalogue has no
    // AKM: local names are not checked against it. From "3,11,5" the merge then appends MK18 for
    // 3, skips 11, and appends Remington for 5.
    g.Unlockgun.customList = {"P26", "AKM"};
    Refresh({{"uGn", "3,11,5"}, {"rGn", "10,11"}});
    EXPECT_EQ(g.Unlockgun.customList, (std::vector<std::string>{"P26", "AKM", "MK18", "Remington"}));
    EXPECT_EQ(g.RentgunsList.customList, (std::vector<std::string>{"Saiga", "FlamerThrower"}))
        << "only unlocks drop 11";
}

TEST_F(CloudRefresh, ItemsAndMissionsAreReplaced) {
    g.CompletedMissions().Add(7, 1);
    // Semicolons split pItems into items, textures and the equipped texture. "5:1,15:0" gives item
    // 5 equipped and item 15 not, "1-2-2" gives textures 1 and 2 with the repeat dropped, and "2"
    // is the equipped one. In "2-3,2-1" mission 2 appears twice and the first value, 3, wins. The
    // local mission 7 is gone because the list is replaced, not merged.
    Refresh({{"pItems", "5:1,15:0;1-2-2;2"}, {"missions", "2-3,2-1"}});
    ASSERT_EQ(g.UnlockedPlayerItems().size(), 2u);
    EXPECT_TRUE(g.UnlockedPlayerItems()[0].isEquipped);
    EXPECT_EQ(g.UnlockedPlayerItems()[1].itemId, 15);
    EXPECT_FALSE(g.UnlockedPlayerItems()[1].isEquipped);
    EXPECT_EQ(g.UnlockedTextures(), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(g.EquippedTexture(), 2);
    ASSERT_EQ(g.CompletedMissions().Count(), 1);
    EXPECT_EQ(g.CompletedMissions()[2], 3);
}

// The flag ends as the logical OR of the two sides, and the result is reported back. A local 1
// over a cloud "0" turns the cloud to "1", and a missing key is filled in even when the flag is 0.
TEST_F(CloudRefresh, OwnershipFlagsStaySetOnEitherSide) {
    phone.SignIn();
    struct Case {
        const char* cloud;  ///< null: missing
        int local;
        int after;
        const char* reported;  ///< what the dataset holds afterwards
    };
    for (const Case& c : {Case{"0", 1, 1, "1"}, Case{"True", 0, 1, "1"}, Case{"1", 0, 1, "1"}, Case{nullptr, 1, 1, "1"},
                          Case{nullptr, 0, 0, "0"}, Case{"0", 0, 0, "0"}, Case{"", 1, 1, "1"}}) {
        // Set before the dataset is swapped, so whatever this setter reports does not land in the
        // dataset the case checks.
        g.SetAdFreeOwned(c.local);
        phone.dataset = std::make_shared<services::CloudDataset>();
        // The phone and the service must share one dataset. Otherwise the report would go to one
        // object and the check would look at another.
        phone.aws->playerData = phone.dataset;
        if (c.cloud) phone.dataset->Put("adFree", c.cloud);
        phone.owner->RefreshUserDatabase(phone.dataset.get());
        EXPECT_EQ(g.AdFreeOwned(), c.after) << (c.cloud ? c.cloud : "missing") << " over " << c.local;
        EXPECT_EQ(phone.Cloud("adFree"), c.reported) << (c.cloud ? c.cloud : "missing") << " over " << c.local;
    }
    Refresh({{"propack", "True"}, {"dfoltDia", "1"}});
    EXPECT_TRUE(g.playerProfile.hasPropackOwned);
    // A report would have rewritten the text as "1", as happens to adFree in the "True" case
    // above.
    EXPECT_EQ(phone.Cloud("propack"), "True") << "set without a report";
    EXPECT_EQ(g.DefualtDiamond(), 1);
}

TEST_F(CloudRefresh, WithoutADatasetTheMigrationAndTheSaveStillRun) {
    engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
    // Added through the private path, then expected to be gone, which shows that the migration ran
    // although there was nothing to read.
    g.Unlockgun.AddPrivate("FlamerThrower");
    phone.owner->RefreshUserDatabase(nullptr);
    EXPECT_FALSE(g.Unlockgun.Contains("FlamerThrower"));
    EXPECT_TRUE(phone.Saved("gamedata"));
}

TEST_F(CloudRefresh, ValuesThatDoNotReadAreSkippedAndTheRestGoesOn) {
    g.SetCash(10);
    g.UnlockedPlayerItems() = {{25, true}};
    g.CompletedMissions().Add(4, 2);
    // Good keys sit between bad ones, so gold and kc12 arriving proves that a failed key does not
    // end the pass. "12x" is refused as a whole instead of being read as 12. One bad entry also
    // spoils a whole pItems or missions text: mission 3 is not added although "3-2" is well
    // formed.
    Refresh({{"cash", "lots"},
             {"gold", "60"},
             {"kill", "12x"},
             {"sb", "yes"},
             {"lgdt", "soon"},
             {"uGn", "999,x,,24"},
             {"pItems", "5:1,oops;1;1"},
             {"missions", "3-2,bad"},
             {"ul12", "two"},
             {"kc12", "4"}});
    EXPECT_EQ(g.Cash(), 10);
    EXPECT_EQ(g.Gold(), 60);
    EXPECT_EQ(g.Kills(), 0);
    EXPECT_TRUE(g.Unlockgun.Contains("Glock19"));
    EXPECT_EQ(g.Unlockgun.Count(), 4) << "unknown ids added nothing";
    ASSERT_EQ(g.UnlockedPlayerItems().size(), 1u) << "a text that does not read leaves the items";
    EXPECT_EQ(g.UnlockedPlayerItems()[0].itemId, 25);
    EXPECT_EQ(g.CompletedMissions()[4], 2);
    EXPECT_FALSE(g.CompletedMissions().Contains(3));
    // "two" must not leave an entry of 0 behind. Id 12 is AKM, which the kill count below reaches
    // through the same id.
    EXPECT_FALSE(g.upgradeLevel.Contains("AKM"));
    EXPECT_EQ(g.killCount["AKM"], 4);
}

TEST(CloudMirror, WhatTheRecordReportsReadsBackIntoTheSameProgress) {
    // Separate folders keep the second phone from finding the first one's saved files, so the
    // dataset is the only path between them.
    TempFolder here, there;
    std::shared_ptr<services::CloudDataset> dataset;
    engine::DateTime gift(2026, 3, 4, 5, 6, 7, engine::DateTimeKind::Utc);
    {
        Phone phone(here.Path());
        // Signing in comes before the setters because their reports are what fills the dataset.
        phone.SignIn();
        GameData& g = phone.Data();
        g.SetCash(5100);
        // A negative amount checks that the sign survives the trip through text.
        g.SetGold(-3);
        g.SetKills(77);
        g.SetVictories(8);
        g.SetDeaths(30);
        g.SetGamesPlayed(19);
        g.SetDayCount(4);
        g.SetMedKit(1);
        g.SetDbMaxDayCount(10);
        g.SetFreeGunUpgrade(2);
        g.SetExperience(999);
        g.SetIsUserGetSignUpBonus(true);
        g.SetLevel(14);
        g.SetDiamond(21);
        g.SetLastGiftDateTime(gift);
        g.SetXpBoosterOwned(1);
        g.Unlockgun.Add("AKM", true);
        g.RentgunsList.Add("CQ16", true);
        g.upgradeLevel.AddOrUpdate("AKM", 3);
        g.ammoCount.AddOrUpdate("RemoteC4", 6);
        g.killCount.AddOrUpdate("P26", 40);
        // These containers are filled through references, which sends nothing by itself. The
        // explicit save calls for items and missions put them into the dataset.
        g.UnlockedPlayerItems() = {{5, false}, {15, true}};
        g.UnlockedTextures() = {1, 6};
        g.SetEquippedTexture(6);
        g.SavePlayerItemsToServer();
        g.CompletedMissions().Add(1, 3);
        g.CompletedMissions().Add(5, 1);
        g.SaveMissionsDataToServer();
        // The shared pointer keeps the dataset alive after the first phone is destroyed at the end
        // of this block.
        dataset = phone.dataset;
    }

    Phone other(there.Path());
    other.owner->RefreshUserDatabase(dataset.get());
    GameData& g = other.Data();
    // Fourteen numbers compared in one go, so both lists must keep the same order when a value is
    // added.
    EXPECT_EQ(std::vector<int>({g.Cash(), g.Gold(), g.Kills(), g.Victories(), g.Deaths(), g.GamesPlayed(), g.DayCount(),
                                g.MedKit(), g.DbMaxDayCount(), g.FreeGunUpgrade(), g.Experience(), g.Level(),
                                g.Diamond(), g.XpBoosterOwned()}),
              std::vector<int>({5100, -3, 77, 8, 30, 19, 4, 1, 10, 2, 999, 14, 21, 1}));
    EXPECT_TRUE(g.IsUserGetSignUpBonus());
    EXPECT_EQ(g.LastGiftDateTime(), gift);
    EXPECT_TRUE(g.Unlockgun.Contains("AKM"));
    EXPECT_EQ(g.RentgunsList.customList, (std::vector<std::string>{"CQ16"}));
    EXPECT_EQ(g.upgradeLevel["AKM"], 3);
    EXPECT_EQ(g.ammoCount["RemoteC4"], 6);
    EXPECT_EQ(g.killCount["P26"], 40);
    // Exactly the two items sent: the three a fresh record starts with have been replaced.
    ASSERT_EQ(g.UnlockedPlayerItems().size(), 2u);
    EXPECT_TRUE(g.UnlockedPlayerItems()[1].isEquipped);
    EXPECT_EQ(g.UnlockedTextures(), (std::vector<std::uint8_t>{1, 6}));
    EXPECT_EQ(g.EquippedTexture(), 6);
    EXPECT_EQ(g.CompletedMissions()[1], 3);
    EXPECT_EQ(g.CompletedMissions()[5], 1);
}

}  // namespace cloud_mirror_test
