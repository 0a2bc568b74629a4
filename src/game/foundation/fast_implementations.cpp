/*
 * Computes everything from its arguments and returns results by value; the one output argument is
 * the velocity that SmoothDamp updates, and the one outside input is the engine's frame time. A
 * few primitives carry the rest: Clamp01 bounds the interpolations, GetMagnitude feeds
 * normalising, clamping and stepping, and NormalizeAngle finishes the Euler conversion. Degenerate
 * input such as a zero-length vector is mostly answered with a fixed result instead of a division
 * by zero. The quaternion formulas assume unit length unless they scale by it themselves.
 */
#include "game/foundation/fast_implementations.h"

#include <cmath>
#include <limits>

#include "engine/core/clock.h"

namespace foundation::FastImplementations {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kNormalizeFloor = 0.00001f;
}  // namespace

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// A NaN fails both tests and comes out as 1, so the interpolations then land on their end value.
float Clamp01(float value) {
    if (value < 0) return 0;
    return value < 1 ? value : 1;
}

// Two equal infinities do not count as equal, because their difference is NaN.
bool Approximately(float a, float b) { return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min(); }
float Abs(float value) { return std::fabs(value); }
int Abs(int value) { return value < 0 ? -value : value; }
double Abs(double value) { return std::fabs(value); }
// With a NaN in either place the comparison is false and a is returned, so the order of the
// arguments matters to SmoothDamp's floor on smoothTime.
float Max(float a, float b) { return a <= b ? b : a; }
float Min(float a, float b) { return a >= b ? b : a; }
float SqrtByAlgorithm(float x) { return std::sqrt(x); }

