#pragma once
// The device's seeded random source. Integer ranges exclude the top (an empty range gives the
// lower bound); float ranges include both ends. The same seed gives the same sequence everywhere.

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t Next();
    /// 0..1, both ends included.
    float Value();
    /// 0..1 with 1 left out: a chance test `Fraction() < p` always passes for p = 1. Takes the
    /// same bits from the stream as Value.
    float Fraction();
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    std::uint64_t s_[4];
};

/// The current device's random source.
namespace Random {
float Value();
float Fraction();
int Range(int minInclusive, int maxExclusive);
float Range(float minInclusive, float maxInclusive);
inline float Range(double a, double b) { return Range(static_cast<float>(a), static_cast<float>(b)); }
Vector3 InsideUnitSphere();
Vector2 InsideUnitCircle();
Vector3 OnUnitSphere();
Quaternion Rotation();
}  // namespace Random

}  // namespace engine
