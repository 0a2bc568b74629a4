/*
 * Checks hand-written maths helpers against known values and, for rotations, against the engine's
 * own quaternion functions. Exact comparison is used where a result must be hit precisely, such as
 * clamped ends and arrival at a target, and a tolerance where rounding is expected. Rotations are
 * compared by the size of their dot product, because a quaternion and its negative turn a vector
 * alike. The damping test alone needs a device, for the frame time that is used when none is
 * passed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fixture.h"
#include "game/foundation/fast_implementations.h"

namespace fast_implementations_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation::FastImplementations;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
/// The same rotation, whichever sign the pair has.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_GT(std::fabs(DotRotation(a, b)), 0.99999f); }
}  // namespace

// Fractions outside 0 to 1 stop at the ends: 1.5 gives 10 and -1 gives 0, not 15 and -10.
TEST(FastImplementations, InterpolationClampsItsFraction) {
    EXPECT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_EQ(Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(V3Lerp({0, 0, 0}, {2, 4, 6}, 2), (Vector3{2, 4, 6}));
    EXPECT_EQ(V2Lerp({0, 0}, {2, 4}, 0.5f), (Vector2{1, 2}));
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.f, 0.f, 3.f), 0);
    EXPECT_EQ(Clamp01(1.5f), 1);
    EXPECT_EQ(Max(2, 3), 3);
    EXPECT_EQ(Min(2, 3), 2);
    EXPECT_TRUE(Approximately(0.1f, 0.1f));
    // The two values differ by about 1e-7, so the tolerance has to be tighter than that.
    EXPECT_FALSE(Approximately(0.1f, 0.1000001f));
}

TEST(FastImplementations, VectorsCompareByTheirSquaredDistance) {
    EXPECT_TRUE(Equal(Vector3{0, 0, 0}, Vector3{0.5f, 0, 0}, 0.3f));  // 0.25 < 0.3
    EXPECT_FALSE(Equal(Vector3{0, 0, 0}, Vector3{0.6f, 0, 0}, 0.3f));
    EXPECT_TRUE(Equal(Vector2{1, 1}, Vector2{1, 1.0001f}, 1e-7f));
    // A vector this short becomes zero instead of being scaled up to length 1.
    EXPECT_EQ(GetNormalize(Vector3{0.000001f, 0, 0}), Vector3::Zero());
    EXPECT_EQ(GetNormalize(Vector3{0, 3, 4}), (Vector3{0, 0.6f, 0.8f}));
    EXPECT_EQ(GetNormalize(Vector3{0, 3, 4}, 0), Vector3::Zero());
    EXPECT_EQ(ClampMagnitude({0, 3, 4}, 10), (Vector3{0, 3, 4}));
    ExpectNear(ClampMagnitude({0, 3, 4}, 1), {0, 0.6f, 0.8f});
    EXPECT_EQ(Cross({1, 0, 0}, {0, 1, 0}), (Vector3{0, 0, 1}));
    // The dot product is 8 and the squared length of the axis is 4, so the axis is scaled by 2 to
    // give {0, 4, 0}. A zero axis would divide by zero and gives the zero vector instead.
    EXPECT_EQ(Project({3, 4, 5}, {0, 2, 0}), (Vector3{0, 4, 0}));
    EXPECT_EQ(Project({3, 4, 5}, {0, 0, 0}), Vector3::Zero());
    EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 5}), 90, 1e-4f);
    EXPECT_NEAR(Angle({1, 0, 0}, {-2, 0, 0}), 180, 1e-4f);
}

TEST(FastImplementations, MoveTowardsLandsExactlyOnTheTarget) {
    Vector3 target{1.1f, 2.3f, -0.7f};
    // Exact equality is required, so a step that reaches the target must return the target itself.
    // With no distance and no step, as on the next line, a division by the distance would give
    // NaN.
    EXPECT_EQ(MoveTowards({0, 0, 0}, target, 100), target);
    EXPECT_EQ(MoveTowards(target, target, 0), target);
    ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 2), {2, 0, 0});
}

TEST(FastImplementations, RotationsAgreeWithTheEngine) {
    Quaternion a = Quaternion::Euler(10, 40, -25), b = Quaternion::Euler(-70, 5, 130);
    ExpectSameRotation(MultiPlyRotation(a, b), a * b);
    ExpectNear(RotateVectorByQuaternion(a, {1, -2, 3}), a * Vector3{1, -2, 3});
    EXPECT_TRUE(EqualsRotation(a, a));
    // Unlike the comparison helper above, this function looks at the sign, so the negated
    // quaternion counts as different although it is the same rotation.
    EXPECT_FALSE(EqualsRotation(a, Quaternion{-a.x, -a.y, -a.z, -a.w}));
    for (Vector3 e : {Vector3{10, 40, 25}, Vector3{300, 200, 5}, Vector3{0, 359, 0}}) {
        ExpectSameRotation(ToQ(e), Quaternion::Euler(e));
        // The overload with three numbers takes y first, then x, then z.
        ExpectSameRotation(ToQ(e.y, e.x, e.z), Quaternion::Euler(e));
        ExpectNear(FromQ2(Quaternion::Euler(e)), e, 1e-2f);
    }
    // Looking straight up or down takes the yaw from the rotation's x and y alone.
    Vector3 up = FromQ2(Quaternion::Euler(90, 30, 0));
    EXPECT_NEAR(up.x, 90, 1e-2f);
    // Compared as rotations because yaw and roll turn about the same axis at a pitch of 90, so the
    // separate angles are not unique.
    ExpectSameRotation(Quaternion::Euler(up), Quaternion::Euler(90, 30, 0));
    ExpectSameRotation(QLerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 50, 0), 0.5f),
                       Quaternion::Euler(0, 30, 0));
}

// Angles above 360 come down and angles below 0 go up, by whole turns. 360 itself is left alone,
// so 720 ends at 360 while -720 ends at 0. At 1e12 neighbouring floats are 65536 apart, so taking
// off 360 at a time would change nothing and a plain loop would not end.
TEST(FastImplementations, AnglesNormaliseByWholeTurns) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{720, 360}, {-30, 330}, {360, 360}, {0, 0}, {725.5f, 365.5f - 360}, {-720, 0}, {36360, 360}})
        EXPECT_FLOAT_EQ(NormalizeAngle(c.in), c.out) << c.in;
    EXPECT_EQ(NormalizeAngles({-90, 450, 10}), (Vector3{270, 90, 10}));
    // Far-off and broken angles come back instead of spinning for ever.
    EXPECT_LE(NormalizeAngle(1e12f), 360);
    EXPECT_TRUE(std::isnan(NormalizeAngle(NAN)));
}

TEST_F(DeviceTest, SmoothDampMovesEveryAxisAlikeAndNeverOvershoots) {
    // The velocity is carried from call to call by reference, so each moving value needs its own.
    Vector3 current{0, 0, 0}, target{10, 0, 10}, velocity;
    for (int i = 0; i < 10; ++i) {
        current = SmoothDamp(current, target, velocity, 0.3f, 0.02f, INFINITY);
        EXPECT_FLOAT_EQ(current.x, current.z);
        EXPECT_EQ(current.y, 0);
        EXPECT_LE(current.x, 10);
    }
    // Ten steps make 0.2 s against a smoothing time of 0.3, so the value must be well on its way.
    // The 200 further steps add 4 s, enough to settle on the target.
    EXPECT_GT(current.x, 2);
    for (int i = 0; i < 200; ++i) current = SmoothDamp(current, target, velocity, 0.3f, 0.02f, INFINITY);
    ExpectNear(current, target, 1e-3f);

    // The speed limit holds a far target back.
    Vector3 slow, slowVelocity;
    // A speed limit of 1 over 0.1 s allows a move of roughly 0.1, so 0.2 leaves a margin.
    slow = SmoothDamp(slow, {1000, 0, 0}, slowVelocity, 1, 0.1f, 1);
    EXPECT_LT(slow.x, 0.2f);

    // Without a frame time, the engine's frame time is used.
    Vector3 framed, framedVelocity, fixed, fixedVelocity;
    // Sets the engine's frame time to 0.05, the value the second call passes by hand, so both must
    // move equally far.
    Frame(0.05f);
    framed = SmoothDamp(framed, target, framedVelocity, 0.3f);
    fixed = SmoothDamp(fixed, target, fixedVelocity, 0.3f, 0.05f, INFINITY);
    ExpectNear(framed, fixed, 1e-5f);
}

}  // namespace fast_implementations_test
