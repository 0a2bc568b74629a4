#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/scene/pool.h"

using namespace engine;
using enginetest::DeviceTest;

namespace {
/// Counts its own life-cycle calls and remembers where it was enabled.
class Shell : public Behaviour {
public:
    int enables = 0, starts = 0;
    Vector3 enabledAt;
    void OnEnable() override {
        ++enables;
        enabledAt = GetTransform().Position();
    }
    void Start() override { ++starts; }
};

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
    EXPECT_EQ(shell->enables, 2);
    EXPECT_EQ(shell->starts, 1) << "Start runs once per instance";
}

TEST_F(DeviceTest, APooledInstanceDestroyedWithItsParentLeavesThePool) {
    Pool& pool = MakePool("inGame");
    auto tpl = SceneObject::CreateTemplate("Blood");
    auto& victim = SceneObject::Create("victim");
    pool.Spawn(*tpl, &victim.GetTransform());
    EXPECT_EQ(pool.CountSpawned(), 1);
    Destroy(victim);
    Frame();
    EXPECT_EQ(pool.CountSpawned(), 0);
    pool.Spawn(*tpl);  // a fresh instance is made
    EXPECT_EQ(pool.CountSpawned(), 1);
}
