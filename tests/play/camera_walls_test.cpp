// Backed against the houses of the canals in the view behind the shoulder, the camera stays on the
// player's side of every wall: it is never inside one, and nothing of the level blocks its sight
// before it reaches the player, so the view never shows the inside or the back of a wall.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/foundation/constants.h"
#include "game/player/camera_controller.h"
#include "match_fixture.h"

namespace play::camera_walls_test {

namespace {

TEST(CameraWalls, TheCameraBehindTheShoulderStaysOnThisSideOfTheWalls) {
    MatchRun run;
    ASSERT_TRUE(run.Start("VeniceMaze", "DeathMatch", 0, MatchRun::kBots));
    run.StillBots();
    ASSERT_TRUE(run.RunUntil([&] { return run.Pressable("Pause"); }, 30)) << "the match shows";
    for (const char* line : {"key W 8", "look 400 0", "key A 3", "key D 6", "key V", "wait 1"}) run.Run(line);
    int looks = 0, behindAWall = 0;
    // Backs into the walls about, in short steps, turning between the runs.
    for (const char* turn : {"look 0 0", "look 800 0", "look 600 0", "look -900 0"}) {
        run.Run(turn);
        for (int step = 0; step < 12; ++step) {
            run.Run("key S 0.25");
            engine::DeviceScope scope(run.driver.Current());
            player::PlayerManager* me = run.Hub(MatchRun::kLocalId);
            ASSERT_NE(me, nullptr);
            engine::Camera* view = me->thirdPersonCamera->playerCamera.Get();
            ASSERT_TRUE(view && view->Enabled()) << "the view behind the shoulder is on";
            const engine::Transform& camera = view->GetTransform();
            const engine::Vector3 head = camera.Parent()->Position();
            const int level = engine::LayerMask::GetMask(foundation::Constants::DefaultLayer);
            ++looks;
            // The camera hangs over the shoulder: the level stands neither round it nor between it and
            // the point beside the head level with it, nor between that point and the head.
            const engine::Vector3 local = camera.LocalPosition();
            const engine::Vector3 shoulder = camera.Parent()->TransformPoint({local.x, local.y, 0});
            const auto blocked = [&](engine::Vector3 a, engine::Vector3 b) {
                return engine::Physics::Linecast(a, b, level, engine::QueryTriggerInteraction::Ignore);
            };
            if (blocked(head, shoulder) || blocked(shoulder, camera.Position()) ||
                engine::Physics::CheckSphere(camera.Position(), view->nearClipPlane, level,
                                             engine::QueryTriggerInteraction::Ignore))
                ++behindAWall;
        }
    }
    EXPECT_EQ(behindAWall, 0) << "the camera was behind a wall " << behindAWall << " times of " << looks;
}

}  // namespace

}  // namespace play::camera_walls_test
