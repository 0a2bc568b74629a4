/*
 * Checks that a SecureStore returns values exactly as saved under the right key, type and
 * password, and throws StoreError for a mismatch or damage instead of giving a wrong value or a
 * default. StoreTest runs its cases on a store in its own file and on one inside Preferences, and
 * reopens the store to prove that data came from disk. GameTypes supplies the record types that
 * the stores need to save structs. The other tests damage files byte by byte, move sealed entries
 * between keys and try to register types twice.
 */
#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "engine/storage/file_io.h"
#include "engine/storage/preferences.h"
#include "engine/storage/secure_store.h"
#include "temp_folder.h"

namespace secure_store_test {

using namespace engine;
using namespace std::string_literals;

namespace {

constexpr std::string_view kPassword = "cr4te-k3y";

/// A game record in its fixed field order.
struct Loadout {
    std::string weapon;
    int ammo = 0;
    Vector3 spawn;
    std::vector<std::string> perks;
    bool operator==(const Loadout&) const = default;
};

struct Medal {
    std::string name;
    bool operator==(const Medal&) const = default;
};

std::shared_ptr<TypeRegistry> GameTypes() {
    auto types = std::make_shared<TypeRegistry>();
    // The reader must take the fields in the order the writer puts them. The perks are preceded by
    // their count, which tells the reader where the list ends.
    types->Register<Loadout>(
        "Loadout",
        [](BinaryWriter& w, const Loadout& l) {
            w.WriteString(l.weapon);
            w.WriteInt(l.ammo);
            for (int i = 0; i < 3; ++i) w.WriteFloat(l.spawn[i]);
            w.WriteInt(static_cast<int>(l.perks.size()));
            for (const std::string& perk : l.perks) w.WriteString(perk);
        },
        [](BinaryReader& r) {
            Loadout l;
            l.weapon = r.ReadString();
            l.ammo = r.ReadInt();
            for (int i = 0; i < 3; ++i) l.spawn[i] = r.ReadFloat();
            // Counts down from the stored length, so a count of 0 reads no perk and leaves the
            // list empty.
            for (int n = r.ReadInt(); n > 0; --n) l.perks.push_back(r.ReadString());
            return l;
        });
    types->Register<Medal>(
        "Medal", [](BinaryWriter& w, const Medal& m) { w.WriteString(m.name); },
        [](BinaryReader& r) { return Medal{r.ReadString()}; });
    return types;
}

enum class Where { File, Preferences };

/// Stores on one place. Every Open is a new store object, and for the preferences a new Preferences read
/// from disk, as after a restart of the game.
class StoreTest : public testing::TestWithParam<Where> {
protected:
    // Call it again to see what reached the disk, since a store opened earlier could answer from
    // memory.
    SecureStore Open() {
        if (GetParam() == Where::File) return SecureStore::InFile(dir / "saves.bin", types);
        // Earlier Preferences stay alive, since earlier stores still point at them.
        return SecureStore::InPreferences(prefs.emplace_back(dir / "prefs.json"), types);
    }
    /// The file that holds the store's bytes.
    std::filesystem::path File() const { return dir / (GetParam() == Where::File ? "saves.bin" : "prefs.json"); }

