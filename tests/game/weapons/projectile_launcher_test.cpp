// The launcher framework, its ammunition's fuse, and the lock-on launcher.

#include "game/weapons/launcher_ammo.h"
#include "game/weapons/launcher_weapon.h"
#include "game/weapons/lock_on_launcher.h"
#include "game/weapons/projectile_fixture.h"
#include "game/weapons/rockets.h"

namespace projectile_launcher_test {

using namespace projectiletest;

namespace {

// Builds a launcher in an avatar's hands, so that the launcher, its shooter and the missile pool
// can be tested without animations. Where an animation would send a key-frame message, such as
// "FireBullet" or "FillGunMagazine", the test sends it to the avatar's root. The missile template
// carries both a mover and a fuse; the homing and lock-on tests bring their own objects.
class ProjectileLauncherTest : public ProjectileTest {
protected:
    ProjectileLauncherTest() {
        missile = Projectile<weapons::Bullet>("Missile");
        missile->AddComponent<weapons::BulletDamage>();
    }

    // The pointers lead into scene objects that hang below the owner's root, so they are good only
    // as long as that avatar exists. `outers` keeps the muzzle points in firing order, the one at
    // x = -1 first.
    struct Gun {
        Avatar owner;
        weapons::Shooter* shooter = nullptr;
        weapons::BasicLauncherWeapon* weapon = nullptr;
        engine::Transform* outers[2] = {nullptr, nullptr};
    };

    /// A launcher with two muzzle points in an avatar's hands.
    Gun MakeGun(Kind kind) {
        Gun g;
        // Made once per test and before the avatar, because a player becomes local only in a
        // match.
        if (!controller) MakeController();
        g.owner = Victim(kind == Kind::Bot ? 2 : 8, kind == Kind::Bot ? "Bot" : "Me", {0, 0, 0}, kind);
        // The local player needs its start-up behind it before it counts as local. Without the
        // wait the launcher would treat it like another's copy, which doesn't fire.
        if (kind == Kind::OfflinePlayer) Run(9.3f);
        g.shooter = &g.owner.root->AddComponent<weapons::Shooter>();
        g.shooter->_playerManager = g.owner.hub;
        auto& gunObject = engine::SceneObject::Create("Launcher", &g.owner.root->GetTransform());
        g.weapon = &gunObject.AddComponent<weapons::BasicLauncherWeapon>();
        g.weapon->Missile = missile.get();
        for (int i = 0; i < 2; ++i) {
            auto& point = engine::SceneObject::Create("Outer", &gunObject.GetTransform());
            point.GetTransform().SetLocalPosition({i == 0 ? -1.f : 1.f, 1, 1});
            g.outers[i] = &point.GetTransform();
            g.weapon->MissileOuter.emplace_back(g.outers[i]);
        }
        // The laser line points up, into nothing.
        g.shooter->_bulletTargetDeciderData = {{0, 1, 0}, {0, 1, 0}};
        // One frame passes with every field set, so the launcher and the shooter are up before the
        // test fires.
        Frame();
        return g;
    }

