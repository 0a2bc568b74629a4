/*
 * Takes each value from the data manager, either all at once in LoadData or on the first read, and
 * holds it in memory. A -1 in an int and an empty optional both mean that the value has yet to be
 * read. Setters change only the held copy, and SaveData writes the flags as they are held, so they
 * have to be loaded or set before it runs. The region functions stand apart and convert between
 * codes and names.
 */
#include "game/foundation/new_variables.h"

#include "game/foundation/data_manager.h"

namespace foundation {

namespace {

// Indexed by the RegionCode number, so the sequence must match the enum: USAWest is 6 and stands
// seventh here.
constexpr std::string_view kRegionNames[] = {"Europe",  "USA",          "Asia",       "Japan", "None",  "Australia",
                                             "USAWest", "SouthAmerica", "CanadaEast", "Korea", "India", "Russia"};

constexpr bool kPreferences = true;
constexpr bool kSaveFile = false;

DataManager* Owner() { return DataManager::Instance.Get().Get(); }

template <class T>
T Load(std::string_view key, bool preferences) {
    DataManager* owner = Owner();
    // Without a data manager the result is T's zero value, which is 0 or false for the types used
    // here.
    return owner ? owner->LoadData<T>(key, preferences) : T{};
}

template <class T>
std::optional<T> LoadIfStored(std::string_view key) {
    DataManager* owner = Owner();
    return owner ? owner->LoadStored<T>(key, kPreferences) : std::nullopt;
}

/// A flag read as 1 or 0, reloaded from its key while it holds -1.
int Flag(int& held, std::string_view key, bool preferences) {
    if (held == -1) held = Load<bool>(key, preferences) ? 1 : 0;
    // Anything but 1 reads as 0: a held 2 gives 0 and is not reloaded.
    return held == 1 ? 1 : 0;
}

}  // namespace

int NewVariables::Diamond() {
    if (_diamond < 0) _diamond = Load<int>("dia", kPreferences);
    return _diamond;
}

int NewVariables::XpBoosterOwned() { return Flag(_owned, kXpBoosterKey, kSaveFile); }
int NewVariables::AdFree() { return Flag(_adFree, "adFree", kPreferences); }
int NewVariables::FbLikeReward() { return Flag(_fbLikeReward, "fbLiR", kPreferences); }
int NewVariables::FbLoginReward() { return Flag(_fbLoginReward, "fbLoR", kPreferences); }
int NewVariables::DefualtDiamond() { return Flag(_defualtDiamond, "dfoltDia", kPreferences); }

CompletedMissionsList& NewVariables::CompletedMissions() {
    if (!_completedMissionData)
        _completedMissionData = LoadIfStored<CompletedMissionsList>("missions").value_or(CompletedMissionsList{});
    return *_completedMissionData;
}

TwoXClaimData& NewVariables::Pending2XClaimData() {
    if (!_pending2XClaimData) _pending2XClaimData = LoadIfStored<TwoXClaimData>("2XClaim").value_or(TwoXClaimData{});
    return *_pending2XClaimData;
}

void NewVariables::LoadData() {
    _diamond = Load<int>("dia", kPreferences);
    _owned = Load<bool>(kXpBoosterKey, kSaveFile) ? 1 : 0;
    _adFree = Load<bool>("adFree", kPreferences) ? 1 : 0;
    _fbLikeReward = Load<bool>("fbLiR", kPreferences) ? 1 : 0;
    _fbLoginReward = Load<bool>("fbLoR", kPreferences) ? 1 : 0;
    _defualtDiamond = Load<bool>("dfoltDia", kPreferences) ? 1 : 0;
    // Stays empty when nothing is stored; the accessor then asks the store again and makes the
    // empty list.
    _completedMissionData = LoadIfStored<CompletedMissionsList>("missions");
    _pending2XClaimData = LoadIfStored<TwoXClaimData>("2XClaim");
}

void NewVariables::SaveData() {
    DataManager* owner = Owner();
    if (!owner) return;
    owner->SaveData(_diamond, "dia", kPreferences);
    owner->SaveData(_owned == 1, kXpBoosterKey, kSaveFile);
    owner->SaveData(_adFree == 1, "adFree", kPreferences);
    owner->SaveData(_defualtDiamond == 1, "dfoltDia", kPreferences);
    // Goes through the accessor, so a list not yet read is loaded before it is written back.
    owner->SaveData(CompletedMissions(), "missions", kPreferences);
    owner->SaveData(Pending2XClaimData(), "2XClaim", kPreferences);
    owner->SaveData(_fbLikeReward == 1, "fbLiR", kPreferences);
    owner->SaveData(_fbLoginReward == 1, "fbLoR", kPreferences);
}

void NewVariables::ResetData() {
    if (DataManager* owner = Owner()) {
        for (const char* key : {"fbLiR", "fbLoR", "dia", "dfoltDia", "missions", "2XClaim"}) {
            owner->DeleteData(key, kPreferences);
        }
    }
    // The -1 and the empty optionals send the next read back to the store instead of keeping the
    // deleted values.
    _fbLikeReward = _fbLoginReward = _diamond = _defualtDiamond = -1;
    _completedMissionData.reset();
    _pending2XClaimData.reset();
}

PlayerItemDataContainer::PlayerItemDataContainer()
    : unlockedPlayerItems{{5, true}, {15, true}, {25, true}}, unlockedTextures{1}, equippedTexture(1) {}

std::string_view RegionName(RegionCode code) {
    // A negative code becomes a huge index here, so one comparison turns away both ends.
    const auto index = static_cast<std::size_t>(code);
    return index < std::size(kRegionNames) ? kRegionNames[index] : std::string_view();
}

std::optional<RegionCode> RegionNamed(std::string_view name) {
    // The match is exact. "None" is a name in the table and gives RegionCode::None, not an empty
    // result.
    for (std::size_t i = 0; i < std::size(kRegionNames); ++i)
        if (kRegionNames[i] == name) return static_cast<RegionCode>(i);
    return std::nullopt;
}

}  // namespace foundation
