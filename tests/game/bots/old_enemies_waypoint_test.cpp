// The waypoint enemies in a small arena: the manager's spawns and replacements, patrols, the view
// cone and the line of sight, chases, shots that hurt the player, and death back to the pool.

#include <set>

#include "engine/physics/rigidbody.h"

#include "game/bots/old_enemies_fixture.h"

namespace old_enemies_waypoint_test {

using namespace oldenemies;

namespace {

// Runs pooled enemies against way points, a player and walls, with helpers that reach the parts of
// an enemy. Most tests call `Arena`, then create the player, then spawn an enemy at the origin
// facing +z, and step frames while reading its sight, agent, gun or health. Tests that need spawns
// by the manager, or a wall in the mesh, build their own layout. Switching off the agent or the
// brain isolates the part under test.
class WaypointEnemyTest : public OldEnemiesTest {
protected:
    /// Floor, nav mesh, four way points far from the origin, the pool; no manager.
    engine::Pool& Arena() {
        // The floor comes before the bake that covers it, and the way points before the manager
        // that is handed them. The pool can come last only because this manager asks for no
        // enemies.
        Floor();
        Bake();
        points_ = &WayPoints({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}});
        // The enemies read their way points from the scene's manager; it spawns none here.
        Manager(*points_, 0);
        return EnemyPool();
    }
    static bots::EnemyAI& Brain(SceneObject& enemy) { return *enemy.GetComponent<bots::EnemyAI>(); }
    static bots::EnemySight& Sight(SceneObject& enemy) { return *enemy.GetComponent<bots::EnemySight>(); }
    // The health sits on the "HitBox" child, not on the root like the other parts, hence the
    // search through the children.
    static bots::EnemyHealth& Health(SceneObject& enemy) { return *enemy.GetComponentInChildren<bots::EnemyHealth>(); }
    static engine::NavMeshAgent& Agent(SceneObject& enemy) { return *enemy.GetComponent<engine::NavMeshAgent>(); }