    // Members are destroyed in reverse order, so the Preferences go before the folder that holds
    // their file is removed.
    TempFolder dir;
    std::shared_ptr<TypeRegistry> types = GameTypes();
    // A deque leaves existing elements in place on emplace_back. A vector could move them and
    // break the stores that refer to them.
    std::deque<Preferences> prefs;
};

// Each TEST_P below runs twice, with InFile or InPreferences at the end of its name.
INSTANTIATE_TEST_SUITE_P(Storage, StoreTest, testing::Values(Where::File, Where::Preferences),
                         [](const auto& info) { return info.param == Where::File ? "InFile" : "InPreferences"; });

}  // namespace

TEST_P(StoreTest, EveryTypeSurvivesReopening) {
    // Holds one check per saved value with its type hidden behind std::function, so that all of
    // them can run later against a newly opened store.
    std::vector<std::function<void(SecureStore&)>> checks;
    SecureStore saver = Open();
    // Saves at once and defers the load. The check copies key and value because the arguments are
    // mostly temporaries that are gone by the time it runs.
    auto roundTrip = [&](const std::string& key, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        saver.Save(key, value, kPassword);
        checks.push_back(
            [key, value](SecureStore& loader) { EXPECT_EQ(loader.Load<T>(key, kPassword), value) << key; });
    };
    Loadout sniper{"Sniper", 12, {1.5f, -2, 1e-3f}, {"Steady", "\xce\xb1\xce\xb2"}};
    roundTrip("bool", true);
    roundTrip("byte", std::uint8_t{200});
    roundTrip("int", -123456);
    // This is -1099511627781, which does not fit in 32 bits, so a store that cut it to an int
    // would fail.
    roundTrip("int64", std::int64_t{-(1ll << 40) - 5});
    roundTrip("float", 0.1f);
    roundTrip("double", -1e-300);
    // The s suffix keeps the zero byte and the text after it; a plain literal turned into a string
    // would stop at the zero.
    roundTrip("string", "Ada \xf0\x9f\x99\x82\0end"s);
    roundTrip("empty string", std::string());
    roundTrip("Vector2", Vector2{3.25f, -7});
    roundTrip("Vector3", Vector3{1, -2, 1e7f});
    roundTrip("Quaternion", Quaternion::Euler(10, 20, 30));
    roundTrip("crate opens", DateTime(2027, 3, 14, 23, 59, 58, 125, DateTimeKind::Utc));
    roundTrip("no date", DateTime::MinValue());
    roundTrip("empty list", std::vector<int>{});
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // needs a case of its own.
    roundTrip("bools", std::vector<bool>{true, false, true});
    roundTrip("nested lists", std::vector<std::vector<std::string>>{{"a", ""}, {}, {"c"}});
    roundTrip("WeaponData", std::map<std::string, bool>{{"Pistol", true}, {"Rifle", false}});
    roundTrip("map of lists", std::map<std::string, std::vector<Vector3>>{{"spawns", {{1, 2, 3}, {4, 5, 6}}}});
    roundTrip("record", sniper);
    roundTrip("records", std::vector<Loadout>{sniper, Loadout{}});
    roundTrip("records by name", std::map<std::string, Medal>{{"first", {"Gold"}}, {"", {""}}});
    roundTrip("", std::string("the empty key"));

    // Opened after the last save, so it can see every entry.
    SecureStore loader = Open();
    for (auto& check : checks) check(loader);
    // Compares component by component, so the result does not rest on how Quaternion defines
    // equality.
    const Quaternion q = Quaternion::Euler(10, 20, 30), loaded = loader.Load<Quaternion>("Quaternion", kPassword);
    EXPECT_TRUE(q.x == loaded.x && q.y == loaded.y && q.z == loaded.z && q.w == loaded.w);
    EXPECT_EQ(loader.Load<DateTime>("crate opens", kPassword).Kind(), DateTimeKind::Utc) << "dates keep their kind";
}

TEST_P(StoreTest, MissingKeyGivesDefaultOnlyToLoadOr) {
    SecureStore store = Open();
    EXPECT_FALSE(store.Exists("Progress"));
    EXPECT_THROW(store.Load<int>("Progress", kPassword), StoreError);
    // The default is returned but not saved: the later calls on this key depend on Save and Delete
    // alone.
    EXPECT_EQ(store.LoadOr("Progress", kPassword, 7), 7);

    store.Save("Progress", 3, kPassword);
    // Each Open here reads what an earlier store left, so Save and Delete must have reached the
    // disk by the time they return.
    EXPECT_TRUE(Open().Exists("Progress"));
    EXPECT_EQ(Open().LoadOr("Progress", kPassword, 7), 3);

    Open().Delete("Progress");
    // Deleting a key that does not exist must pass without an exception.
    Open().Delete("Never saved");
    EXPECT_FALSE(Open().Exists("Progress"));
    EXPECT_EQ(Open().LoadOr("Progress", kPassword, 7), 7);
}

TEST_P(StoreTest, WrongPasswordThrowsAndTheRightOneStillOpens) {
    SecureStore store = Open();
    store.Save("Gold", 1500, "right");
    // The near misses are an empty text, a missing last letter, a trailing space and a different
    // case, so the password has to match exactly.
    for (const char* wrong : {"wrong", "", "righ", "right ", "Right"}) {
        EXPECT_THROW(store.Load<int>("Gold", wrong), StoreError) << wrong;
        // LoadOr must throw here as well. Its default is for a missing key; returning 0 would make
        // a locked save look like no save.
        EXPECT_THROW(Open().LoadOr<int>("Gold", wrong, 0), StoreError) << wrong;
    }
    // The failed attempts must leave the entry as it was, both in this store and on disk.
    EXPECT_EQ(store.Load<int>("Gold", "right"), 1500);
    EXPECT_EQ(Open().Load<int>("Gold", "right"), 1500);
}

TEST_P(StoreTest, LoadingAnotherTypeThrows) {
    SecureStore store = Open();
    store.Save("int", 1, kPassword);
    store.Save("ints", std::vector<int>{1, 2}, kPassword);
    store.Save("flags", std::map<std::string, bool>{{"a", true}}, kPassword);
    store.Save("medal", Medal{"Gold"}, kPassword);
    // Each load names a type other than the saved one. Some pairs are close enough that the bytes
    // alone might pass, such as float for int, both four bytes wide, so the store has to check the
    // type itself. The last entry shows that LoadOr does not hide a mismatch behind its default.
    const std::function<void()> loads[] = {
        [&] { store.Load<float>("int", kPassword); },
        [&] { store.Load<std::int64_t>("int", kPassword); },
        [&] { store.Load<bool>("int", kPassword); },
        [&] { store.Load<std::string>("int", kPassword); },
        [&] { store.Load<std::vector<int>>("int", kPassword); },
        [&] { store.Load<Medal>("int", kPassword); },
        [&] { store.Load<std::vector<float>>("ints", kPassword); },
        [&] { store.Load<std::map<std::string, int>>("flags", kPassword); },
        [&] { store.Load<std::vector<bool>>("flags", kPassword); },
        [&] { store.Load<Loadout>("medal", kPassword); },
        [&] { store.Load<std::string>("medal", kPassword); },
        [&] { store.LoadOr<float>("int", kPassword, 0); },
    };
    for (std::size_t i = 0; i < std::size(loads); ++i) EXPECT_THROW(loads[i](), StoreError) << "load " << i;
}

TEST_P(StoreTest, NeitherThePasswordNorTheTextIsInTheFile) {
    Open().Save("Note", std::string("meet at the north crane"), "hunter2");
    // Reads the raw file, which for Preferences also covers the text around the sealed value.
    std::string bytes = ReadFile(File()).value();
    EXPECT_EQ(bytes.find("north crane"), std::string::npos);
    EXPECT_EQ(bytes.find("hunter2"), std::string::npos);
}

TEST(SecureStore, EveryCutAndFlippedBitOfTheFileIsCaught) {
    TempFolder dir;
    auto file = dir / "saves.bin";
    auto types = GameTypes();
    SecureStore::InFile(file, types).Save("Gold", 1500, kPassword);
    SecureStore::InFile(file, types).Save("Loadout", Loadout{"Rifle", 30, {}, {"Fast"}}, kPassword);
    const std::string good = ReadFile(file).value();

    // Both entries must fail for any damage, so a change within one entry also has to stop the
    // other from loading. The store is opened after the overwrite so that it reads the damaged
    // bytes.
    auto expectCaught = [&](const std::string& bytes, const std::string& what) {
        Overwrite(file, bytes);
        SecureStore store = SecureStore::InFile(file, types);
        EXPECT_THROW(store.Load<int>("Gold", kPassword), StoreError) << what;
        EXPECT_THROW(store.LoadOr<Loadout>("Loadout", kPassword, {}), StoreError) << what;
        // Exists may answer or throw StoreError, but must stay safe to call.
        try {
            store.Exists("Gold");
        } catch (const StoreError&) {
        }
    };
    // Starts at length 0: an empty file counts as damaged, unlike a missing one. It stops one
    // short of the full size, where the file would be intact.
    for (std::size_t length = 0; length < good.size(); ++length) {
        expectCaught(good.substr(0, length), "cut at " + std::to_string(length));
    }
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        std::string flipped = good;
        // Flips one bit in each byte and moves the bit along with the offset: offset 10 gives 10 %
        // 8 = 2, so the mask is 4.
        flipped[offset] = static_cast<char>(flipped[offset] ^ (1 << (offset % 8)));
        expectCaught(flipped, "bit flipped at " + std::to_string(offset));
    }
    expectCaught(good + '\0', "one byte more");
}

