#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/fixture.h"

namespace clock_test {

using namespace engine;
using enginetest::DeviceTest;

TEST_F(DeviceTest, RealTimeMovesOnBetweenTwoReadsOfOneFrame) {
    // A round clock that starts at 300 s must show 04:59 at its first look.
    double first = Time::Realtime();
    double second = Time::Realtime();
    EXPECT_GT(second, first);
    EXPECT_LT(second - first, 1e-3);
    device_.Advance(2);
    double later = Time::Realtime();
    EXPECT_NEAR(later - first, 2, 1e-3) << "it follows the virtual clock";
    EXPECT_GT(Time::Realtime(), later);
}

}  // namespace clock_test