Vector3 V3Lerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector2 V2Lerp(Vector2 a, Vector2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 V2Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// An allowance of 0.01 accepts points less than 0.1 apart. The comparison is strict, so an
// allowance of 0 rejects even identical vectors.
bool Equal(Vector3 a, Vector3 b, float allowance) { return GetSqrMagnitude(a - b) < allowance; }
bool Equal(Vector2 a, Vector2 b, float allowance) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < allowance;
}
float Distance(Vector3 a, Vector3 b) { return GetMagnitude(a - b); }
float GetMagnitude(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float GetMagnitude(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float GetSqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 GetNormalize(Vector3 v) { return GetNormalize(v, GetMagnitude(v)); }

Vector2 GetNormalize(Vector2 v) {
    float m = GetMagnitude(v);
    return m > kNormalizeFloor ? Vector2{v.x / m, v.y / m} : Vector2{};
}

// The length is not checked against v, so the result has unit length only if the caller passes v's
// own. ClampMagnitude uses this to avoid a second square root.
Vector3 GetNormalize(Vector3 v, float magnitude) {
    return magnitude > kNormalizeFloor ? Vector3{v.x / magnitude, v.y / magnitude, v.z / magnitude} : Vector3{};
}

// (3, 4, 0) limited to 2 has length 5 and becomes (0.6, 0.8, 0) * 2 = (1.2, 1.6, 0). An infinite
// limit returns v before any multiplication, which SmoothDamp without a speed limit relies on.
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float length = GetMagnitude(v);
    if (length <= maxLength) return v;
    return GetNormalize(v, length) * maxLength;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float distance = GetMagnitude(d);
    // The test for 0 matters when maxDistanceDelta is negative: the first test then fails even at
    // the target, and the division below would be 0 / 0.
    if (distance <= maxDistanceDelta || distance == 0) return target;
    return current + d / distance * maxDistanceDelta;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Dividing by the squared length lets onNormal have any length: (2, 3, 0) on (0, 2, 0) gives (0,
// 2, 0) * 6 / 4 = (0, 3, 0). Only a squared length of exactly 0 is below the smallest positive
// float, and it yields the zero vector.
Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < std::numeric_limits<float>::denorm_min()) return {};
    return onNormal * Dot(v, onNormal) / sqrLength;
}

// Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN, hence
// the clamp. A zero vector stays zero when normalised, so its dot product is 0 and the answer is
// 90.
float Angle(Vector3 from, Vector3 to) {
    return std::acos(Clamp(Dot(GetNormalize(from), GetNormalize(to)), -1.f, 1.f)) * kRad2Deg;
}

Quaternion MultiPlyRotation(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Expands q into a rotation matrix and multiplies p by it. For 90 degrees about y, q is about (0,
// 0.7071, 0, 0.7071), so yy and wy are both 1 and (0, 0, 1) turns into (1, 0, 0).
Vector3 RotateVectorByQuaternion(Quaternion q, Vector3 p) {
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1 - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1 - (xx + yy)) * p.z};
}

float DotRotation(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// For unit quaternions the dot product is the cosine of half the angle between them, so the
// threshold accepts differences up to about 0.16 degrees.
bool EqualsRotation(Quaternion a, Quaternion b) { return DotRotation(a, b) > 0.999999f; }

// Angles of 350 and 10 meet halfway at 180, the long way round.
Quaternion QLerp(Quaternion from, Quaternion to, float t) {
    return Quaternion::Euler(V3Lerp(from.EulerAngles(), to.EulerAngles(), t));
}

// Equals the MultiPlyRotation product yaw * pitch * roll written out, so roll acts first, then
// pitch, then yaw. FromQ2 inverts this same order; change both together.
Quaternion ToQ(float yaw, float pitch, float roll) {
    float y = yaw * kDeg2Rad * 0.5f, p = pitch * kDeg2Rad * 0.5f, r = roll * kDeg2Rad * 0.5f;
    float sy = std::sin(y), cy = std::cos(y);
    float sp = std::sin(p), cp = std::cos(p);
    float sr = std::sin(r), cr = std::cos(r);
    return {cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
            cy * cp * cr + sy * sp * sr};
}

Quaternion ToQ(Vector3 v) { return ToQ(v.y, v.x, v.z); }

Vector3 FromQ2(Quaternion q) {
    float unit = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    float test = q.x * q.w - q.y * q.z;
    constexpr float kHalfPi = 1.5707964f;
    Vector3 v;
    // Near straight up or down, yaw and roll turn about the same axis and cannot be told apart, so
    // roll is set to 0 and yaw takes the whole turn. For a unit quaternion, test is half the sine
    // of the pitch, so this starts where the sine passes 0.999, at about 87.4 degrees.
    if (test > 0.4995f * unit) {
        v = {kHalfPi, 2 * std::atan2(q.y, q.x), 0};
    } else if (test < -0.4995f * unit) {
        v = {-kHalfPi, -2 * std::atan2(q.y, q.x), 0};
    } else {
        float a = q.w, b = q.z, c = q.x, d = q.y;
        v.y = std::atan2(2 * a * d + 2 * b * c, 1 - 2 * (c * c + d * d));
        v.x = std::asin(2 * (a * c - d * b));
        v.z = std::atan2(2 * a * b + 2 * c * d, 1 - 2 * (b * b + c * c));
    }
    // The angles are in radians up to here. A pitch of -30 degrees leaves as 330.
    return NormalizeAngles(v * kRad2Deg);
}

Vector3 NormalizeAngles(Vector3 angles) {
    return {NormalizeAngle(angles.x), NormalizeAngle(angles.y), NormalizeAngle(angles.z)};
}

float NormalizeAngle(float angle) {
    // Subtracting 360 from infinity leaves infinity, so the loop below would never end.
    if (!std::isfinite(angle)) return angle;
    // Far from 0..360 a float no longer changes by 360 at a time: take the whole turns off at once.
    // A whole number of turns above 0 still ends at 360, as the loop below would leave it.
    if (std::fabs(angle) > 36000) angle = angle > 0 && std::fmod(angle, 360.f) == 0 ? 360 : std::fmod(angle, 360.f);
    while (angle > 360) angle -= 360;
    while (angle < 0) angle += 360;
    return angle;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    // The marker is compared exactly and must be replaced before any arithmetic uses it.
    if (deltaTime == kEngineFrameTime) deltaTime = engine::Time::Delta();
    // The floor keeps omega finite for a zero or negative smoothTime: at most 2 / 0.0001 = 20000.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    // Shortening the offset caps the speed: the spring aims at a nearer point, clampedTarget, when
    // the real target is too far away.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = clampedTarget + (change + temp) * e;
    // A positive dot product means the step went past the target. Landing on it and clearing the
    // velocity prevents oscillation.
    if (Dot(target - current, output - target) > 0) {
        output = target;
        velocity = {};
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kEngineFrameTime, std::numeric_limits<float>::infinity());
}

}  // namespace foundation::FastImplementations
