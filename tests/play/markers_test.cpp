// The arrow and name over another player follow it on screen in every view.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_markers.h"
#include "game/player/top_view_camera_follow.h"
#include "match_fixture.h"

namespace markers_test {

namespace {

/// Where the bot's arrow is on screen, and where the bot's marked point is in the view shown,
/// both as viewport points.
std::pair<engine::Vector2, engine::Vector2> ArrowAndTarget(play::MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    player::PlayerIndicatorArrow& arrow = *run.Hub(1)->playerIndicatorArrow;
    player::CameraManager* cameras = player::CameraManager::Existing();
    engine::Camera* view = cameras->cameraMode() == player::CameraMode::TopView
                               ? cameras->playerCamera2D->camera2D.Get()
                               : run.LocalHub()->GetCurrentCameraController()->playerCamera.Get();
    const engine::Vector3 target = view->WorldToViewportPoint(arrow.target->Position());
    engine::RectTransform& canvas = *arrow.canvasRect;
    const engine::Rect rect = canvas.GetRect();
    const engine::Vector2 size{rect.width, rect.height};
    const engine::Vector2 at = arrow.arrowImage->GetComponent<engine::RectTransform>()->LocalPosition();
    return {{at.x / size.x + 0.5f, at.y / size.y + 0.5f}, {target.x, target.y}};
}

TEST(Markers, TheArrowAndNameStayOverABotInThirdPersonAndTopView) {
    play::MatchRun run;
    ASSERT_TRUE(run.Start("WarehouseMaze", "DeathMatch", 0, 1));
    run.Run("wait 2");
    {
        // The bot stands a few steps in front of the local player.
        engine::DeviceScope scope(run.driver.Current());
        engine::Transform& me = run.LocalHub()->GetTransform();
        engine::Vector3 ahead = me.Rotation() * engine::Vector3::Forward();
        ahead.y = 0;
        run.Hub(1)->GetTransform().SetPosition(me.Position() + ahead.Normalized() * 7);
        player::PlayerIndicatorArrow& arrow = *run.Hub(1)->playerIndicatorArrow;
        EXPECT_TRUE(arrow.playerName->GetTransform().IsChildOf(arrow.arrowImage->GetTransform()))
            << "the name rides on the arrow";
    }
    for (const char* view : {"third person", "top view"}) {
        SCOPED_TRACE(view);
        run.Run("key V");
        run.Run("wait 0.5");
        auto [arrow, target] = ArrowAndTarget(run);
        EXPECT_NEAR(arrow.x, target.x, 0.02f);
        EXPECT_NEAR(arrow.y, target.y, 0.02f);
    }
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

}  // namespace

}  // namespace markers_test
