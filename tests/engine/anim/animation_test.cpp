#include <gtest/gtest.h>

#include "engine/anim/anim_helpers.h"
#include "engine/anim/animation.h"
#include "engine/fixture.h"

namespace animation_test {

using namespace engine;
using animtest::ArmYaw;
using enginetest::DeviceTest;

namespace {
/// A gun model: "fire" is a 0.5 s one-shot, "idle" a loop.
Animation& Gun(SceneObject& rig) {
    auto& anim = rig.AddComponent<Animation>();
    anim.AddClip(animtest::Turn("fire", 0.5f, 50));
    anim.AddClip(animtest::Turn("idle", 1, 10, WrapMode::Loop));
    return anim;
}
}  // namespace

TEST_F(DeviceTest, ClipPlayerIsPlayingTruthTable) {
    auto& rig = animtest::MakeArm();
    auto& anim = Gun(rig);
    EXPECT_FALSE(anim.IsPlaying());

    ASSERT_TRUE(anim.Play("fire"));
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_TRUE(anim.IsPlaying("fire")) << "straight after Play, before any frame";
    EXPECT_FALSE(anim.IsPlaying("idle"));

    Frame(0.25f);
    EXPECT_TRUE(anim.IsPlaying("fire"));
    EXPECT_NEAR(ArmYaw(rig), 25, 1e-2f);
    Frame(0.3f);
    EXPECT_FALSE(anim.IsPlaying("fire")) << "a one-shot is over once it ends";
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_NEAR(ArmYaw(rig), 50, 1e-2f) << "and shows its last pose";

    // Posed at normalised time 1: over by the next frame, even a frame of no time.
    anim.Play("fire");
    anim["fire"]->SetNormalizedTime(1);
    anim.Sample();
    EXPECT_TRUE(anim.IsPlaying("fire"));
    Frame(0);
    EXPECT_FALSE(anim.IsPlaying("fire"));

    // Deactivation stops every clip; Play while inactive does nothing and no harm.
    anim.Play("idle");
    rig.SetActive(false);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.Play("fire"));
    EXPECT_FALSE(anim.IsPlaying());
    rig.SetActive(true);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.Play("missing"));
}

TEST_F(DeviceTest, PlayStopsTheOthersAndDoesNotRewind) {
    auto& rig = animtest::MakeArm();
    auto& anim = Gun(rig);
    anim.Play("idle");
    Frame(0.25f);
    anim.Play("idle");
    EXPECT_NEAR(anim["idle"]->time, 0.25, 1e-6) << "already playing: no rewind";
    anim.Play("fire");
    EXPECT_FALSE(anim.IsPlaying("idle"));
    EXPECT_EQ(anim["idle"]->time, 0);
    anim.Stop("fire");
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(DeviceTest, ClipLengthDoesNotDependOnSpeedButPlaybackDoes) {
    auto& rig = animtest::MakeArm();
    auto& anim = Gun(rig);
    anim["fire"]->speed = 2;  // remembered per clip
    anim.Play("fire");
    EXPECT_FLOAT_EQ(anim["fire"]->Length(), 0.5f);
    Frame(0.2f);
    EXPECT_TRUE(anim.IsPlaying("fire"));
    Frame(0.06f);
    EXPECT_FALSE(anim.IsPlaying("fire"));
    anim.Play("fire");
    EXPECT_EQ(anim["fire"]->speed, 2);
}

TEST_F(DeviceTest, DefaultClipPlaysOnEnableAndAdvancesWhileNobodyWatches) {
    auto& rig = animtest::MakeArm();
    rig.SetActive(false);
    auto& anim = rig.AddComponent<Animation>();
    anim.clip = animtest::Turn("idle", 1, 40, WrapMode::Loop);
    rig.SetActive(true);
    EXPECT_TRUE(anim.IsPlaying("idle"));
    Frame(0.25f);
    EXPECT_NEAR(ArmYaw(rig), 10, 1e-2f);
}

TEST_F(DeviceTest, CrossFadeBlendsAndQueuedWaitsForTheOneShot) {
    auto& rig = animtest::MakeArm();
    auto& anim = Gun(rig);
    anim.AddClip(animtest::Turn("hold", 1, -40, WrapMode::ClampForever));
    anim.Play("idle");
    anim.CrossFade("hold", 0.2f);
    Frame(0.1f);
    EXPECT_TRUE(anim.IsPlaying("idle"));
    EXPECT_NEAR(anim["hold"]->weight, 0.5f, 1e-4f);
    Frame(0.1f);
    EXPECT_FALSE(anim.IsPlaying("idle")) << "faded out clips stop";
    EXPECT_TRUE(anim.IsPlaying("hold"));

    anim.Play("fire");
    anim.CrossFadeQueued("idle", 0.1f);
    EXPECT_FALSE(anim.IsPlaying("idle"));
    Frame(0.3f);
    EXPECT_FALSE(anim.IsPlaying("idle"));
    Frame(0.15f);  // fire is 0.05 s from its end: inside the fade
    EXPECT_TRUE(anim.IsPlaying("idle"));
    Frame(0.1f);
    EXPECT_FALSE(anim.IsPlaying("fire"));
    EXPECT_TRUE(anim.IsPlaying("idle"));
}

TEST_F(DeviceTest, CopiedPlayerAnimatesItsOwnBones) {
    auto& rig = animtest::MakeArm();
    auto& anim = Gun(rig);
    anim.Play("idle");
    Frame(0.25f);
    SceneObject& copy = Instantiate(rig);
    auto* copied = copy.GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    copied->Stop();
    copied->Play("fire");
    Frame(0.25f);
    EXPECT_NEAR(ArmYaw(copy), 25, 1e-2f);
    EXPECT_NEAR(ArmYaw(rig), 5, 1e-2f) << "the original is untouched by the copy";
}

// A gun that fires whenever its fire clip is over: played again in the frame after it ended, the
// clip keeps the time it ran over, so the shots come at the clip's own rhythm at any frame rate.
TEST_F(DeviceTest, AOneShotPlayedBackToBackKeepsItsRhythmAtAnyFrameRate) {
    for (float fps : {30.f, 60.f, 144.f}) {
        SCOPED_TRACE(fps);
        auto& rig = animtest::MakeArm();
        auto& anim = rig.AddComponent<Animation>();
        anim.AddClip(animtest::Turn("fire", 0.055f, 5));
        int shots = 0;
        for (float t = 0; t < 2.2f; t += 1 / fps) {
            if (!anim.IsPlaying("fire")) {
                anim.Play("fire");
                ++shots;
            }
            Frame(1 / fps);
        }
        EXPECT_NEAR(shots, 2.2f / 0.055f, 1.5f);
        // A pause breaks the rhythm: the next play starts from the clip's beginning.
        for (int i = 0; i < 5; ++i) Frame(1 / fps);
        anim.Play("fire");
        Frame(0.001f);
        EXPECT_NEAR(anim["fire"]->time, 0.001, 1e-4);
        Destroy(rig);
    }
}

}  // namespace animation_test
