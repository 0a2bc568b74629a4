/*
 * Checks the hub of a single gun: how it loads catalogue values and upgrade steps, how it splits
 * ammunition between magazine and reserve, and how it passes events and input to its script. Guns
 * come from Loose when they should be initialized and loaded, or straight from MakeGun when the
 * state before the load or the initialization itself is under test. The catalogue's rifle gives
 * the numbers used throughout: damage 20 with 30 and 90 rounds by default, and higher values per
 * step. The last tests wire real input controls to guns and check the damage rule for tags.
 */
#include <gtest/gtest.h>

#include "game/player/player_manager.h"
#include "game/weapons/core_fixture.h"
#include "game/weapons/weapons_input_trigger.h"

namespace core_properties_test {

using namespace coretest;
using weapons::WeaponType;

namespace {

class GunHubTest : public CoreTest {
protected:
    /// A loose gun of the catalogue, set up as the weapon manager does it.
    Gun Loose(const std::string& name, bool isFPS = false) {
        // The gun has no parent and therefore no player. InitializeWeapon already loads the
        // catalogue, so a test that sets its own counts must do so after this call.
        Gun gun = MakeGun(name, isFPS, nullptr, TypeOf(name));
        gun.hub->InitializeWeapon();
        return gun;
    }
};

}  // namespace

TEST_F(GunHubTest, SeededCountsHoldOnlyUntilTheFirstLoad) {
    // Made without InitializeWeapon, so the hub still shows the seeds of 20, 200 and 5.
    Gun gun = MakeGun("Rifle", false, nullptr);
    EXPECT_EQ(gun.hub->CurrentAmmo(), 20);
    EXPECT_EQ(gun.hub->TotalAmmo(), 200);
    EXPECT_EQ(gun.hub->Damage(), 5);

    gun.hub->LoadWeaponData();
    EXPECT_EQ(gun.hub->CurrentAmmo(), 30);
    EXPECT_EQ(gun.hub->TotalAmmo(), 90);
    EXPECT_EQ(gun.hub->Damage(), 20);
    // The same call that may seed a new gun has no effect once a load has happened.
    gun.hub->SetAmmoCount(20, 200);
    EXPECT_EQ(gun.hub->CurrentAmmo(), 30) << "seeding after a load leaves the loaded counts";
    EXPECT_EQ(gun.hub->TotalAmmo(), 90);
}

TEST_F(GunHubTest, AParameterRecordFillsTheMagazineFromItsPool) {
    struct Case {
        int clip, pool, current, total;
    } cases[] = {{20, 200, 20, 180}, {20, 12, 12, 0}, {20, 20, 20, 0}, {20, -5, 0, 0}};
    for (const Case& c : cases) {
        Gun gun = Loose("Rifle");
        gun.hub->UpdateWeaponUpgradeData(Params({7, c.clip, c.pool}));
        EXPECT_EQ(gun.hub->CurrentAmmo(), c.current) << "clip " << c.clip << " pool " << c.pool;
        EXPECT_EQ(gun.hub->TotalAmmo(), c.total) << "clip " << c.clip << " pool " << c.pool;
        EXPECT_EQ(gun.script->damage, 7) << "the script hears the new damage";
        EXPECT_EQ(gun.script->clipSize, c.clip);
        EXPECT_EQ(gun.script->current, c.current);
        EXPECT_EQ(gun.script->total, c.total);
    }
}

TEST_F(GunHubTest, RefillsFromAnotherDeviceFromPurchasesAndFromPickupsPoolMagazineAndReserve) {
    struct Case {
        int current, total, current2, total2;
    } remote[] = {{5, 30, 20, 15}, {0, 7, 7, 0}, {-1, 30, 20, 10}};
    for (const Case& c : remote) {
        Gun gun = Loose("Rifle");
        gun.hub->UpdateClipSize(20);
        gun.hub->UpdateAmmoCountFromRemote(c.current, c.total);
        EXPECT_EQ(gun.hub->CurrentAmmo(), c.current2) << c.current << "/" << c.total;
        EXPECT_EQ(gun.hub->TotalAmmo(), c.total2) << c.current << "/" << c.total;
        EXPECT_EQ(gun.script->current, c.current2) << "pushed into the script";
    }

    Gun bought = Loose("Rifle");
    bought.hub->UpdateClipSize(20);
    bought.hub->UpdateAmmoCount(3, 0);
    // 3 + 10 = 13 fits into the clip of 20, so nothing is left for the reserve.
    bought.hub->AddPurchasedAmmunition(10);
    EXPECT_EQ(bought.hub->CurrentAmmo(), 13);
    EXPECT_EQ(bought.hub->TotalAmmo(), 0);

    Gun picked = Loose("Rifle");
    picked.hub->UpdateClipSize(20);
    // The counts of the dropped gun replace the loaded ones instead of adding to them: 4 + 30 = 34
    // becomes 20 and 14.
    picked.hub->YouPickedUpThisWeapon(4, 30);
    EXPECT_EQ(picked.hub->CurrentAmmo(), 20);
    EXPECT_EQ(picked.hub->TotalAmmo(), 14);

    // The reserve refill drops what is in the magazine.
    picked.hub->UpdateAmmoCount(9, 25);
    // Only the reserve feeds this refill, so 25 - 20 leaves 5; pooling the 9 rounds as well would
    // have left 14.
    picked.hub->SetAmmoCountCorrectly();
    EXPECT_EQ(picked.hub->CurrentAmmo(), 20);
    EXPECT_EQ(picked.hub->TotalAmmo(), 5);
}

TEST_F(GunHubTest, APickupWithoutCountsReloadsTheCatalogueValuesAtTheSavedLevel) {
    Progress().upgradeLevel.Add("Rifle", 1);
    Gun gun = Loose("Rifle");
    gun.hub->UpdateAmmoCount(1, 1);
    // Two zeros stand for "no counts told" and not for an empty gun. The hub then loads the saved
    // step 1, with damage 24 and a reserve of 150.
    gun.hub->YouPickedUpThisWeapon(0, 0);
    EXPECT_EQ(gun.hub->UpgradeLevel(), 1);
    EXPECT_EQ(gun.hub->Damage(), 24);
    EXPECT_EQ(gun.hub->CurrentAmmo(), 30);
    EXPECT_EQ(gun.hub->TotalAmmo(), 150);
}

TEST_F(GunHubTest, ALevelOutsideTheStepsAppliesTheDefaultsAndKeepsTheStoredLevel) {
    Gun gun = Loose("Rifle");
    gun.hub->LoadWeaponUpgradeData(1);
    ASSERT_EQ(gun.hub->UpgradeLevel(), 1);
    ASSERT_EQ(gun.hub->Damage(), 24);
    // The rifle has steps 0 to 2, so these values lie just above, far above and below the range.
    // Damage drops to the default 20 while the stored level keeps its 1, so the two may disagree
    // after such a call.
    for (int level : {3, 255, -1}) {
        gun.hub->LoadWeaponUpgradeData(level);
        EXPECT_EQ(gun.hub->Damage(), 20) << level;
        EXPECT_EQ(gun.hub->UpgradeLevel(), 1) << level;
    }
    gun.hub->LoadWeaponUpgradeData(2);
    EXPECT_EQ(gun.hub->UpgradeLevel(), 2);
    EXPECT_EQ(gun.hub->TotalAmmo(), 180);
}

TEST_F(GunHubTest, LoadingWithoutASavedStepForgetsTheLevelOfAGunPickedUpEarlier) {
    Progress();
    Gun gun = Loose("Rifle");
    gun.hub->LoadWeaponUpgradeData(2);  // a dropped gun at step 2 was picked up
    ASSERT_EQ(gun.hub->UpgradeLevel(), 2);

    // Unlike a direct load of a bad level, this load also resets the stored level when the saved
    // progress has no step.
    gun.hub->LoadWeaponData();  // the respawn
    EXPECT_EQ(gun.hub->UpgradeLevel(), -1) << "announced as no step, so others compute the default damage";
    EXPECT_EQ(gun.hub->Damage(), 20);

    // A saved step that the catalogue no longer has counts as none as well.
    Progress().upgradeLevel.Add("Rifle", 7);
    // Step 2 is set again first, so that the -1 below must come from the load and cannot be left
    // over.
    gun.hub->LoadWeaponUpgradeData(2);
    gun.hub->LoadWeaponData();
    EXPECT_EQ(gun.hub->UpgradeLevel(), -1);

    // Step 0 is a real step with damage 22, so it must not be treated like the missing step, which
    // gives 20.
    Progress().upgradeLevel.Set("Rifle", 0);
    gun.hub->LoadWeaponData();
    EXPECT_EQ(gun.hub->UpgradeLevel(), 0);
    EXPECT_EQ(gun.hub->Damage(), 22);
}

TEST_F(GunHubTest, OnlyThirdPersonScriptsHearTheReplayEvents) {
    Gun firstPerson = Loose("Rifle", true);
    Gun thirdPerson = Loose("Rifle", false);
    // A projectile script is needed to tell the two kinds of shot apart. The gun is not
    // initialized, yet its script already hears the hub's events.
    Gun projectile = MakeGun<StubProjectileScript>("Rifle", false, nullptr);
    auto& launcher = static_cast<StubProjectileScript&>(*projectile.script);
    for (const Gun& gun : {firstPerson, thirdPerson, projectile}) {
        gun.hub->OnFire();
        gun.hub->OnReload();
        gun.hub->OnThrowGrenade();
        // The shot with a pose must not count for ordinary scripts, or the third-person rifle
        // would end up with two fires instead of one.
        gun.hub->OnFireWithParams({1, 2, 3}, {});
    }
    EXPECT_EQ(firstPerson.script->fires + firstPerson.script->reloads + firstPerson.script->throws, 0);
    EXPECT_EQ(thirdPerson.script->fires, 1);
    EXPECT_EQ(thirdPerson.script->reloads, 1);
    EXPECT_EQ(thirdPerson.script->throws, 1);
    EXPECT_EQ(launcher.fires, 0) << "a projectile script's shot comes only with the pose";
    EXPECT_EQ(launcher.poseFires, 1);
    EXPECT_EQ(launcher.lastPosition, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(launcher.reloads, 1);

    // Taking the script off cuts both directions: replay events no longer reach it, and the input
    // handlers and the authority query find no script to work on.
    thirdPerson.hub->UnregisterWeaponFunctions(*thirdPerson.script, false);
    thirdPerson.hub->OnFire();
    thirdPerson.hub->OnFireInputTriggered();
    EXPECT_EQ(thirdPerson.script->fires, 1);
    EXPECT_FALSE(thirdPerson.script->FireInput()) << "no script: the input handlers do nothing";
    EXPECT_FALSE(thirdPerson.hub->GetPlayerAuthorityStatus());
}

TEST_F(GunHubTest, InitializationNamesDetachesAndJoinsTheScriptThenLoads) {
    auto& holder = engine::SceneObject::Create("Hand");
    Gun gun = MakeGun("Rifle", false, &holder.GetTransform());
    auto& laser = engine::SceneObject::Create("Laser", &gun.hub->Object().GetTransform());
    // The gun starts under a parent and the laser starts hidden, so that detaching the one and
    // showing the other become visible changes.
    laser.SetActive(false);
    gun.hub->laserDrawer = &laser;
    int initialized = 0;
    gun.hub->initializationEvent.Add([&] { ++initialized; });

    gun.hub->InitializeWeapon();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(gun.hub->Object().Name(), "Rifle");
    EXPECT_EQ(gun.hub->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(laser.ActiveSelf());
    EXPECT_EQ(gun.hub->weaponId, kRifleId);
    EXPECT_EQ(gun.script->damage, 20) << "the load reaches the script";
    EXPECT_EQ(gun.script->current, 30);
    EXPECT_TRUE(gun.hub->GetPlayerAuthorityStatus()) << "the script grants itself authority";
    gun.hub->SetPlayerAuthorityStatus(false);
    EXPECT_FALSE(gun.hub->GetPlayerAuthorityStatus());

    // Shown again, the hub pushes its counts into the script once.
    const int before = gun.script->ammoUpdates;
    gun.hub->UpdateAmmoCount(4, 8);
    gun.hub->Object().SetActive(false);
    gun.hub->Object().SetActive(true);
    EXPECT_EQ(gun.script->ammoUpdates, before + 1);
    EXPECT_EQ(gun.script->current, 4);
    EXPECT_EQ(gun.script->total, 8);
}

TEST_F(GunHubTest, TheControlsReachOnlyTheShownGunOfTheOwnersCopy) {
    auto& owner = engine::SceneObject::Create("Owner");
    owner.SetActive(false);  // a holder of references only
    auto& hub = owner.AddComponent<player::PlayerManager>();
    auto& controls = engine::SceneObject::Create("Controls").AddComponent<weapons::WeaponsInputTrigger>();
    hub.inputTrigger = &controls;

    // Local player and bot both count as the owner's copy, so the controls must reach the gun in
    // either case.
    for (bool bot : {false, true}) {
        auto& managerObject = engine::SceneObject::Create("Weapons");
        auto& manager = managerObject.AddComponent<weapons::WeaponManager>();
        manager.SetIsAI(bot);
        manager.playerManager = &hub;
        auto& gunObject = engine::SceneObject::Create("Gun");
        // The gun stays hidden until weaponManager is set, because the wiring to the controls
        // follows the gun's activation and needs the manager by then.
        gunObject.SetActive(false);
        auto& gun = gunObject.AddComponent<WeaponCommonProperties>();
        gun.weaponName = "Rifle";
        auto& script = gunObject.AddComponent<StubScript>();
        auto& wiring = gunObject.AddComponent<weapons::WeaponEventsRegister>();
        wiring.weaponManager = &manager;
        gunObject.SetActive(true);

        controls.OnFirePressed();
        controls.OnReloadPressed();
        controls.OnAimPressed();
        controls.OnThrowGrenadePressed();
        EXPECT_TRUE(script.FireInput() && script.ReloadInput() && script.AimInput() && script.ThrowGrenadeInput())
            << (bot ? "bot" : "local player");

        // The earlier press left the flag set. Without this reset the check on the hidden gun
        // could not tell an old press from a new one.
        script.SetFireInput(false);
        gunObject.SetActive(false);
        controls.OnFirePressed();
        EXPECT_FALSE(script.FireInput()) << "a hidden gun hears no control";
        // The controls are shared by both passes, so the first gun and its manager have to be gone
        // before the second pair is made.
        engine::Destroy(managerObject);
        engine::Destroy(gunObject);
        Frame();
    }

    // A copy of another device's player is driven by replays only.
    auto& remoteObject = engine::SceneObject::Create("Remote");
    // Inactive while it is put together, so the twin is already present when the manager wakes up.
    remoteObject.SetActive(false);
    auto& twin = remoteObject.AddComponent<WeaponTwin>();
    auto& remote = remoteObject.AddComponent<weapons::WeaponManager>();
    remote.playerManager = &hub;
    remoteObject.SetActive(true);
    // The check below means something only if the twin is not owned here, so the test stops
    // otherwise.
    ASSERT_FALSE(twin.ownedHere);
    auto& gunObject = engine::SceneObject::Create("Gun");
    gunObject.SetActive(false);
    gunObject.AddComponent<WeaponCommonProperties>();
    auto& script = gunObject.AddComponent<StubScript>();
    gunObject.AddComponent<weapons::WeaponEventsRegister>().weaponManager = &remote;
    gunObject.SetActive(true);
    controls.OnFirePressed();
    EXPECT_FALSE(script.FireInput());
}

TEST_F(GunHubTest, TheDamageCheckRefusesOnlyIgnoredTags) {
    auto& object = engine::SceneObject::Create("Launcher");
    auto& weapon = object.AddComponent<weapons::WeaponBase>();
    auto& enemy = engine::SceneObject::Create("Enemy");
    enemy.SetTag("Enemy");
    EXPECT_TRUE(weapon.DoDamageCheck(enemy));
    // The tag stands second in the list, so the check has to look past the first entry to refuse
    // it.
    weapon.IgnoreTag = {"Wall", "Enemy"};
    EXPECT_FALSE(weapon.DoDamageCheck(enemy));
    // The instance asked for by its base type must be this very object, hence the comparison of
    // addresses.
    EXPECT_EQ(&weapon.GetInstance<weapons::WeaponSystemBase>(), &weapon);
}

}  // namespace core_properties_test
