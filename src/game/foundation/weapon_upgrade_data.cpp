/*
 * Turns the weapon catalogue file into a list of entries and answers lookups on it by name, id or
 * unlock level. Instance loads the shared holder through the device's resources; its loader passes
 * the file's root and the required names to Parse, which builds entries with EntryOf and the small
 * readers below it. A wrong value raises an error at its own node, and one such error refuses the
 * whole file, so a catalogue from Parse is complete or does not exist. Lookups return pointers
 * into the holder's list, so changing that list can leave them dangling.
 */
#include "game/foundation/weapon_upgrade_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/foundation/debug_helper.h"

namespace foundation {

engine::Static<std::shared_ptr<WeaponUpgradeDataHolder>> WeaponUpgradeDataHolder::instance;

namespace {

/// The cloud restore drops unlocks of this id, so no weapon may take it.
constexpr int kIdDroppedFromCloud = 11;
// Equals the default weaponId of WeaponUpgradeData, which name lookups leave in their probe.
// Refusing it in the file keeps an unknown name from matching a real entry by id.
constexpr int kNoId = 255;

WeaponCategory CategoryOf(const engine::DataNode& node) {
    static const std::pair<std::string_view, WeaponCategory> kNames[] = {
        {"None", WeaponCategory::None},
        {"Primary", WeaponCategory::Primary},
        {"Secondary", WeaponCategory::Secondary},
        {"Explosive", WeaponCategory::Explosive},
    };
    // The comparison is exact, letter case included: "primary" is refused although "Primary" is
    // accepted.
    std::string text = node.String();
    for (const auto& [name, category] : kNames) {
        if (text == name) return category;
    }
    // Fail has to throw, since no value is returned after it.
    node.Fail("\"" + text + "\" is not a category (None, Primary, Secondary or Explosive)");
}

AmmoParameters AmmoOf(const engine::DataNode& node) {
    AmmoParameters ammo;
    ammo.defaultAmmo = node.Int("defaultAmmo");
    // A field that may be left out passes the struct's own default as the fallback, here 1 round;
    // the fields read without a fallback must be present.
    ammo.ammoToPurchase = node.Int("ammoToPurchase", ammo.ammoToPurchase);
    ammo.ammoPrice = node.Int("ammoPrice");
    return ammo;
}

// Reads the base parameters as well as the upgrade steps, so both need the same fields, a price
// and a nested ammoParameters included.
WeaponUpgradeParameters StepOf(const engine::DataNode& node) {
    WeaponUpgradeParameters step;
    step.price = node.Int("price");
    step.damage = node.Float("damage");
    step.range = node.Float("range");
    step.fireRate = node.Float("fireRate");
    step.clipsize = node.Int("clipsize");
    step.minutes = node.Int("minutes");
    step.reloadSpeed = node.Float("reloadSpeed", step.reloadSpeed);
    step.killTime = node.Float("killTime");
    step.ammoParameters = AmmoOf(node["ammoParameters"]);
    return step;
}

WeaponUpgradeData EntryOf(const engine::DataNode& node) {
    WeaponUpgradeData data;
    data.name = node.String("name");
    if (data.name.empty()) node["name"].Fail("empty");
    engine::DataNode id = node["weaponId"];
    // Read as an int and checked before the cast to a byte, because 300 would otherwise wrap to 44
    // and pass for another weapon's id.
    int value = id.Int();
    if (value < 0 || value >= kNoId) id.Fail("not an id from 0 to 254");
    if (value == kIdDroppedFromCloud) id.Fail("11 is dropped from the cloud's unlocked weapons; use another id");
    data.weaponId = static_cast<std::uint8_t>(value);
    data.weaponCategory = CategoryOf(node["weaponCategory"]);
    engine::DataNode unlock = node["weaponUnlockParameters"];
    data.weaponUnlockParameters.price = unlock.Int("price");
    data.weaponUnlockParameters.rentPrice = unlock.Int("rentPrice");
    data.weaponUnlockParameters.fixedLevel = unlock.Int("fixedLevel");
    data.ammoParameters = AmmoOf(node["ammoParameters"]);
    data.defaultParameters = StepOf(node["defaultParameters"]);
    // The order in the file is the order of the steps; an empty list gives a weapon without
    // upgrades.
    for (const engine::DataNode& step : node["weaponUpgradeParameters"].Items()) {
        data.weaponUpgradeParameters.push_back(StepOf(step));
    }
    // Without this field the struct's default of 40 stays. The range is tested before narrowing,
    // as 40000 would turn into -25536.
    if (auto force = node.Optional("deathImpactForce")) {
        int f = force->Int();
        if (f < INT16_MIN || f > INT16_MAX) force->Fail("out of range");
        data.deathImpactForce = static_cast<std::int16_t>(f);
    }
    return data;
}

// Turns a data error into a log entry and a null asset, which Instance replaces with an empty
// holder, so a bad file does not throw into whichever code asks for a weapon first.
std::shared_ptr<engine::Asset> LoadShippedCatalogue() {
    try {
        return WeaponUpgradeDataHolder::Parse(engine::DataNode::Load(WeaponUpgradeDataHolder::kFile),
                                              WeaponUpgradeDataHolder::RequiredWeapons());
    } catch (const engine::DataError& e) {
        DebugHelper::LogError(std::string("The weapon catalogue is refused: ") + e.what());
        return nullptr;
    }
}

// Returns the address of the element inside `list`, not of a copy, hence the list is taken by
// reference and has to outlive the result.
template <class Pred>
const WeaponUpgradeData* FindFirst(const std::vector<WeaponUpgradeData>& list, Pred matches) {
    auto it = std::find_if(list.begin(), list.end(), matches);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

// Differing names do not settle the matter: the ids are compared next, so two entries with
// different names and the same id count as equal. An empty name in `other` skips the name test,
// which is how a lookup by id works.
bool WeaponUpgradeData::Equals(const WeaponUpgradeData& other) const {
    if (!other.name.empty() && other.name == name) return true;
    return other.weaponId == weaponId;
}

WeaponUpgradeDataHolder& WeaponUpgradeDataHolder::Instance() {
    // A reference to the stored pointer, so the assignments below fill the static itself and later
    // calls skip the loading.
    std::shared_ptr<WeaponUpgradeDataHolder>& held = instance;
    if (!held) {
        engine::Resources& assets = engine::Device::Current().Assets();
        if (!assets.Exists(kResourcePath)) assets.Register(kResourcePath, LoadShippedCatalogue);
        held = assets.Load<WeaponUpgradeDataHolder>(kResourcePath);
        // The empty holder is stored too, so after a failed load later calls get it back without
        // trying the file again.
        if (!held) held = std::make_shared<WeaponUpgradeDataHolder>();
    }
    return *held;
}

const WeaponUpgradeData* WeaponUpgradeDataHolder::GetWeaponUpgradeDataOf(std::string_view name) const {
    WeaponUpgradeData probe;
    probe.name = std::string(name);
    return FindFirst(weaponUpgradeDataList, [&](const WeaponUpgradeData& d) { return d.Equals(probe); });
}

const WeaponUpgradeData* WeaponUpgradeDataHolder::GetWeaponUpgradeDataOf(std::uint8_t id) const {
    WeaponUpgradeData probe;
    // The probe's name stays empty, so Equals decides by id alone.
    probe.weaponId = id;
    return FindFirst(weaponUpgradeDataList, [&](const WeaponUpgradeData& d) { return d.Equals(probe); });
}

namespace {

template <class Pred>
std::vector<std::string> NamesWhere(const std::vector<WeaponUpgradeData>& list, Pred keep) {
    std::vector<std::string> names;
    for (const WeaponUpgradeData& d : list) {
        // Parse refuses repeated names, but the list is public and the resource may come from
        // elsewhere, so repeats are dropped here as well. The first occurrence sets the position.
        if (keep(d) && std::find(names.begin(), names.end(), d.name) == names.end()) names.push_back(d.name);
    }
    return names;
}

}  // namespace

std::vector<std::string> WeaponUpgradeDataHolder::GetWeaponsAtLevel(int level) const {
    return NamesWhere(weaponUpgradeDataList,
                      [&](const WeaponUpgradeData& d) { return d.weaponUnlockParameters.fixedLevel == level; });
}

// With unlock levels 1, 5 and 9 in the list, level 5 gives the first two weapons, where
// GetWeaponsAtLevel gives the second alone.
std::vector<std::string> WeaponUpgradeDataHolder::GetWeaponsDownAtLevel(int level) const {
    return NamesWhere(weaponUpgradeDataList,
                      [&](const WeaponUpgradeData& d) { return d.weaponUnlockParameters.fixedLevel <= level; });
}

WeaponCategory WeaponUpgradeDataHolder::GetCategoryOfWeapon(std::string_view name) const {
    const WeaponUpgradeData* d = GetWeaponUpgradeDataOf(name);
    return d ? d->weaponCategory : WeaponCategory::None;
}

WeaponCategory WeaponUpgradeDataHolder::GetCategoryOfWeapon(std::uint8_t id) const {
    const WeaponUpgradeData* d = GetWeaponUpgradeDataOf(id);
    return d ? d->weaponCategory : WeaponCategory::None;
}

std::shared_ptr<WeaponUpgradeDataHolder> WeaponUpgradeDataHolder::Parse(const engine::DataNode& root,
                                                                        const std::vector<std::string_view>& required) {
    auto holder = std::make_shared<WeaponUpgradeDataHolder>();
    // The transparent comparator lets the string_view names of `required` be looked up without
    // building strings.
    std::set<std::string, std::less<>> byName;
    std::map<int, std::string> byId;
    engine::DataNode weapons = root["weapons"];
    for (const engine::DataNode& node : weapons.Items()) {
        WeaponUpgradeData data = EntryOf(node);
        if (!byName.insert(data.name).second) node["name"].Fail("\"" + data.name + "\" is listed twice");
        // emplace leaves an existing entry alone, so on a clash `at` still points to the earlier
        // weapon, whose name goes into the message. The name is copied here because `data` is
        // moved away below.
        auto [at, added] = byId.emplace(data.weaponId, data.name);
        if (!added) node["weaponId"].Fail(std::to_string(data.weaponId) + " is also the id of " + at->second);
        holder->weaponUpgradeDataList.push_back(std::move(data));
    }
    // Checked after all entries are read, so the order in the file does not matter; the error is
    // raised at the list, as there is no entry to point to.
    for (std::string_view name : required) {
        if (byName.find(name) == byName.end()) weapons.Fail("no entry for \"" + std::string(name) + "\"");
    }
    return holder;
}

std::vector<std::string_view> WeaponUpgradeDataHolder::RequiredWeapons() {
    std::vector<std::string_view> names;
    for (const auto& [name, shown] : kWeaponDisplayNames) names.push_back(name);
    return names;
}

}  // namespace foundation
