// The third-person body's aim tilt as the bots' aim drives it: added degree by degree within the
// vertical look's range, eased back to level, and put level at once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fixture.h"
#include "game/player/third_person_animation_controller.h"

namespace gun_aim_test {

namespace {

class BotAimTilt : public enginetest::DeviceTest {
protected:
    BotAimTilt() {
        engine::SceneObject& model = engine::SceneObject::Create("Body");
        targets = &engine::SceneObject::Create("AimTargets", &model.GetTransform()).GetTransform();
        body = &model.AddComponent<player::ThirdPersonAnimationController>();
        body->aimTargets = targets;
    }
    float Tilt() const {
        const float x = targets->LocalEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }

    engine::Transform* targets = nullptr;
    player::ThirdPersonAnimationController* body = nullptr;
};

TEST_F(BotAimTilt, AddedDegreesTiltTheAimWithinTheLookRange) {
    body->AddRotation(10);
    body->AddRotation(15);
    EXPECT_NEAR(Tilt(), 25, 0.01f);
    // Positive tilts the aim point ahead of the targets down.
    EXPECT_LT((targets->LocalRotation() * engine::Vector3::Forward()).y, 0.f);
    body->AddRotation(200);
    EXPECT_NEAR(Tilt(), player::ThirdPersonAnimationController::kMaxAimTilt, 0.01f);
    body->AddRotation(-400);
    EXPECT_NEAR(Tilt(), -player::ThirdPersonAnimationController::kMaxAimTilt, 0.01f);
}

TEST_F(BotAimTilt, TheTiltEasesBackToLevelOrIsPutLevelAtOnce) {
    body->AddRotation(40);
    Frame();
    body->ToVerticalIdentity();
    const float first = Tilt();
    EXPECT_LT(first, 40.f);
    EXPECT_GT(first, 30.f) << "5 x the frame time of the way";
    for (int i = 0; i < 120; ++i) {
        Frame();
        body->ToVerticalIdentity();
    }
    EXPECT_NEAR(Tilt(), 0, 0.1f);

    body->AddRotation(-30);
    body->ResetVerticalRotation();
    EXPECT_EQ(targets->LocalRotation(), engine::Quaternion::Identity());
}

}  // namespace

}  // namespace gun_aim_test
