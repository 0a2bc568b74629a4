// The rocket launcher: a shot spawns a rocket with the shooter's avatar, the gun's id and damage
// and the avatar's scale, and sends the muzzle pose on; the seated rocket comes back during the
// reload (through the left hand in third person); the last round reloads at once in third person
// only; a received pose is replayed on another device; the aim laser's automatic fire is off
// while the local player holds the launcher.

#include "game/weapons/input_fixture.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/script_projectile_fixture.h"
#include "game/weapons/scripts/rpg.h"

namespace scripttest::script_rocket_test {
namespace {

using weapons::RPG;
using weapons::RPGThirdPerson;

const std::vector<Clip> kLauncherClips = {{"fire", 0.3f}, {"reload", 1.f}, {"ready", 0.2f}, {"hide", 0.2f}};

class RocketLauncherTest : public ProjectileScriptTest {
protected:
    /// First person: the seated rocket is the fourth reference. Third person: the second, and the
    /// last one becomes the spare rocket in the left hand.
    template <class Script>
    Gun<Script> Make(int clip, int reserve) {
        const bool fps = Script().View() == CharacterType::FPS;
        auto gun = MakeLauncher<Script>(kLauncherClips, *rocketTemplate, fps ? 1 : 0);
        if (!fps) {
            gun.script->leftHandRocket = &SceneObject::Create("LeftHand").GetTransform();
            gun.script->SetReferences(gun.references);
            gun.object->SetActive(false);  // shown again, as a model arrives before its gun shows
            gun.object->SetActive(true);
        }
        Run(0.3f);
        Counts(gun, clip, reserve, 1);
        return gun;
    }
    template <class Script>
    static bool SeatedShown(const Gun<Script>& gun) {
        return gun.script->rocket->Object().ActiveSelf();
    }
    static bool SpareShown(const Gun<RPGThirdPerson>& gun) { return gun.script->leftHandRocket->Object().ActiveSelf(); }
};

TEST_F(RocketLauncherTest, AFirstPersonShotLaunchesTheSeatedRocketAndTheReloadBringsItBackAtFortyPercent) {
    auto gun = Make<RPG>(1, 5);
    SceneObject& avatar = SceneObject::Create("Avatar");
    avatar.GetTransform().SetLocalScale({1.2f, 1, 1});
    gun.object->GetTransform().SetParent(&avatar.GetTransform());
    gun.hub->OnFireInputTriggered();
    Frame();

    auto rockets = Flying<weapons::rocket>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_EQ(rockets[0]->owner.Get(), &avatar);
    EXPECT_EQ(rockets[0]->sourceWeaponId, kGunId);
    EXPECT_EQ(rockets[0]->damage, kGunDamage);
    EXPECT_EQ(rockets[0]->GetTransform().LocalScale(), engine::Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(twin->poses.size(), 1u) << "the muzzle pose goes to the other devices";
    EXPECT_FALSE(SeatedShown(gun));
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(gun.script->isreloading) << "refused while the fire clip plays";

    Run(0.3f);  // the fire clip ends; the next idle frame reloads
    ASSERT_TRUE(gun.script->isreloading);
    Run(0.35f);
    EXPECT_FALSE(SeatedShown(gun));
    Run(0.1f);  // 40 % of the 1 s clip
    EXPECT_TRUE(SeatedShown(gun));
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_EQ(gun.script->ammo, 4);
}

TEST_F(RocketLauncherTest, TheThirdPersonLastRoundReloadsAtOnceEvenWithNothingLeftThenClicksEveryFrame) {
    auto gun = Make<RPGThirdPerson>(1, 0);
    gun.hub->OnFireInputTriggered();
    Frame();
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_TRUE(gun.script->isreloading) << "the chest's fire state does not hold the reload back";
    EXPECT_TRUE(ChestIs("ChestLayer.trooperFire") || ChestIs("ChestLayer.trooperReload"));

    engine::VoiceId last = 0;
    int clicks = 0;
    Run(0.1f, 1.f / 60, [&] {
        gun.hub->OnFireInputTriggered();
        if (Latest("dryfire") != last) ++clicks;
        last = Latest("dryfire");
    });
    EXPECT_GE(clicks, 4) << "started again on every frame";
    EXPECT_FALSE(gun.script->canfire);
    EXPECT_FALSE(gun.script->canreload);

    auto first = Make<RPG>(1, 0);
    first.hub->OnFireInputTriggered();
    Run(0.6f);
    EXPECT_FALSE(first.script->isreloading) << "the first person finds both counts empty";
}

TEST_F(RocketLauncherTest, TheSpareRocketIsInTheHandFromFortyToSeventyPercentOfAThirdPersonReload) {
    auto gun = Make<RPGThirdPerson>(1, 3);
    EXPECT_FALSE(SpareShown(gun));
    gun.script->fire();  // the last round: the reload starts at once
    ASSERT_TRUE(gun.script->isreloading);
    Run(0.35f);
    EXPECT_FALSE(SpareShown(gun));
    EXPECT_EQ(gun.script->currentammo, 0);
    Run(0.1f);
    EXPECT_TRUE(SpareShown(gun));
    EXPECT_FALSE(SeatedShown(gun));
    EXPECT_EQ(gun.script->currentammo, 1);
    Run(0.3f);
    EXPECT_FALSE(SpareShown(gun));
    EXPECT_TRUE(SeatedShown(gun));
    Run(0.3f);
    EXPECT_FALSE(gun.script->isreloading);
}

TEST_F(RocketLauncherTest, AReceivedPoseSpawnsTheRocketThereWithTheShootersValues) {
    auto gun = Make<RPGThirdPerson>(1, 3);
    gun.script->SetPlayerAuthorityStatus(false);
    const engine::Vector3 at{4, 2, -7};
    const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
    gun.hub->FireReceived(at, turn);
    auto rockets = Flying<weapons::rocket>();
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_LT((rockets[0]->GetTransform().Position() - at).Magnitude(), 1e-4f);
    EXPECT_GT(engine::Quaternion::Dot(rockets[0]->GetTransform().Rotation(), turn), 0.999f);
    EXPECT_EQ(rockets[0]->owner.Get(), gun.object);
    EXPECT_EQ(rockets[0]->damage, kGunDamage);
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(gun.script->isreloading) << "a copy without authority never reloads by itself";
    gun.hub->FireReceived(at, turn);
    EXPECT_EQ(gun.script->currentammo, -1) << "a replay fires even with an empty clip";
}

TEST_F(RocketLauncherTest, AReloadRequestWithRoundsLeftDoesNothing) {
    auto first = Make<RPG>(3, 10);
    auto third = Make<RPGThirdPerson>(3, 10);
    Counts(first, 3, 10, 5);
    Counts(third, 3, 10, 5);
    first.hub->OnReloadInputTriggered();
    third.hub->OnReloadInputTriggered();
    Frame();
    EXPECT_FALSE(first.script->isreloading);
    EXPECT_FALSE(third.script->isreloading);
}

}  // namespace
}  // namespace scripttest::script_rocket_test

namespace inputtest::script_rocket_test {
namespace {

class LauncherHelperTest : public InputTest {};

TEST_F(LauncherHelperTest, TheLaunchersHelperHoldsTheLocalPlayersAutomaticFireOffWhileItIsOut) {
    Avatar local = MakeLocalPlayer();
    Avatar bot = MakeAvatar(Kind::Bot, 9);
    Run(0.15f);
    for (Avatar* a : {&local, &bot}) {
        auto& laser = a->root->AddComponent<weapons::LaserBeam>();
        a->hub->weaponManager->laserBeam = &laser;
        auto& helper = engine::SceneObject::Create("RPG7").AddComponent<weapons::RPGHelper>();
        helper.player = a->hub;
        helper.MaroVaroAvyo(true);
        EXPECT_EQ(laser.turnAutoFireOn, a == &bot) << (a == &bot ? "a bot" : "the local player");
        helper.MaroVaroAvyo(false);
        EXPECT_TRUE(laser.turnAutoFireOn);
    }
}

}  // namespace
}  // namespace inputtest::script_rocket_test
