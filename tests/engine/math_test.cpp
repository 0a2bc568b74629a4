/*
 * Pins the conventions of the maths types: which way a positive angle turns, the range in which
 * Euler angles read back, the handedness of the cross product and how halves are rounded. Vectors
 * are compared by component within a tolerance, as rotations carry floating point error.
 */
#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace math_test {

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, YawTurnsForwardToRight) { ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()); }

TEST(Math, NegativePitchTiltsUp) { EXPECT_GT((Quaternion::Euler(-10, 0, 0) * Vector3::Forward()).y, 0.1f); }

TEST(Math, EulerReadsBackInZeroTo360) {
    // Negative angles come back with 360 added, so -10 reads as 350.
    struct Case {
        Vector3 in, out;
    } cases[] = {{{-10, 0, 0}, {350, 0, 0}},
                 {{0, -90, 0}, {0, 270, 0}},
                 {{30, 45, 60}, {30, 45, 60}},
                 {{0, 0, -5}, {0, 0, 355}}};
    for (auto& c : cases) ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 1e-2f);
}

TEST(Math, LookRotationFacesTarget) {
    Vector3 dir = Vector3{3, 1, -2}.Normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::Forward(), dir);
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Up(), Vector3::Up());
}

TEST(Math, CrossOfUpAndForwardIsRight) {
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

// A zero vector has no direction, and dividing by its length would give NaN; the agreed answer is
// 0.
TEST(Math, AngleOfZeroVectorIsZero) { EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.f); }

TEST(Math, RoundingRules) {
    // Here halves go to the even neighbour, unlike the second rule below.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundAwayFromZero(2.5f), 3);
    EXPECT_EQ(Mathf::RoundAwayFromZero(-2.5f), -3);
}

TEST(Math, MatrixInverseUndoesPose) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6}, 1e-3f);
}

}  // namespace math_test
