/*
 * Drives the observable lists and maps of the progress record and compares the reports they send
 * with the exact expected sequence. A change goes into the container first, then names are turned
 * into catalogue ids and sent as text under the container's key. Calls that change nothing, and
 * the private variants, are mixed in, so an extra or a lost report breaks the comparison. The text
 * map and the mission list are checked for their contents and for sending nothing.
 */
#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "game/economy/player_customization.h"
#include "game/foundation/containers.h"
#include "progress_phone.h"

namespace containers_test {

using namespace foundation;
using progresstest::Phone;

namespace {

/// Records every report a container sends, as "key=text".
template <class Event>
void Record(Event& reports, std::vector<std::string>& into) {
    // The handler holds the vector by reference, so the vector has to live for as long as the
    // container may still report.
    reports.Add([&into](const std::string& key, const AnyValue& value) { into.push_back(key + "=" + ToText(value)); });
}

class Containers : public testing::Test {
protected:
    TempFolder profile;
    Phone phone{profile.Path()};
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(Containers, WeaponListReportsCatalogueIds) {
    ObservableStringList list;
    Record(list.listChangedReturnsCommaSeperated, reports);
    list.Initialize({"P26"}, "uGn");
    list.Initialize({"AKM", "HK45"}, "uGn");
    EXPECT_EQ(list.customList, (std::vector<std::string>{"P26"})) << "a held list stays";
    EXPECT_TRUE(reports.empty());

    // With false a duplicate is let in, giving "1,1"; with true the name is refused when already
    // held, so the next call is silent. Removing Saiga, which is not held, is silent too. AKM then
    // appends 12, and MK18 replaces the first entry, giving "3,1,12". NoSuchGun joins and leaves
    // the list, each time with a report that omits it. Clear and AddPrivate send nothing.
    list.Add("P26", false);
    list.Add("P26", true);
    list.Remove("Saiga");
    list.AddOrUpdate("AKM");
    list.Set(-1, "HK45");
    list.Set(0, "MK18");
    list.Add("NoSuchGun", false);
    list.Remove("NoSuchGun");
    list.Clear();
    list.Remove("P26");
    list.AddPrivate("HK45");
    EXPECT_EQ(reports, (std::vector<std::string>{"uGn=1,1", "uGn=1,1,12", "uGn=1,1,12", "uGn=3,1,12", "uGn=3,1,12",
                                                 "uGn=3,1,12"}))
        << "a name the catalogue lacks is left out";
    // Index 0 is HK45 because Clear emptied the list before the private add. Reading outside the
    // list gives no value instead of failing.
    EXPECT_EQ(list[0], "HK45");
    EXPECT_EQ(list[-1], std::nullopt);
    EXPECT_EQ(list.Index("MK18"), -1);

    ObservableStringList empty;
    empty.Initialize("rGn");
    phone.SignIn();
    empty.OnListChangedReturnsCommaSeperated();
    // A key that was not sent reads as "(none)", so the empty text proves that a report went out.
    EXPECT_EQ(phone.Cloud("rGn"), "") << "an empty weapon list reports the empty text";
}

TEST_F(Containers, OutfitListReportsCharacterItemIdsButNeverAnEmptyList) {
    auto items = std::make_shared<economy::PlayerCustomizableItemsHolder>();
    // Outfits take their ids from this asset and not from the weapon catalogue: MornePrivate is 5
    // and StandardOutfit is 15.
    items->playerCustomizableItemList = {{"MornePrivate", 5}, {"StandardOutfit", 15}};
    phone.device.Assets().Register("PlayerDataHolder", [items] { return items; });

    ObservableStringListForPlayer outfits;
    outfits.Initialize("uPl");
    Record(outfits.listChangedReturnsCommaSeperated, reports);
    outfits.OnListChangedReturnsCommaSeperated();
    EXPECT_TRUE(reports.empty());
    // The second add is refused as a duplicate. Unknown is accepted but has no id, so its report
    // repeats "15", and MornePrivate then gives "15,5".
    outfits.Add("StandardOutfit", true);
    outfits.Add("StandardOutfit", true);
    outfits.Add("Unknown", false);
    outfits.Add("MornePrivate", false);
    EXPECT_EQ(reports, (std::vector<std::string>{"uPl=15", "uPl=15", "uPl=15,5"}));
}

TEST_F(Containers, IntMapReportsEachChangedEntryUnderPrefixAndId) {
    IntValuedDictionary ammo, levels;
    // The flag differs between the two maps, and so does the outcome for id 12: the ammunition map
    // holds it back while the level map reports it.
    ammo.Initialize("ac", true);
    levels.Initialize("ul", false);
    Record(ammo.dictionaryValueChanged, reports);
    Record(levels.dictionaryValueChanged, reports);

    ammo.AddOrUpdate("AKM", 90);  // id 12: its ammunition is not mirrored
    ammo.AddOrUpdate("FragGrenade", 4);
    ammo.Set("RemoteC4", 2);  // missing: nothing
    levels.Add("AKM", 1);
    // Add does not overwrite, so 3 is dropped without a report. Set does overwrite an existing
    // entry, hence "ul12=2".
    levels.Add("AKM", 3);
    levels.Set("AKM", 2);
    levels.AddOrUpdate("NoSuchGun", 1);
    levels.Remove("AKM");
    levels.AddPrivate("P26", 4);
    EXPECT_EQ(reports, (std::vector<std::string>{"ac30=4", "ul12=1", "ul12=2"}));
    EXPECT_EQ(ammo["RemoteC4"], 0);
    EXPECT_FALSE(ammo.Contains("RemoteC4"));
    EXPECT_EQ(levels["AKM"], 0);

    reports.clear();
    levels.AddPrivate("MK18", 2);
    // Sends the current value of the entries that were added privately, which is how silent
    // changes get out later.
    levels.MakeAllEntriesDirty();
    EXPECT_EQ(reports, (std::vector<std::string>{"ul1=4", "ul3=2"}));
}

TEST_F(Containers, KeyOfTheLargestValue) {
    struct Case {
        std::vector<int> values;
        std::string key;
        int mission;
    };
    // The first of equal maxima wins, so {3, 5, 5} gives "b". A value must be above 0 to count:
    // {0, 0} gives the same "nothing" answer as an empty map, an empty key or mission -1.
    for (const Case& c : {Case{{3, 5, 5}, "b", 2}, Case{{0, 0}, "", -1}, Case{{}, "", -1}, Case{{-2, 1}, "b", 2}}) {
        CustomDictionaryInt map;
        CompletedMissionsList missions;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            map.AddPrivate(std::string(1, static_cast<char>('a' + i)), c.values[i]);
            missions.AddPrivate(static_cast<int>(i + 1), c.values[i]);
        }
        EXPECT_EQ(map.FindKeyOfMaxValue(), c.key);
        EXPECT_EQ(missions.FindKeyOfMaxValue(), c.mission);
    }
}

TEST_F(Containers, TextMapAndMissionsChangeOnlyWhatTheyAreAskedTo) {
    StringValuedDictionary texts;
    // Set ignores a missing key. Had it stored "x", the Add below would have been refused and "a"
    // would not read "1".
    texts.Set("a", "x");
    texts.Add("a", "1");
    texts.Add("a", "2");
    texts.AddOrUpdate("b", "3");
    texts.AddOrUpdate("b", "4");
    EXPECT_EQ(texts["a"], "1");
    EXPECT_EQ(texts["b"], "4");
    EXPECT_EQ(texts["c"], std::nullopt);
    texts.Remove("a");
    EXPECT_EQ(texts.Count(), 1);

    CompletedMissionsList missions;
    missions.Set(1, 3);
    missions.Add(1, 2);
    missions.Add(1, 3);
    missions.AddOrUpdate(2, 1);
    missions.AddOrUpdate(2, 3);
    EXPECT_EQ(missions[1], 2);
    EXPECT_EQ(missions[2], 3);
    EXPECT_EQ(missions[9], 0);
    EXPECT_TRUE(phone.dataset->Records().empty()) << "neither reports";
}

}  // namespace containers_test