TEST(SecureStore, DamagedFileIsKeptAsideWhenTheGameSavesAgain) {
    TempFolder dir;
    auto file = dir / "saves.bin";
    SecureStore::InFile(file).Save("Gold", 1500, kPassword);
    std::string damaged = ReadFile(file).value();
    damaged[damaged.size() / 2] ^= 1;
    Overwrite(file, damaged);

    SecureStore store = SecureStore::InFile(file);
    EXPECT_THROW(store.Load<int>("Gold", kPassword), StoreError);
    // A save must still work on a damaged file. It starts a new one that holds Level but not Gold,
    // and the damaged bytes move to the ".damaged" file unchanged.
    store.Save("Level", 2, kPassword);
    EXPECT_EQ(SecureStore::InFile(file).Load<int>("Level", kPassword), 2);
    EXPECT_FALSE(SecureStore::InFile(file).Exists("Gold"));
    EXPECT_EQ(ReadFile(file.string() + ".damaged"), damaged);
}

TEST(SecureStore, EntriesInPreferencesStayApartAndCannotBeSwapped) {
    TempFolder dir;
    Preferences prefs(dir / "prefs.json");
    // An ordinary preference with the same name as a store entry, which saving and deleting in the
    // store must not touch.
    prefs.SetString("Gold", "plain");
    SecureStore store = SecureStore::InPreferences(prefs);
    store.Save("Gold", 10, kPassword);
    store.Save("Cash", 99999, kPassword);
    EXPECT_EQ(prefs.GetString("Gold"), "plain");
    EXPECT_EQ(store.Load<int>("Gold", kPassword), 10);

    // Move the sealed "Cash" value under the store's "Gold" key, as a player editing the file might.
    std::string goldKey, cashKey;
    // The store writes its entries under longer keys that end in the entry's name. Skipping the
    // exact name keeps the plain "Gold" from being taken for the sealed one.
    for (const std::string& key : prefs.Keys()) {
        if (key != "Gold" && key.ends_with("Gold")) goldKey = key;
        if (key != "Cash" && key.ends_with("Cash")) cashKey = key;
    }
    ASSERT_FALSE(goldKey.empty() || cashKey.empty());
    prefs.SetString(goldKey, prefs.GetString(cashKey));
    // The moved value is intact and its password is right, so the error can only come from the
    // value being tied to the key it was saved under.
    EXPECT_THROW(store.Load<int>("Gold", kPassword), StoreError);

    store.Delete("Gold");
    EXPECT_EQ(prefs.GetString("Gold"), "plain");
}

