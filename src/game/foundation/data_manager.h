#pragma once
// DataManager: the progress owner. It holds the progress record (GameData) and everything around
// it: the lazy load on first read, the explicit save, the typed load, save, delete and exists
// operations that every part uses for its own saved values, the interface notification, the
// data-change report to the cloud dataset, the resets when another player logs in, the automatic
// cloud region, a few counters in player preferences, and the economy and tuning constants.
//
// A component in the start-up scene and the menu scene; code reaches it through Instance. The
// first owner whose object is alive takes Instance; later ones stay inert.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/storage/secure_store.h"
#include "game/foundation/any_value.h"
#include "game/foundation/game_data.h"

namespace services {
class CloudDataset;
}

namespace foundation {

/// Where a typed value is kept and with which password.
struct SaveSettings {
    bool preferences = false;  ///< false: the save file; true: the player-preferences store
    bool encrypt = true;
    std::string password;  ///< never logged
};

class DataManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<DataManager>> Instance;

    std::string accessToken;  ///< kept; nothing reads it
    std::string gameDataString = "gamedata";
    /// Password of both save settings, set by the scene. Empty: a secret of the profile's own, kept
    /// in kPasswordFile.
    std::string ePassword;  ///< never logged
    std::vector<int> requiredXpForLevelUp = {
        320,    480,    1080,   2240,   3500,   5400,   6300,   8600,   10800,  12000,  17160,  20520, 22230,
        23940,  25650,  29760,  31620,  33480,  38190,  40200,  45360,  47520,  53130,  55440,  61500, 67860,
        70470,  73080,  75690,  78300,  80910,  83520,  86130,  88740,  91350,  93960,  96570,  99180, 101790,
        104400, 107010, 109620, 112230, 114840, 117450, 120060, 122670, 125280, 127890, 130500, 133110};
    std::vector<int> levelUpCashReward;  ///< 1000, 2000, ... 51000
    std::vector<int> levelUpGoldReward;  ///< 200, 400, ... 10200
    float rentCrateTimeInMinute = 10;
    int rentCratePrice = 4000;
    int propackActivationMinutes = 10;
    float proPackGasGunDamagePercentage = 20;
    int medKitHealthValue = 75;
    int medkitPrice = 50;
    bool medKitUsageLimitApplied = true;
    int medKitUsageLimit = 1;
    float remoterOutlinePerspecSize = 1;    ///< no reader
    float remoterOutlineOrhoSize = 1;       ///< no reader
    float medKitAnimationHealthLimit = 50;  ///< no reader
    int victoryXp = 320, victoryCash = 500, victoryGold = 100;
    int currentGlobalRank = 0;
    int runnerUpCash = 400, runnerUpGold = 80, runnerUpXp = 280;
    int secondRunnerUpCash = 350, secondRunnerUpGold = 70, secondRunnerUpXp = 240;
    int roundCash = 250, roundGold = 50, roundXp = 200;
    int teamWinCash = 100, teamWinGold = 20;
    int maxDayDailyBonus = 20, minDayDailyBonus = 10;
    std::vector<std::string> specialGunName = {"Special357Magnum", "SpecialTsKIBS00SVU", "SpecialTwinBarrel"};
    std::vector<std::string> rentableGunsFromCrate = {"Saiga", "KrissVector", "Remington", "M4Carbine", "CQ16"};
    /// A bot's weapon is drawn from these ("the guns for the bots").
    std::vector<std::string> aiNeApvaniGuns = {"P26", "IWIX95", "KrissVector", "M4Carbine", "MK18"};
    /// Weapon name to display name ("space-separated names"), in insertion order.
    std::vector<std::pair<std::string, std::string>> spacevalaNam;
    int maxLevelNoForBuyAllGun = 21;
    float killTimeAbsolute = 8;
    float fireRateAbsolute = 150;
    float reloadSpeedAbsolute = 1.7f;
    int watchVideoToSkipMinute = 10;
    float rentGunTimeInMinutes = 10;
    int diamondRewardFirstLogin = 5;
    int timeForWeaponPickup = 20;  ///< seconds
    int oneDiamondPrice = 2000, twoDiamondPrice = 3400;
    float healthIncreaseFactor = 2;  ///< health per second
    int bannerVictoryLimit = 5;      ///< no reader
    int sessionKill = 0, sessionVictory = 0;
    int survivorHelathValue = 10;
    int longShotDistance = 60;
    int totalMaps = 12;
    std::vector<int> notAllowedMapInSurvival = {3, 6, 7, 8, 9, 10, 11, 12};
    int continousRoundsInQuickPlay = 2;
    int timeToWaitAfterRoundLimitReached = 16;
    int timeToWaitScoreToBonusLimitReached = 5;
    int timeToWaitBeforeRespawning = 16;
    int watchVideoCash = 250, watchVideoGold = 50, watchVideoDiamond = 1;
    bool syncingData = false;
    float minPlayersToJoinInLan = 2;
    int rateUsValue = 0;
    bool loggedInButNoData = false;
    /// The interface notification: a property name and its new value.
    engine::Event<void(const std::string&, const AnyValue&)> propertyValueChanged;

    DataManager();
    void Awake() override;
    void OnDestroy() override;