    // Set by `Arena`; it stays null in tests that build their own layout.
    engine::Transform* points_ = nullptr;
};

TEST_F(WaypointEnemyTest, PickRandomGivesDistinctValuesAndNeverTheWholeList) {
    struct Case {
        int count, asked, expected;
    };
    // The expected size is the smaller of the number asked and one less than the list, and never
    // below zero: 4 from 3 gives 2, 4 from 5 gives 4, and 1 from 1 gives 0.
    const Case cases[] = {{3, 4, 2}, {5, 4, 4}, {4, 4, 3}, {1, 1, 0}, {0, 2, 0}, {6, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " from " << c.count);
        std::vector<int> values;
        // Multiples of ten tell values from indices: a pick of 1 or 2 would fail the remainder
        // check below.
        for (int i = 0; i < c.count; ++i) values.push_back(10 * i);
        // The draw is random, so one round could miss a duplicate by luck.
        for (int round = 0; round < 20; ++round) {
            const std::vector<int> picked = bots::EnemyManager::PickRandom(values, c.asked);
            ASSERT_EQ(static_cast<int>(picked.size()), c.expected);
            EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
            for (int v : picked) EXPECT_EQ(v % 10, 0);
        }
    }
}

TEST_F(WaypointEnemyTest, FourEnemiesAskedOfThreeWayPointsSpawnTwo) {
    Floor();
    Bake();
    // Here the manager does spawn, so the pool is made before it.
    engine::Pool& pool = EnemyPool();
    Manager(WayPoints({{-20, 0, 5}, {0, 0, 5}, {20, 0, 5}}), 4);
    Frame();
    EXPECT_EQ(pool.CountSpawned(bots::EnemyManager::kEnemyItemName), 2);
    std::set<float> places;
    // The way points differ only in x, so x alone tells them apart. Two enemies at one point would
    // collapse into a single entry of the set.
    for (auto* enemy : engine::FindObjectsOfType<bots::EnemyAI>()) places.insert(enemy->GetTransform().Position().x);
    EXPECT_EQ(places.size(), 2u) << "each at a way point of its own";
}

TEST_F(WaypointEnemyTest, WithFiveWayPointsFourEnemiesStandAtDistinctPoints) {
    Floor();
    Bake();
    engine::Pool& pool = EnemyPool();
    Manager(WayPoints({{-20, 0, 5}, {-10, 0, 5}, {0, 0, 5}, {10, 0, 5}, {20, 0, 5}}), 4);
    Frame();
    EXPECT_EQ(pool.CountSpawned(bots::EnemyManager::kEnemyItemName), 4);
    std::set<float> places;
    for (auto* enemy : engine::FindObjectsOfType<bots::EnemyAI>()) places.insert(enemy->GetTransform().Position().x);
    EXPECT_EQ(places.size(), 4u);
}

TEST_F(WaypointEnemyTest, WithoutAPlayerItPatrolsTowardsANewWayPointEverySecond) {
    engine::Pool& pool = Arena();
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    Frame();
    engine::NavMeshAgent& agent = Agent(enemy);
    std::set<std::pair<float, float>> destinations;
    // The tolerance of 0.3 allows for a destination that was moved slightly to lie on the mesh.
    auto isWayPoint = [&](Vector3 d) {
        for (int i = 0; i < points_->ChildCount(); ++i)
            if (Flat(points_->GetChild(i).Position(), d) < 0.3f) return true;
        return false;
    };
    // Each pass checks the current destination before it runs the next second, so the first one
    // must already be a way point. A draw may repeat the previous point, which is why only two
    // different ones are required.
    for (int second = 0; second < 12; ++second) {
        EXPECT_TRUE(isWayPoint(agent.destination())) << "second " << second;
        destinations.insert({agent.destination().x, agent.destination().z});
        Run(1);
    }
    EXPECT_GE(destinations.size(), 2u) << "a fresh draw each second";
    EXPECT_GT(Flat(enemy.GetTransform().Position(), {0, 0, 0}), 3) << "it walks";
    EXPECT_FALSE(Sight(enemy).HasSighting());
}

class SightCaseTest : public WaypointEnemyTest, public testing::WithParamInterface<int> {};

TEST_P(SightCaseTest, ItSeesOnlyInsideItsConeAndAlongAClearLine) {
    struct Case {
        const char* name;
        Vector3 player;
        bool wall;
        bool seen;
    };
    // Each player stands within the sphere's radius of 20, so only the angle or the wall decides.
    // {12, 0, 10} lies about 50 degrees off +z and is seen, {12, 0, 2} about 80 degrees and is
    // not.
    const Case cases[] = {
        {"ahead in the open", {0, 0, 12}, false, true},
        {"near the cone's edge", {12, 0, 10}, false, true},
        {"behind", {0, 0, -12}, false, false},
        {"beside, outside the cone", {12, 0, 2}, false, false},
        {"ahead behind a wall", {0, 0, 12}, true, false},
    };
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    engine::Pool& pool = Arena();
    // Added after the bake, the wall blocks the line of sight but leaves the mesh as it was.
    if (c.wall) Wall(-6, 6, 6, 7);
    Player p = MakePlayer(c.player);
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    Agent(enemy).SetEnabled(false);  // stands still, facing +z
    // With the brain off as well, nothing turns or moves the enemy, and the sight is tested alone.
    Brain(enemy).SetEnabled(false);
    Run(0.3f);
    bots::EnemySight& sight = Sight(enemy);
    EXPECT_TRUE(sight.playerInRange);
    EXPECT_TRUE(sight.HasSighting()) << "inside the sphere it always knows where the player is";
    EXPECT_EQ(sight.playerInSight, c.seen);
    EXPECT_EQ(sight.playerHealth.Get(), c.seen ? p.health : nullptr);
}

// The range has to match the number of cases in the table: an index past its end would read
// outside the array, and a case added without raising the 5 would not run.
INSTANTIATE_TEST_SUITE_P(Cases, SightCaseTest, testing::Range(0, 5));

TEST_F(WaypointEnemyTest, ASeenPlayerWhoHidesBehindAWallStaysSeenUntilItLeavesTheCone) {
    engine::Pool& pool = Arena();
    Wall(-6, 6, 6, 7);
    // The player starts in view: the line to {12, 0, 9} passes the wall's near face at x = 8,
    // clear of its end at x = 6, and lies about 53 degrees off +z.
    Player p = MakePlayer({12, 0, 9});
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    Agent(enemy).SetEnabled(false);
    Brain(enemy).SetEnabled(false);
    Run(0.2f);
    bots::EnemySight& sight = Sight(enemy);
    ASSERT_TRUE(sight.playerInSight);
    p.MoveTo({0, 0, 12});  // behind the wall, still in the cone
    Run(0.2f);
    EXPECT_TRUE(sight.playerInSight) << "a blocked line leaves the sight as it was";
    p.MoveTo({0, 0, -12});  // behind the enemy
    Run(0.2f);
    EXPECT_FALSE(sight.playerInSight);
    EXPECT_EQ(sight.targetPlayer.Get(), nullptr);
    // 40 units is twice the sphere's radius, so this clears the range flag, which the move behind
    // the enemy did not need to change.
    p.MoveTo({0, 0, 40});  // out of the sphere
    Run(0.2f);
    EXPECT_FALSE(sight.playerInRange);
}

TEST_F(WaypointEnemyTest, ItShootsAndHurtsASeenPlayerAndReloadsWhenTheMagazineRunsDry) {
    engine::Pool& pool = Arena();
    Player p = MakePlayer({0, 0, 12});
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    auto* gun = enemy.GetComponentInChildren<weapons::BasicLauncherWeapon>();
    ASSERT_NE(gun, nullptr);
    const float before = p.health->Health();
    Run(1);
    EXPECT_TRUE(Sight(enemy).playerInSight);
    EXPECT_LT(p.health->Health(), before) << "its shots reach the player's hub";
    EXPECT_LT(gun->Ammo(), gun->AmmoMax);

    // A magazine of 10 at one shot per 0.35 s is dry after 3.5 s; the reload takes 2 s more.
    ASSERT_TRUE(RunUntil(5, [&] { return gun->Ammo() == 0; }));
    const float dry = p.health->Health();
    // 1.5 s falls short of the 2 s reload. The further second below brings the total to 2.5 s,
    // enough for a full magazine and a first shot but not for emptying it again.
    Run(1.5f);
    EXPECT_EQ(gun->Ammo(), 0) << "reloading";
    EXPECT_FLOAT_EQ(p.health->Health(), dry) << "no shots while it reloads";
    Run(1);
    EXPECT_GT(gun->Ammo(), 0);
    EXPECT_LT(p.health->Health(), dry);
}

TEST_F(WaypointEnemyTest, ItTurnsToAPlayerAtTheConesEdgeBeforeItFires) {
    engine::Pool& pool = Arena();
    Player p = MakePlayer({10, 0, 10});
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    // Without the agent the enemy cannot walk or be turned by its path, so the turn has to come
    // from the brain.
    Agent(enemy).SetEnabled(false);
    Run(1.5f);
    const Vector3 forward = enemy.GetTransform().Forward();
    // The player stands 45 degrees off the starting direction, where the dot product is about
    // 0.71. A value above 0.98 means within about 11 degrees.
    EXPECT_GT(Vector3::Dot(forward, Vector3{1, 0, 1}.Normalized()), 0.98f) << "faces the player";
    EXPECT_LT(p.health->Health(), 100);
}

TEST_F(WaypointEnemyTest, ADeadPlayerIsChasedNotShot) {
    engine::Pool& pool = Arena();
    Player p = MakePlayer({0, 0, 12});
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    auto* gun = enemy.GetComponentInChildren<weapons::BasicLauncherWeapon>();
    Run(0.5f);
    ASSERT_TRUE(Sight(enemy).playerInSight);
    // Writing the field directly leaves the player in place and in sight, so the shooting can stop
    // only because of the health value.
    p.health->_health = 0;  // no death handling needed: the enemy only reads the health
    const int ammo = gun->Ammo();
    Run(1);
    EXPECT_EQ(gun->Ammo(), ammo) << "no more shots";
    EXPECT_LT(Flat(Agent(enemy).destination(), p.Position()), 0.5f) << "heads for the last sighting";
}

TEST_F(WaypointEnemyTest, ItChasesAPlayerBehindAWallAndGivesUpAfterItLeaves) {
    engine::Pool& pool = Arena();
    Wall(-6, 6, 6, 7);
    Player p = MakePlayer({0, 0, 12});
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    Run(0.5f);
    bots::EnemySight& sight = Sight(enemy);
    ASSERT_FALSE(sight.playerInSight);
    EXPECT_LT(Flat(Agent(enemy).destination(), p.Position()), 0.5f) << "chases where it senses the player";

    p.MoveTo({0, 0, 200});  // far out of the sphere
    // The sphere needs a physics step to notice that the player has left. The last sighting is
    // read only after that, when it should no longer change.
    ASSERT_TRUE(RunUntil(1, [&] { return !sight.playerInRange; }));
    const Vector3 last = sight.personalLastSighting;
    // 4.5 s is just inside the 5 s wait, and the extra second below takes it to 5.5 s, just past
    // it.
    Run(4.5f);
    EXPECT_TRUE(sight.HasSighting()) << "still chasing within the wait";
    EXPECT_EQ(sight.personalLastSighting, last);
    Run(1);
    EXPECT_FALSE(sight.HasSighting()) << "given up after 5 s without sight";
    // Patrol draws a way point every second, so 1.1 s covers at least one draw.
    Run(1.1f);
    bool onWayPoint = false;
    for (int i = 0; i < points_->ChildCount(); ++i)
        onWayPoint |= Flat(points_->GetChild(i).Position(), Agent(enemy).destination()) < 0.3f;
    EXPECT_TRUE(onWayPoint) << "patrolling again";
}

TEST_F(WaypointEnemyTest, PlayerBulletsHurtItAndItsDeathSpawnsAReplacementAndReturnsItToThePool) {
    Floor();
    Bake();
    engine::Pool& pool = EnemyPool();
    // With three way points one enemy is within the limit of one less than the list, both now and
    // when a replacement is drawn.
    Manager(WayPoints({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}}), 1);
    Frame();
    ASSERT_EQ(pool.CountSpawned(), 1);
    // The reference is used after the enemy's death as well, which works because the enemy goes
    // back to the pool and is not destroyed.
    SceneObject& enemy = engine::FindObjectsOfType<bots::EnemyAI>().front()->Object();
    bots::EnemyHealth& health = Health(enemy);
    // Keeps the enemy in place while the bullets are set down on it.
    Agent(enemy).SetEnabled(false);

