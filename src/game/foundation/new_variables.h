#pragma once
// Values that joined the progress after its record layout was fixed, each saved under a key of
// its own (NewVariables), the character items (saved under "playerItemData"), and the profile and
// settings that are saved inside the record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/containers.h"

namespace foundation {

enum class TwoXClaimType { missionComplete = 0, levelUpgrade = 1, roundComplete = 2 };

/// A double-reward claim not yet taken; its meaning belongs to the screens that make and take it.
struct TwoXClaim {
    TwoXClaimType claimType = TwoXClaimType::missionComplete;
    int completedClaimNumber = 0;
    int cash = 0;
    int gold = 0;
    int diamond = 0;
    int exp = 0;
};

struct TwoXClaimData {
    std::vector<TwoXClaim> pending2XClaims;
};

/// Diamonds, the permanent XP booster, ad-free, three one-time reward flags, the completed
/// missions and the pending double-reward claims. The six ints are -1 until loaded.
class NewVariables {
public:
    /// The save key of the permanent XP-booster flag (a bool in the save file).
    static constexpr const char* kXpBoosterKey = "xpBoosterOwned";

    int Diamond();  ///< a negative value held reloads "dia" first
    void SetDiamond(int value) { _diamond = value; }
    /// Read as 1 when the held value is 1, else 0; a held -1 reloads the key first.
    int XpBoosterOwned();
    void SetXpBoosterOwned(int value) { _owned = value; }
    int AdFree();
    void SetAdFree(int value) { _adFree = value; }
    int FbLikeReward();
    void SetFbLikeReward(int value) { _fbLikeReward = value; }
    int FbLoginReward();
    void SetFbLoginReward(int value) { _fbLoginReward = value; }
    int DefualtDiamond();
    void SetDefualtDiamond(int value) { _defualtDiamond = value; }
    /// Loaded from "missions" on first read; a new empty list when nothing is stored.
    CompletedMissionsList& CompletedMissions();
    /// Loaded from "2XClaim" on first read; a new empty claim list when nothing is stored.
    TwoXClaimData& Pending2XClaimData();

    void LoadData();
    void SaveData();
    /// Deletes "fbLiR", "fbLoR", "dia", "dfoltDia", "missions" and "2XClaim" and forgets them; the
    /// XP-booster and ad-free flags stay.
    void ResetData();

private:
    int _diamond = -1;
    int _owned = -1;
    int _adFree = -1;
    int _fbLikeReward = -1;
    int _fbLoginReward = -1;
    int _defualtDiamond = -1;
    std::optional<CompletedMissionsList> _completedMissionData;
    std::optional<TwoXClaimData> _pending2XClaimData;
};

/// One character item the player owns; equal when the ids are.
struct PlayerItemData {
    std::uint8_t itemId = 0;
    bool isEquipped = false;
    bool operator==(const PlayerItemData& o) const { return itemId == o.itemId; }
};

class PlayerItemDataContainer {
public:
    /// Items 5, 15 and 25, each equipped; texture 1 owned and worn.
    PlayerItemDataContainer();
    std::vector<PlayerItemData> unlockedPlayerItems;
    std::vector<std::uint8_t> unlockedTextures;
    std::uint8_t equippedTexture = 1;
};

/// Relay regions as the save and the relay know them.
enum class RegionCode {
    Europe = 0,
    USA = 1,
    Asia = 2,
    Japan = 3,
    None = 4,
    Australia = 5,
    USAWest = 6,
    SouthAmerica = 7,
    CanadaEast = 8,
    Korea = 9,
    India = 10,
    Russia = 11,
};

/// The region's name as room invitations carry it ("Europe", "USAWest"); empty for a code no
/// region has.
std::string_view RegionName(RegionCode code);
/// The region a room invitation names; none for a name no region has.
std::optional<RegionCode> RegionNamed(std::string_view name);

/// The name shown to other players and the boost flags, saved inside the record.
struct PlayerProfileData {
    std::string playerName;
    bool hasProPackActivated = false;  ///< a pro-pack timer is running
    bool hasPropackOwned = false;      ///< the pro pack is on for good
    bool hasXp150BoostActivated = false;
    bool hasXp200BoostActivated = false;
    bool haveFreeCrate = true;
};

struct GameSettings {
    float mouseSensitivity = 4;
    float musicVolume = 8;  ///< 0..10
    bool sfxOn = true;
    bool selfDamage = false;  ///< saved and loaded; nothing reads it
    bool leftHandControls = false;
    bool autoFire = true;
    RegionCode regionCode = RegionCode::Europe;
};

}  // namespace foundation
