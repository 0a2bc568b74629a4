// The start-up scene as built: the loading panel and the language box fit the screen at 4:3, 16:9
// and 20:9, with the tip beside the rings and the version clear of the logo and title.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "content/install.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/start_screen_ui_manager.h"
#include "game/frontend/start_up_scene.h"

namespace startup_content_test {

namespace {

using Size = std::pair<int, int>;

// Each test runs once per screen size, and the size comes from GetParam(). The constructor loads
// the start scene at that size and finds the player, through which the tests reach the loading
// panel and the language box.
class StartUpContent : public enginetest::DeviceTest, public ::testing::WithParamInterface<Size> {
protected:
    StartUpContent() {
        // Set before the content is installed and the scene is loaded, so that the scene is built
        // at the shape under test.
        engine::Screen::SetSize(GetParam().first, GetParam().second);
        engine::UiSystem::Ensure();
        content::Install(device_);
        device_.Scenes().LoadNow(content::kStartScene);
        player = engine::FindObjectOfType<frontend::LogoVideoPlayer>();
    }

    static engine::Rect Bounds(const engine::Component& c) {
        return c.Object().GetComponent<engine::RectTransform>()->ScreenBounds();
    }
    void ExpectOnScreen(const engine::Component& c, const std::string& what) const {
        const engine::Rect r = Bounds(c);
        // Half a pixel of slack on each side absorbs rounding: at 1280 wide, an x of -0.4 or a
        // right edge of 1280.4 still passes.
        EXPECT_GE(r.x, -0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.xMax(), GetParam().first + 0.5f) << what;
        EXPECT_LE(r.yMax(), GetParam().second + 0.5f) << what;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so touching edges do not count: if a ends at 100 and b
        // starts at 100, 100 < 100 is false. The spans must cross on both axes.
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }

    frontend::LogoVideoPlayer* player = nullptr;
};

TEST_P(StartUpContent, TheLoadingPanelFitsWithItsPartsApart) {
    ASSERT_NE(player, nullptr);
    frontend::LoadingPanel& panel = *player->loadingScreen;
    // The set is chosen before the panel is switched on, so it is in place when the panel starts.
    // Sets count from 7, so set 9 uses logo index 9 - 7 = 2.
    panel.loadingSetNo = 9;
    panel.Object().SetActive(true);
    Frame();
    ASSERT_EQ(panel.loadingScreenLogo.size(), 6u) << "a logo for each of the sets 7 to 12";
    ASSERT_TRUE(panel.loadingScreenLogo[2]->sprite) << "set 9's logo has its picture";
    EXPECT_EQ(panel.textToShowText->text.rfind("Tip : ", 0), 0u);
    EXPECT_EQ(panel.upperVersionText->text, " : 1.0");
    ExpectOnScreen(*panel.textToShowText, "tip");
    ExpectOnScreen(*panel.outerImage, "rings");
    ExpectOnScreen(*panel.upperVersionText, "version");
    ExpectOnScreen(*panel.loadingScreenLogo[2], "logo");
    EXPECT_FALSE(Overlap(Bounds(*panel.textToShowText), Bounds(*panel.outerImage)));
    EXPECT_FALSE(Overlap(Bounds(*panel.upperVersionText), Bounds(*panel.loadingScreenLogo[2])));
    // Stronger than not overlapping: the whole tip must lie at smaller y than the logo, even where
    // the two are apart sideways.
    EXPECT_LT(Bounds(*panel.textToShowText).yMax(), Bounds(*panel.loadingScreenLogo[2]).y);
}

TEST_P(StartUpContent, TheLanguageBoxFitsAndOffersThreeLanguages) {
    ASSERT_NE(player, nullptr);
    engine::SceneObject& box = *player->languageSelectionBox;
    box.SetActive(true);
    Frame();
    auto& select = *box.GetComponent<frontend::SelectLanguageBox>();
    // Guards the fixed indexes 0 and 1 used below.
    ASSERT_EQ(select.languageBtn.size(), 3u);
    for (auto& button : select.languageBtn) ExpectOnScreen(*button, button->Object().Name());
    EXPECT_FALSE(Overlap(Bounds(*select.languageBtn[0]), Bounds(*select.languageBtn[1])));
    // Nothing has been clicked yet, so the first button must carry the selected colour as soon as
    // the box opens.
    EXPECT_EQ(select.languageBtn[0]->Object().GetComponent<engine::Image>()->color, select.selectedLaguageColor);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartUpContent, ::testing::Values(Size{1024, 768}, Size{1280, 720}, Size{1600, 720}),
                         [](const auto& info) {
                             // Gives names such as "1280x720"; gtest accepts only letters, digits
                             // and underscores here, and each name must be unique.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace

}  // namespace startup_content_test
