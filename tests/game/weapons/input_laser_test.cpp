// The aim laser: it casts through the cross-hair while someone is in view or the camera looks from
// the top, fires by itself at a target within the weapon's range, and decides when the cross-hair
// shows (never in top view, not after death, not while the large map is open).

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/camera_manager.h"
#include "game/weapons/laser_beam.h"
#include "input_fixture.h"

namespace input_laser_test {

using namespace inputtest;

namespace {

// A local player with an eye camera one unit up, a laser of range 20 and a cross-hair in the
// middle of the screen. Tests place boxes along the view, let time run and read the number of
// automatic shots, the laser's last hit and whether the cross-hair is active.
class LaserTest : public InputTest {
protected:
    static constexpr float kRange = 20;
    static constexpr float kEyeHeight = 1;

    LaserTest() {
        // The ray is built from the cross-hair's place on the screen, so the size is fixed to make
        // its direction repeatable.
        engine::Screen::SetSize(1280, 720);
        player = MakeLocalPlayer();
        auto& eye = engine::SceneObject::Create("Eye", &player.root->GetTransform());
        eye.GetTransform().SetLocalPosition({0, kEyeHeight, 0});
        laser = &player.root->AddComponent<weapons::LaserBeam>();
        laser->raycastCamera = &eye.AddComponent<engine::Camera>();
        laser->range = kRange;
        player.hub->weaponManager->eventAutomaticFire.Add([this] { ++shots; });

        auto& canvasObject = engine::SceneObject::Create("Hud");
        canvasObject.AddComponent<engine::Canvas>();
        auto& crossHairObject = engine::SceneObject::Create("CrossHair", &canvasObject.GetTransform());
        crossHair = &engine::RectOf(crossHairObject);
        // With anchors and pivot all at the middle, the anchored position is an offset from the
        // screen's centre, and zero means dead centre.
        crossHair->anchorMin = crossHair->anchorMax = crossHair->pivot = {0.5f, 0.5f};
        crossHair->sizeDelta = {40, 40};
        laser->crossHairRectTransform = crossHair;
        Frame(kStep);
    }

    /// A body in front of the eye whose near face is `distance` away.
    engine::SceneObject& TargetAt(float distance) {
        auto& target = engine::SceneObject::Create("Target");
        target.SetLayer(foundation::Constants::kBodyLayer);
        target.AddComponent<engine::BoxCollider>().SetSize({2, 4, 2});
        // The box is 2 deep, so its centre goes one unit beyond the wanted distance: for 19.5 the
        // centre is at 20.5.
        target.GetTransform().SetPosition({0, kEyeHeight, distance + 1});
        return target;
    }
    // A camera manager in the scene is all that puts the laser into top view here.
    void TopView() { engine::SceneObject::Create("CameraManager").AddComponent<player::CameraManager>(); }
    bool Shown() const { return crossHair->Object().ActiveSelf(); }

