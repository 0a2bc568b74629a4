#include "game/economy/weapon_shop.h"

#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"

using namespace economy;
using progresstest::Phone;

namespace {

foundation::WeaponUpgradeParameters Step(int price, int clip) {
    foundation::WeaponUpgradeParameters p;
    p.price = price;
    p.clipsize = clip;
    return p;
}

/// A catalogue with "AKM" (three steps, 12 rounds to start with) and "Medkit" (no steps).
std::shared_ptr<foundation::WeaponUpgradeDataHolder> Catalogue() {
    auto holder = std::make_shared<foundation::WeaponUpgradeDataHolder>();
    foundation::WeaponUpgradeData akm;
    akm.name = "AKM";
    akm.weaponId = 7;
    akm.defaultParameters = Step(0, 30);
    akm.weaponUpgradeParameters = {Step(100, 32), Step(200, 35), Step(300, 40)};
    akm.ammoParameters.defaultAmmo = 12;
    holder->weaponUpgradeDataList.push_back(akm);
    foundation::WeaponUpgradeData medkit;
    medkit.name = "Medkit";
    medkit.weaponId = 30;
    holder->weaponUpgradeDataList.push_back(medkit);
    return holder;
}

class WeaponShop : public testing::Test {
protected:
    WeaponShop() {
        auto catalogue = Catalogue();
        phone.device.Assets().Register(foundation::WeaponUpgradeDataHolder::kResourcePath,
                                       [catalogue] { return catalogue; });
    }

    TempFolder profile;
    Phone phone{profile.Path()};
};

}  // namespace

TEST_F(WeaponShop, AnUpgraderSharesTheCatalogueRecordsAndCreatesTheAmmunitionEntry) {
    GunWeaponUpgrader akm("AKM");
    EXPECT_EQ(akm.StepCount(), 0);
    EXPECT_EQ(akm.defaultParameters->reloadSpeed, 1) << "an unloaded weapon has a plain base step";
    akm.LoadDataFromDisk();
    const auto* entry = foundation::WeaponUpgradeDataHolder::Instance().GetWeaponUpgradeDataOf("AKM");
    EXPECT_EQ(akm.weaponUpgardes, &entry->weaponUpgradeParameters) << "the catalogue's list, not a copy";

    akm.LoadData();
    EXPECT_EQ(akm.ammo, 12);
    EXPECT_EQ(phone.Data().ammoCount["AKM"], 12);
    EXPECT_EQ(akm.upgradeLevel, -1);
    phone.Data().ammoCount.Set("AKM", 5);
    phone.Data().upgradeLevel.AddOrUpdate("AKM", 1);
    akm.LoadData();
    EXPECT_EQ(akm.ammo, 5);
    EXPECT_EQ(akm.upgradeLevel, 1);

    GunWeaponUpgrader unknown("NoSuchGun");
    unknown.LoadDataFromDisk();
    EXPECT_EQ(unknown.weaponUpgradeData, nullptr);
    EXPECT_EQ(unknown.StepCount(), 0);
}

TEST_F(WeaponShop, TheStepsOfEachLevel) {
    GunWeaponUpgrader akm("AKM");
    akm.LoadDataFromDisk();
    struct Case {
        int level, current, next, ofLevel;
    };
    // Clip sizes: 30 base, then 32, 35, 40.
    for (Case c :
         {Case{-1, 30, 32, 32}, Case{0, 32, 35, 32}, Case{1, 35, 40, 35}, Case{2, 40, 40, 40}, Case{3, 30, 40, 40}}) {
        SCOPED_TRACE(c.level);
        akm.upgradeLevel = c.level;
        EXPECT_EQ(akm.GetCurrentLevelUpgradeParameters().clipsize, c.current);
        EXPECT_EQ(akm.GetNextUpgradeParameters().clipsize, c.next);
        EXPECT_EQ(akm.GetUpgradeParametersofLevel(c.level).clipsize, c.ofLevel);
        EXPECT_EQ(akm.GetlastLevelUpgradeParameters().clipsize, 40);
    }
    GunWeaponUpgrader medkit("Medkit");
    medkit.LoadDataFromDisk();
    EXPECT_EQ(&medkit.GetlastLevelUpgradeParameters(), medkit.defaultParameters);
    EXPECT_EQ(&medkit.GetNextUpgradeParameters(), medkit.defaultParameters) << "no step to index";
}

TEST_F(WeaponShop, BoughtStepsAreStoredAndStopAtTheTop) {
    GunWeaponUpgrader akm("AKM");
    akm.LoadDataFromDisk();
    for (int expected : {0, 1, 2, 2}) {
        EXPECT_EQ(akm.GotoNextUpgrade().clipsize, akm.GetUpgradeParametersofLevel(expected).clipsize);
        EXPECT_EQ(akm.upgradeLevel, expected);
        EXPECT_EQ(phone.Data().upgradeLevel["AKM"], expected);
    }
    akm.ReverseGunUpgrade();
    EXPECT_EQ(akm.upgradeLevel, 1);
    EXPECT_EQ(phone.Data().upgradeLevel["AKM"], 1);
}

TEST_F(WeaponShop, TheDictionaryKeepsTheOrderOfTheThreeListsAndIsRefilledInPlace) {
    auto& screen = engine::SceneObject::Create("Weapons").AddComponent<GunSelectScripts>();
    const std::shared_ptr<GunWeaponUpgraderDictionary> held = screen.gunWeaponUpgraders;
    screen.InitWeaponData();
    ASSERT_EQ(held->Count(), 31);
    EXPECT_EQ(held->Position("P26"), 0);
    EXPECT_EQ(held->Position("SpecialTsKIBS00SVU"), 21);
    EXPECT_EQ(held->Position("Glock19"), 22);
    EXPECT_EQ(held->Position("Medkit"), 30);
    EXPECT_EQ(held->Position("Knife"), -1);
    EXPECT_EQ(held->Get("AKM")->ammo, 12);
    screen.InitWeaponData();
    EXPECT_EQ(screen.gunWeaponUpgraders, held);
    EXPECT_EQ(held->Count(), 31);
}