    // A player's bullet flies into the hit trigger; a bullet of another tag does not count.
    for (const char* tag : {"Bullet", "PlayerBullet"}) {
        auto& bullet = SceneObject::Create(tag);
        bullet.SetTag(tag);
        bullet.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        // Kinematic, so that the bullet stays where it is put. 1.5 units above the enemy's
        // position is the centre of the hit box.
        bullet.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        bullet.GetTransform().SetPosition(enemy.GetTransform().Position() + Vector3{0, 1.5f, 0});
        Run(0.1f);
        // Removed before the next one arrives, so that the two bullets do not overlap in the
        // trigger.
        engine::Destroy(bullet);
        Run(0.1f);
    }
    // Two bullets touched the trigger but only 5 points are gone from 100, so just one of them
    // counted.
    EXPECT_FLOAT_EQ(health.Health(), 95);

    int kills = 0;
    bots::EnemyHealth::enemyKilled.Get().Add(&health, [&kills] { ++kills; });
    // Takes the health to exactly zero. The checks up to the next `Run` step no frame, so the kill
    // event, the disabled trigger and the replacement must all happen inside this call.
    health.TakeDamage(95);
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(health.Health(), 0);
    EXPECT_FALSE(health.trigger->Enabled()) << "no more hits";
    EXPECT_EQ(pool.CountSpawned(), 2) << "the replacement comes before the dead one leaves";
    health.TakeDamage(10);
    EXPECT_EQ(kills, 1) << "a dead enemy dies once";
    EXPECT_EQ(pool.CountSpawned(), 2);
    // At 0.5 s the shrinking is done but the return to the pool, due at 0.6 s, is not. The next
    // 0.15 s crosses that moment.
    Run(0.5f);
    EXPECT_LT(enemy.GetTransform().LocalScale().x, 0.05f) << "shrunk away";
    EXPECT_TRUE(pool.IsSpawned(enemy));
    Run(0.15f);
    EXPECT_FALSE(pool.IsSpawned(enemy)) << "back in the pool at 0.6 s";
    // The one still spawned is the replacement.
    EXPECT_EQ(pool.CountSpawned(), 1);
    EXPECT_EQ(enemy.GetTransform().LocalScale(), Vector3::One());

