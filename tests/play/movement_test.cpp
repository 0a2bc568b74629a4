// In every maze the local player walks, runs, crouches, jumps and looks with keyboard and mouse,
// in each of the three views the camera button cycles.

#include <gtest/gtest.h>

#include <cmath>

#include "content/mazes/mazes.h"
#include "engine/physics/character_controller.h"
#include "game/player/camera_manager.h"
#include "game/player/player_controller.h"
#include "match_fixture.h"

namespace movement_test {

namespace {

using play::Flat;
using play::json;

struct Body {
    float capsule = 0;  ///< capsule height
    float head = 0;     ///< the head's height in the avatar
    float heading = 0;  ///< degrees about the vertical
};

Body Measure(play::MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    Body b;
    player::PlayerManager* hub = run.LocalHub();
    if (!hub || !hub->fpsController) return b;
    player::playercontroller& mover = *hub->fpsController;
    if (mover.controller) b.capsule = mover.controller->Height();
    if (mover.mycamera) b.head = mover.mycamera->LocalPosition().y;
    const engine::Vector3 f = hub->GetTransform().Rotation() * engine::Vector3::Forward();
    b.heading = std::atan2(f.x, f.z) * 180.f / 3.14159265f;
    return b;
}

player::CameraMode Mode(play::MatchRun& run) {
    engine::DeviceScope scope(run.driver.Current());
    player::CameraManager* cameras = player::CameraManager::Existing();
    return cameras ? cameras->cameraMode() : player::CameraMode::TopView;
}

/// Puts the local player back where it stood, so that no step starts against a wall.
void Back(play::MatchRun& run, const json& at) {
    {
        engine::DeviceScope scope(run.driver.Current());
        if (player::PlayerManager* hub = run.LocalHub())
            hub->GetTransform().SetPosition({at[0].get<float>(), at[1].get<float>(), at[2].get<float>()});
    }
    run.Run("wait 0.2");
}

/// Walk, run, crouch, jump and look in the view the match is in, from the same spot each time.
void MoveAbout(play::MatchRun& run, const std::string& view, const json& spot) {
    SCOPED_TRACE(view);
    Back(run, spot);
    // Walking from rest: the speed starts at 4 units/s and ramps by 1 unit/s each second. Short
    // steps, as a spawn point may face a wall a few units away.
    json at = run.Local()["position"];
    run.Hold({"W"}, 0.6f);
    json walked = run.Local()["position"];
    const double walk = Flat(at, walked) / 0.6;
    EXPECT_NEAR(walk, 4.4, 0.4) << "walked from " << at << " to " << walked;
    Back(run, spot);

    at = run.Local()["position"];
    // A shorter dash: at run speed 0.6 s reaches the wall a few units before some spawn points.
    run.Hold({"LeftShift", "W"}, 0.45f);
    const double ran = Flat(at, run.Local()["position"]) / 0.45;
    EXPECT_GT(ran, walk * 1.5) << "running is faster than walking";
    EXPECT_LT(ran, 8.5) << "run speed is 8 units/s";
    Back(run, spot);

    // Crouching halves the capsule and lowers the head; a second press stands up.
    const Body standing = Measure(run);
    run.Run("key C");
    run.Run("wait 0.8");
    const Body crouched = Measure(run);
    EXPECT_FLOAT_EQ(crouched.capsule, 1.f);
    EXPECT_LT(crouched.head, standing.head - 0.5f) << "the head lowers";
    run.Run("key C");
    run.Run("wait 0.8");
    EXPECT_FLOAT_EQ(Measure(run).capsule, 2.f) << "stood up again";

    // A jump rises about 1.6 units and lands where it started.
    const double ground = run.Local()["position"][1].get<double>();
    run.Run("key Space");
    double top = ground;
    for (int i = 0; i < 20; ++i) {
        run.Run("wait 0.05");
        top = std::max(top, run.Local()["position"][1].get<double>());
    }
    run.Run("wait 0.5");
    EXPECT_GT(top - ground, 1.0) << "the jump rises";
    EXPECT_NEAR(run.Local()["position"][1].get<double>(), ground, 0.1) << "and lands";

    // The mouse turns the player, and back, so that the next view starts where this one did.
    const float before = Measure(run).heading;
    run.Run("look 300 0");
    run.Run("wait 0.3");
    float turned = std::fabs(Measure(run).heading - before);
    if (turned > 180) turned = 360 - turned;
    // About a tenth of a degree a pixel: a sweep of the mouse turns, a nudge does not spin.
    EXPECT_GT(turned, 5.f) << "the mouse turns the player";
    EXPECT_LT(turned, 90.f) << "300 pixels of mouse are not a spin";
    run.Run("look -300 0");
    run.Run("wait 0.3");
}

class EveryMaze : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMaze, WalkRunCrouchJumpAndLookInEveryView) {
    play::MatchRun run;
    ASSERT_TRUE(run.Start(GetParam(), "DeathMatch"));
    run.StillBots();  // the player is under test, not the bots
    const json spot = run.Local()["position"];
    ASSERT_EQ(Mode(run), player::CameraMode::FPS) << "the match opens in first person";
    MoveAbout(run, "first person", spot);
    run.Run("key V");
    ASSERT_EQ(Mode(run), player::CameraMode::ThirdPerson);
    MoveAbout(run, "third person", spot);
    run.Run("key V");
    ASSERT_EQ(Mode(run), player::CameraMode::TopView);
    MoveAbout(run, "top view", spot);
    run.Run("key V");
    EXPECT_EQ(Mode(run), player::CameraMode::FPS) << "three presses come back to first person";
    EXPECT_TRUE(run.driver.Current().Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Mazes, EveryMaze, ::testing::ValuesIn(content::mazes::MazeNames()),
                         [](const auto& info) { return info.param; });

}  // namespace

}  // namespace movement_test
