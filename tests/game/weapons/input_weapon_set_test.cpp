// The weapon set: its two guns from the saved progress, the HUD's change requests, guns bought
// during the match by category, the gun-status panel, and the saved unlock flags.

#include <vector>

#include "engine/fixture.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/weapons/weapon_set.h"

namespace input_weapon_set_test {

namespace {

using weapons::WeaponSetManager;

// Prepares a saved pair, AKM as primary and Glock19 as secondary, and loads it into the shared
// WeaponSetManager. Requests to change guns go out through `weaponChangeRequest` and are collected
// in `requests`; the change itself is reported back with WeaponChanged. No player carries out a
// request here, so each test plays that part itself.
class WeaponSetTest : public enginetest::DeviceTest {
protected:
    WeaponSetTest() {
        progress = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        // The names must be in the progress before SetWeaponSetToDefault reads them. That call
        // raises no request, so `requests` is still empty when a test begins.
        progress->Gamedata().equipedPrimaryGunName = "AKM";
        progress->Gamedata().equipedSecondaryGunName = "Glock19";
        sets.weaponChangeRequest.Add([this](const std::string& name) { requests.push_back(name); });
        sets.SetWeaponSetToDefault();
    }
    /// The gun-status panel is told only while the menu shell exists.
    void MakeMenuShell() {
        auto& menu = engine::SceneObject::Create("Menu").AddComponent<frontend::MainMenuManager>();
        auto& hud = engine::SceneObject::Create("Hud").AddComponent<hud::InGamePlayUi>();
        menu.inGamePlayui = &hud;
    }

    foundation::DataManager* progress = nullptr;
    // Refers to the shared instance, so it must not be used after WeaponSetManager::Destroy(); a
    // test that drops the instance asks Instance() again.
    WeaponSetManager& sets = WeaponSetManager::Instance();
    std::vector<std::string> requests;
};

TEST_F(WeaponSetTest, TheSetIsTheEquippedPairWithThePrimaryInHand) {
    EXPECT_EQ(sets.PrimaryGun(), "AKM");
    EXPECT_EQ(sets.SecondaryGun(), "Glock19");
    EXPECT_EQ(sets.CurrentWeaponName(), "AKM");
    EXPECT_EQ(sets.LastEquippedGun(), "AKM");
    EXPECT_EQ(sets.currentWeaponSet.GetAlternativeWeapon("AKM"), "Glock19");
    // A gun outside the set has no partner, so the answer falls back to the primary.
    EXPECT_EQ(sets.currentWeaponSet.GetAlternativeWeapon("Knife"), "AKM");
    EXPECT_TRUE(sets.IsGunUnlocked("Glock19"));
    EXPECT_FALSE(sets.IsGunUnlocked("RPG7"));
}

TEST_F(WeaponSetTest, TheGunStatusButtonSwitchesWithinTheSetOrBackToIt) {
    // Without the menu shell WeaponChanged would be ignored, and every case would behave like the
    // first one.
    MakeMenuShell();
    struct Case {
        std::vector<std::string> changes;  ///< guns taken in hand, in order
        std::string requested;
    };
    // From a gun of the set the button asks for the other one: AKM gives Glock19, and Glock19
    // gives AKM. From a gun outside it, the button asks for the last set gun held: RPG7 straight
    // after AKM gives AKM, but after Glock19 it gives Glock19.
    for (const Case& c : std::vector<Case>{
             {{}, "Glock19"}, {{"Glock19"}, "AKM"}, {{"RPG7"}, "AKM"}, {{"Glock19", "RPG7"}, "Glock19"}}) {
        // The manager is shared by the cases, so the gun in hand and the last set gun are put back
        // to AKM before each.
        sets.SetWeaponSetToDefault();
        for (const std::string& gun : c.changes) sets.WeaponChanged(gun);
        requests.clear();
        sets.SwitchWeaponFromWeaponSet();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], c.requested) << "after " << c.changes.size() << " changes";
    }
}

