/*
 * Checks that AimIK turns a chain of bones until the muzzle at its end points at a target, and
 * that the Skeleton helpers build, find and copy the bones of a humanoid. The aim tests hand the
 * arm from MakeArm to an AimIK on its root, then measure with AimError what angle is left, either
 * straight after Solve or after a frame. The skeleton test stands apart and works on bone names
 * and paths below a root.
 */
#include <gtest/gtest.h>

#include "engine/anim/aim_ik.h"
#include "engine/anim/skeleton.h"
#include "engine/fixture.h"

namespace aim_ik_test {

using namespace engine;
using enginetest::DeviceTest;

namespace {
/// Shoulder -> elbow -> muzzle, the muzzle offset sideways from the chain so that a plain
/// turn toward the target is not enough.
struct Arm {
    SceneObject* root;
    Transform *shoulder, *elbow, *muzzle;
};
Arm MakeArm() {
    Arm a{};
    a.root = &SceneObject::Create("soldier");
    a.shoulder = &SceneObject::Create("Shoulder", &a.root->GetTransform()).GetTransform();
    a.shoulder->SetLocalPosition({0, 1.5f, 0});
    a.elbow = &SceneObject::Create("Elbow", a.shoulder).GetTransform();
    a.elbow->SetLocalPosition({0, 0, 0.3f});
    a.muzzle = &SceneObject::Create("Muzzle", a.elbow).GetTransform();
    a.muzzle->SetLocalPosition({0.1f, 0.05f, 0.4f});
    return a;
}
// The angle, in degrees, is taken from where the muzzle is now, because turning the bones moves
// the muzzle as well as its direction.
float AimError(const Transform& muzzle, Vector3 target) {
    return Vector3::Angle(muzzle.Forward(), target - muzzle.Position());
}
}  // namespace

TEST_F(DeviceTest, AimIKPointsTheMuzzleOfATwoBoneChainAtTheTarget) {
    Arm a = MakeArm();
    auto& ik = a.root->AddComponent<AimIK>();
    ik.aimTransform = *a.muzzle;
    ik.AddBone(*a.shoulder, 0.5f);
    ik.AddBone(*a.elbow, 1);
    // The bones are not reset between targets, so each solve starts from the pose the last one
    // left.
    for (Vector3 target : {Vector3{3, 2, 4}, Vector3{-5, 0, 1}, Vector3{0, 6, 2}}) {
        ik.target = target;
        ik.Solve();
        EXPECT_LT(AimError(*a.muzzle, target), 0.5f) << target.ToString();
    }

    // Off and half-weight: the animated pose is kept, or met halfway.
    a.shoulder->SetLocalRotation(Quaternion::Identity());
    a.elbow->SetLocalRotation(Quaternion::Identity());
    Vector3 target{4, 0, 4};
    ik.target = target;
    ik.SetEnabled(false);
    Frame();
    // With straight bones the muzzle sits at (0.1, 1.55, 0.7) facing +Z, and the target is about
    // 52 degrees off. Half the weight should leave roughly 26, which the bounds of 5 and 40 below
    // take in with room to spare.
    EXPECT_GT(AimError(*a.muzzle, target), 30);
    ik.SetEnabled(true);
    ik.weight = 0.5f;
    Frame();
    float half = AimError(*a.muzzle, target);
    EXPECT_GT(half, 5);
    EXPECT_LT(half, 40);
}

TEST_F(DeviceTest, AimIKRunsAfterTheAnimationEachFrame) {
    Arm a = MakeArm();
    auto& ik = a.root->AddComponent<AimIK>();
    ik.aimTransform = *a.muzzle;
    ik.AddBone(*a.elbow);
    // This point is level with the elbow and straight to its right, so the single bone has to turn
    // by about 90 degrees. Solve is not called here; the frame has to do it.
    ik.target = {2, 1.5f, 0.3f};
    Frame();
    EXPECT_LT(AimError(*a.muzzle, ik.target), 0.5f);
}

TEST_F(DeviceTest, SkeletonBuildsFindsAndCopiesBones) {
    auto& a = SceneObject::Create("a");
    Transform& hips = Skeleton::BuildHumanoid(a.GetTransform());
    EXPECT_EQ(hips.Object().Name(), "Hips");
    Transform* hand =
        Skeleton::FindBone(a.GetTransform(), "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(Skeleton::FindBoneByName(a.GetTransform(), "RightHand"), hand);
    EXPECT_EQ(Skeleton::PathOf(a.GetTransform(), *hand),
              "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand");
    EXPECT_GT(hand->Position().x, 0) << "right is +X";
    EXPECT_GT(Skeleton::FindBoneByName(a.GetTransform(), "HeadTop")->Position().y, 1.7f);

    auto tpl = SceneObject::CreateTemplate("b");
    // The 0.9 puts these hips at 0.5 where the first skeleton has them at 1. The last check can
    // therefore tell that CopyPose carries positions over and not just rotations.
    Skeleton::BuildHumanoid(tpl->GetTransform(), 0.9f);
    EXPECT_NEAR(Skeleton::FindBone(tpl->GetTransform(), "Hips")->LocalPosition().y, 0.5f, 1e-5f);
    Skeleton::FindBoneByName(a.GetTransform(), "Head")->SetLocalEulerAngles({0, 30, 0});
    Skeleton::CopyPose(a.GetTransform(), tpl->GetTransform());
    EXPECT_NEAR(Skeleton::FindBoneByName(tpl->GetTransform(), "Head")->LocalEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(Skeleton::FindBone(tpl->GetTransform(), "Hips")->LocalPosition().y, 1, 1e-5f);
}

}  // namespace aim_ik_test