TEST(SecureStore, TypeNamesCannotBeShared) {
    auto types = GameTypes();
    struct Other {};
    auto write = [](BinaryWriter&, const Other&) {};
    auto read = [](BinaryReader&) { return Other{}; };
    // The names are one taken by a game type, one of a built-in type, one in the form of a list
    // type, and an empty one.
    for (const char* name : {"Loadout", "int", "list<int>", ""}) {
        EXPECT_THROW(types->Register<Other>(name, write, read), std::invalid_argument) << name;
    }
    // The name is free here, but Medal is already registered, and a type may have only one name.
    EXPECT_THROW(types->Register<Medal>(
                     "Medal2", [](BinaryWriter&, const Medal&) {}, [](BinaryReader&) { return Medal{}; }),
                 std::invalid_argument);
}

TEST_P(StoreTest, KeepCopyKeepsTheBytesAsTheyAreOncePerContents) {
    EXPECT_EQ(Open().KeepCopy(), std::nullopt) << "nothing on disk yet";
    Open().Save("Progress", 3, "an older password");
    std::string before = *ReadFile(File());

    std::optional<std::filesystem::path> copy = Open().KeepCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, File().string() + ".unreadable");
    // The contents have not changed, so the path of the existing copy comes back and no second
    // file is made.
    EXPECT_EQ(Open().KeepCopy(), copy) << "the same contents are kept once";

    Open().Save("Progress", 4, kPassword);
    EXPECT_EQ(*ReadFile(*copy), before) << "a later save leaves the copy alone";
    // The second save changed the contents, so this copy gets the next number and the first one
    // stays.
    EXPECT_EQ(Open().KeepCopy(), File().string() + ".unreadable.2");
    // Opens the copy in the same way as its source, either as a store file or through a
    // Preferences object that reads the copy.
    SecureStore kept = GetParam() == Where::File ? SecureStore::InFile(*copy, types)
                                                 : SecureStore::InPreferences(prefs.emplace_back(*copy), types);
    EXPECT_EQ(kept.Load<int>("Progress", "an older password"), 3) << "the copy opens as the store did";
}

}  // namespace secure_store_test
