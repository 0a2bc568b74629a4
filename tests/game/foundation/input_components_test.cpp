/*
 * Drives the mouse stick and the cursor component by pushing input events and running frames on a
 * test device. Results are read from the stick's axis, the screen state and the error log.
 */
#include <gtest/gtest.h>

#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/foundation/input_components.h"

namespace input_components_test {

using namespace engine;
using enginetest::DeviceTest;
using namespace foundation;

namespace {
class MouseTest : public DeviceTest {
protected:
    MouseTest() {
        Input::Ensure();
        // The axis figures in the tests are worked out for this size, whose centre is (400, 300).
        Screen::SetSize(800, 600);
    }
    void PointAt(float x, float y) {
        Input::Push({.kind = InputEvent::MouseMove, .position = {x, y}});
        // The event only counts once a frame has run, so the axis may be read right after this
        // call.
        Frame();
    }
};
}  // namespace

TEST_F(MouseTest, TheStickFollowsThePointerAndStaysWithinItsRange) {
    auto& camera = SceneObject::Create("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    MouseJoystick& stick = SceneObject::Create("stick").AddComponent<MouseJoystick>();
    struct Case {
        float x, y;
        Vector2 axis;
    };
    // Each axis is the distance from the centre divided by half the screen, limited to -1 and 1.
    // At (600, 150) that is 200/400 = 0.5 and -150/300 = -0.5. At (1200, -300) it would be 2 and
    // -2, which the limit turns into 1 and -1.
    for (Case c : {Case{400, 300, {0, 0}},
                   {800, 300, {1, 0}},
                   {0, 600, {-1, 1}},
                   {1200, -300, {1, -1}},
                   {600, 150, {0.5f, -0.5f}}}) {
        PointAt(c.x, c.y);
        EXPECT_NEAR(stick.Axis().x, c.axis.x, 1e-5f) << c.x;
        EXPECT_NEAR(stick.Axis().y, c.axis.y, 1e-5f) << c.y;
    }
}

TEST_F(MouseTest, AStickWithoutAnyCameraSaysSoAndHoldsStill) {
    MouseJoystick& stick = SceneObject::Create("stick").AddComponent<MouseJoystick>();
    // Capturing starts after the stick exists, so the message has to come from the frame in which
    // the pointer moves.
    testing::internal::CaptureStderr();
    PointAt(800, 600);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("error: MouseJoystick need a Camera reference"), std::string::npos) << log;
    EXPECT_EQ(stick.Axis(), Vector2::Zero());
}

TEST_F(DeviceTest, CursorControlHoldsTheSceneSettingEveryFrame) {
    Input::Ensure();
    CurserControl& control = SceneObject::Create("cursor").AddComponent<CurserControl>();
    control._lockMode = CursorLockMode::Locked;
    control._cursorVisible = false;
    Frame();
    EXPECT_TRUE(Screen::State().cursorLocked);
    EXPECT_FALSE(Screen::State().cursorVisible);
    // Changed after a frame has already run: a component that applied its fields only once at the
    // start would fail the checks below.
    control._lockMode = CursorLockMode::None;
    control._cursorVisible = true;
    Frame();
    EXPECT_FALSE(Screen::State().cursorLocked);
    EXPECT_TRUE(Screen::State().cursorVisible);
}

}  // namespace input_components_test
