#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/random.h"

namespace random_test {

using engine::RandomSource;

namespace {
/// A seed whose first draw has every one of its 24 bits set: Value gives exactly 1 for it.
constexpr std::uint64_t kTopDrawSeed = 8280086;
}  // namespace

TEST(RandomSource, FractionStaysBelowOneWhereValueReachesIt) {
    RandomSource value(kTopDrawSeed);
    ASSERT_EQ(value.Value(), 1.f);
    RandomSource fraction(kTopDrawSeed);
    const float top = fraction.Fraction();
    EXPECT_LT(top, 1.f);
    EXPECT_EQ(top, 1.f - 1.f / (1u << 24));
}

TEST(RandomSource, FractionFollowsTheSameStreamAsValue) {
    RandomSource value(42), fraction(42);
    for (int i = 0; i < 200; ++i) {
        const float v = value.Value();
        const float f = fraction.Fraction();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
        EXPECT_NEAR(f, v, 1e-6f) << i;
    }
}

}  // namespace random_test
