/*
 * Keeps the player's progress record and the services around it. Gamedata() is the way in: its
 * first read loads the record through LoadGameData(), or makes a fresh one when nothing could be
 * loaded, and later reads return the same object. SaveDataProcess() has the companions written
 * first and then stores the record, while the key operations below it choose between the save file
 * and the preferences store. An entry that cannot be read is logged and its store copied aside, so
 * play goes on with defaults. The remaining methods set the cloud region, keep small counters in
 * preferences and take limits from the remote configuration.
 */
#include "game/foundation/data_manager.h"

#include <algorithm>
#include <array>

#include "engine/core/datetime.h"
#include "engine/storage/preferences.h"
#include "engine/storage/secret_file.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/debug_helper.h"
#include "game/foundation/gameplay_profile.h"
#include "game/foundation/save_serializers.h"
#include "game/foundation/weapon_upgrade_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/lobby/game_manager.h"
#include "game/match/game_manager.h"
#include "game/services/aws_manager.h"
#include "game/services/update_checker.h"

namespace foundation {

engine::Static<engine::Ref<DataManager>> DataManager::Instance;

namespace {

/// Whether this device's save store knows the game's record types.
engine::Static<bool> serializerInitialized;
/// Whether the save file [0] and the preferences [1] were copied aside since the game started. The
/// first copy already holds every entry as it was, so later failures need none.
engine::Static<std::array<bool, 2>> keptAside;

constexpr int kLevels = 51;  ///< level 0 and the 50 levels a player can reach
// What the remote configuration gives when it is not there.
constexpr int kRateAfterDefault = 6;
constexpr int kMaxMedKitDefault = 1;

}  // namespace

// Both reward lists get 51 entries, index 0 to 50, and the index is one behind the multiplier:
// index 9 is filled when i is 10 and holds 10000 cash and 2000 gold.
DataManager::DataManager() {
    for (int i = 1; i <= kLevels; ++i) {
        levelUpCashReward.push_back(1000 * i);
        levelUpGoldReward.push_back(200 * i);
    }
    for (const auto& [name, shown] : kWeaponDisplayNames) spacevalaNam.emplace_back(name, shown);
}

void DataManager::Awake() {
    // A destroyed owner reads as absent, so the menu scene's owner takes over from the start-up one.
    if (Instance.Get().Get()) return;
    Instance = this;
    // With the pointer empty, the next Gamedata() call goes to the store instead of returning a
    // record held earlier.
    gamedata.reset();
    // Without the cloud service nothing is subscribed and subscribed_ stays false, which tells
    // OnDestroy() that there is nothing to undo.
    if (services::AWSManager* aws = services::AWSManager::Instance.Get().Get()) {
        aws->newUserLoggedIn.Add(this, &DataManager::NewUserLoggedIn);
        aws->newUserDataSynced.Add(this, &DataManager::SetUserData);
        subscribed_ = true;
    }
    // Replaces the initial value from the class with the real number of maze types, only on the
    // owner that took Instance.
    totalMaps = lobby::kMazeTypeCount;
}

void DataManager::OnDestroy() {
    // An owner that left Awake() early never subscribed. The service is looked up again below
    // because it may be gone by now.
    if (!subscribed_) return;
    if (services::AWSManager* aws = services::AWSManager::Instance.Get().Get()) {
        aws->newUserLoggedIn.Remove(this, &DataManager::NewUserLoggedIn);
        aws->newUserDataSynced.Remove(this, &DataManager::SetUserData);
    }
}

GameData& DataManager::Gamedata() {
    if (gamedata) return *gamedata;
    if (loadingRecord_) {
        if (!loadingStandIn_) loadingStandIn_ = std::make_unique<GameData>();
        return *loadingStandIn_;
    }
    LoadGameData();
    if (gamedata) {
        gamedata->Initialize(false);
        return *gamedata;
    }
    // The pointer is set before the two calls below because SelectAutomaticCloudRegion() comes
    // back through Gamedata(); with the pointer still empty, that call would start another load.
    gamedata = std::make_unique<GameData>();
    gamedata->Initialize(true);
    SelectAutomaticCloudRegion();
    return *gamedata;
}

void DataManager::LoadGameData() {
    loadingRecord_ = true;
    std::optional<GameData> loaded = LoadStored<GameData>(gameDataString, false);
    loadingRecord_ = false;
    loadingStandIn_.reset();
    // With nothing loaded, a record already held stays as it is; making a fresh one is left to
    // Gamedata().
    if (loaded) gamedata = std::make_unique<GameData>(std::move(*loaded));
}

bool DataManager::IsGameDataSaved() { return ExistsWithDefaultSettings(gameDataString); }

// Built on the first call and then kept, password included, so ePassword has to be set before the
// first load or save; a later change does not reach these settings.
const SaveSettings& DataManager::saveSettings() {
    if (!_saveSettings) _saveSettings = std::make_unique<SaveSettings>(SaveSettings{false, true, SavePassword()});
    return *_saveSettings;
}

const SaveSettings& DataManager::saveSettingsPreferences() {
    if (!_saveSettingsPreferences) {
        _saveSettingsPreferences = std::make_unique<SaveSettings>(SaveSettings{true, true, SavePassword()});
    }
    return *_saveSettingsPreferences;
}

std::string DataManager::SavePassword() {
    if (!ePassword.empty()) return ePassword;
    // No password built into the game: each profile seals its saves with a secret of its own.
    engine::Device& device = engine::Device::Current();
    return engine::ReadOrCreateSecret(device.ProfileFolder() / kPasswordFile);
}

engine::SecureStore& DataManager::Store(bool preferences) {
    engine::Device& device = engine::Device::Current();
    return preferences ? device.SaveInPrefs() : device.SaveFile();
}

void DataManager::InitializeSerializer() {
    bool& initialized = serializerInitialized;
    if (initialized) return;
    engine::TypeRegistry& types = *engine::Device::Current().SaveTypes();
    RegisterUserTypeSerializers(types);
    gameplay::RegisterRecordTypes(types);
    // Set last, so that a registration that throws is tried again by the next call.
    initialized = true;
}

bool DataManager::IsSerializerInitialized() { return serializerInitialized.Get(); }

void DataManager::KeepUnreadable(std::string_view key, bool preferences, const std::exception& why) {
    DebugHelper::LogError("The saved '" + std::string(key) + "' cannot be read, so it starts afresh: " + why.what());
    // Slot 1 is the preferences and slot 0 the save file, so damage in one store does not use up
    // the other's copy.
    bool& kept = keptAside->at(preferences ? 1 : 0);
    if (kept) return;
    // Marked before the attempt, so a copy that fails is not tried again at the next unreadable
    // entry.
    kept = true;
    try {
        if (std::optional<std::filesystem::path> copy = Store(preferences).KeepCopy()) {
            DebugHelper::LogWarning("The unreadable saves are kept in " + copy->string());
        }
    } catch (const std::exception& e) {
        // Stops here because the callers are already handling a failed load; an exception leaving
        // this method would replace their empty result.
        DebugHelper::LogError(std::string("The unreadable saves could not be kept: ") + e.what());
    }
}

void DataManager::DeleteData(std::string_view key, bool preferences) {
    InitializeSerializer();
    Store(preferences).Delete(key);
}

// Only a StoreError becomes false; any other exception reaches the caller.
bool DataManager::ExistsData(std::string_view key, bool preferences) {
    InitializeSerializer();
    try {
        return Store(preferences).Exists(key);
    } catch (const engine::StoreError& e) {
        // A damaged store holds nothing the game can use; the next save moves it aside.
        DebugHelper::LogError(e.what());
        return false;
    }
}

bool DataManager::ExistsWithDefaultSettings(std::string_view key) {
    InitializeSerializer();
    try {
        return Store(false).Exists(key);
    } catch (const engine::StoreError& e) {
        DebugHelper::LogError(e.what());
        return false;
    }
}

void DataManager::DeleteWithDefaultSettings(std::string_view key) {
    InitializeSerializer();
    Store(false).Delete(key);
}

void DataManager::SaveDataProcess(bool compulsary) {
    // A held record implies registered types, because loading it goes through LoadStored(). Before
    // that there is no progress in memory to write.
    if (!IsSerializerInitialized()) return;
    // During a match only compulsory saves write; the rest waits for the next save after it.
    if (match::GameManager::Instance.Get().Get() && !compulsary) return;
    OnSaveGameDataEvent();
    SaveData(Gamedata(), gameDataString, false);
}

void DataManager::OnSaveGameDataEvent() {
    if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get()) {
        missions->SaveCurrentMission();
    }
    Gamedata().SavePlayerItemData();
    Gamedata().SaveNewVariables();
}

