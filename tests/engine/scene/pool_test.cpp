/*
 * Runs pools through spawning, despawning and preloading, and reads the effects from the spawned
 * count and the number of children under the pool's transform. Preloaded instances wait as
 * children there, so making one raises that number and handing one out lowers it. Shell is the
 * probe on the instances: it records how often it was enabled and started, and where it stood at
 * the time. Preloading advances with each Frame(), so those tests sample the child count frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fixture.h"
#include "engine/scene/pool.h"

namespace pool_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
/// Counts its own life-cycle calls and remembers where it was enabled.
class Shell : public Behaviour {
public:
    int enables = 0, starts = 0;
    // Taken inside OnEnable, so it shows whether the pose was set before activation; a position
    // read after Spawn returns could not tell.
    Vector3 enabledAt;
    void OnEnable() override {
        ++enables;
        enabledAt = GetTransform().Position();
    }
    void Start() override { ++starts; }
};

// The object is inactive while the component is added, so that poolName is set before any hook of
// the pool runs. Activating it last lets the pool start under its final name, by which FindPool
// then finds it.
Pool& MakePool(const char* name) {
    auto& o = SceneObject::Create(name);
    o.SetActive(false);
    auto& p = o.AddComponent<Pool>();
    p.poolName = name;
    o.SetActive(true);
    return p;
}
}  // namespace

TEST_F(DeviceTest, PoolsHandOutInstancesAgainWithThePoseSetFirst) {
    Pool& pool = MakePool("Bullet");
    EXPECT_EQ(FindPool("Bullet"), &pool);
    EXPECT_EQ(FindPool("Enemy"), nullptr);
    auto tpl = SceneObject::CreateTemplate("Shell");
    tpl->AddComponent<Shell>();

    SceneObject& a = pool.Spawn(*tpl, {1, 2, 3}, Quaternion::Identity());
    auto* shell = a.GetComponent<Shell>();
    EXPECT_EQ(shell->enabledAt, (Vector3{1, 2, 3})) << "pose is in place before OnEnable";
    Frame();
    EXPECT_EQ(pool.CountSpawned(), 1);
    pool.Despawn(a);
    pool.Despawn(a);  // twice: harmless
    EXPECT_EQ(pool.CountSpawned(), 0);
    EXPECT_FALSE(a.ActiveInHierarchy());

    SceneObject& again = pool.Spawn(*tpl, {4, 0, 0}, Quaternion::Identity());
    Frame();
    EXPECT_EQ(&again, &a) << "the returned instance is reused";
    // One enable for each of the two spawns, on the same component.
    EXPECT_EQ(shell->enables, 2);
    EXPECT_EQ(shell->starts, 1) << "Start runs once per instance";
}

TEST_F(DeviceTest, APooledInstanceDestroyedWithItsParentLeavesThePool) {
    Pool& pool = MakePool("inGame");
    auto tpl = SceneObject::CreateTemplate("Blood");
    auto& victim = SceneObject::Create("victim");
    // The instance hangs under the victim and so dies with it, without a Despawn. The pool must
    // drop it from its count and not hand it out again.
    pool.Spawn(*tpl, &victim.GetTransform());
    EXPECT_EQ(pool.CountSpawned(), 1);
    Destroy(victim);
    Frame();
    EXPECT_EQ(pool.CountSpawned(), 0);
    pool.Spawn(*tpl);  // a fresh instance is made
    EXPECT_EQ(pool.CountSpawned(), 1);
}

TEST_F(DeviceTest, SubPoolsPreloadOverFramesAndSpawnByItemName) {
    Pool& pool = MakePool("Bullet");
    pool.preloadPerFrame = 4;
    auto tpl = SceneObject::CreateTemplate("BulletHit");
    tpl->AddComponent<Shell>();
    pool.AddItem("BulletHit", *tpl, 10);
    EXPECT_TRUE(pool.HasItem("BulletHit"));
    EXPECT_FALSE(pool.HasItem("Rocket"));
    auto made = [&] { return pool.GetTransform().ChildCount(); };
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        Frame();
        perFrame.push_back(made());
    }
    // At 4 a frame, 10 instances take three frames: 4, 8, then the 2 that remain. The fourth frame
    // shows that it stops there.
    EXPECT_EQ(perFrame, (std::vector<int>{4, 8, 10, 10})) << "time-sliced, then done";

    SceneObject* hit = pool.Spawn("BulletHit", {0, 1, 0}, Quaternion::Identity());
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->ActiveInHierarchy());
    EXPECT_EQ(hit->GetComponent<Shell>()->enabledAt, (Vector3{0, 1, 0}));
    // Of the 10 children one has left the pool's transform; a newly made instance would have left
    // 10.
    EXPECT_EQ(made(), 9) << "a preloaded instance was taken, none made";
    // An unknown item name gives null and no instance, so callers of this overload have to check
    // the result.
    EXPECT_EQ(pool.Spawn("Rocket", {}, Quaternion::Identity()), nullptr);
    EXPECT_EQ(pool.CountSpawned("BulletHit"), 1);
    EXPECT_EQ(pool.CountSpawned("Rocket"), 0);

    pool.Despawn(*hit, 0.5f);
    // Two steps of 0.3 s: the first ends before the 0.5 s delay, the second passes it at 0.6 s.
    Frame(0.3f);
    EXPECT_TRUE(pool.IsSpawned(*hit)) << "not before its delay";
    Frame(0.3f);
    EXPECT_FALSE(pool.IsSpawned(*hit));
    EXPECT_FALSE(hit->ActiveInHierarchy());
}

TEST_F(DeviceTest, RowsReturnedWhileWalkingTheirParentAndDetachedAreReused) {
    // A score board hands its rows back when it hides, walking its container, and may detach them.
    Pool& pool = MakePool("inGame");
    auto tpl = SceneObject::CreateTemplate("Row");
    tpl->AddComponent<Shell>();
    auto& container = SceneObject::Create("container");
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(&pool.Spawn(*tpl, &container.GetTransform()));
    Frame();
    for (Shell* row : container.GetComponentsInChildren<Shell>()) {
        pool.Despawn(row->Object());
        // The row leaves the container during the walk. The child count of 0 after the loop shows
        // that no row was skipped.
        row->GetTransform().SetParent(nullptr, false);
    }
    EXPECT_EQ(container.GetTransform().ChildCount(), 0);
    EXPECT_EQ(pool.CountSpawned(), 0);
    Frame();
    for (int i = 0; i < 3; ++i) {
        SceneObject& again = pool.Spawn(*tpl, &container.GetTransform());
        EXPECT_NE(std::find(rows.begin(), rows.end(), &again), rows.end()) << "a detached row is still the pool's";
        EXPECT_EQ(&again.GetTransform().Parent()->Object(), &container);
    }
}

TEST_F(DeviceTest, ATimeSlicedPreloadSpreadsEvenlyOverItsFramesAndIsFoundByTemplate) {
    Pool& pool = MakePool("Bullet");
    pool.preloadPerFrame = 100;  // the slice decides, not the pool's rate
    auto tpl = SceneObject::CreateTemplate("Spark");
    auto other = SceneObject::CreateTemplate("Smoke");
    EXPECT_FALSE(pool.HasItem(*tpl));
    // 3 instances over 6 frames is one every second frame. The pool's rate of 100 would have made
    // all three in the first frame.
    pool.AddItem("Sparks", *tpl, 3, 6);
    EXPECT_TRUE(pool.HasItem(*tpl)) << "found by template whatever the item's name";
    EXPECT_FALSE(pool.HasItem(*other));
    std::vector<int> perFrame;
    for (int i = 0; i < 8; ++i) {
        Frame();
        perFrame.push_back(pool.GetTransform().ChildCount());
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3})) << "one instance every second frame";
}

}  // namespace pool_test
