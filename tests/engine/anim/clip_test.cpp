/*
 * Checks how an AnimationClip turns keys and a time into a pose on the arm rig, and how an
 * Animation component delivers a clip's events as frames pass. The first three tests call Sample
 * and WrapTime directly and run no frames. The last two play the clip on the rig and let the
 * device advance it, while an EventCounter on the same object records what arrives.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_helpers.h"
#include "engine/anim/animation.h"
#include "engine/fixture.h"

namespace clip_test {

using namespace engine;
using animtest::ArmYaw;
using animtest::EventCounter;
using enginetest::DeviceTest;

TEST_F(DeviceTest, ClipSamplesBetweenKeysAndHoldsTheEnds) {
    auto& rig = animtest::MakeArm();
    AnimationClip clip("walk");
    clip.AddPositionKey("Arm/Hand", 0, {0, 0, 1});
    clip.AddPositionKey("Arm/Hand", 2, {0, 2, 1});
    clip.AddEulerKey("Arm", 0, {0, 0, 0});
    clip.AddEulerKey("Arm", 2, {0, 90, 0});
    clip.AddScaleKey("", 1, {2, 2, 2});  // the root itself
    EXPECT_FLOAT_EQ(clip.Length(), 2);

    struct Case {
        float time, yaw, handY;
    };
    // At 0.5, a quarter of the way from key 0 to key 2, yaw is 90 / 4 = 22.5 and y is 2 / 4 = 0.5.
    // The times -1 and 3 lie outside the keys and take the first and last values.
    for (Case c : {Case{-1, 0, 0}, Case{0.5f, 22.5f, 0.5f}, Case{1, 45, 1}, Case{3, 90, 2}}) {
        clip.Sample(rig, c.time);
        EXPECT_NEAR(ArmYaw(rig), c.yaw, 1e-3f) << "t=" << c.time;
        EXPECT_NEAR(rig.GetTransform().Find("Arm/Hand")->LocalPosition().y, c.handY, 1e-5f) << "t=" << c.time;
    }
    // The last sample was at 3, past the lone scale key at 1, so that key's value is held.
    EXPECT_EQ(rig.GetTransform().LocalScale(), Vector3(2, 2, 2));

    // A missing bone is skipped, and a key at an existing time replaces it.
    clip.AddEulerKey("Leg", 0, {10, 0, 0});
    clip.AddEulerKey("Arm", 2, {0, 60, 0});
    clip.Sample(rig, 2);
    EXPECT_NEAR(ArmYaw(rig), 60, 1e-3f);
}

TEST_F(DeviceTest, RotationKeysTakeTheShortWay) {
    auto& rig = animtest::MakeArm();
    AnimationClip clip;
    clip.AddEulerKey("Arm", 0, {0, 170, 0});
    // From 170 to -170 is 20 degrees through 180 but 340 through 0, so halfway along the short way
    // is 180.
    clip.AddEulerKey("Arm", 1, {0, -170, 0});
    clip.Sample(rig, 0.5f);
    EXPECT_NEAR(rig.GetTransform().Find("Arm")->LocalEulerAngles().y, 180, 1e-2f);
}

TEST_F(DeviceTest, LoopingClipsWrapTime) {
    auto& rig = animtest::MakeArm();
    auto clip = animtest::Turn("spin", 1, 80, WrapMode::Loop);
    // 2.25 wraps to 0.25 of a one-second turn of 80 degrees, which is 20.
    clip->Sample(rig, 2.25f);
    EXPECT_NEAR(ArmYaw(rig), 20, 1e-3f);
    // Ping-pong repeats every 2 s: 3.5 becomes 1.5, which is 0.5 on the way back.
    EXPECT_NEAR(clip->WrapTime(3.5, WrapMode::PingPong), 0.5f, 1e-5f);
    EXPECT_NEAR(clip->WrapTime(2.5, WrapMode::Once), 1, 1e-5f);
}

TEST_F(DeviceTest, EventsArriveAtTheirTimeOncePerLoop) {
    auto& rig = animtest::MakeArm();
    auto& counter = rig.AddComponent<EventCounter>();
    auto clip = animtest::Turn("fire", 0.5f, 10, WrapMode::Loop);
    clip->AddEvent(0, "Shoot");
    clip->AddEvent(0.25f, "Step", MessageArg(0.25f));
    clip->AddEvent(0.5f, "Say", "end");  // the end of a loop
    auto& anim = rig.AddComponent<Animation>();
    anim.AddClip(clip);
    anim.Play("fire");

    Frame(0.1f);
    EXPECT_EQ(counter.shots, 1) << "an event at 0 goes with the first step";
    EXPECT_TRUE(counter.steps.empty());
    // Going from 0.1 to 0.95 passes the step at 0.25, the end at 0.5 together with the next loop's
    // start, and the step again at 0.75.
    device_.Advance(0.85f, 30);  // to 0.95 s
    EXPECT_EQ(counter.shots, 2);
    EXPECT_EQ(counter.steps, (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(counter.said, (std::vector<std::string>{"end"}));
    // This frame crosses 1.0, where one loop's end event and the next loop's start event are both
    // due.
    Frame(0.1f);
    EXPECT_EQ(counter.shots, 3);
    EXPECT_EQ(counter.said.size(), 2u);
}

TEST_F(DeviceTest, OneShotEventsAtTheEndGoOnce) {
    auto& rig = animtest::MakeArm();
    auto& counter = rig.AddComponent<EventCounter>();
    auto clip = animtest::Turn("reload", 0.3f, 10);
    clip->AddEvent(0.3f, "Shoot");
    auto& anim = rig.AddComponent<Animation>();
    anim.AddClip(clip);
    anim.Play("reload");
    // One second is over three times the clip's length, so an end event sent again would raise the
    // count above 1.
    device_.Advance(1, 60);
    EXPECT_EQ(counter.shots, 1);
}

}  // namespace clip_test
