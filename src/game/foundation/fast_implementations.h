#pragma once
// FastImplementations: the small maths of the gameplay code on floats, vectors and rotations:
// interpolation, clamping, distances, projections and angles, critically damped smoothing,
// rotation products and Euler conversions. Weapon scripts and cameras call them every frame, so
// nothing here allocates. Angles are in degrees.

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace foundation::FastImplementations {

// ---- floats ----

/// a + (b - a) t, with t clamped to 0..1.
float Lerp(float a, float b, float t);
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// Equal to within the smallest positive float: in practice, equal.
bool Approximately(float a, float b);
float Abs(float value);
int Abs(int value);
double Abs(double value);
/// b when a <= b, else a.
float Max(float a, float b);
/// b when a >= b, else a.
float Min(float a, float b);
float SqrtByAlgorithm(float x);

// ---- vectors ----

engine::Vector3 V3Lerp(engine::Vector3 a, engine::Vector3 b, float t);
engine::Vector2 V2Lerp(engine::Vector2 a, engine::Vector2 b, float t);
engine::Vector2 V2Scale(engine::Vector2 a, engine::Vector2 b);
/// The squared distance is below `allowance` (compared as it is, not squared).
bool Equal(engine::Vector3 a, engine::Vector3 b, float allowance);
bool Equal(engine::Vector2 a, engine::Vector2 b, float allowance);
float Distance(engine::Vector3 a, engine::Vector3 b);
float GetMagnitude(engine::Vector3 v);
float GetMagnitude(engine::Vector2 v);
float GetSqrMagnitude(engine::Vector3 v);
/// v over its length, or zero when the length is 0.00001 or less.
engine::Vector3 GetNormalize(engine::Vector3 v);
engine::Vector2 GetNormalize(engine::Vector2 v);
/// v over a length the caller already knows, or zero when that is 0.00001 or less.
engine::Vector3 GetNormalize(engine::Vector3 v, float magnitude);
engine::Vector3 ClampMagnitude(engine::Vector3 v, float maxLength);
/// A step of at most `maxDistanceDelta` towards target; exactly target once it is within reach.
engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxDistanceDelta);
float Dot(engine::Vector3 a, engine::Vector3 b);
engine::Vector3 Cross(engine::Vector3 a, engine::Vector3 b);
engine::Vector3 Project(engine::Vector3 v, engine::Vector3 onNormal);
/// The unsigned angle between the two directions, 0..180.
float Angle(engine::Vector3 from, engine::Vector3 to);

// ---- rotations ----

/// The product lhs x rhs: rhs applied first.
engine::Quaternion MultiPlyRotation(engine::Quaternion lhs, engine::Quaternion rhs);
engine::Vector3 RotateVectorByQuaternion(engine::Quaternion q, engine::Vector3 p);
float DotRotation(engine::Quaternion a, engine::Quaternion b);
/// The dot product is above 0.999999: a rotation and its negation do not count as equal.
bool EqualsRotation(engine::Quaternion a, engine::Quaternion b);
/// Both rotations' Euler angles interpolated with V3Lerp (no wrap-around), turned back.
engine::Quaternion QLerp(engine::Quaternion from, engine::Quaternion to, float t);
/// A rotation from yaw (about y), pitch (about x) and roll (about z).
engine::Quaternion ToQ(float yaw, float pitch, float roll);
/// Yaw from v.y, pitch from v.x, roll from v.z.
engine::Quaternion ToQ(engine::Vector3 v);
/// The Euler angles (pitch, yaw, roll as x, y, z) of a rotation, each normalised.
engine::Vector3 FromQ2(engine::Quaternion q);
engine::Vector3 NormalizeAngles(engine::Vector3 angles);
/// Into 0..360 by whole turns; 360 itself stays 360.
float NormalizeAngle(float angle);

// ---- smoothing ----

/// Stands for the engine's frame time when passed as SmoothDamp's frame time.
inline constexpr float kEngineFrameTime = 100000;

/// One critically damped spring step towards target; `velocity` carries over between calls.
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity, float smoothTime,
                           float deltaTime, float maxSpeed);
/// The same with the engine's frame time and no speed limit.
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime);

}  // namespace foundation::FastImplementations
