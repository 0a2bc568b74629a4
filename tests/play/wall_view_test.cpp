// Pressed against a house's wall in first person, facing a window or looking down past one, the
// picture shows the wall and its window, and no large near-black patch covers the view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "game/player/camera_controller.h"
#include "match_fixture.h"

namespace play::wall_view_test {

namespace {

/// The share of the pixels in the left middle of the view (clear of the HUD's panels and buttons
/// and of the held gun) whose brightest channel is under a fifth of full.
float NearBlackShare(const engine::Texture& picture) {
    int dark = 0, all = 0;
    const int w = picture.Width(), h = picture.Height();
    for (int y = h * 3 / 10; y < h * 8 / 10; y += 2)
        for (int x = w / 4; x < w * 55 / 100; x += 2) {
            const engine::Color c = picture.GetPixel(x, y);
            ++all;
            if (std::max({c.r, c.g, c.b}) < 0.2f) ++dark;
        }
    return all ? static_cast<float>(dark) / static_cast<float>(all) : 0.f;
}

struct Spot {
    const char* maze;
    const char* place;  ///< a drive command that puts the player against the wall
    const char* what;
};

TEST(WallView, AWindowSeenFromAgainstItsWallIsNoBlackPatch) {
    const Spot spots[] = {
        {"VeniceMaze", "place -4 0.125 -21.3 180 0", "facing a window of a canal house"},
        {"VeniceMaze", "place -4 0.125 -21.3 180 -40", "looking down past a window of a canal house"},
        {"ArabicMaze", "place -29 0.125 40.7 180 0", "facing a window of a town house"},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        MatchRun run;
        ASSERT_TRUE(run.Start(spot.maze, "DeathMatch", 0, MatchRun::kBots));
        run.StillBots();
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the match shows";
        run.Run(spot.place);
        run.Run("wait 0.3");
        engine::DeviceScope scope(run.driver.Current());
        player::PlayerManager* me = run.Hub(MatchRun::kLocalId);
        ASSERT_NE(me, nullptr);
        engine::Camera* view = me->fpsCamera->playerCamera.Get();
        ASSERT_TRUE(view && view->Enabled()) << "the first-person view is on";
        engine::Texture picture;
        ASSERT_TRUE(engine::Screenshot::CaptureTexture(picture));
        // Before, a window was a flat unlit pane close to black that filled most of this part.
        EXPECT_LT(NearBlackShare(picture), 0.05f);
    }
}

}  // namespace

}  // namespace play::wall_view_test