    std::unique_ptr<engine::SceneObject> missile;
};

TEST_F(ProjectileLauncherTest, AnEmptyMagazineStartsTheReloadAndFillsOnlyAtItsKeyFrame) {
    Gun g = MakeGun(Kind::OfflinePlayer);
    g.weapon->SetAmmo(0);
    // With nothing loaded, Fire turns into a reload: the shooter is busy, but the magazine stays
    // at 0 until the message below arrives, and no missile is spawned.
    g.weapon->Fire();
    EXPECT_FALSE(g.shooter->IsReadyToShoot());
    EXPECT_EQ(g.weapon->Ammo(), 0);
    g.owner.root->SendMessage("FillGunMagazine");
    EXPECT_EQ(g.weapon->Ammo(), g.weapon->AmmoMax);
    EXPECT_EQ(pool->CountSpawned("Missile"), 0);
}

TEST_F(ProjectileLauncherTest, ShotsAlternateMuzzlesAndAMissAimsFiveUnitsAheadOfTheLaser) {
    Gun g = MakeGun(Kind::OfflinePlayer);
    std::vector<engine::Vector3> from;
    for (int shot = 0; shot < 3; ++shot) {
        // Fire only begins a shot, and the missile leaves with the "FireBullet" message. The
        // shooter is made ready by hand each time, since no animation ends the shot here.
        g.shooter->MakePlayerReadyToShootAgain();
        g.weapon->Fire();
        g.owner.root->SendMessage("FireBullet");
        from.push_back(g.weapon->missileposition);
    }
    // With two muzzles the third shot comes from the first one again. Each of the three costs one
    // round.
    EXPECT_EQ(from[0], g.outers[0]->Position());
    EXPECT_EQ(from[1], g.outers[1]->Position());
    EXPECT_EQ(from[2], g.outers[0]->Position());
    EXPECT_EQ(g.weapon->Ammo(), g.weapon->AmmoMax - 3);
    EXPECT_EQ(pool->CountSpawned("Missile"), 3);
    // The muzzle points face +Z: the aim point is 5 ahead of the laser's origin along it.
    EXPECT_TRUE(engine::Vector3::Approximately(g.weapon->_bulletDirection, {0, 1, 5}));
}

TEST_F(ProjectileLauncherTest, ACopyThatIsNotTheLocalPlayersNeverRunsOutAndDoesNotFire) {
    Gun g = MakeGun(Kind::Bot);
    g.weapon->Fire();
    EXPECT_TRUE(g.weapon->InfinityAmmo);
    EXPECT_TRUE(g.shooter->IsReadyToShoot()) << "nothing started";
    // Called directly to get past Fire, which does nothing for a bot. Even then the count stays at
    // 1 and doesn't fall to 0.
    g.weapon->FireAmmo();
    EXPECT_EQ(g.weapon->Ammo(), 1) << "an endless magazine shows one round";
}

// A pooled projectile that comes back gets its full fuse again.
TEST_F(ProjectileLauncherTest, TheFuseCountsFromEverySpawn) {
    missile->GetComponent<weapons::BulletDamage>()->TimeActive = 1;
    engine::SceneObject* first = &pool->Spawn(*missile, {0, 50, 0}, engine::Quaternion::Identity());
    Run(1.1f);
    ASSERT_FALSE(first->ActiveSelf()) << "the fuse ran out";
    // The wait in the pool is longer than the fuse. If the fuse counted from the first spawn, it
    // would be long over when the missile returns.
    Run(3);
    engine::SceneObject& again = pool->Spawn(*missile, {0, 50, 0}, engine::Quaternion::Identity());
    // The test means something only if the pool hands out the same object again, hence the ASSERT.
    ASSERT_EQ(&again, first);
    Run(0.5f);
    EXPECT_TRUE(again.ActiveSelf());
    // 0.5 and 0.6 make 1.1 s since the second spawn, just past the fuse of 1 s.
    Run(0.6f);
    EXPECT_FALSE(again.ActiveSelf());
}

// Two targets at one distance: the first found is kept. A target that leaves the cone is dropped
// and the search runs again from the next frame. The missile goes off half a second before its
// lifetime is up.
TEST_F(ProjectileLauncherTest, AHomingMissileKeepsTheFirstOfEqualTargetsAndGoesOffBeforeItsLifeIsUp) {
    auto homing = Projectile<weapons::Rocket>("Homing");
    homing->AddComponent<weapons::RocketDamage>();
    auto& settings = *homing->GetComponent<weapons::Rocket>();
    settings.Seeker = true;
    settings.Noise = {0, 0, 0};
    settings.Damping = 0;  // it keeps heading along +Z
    settings.DurationLock = 2;
    engine::SceneObject* targets[2];
    for (int i = 0; i < 2; ++i) {
        targets[i] = &engine::SceneObject::Create("Target" + std::to_string(i));
        targets[i]->SetTag("Enemy");
        // At x = -3 and x = 3 with the same z, both are exactly as far from the missile's path, so
        // only the order of finding can decide.
        targets[i]->GetTransform().SetPosition({i == 0 ? -3.f : 3.f, 0, 30});
    }
    Run(1);
    engine::SceneObject& shot = pool->Spawn(*homing, {0, 0, 0}, engine::Quaternion::Identity());
    // This local name hides the fixture's `missile` template for the rest of the test.
    auto& missile = *shot.GetComponent<weapons::Rocket>();
    Run(0.2f);
    EXPECT_EQ(missile.Target.Get(), targets[0]);
    EXPECT_TRUE(missile.locked);

    targets[0]->GetTransform().SetPosition({0, 0, -30});
    // Dropping and searching take a frame each: after this one there is no target, and the next
    // finds the other.
    Frame();
    EXPECT_FALSE(missile.Target) << "behind it";
    Frame();
    EXPECT_EQ(missile.Target.Get(), targets[1]);

    // With the 0.2 s and two frames from above, this ends a little after 4.2 s, before the 4.5 s
    // mark; the 0.4 s that follow go past it.
    Run(4);
    EXPECT_TRUE(shot.ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(shot.ActiveSelf()) << "back in the pool at 4.5 s";
}

TEST_F(ProjectileLauncherTest, TheLockOnLaunchersShotsAreTwiceItsFireRateApart) {
    auto& launcher = engine::SceneObject::Create("LockOn").AddComponent<weapons::WeaponSystemLauncher>();
    auto round = engine::SceneObject::CreateTemplate("Round");
    launcher.Missile = round.get();
    // Each shot takes one round, so the rounds missing from 100 are the number of shots.
    launcher.Ammo = launcher.AmmoMax = 100;
    Run(1);
    // 200 frames of 0.01 s make 2 s with the trigger held throughout. At 0.2 s apart that gives 10
    // shots, or 9 when the frames don't fall evenly; at 0.1 s it would be about 20.
    for (int i = 0; i < 200; ++i) {
        launcher.Shoot();
        Frame(0.01f);
    }
    const int shots = 100 - launcher.Ammo;
    EXPECT_GE(shots, 9);
    EXPECT_LE(shots, 10) << "0.2 s apart, not 0.1";
}

TEST_F(ProjectileLauncherTest, TheLockOnLauncherLocksOnlyAsASeekerAndReleasesATargetBehindIt) {
    auto& launcher = engine::SceneObject::Create("LockOn").AddComponent<weapons::WeaponSystemLauncher>();
    launcher.OnActive = true;
    auto& enemy = engine::SceneObject::Create("Enemy1");
    enemy.SetTag("Enemy");
    enemy.GetTransform().SetPosition({0, 0, 20});
    // Longer than the dwell time, so the missing lock is due to `Seeker` being off and not to a
    // wait that was too short.
    Run(3);
    EXPECT_FALSE(launcher.target) << "not a seeker";

    launcher.Seeker = true;
    // Starts the dwell time afresh, so the 3 s already spent facing the enemy don't count. There
    // is no lock after 1 s, but there is one after 2.2 s.
    launcher.Unlock();
    Run(1);
    EXPECT_FALSE(launcher.target) << "within the dwell time";
    Run(1.2f);
    EXPECT_EQ(launcher.target.Get(), &enemy);

    enemy.GetTransform().SetPosition({0, 0, -20});
    // Losing a target needs no dwell time: a single frame with the enemy behind is enough.
    Frame();
    EXPECT_FALSE(launcher.target);
    enemy.GetTransform().SetPosition({0, 0, 20});
    Run(1);
    EXPECT_FALSE(launcher.target) << "a new lock needs the dwell time again";
}

}  // namespace

}  // namespace projectile_launcher_test
