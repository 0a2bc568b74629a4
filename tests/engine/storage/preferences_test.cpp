/*
 * Checks Preferences mostly by opening a second instance on the same file, so that the values come
 * from disk and not from the first one's memory. ExpectValues puts each key to all getters, which
 * shows both the stored value and its type. Refused changes must leave memory and file alike
 * untouched, and a damaged file must be moved aside unaltered while the set starts empty.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "engine/storage/preferences.h"
#include "temp_folder.h"

namespace preferences_test {

using namespace engine;
using namespace std::string_literals;

namespace {

/// What each getter should give for a key, with -1, -1 and "none" as the defaults asked for.
struct Expected {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
    bool present;
};

// Values are not converted between types: an int key read as a float or a string gives the
// default, just as a missing key does. HasKey is what tells the two apart.
void ExpectValues(const Preferences& prefs, std::initializer_list<Expected> table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(prefs.GetInt(e.key, -1), e.asInt);
        EXPECT_EQ(prefs.GetFloat(e.key, -1), e.asFloat);
        EXPECT_EQ(prefs.GetString(e.key, "none"), e.asString);
        EXPECT_EQ(prefs.HasKey(e.key), e.present);
    }
}

}  // namespace

TEST(Preferences, ValuesKeepTheirTypeAcrossReopening) {
    TempFolder dir;
    auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.SetInt("Tutorial", 1);
    prefs.SetFloat("Sensitivity", 0.1f);
    prefs.SetString("Name", "Ada");
    prefs.SetInt("Zero", 0);
    auto table = {
        Expected{"Tutorial", 1, -1, "none", true},  Expected{"Sensitivity", -1, 0.1f, "none", true},
        Expected{"Name", -1, -1, "Ada", true},      Expected{"Zero", 0, -1, "none", true},
        Expected{"Missing", -1, -1, "none", false},
    };
    ExpectValues(prefs, table);
    // The first instance is still open here, so the values must reach the file without a closing
    // step.
    ExpectValues(Preferences(file), table);
}

TEST(Preferences, EveryChangeIsOnDiskAtOnce) {
    TempFolder dir;
    auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.SetInt("Gold", 5);
    prefs.SetInt("Level", 3);
    EXPECT_EQ(Preferences(file).GetInt("Gold"), 5);

    // A key holds one value of one type: after this the int is gone and GetInt gives its default.
    prefs.SetString("Gold", "five");
    ExpectValues(Preferences(file), {{"Gold", -1, -1, "five", true}});

    prefs.DeleteKey("Gold");
    ExpectValues(Preferences(file), {{"Gold", -1, -1, "none", false}, {"Level", 3, -1, "none", true}});

    prefs.DeleteAll();
    EXPECT_TRUE(Preferences(file).Keys().empty());
}

TEST(Preferences, KeysAreAnyText) {
    TempFolder dir;
    auto file = dir / "prefs.json";
    // "format" and "values" are also the names of the file's own top-level fields, so a stored key
    // must not collide with them. The empty key counts as a key too.
    const std::vector<std::string> keys = {
        "",
        " ",
        "with space",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
        "\xf0\x9f\x99\x82",
        "quote\" back\\slash",
        "{}",
        "format",
        "values",
        "a.b/c",
        "line\nbreak",
    };
    {
        Preferences prefs(file);
        for (const std::string& key : keys) prefs.SetString(key, "value of " + key);
    }
    Preferences reopened(file);
    // An equal count shows that no two keys were merged or dropped.
    EXPECT_EQ(reopened.Keys().size(), keys.size());
    for (const std::string& key : keys) EXPECT_EQ(reopened.GetString(key), "value of " + key) << key;
}

TEST(Preferences, RefusedChangeLeavesEverythingAsItWas) {
    TempFolder dir;
    auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.SetInt("Gold", 5);
    // The byte 0xff cannot occur in UTF-8, and JSON has no way to write NaN or infinity, so these
    // values could not be stored faithfully.
    EXPECT_THROW(prefs.SetString("bad\xff", "x"), StoreError);
    EXPECT_THROW(prefs.SetString("Name", "bad\xff"), StoreError);
    EXPECT_THROW(prefs.SetFloat("Volume", NAN), StoreError);
    EXPECT_THROW(prefs.SetFloat("Volume", INFINITY), StoreError);
    // Checked in memory as well as on disk: a change applied before it was refused would show in
    // the first.
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"Gold"});
    EXPECT_EQ(Preferences(file).Keys(), std::vector<std::string>{"Gold"});
}

TEST(Preferences, DamagedFileIsKeptAsideAndTheSetStartsEmpty) {
    TempFolder dir;
    auto file = dir / "prefs.json";
    // Valid JSON is not enough: a wrong root type, an int written as text or beyond 32 bits, two
    // types for one key, and another format number are also refused. The last entry needs the s
    // suffix to keep its zero byte.
    const std::string damaged[] = {
        "{\"format\":1,\"values\":{\"Gold\":{\"int\":5}",  // cut short
        "",
        "[]",
        "{\"format\":1,\"values\":{\"Gold\":{\"int\":\"5\"}}}",
        "{\"format\":1,\"values\":{\"Gold\":{\"int\":99999999999}}}",
        "{\"format\":1,\"values\":{\"Gold\":{\"int\":5,\"float\":5}}}",
        "{\"format\":7,\"values\":{}}",
        "{\"format\":1,\0\"values\":{}}"s,
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        Overwrite(file, damaged[i]);
        Preferences prefs(file);
        EXPECT_TRUE(prefs.Keys().empty());
        // Each damaged file gets its own name, so that an earlier one is not lost either.
        std::filesystem::path aside = file.string() + (i == 0 ? ".damaged" : ".damaged." + std::to_string(i + 1));
        // The first copy is prefs.json.damaged, and the next round, i = 1, gives
        // prefs.json.damaged.2.
        EXPECT_EQ(prefs.DamagedCopy(), aside);
        // Saving again must create a new prefs.json and leave the copy as it was, byte for byte.
        prefs.SetInt("Gold", 1);
        EXPECT_EQ(ReadFile(aside), damaged[i]);
        EXPECT_EQ(Preferences(file).GetInt("Gold"), 1);
    }
    // The first copy is unchanged after seven more files were put aside.
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), damaged[0]);
}

}  // namespace preferences_test
