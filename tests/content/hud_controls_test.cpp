// The HUD's touch controls as built: each answers to its key while the control layer shows and to
// none once it is switched off, the posture buttons swap, and the avatar's crosshair sits in the
// middle of the screen for the aim laser, with the reload ring and the clip gauge beside it.

#include <gtest/gtest.h>

#include <string>

#include "content/hud/match_hud.h"
#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/crosshair.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/weapon_indicators.h"
#include "game/weapons/laser_beam.h"

namespace hud_controls_test {

namespace {

class HudControlsContent : public enginetest::DeviceTest {
protected:
    void Press(const char* key, bool down) {
        const bool mouse = std::string(key).rfind("Mouse", 0) == 0;
        engine::InputEvent e;
        e.kind = mouse ? (down ? engine::InputEvent::MouseDown : engine::InputEvent::MouseUp)
                       : (down ? engine::InputEvent::KeyDown : engine::InputEvent::KeyUp);
        e.key = key;
        engine::Input::Push(e);
        Frame();
    }
};

TEST_F(HudControlsContent, EachKeyDrivesItsControlWhileTheControlsShow) {
    engine::Screen::SetSize(1280, 720);
    hud::InGamePlayUi& play = *content::matchhud::EnsureMatchHud().inGamePlayui.Get();
    play.Object().SetActive(true);
    Frame();
    for (const auto& [key, control] :
         {std::pair{"MouseLeft", "CnFire"}, {"MouseRight", "CnAim"}, {"R", "CnReload"}, {"Space", "Jump"}}) {
        Press(key, true);
        EXPECT_TRUE(engine::Input::GetButton(control)) << key;
        Press(key, false);
        EXPECT_FALSE(engine::Input::GetButton(control)) << key;
    }

    // C toggles the posture and the crouch button gives way to the stand button (the HUD binds the
    // swap when its scene starts; here by hand).
    ASSERT_TRUE(play.crouchButton && play.standbutton);
    play.crouchButton->onClick.Add(&play, &hud::InGamePlayUi::OnCrouchButtonClicked);
    EXPECT_TRUE(play.crouchButton->Object().ActiveSelf());
    EXPECT_FALSE(play.standbutton->Object().ActiveSelf());
    engine::Input::Push({engine::InputEvent::KeyDown, "C"});
    Frame();
    EXPECT_TRUE(engine::Input::GetButtonDown("Crouch"));
    Press("C", false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(play.crouchButton->Object().ActiveSelf());
    EXPECT_TRUE(play.standbutton->Object().ActiveSelf());

    // The controls' layer off (climbing, the menu): no key reaches them.
    play.fullGameplayControls->SetEnabled(false);
    Press("MouseLeft", true);
    EXPECT_FALSE(engine::Input::GetButton("CnFire"));
    Press("MouseLeft", false);
}

TEST_F(HudControlsContent, TheCrosshairIsCentredAndTheIndicatorsAreWired) {
    engine::Screen::SetSize(1280, 720);
    auto& avatar = engine::SceneObject::Create("Avatar");
    auto& laser = avatar.AddComponent<weapons::LaserBeam>();
    auto& ui = engine::SceneObject::Create("PlayerUi", &avatar.GetTransform()).AddComponent<hud::PlayerUiManager>();
    content::matchhud::BuildPlayerIndicators(ui, avatar);
    ASSERT_TRUE(laser.crossHairRectTransform);
    auto* cross = avatar.GetComponentInChildren<hud::CrosshairController>(true);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->crossHairTransforms.size(), 5u) << "four jittering lines and the dot";
    EXPECT_TRUE(cross->normalCrosshairAnimator && cross->fireCrosshairAnimator);
    ASSERT_TRUE(ui.reloadIndicatorUi && ui.gunClipIndicator);
    EXPECT_FALSE(ui.reloadIndicatorUi->canvas->Enabled()) << "hidden until a reload";
    EXPECT_FALSE(ui.gunClipIndicator->canvas->Enabled()) << "hidden until a shot";
    EXPECT_FALSE(ui.gunClipIndicator->transformsToRotate.empty());
    Frame();
    const engine::Vector2 centre = laser.crossHairRectTransform->Position();
    EXPECT_NEAR(centre.x, 640, 1);
    EXPECT_NEAR(centre.y, 360, 1);

    // The fire clip puts a jittered piece back and ends the firing.
    cross->OnFire();
    Frame();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(cross->normalCrosshairAnimator->GetBool("fire")) << "the clip's end clears the flag";
    EXPECT_EQ(cross->crossHairTransforms[0]->anchoredPosition, (engine::Vector2{0, 10})) << "back at rest";
}

}  // namespace

}  // namespace hud_controls_test
