// The sniper rifle: a bolt cycle after every shot but the last drops the shots asked meanwhile;
// the first-person rifle kicks back with its last round and shows its sight while aiming.

#include "engine/render/camera.h"
#include "game/weapons/script_fixture.h"
#include "game/weapons/scripts/sniper.h"

namespace scripttest::script_sniper_test {
namespace {

using weapons::sniper;
using weapons::sniperThirdPerson;

const std::vector<Clip> kRifleClips = {{"fire", 0.2f}, {"reload", 1.f}, {"bolt", 0.4f}, {"ready", 0.1f}};

class SniperTest : public ScriptTest {
protected:
    template <class Script>
    Gun<Script> Make() {
        auto gun = MakeGun<Script>(kRifleClips, Script().View() == CharacterType::FPS ? 3 : 0);
        gun.script->ejectshellAnim = "bolt";
        Run(0.2f);
        return gun;
    }
    void SetUp() override {
        adjustReferences = [this](std::vector<Ref<Component>>& references) {
            if (references.size() > 4)
                references[4] = &SceneObject::Create("SightCamera").AddComponent<engine::Camera>();
        };
    }
};

TEST_F(SniperTest, ShotsAskedDuringABoltCycleAreDroppedAndTheLastRoundHasNoBolt) {
    auto gun = Make<sniperThirdPerson>();
    Counts(gun, 3, 0);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 2);
    EXPECT_FALSE(gun.script->canFire);
    // The chest's fire state and the gun's fire clip are over, the bolt is not.
    Run(0.32f);
    ASSERT_TRUE(ChestIs("ChestLayer.trooperAim"));
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 2);
    Run(0.1f);  // 0.2 x 0.45 x (2 - 1.1) + 0.3 s after the shot
    EXPECT_TRUE(gun.script->canFire);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 1);
    Run(0.5f);
    gun.script->fire();
    EXPECT_EQ(gun.script->currentammo, 0);
    EXPECT_FALSE(gun.script->canFire);
    Run(0.2f);  // 0.2 x (2 - 1.1) s: no bolt after the last round
    EXPECT_TRUE(gun.script->canFire);
}

TEST_F(SniperTest, TheLastFirstPersonRoundKicksTheRifleBackAndItReturns) {
    auto gun = Make<sniper>();
    gun.script->normalposition = {0, 0, 0.5f};
    Run(1);
    Counts(gun, 1, 10);
    gun.script->fire();
    const float kick = gun.object->GetTransform().LocalPosition().z - 0.5f;
    EXPECT_LE(kick, -0.01f);
    EXPECT_GE(kick, -0.05f);
    Run(0.5f);
    EXPECT_EQ(gun.object->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0.5f));
}

TEST_F(SniperTest, TheFirstPersonSightShowsWhileAiming) {
    auto gun = Make<sniper>();
    SceneObject& scope = gun.references[3]->Object();
    SceneObject& idle = gun.references[5]->Object();
    EXPECT_FALSE(scope.ActiveSelf());
    gun.hub->OnAimInputTriggered();
    Frame();
    EXPECT_TRUE(scope.ActiveSelf());
    EXPECT_FALSE(idle.ActiveSelf());
    Frame();
    EXPECT_TRUE(idle.ActiveSelf());
}

}  // namespace
}  // namespace scripttest::script_sniper_test