TEST_F(WeaponSetTest, AskingForTheGunInHandAsksForNothing) {
    sets.WeaponChangeRequest("AKM");
    EXPECT_TRUE(requests.empty());
    sets.WeaponChangeRequest("Glock19");
    EXPECT_EQ(requests, std::vector<std::string>{"Glock19"});
    sets.GiveEquipedGuns();
    EXPECT_EQ(requests.back(), "AKM");
}

TEST_F(WeaponSetTest, ABoughtGunTakesThePlaceOfItsCategoryUntilTheNextDeath) {
    sets.WeaponPurchasedInGame("DesertEagle");
    EXPECT_EQ(sets.SecondaryGun(), "DesertEagle");
    sets.WeaponPurchasedInGame("RPG7");
    EXPECT_EQ(sets.PrimaryGun(), "RPG7");
    sets.WeaponPurchasedInGame("FragGrenade");
    EXPECT_EQ(sets.PrimaryGun(), "FragGrenade") << "every category but Secondary replaces the primary";
    // Each purchase also asks for the bought gun to be taken in hand, in the order of buying.
    EXPECT_EQ(requests, (std::vector<std::string>{"DesertEagle", "RPG7", "FragGrenade"}));

    sets.OnGameRestart(false);
    EXPECT_EQ(sets.PrimaryGun(), "FragGrenade") << "a restart within the round limit keeps the set";
    // Death loads the saved pair again, which drops the bought guns from both places at once.
    sets.OnLocalPlayerDied();
    EXPECT_EQ(sets.PrimaryGun(), "AKM");
    EXPECT_EQ(sets.SecondaryGun(), "Glock19");
}

TEST_F(WeaponSetTest, WithoutTheMenuShellAChangeIsNotNoted) {
    sets.WeaponChanged("Glock19");
    EXPECT_EQ(sets.CurrentWeaponName(), "AKM");
    MakeMenuShell();
    sets.WeaponChanged("Glock19");
    EXPECT_EQ(sets.CurrentWeaponName(), "Glock19");
    EXPECT_EQ(sets.LastEquippedGun(), "Glock19");
    sets.WeaponChanged("Knife");
    EXPECT_EQ(sets.LastEquippedGun(), "Glock19") << "only guns of the set are remembered";
}

TEST_F(WeaponSetTest, OutsideAMatchNoGunIsUsableAndTheInstanceCanBeDropped) {
    // AKM is in the set, yet the status is false: belonging to the set isn't enough while no match
    // runs.
    EXPECT_FALSE(sets.GetWeaponUnlockStatus("AKM"));
    WeaponSetManager::Destroy();
    // Instance() makes a new manager whose set stays empty until SetWeaponSetToDefault is called.
    EXPECT_TRUE(WeaponSetManager::Instance().PrimaryGun().empty());
}

TEST_F(WeaponSetTest, UnlockFlagsAreSavedAndReadBack) {
    weapons::WeaponData& data = weapons::WeaponData::Instance();
    EXPECT_FALSE(data.IsWeaponUnlocked("AKM"));
    data.SetWeaponLockState("AKM", true);
    data.SetWeaponLockState("RPG7", false);
    // Reads the flags back from storage. The checks below ask Instance() again instead of using
    // `data`, so they see what was loaded and not an object held from before.
    weapons::WeaponData::LoadData();
    EXPECT_TRUE(weapons::WeaponData::Instance().IsWeaponUnlocked("AKM"));
    EXPECT_FALSE(weapons::WeaponData::Instance().IsWeaponUnlocked("RPG7"));
    // A gun saved as locked keeps its own entry, so the false flag of RPG7 counts too.
    EXPECT_EQ(weapons::WeaponData::Instance().weaponUnlockingData.size(), 2u);
}

}  // namespace

}  // namespace input_weapon_set_test