// Clears the companions but leaves the record itself in place; ClearGameData() and SetUserData()
// call ResetGameData() afterwards to replace it.
void DataManager::OnResetGameDataEvent() {
    Gamedata().ResetNewVariables();
    if (economy::MissionsManager* missions = economy::MissionsManager::Instance.Get().Get()) {
        missions->ResetCurrentMissionData();
    }
    ResetPlayerItemData();
}

void DataManager::ResetPlayerItemData() { DeleteData("playerItemData", false); }

void DataManager::OnPropertyValueChanged(const std::string& name, const AnyValue& value) {
    propertyValueChanged(name, value);
}

void DataManager::SelectAutomaticCloudRegion() { Gamedata().gameSettings.regionCode = GetAutomaticRegion(); }

// Guesses the region from the device's offset from UTC: -5 gives USA, 0 to 3 give Europe, and 4 or
// more, such as 8, gives Asia.
RegionCode DataManager::GetAutomaticRegion() {
    int hours = engine::TimeSpan(engine::Device::Current().Time().UtcOffsetTicks()).Hours();
    if (hours < 0) return RegionCode::USA;
    if (hours < 4) return RegionCode::Europe;
    return RegionCode::Asia;
}

// The comparison is exact, so "Europe" in mixed case matches no entry and ends as Asia.
void DataManager::SetCloudRegion(std::string_view regionName) {
    static const std::pair<std::string_view, RegionCode> kRegions[] = {
        {"ASIA", RegionCode::Asia},
        {"EUROPE", RegionCode::Europe},
        {"USA", RegionCode::USA},
    };
    RegionCode code = RegionCode::Asia;  // any other name too
    for (const auto& [name, region] : kRegions) {
        if (regionName == name) code = region;
    }
    Gamedata().gameSettings.regionCode = code;
}

