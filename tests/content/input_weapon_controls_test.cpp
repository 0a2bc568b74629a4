// The weapon buttons of the match controls and the aim cross-hair: each button answers to its key
// and its control name, and the cross-hair sits in the middle of the screen for the laser.

#include <gtest/gtest.h>

#include "content/weapons/weapon_controls.h"
#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/kit/ui_kit.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/weapons/laser_beam.h"

namespace {

class WeaponControlsTest : public enginetest::DeviceTest {};

TEST_F(WeaponControlsTest, EachKeyDrivesItsWeaponControl) {
    engine::kit::UiScreen screen = engine::kit::Screen("MatchControls", 10);
    content::weapons::WeaponControls controls = content::weapons::BuildWeaponControls(*screen.root);
    ASSERT_TRUE(controls.fire && controls.aim && controls.reload && controls.grenade && controls.cycle);
    // A second set of the same buttons on another screen shows that the bindings are shared: a
    // second row for Q would make one key press count twice.
    engine::kit::UiScreen again = engine::kit::Screen("Again");
    content::weapons::BuildWeaponControls(*again.root);
    int cycleRows = 0;
    for (const engine::KeyBinding& b : engine::Input::Bindings())
        cycleRows += b.control == "CnCycleWeapons" && b.key == "Q";
    EXPECT_EQ(cycleRows, 1) << "building twice binds Q once";
    // The second set is removed, and a frame is run, before keys are pushed, so that only the
    // first set can answer them. That matters most for the hidden aim button at the end.
    engine::Destroy(*again.object);
    Frame();

    for (const auto& [key, control] : {std::pair{"MouseLeft", "CnFire"},
                                       {"MouseRight", "CnAim"},
                                       {"R", "CnReload"},
                                       {"G", "CnThrowGrenade"},
                                       {"Q", "CnCycleWeapons"}}) {
        // A pushed event takes effect in the next frame. Each key is released again within its
        // round, so no control is still held when the next one is tried.
        engine::Input::Push({engine::InputEvent::KeyDown, key});
        Frame();
        EXPECT_TRUE(engine::Input::GetButtonDown(control)) << key;
        engine::Input::Push({engine::InputEvent::KeyUp, key});
        Frame();
    }
    // The right mouse button was released in the loop above, so the control is up at this point
    // and only the new press could set it.
    controls.aim->SetActive(false);
    engine::Input::Push({engine::InputEvent::KeyDown, "MouseRight"});
    Frame();
    EXPECT_FALSE(engine::Input::GetButton("CnAim")) << "a hidden control takes no key";
}

TEST_F(WeaponControlsTest, TheCrossHairIsCentredOnTheScreen) {
    engine::Screen::SetSize(1280, 720);
    auto& avatar = engine::SceneObject::Create("Avatar");
    auto& laser = avatar.AddComponent<weapons::LaserBeam>();
    // The cross-hair is both returned and stored on the laser, and the two must be the same
    // object. The frame that follows lays it out, after which its centre is expected at half of
    // 1280 by 720.
    engine::RectTransform& crossHair = content::weapons::AddAimCrossHair(laser);
    EXPECT_EQ(laser.crossHairRectTransform.Get(), &crossHair);
    Frame();
    const engine::Vector2 centre = crossHair.Position();
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_NEAR(centre.y, 360, 1);
}

}  // namespace
