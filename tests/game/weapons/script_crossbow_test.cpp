// The crossbow: a shot is a hit-scan shot and a flying arrow at once, the seated arrow coming back
// at 60 % of the reload; the third-person reload's speeds and wait; a shooter that fired pellets
// for another gun fires one ray for the crossbow; no impact effects while it is out; and it
// reloads only once empty.

#include "game/weapons/script_projectile_fixture.h"
#include "game/weapons/scripts/crossbow.h"

namespace scripttest::script_crossbow_test {
namespace {

using weapons::crossbow;
using weapons::crossbowThirdPerson;

const std::vector<Clip> kCrossbowClips = {{"fire", 0.2f}, {"reload", 1.f}, {"ready", 0.2f}, {"hide", 0.2f}};

class CrossbowTest : public ProjectileScriptTest {
protected:
    template <class Script>
    Gun<Script> Make(int clip, int reserve) {
        auto gun = MakeLauncher<Script>(kCrossbowClips, *arrowTemplate);
        Run(0.3f);
        Counts(gun, clip, reserve, 1);
        return gun;
    }
    template <class Script>
    static bool ArrowSeated(const Gun<Script>& gun) {
        return gun.script->arrow->Object().ActiveSelf();
    }
};

TEST_F(CrossbowTest, AShotLaunchesTheSeatedArrowWhichComesBackAtSixtyPercentOfTheReload) {
    auto gun = Make<crossbow>(1, 4);
    gun.hub->OnFireInputTriggered();
    Frame();
    auto arrows = Flying<weapons::arrow>();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->owner.Get(), gun.object);
    EXPECT_EQ(arrows[0]->sourceWeaponId, kGunId);
    EXPECT_EQ(arrows[0]->damage, kGunDamage);
    EXPECT_TRUE(twin->poses.empty()) << "the crossbow sends no muzzle pose";
    EXPECT_FALSE(ArrowSeated(gun));
    EXPECT_EQ(gun.script->currentammo, 0);

    Run(0.2f);  // the fire clip ends, the empty clip reloads: 1 s at speed 2.5 waits 0.4 s
    ASSERT_TRUE(gun.script->isreloading);
    EXPECT_FLOAT_EQ(gun.clips->GetState("reload")->speed, 2.5f);
    Run(0.2f);
    EXPECT_FALSE(ArrowSeated(gun));
    Run(0.1f);
    EXPECT_TRUE(ArrowSeated(gun));
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_EQ(gun.script->ammo, 3);
}

TEST_F(CrossbowTest, TheThirdPersonReloadPlaysFasterButWaitsLonger) {
    auto gun = Make<crossbowThirdPerson>(1, 4);
    gun.hub->OnFireInputTriggered();
    Frame();
    ASSERT_TRUE(gun.script->isreloading) << "the last round reloads at once with authority";
    EXPECT_FLOAT_EQ(gun.clips->GetState("reload")->speed, 2.5f);
    Run(0.9f);
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(ArrowSeated(gun));
    Run(0.1f);  // 60 % of 1.6 s
    EXPECT_EQ(gun.script->currentammo, 1);
    EXPECT_TRUE(ArrowSeated(gun));
    Run(0.55f);
    EXPECT_TRUE(gun.script->isreloading);
    Run(0.1f);
    EXPECT_FALSE(gun.script->isreloading);
}

TEST_F(CrossbowTest, TheShooterFiresOneRayAndDrawsNoImpactsWhileTheCrossbowIsOut) {
    shooter->projectilecount = 8;  // left so by the shotgun held before
    auto gun = Make<crossbow>(1, 4);
    EXPECT_EQ(shooter->projectilecount, 1);
    EXPECT_FALSE(shooter->showDamage);
    EXPECT_EQ(shooter->Range(), 50);
    gun.object->SetActive(false);
    EXPECT_TRUE(shooter->showDamage) << "the next gun draws its impacts";
    shooter->projectilecount = 8;
    gun.object->SetActive(true);
    gun.script->doNormal();
    EXPECT_EQ(shooter->projectilecount, 1);
}

TEST_F(CrossbowTest, APartlyLoadedClipDoesNotReloadOnRequest) {
    auto gun = Make<crossbowThirdPerson>(2, 4);
    Counts(gun, 2, 4, 3);
    gun.hub->OnReloadInputTriggered();
    Frame();
    EXPECT_FALSE(gun.script->isreloading);
}

}  // namespace
}  // namespace scripttest::script_crossbow_test
