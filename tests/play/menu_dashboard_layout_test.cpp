// The dashboard at three screen shapes: every button on the screen, none over another; with
// QM_MENU_SHOTS set, pictures of the dashboard and of a match's first second.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "content/mazes/mazes.h"
#include "match_fixture.h"
#include "menu_fixture.h"

namespace play::menu_dashboard_layout_test {
namespace {

// Collects the visible widgets whose names end in "Button" and checks their rectangles against the
// screen size and then against one another. The fixture starts a run at the size given by the test
// parameter, and the test opens the menu itself before measuring. The pictures come from that same
// run, so the match is entered only after the layout has been checked.
struct Box {
    std::string name;
    float x, y, w, h;
};

// The parameter is width, then height; googletest builds a new fixture for each, so no run is
// shared between shapes.
class DashboardLayout : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    DashboardLayout() : run(drive::Options{.width = std::get<0>(GetParam()), .height = std::get<1>(GetParam())}) {
        SkipFirstRunTour(run.driver);
    }

    void Shot(const std::string& what) {
        const auto [w, h] = GetParam();
        if (const char* folder = std::getenv("QM_MENU_SHOTS"))
            run.Run("shot " + std::string(folder) + "/" + what + "-" + std::to_string(w) + "x" + std::to_string(h) +
                    ".png");
    }

    MatchRun run;
};

TEST_P(DashboardLayout, TheButtonsFitTheScreenApart) {
    const auto [width, height] = GetParam();
    {
        engine::DeviceScope scope(run.driver.Current());
        OpenMenu(run.driver.Current());
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.Shows("BATTLE"); }, 30));
    run.Run("wait 1.5");
    Shot("dashboard");

    std::vector<Box> buttons;
    for (const json& w : run.Widgets()) {
        const std::string name = w["name"];
        // The length test comes first because size() - 6 would wrap round on a shorter name.
        // "BattleButton" has 12 characters, is compared from index 6 and is kept.
        if (name.size() < 6 || name.compare(name.size() - 6, 6, "Button") != 0) continue;
        const json& r = w["rect"];
        buttons.push_back({name, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
    }
    // Stops here on a short list, since the loops below would pass on an empty one without
    // checking anything.
    ASSERT_GE(buttons.size(), 6u) << "battle, online, weapons, customise, news, share";
    for (const Box& b : buttons) {
        EXPECT_GE(b.x, 0) << b.name;
        EXPECT_GE(b.y, 0) << b.name;
        // Half a pixel of rounding is allowed: at width 1024 a right edge of 1024.5 still passes.
        EXPECT_LE(b.x + b.w, width + 0.5f) << b.name;
        EXPECT_LE(b.y + b.h, height + 0.5f) << b.name;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const Box &a = buttons[i], &b = buttons[j];
            // Touching edges count as apart: a box from 0 to 100 and one starting at 100 pass.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }

    // A match's first second, entered from the dashboard.
    if (std::getenv("QM_MENU_SHOTS")) {
        run.Run("tap BattleButton");
        const auto& mazes = content::mazes::MazeNames();
        ASSERT_TRUE(run.RunUntil(
            [&] {
                const std::string scene = run.State()["scene"];
                return std::find(mazes.begin(), mazes.end(), scene) != mazes.end();
            },
            20, 0.05));
        run.Run("wait 1");
        Shot("match-first-second");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DashboardLayout,
                         ::testing::Values(std::tuple{1024, 768}, std::tuple{1280, 720}, std::tuple{1600, 720}));

}  // namespace
}  // namespace play::menu_dashboard_layout_test
