// The first-day bonus popup as built: once its four rewards are revealed, each one's amount shows
// inside its box and on the screen, at 4:3 as at 16:9 and 20:9. With QM_MENU_SHOTS naming a folder
// each shape is also written as a picture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "content/hud/match_hud.h"
#include "content/layout_check.h"
#include "content/menu/menu_scene.h"
#include "content/terms.h"
#include "engine/fixture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/daily_bonus.h"
#include "game/foundation/data_manager.h"
#include "game/frontend/main_menu_manager.h"

namespace first_day_bonus_layout_test {

namespace {

using namespace layoutcheck;

using Shape = std::tuple<int, int>;

// Builds the first-day bonus popup for one screen shape per test case, plays its reveal through
// and measures the result. The constructor builds the menu and leaves the hub for the test, which
// switches the popup on, steps the frames and then checks each reward's text from the inside out:
// words in their box, box on the screen and in the panel. A sweep for layout faults over the whole
// screen closes the test.
class FirstDayBonusLayout : public enginetest::DeviceTest, public ::testing::WithParamInterface<Shape> {
protected:
    FirstDayBonusLayout() : width_(std::get<0>(GetParam())), height_(std::get<1>(GetParam())) {
        // The size is set before the menu is built, so the popup is laid out for this shape; the
        // same numbers later bound the checks.
        engine::Screen::SetSize(width_, height_);
        content::InstallTerms(device_);
        engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        hub = &content::matchhud::EnsureMatchHud();
        ui.hub = hub;
        ui.screen = engine::kit::Screen("MenuUi", 10);
        ui.screensRoot = &engine::kit::Node(*ui.screen.root, "Screens");
        ui.popupsRoot = &engine::kit::Node(*ui.screen.root, "Popups");
        content::menu::BuildDailyBonus(ui);
        Frame();
    }

    int width_, height_;
    content::menu::MenuUi ui;
    frontend::MainMenuManager* hub = nullptr;
};

TEST_P(FirstDayBonusLayout, EveryRevealedAmountShowsInsideItsBoxOnTheScreen) {
    ASSERT_TRUE(hub->firstDayBonus);
    economy::FirstDayBonus& first = *hub->firstDayBonus;
    first.Object().SetActive(true);
    // About 135 short steps, 4.5 seconds in all, let the reveal advance frame by frame. The checks
    // below need it to have finished by then.
    for (float t = 0; t < 4.5f; t += 1.f / 30) Frame(1.f / 30);
    const std::string shape = std::to_string(width_) + "x" + std::to_string(height_);
    // The picture is taken before the checks, so a shape that fails them still leaves one to look
    // at, such as firstdaybonus-1024x768.png.
    if (const char* folder = std::getenv("QM_MENU_SHOTS"))
        engine::Screenshot::Capture(std::string(folder) + "/firstdaybonus-" + shape + ".png");

    const engine::Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    for (engine::Text* amount :
         {first.m4carbineText.Get(), first.propackText.Get(), first.cashgoldText.Get(), first.diamondText.Get()}) {
        // A missing text ends the whole test here, since every check below reads through the
        // pointer.
        ASSERT_TRUE(amount);
        SCOPED_TRACE(amount->text);
        EXPECT_TRUE(amount->Object().ActiveInHierarchy()) << "revealed";
        const engine::Rect box = amount->Rect().ScreenBounds();
        // A box without area could lie inside the screen and still show nothing, so its size is
        // checked first.
        EXPECT_GT(box.width, 0);
        EXPECT_GT(box.height, 0);
        EXPECT_TRUE(Inside(box, screen)) << "its box lies on the screen";
        // The box's place says nothing about its words, which may be drawn past its edges, so the
        // drawn extent is measured separately.
        EXPECT_TRUE(Inside(InkOf(*amount, box), box)) << "its words fit their box";
        // The amount stays inside the popup's panel, where the player looks for it.
        engine::Transform* panel = first.GetTransform().Find("FirstDayBonusPanel");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(Inside(box, engine::RectOf(panel->Object()).ScreenBounds())) << "inside the popup";
    }
    // Faults are gathered into one string, so a single failure lists them all, one to a line; an
    // empty string means none were found.
    std::string all;
    for (const std::string& f : LayoutFaults(static_cast<float>(width_), static_cast<float>(height_)))
        all += "\n  " + f;
    EXPECT_TRUE(all.empty()) << "at " << shape << ":" << all;
}

// The last two shapes share a height of 720, so between them just the width grows.
INSTANTIATE_TEST_SUITE_P(Shapes, FirstDayBonusLayout,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1600, 720}), [](const auto& info) {
                             // The shape becomes the case's name, as in 1600x720; test names allow
                             // no colon or space, so an x joins the numbers.
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace first_day_bonus_layout_test
