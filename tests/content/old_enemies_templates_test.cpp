// The older enemies' templates at work: the sentry from the pool "Enemy" patrols, shoots a player
// it sees and dies back to its pool; the creeper's own animator plays its bite on the player and
// its death throws its remains about.

#include <cstdlib>
#include <filesystem>

#include "content/bots/old_enemies.h"
#include "engine/core/resources.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "game/bots/old_enemies_fixture.h"

namespace old_enemies_templates_test {

using namespace oldenemies;
namespace templates = content::old_enemies;

namespace {

// Spawns the two older enemies from their registered templates and steps the scene until their
// behaviour shows in positions, health, pool counts or flying bodies. Setup registers the
// templates before a test asks for one by path, then lays the floor and bakes, so the scene is
// ready when a test body starts. Each test adds its own pool, player or camera. Two tests follow
// the behaviour over simulated time; the last holds both enemies still and captures a picture.
class OldEnemyTemplatesTest : public OldEnemiesTest {
protected:
    void SetUp() override {
        templates::RegisterOldEnemies(device_);
        Floor();
        Bake();
    }
    SceneObject& Loaded(const char* path) {
        SceneObject* t = device_.Assets().LoadTemplate(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
};

TEST_F(OldEnemyTemplatesTest, TheSentryPatrolsShootsASeenPlayerAndDiesBackToItsPool) {
    auto& poolObject = SceneObject::Create("EnemyPool");
    // The object stays inactive while the pool is added and named, so the name is already set when
    // the object is switched on.
    poolObject.SetActive(false);
    auto& pool = poolObject.AddComponent<engine::Pool>();
    pool.poolName = bots::EnemyManager::kEnemyPoolName;
    poolObject.SetActive(true);
    // Pool name and item name both come from the manager's own constants, so the manager's
    // requests and this pool cannot disagree.
    pool.AddItem(bots::EnemyManager::kEnemyItemName, Loaded(templates::kWaypointEnemyPath));
    Manager(WayPoints({{-15, 0, -15}, {15, 0, -15}, {15, 0, 15}}), 1);
    Frame();
    ASSERT_EQ(pool.CountSpawned(), 1);
    SceneObject& sentry = engine::FindObjectsOfType<bots::EnemyAI>().front()->Object();
    // Taken by value: the sentry walks on, and this must stay the place it started from.
    const Vector3 start = sentry.GetTransform().Position();
    Run(3);
    EXPECT_GT(Flat(sentry.GetTransform().Position(), start), 1) << "patrols";

    // The player steps in front of it.
    const engine::Transform& t = sentry.GetTransform();
    // The transform is read live, after the patrol, so the player lands 10 units ahead of wherever
    // the sentry now faces.
    Player p = MakePlayer(t.Position() + t.Forward() * 10);
    const float before = p.health->Health();
    ASSERT_TRUE(RunUntil(4, [&] { return p.health->Health() < before; })) << "its shots hurt the player";
    EXPECT_TRUE(sentry.GetComponent<bots::EnemySight>()->playerInSight);

    sentry.GetComponentInChildren<bots::EnemyHealth>()->TakeDamage(100);
    // The dead sentry has not gone back yet while its replacement is already out, hence two and
    // not one.
    EXPECT_EQ(pool.CountSpawned(), 2) << "replaced at once";
    Run(0.7f);
    // Asks about this one sentry, since the replacement keeps the spawned count above zero.
    EXPECT_FALSE(pool.IsSpawned(sentry));
}

TEST_F(OldEnemyTemplatesTest, TheCreepersAnimatorBitesThePlayerAndItsDeathThrowsItsRemains) {
    Player p = MakePlayer({0, 0, 8});
    // Sits on the player's root and records each bite's damage, so the amount can be checked apart
    // from the health it costs.
    auto& bites = p.root->AddComponent<BiteCounter>();
    bots::creeper* monster =
        engine::Instantiate(Loaded(templates::kCreeperPath), Vector3{0, 0, 0}, engine::Quaternion::Identity())
            .GetComponent<bots::creeper>();
    ASSERT_NE(monster, nullptr);
    // The test never sets this reference; the creeper must have its player as soon as it is
    // instantiated.
    ASSERT_EQ(monster->player.Get(), p.root);
    ASSERT_TRUE(RunUntil(6, [&] { return !bites.bites.empty(); })) << "the lunge's event bites";
    // Only the first bite is compared, so further bites in the same step do no harm.
    EXPECT_FLOAT_EQ(bites.bites.front(), 50);
    EXPECT_LT(p.health->Health(), 100);

    // With the player 60 units off, no new bite mixes into the death. The hit point goes in before
    // the damage, because the kill has to know where to throw the remains from.
    p.MoveTo({0, 0, 60});
    monster->hitvector(monster->GetTransform().Position() + Vector3{0, 0.8f, 0});
    monster->Damage(100);
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(engine::FindObjectOfType<bots::creeper>(), nullptr);
    auto pieces = engine::FindObjectsOfType<engine::Rigidbody>();
    ASSERT_FALSE(pieces.empty()) << "its remains lie where it died";
    Run(0.3f);
    float fastest = 0;
    // The fastest piece decides, since some pieces may already have come to rest after 0.3
    // seconds.
    for (auto* piece : pieces) fastest = std::max(fastest, piece->Velocity().Magnitude());
    EXPECT_GT(fastest, 0.5f) << "thrown apart from the hit point";
}

TEST_F(OldEnemyTemplatesTest, TheyMakeAPicture) {
    SceneObject& sentry = engine::Instantiate(Loaded(templates::kWaypointEnemyPath), Vector3{-1.8f, 0, 0},
                                              engine::Quaternion::Euler(0, 200, 0));
    // Without its agent the enemy stays where it was put and keeps its place in the picture.
    sentry.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
    SceneObject& creeper =
        engine::Instantiate(Loaded(templates::kCreeperPath), Vector3{1.8f, 0, 0}, engine::Quaternion::Euler(0, 150, 0));
    creeper.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
    auto& cam = SceneObject::Create("Main Camera");
    const Vector3 eye{0, 3, -8}, look{0, 1.2f, 0};
    cam.GetTransform().SetPositionAndRotation(eye, engine::Quaternion::LookRotation(look - eye));
    cam.AddComponent<engine::Camera>().fieldOfView = 45;
    Run(0.3f);
    const auto picture = std::filesystem::temp_directory_path() / "qm-old-enemies.png";
    if (!engine::Screenshot::Capture(picture)) GTEST_SKIP() << "no drawing context here";
    EXPECT_GT(std::filesystem::file_size(picture), 10000u);
    // Setting the variable to any value, even an empty one, keeps the picture.
    if (!std::getenv("QM_KEEP_PICTURES")) std::filesystem::remove(picture);
}

}  // namespace

}  // namespace old_enemies_templates_test
