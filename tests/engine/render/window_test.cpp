/*
 * Checks the failure path of opening a window when neither display variable is set: a non-zero
 * exit code, a filled error text, exactly one line on stderr, and no window registered for the
 * device afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/fixture.h"
#include "engine/render/window.h"

namespace window_test {

using namespace engine;
using enginetest::DeviceTest;

TEST_F(DeviceTest, OpeningAWindowWithoutADisplayFailsWithAReason) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    testing::internal::CaptureStderr();
    GraphicsResult r = Window::Open(device_);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r);
    EXPECT_NE(r.ExitCode(), 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Window::Of(device_), nullptr);
}

}  // namespace window_test
