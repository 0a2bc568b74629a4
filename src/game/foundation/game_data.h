#pragma once
// GameData: the player's saved progress. One record exists at a time, owned by the progress owner
// (DataManager), which loads it lazily, replaces it on a reset and saves it. Most property writes
// report twice: to the screens through DataManager::OnPropertyValueChanged and to the cloud
// dataset through DataManager::OnDataChanged. The record itself holds no callbacks.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "game/foundation/containers.h"
#include "game/foundation/new_variables.h"

namespace foundation {

class GameData {
public:
    int Kills() const { return _kills; }
    void SetKills(int value);
    int Deaths() const { return deaths; }
    void SetDeaths(int value);
    int Victories() const { return _victories; }
    void SetVictories(int value);
    int Gold() const { return _gold; }
    void SetGold(int value);  ///< not clamped
    int Cash() const { return _cash; }
    void SetCash(int value);  ///< a negative value is stored as 0
    int GamesPlayed() const { return _gamesPlayed; }
    void SetGamesPlayed(int value);
    int DayCount() const { return _dayCount; }
    void SetDayCount(int value);
    int MedKit() const { return _medKit; }
    void SetMedKit(int value);
    int DbMaxDayCount() const { return _dbMaxDayCount; }
    void SetDbMaxDayCount(int value);
    int FreeGunUpgrade() const { return _freeGunUpgrade; }
    void SetFreeGunUpgrade(int value);
    int Experience() const { return _experience; }
    void SetExperience(int value);
    int Level() const { return _level; }
    void SetLevel(int value);
    bool IsUserGetSignUpBonus() const { return _isUserGetSignUpBonus; }
    void SetIsUserGetSignUpBonus(bool value);
    engine::DateTime LastGiftDateTime() const { return _lastGiftDateTime; }
    void SetLastGiftDateTime(engine::DateTime value);

    // Later-added values, read and written through NewVariables.
    int Diamond();
    void SetDiamond(int value);
    int DefualtDiamond();
    void SetDefualtDiamond(int value);
    int XpBoosterOwned();
    void SetXpBoosterOwned(int value);
    int AdFreeOwned();
    void SetAdFreeOwned(int value);
    int FbLikeReward();
    void SetFbLikeReward(int value);
    int FbLoginReward();
    void SetFbLoginReward(int value);
    std::uint8_t EquippedTexture();
    void SetEquippedTexture(std::uint8_t id);

    std::vector<PlayerItemData>& UnlockedPlayerItems();
    std::vector<std::uint8_t>& UnlockedTextures();
    CompletedMissionsList& CompletedMissions();
    TwoXClaimData& Pending2XClaimData();
    /// Created and loaded on first read.
    NewVariables& Variables();
    /// A read with no container creates the default one.
    PlayerItemDataContainer& GetPlayerItemDataContainer();
    void SetPlayerItemDataContainer(PlayerItemDataContainer container) {
        _playerItemDataContainer = std::move(container);
    }

    /// Prepares a new or freshly loaded record: default weapon and outfit lists, the containers'
    /// cloud names, a "Player" name when asked or when the name is empty, the character items.
    void Initialize(bool initName);
    std::string GetEquipedPlayerItemsString();
    void AddKillCount(const std::string& weaponName, int value);
    int GetKillCount(const std::string& weaponName) const;
    void SavePlayerItemsToServer();
    void SaveMissionsDataToServer();
    void SavePlayerItemData();
    void SaveNewVariables();
    void ResetNewVariables();
    void Save2XClaimDataToLocal();
    void SaveMissionDataToLocal();
    void RegisterDataValueChangedEvent(std::function<void(const std::string&, const AnyValue&)>) {}
    void DeRegisterDataValueChangedEvent(std::function<void(const std::string&, const AnyValue&)>) {}

    // Fields in declaration order; the saved order is the serialiser's.
    int _kills = 0;
    int deaths = 0;
    int _victories = 0;
    int _gold = 0;
    int _cash = 0;
    int _gamesPlayed = 0;
    int _dayCount = 0;
    int _medKit = 5;
    int _dbMaxDayCount = 20;  ///< days of the daily-bonus schedule: 20 or 10
    int _freeGunUpgrade = 0;
    int _experience = 0;  ///< gathered within the current level
    int _level = 1;       ///< 1..50
    engine::DateTime _lastGiftDateTime;
    std::vector<std::string> unlockedAchievementsName;
    ObservableStringList Unlockgun;
    ObservableStringListForPlayer Unlockplayer;
    ObservableStringList RentgunsList;
    bool _isUserGetSignUpBonus = false;
    IntValuedDictionary upgradeLevel;
    IntValuedDictionary ammoCount;
    IntValuedDictionary killCount;
    std::string equipedPrimaryGunName = "P26";
    std::string equipedSecondaryGunName = "Glock19";
    std::string equipedPlayerName = "StandardOutfit";
    std::string preEquipedPrimaryGunName = "P26";
    std::string preEquipedSecondaryGunName = "Glock19";
    StringValuedDictionary achievementData{{{"Achievements", ""}, {"Properties", ""}}};
    PlayerProfileData playerProfile;
    GameSettings gameSettings;
    engine::DateTime LastClaimCrateDateTime;
    engine::DateTime LastXpandCashBonusTime;
    engine::DateTime LastPropackTime;

private:
    /// Both saved under keys of their own, not inside the record; made on first use.
    std::optional<NewVariables> _newVariables;
    std::optional<PlayerItemDataContainer> _playerItemDataContainer;
};

}  // namespace foundation
