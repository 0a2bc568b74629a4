// The match HUD as built: the screen pass for launcher marks lies under every panel, the hub
// holds the parameters that translated texts read, and a kill's XP pill never shows without its
// figure.

#include <gtest/gtest.h>

#include <memory>

#include "content/hud/match_hud.h"
#include "engine/fixture.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/instruction_panel.h"
#include "game/hud/match_panels.h"
#include "game/hud/option_menu_panel.h"
#include "game/hud/player_ui_manager.h"
#include "game/hud/screen_marks.h"
#include "game/weapons/lock_on_launcher.h"

namespace match_hud_test {

namespace {

class MatchHudContent : public enginetest::DeviceTest {};

TEST_F(MatchHudContent, LauncherMarksShowUnderThePanels) {
    frontend::MainMenuManager& menu = content::matchhud::EnsureMatchHud();
    engine::Transform* root = menu.inGamePlayui->GetTransform().Parent();
    ASSERT_NE(root, nullptr);
    auto* layer = engine::FindObjectOfType<hud::ScreenMarkLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetTransform().Parent(), root);
    // Siblings on one canvas are drawn in index order, so the lower index puts the marks under the
    // panel.
    EXPECT_LT(layer->GetTransform().GetSiblingIndex(), menu.inGamePlayui->GetTransform().GetSiblingIndex());
    // The pause menu's screen of its own draws over the HUD's, marks and all.
    engine::Canvas* hud = menu.inGamePlayui->GetTransform().Parent()->Object().GetComponent<engine::Canvas>();
    // The pause menu has a canvas of its own, so sibling order says nothing here and the sorting
    // orders of the two root canvases are compared instead.
    engine::Canvas* pause = engine::RectOf(menu.inGamePlayui->optionMenuPanel->Object()).RootCanvas();
    ASSERT_TRUE(hud && pause);
    EXPECT_GT(pause->sortingOrder, hud->sortingOrder);

    // The launcher is set up by hand with just what its cross-hair needs: active, cross-hair on, a
    // small blank texture and a camera. One frame then has to yield exactly one picture in the
    // layer.
    auto& launcher = engine::SceneObject::Create("LockOn").AddComponent<weapons::WeaponSystemLauncher>();
    launcher.OnActive = true;
    launcher.ShowCrosshair = true;
    launcher.CrosshairTexture = std::make_shared<engine::Texture>(8, 8);
    launcher.CurrentCamera = &engine::SceneObject::Create("Eye").AddComponent<engine::Camera>();
    Frame();
    ASSERT_EQ(layer->ShownPictures().size(), 1u);
    EXPECT_TRUE(layer->ShownPictures().front()->Object().ActiveInHierarchy()) << "the cross-hair is on screen";
}

// A picture taken as a kill's popup begins or ends showed the pill with nothing on it.
TEST_F(MatchHudContent, TheKillRewardPillNeverShowsWithoutItsFigure) {
    content::matchhud::EnsureMatchHud();
    auto& avatar = engine::SceneObject::Create("Avatar");
    auto& ui = avatar.AddComponent<hud::PlayerUiManager>();
    content::matchhud::BuildPlayerUi(ui, avatar);
    hud::KillRewardShower& shower = *ui.killRewardShower;
    // Starts the popup once. The loop then follows it for 100 frames at 60 a second, about 1.7 s,
    // and looks at each frame on its own, because a pill without its figure may last only a frame
    // or two.
    shower.ShowKillReward(false);
    int shown = 0;
    for (int frame = 0; frame < 100; ++frame) {
        Frame(1.f / 60);
        // Frames where the pill cannot really be seen are passed over: canvas off, background
        // nearly transparent, or, just below, less than 2 high on screen.
        if (!shower.canvas->Enabled() || shower.bg->color.a < 0.1f) continue;
        const float pill = shower.bg->Rect().ScreenBounds().height;
        if (pill < 2) continue;
        ++shown;
        const float figure = shower.showXpText->Rect().ScreenBounds().height;
        // The figure must keep pace with the pill while both change size: a pill 50 high needs a
        // figure at least 45 high in the same frame.
        EXPECT_GE(figure, pill * 0.9f) << "the pill shows " << pill << " high round a figure " << figure
                                       << " high, at frame " << frame;
        EXPECT_EQ(shower.showXpText->text, "+40XP");
    }
    // Keeps the test from passing because every frame was skipped. At least 21 frames, about a
    // third of a second, must have been compared.
    EXPECT_GT(shown, 20) << "the pill shows while the figure swells";
}

TEST_F(MatchHudContent, TheHubsTextParametersFillTranslatedTexts) {
    // The text names its parameters in {[...]} marks. Nothing passes them to Get: they are found
    // through the hub's parameter object, which is filled below with 3 for VALUE and AKM for
    // GUNNAME.
    device_.Texts().AddLanguage("en", R"({"Upgrade": "{[GUNNAME]} to level {[VALUE]}"})");
    frontend::MainMenuManager& menu = content::matchhud::EnsureMatchHud();
    ASSERT_TRUE(menu.globalLocalizationParam);
    menu.globalLocalizationParam->SetParameters(3, "AKM", 1, "");
    EXPECT_EQ(device_.Texts().Get("Upgrade"), "AKM to level 3");
}

}  // namespace

}  // namespace match_hud_test
