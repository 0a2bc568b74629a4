/*
 * Produces repeatable random numbers and shapes from a seeded generator. Seed fills the state,
 * Next advances it, and the numbers, points and rotations are built from Next's output, so the
 * order of calls decides what each caller gets. The free functions draw from the current device's
 * generator.
 */
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// Advances `x` itself, so repeated calls in Seed fill the state words with different values, even
// from seed 0; xoshiro must not start from an all-zero state.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
// `k` must be 1 to 63, as a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomSource::Next() {
    // xoshiro256** : fast, and the same on every platform, unlike the standard distributions.
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] changes below; the order of these steps is part of the algorithm.
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float RandomSource::Value() {
    // 24 bits over 2^24 - 1, so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Fraction() {
    // 24 bits over 2^24: the largest is 1 - 2^-24, which a float holds exactly.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

int RandomSource::Range(int lo, int hi) {
    // An empty range returns `lo` without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    // Widened first because hi - lo can overflow an int. `hi` is excluded: Range(3, 6) has span 3
    // and gives 3, 4 or 5.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
}

float RandomSource::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

// Draws points in the enclosing cube until one falls in the ball, which keeps them uniform. The
// number of draws varies from call to call.
Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrMagnitude() <= 1.f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as they are too short to normalise well.
        if (p.SqrMagnitude() > 1e-4f) return p.Normalized();
    }
}

Quaternion RandomSource::Rotation() {
    float u1 = Value(), u2 = Value() * 2 * Mathf::PI, u3 = Value() * 2 * Mathf::PI;
    // The squares of a and b sum to 1, so the quaternion already has unit length; Normalized only
    // removes rounding.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

namespace Random {
float Value() { return Device::Current().Rng().Value(); }
float Fraction() { return Device::Current().Rng().Fraction(); }
int Range(int lo, int hi) { return Device::Current().Rng().Range(lo, hi); }
float Range(float lo, float hi) { return Device::Current().Rng().Range(lo, hi); }
Vector3 InsideUnitSphere() { return Device::Current().Rng().InsideUnitSphere(); }
Vector2 InsideUnitCircle() { return Device::Current().Rng().InsideUnitCircle(); }
Vector3 OnUnitSphere() { return Device::Current().Rng().OnUnitSphere(); }
Quaternion Rotation() { return Device::Current().Rng().Rotation(); }
}  // namespace Random

}  // namespace engine
