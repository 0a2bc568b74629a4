/*
 * Carries each change of the progress record to its listeners and its stores. A plain setter
 * writes the field, then passes the stored value to the screens, the cloud dataset or both, under
 * names that often differ between the two. Newer values live in two blocks made on first use, one
 * of which also loads itself then. Lists are handed out by reference, so edits to them travel only
 * when one of the save methods is called. Those methods either pack the data into one text for the
 * dataset or hand the object to the DataManager for local storage.
 */
#include "game/foundation/game_data.h"

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "game/foundation/data_manager.h"

namespace foundation {

namespace {

// May be null. Notifications, local saves and the item load are then skipped, while Report calls a
// static method and needs no owner.
DataManager* Owner() { return DataManager::Instance.Get().Get(); }

/// The interface notification, for the screens.
void Notify(const std::string& name, const AnyValue& value) {
    if (DataManager* owner = Owner()) owner->OnPropertyValueChanged(name, value);
}

/// The data-change report, for the cloud dataset.
void Report(const std::string& key, const AnyValue& value) { DataManager::OnDataChanged(key, value); }

// Shared by Initialize, which loads, and SavePlayerItemData, which saves; with two different keys
// the saved items would not be found again.
constexpr const char* kItemDataKey = "playerItemData";

}  // namespace

// Clamps first, so field, screens and dataset agree: SetCash(-50) stores 0 and sends 0 to both.
void GameData::SetCash(int value) {
    _cash = value < 0 ? 0 : value;
    Notify("cash", _cash);
    Report("cash", _cash);
}

void GameData::SetGold(int value) {
    _gold = value;
    Notify("gold", _gold);
    Report("gold", _gold);
}

// The two names differ by one letter: "kill" goes to the screens, "kills" to the dataset.
void GameData::SetKills(int value) {
    _kills = value;
    Notify("kill", _kills);
    Report("kill", _kills);
}

// The screens are told "victory" and the dataset "win"; neither name can stand in for the other.
void GameData::SetVictories(int value) {
    _victories = value;
    Notify("victory", _victories);
    Report("win", _victories);
}

void GameData::SetDeaths(int value) {
    deaths = value;
    Notify("deaths", deaths);
    Report("dth", deaths);
}

void GameData::SetGamesPlayed(int value) {
    _gamesPlayed = value;
    Notify("gameplay", _gamesPlayed);
    Report("gp", _gamesPlayed);
}

// Reports to the dataset alone, as do the other setters down to SetLastGiftDateTime: no property
// notification goes out for these values.
void GameData::SetDayCount(int value) {
    _dayCount = value;
    Report("days", _dayCount);
}

void GameData::SetMedKit(int value) {
    _medKit = value;
    Report("med", _medKit);
}

void GameData::SetDbMaxDayCount(int value) {
    _dbMaxDayCount = value;
    Report("mDay", _dbMaxDayCount);
}

void GameData::SetFreeGunUpgrade(int value) {
    _freeGunUpgrade = value;
    Report("fUp", _freeGunUpgrade);
}

void GameData::SetExperience(int value) {
    _experience = value;
    Report("xp", _experience);
}

void GameData::SetLevel(int value) {
    _level = value;
    Report("lvl", _level);
}

void GameData::SetIsUserGetSignUpBonus(bool value) {
    _isUserGetSignUpBonus = value;
    Report("sb", _isUserGetSignUpBonus);
}

void GameData::SetLastGiftDateTime(engine::DateTime value) {
    _lastGiftDateTime = value;
    // The UTC offset is read from the device at each write and is not kept in the record.
    engine::TimeSpan offset(engine::Device::Current().Time().UtcOffsetTicks());
    Report("lgdt", _lastGiftDateTime.ToBinary(offset));
}

int GameData::Diamond() { return Variables().Diamond(); }

void GameData::SetDiamond(int value) {
    Variables().SetDiamond(value);
    // Both read the value back: a negative one is replaced by the saved diamonds at once.
    Report("dia", Diamond());
    Notify("dia", Diamond());
}

int GameData::DefualtDiamond() { return Variables().DefualtDiamond(); }
// Only forwards: no notification and no report is sent from here, and the same holds for the two
// reward setters below.
void GameData::SetDefualtDiamond(int value) { Variables().SetDefualtDiamond(value); }

int GameData::XpBoosterOwned() { return Variables().XpBoosterOwned(); }
void GameData::SetXpBoosterOwned(int value) {
    Variables().SetXpBoosterOwned(value);
    // Reads the value back, so the dataset gets what NewVariables holds after the write, which
    // need not be the argument.
    Report("xpBooster", XpBoosterOwned());
}

int GameData::AdFreeOwned() { return Variables().AdFree(); }
void GameData::SetAdFreeOwned(int value) {
    Variables().SetAdFree(value);
    Report("adFree", AdFreeOwned());
}

int GameData::FbLikeReward() { return Variables().FbLikeReward(); }
void GameData::SetFbLikeReward(int value) { Variables().SetFbLikeReward(value); }
int GameData::FbLoginReward() { return Variables().FbLoginReward(); }
void GameData::SetFbLoginReward(int value) { Variables().SetFbLoginReward(value); }

// Reading creates the item container if there is none yet, so even this getter can change the
// record.
std::uint8_t GameData::EquippedTexture() { return GetPlayerItemDataContainer().equippedTexture; }
void GameData::SetEquippedTexture(std::uint8_t id) { GetPlayerItemDataContainer().equippedTexture = id; }

// Returns the live list. Adding an item or changing its equipped flag through it reports and saves
// nothing; call SavePlayerItemsToServer and SavePlayerItemData afterwards.
std::vector<PlayerItemData>& GameData::UnlockedPlayerItems() {
    return GetPlayerItemDataContainer().unlockedPlayerItems;
}
std::vector<std::uint8_t>& GameData::UnlockedTextures() { return GetPlayerItemDataContainer().unlockedTextures; }
CompletedMissionsList& GameData::CompletedMissions() { return Variables().CompletedMissions(); }
TwoXClaimData& GameData::Pending2XClaimData() { return Variables().Pending2XClaimData(); }

NewVariables& GameData::Variables() {
    if (!_newVariables) {
        _newVariables.emplace();
        // The object is in place before it loads, so a call to Variables() during the load would
        // find it instead of starting a second load.
        _newVariables->LoadData();
    }
    return *_newVariables;
}

// Unlike Variables(), this loads nothing. Stored items arrive only through Initialize or
// SetPlayerItemDataContainer, so a read before either sees the defaults.
PlayerItemDataContainer& GameData::GetPlayerItemDataContainer() {
    if (!_playerItemDataContainer) _playerItemDataContainer.emplace();
    return *_playerItemDataContainer;
}

void GameData::Initialize(bool initName) {
    Unlockgun.Initialize({"P26", "IWIX95", "Glock19", "MK18"}, "uGn");
    RentgunsList.Initialize("rGn");
    Unlockplayer.Initialize({"MornePrivate", "StandardOutfit"}, "uPl");
    upgradeLevel.Initialize("ul", false);
    ammoCount.Initialize("ac", true);
    killCount.Initialize("kc", false);
    if (initName || playerProfile.playerName.empty()) {
        // 1000..9998, the range every copy of the game has drawn names from.
        playerProfile.playerName = "Player" + std::to_string(engine::Device::Current().Rng().Range(1000, 9999));
    }
    if (DataManager* owner = Owner()) {
        // The container is replaced only when stored items are found; otherwise the current one
        // stays, or a default is made on first read.
        if (auto items = owner->LoadStored<PlayerItemDataContainer>(kItemDataKey, false)) {
            _playerItemDataContainer = std::move(*items);
        }
    }
}

// Gives the equipped ids, a colon and the texture: items 3 (equipped), 7 (not) and 9 (equipped)
// with texture 2 give "3,9:2", and with nothing equipped the text is ":2".
std::string GameData::GetEquipedPlayerItemsString() {
    const std::vector<PlayerItemData>& items = UnlockedPlayerItems();
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].isEquipped) continue;
        if (i > 0) text += ',';
        text += std::to_string(items[i].itemId);
    }
    return text + ":" + std::to_string(EquippedTexture());
}

