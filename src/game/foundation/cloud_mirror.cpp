// The progress owner's side of the cloud dataset: reports of changed values go out to it, and a
// synchronised dataset is read back into the record. Scalars from the cloud replace local ones,
// weapon lists are merged, item and mission lists are replaced, and the three ownership flags stay
// set when either side has them. A value that does not read is skipped and the rest goes on.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/datetime.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/services/aws_manager.h"

namespace foundation {

namespace {

// The pieces are views into `text`, which must outlive them. There is always at least one: ""
// gives one empty piece and "3,,7" gives three, the middle one empty. Callers may therefore read
// the first piece without a test.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        std::size_t at = text.find(separator);
        // Without a further separator `at` is npos, and substr then takes all that is left.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

/// A whole decimal number in T's range and nothing else.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars reads "12a" as 12 without an error and only the end
    // pointer shows the leftover, while a number too large for T comes back as an error. Empty
    // text fails as well.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint8_t> Byte(std::string_view text) {
    std::optional<int> n = Number<int>(text);
    // The range is checked before the cast, which would otherwise turn 256 into 0 and -1 into 255.
    if (!n || *n < 0 || *n > std::numeric_limits<std::uint8_t>::max()) return std::nullopt;
    return static_cast<std::uint8_t>(*n);
}

std::optional<bool> Flag(std::string_view text) {
    auto same = [&](std::string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   // Only the cloud's text is lowered, so the words passed in must be lower case.
                   // The cast keeps tolower defined for negative chars.
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

// Only writes the warning; the local value stays because the caller then leaves it alone.
void Skip(std::string_view key, std::string_view why) {
    DebugHelper::LogWarning("Cloud value '" + std::string(key) + "' " + std::string(why) + "; the local one stays");
}

/// The dataset's text under `key`, when it is there and not empty.
std::optional<std::string> Text(const services::CloudDataset& dataset, const std::string& key) {
    std::optional<std::string> text = dataset.Get(key);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

void ReadScalars(const services::CloudDataset& dataset, GameData& g) {
    using Setter = void (GameData::*)(int);
    // Each cloud key is paired with the setter that takes its value. The keys must match those in
    // the dataset, or the value counts as absent and is passed over without a warning.
    static const std::pair<const char*, Setter> kInts[] = {
        {"cash", &GameData::SetCash},          {"gold", &GameData::SetGold},     {"kill", &GameData::SetKills},
        {"win", &GameData::SetVictories},      {"dth", &GameData::SetDeaths},    {"gp", &GameData::SetGamesPlayed},
        {"days", &GameData::SetDayCount},      {"med", &GameData::SetMedKit},    {"mDay", &GameData::SetDbMaxDayCount},
        {"fUp", &GameData::SetFreeGunUpgrade}, {"xp", &GameData::SetExperience},
    };
    // Absent or empty text keeps the local value silently, while unreadable text is reported. "0"
    // is a value like any other and replaces the local one.
    auto readInt = [&](const char* key, Setter set) {
        std::optional<std::string> text = Text(dataset, key);
        if (!text) return;
        if (std::optional<int> value = Number<int>(*text)) {
            (g.*set)(*value);
        } else {
            Skip(key, "is not a whole number");
        }
    };
    for (const auto& [key, set] : kInts) readInt(key, set);
    if (std::optional<std::string> text = Text(dataset, "sb")) {
        if (std::optional<bool> value = Flag(*text)) {
            g.SetIsUserGetSignUpBonus(*value);
        } else {
            Skip("sb", "is neither True nor False");
        }
    }
    // Written after "xp" in the table, so the cloud's level has the last word should the setters
    // affect each other.
    readInt("lvl", &GameData::SetLevel);
    readInt("dia", &GameData::SetDiamond);
}

void ReadLastGift(const services::CloudDataset& dataset, GameData& g) {
    std::optional<std::string> text = dataset.Get("lgdt");
    if (!text) return;
    // An empty text is not filtered out here, so it fails to parse and is reported.
    std::optional<std::int64_t> binary = Number<std::int64_t>(*text);
    if (!binary) return Skip("lgdt", "is not a whole number");
    try {
        engine::TimeSpan offset(engine::Device::Current().Time().UtcOffsetTicks());
        // A number can parse and still be no date. Catching that here lets the refill go on; an
        // exception leaving this function would also leave syncingData set in RefreshUserDatabase.
        g.SetLastGiftDateTime(engine::DateTime::FromBinary(*binary, offset));
    } catch (const std::out_of_range&) {
        Skip("lgdt", "is not a date");
    }
}

/// An ownership flag stays set when either side has it.
void MergeOwnership(const services::CloudDataset& dataset, const char* key, bool local,
                    const std::function<void()>& set) {
    // When the cloud has nothing, the local state is reported to it. When only the cloud has the
    // flag, set() turns it on here; when only the local side has it, the cloud is told 1. When
    // both agree, nothing happens.
    std::optional<std::string> text = dataset.Get(key);
    if (!text || text->empty()) {
        DataManager::OnDataChanged(key, local ? 1 : 0);
    } else if (*text == "1" || *text == "True") {
        // Both spellings count because ToText writes an int flag as "1" and a bool flag as "True".
        if (!local) set();
    } else if (local) {
        DataManager::OnDataChanged(key, 1);
    }
}

// Only adds: a weapon owned locally but absent from the cloud's list stays. A bad piece is
// reported and passed over, and the pieces after it are still read.
void MergeWeapons(const services::CloudDataset& dataset, const char* key, ObservableStringList& list,
                  std::optional<std::string_view> droppedId) {
    std::optional<std::string> text = dataset.Get(key);
    if (!text) return;
    const WeaponUpgradeDataHolder& catalogue = WeaponUpgradeDataHolder::Instance();
    for (std::string_view piece : Split(*text, ',')) {
        // An empty optional equals no piece, so passing nullopt drops nothing. Empty pieces, as a
        // trailing comma leaves, are passed over silently.
        if (piece.empty() || piece == droppedId) continue;
        std::optional<std::uint8_t> id = Byte(piece);
        // An unreadable id and an unknown one both end as null, so a single test covers them.
        const WeaponUpgradeData* weapon = id ? catalogue.GetWeaponUpgradeDataOf(*id) : nullptr;
        if (!weapon) {
            Skip(key, "names a weapon the catalogue lacks");
            continue;
        }
        // The cloud lists weapons by id, the record by name.
        list.Add(weapon->name, true);
    }
}

/// "id:equipped,...;texture-texture...;worn texture", read whole before anything is replaced.
bool ReadItems(std::string_view text, PlayerItemDataContainer& out) {
    // For example, "3:1,8:0;2-5-2;5" gives item 3 equipped and item 8 not, textures 2 and 5, and
    // texture 5 worn.
    std::vector<std::string_view> parts = Split(text, ';');
    if (parts.size() != 3) return false;
    PlayerItemDataContainer read;
    // A new container may start with default entries; emptied, it holds just what the cloud lists.
    read.unlockedPlayerItems.clear();
    read.unlockedTextures.clear();
    // An empty section means an empty list. Split would still give one empty piece for it, which
    // Byte rejects, and the whole text would be refused.
    if (!parts[0].empty()) {
        for (std::string_view piece : Split(parts[0], ',')) {
            std::vector<std::string_view> halves = Split(piece, ':');
            std::optional<std::uint8_t> id = Byte(halves[0]);
            // Any bad piece refuses the whole text, unlike the weapon lists, because these lists
            // replace the local ones and half a list would lose items.
            if (halves.size() != 2 || !id) return false;
            read.unlockedPlayerItems.push_back({*id, halves[1] == "1"});
        }
    }
    if (!parts[1].empty()) {
        for (std::string_view piece : Split(parts[1], '-')) {
            std::optional<std::uint8_t> id = Byte(piece);
            if (!id) return false;
            if (std::find(read.unlockedTextures.begin(), read.unlockedTextures.end(), *id) ==
                read.unlockedTextures.end()) {
                read.unlockedTextures.push_back(*id);
            }
        }
    }
    std::optional<std::uint8_t> worn = Byte(parts[2]);
    // The worn texture is required: a text ending in ";" is refused.
    if (!worn) return false;
    read.equippedTexture = *worn;
    out = std::move(read);
    return true;
}

/// "mission-stars,...", read whole before anything is replaced; a repeated mission keeps its first.
bool ReadMissions(std::string_view text, CompletedMissionsList& out) {
    CompletedMissionsList read;
    for (std::string_view piece : Split(text, ',')) {
        std::vector<std::string_view> halves = Split(piece, '-');
        // "4-3,7-2" reads as mission 4 with 3 stars and mission 7 with 2. An empty text gives one
        // piece with a single half and is refused, so it cannot wipe the local list.
        if (halves.size() != 2) return false;
        std::optional<int> id = Number<int>(halves[0]);
        std::optional<int> stars = Number<int>(halves[1]);
        if (!id || !stars) return false;
        read.Add(*id, *stars);
    }
    out = std::move(read);
    return true;
}

// Goes through the catalogue instead of the dataset, so only known weapons are looked up. A weapon
// with id 7 is read from "ul7", "ac7" and "kc7", and each value is stored under the weapon's name.
void ReadWeaponEntries(const services::CloudDataset& dataset, GameData& g) {
    const std::pair<const char*, IntValuedDictionary*> kMaps[] = {
        {"ul", &g.upgradeLevel},
        {"ac", &g.ammoCount},
        {"kc", &g.killCount},
    };
    for (const WeaponUpgradeData& weapon : WeaponUpgradeDataHolder::Instance().weaponUpgradeDataList) {
        for (const auto& [prefix, map] : kMaps) {
            std::string key = prefix + std::to_string(weapon.weaponId);
            std::optional<std::string> text = dataset.Get(key);
            // Not every weapon needs an entry; a missing one keeps the local number without a
            // warning.
            if (!text) continue;
            if (std::optional<int> value = Number<int>(*text)) {
                map->AddOrUpdate(weapon.name, *value);
            } else {
                Skip(key, "is not a whole number");
            }
        }
    }
}

}  // namespace

// With no cloud manager or database at hand the report is dropped; nothing here keeps it for
// later.
void DataManager::OnDataChanged(const std::string& key, const AnyValue& value) {
    services::AWSManager* aws = services::AWSManager::Instance.Get().Get();
    if (!aws) return;
    if (services::AWSCognitoDatabaseManager* database = aws->awsCognitoDatabaseManager.Get()) {
        database->OnDataValueChanged(key, value);
    }
}

// A null dataset skips only the reading: the gun removal, the save, the heading and the mission
// step still run.
void DataManager::RefreshUserDatabase(services::CloudDataset* dataset) {
    // The missions move on only when this refill newly completes the one in play.
    const std::vector<CompletedMission> missionsBefore = Gamedata().CompletedMissions().customList;
    if (dataset) {
        // Stays set while the cloud's values are written and is cleared before the save, so code
        // that checks it can tell a refill from ordinary changes.
        syncingData = true;
        GameData& g = Gamedata();
        ReadScalars(*dataset, g);
        ReadLastGift(*dataset, g);
        MergeOwnership(*dataset, "xpBooster", g.XpBoosterOwned() == 1, [&] { g.SetXpBoosterOwned(1); });
        MergeOwnership(*dataset, "adFree", g.AdFreeOwned() == 1, [&] { g.SetAdFreeOwned(1); });
        MergeOwnership(*dataset, "propack", g.playerProfile.hasPropackOwned,
                       [&] { g.playerProfile.hasPropackOwned = true; });
        // The cloud decides here, unlike the merged ownership flags: "1" sets it, and any other
        // text, even an empty one, clears it.
        if (std::optional<std::string> text = dataset->Get("dfoltDia")) g.SetDefualtDiamond(*text == "1" ? 1 : 0);
        // The cloud keeps unlocks of id 11 from a weapon that was withdrawn.
        MergeWeapons(*dataset, "uGn", g.Unlockgun, "11");
        MergeWeapons(*dataset, "rGn", g.RentgunsList, std::nullopt);
        if (std::optional<std::string> text = dataset->Get("pItems")) {
            if (!ReadItems(*text, g.GetPlayerItemDataContainer())) Skip("pItems", "does not read as items");
        }
        if (std::optional<std::string> text = dataset->Get("missions")) {
            if (!ReadMissions(*text, g.CompletedMissions())) Skip("missions", "does not read as missions");
        }
        ReadWeaponEntries(*dataset, g);
        syncingData = false;
    }
    // Comes after the merge, which may have added weapons, and before the save, so that the saved
    // record includes its effect.
    if (frontend::MainMenuManager::Instance.Get().Get()) frontend::MainMenuManager::RemovedFlameThrowerGun();
    SaveDataProcess(true);
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu && menu->mainMenuHeading) menu->mainMenuHeading->Refresh();
    // Last, because it needs the refilled list in place to set against the earlier one.
    if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get())
        missions->LoadNextMissionAfterRefresh(missionsBefore);
}

}  // namespace foundation
