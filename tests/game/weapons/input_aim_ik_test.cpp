// The aim IK target setter and the camera-relative scale: the solver gets the weapon's bone and
// target (and runs only when they change), and an object keeps its size on screen by its distance
// in front of the local player's view camera.

#include "engine/render/camera.h"
#include "game/weapons/aim_ik_target.h"
#include "game/weapons/laser_beam.h"
#include "input_fixture.h"

namespace input_aim_ik_test {

using namespace inputtest;

namespace {

// The character is built inactive, with a spine bone and a muzzle one unit ahead of it, and each
// test activates it once its settings are in place. Activation is what makes the setter hand its
// defaults to the solver.
class AimIkTest : public InputTest {
protected:
    AimIkTest() {
        character = &engine::SceneObject::Create("Character");
        // While the character is inactive the setter cannot act on being enabled, so its fields
        // can be filled in first.
        character->SetActive(false);
        auto& spine = engine::SceneObject::Create("Spine", &character->GetTransform());
        auto& muzzle = engine::SceneObject::Create("Muzzle", &spine.GetTransform());
        muzzle.GetTransform().SetLocalPosition({0, 0, 1});
        auto& target = engine::SceneObject::Create("Target");
        // The target lies halfway between +x and +z. An unturned spine has a forward x of 0, so
        // any clear positive value shows that a solve has taken place.
        target.GetTransform().SetPosition({3, 0, 3});
        solver = &character->AddComponent<engine::AimIK>();
        solver->AddBone(spine.GetTransform());
        solver->SetEnabled(false);  // solved only by the setter here
        setter = &character->AddComponent<weapons::IKTargetSetter>();
        setter->aimIk = solver;
        setter->aimTransform = &muzzle.GetTransform();
        setter->aimTarget = &target.GetTransform();
        this->spine = &spine.GetTransform();
    }

    engine::SceneObject* character = nullptr;
    engine::Transform* spine = nullptr;
    engine::AimIK* solver = nullptr;
    weapons::IKTargetSetter* setter = nullptr;
};

TEST_F(AimIkTest, EnablingPutsTheDefaultsOnTheSolverAndRunsItOnlyWhenTheyChange) {
    character->SetActive(true);
    EXPECT_EQ(setter->GetCurrentAimTransform(), setter->aimTransform.Get());
    EXPECT_EQ(setter->GetCurrentAImTarget(), setter->aimTarget.Get());
    EXPECT_GT(spine->Forward().x, 0.1f) << "the spine turned toward the target";

    setter->SetEnabled(false);
    // The spine is turned back by hand while the setter is off. Enabling it again with the same
    // muzzle and target must leave it so, because a second solve would swing it toward the target.
    spine->SetLocalRotation(engine::Quaternion::Identity());
    setter->SetEnabled(true);
    EXPECT_FLOAT_EQ(spine->Forward().x, 0) << "nothing changed, so the solver did not run";

    setter->SetAimAxis({0, 1, 0});
    // The given axis does not replace the forward one: (0, 1, 0) arrives as (0, 1, 1). The pole
    // axis below is passed on as given.
    EXPECT_EQ(solver->axis, (engine::Vector3{0, 1, 1}));
    setter->AssignPoleAxis({1, 0, 0});
    setter->SetPoleWeight(0.5f);
    EXPECT_EQ(solver->poleAxis, (engine::Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(solver->poleWeight, 0.5f);
}

TEST_F(AimIkTest, ASetterThatMayNotSetItselfLeavesTheSolverAlone) {
    // This must be cleared before activation, since enabling is the moment when the defaults would
    // be applied.
    setter->isAutomaticSettingAllowed = false;
    character->SetActive(true);
    EXPECT_EQ(setter->GetCurrentAimTransform(), nullptr);
}

TEST_F(AimIkTest, AnObjectScalesWithItsSignedDistanceFromTheLocalPlayersCamera) {
    auto& marker = engine::SceneObject::Create("Marker");
    marker.GetTransform().SetPosition({0, 0, 10});
    marker.GetTransform().SetLocalScale({2, 2, 2});
    auto& scale = marker.AddComponent<weapons::ScaleRelativeToCamera>();
    scale.objectScale = 0.5f;
    Run(0.5f);
    EXPECT_FALSE(scale._isCameraSet);
    EXPECT_EQ(marker.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2})) << "no local player yet";

    auto& controller = MakeController();
    Avatar local = MakeLocalPlayer();
    auto& laser = local.root->AddComponent<weapons::LaserBeam>();
    // The camera is reached from the local player's hub through the weapon manager's laser, so
    // this chain is complete before the controller is told who the local player is.
    local.hub->weaponManager->laserBeam = &laser;
    laser.raycastCamera = &engine::SceneObject::Create("Eye").AddComponent<engine::Camera>();
    controller.SetLocalPlayerProperty(local.hub);
    Run(0.5f);
    ASSERT_TRUE(scale._isCameraSet);
    EXPECT_NEAR(scale.dist, 10, 1e-4f);
    // The factors are the marker's starting scale of 2, its distance of 10 and the object scale of
    // 0.5, which gives 10.
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 2 * 10 * 0.5f, 1e-3f);

    marker.GetTransform().SetPosition({0, 0, -4});
    Run(1.1f);
    // The starting scale of 2 is used again, not the 10 reached before: 2 * -4 * 0.5 is -4, where
    // building on the current scale would give -20.
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 2 * -4 * 0.5f, 1e-3f) << "behind the camera: mirrored";
}

}  // namespace

}  // namespace input_aim_ik_test