    // A reused enemy must come back with full health and an enabled trigger, not in the state in
    // which it died.
    SceneObject& again = SpawnEnemy(pool, {0, 0, 0});
    EXPECT_EQ(&again, &enemy) << "the pool hands it out again";
    EXPECT_FLOAT_EQ(Health(again).Health(), 100);
    EXPECT_TRUE(Health(again).trigger->Enabled());
}

TEST_F(WaypointEnemyTest, TheTargetListKeepsEachEnemyOnceAndDeregisteringDropsThemAll) {
    engine::Pool& pool = Arena();
    // At 100 units the player is far outside the sight sphere, so the enemies have no sighting of
    // it and the list holds only what the test registers.
    Player p = MakePlayer({0, 0, 100});
    SceneObject& a = SpawnEnemy(pool, {0, 0, 0});
    SceneObject& b = SpawnEnemy(pool, {5, 0, 0});
    bots::EnemyManager& manager = *bots::EnemyManager::Instance();
    EXPECT_EQ(manager.GetTargetingEnemiesforPlayer(*p.health), 0);
    manager.RegisterEnemyWithTargetPlayer(*p.health, Brain(a));
    // The repeated registration must not count: two calls for `a` and one for `b` give 2.
    manager.RegisterEnemyWithTargetPlayer(*p.health, Brain(a));
    manager.RegisterEnemyWithTargetPlayer(*p.health, Brain(b));
    EXPECT_EQ(manager.GetTargetingEnemiesforPlayer(*p.health), 2);
    // Dropping `a` also drops `b`, because the player's whole entry is removed, so the count falls
    // from 2 to 0 and not to 1.
    manager.DeregisterEnemyWithTargetPlayer(*p.health, Brain(a));
    EXPECT_EQ(manager.GetTargetingEnemiesforPlayer(*p.health), 0) << "the whole entry goes";
}

