// The walls, houses and containers of a maze leave out of the picture the soldiers, guns and
// pickups wholly behind them, and nothing else: from the views a bot match gives, the picture drawn with the walls'
// occluders is the picture drawn without them.

#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "match_fixture.h"

namespace play::wall_occlusion_test {

TEST(WallOcclusion, WhatTheWallsLeaveOutOfAMatchIsNothingItsPictureShows) {
    for (const char* maze : {"CanyonMaze", "ArabicMaze", "DockyardMaze", "VeniceMaze"}) {
        SCOPED_TRACE(maze);
        MatchRun run(drive::Options{.seed = 1, .width = 480, .height = 270});
        ASSERT_TRUE(run.Start(maze, "DeathMatch", 0, MatchRun::kBots));
        ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the match shows";
        int views = 0, thinned = 0;
        for (int k = 0; k < 12; ++k) {
            run.Run("wait 1.5");
            engine::DeviceScope scope(run.driver.Current());
            engine::SceneObject* walls = engine::FindObject("WallOccluders");
            ASSERT_NE(walls, nullptr) << "the maze gives its walls as occluders";
            engine::RenderService& render = engine::RenderService::Current();
            engine::Texture with, without;
            ASSERT_TRUE(engine::Screenshot::CaptureTexture(with));
            const int drawnWith = render.LastTriangles();
            walls->SetActive(false);
            ASSERT_TRUE(engine::Screenshot::CaptureTexture(without));
            const int drawnWithout = render.LastTriangles();
            walls->SetActive(true);
            EXPECT_TRUE(with.Pixels() == without.Pixels()) << "at " << 1.5 * (k + 1) << " s";
            ++views;
            thinned += drawnWith < drawnWithout;
        }
        // Soldiers went behind walls in some of the views, and were left out.
        EXPECT_GT(thinned, 0) << views << " views";
    }
}

}  // namespace play::wall_occlusion_test