// Reads the preference each time and refreshes the field with it; a missing entry counts as 0.
int DataManager::RateUsValue() {
    rateUsValue = engine::Device::Current().Prefs().GetInt("RateUs", 0);
    return rateUsValue;
}

// Stores the counter until it reaches the threshold, then queues the popup and starts over. With
// the default of 6, values up to 5 are written as they are, while 6 queues "RateUsPopup" and
// writes 0.
void DataManager::SetRateUsValue(int value) {
    rateUsValue = value;
    engine::Preferences& prefs = engine::Device::Current().Prefs();
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    if (value < (remote ? remote->RateAfter() : kRateAfterDefault)) {
        prefs.SetInt("RateUs", value);
        return;
    }
    frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get();
    if (menu && menu->popupSequencers) {
        std::vector<std::string>& popups = menu->popupSequencers->popups;
        // The search keeps the popup from being queued twice if the threshold is reached again
        // before it is shown.
        if (std::find(popups.begin(), popups.end(), "RateUsPopup") == popups.end()) popups.push_back("RateUsPopup");
    }
    rateUsValue = 0;
    prefs.SetInt("RateUs", 0);
}

int DataManager::LastGlobalRank() { return engine::Device::Current().Prefs().GetInt("lastGlobalRank", 0); }

void DataManager::SetLastGlobalRank(int value) { engine::Device::Current().Prefs().SetInt("lastGlobalRank", value); }

void DataManager::FetchRemoteValues() {
    const services::UpdateChecker* remote = services::UpdateChecker::Instance.Get().Get();
    // The limit is copied, so a later change in the remote configuration counts only after another
    // call.
    medKitUsageLimit = remote ? remote->MaxMedKit() : kMaxMedKitDefault;
}

// Takes each rented gun out of the unlocked ones and then empties the rental list, in that order
// because the list supplies the names to remove.
void DataManager::ParseGameData() {
    GameData& g = Gamedata();
    // A copy: each removal changes the list being walked otherwise.
    const std::vector<std::string> rented = g.RentgunsList.customList;
    for (const std::string& name : rented) g.Unlockgun.Remove(name);
    g.RentgunsList.Clear();
}

}  // namespace foundation
