#pragma once
// The weapon catalogue: every weapon of the game with its byte id, category, unlock and rent terms,
// ammunition terms, base parameters and upgrade steps. The name is the key everywhere; the id
// names the weapon on the wire, in the cloud dataset and as a damage source. Designers edit it in
// assets/weapons.json; it is read once per device, on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/json.h"
#include "engine/core/resources.h"

namespace foundation {

/// The slot a weapon takes.
enum class WeaponCategory { None = 0, Primary = 1, Secondary = 2, Explosive = 3 };

struct AmmoParameters {
    int defaultAmmo = 0;     ///< rounds that come with the weapon, the magazine included
    int ammoToPurchase = 1;  ///< rounds bought at once
    int ammoPrice = 0;       ///< cash for one purchase
};

/// The parameters of a weapon before any upgrade, or after one upgrade step.
struct WeaponUpgradeParameters {
    int price = 0;       ///< gold for the step
    float damage = 0;    ///< raw damage of a hit; 10 is one point of health
    float range = 0;     ///< world units
    float fireRate = 0;  ///< a shop rating of how fast it fires, 0 to DataManager::fireRateAbsolute
    int clipsize = 0;    ///< rounds a clip
    int minutes = 0;     ///< length of the upgrade; below 1 it is immediate
    float reloadSpeed = 1;
    float killTime = 0;  ///< seconds; the power bar shows DataManager::killTimeAbsolute minus this
    AmmoParameters ammoParameters;
};

struct WeaponUnlockParameters {
    int price = 0;       ///< cash to buy the weapon
    int rentPrice = 0;   ///< cash for one rental
    int fixedLevel = 0;  ///< player level at which it becomes available, 1..50
};

struct WeaponUpgradeData {
    std::string name;
    WeaponUpgradeParameters defaultParameters;
    std::vector<WeaponUpgradeParameters> weaponUpgradeParameters;
    WeaponUnlockParameters weaponUnlockParameters;
    AmmoParameters ammoParameters;
    WeaponCategory weaponCategory = WeaponCategory::None;
    std::uint8_t weaponId = 255;  ///< 255: no id
    std::int16_t deathImpactForce = 40;

    /// How every lookup matches: the same name when `other` has one, else the same id.
    bool Equals(const WeaponUpgradeData& other) const;
};

/// Weapon names and the names players read, in the order of the menus; then the melee weapons and
/// the pulse pistol, which the menus do not list but mission tasks and kill notices name.
inline constexpr std::pair<std::string_view, std::string_view> kWeaponDisplayNames[] = {
    {"P26", "P26"},
    {"MK18", "MK18"},
    {"KrissVector", "Kriss Vector"},
    {"CQ16", "CQ16"},
    {"IWIX95", "IWI X95"},
    {"M4Carbine", "M4 Carbine"},
    {"AKM", "AKM"},
    {"QBZ95", "QBZ 95"},
    {"TsKIBS00SVU", "TsKIB S00 SVU"},
    {"50Caliber", "50 Caliber Sniper Rifle"},
    {"Striker", "Striker"},
    {"Remington", "Remington"},
    {"Saiga", "Saiga"},
    {"TwinBarrelM79", "Twin Barrel M79"},
    {"MK3A1", "MK3A1"},
    {"Crossbow", "Crossbow"},
    {"CompoundBow", "Compound Bow"},
    {"RPG7", "RPG 7"},
    {"PKPPECHENEG", "Pkp Pecheneg"},
    {"M61Vulcan", "M61 Vulcan"},
    {"SpecialTsKIBS00SVU", "Special TsKIB S00 SVU"},
    {"SpecialTwinBarrel", "Special Twin Barrel"},
    {"Glock19", "Glock 19"},
    {"HK45", "HK45"},
    {"DesertEagle", "Desert Eagle"},
    {"357Magnum", "357 Magnum"},
    {"TacticalShield", "Tactical Shield"},
    {"Special357Magnum", "Special 357 Magnum"},
    {"FragGrenade", "Frag Grenade"},
    {"RemoteC4", "Remote C4"},
    {"Medkit", "Med kit"},
    {"Knife", "Knife"},
    {"BaseballBat", "Baseball Bat"},
    {"PulsePistol", "Pulse Pistol"},
};

class WeaponUpgradeDataHolder : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "WeaponDataHolder";
    static constexpr const char* kFile = "weapons.json";

    std::vector<WeaponUpgradeData> weaponUpgradeDataList;  ///< in authoring order

    /// The catalogue, loaded on first use from the resource "WeaponDataHolder". Unless something
    /// else registered that resource, it is read from weapons.json; a file that is missing or
    /// refused is logged and leaves an empty catalogue.
    static WeaponUpgradeDataHolder& Instance();

    /// The first entry of that name, or null. A name that no entry bears matches an entry whose id
    /// was left at 255.
    const WeaponUpgradeData* GetWeaponUpgradeDataOf(std::string_view name) const;
    const WeaponUpgradeData* GetWeaponUpgradeDataOf(std::uint8_t id) const;
    /// Names whose unlock level is `level` (or at most `level`), in catalogue order, each once.
    std::vector<std::string> GetWeaponsAtLevel(int level) const;
    std::vector<std::string> GetWeaponsDownAtLevel(int level) const;
    /// None when there is no entry.
    WeaponCategory GetCategoryOfWeapon(std::string_view name) const;
    WeaponCategory GetCategoryOfWeapon(std::uint8_t id) const;

    /// Reads a catalogue file. Throws engine::DataError naming the file and field when a field is
    /// missing or of the wrong kind, two entries share a name or an id, an id is 11 or 255, or a
    /// weapon of `required` has no entry.
    static std::shared_ptr<WeaponUpgradeDataHolder> Parse(const engine::DataNode& root,
                                                          const std::vector<std::string_view>& required);
    /// Every weapon the code names: those with a display name.
    static std::vector<std::string_view> RequiredWeapons();

private:
    static engine::Static<std::shared_ptr<WeaponUpgradeDataHolder>> instance;
};

}  // namespace foundation
