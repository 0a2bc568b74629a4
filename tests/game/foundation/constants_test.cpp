/*
 * Checks that screen-derived constants are read once per device and then kept, and that animator
 * parameter ids are the hashes of their names.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/device.h"
#include "engine/render/screen.h"
#include "game/foundation/constants.h"

namespace constants_test {

using namespace engine;
using namespace foundation;

TEST(Constants, InputScaleFactorFollowsTheScreenDensityOfEachDevice) {
    struct Case {
        float dpi, factor;
    };
    // The non-zero cases fit sqrt(200 / dpi): 800 gives sqrt(0.25) = 0.5 and 50 gives sqrt(4) = 2.
    // A density of 0 gives 1.
    for (Case c : {Case{200, 1}, {800, 0.5f}, {0, 1}, {50, 2}}) {
        // Each case needs a new device, since a kept factor would carry over.
        Device device;
        DeviceScope scope(device);
        Screen::SetDpi(c.dpi);
        EXPECT_NEAR(Constants::InputScaleFactor(), c.factor, 1e-5f) << c.dpi;
        Screen::SetDpi(400);  // kept from the first read
        EXPECT_NEAR(Constants::InputScaleFactor(), c.factor, 1e-5f) << c.dpi;
    }
}

TEST(Constants, ScreenSizeIsTakenOnceAndParameterIdsMatchTheAnimator) {
    Device device;
    DeviceScope scope(device);
    Screen::SetSize(800, 600);
    EXPECT_EQ(Constants::screenWidth(), 800);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Constants::screenWidth(), 800);
    EXPECT_EQ(Constants::screenHeight(), 600);
    EXPECT_EQ(Constants::YFloatId, Animator::StringToHash(Constants::YFloat));
    EXPECT_EQ(Constants::XFloatId, Animator::StringToHash(Constants::XFloat));
}

}  // namespace constants_test