TEST_F(WaypointEnemyTest, SpeedsGoToTheAgentOnlyWhenWritten) {
    engine::Pool& pool = Arena();
    SceneObject& enemy = SpawnEnemy(pool, {0, 0, 0});
    bots::EnemyAI& brain = Brain(enemy);
    EXPECT_FLOAT_EQ(Agent(enemy).speed, 4) << "the template's speed until one is written";
    brain.SetChaseSpeed(6);
    EXPECT_FLOAT_EQ(Agent(enemy).speed, 6);
    brain.SetPatrolSpeed(1.5f);
    EXPECT_FLOAT_EQ(Agent(enemy).speed, 1.5f);
    // Writing the patrol speed changes the agent but leaves the stored chase speed at 6.
    EXPECT_FLOAT_EQ(brain.ChaseSpeed(), 6);
}

TEST_F(WaypointEnemyTest, PathLengthFollowsTheMeshAroundAWall) {
    Floor();
    // Unlike the walls in the other tests, this one stands before the bake, so the mesh has a gap
    // there and a path must go round.
    Wall(-0.5f, 0.5f, -8, 8);
    Bake();
    Manager(WayPoints({{-20, 0, -20}, {20, 0, -20}}), 0);
    engine::Pool& pool = EnemyPool();
    SceneObject& enemy = SpawnEnemy(pool, {-5, 0, 0});
    Frame();
    const float around = Sight(enemy).CalculatePathLength({5, 0, 0});
    // Going round the end at z = 8 takes about 9.2 units to the corner, 1 along the end and 9.2
    // back, roughly 19.4 in all, against 10 straight through.
    EXPECT_GT(around, 18) << "round the wall's end, not through it";
    Agent(enemy).SetEnabled(false);
    // With no path to follow, what remains is the straight distance from x = -5 to x = 5.
    EXPECT_NEAR(Sight(enemy).CalculatePathLength({5, 0, 0}), 10, 0.1f) << "a disabled agent plans no path";
}

}  // namespace

}  // namespace old_enemies_waypoint_test