    Avatar player;
    weapons::LaserBeam* laser = nullptr;
    engine::RectTransform* crossHair = nullptr;
    int shots = 0;
};

TEST_F(LaserTest, ItFiresAtWhatRestsUnderTheCrossHairWithinRangeOnly) {
    // This flag tells the laser that someone is in view; outside top view it does not cast without
    // it.
    player.hub->autoFireRequired = true;
    engine::SceneObject& near = TargetAt(kRange - 0.5f);
    Run(0.2f);
    EXPECT_GT(shots, 0);
    EXPECT_EQ(player.hub->targetTransform.Get(), &near.GetTransform());

    engine::Destroy(near);
    TargetAt(kRange + 0.5f);
    Frame(kStep);
    // The frame above lets the change of target take effect, and only then is the count cleared,
    // so shots at the near box are not charged to the far one.
    shots = 0;
    Run(0.2f);
    EXPECT_EQ(shots, 0) << "beyond the range";
    EXPECT_TRUE(laser->IsAimCrossHairEnablingAllowed()) << "but the ray still rests on it";

    laser->SwitchAutoFireOn(false);
    // The longer range of 25 brings the box at 20.5 within reach, so only the switch can be
    // holding fire.
    laser->range = kRange + 5;
    Run(0.2f);
    EXPECT_EQ(shots, 0) << "the player's own switch";
    laser->SwitchAutoFireOn(true);
    // The player's switch is on again, so this setting alone has to stop the shots. Both must be
    // on for the laser to fire.
    laser->SetIsAutoFireOn(false);
    Run(0.2f);
    EXPECT_EQ(shots, 0) << "the match's setting";
}

TEST_F(LaserTest, TheRayReachesTwoHundredBeyondTheRange) {
    player.hub->autoFireRequired = true;
    // The ray is 20 + 200 = 220 long: a face at 170 is met, and the one at 270 below is not.
    engine::SceneObject& wall = TargetAt(kRange + 150);
    Run(0.2f);
    EXPECT_TRUE(laser->_hit.collider);
    engine::Destroy(wall);
    TargetAt(kRange + 250);
    Run(0.2f);
    EXPECT_FALSE(laser->_hit.collider);
    EXPECT_FALSE(laser->IsAimCrossHairEnablingAllowed());
}

TEST_F(LaserTest, NobodyInViewMeansNoCastOutsideTopView) {
    // The box is well within range, but nobody is reported in view and there is no camera manager,
    // so the cast itself must be left out.
    TargetAt(5);
    Run(0.2f);
    EXPECT_FALSE(laser->_hit.collider);
    EXPECT_EQ(shots, 0);
}

TEST_F(LaserTest, TheRayPassesThroughTheCrossHairsCentre) {
    const engine::Ray through = laser->GetCorrectRay();
    const engine::Ray centre = laser->raycastCamera->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR((through.direction - centre.direction).Magnitude(), 0, 1e-3f);
    // With one canvas unit to the pixel this puts the cross-hair at 840 of 1280, about 0.66 across
    // the view, which tilts the ray toward +x.
    crossHair->anchoredPosition = {200, 0};
    EXPECT_GT(laser->GetCorrectRay().direction.x, 0.1f) << "a cross-hair right of centre aims right";
}

TEST_F(LaserTest, TopViewHidesTheCrossHairButTheLaserStillFires) {
    TopView();
    TargetAt(5);
    // A respawn would normally be a reason to show the cross-hair; top view overrules it.
    laser->OnPlayerRespawned();
    EXPECT_FALSE(Shown());
    Run(0.2f);
    EXPECT_GT(shots, 0) << "top view casts without anybody in view";
    laser->OnCameraModeChanged();
    EXPECT_FALSE(Shown());
}

TEST_F(LaserTest, DeathHidesTheCrossHairAndARespawnShowsItOnlyWhileTheRayRestsOnSomething) {
    laser->OnPlayerDied();
    EXPECT_FALSE(Shown());
    // Lets the laser cast, so the cross-hair stays hidden because the ray finds nothing and not
    // because no ray was sent.
    player.hub->autoFireRequired = true;
    Run(0.2f);  // the ray meets nothing
    laser->OnPlayerRespawned();
    EXPECT_FALSE(Shown()) << "the cross-hair keeps its state while the ray sees nothing";

    // A face at 70 is outside the firing range of 20 but inside the ray's 220, so the cross-hair
    // may show without a shot being fired.
    TargetAt(kRange + 50);
    Run(0.2f);
    laser->OnPlayerRespawned();
    EXPECT_TRUE(Shown());
}

TEST_F(LaserTest, TheLargeMapHidesTheCrossHairAndShowsItAgainOnlyIfItHidIt) {
    // The argument is false when the large map opens and true when it closes again.
    laser->OnMinimapSwitched(false);
    EXPECT_FALSE(Shown());
    laser->OnPlayerRespawned();
    EXPECT_FALSE(Shown()) << "not while the map is open";
    laser->OnMinimapSwitched(true);
    EXPECT_TRUE(Shown());

    laser->OnPlayerDied();
    // Death has already hidden the cross-hair, so the map finds nothing to hide and must not bring
    // it back on closing.
    laser->OnMinimapSwitched(false);
    laser->OnMinimapSwitched(true);
    EXPECT_FALSE(Shown()) << "the map did not hide it this time";
}

TEST_F(LaserTest, ItTakesTheMatchsAutoFireSettingAndLetsItsCompanionKnowWhenDisabled) {
    // The controller appears after the laser has started, so the laser has to pick up the setting
    // later, while time runs.
    auto& controller = MakeController();
    controller.SetAutoFireOn(false);
    Run(0.2f);
    EXPECT_FALSE(laser->IsAutoFireOn()) << "copied once the match controller exists";
    TargetAt(kRange + 50);
    player.hub->autoFireRequired = true;
    // Hides the cross-hair first, so that finding it shown after the camera event can be credited
    // to that event.
    laser->OnPlayerDied();
    Run(0.2f);
    (*match::GameManager::cameraModeChanged)();
    EXPECT_TRUE(Shown()) << "a camera change shows the cross-hair";
    int disabled = 0;
    laser->scriptDisable.Add([&disabled] { ++disabled; });
    laser->SetEnabled(false);
    EXPECT_EQ(disabled, 1);

    auto& line = engine::SceneObject::Create("Line");
    // Asking for the laser before a line is set must pass without effect; once there is a line,
    // the same method switches its object.
    laser->EnableLaser(true);  // no line yet: nothing to show
    laser->SetLine(&line.GetTransform());
    laser->EnableLaser(false);
    EXPECT_FALSE(line.ActiveSelf());
}

}  // namespace

}  // namespace input_laser_test
