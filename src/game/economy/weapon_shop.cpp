#include "game/economy/weapon_shop.h"

#include <algorithm>

#include "game/foundation/data_manager.h"

namespace economy {

namespace {

foundation::DataManager* Owner() { return foundation::DataManager::Instance.Get().Get(); }

}  // namespace

// --- GunWeaponUpgrader --------------------------------------------------------------------------

void GunWeaponUpgrader::LoadDataFromDisk() {
    const foundation::WeaponUpgradeData* entry =
        foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf(gunName);
    if (!entry) return;
    weaponUpgradeData = entry;
    weaponUpgardes = &entry->weaponUpgradeParameters;
    defaultParameters = &entry->defaultParameters;
    weaponUnlockParameters = &entry->weaponUnlockParameters;
    ammoParameters = &entry->ammoParameters;
}

void GunWeaponUpgrader::LoadData() {
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    foundation::GameData& g = owner->Gamedata();
    if (g.ammoCount.Contains(gunName)) {
        ammo = g.ammoCount[gunName];
    } else {
        g.ammoCount.Add(gunName, ammoParameters->defaultAmmo);
        ammo = ammoParameters->defaultAmmo;
    }
    if (g.upgradeLevel.Contains(gunName)) {
        upgradeLevel = g.upgradeLevel[gunName];
        if (g.ammoCount.Contains(gunName)) ammo = g.ammoCount[gunName];
    }
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetCurrentLevelUpgradeParameters() const {
    if (upgradeLevel == -1 || upgradeLevel >= StepCount() || upgradeLevel < 0) return *defaultParameters;
    return (*weaponUpgardes)[upgradeLevel];
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetNextUpgradeParameters() const {
    // With no step at all there is nothing to give but the base weapon.
    if (weaponUpgardes->empty()) return *defaultParameters;
    const int next = upgradeLevel + 1;
    if (next >= 0 && next < StepCount()) return (*weaponUpgardes)[next];
    const int top = std::min(std::max(upgradeLevel, 0), StepCount() - 1);
    return (*weaponUpgardes)[top];
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetlastLevelUpgradeParameters() const {
    return weaponUpgardes->empty() ? *defaultParameters : weaponUpgardes->back();
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GetUpgradeParametersofLevel(int level) const {
    if (weaponUpgardes->empty()) return *defaultParameters;
    if (level < 0) return weaponUpgardes->front();
    if (level < StepCount()) return (*weaponUpgardes)[level];
    return weaponUpgardes->back();
}

const foundation::WeaponUpgradeParameters& GunWeaponUpgrader::GotoNextUpgrade() {
    ++upgradeLevel;
    foundation::DataManager* owner = Owner();
    if (upgradeLevel < StepCount()) {
        if (owner) owner->Gamedata().upgradeLevel.AddOrUpdate(gunName, upgradeLevel);
    } else {
        --upgradeLevel;
    }
    if (owner) owner->SaveDataProcess(false);
    return GetUpgradeParametersofLevel(upgradeLevel);
}

void GunWeaponUpgrader::ReverseGunUpgrade() {
    --upgradeLevel;
    foundation::DataManager* owner = Owner();
    if (!owner) return;
    if (upgradeLevel < StepCount()) owner->Gamedata().upgradeLevel.AddOrUpdate(gunName, upgradeLevel);
    owner->SaveDataProcess(false);
}

// --- GunWeaponUpgraderDictionary ----------------------------------------------------------------

GunWeaponUpgraderDictionary::const_iterator GunWeaponUpgraderDictionary::find(std::string_view name) const {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == name) return it;
    }
    return entries_.end();
}

GunWeaponUpgrader* GunWeaponUpgraderDictionary::Get(std::string_view name) const {
    auto it = find(name);
    return it == end() ? nullptr : it->second.get();
}

int GunWeaponUpgraderDictionary::Position(std::string_view name) const {
    auto it = find(name);
    return it == end() ? -1 : static_cast<int>(it - begin());
}

void GunWeaponUpgraderDictionary::Add(std::string name, std::shared_ptr<GunWeaponUpgrader> upgrader) {
    if (find(name) != end()) return;
    entries_.emplace_back(std::move(name), std::move(upgrader));
}

// --- GunSelectScripts ---------------------------------------------------------------------------

const std::vector<std::string> GunSelectScripts::primaryWeaponList = {"P26",
                                                                      "IWIX95",
                                                                      "MK18",
                                                                      "KrissVector",
                                                                      "Remington",
                                                                      "M4Carbine",
                                                                      "CQ16",
                                                                      "Striker",
                                                                      "QBZ95",
                                                                      "Saiga",
                                                                      "AKM",
                                                                      "CompoundBow",
                                                                      "Crossbow",
                                                                      "MK3A1",
                                                                      "TwinBarrelM79",
                                                                      "TsKIBS00SVU",
                                                                      "RPG7",
                                                                      "PKPPECHENEG",
                                                                      "M61Vulcan",
                                                                      "50Caliber",
                                                                      "SpecialTwinBarrel",
                                                                      "SpecialTsKIBS00SVU"};
const std::vector<std::string> GunSelectScripts::secondaryWeaponList = {
    "Glock19", "HK45", "DesertEagle", "357Magnum", "TacticalShield", "Special357Magnum"};
const std::vector<std::string> GunSelectScripts::equipmentsItemList = {"FragGrenade", "RemoteC4", "Medkit"};

void GunSelectScripts::InitWeaponData() {
    gunWeaponUpgraders->Clear();
    for (const auto* list : {&primaryWeaponList, &secondaryWeaponList, &equipmentsItemList}) {
        for (const std::string& name : *list) {
            auto upgrader = std::make_shared<GunWeaponUpgrader>(name);
            upgrader->LoadDataFromDisk();
            upgrader->LoadData();
            gunWeaponUpgraders->Add(name, std::move(upgrader));
        }
    }
}

}  // namespace economy