// Adds to the count instead of setting it. The notified name is built from the weapon, "P26Kill"
// for P26, so renaming a weapon renames its notification too.
void GameData::AddKillCount(const std::string& weaponName, int value) {
    killCount.AddOrUpdate(weaponName, killCount[weaponName] + value);
    Notify(weaponName + "Kill", killCount[weaponName]);
}

int GameData::GetKillCount(const std::string& weaponName) const { return killCount[weaponName]; }

// Packs three parts split by semicolons: items as id:flag, texture ids joined by dashes, and the
// equipped texture. Items 3 (equipped) and 7 (not), textures 1 and 4, and texture 4 in use give
// "3:1,7:0;1-4;4". The semicolons are written even when a list is empty, so the parts keep their
// places.
void GameData::SavePlayerItemsToServer() {
    PlayerItemDataContainer& items = GetPlayerItemDataContainer();
    std::string text;
    for (std::size_t i = 0; i < items.unlockedPlayerItems.size(); ++i) {
        const PlayerItemData& item = items.unlockedPlayerItems[i];
        if (i > 0) text += ',';
        text += std::to_string(item.itemId) + ':' + (item.isEquipped ? '1' : '0');
    }
    text += ';';
    for (std::size_t i = 0; i < items.unlockedTextures.size(); ++i) {
        if (i > 0) text += '-';
        text += std::to_string(items.unlockedTextures[i]);
    }
    text += ';' + std::to_string(items.equippedTexture);
    Report("pItems", text);
}

void GameData::SaveMissionsDataToServer() {
    const std::vector<CompletedMission>& missions = CompletedMissions().customList;
    // With no completed missions nothing is sent, so an empty list does not overwrite what the
    // dataset already has.
    if (missions.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (i > 0) text += ',';
        // Pairs are key-value, split by commas: 2 with 5 and 3 with 1 give "2-5,3-1".
        text += std::to_string(missions[i].key) + '-' + std::to_string(missions[i].value);
    }
    Report("missions", text);
}

void GameData::SavePlayerItemData() {
    if (DataManager* owner = Owner()) owner->SaveData(GetPlayerItemDataContainer(), kItemDataKey, false);
}

void GameData::SaveNewVariables() { Variables().SaveData(); }
void GameData::ResetNewVariables() { Variables().ResetData(); }

void GameData::Save2XClaimDataToLocal() {
    // Reading the claim goes through Variables(), so this save may first create and load that
    // block.
    if (DataManager* owner = Owner()) owner->SaveData(Pending2XClaimData(), "2XClaim", true);
}

void GameData::SaveMissionDataToLocal() {
    // Stores the list object itself, while SaveMissionsDataToServer sends a text form; both use
    // the name "missions", but on separate paths.
    if (DataManager* owner = Owner()) owner->SaveData(CompletedMissions(), "missions", true);
}

}  // namespace foundation