    /// The progress record, loaded or created on first read.
    GameData& Gamedata();
    const SaveSettings& saveSettings();
    const SaveSettings& saveSettingsPreferences();
    int RateUsValue();
    void SetRateUsValue(int value);
    int LastGlobalRank();
    void SetLastGlobalRank(int value);

    void SaveGameData(bool compulsary) { SaveDataProcess(compulsary); }
    /// Saves the record and its companions, unless a match runs and the save is not compulsory.
    void SaveDataProcess(bool compulsary);
    void OnSaveGameDataEvent();
    void OnResetGameDataEvent();
    void OnPropertyValueChanged(const std::string& name, const AnyValue& value);
    /// Hands the pair to the cloud dataset; dropped when there is none.
    static void OnDataChanged(const std::string& key, const AnyValue& value);

    /// T's default (or an empty list) when the key is missing or the load fails.
    template <class T>
    T LoadData(std::string_view key, bool preferences) {
        return LoadStored<T>(key, preferences).value_or(T{});
    }
    /// The stored value, or none when the key is missing or cannot be read. An entry that cannot be
    /// read (damage, another password, an older layout) is logged and the store is copied aside
    /// first, so that the save that replaces it loses nothing.
    template <class T>
    std::optional<T> LoadStored(std::string_view key, bool preferences);
    template <class T>
    std::vector<T> LoadList(std::string_view key, bool preferences) {
        return LoadData<std::vector<T>>(key, preferences);
    }
    template <class T>
    void SaveData(const T& value, std::string_view key, bool preferences);
    void DeleteData(std::string_view key, bool preferences);
    bool ExistsData(std::string_view key, bool preferences);

    void LoadGameData();
    bool IsGameDataSaved();
    void SelectAutomaticCloudRegion();
    static RegionCode GetAutomaticRegion();
    void SetCloudRegion(std::string_view regionName);
    void NewUserLoggedIn(const std::string& userId);
    void ClearGameData();
    void ResetGameData(bool initName);
    void ResetPlayerItemData();
    void SetUserData(services::CloudDataset& dataset);
    /// Fills the record from the dataset (may be null) and saves compulsorily.
    void RefreshUserDatabase(services::CloudDataset* dataset);
    void UpdateKills(int kills);
    void LoginReward();
    void FetchRemoteValues();
    void ParseGameData();
    void SaveGameDataToServer() {}

    /// The save store of a location, with the game's record types registered.
    static engine::SecureStore& Store(bool preferences);
    /// Registers the record types once per device; every typed operation starts with it.
    static void InitializeSerializer();
    static bool IsSerializerInitialized();

    /// The serialiser's own default settings: the save file, with no password of the game's. Used
    /// for the records that keep themselves (gameplay_profile.h) and to ask for or delete any key.
    template <class T>
    static std::optional<T> LoadWithDefaultSettings(std::string_view key);
    template <class T>
    static void SaveWithDefaultSettings(const T& value, std::string_view key) {
        InitializeSerializer();
        Store(false).Save<T>(key, value, kDefaultSettingsPassword);
    }
    static bool ExistsWithDefaultSettings(std::string_view key);
    static void DeleteWithDefaultSettings(std::string_view key);

    /// File in the profile folder that holds the save password when the scene sets none.
    static constexpr const char* kPasswordFile = "save.key";

private:
    static constexpr const char* kDefaultSettingsPassword = "";

    /// ePassword, or the profile's own secret when it is empty. Never logged.
    std::string SavePassword();
    /// Logs why `key` could not be read and copies its store aside.
    static void KeepUnreadable(std::string_view key, bool preferences, const std::exception& why);
    /// Ends every running rental with the cloud reports held back (the rental timer saves).
    void EndRentals();

    std::unique_ptr<GameData> gamedata;
    /// What a read of Gamedata during the record's own load gets: its setters notify the screens,
    /// which may read the record that is not held yet.
    std::unique_ptr<GameData> loadingStandIn_;
    bool loadingRecord_ = false;
    bool subscribed_ = false;  ///< to the cloud service's callbacks
    std::unique_ptr<SaveSettings> _saveSettings;
    std::unique_ptr<SaveSettings> _saveSettingsPreferences;
};

template <class T>
std::optional<T> DataManager::LoadStored(std::string_view key, bool preferences) {
    InitializeSerializer();
    try {
        const SaveSettings& s = preferences ? saveSettingsPreferences() : saveSettings();
        engine::SecureStore& store = Store(preferences);
        if (!store.Exists(key)) return std::nullopt;
        return store.Load<T>(key, s.password);
    } catch (const std::exception& e) {
        KeepUnreadable(key, preferences, e);
        return std::nullopt;
    }
}

template <class T>
std::optional<T> DataManager::LoadWithDefaultSettings(std::string_view key) {
    InitializeSerializer();
    try {
        engine::SecureStore& store = Store(false);
        if (!store.Exists(key)) return std::nullopt;
        return store.Load<T>(key, kDefaultSettingsPassword);
    } catch (const std::exception& e) {
        KeepUnreadable(key, false, e);
        return std::nullopt;
    }
}

template <class T>
void DataManager::SaveData(const T& value, std::string_view key, bool preferences) {
    InitializeSerializer();
    const SaveSettings& s = preferences ? saveSettingsPreferences() : saveSettings();
    Store(preferences).Save<T>(key, value, s.password);
}

}  // namespace foundation
