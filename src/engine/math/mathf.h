#pragma once
// Scalar helpers in degrees, with the rounding rules the game relies on.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Mathf {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
/// Wraps t into 0..length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
/// Shortest difference between two angles, -180..180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}
/// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITY);
/// Equal within a relative tolerance, as gameplay compares floats.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
/// Rounds half to even (2.5 -> 2), the default rounding of the game's numbers.
inline float Round(float f) { return std::nearbyint(f); }
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
/// Rounds half away from zero (2.5 -> 3).
inline int RoundAwayFromZero(float f) { return static_cast<int>(std::round(f)); }
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
/// 2D gradient noise in 0..1, smooth and repeatable.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
