/*
 * Exercises the progress record on a phone built over a temporary profile. The tests write through
 * the record's setters and read the effects back from two places: the notifications collected by
 * the phone and the texts in its cloud dataset. Tests that look at cloud texts sign in before the
 * write, since a report made earlier would be missing. Others compare the defaults of a new
 * record, the texts composed for peers and cloud, and what initialisation adds to a record that is
 * already partly filled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/temp_folder.h"
#include "game/foundation/game_data.h"
#include "progress_phone.h"

namespace game_data_test {

using foundation::GameData;
using progresstest::Phone;

TEST(GameData, NewProfileHasTheDefaults) {
    TempFolder profile;
    Phone phone(profile.Path());
    // The offset has to be in place before the first Data() call, which builds the record and
    // picks the automatic region from it.
    phone.device.Time().SetUtcOffset(engine::TimeSpan::TicksPerHour * 5);
    GameData& g = phone.Data();

    EXPECT_EQ(g.Cash(), 0);
    EXPECT_EQ(g.Gold(), 0);
    EXPECT_EQ(g.MedKit(), 5);
    EXPECT_EQ(g.DbMaxDayCount(), 20);
    EXPECT_EQ(g.Level(), 1);
    EXPECT_TRUE(g.LastGiftDateTime().IsEmpty());
    // Vector equality compares the order too, so moving a default gun within the list fails here.
    EXPECT_EQ(g.Unlockgun.customList, (std::vector<std::string>{"P26", "IWIX95", "Glock19", "MK18"}));
    EXPECT_EQ(g.Unlockgun.propertyName, "uGn");
    EXPECT_EQ(g.Unlockplayer.customList, (std::vector<std::string>{"MornePrivate", "StandardOutfit"}));
    EXPECT_EQ(g.RentgunsList.Count(), 0);
    EXPECT_EQ(g.equipedPrimaryGunName, "P26");
    EXPECT_EQ(g.equipedSecondaryGunName, "Glock19");
    EXPECT_EQ(g.equipedPlayerName, "StandardOutfit");
    ASSERT_EQ(g.achievementData.Count(), 2);
    EXPECT_EQ(g.achievementData["Properties"], "");
    EXPECT_TRUE(g.playerProfile.haveFreeCrate);
    EXPECT_EQ(g.gameSettings.mouseSensitivity, 4);
    EXPECT_EQ(g.gameSettings.regionCode, foundation::RegionCode::Asia) << "the automatic region of UTC+05:00";

    const std::string& name = g.playerProfile.playerName;
    // Stops the test on a wrong prefix, because std::stoi below throws when the rest of the name
    // does not start with a number. For "Player4821" the rest is "4821".
    ASSERT_EQ(name.substr(0, 6), "Player");
    int number = std::stoi(name.substr(6));
    // The number differs between profiles, so only its inclusive range can be checked.
    EXPECT_TRUE(number >= 1000 && number <= 9998) << name;

    EXPECT_EQ(g.GetEquipedPlayerItemsString(), "5,15,25:1");
    EXPECT_EQ(g.Diamond(), 0);
    EXPECT_EQ(g.XpBoosterOwned() + g.AdFreeOwned() + g.FbLikeReward() + g.FbLoginReward() + g.DefualtDiamond(), 0);
    EXPECT_EQ(g.CompletedMissions().Count(), 0);
    EXPECT_TRUE(g.Pending2XClaimData().pending2XClaims.empty());
    // The second argument of Saved selects the preferences, where these keys live. Reading the
    // defaults above must not have written them.
    for (const char* key : {"dia", "adFree", "dfoltDia", "fbLiR", "fbLoR", "missions", "2XClaim"}) {
        EXPECT_FALSE(phone.Saved(key, true)) << key << " waits for the first save";
    }
    // Without the second argument the lookup goes to the save file instead of the preferences.
    EXPECT_FALSE(phone.Saved("gamedata"));
    EXPECT_FALSE(phone.Saved(foundation::NewVariables::kXpBoosterKey));
}

// Each row performs one write and names the cloud key, the text and, where there is one, the
// notification it must cause. A property added to the table needs a key that no other row uses,
// because the record count at the end relies on it.
TEST(GameData, EachPropertyNotifiesTheScreensAndReportsToTheCloud) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    GameData& g = phone.Data();
    phone.notifications.clear();

    struct Case {
        std::function<void()> write;
        const char* notification;  ///< null: none
        // The cloud key can differ from the notification name: victories notify as "victory" but
        // report as "win".
        const char* key;
        // Expected in the cloud and, when the row has a notification, as its value too, so both
        // must show the amount after any correction by the setter.
        const char* text;
    };
    // Some rows pin a correction: cash of -50 becomes "0", while gold keeps "-50". A booster count
    // of 2 becomes "0", since only 1 counts as owned, and a bool is written as "True".
    const Case cases[] = {
        {[&] { g.SetCash(-50); }, "cash", "cash", "0"},
        {[&] { g.SetGold(-50); }, "gold", "gold", "-50"},
        {[&] { g.SetKills(7); }, "kill", "kill", "7"},
        {[&] { g.SetVictories(3); }, "victory", "win", "3"},
        {[&] { g.SetDeaths(4); }, "deaths", "dth", "4"},
        {[&] { g.SetGamesPlayed(9); }, "gameplay", "gp", "9"},
        {[&] { g.SetDayCount(2); }, nullptr, "days", "2"},
        {[&] { g.SetMedKit(6); }, nullptr, "med", "6"},
        {[&] { g.SetDbMaxDayCount(10); }, nullptr, "mDay", "10"},
        {[&] { g.SetFreeGunUpgrade(1); }, nullptr, "fUp", "1"},
        {[&] { g.SetExperience(480); }, nullptr, "xp", "480"},
        {[&] { g.SetIsUserGetSignUpBonus(true); }, nullptr, "sb", "True"},
        {[&] { g.SetLevel(12); }, nullptr, "lvl", "12"},
        {[&] { g.SetXpBoosterOwned(2); }, nullptr, "xpBooster", "0"},
        {[&] { g.SetAdFreeOwned(1); }, nullptr, "adFree", "1"},
        {[&] { g.SetDiamond(14); }, "dia", "dia", "14"},
    };
    for (const Case& c : cases) {
        phone.notifications.clear();
        c.write();
        EXPECT_EQ(phone.Cloud(c.key), c.text) << c.key;
        if (c.notification) {
            // Exactly one notification is required, and the assertion also protects the index read
            // below.
            ASSERT_EQ(phone.notifications.size(), 1u) << c.key;
            EXPECT_EQ(phone.notifications[0], std::make_pair(std::string(c.notification), std::string(c.text)));
        } else {
            EXPECT_TRUE(phone.notifications.empty()) << c.key;
        }
    }
    EXPECT_EQ(g.Gold(), -50) << "gold is not clamped";

    phone.notifications.clear();
    // A marker record under a key that no setter in this test uses. It shows that the dataset
    // still accepts writes.
    phone.dataset->Put("defaults", "untouched");
    g.SetDefualtDiamond(1);
    g.SetFbLikeReward(1);
    g.SetFbLoginReward(1);
    EXPECT_TRUE(phone.notifications.empty());
    // The 16 rows left one record each and the marker adds one, so 17 records mean that the three
    // reward setters added none.
    EXPECT_EQ(phone.dataset->Records().size(), std::size(cases) + 1) << "the reward flags report nothing";
}

TEST(GameData, LastGiftReportsTheBinaryFormOfItsDate) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    engine::TimeSpan offset(-3 * engine::TimeSpan::TicksPerHour);
    // Set before the write, because the binary form of a Local date depends on the device's
    // offset.
    phone.device.Time().SetUtcOffset(offset.Ticks());
    engine::DateTime gift(2026, 5, 1, 9, 30, 0, engine::DateTimeKind::Local);
    phone.Data().SetLastGiftDateTime(gift);
    // The value travels as decimal text and needs 64 bits, hence std::stoll.
    std::int64_t binary = std::stoll(phone.Cloud("lgdt"));
    // The same offset is passed in both directions; decoding with another one would not give 09:30
    // back.
    EXPECT_EQ(binary, gift.ToBinary(offset));
    EXPECT_EQ(engine::DateTime::FromBinary(binary, offset), gift);
}

// A negative amount is not stored. It makes the setter fall back to the amount last saved, and the
// cloud must hold that amount before the listeners run.
TEST(GameData, DiamondsReportFirstAndANegativeWriteReadsTheSavedAmountBack) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    GameData& g = phone.Data();
    g.SetDiamond(25);
    // Puts 25 into the preferences. Without this save the negative write below would have no
    // stored amount to read back.
    phone.owner->SaveGameData(false);

    std::string cloudWhenNotified;
    // Samples the cloud at the moment of the notification, which is how the order of the two
    // effects becomes visible.
    phone.owner->propertyValueChanged.Add(
        [&](const std::string&, const foundation::AnyValue&) { cloudWhenNotified = phone.Cloud("dia"); });
    // Blanks the text left by the first write, so a "25" seen by the listener can only come from
    // the second.
    phone.dataset->Put("dia", "");
    g.SetDiamond(-1);
    EXPECT_EQ(g.Diamond(), 25);
    EXPECT_EQ(cloudWhenNotified, "25") << "the cloud hears first";
    EXPECT_EQ(phone.notifications.back(), std::make_pair(std::string("dia"), std::string("25")));
}

TEST(GameData, KillCountsAddUpPerWeapon) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    GameData& g = phone.Data();
    g.AddKillCount("AKM", 2);
    // The notification is named after the weapon with "Kill" appended and carries the new total,
    // not the amount added.
    EXPECT_EQ(phone.notifications.back(), std::make_pair(std::string("AKMKill"), std::string("2")));
    g.AddKillCount("AKM", 3);
    EXPECT_EQ(phone.notifications.back(), std::make_pair(std::string("AKMKill"), std::string("5")));
    EXPECT_EQ(g.GetKillCount("AKM"), 5);
    // A weapon without an entry reads as zero.
    EXPECT_EQ(g.GetKillCount("Knife"), 0);
    // The key is the map's prefix "kc" followed by 12, the catalogue id of the AKM. The text is
    // the total, 2 + 3 = 5.
    EXPECT_EQ(phone.Cloud("kc12"), "5") << "the map reports under its prefix and the catalogue id";
}

TEST(GameData, ItemTextsForPeersAndCloud) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();
    GameData& g = phone.Data();
    // A reference to the live container, so the flags changed below are what the text methods
    // read.
    std::vector<foundation::PlayerItemData>& items = g.UnlockedPlayerItems();

    struct Case {
        std::vector<bool> equipped;
        const char* peers;
    };
    // A comma goes with each equipped item after the first position. With item 5 off, its text is
    // missing but the comma before 15 stays, giving ",15,25:1". With item 15 off, its comma goes
    // too, giving "5,25:1".
    for (const Case& c : {Case{{true, true, true}, "5,15,25:1"}, Case{{false, true, true}, ",15,25:1"},
                          Case{{false, false, false}, ":1"}, Case{{true, false, true}, "5,25:1"}}) {
        // The rows hold three flags, so this indexing relies on the record having no more than its
        // three default items.
        for (std::size_t i = 0; i < items.size(); ++i) items[i].isEquipped = c.equipped[i];
        EXPECT_EQ(g.GetEquipedPlayerItemsString(), c.peers);
    }

    for (std::size_t i = 0; i < items.size(); ++i) items[i].isEquipped = i < 2;
    g.UnlockedTextures() = {1, 3};
    g.SetEquippedTexture(3);
    g.SavePlayerItemsToServer();
    // Three parts split by semicolons: each item as id and 0 or 1, the unlocked textures joined by
    // dashes, and the equipped texture. Unlike the text for peers, it lists unequipped items as
    // well.
    EXPECT_EQ(phone.Cloud("pItems"), "5:1,15:1,25:0;1-3;3");

    // A value planted beforehand reveals an empty report, which would replace it.
    phone.dataset->Put("missions", "kept");
    g.SaveMissionsDataToServer();
    EXPECT_EQ(phone.Cloud("missions"), "kept") << "no missions, no report";
    g.CompletedMissions().Add(1, 3);
    g.CompletedMissions().Add(2, 2);
    g.SaveMissionsDataToServer();
    EXPECT_EQ(phone.Cloud("missions"), "1-3,2-2");
}

TEST(GameData, InitializeFillsOnlyWhatIsMissing) {
    TempFolder profile;
    Phone phone(profile.Path());
    phone.SignIn();

    // Built directly, not through the owner, so nothing but Initialize can have filled its gaps.
    GameData loaded;
    loaded.Unlockgun.customList = {"AKM"};
    loaded.playerProfile.playerName = "Ravi";
    loaded.Initialize(false);
    EXPECT_EQ(loaded.Unlockgun.customList, (std::vector<std::string>{"AKM"})) << "not merged with the defaults";
    EXPECT_EQ(loaded.playerProfile.playerName, "Ravi");
    EXPECT_EQ(loaded.ammoCount.propertyNamePrefix, "ac");
    // The listener filter is set on the ammo map but not on the kill map, so initialisation has to
    // treat the two differently.
    EXPECT_TRUE(loaded.ammoCount.useFilterForListener);
    EXPECT_FALSE(loaded.killCount.useFilterForListener);

    GameData empty;
    empty.Initialize(false);
    EXPECT_EQ(empty.Unlockgun.Count(), 4);
    EXPECT_EQ(empty.playerProfile.playerName.substr(0, 6), "Player") << "an empty name gets one";
    // The phone is signed in, so a report made by either Initialize call would have shown up here.
    EXPECT_TRUE(phone.dataset->Records().empty()) << "initialisation reports nothing";
    EXPECT_TRUE(phone.notifications.empty());
}

}  // namespace game_data_test
