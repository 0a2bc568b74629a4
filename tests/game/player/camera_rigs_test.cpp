/*
 * Drives the third-person rig, the top-view camera, roof hiding and camera shake on simulated
 * time, then checks the transforms and flags that result. Time moves by a single Frame() or by
 * device_.Advance(seconds), so the checks depend on how far the clock has run. Spectating takes
 * two calls in a fixed order: cameras.GotoNextSpectatorTarget() picks a player from
 * game.playerList, then ChangeSpectatorCameraTargetPlayer() makes the camera under test adopt the
 * pick. The tests therefore edit the list before the first call, to control who can be picked.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/sequence.h"
#include "engine/input/input.h"
#include "game/player/camera_controller.h"
#include "game/player/camera_shake.h"
#include "game/player/top_view_camera_follow.h"
#include "game/player/camera_match.h"

namespace camera_rigs_test {

using namespace engine;
using namespace player;
using cameratest::CameraMatch;

namespace {

class CameraRigTest : public CameraMatch {
protected:
    // The rig is built from owner, so owner must stay declared above rig: members are initialised
    // in declaration order, whatever the order written here. The offset {0, 2, -3} is the local
    // position that later tests expect the rig to return to.
    CameraRigTest() : owner(AddPlayer("Owner9")), rig(Rig(owner, "TpsRig", {0, 2, -3})) {}
    PlayerManager& owner;
    CameraController& rig;
};

float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

}  // namespace

TEST_F(CameraRigTest, TheDeadEffectOrbitsAndReportsOnceOneFrameAfterItsTime) {
    int completed = 0;
    rig.deadCameraEffectCompleted.Add([&] { ++completed; });
    const Vector3 start = rig.GetTransform().Position();
    rig.StartDeadEffect(owner.GetTransform(), 1);
    EXPECT_TRUE(rig.PlayerDead());
    device_.Advance(0.5f);
    EXPECT_GT(Distance(rig.GetTransform().Position(), start), 0.5f);
    // The orbit aims at a point 3 units above the body, not at the body itself. Both vectors have
    // unit length, so a dot product above 0.99 allows about 8 degrees of error.
    const Vector3 look =
        (owner.GetTransform().Position() + Vector3{0, 3, 0} - rig.GetTransform().Position()).Normalized();
    EXPECT_GT(Vector3::Dot(rig.GetTransform().Forward(), look), 0.99f) << "it keeps looking above the body";
    while (Time::Now() < 1.f) Frame();
    // The loop stops on the first frame at or past 1 s, and the effect has not reported yet. The
    // next two frames leave room for the report, and the 2 s after them show that it is not
    // repeated.
    EXPECT_EQ(completed, 0);
    Frame();
    Frame();
    EXPECT_EQ(completed, 1);
    device_.Advance(2);
    EXPECT_EQ(completed, 1);
}

TEST_F(CameraRigTest, ARestartEndsTheOrbitAtOnceButLetsTheBackAwayFinish) {
    int completed = 0;
    rig.deadCameraEffectCompleted.Add([&] { ++completed; });
    rig.StartDeadEffect(owner.GetTransform(), 3);
    device_.Advance(0.5f);
    rig.OnGameRestart();
    EXPECT_FALSE(rig.PlayerDead());
    // The reset is visible before any frame runs, which is why these checks come ahead of Frame().
    // The next frame then moves the rig away again.
    EXPECT_EQ(rig.GetTransform().LocalPosition(), (Vector3{0, 2, -3}));
    EXPECT_EQ(rig.GetTransform().LocalRotation(), Quaternion::Identity());
    Frame();
    EXPECT_NE(rig.GetTransform().LocalPosition(), (Vector3{0, 2, -3})) << "the position tweens keep running";
    // 0.5 s before the restart plus more than 4 s after it goes well past the 3 s effect, so a
    // completion that was merely late would be counted here.
    device_.Advance(4);
    EXPECT_EQ(completed, 0);
}

TEST_F(CameraRigTest, SpectatingReusesTheFollowAndKeepsItsDamping) {
    PlayerManager& a = AddPlayer("Alpha1");
    PlayerManager& b = AddPlayer("Bravo2");
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({0, 0, 30});
    game.playerList.erase("Owner9");  // the dead rig's own avatar is not among the living
    cameras.GotoNextSpectatorTarget();
    rig.ChangeSpectatorCameraTargetPlayer();
    SmoothFollow* follow = rig.Follow();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), &a.GetTransform());
    EXPECT_FLOAT_EQ(follow->height, 20);
    EXPECT_FLOAT_EQ(follow->distance, 10);
    // The starting offset is (0, 3, -1.5) from the target at (10, 0, 0). It differs from the
    // follow's own height of 20 and distance of 10, which the camera approaches over time.
    EXPECT_EQ(rig.GetTransform().Position(), (Vector3{10, 3, -1.5f})) << "placed above and behind the target";

    // The value 7 is a marker: a second switch that replaced the component or rewrote its damping
    // would lose it.
    follow->heightDamping = 7;
    cameras.GotoNextSpectatorTarget();
    rig.ChangeSpectatorCameraTargetPlayer();
    EXPECT_EQ(rig.Follow(), follow);
    EXPECT_EQ(follow->target.Get(), &b.GetTransform());
    EXPECT_FLOAT_EQ(follow->heightDamping, 7);

    device_.Advance(8);
    const Vector3 at = rig.GetTransform().Position();
    // The height is zeroed so that the distance is measured on the ground alone. Height is checked
    // separately, because after 8 s it may still be on its way from 3 to 20.
    EXPECT_NEAR(Distance({at.x, 0, at.z}, {0, 0, 30}), 10, 0.1f) << "it settles the distance behind";
    EXPECT_GT(at.y, 10) << "and climbs towards the height above";

    rig.OnPlayerRespawn();
    Frame();
    EXPECT_EQ(rig.Follow(), nullptr);
    EXPECT_EQ(rig.LastSpectatorTarget(), nullptr);
    EXPECT_EQ(rig.GetTransform().LocalPosition(), (Vector3{0, 2, -3}));
}

TEST_F(CameraRigTest, ASpectatedPlayerWhoLeavesHandsTheRigBackToTheLocalPlayer) {
    PlayerManager& local = AddLocalPlayer();
    ASSERT_EQ(game.LocalPlayer(), &local) << "the match controller knows its local player";
    PlayerManager& a = AddPlayer("Alpha1");
    CameraController& localRig = *local.thirdPersonCamera;
    game.playerList.erase("Owner9");
    // With the owner and the local player out of the list, Alpha1 is the one candidate left of
    // those added here.
    game.playerList.erase("Me8");
    cameras.GotoNextSpectatorTarget();
    localRig.ChangeSpectatorCameraTargetPlayer();
    ASSERT_EQ(localRig.Follow()->target.Get(), &a.GetTransform());
    game.playerList.erase("Alpha1");  // left the room; its object lingers a while
    Frame();
    EXPECT_EQ(localRig.Follow()->target.Get(), &local.GetTransform());

    // Relisting the player lets it be picked again for the second way of leaving. This time its
    // object is destroyed and the test leaves the list entry alone, so the camera has to cope with
    // a target that is gone.
    game.playerList["Alpha1"] = &a;
    cameras.GotoNextSpectatorTarget();
    localRig.ChangeSpectatorCameraTargetPlayer();
    ASSERT_EQ(localRig.Follow()->target.Get(), &a.GetTransform());
    Destroy(a.Object());
    Frame();
    Frame();
    EXPECT_EQ(localRig.Follow()->target.Get(), &local.GetTransform());
}

// --- top view --------------------------------------------------------------------------------

class TopViewTest : public CameraMatch {
protected:
    TopViewTest() : topView(AddTopView()) {}
    TopViewCameraFollow& topView;
};

TEST_F(TopViewTest, ItTakesTheManagersSizeAndFollowsTheSpectatedPlayerAtItsOwnHeight) {
    Frame();
    EXPECT_FLOAT_EQ(topView.camera2D->orthographicSize, 18);
    cameras.SetCameraMode(CameraMode::TopView);
    PlayerManager& a = AddPlayer("Alpha1");
    a.GetTransform().SetPosition({4, 0, 4});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    cameras.GotoNextSpectatorTarget();
    topView.ChangeSpectatorCameraTargetPlayer();
    // The first placement is immediate, with no time advanced: the target's x and z, and the
    // camera's own height of 40.
    EXPECT_EQ(topView.GetTransform().Position(), (Vector3{4, 40, 4}));

    a.GetTransform().SetPosition({14, 0, 4});
    device_.Advance(0.3f);
    // The target has moved 10 units, from x = 4 to x = 14. The bounds 6 and 13 reject both a
    // camera that has barely started and one that has already arrived.
    const float halfway = topView.GetTransform().Position().x;
    EXPECT_GT(halfway, 6);
    EXPECT_LT(halfway, 13) << "it glides, not jumps";
    device_.Advance(2);
    EXPECT_NEAR(topView.GetTransform().Position().x, 14, 0.05f);
    EXPECT_FLOAT_EQ(topView.GetTransform().Position().y, 40);

    // Up on the screen turns slowly towards where the player faces (+x).
    const float alignedAtFirst = Vector3::Dot(topView.GetTransform().Up(), Vector3{1, 0, 0});
    device_.Advance(8);
    EXPECT_GT(Vector3::Dot(topView.GetTransform().Up(), Vector3{1, 0, 0}), alignedAtFirst);
    EXPECT_GT(Vector3::Dot(topView.GetTransform().Up(), Vector3{1, 0, 0}), 0.99f);
    EXPECT_GT(Vector3::Dot(topView.GetTransform().Forward(), Vector3::Down()), 0.99f) << "still looking down";
}

TEST_F(TopViewTest, ASpectatedPlayerWhoLeavesHandsTheCameraBackToTheLocalPlayer) {
    PlayerManager& local = AddLocalPlayer();
    ASSERT_EQ(game.LocalPlayer(), &local) << "the match controller knows its local player";
    cameras.SetCameraMode(CameraMode::TopView);
    PlayerManager& a = AddPlayer("Alpha1");
    a.GetTransform().SetPosition({12, 0, 0});
    local.GetTransform().SetPosition({-6, 0, 3});
    game.playerList.erase("Me8");
    cameras.GotoNextSpectatorTarget();
    topView.ChangeSpectatorCameraTargetPlayer();
    ASSERT_EQ(topView.target.Get(), &a.GetTransform());

    game.playerList.erase("Alpha1");  // left the room; its object lingers a while
    Frame();
    EXPECT_EQ(topView.target.Get(), &local.GetTransform());
    // One frame is enough here, in contrast to the glide after a target that moves: (-6, 0, 3)
    // becomes (-6, 40, 3) at once.
    EXPECT_EQ(topView.GetTransform().Position(), (Vector3{-6, 40, 3})) << "jumps over the local player";
}

TEST_F(TopViewTest, InNavigationModeItNeitherFollowsNorTurns) {
    cameras.SetCameraMode(CameraMode::TopView);
    PlayerManager& a = AddPlayer("Alpha1");
    cameras.GotoNextSpectatorTarget();
    topView.ChangeSpectatorCameraTargetPlayer();
    topView.EnableNavigation(true);
    a.GetTransform().SetPosition({20, 0, 0});
    a.GetTransform().SetEulerAngles({0, 90, 0});
    // The rotation is stored after the player has turned but before time advances, so any
    // following during the next second would show up as a difference.
    const Quaternion facing = topView.GetTransform().Rotation();
    device_.Advance(1);
    EXPECT_EQ(topView.GetTransform().Position(), (Vector3{0, 40, 0}));
    EXPECT_EQ(topView.GetTransform().Rotation(), facing);

    VirtualInput::SetAxis("CnCamNavHorizontal", 1);
    device_.Advance(0.5f);
    // A positive axis moves the camera towards negative x: the view is pulled along under the pad,
    // so the camera goes the opposite way.
    EXPECT_LT(topView.GetTransform().Position().x, -0.1f) << "the pad drags the view";
    VirtualInput::SetAxis("CnCamNavHorizontal", 0);
}

TEST_F(TopViewTest, TheRestartLeavesSpectatorModeAndTheLayerMaskFollowsTheCalls) {
    AddPlayer("Alpha1");
    cameras.GotoNextSpectatorTarget();
    topView.ChangeSpectatorCameraTargetPlayer();
    ASSERT_TRUE(topView.IsSpectatorMode());
    Frame();
    Frame();
    (*match::GameManager::gameRestart)();
    EXPECT_FALSE(topView.IsSpectatorMode());
    // The expected target is worked out from the match controller, so the check holds with a local
    // player and without one, where the target must be null.
    EXPECT_EQ(topView.target.Get(), game.LocalPlayer() ? &game.LocalPlayer()->GetTransform() : nullptr);

    topView.EnableCamera(false);
    EXPECT_FALSE(topView.Object().ActiveSelf());
    EXPECT_FALSE(topView.camera2D->Enabled());
    topView.EnableCamera(true);
    EXPECT_TRUE(topView.Object().ActiveSelf());
    EXPECT_TRUE(topView.Enabled());
}

// --- roofs and shake -------------------------------------------------------------------------

class RoofAndShakeTest : public CameraMatch {
protected:
    void Announce(CameraMode mode) {
        // The mode is set before the event is raised, so a handler that asks the manager for the
        // mode finds the new one.
        cameras.SetCameraMode(mode);
        (*match::GameManager::cameraModeChanged)();
    }
};

TEST_F(RoofAndShakeTest, RoofsHideInTopViewAndComeBackInTheOtherModes) {
    auto& roof = SceneObject::Create("Roof").AddComponent<RoofController>();
    Frame();
    Announce(CameraMode::TopView);
    EXPECT_TRUE(roof.Object().ActiveSelf()) << "changes in the first 2 s are not seen";
    device_.Advance(2.1f);
    Announce(CameraMode::TopView);
    EXPECT_FALSE(roof.Object().ActiveSelf());
    // Announcing the same mode again must leave the roof hidden, which rules out handling that
    // flips the state on every event.
    Announce(CameraMode::TopView);
    EXPECT_FALSE(roof.Object().ActiveSelf());
    Announce(CameraMode::FPS);
    EXPECT_TRUE(roof.Object().ActiveSelf());
    Announce(CameraMode::TopView);
    Announce(CameraMode::ThirdPerson);
    EXPECT_TRUE(roof.Object().ActiveSelf());
}

TEST_F(RoofAndShakeTest, AShakeJoltsTheObjectAndPutsItBackAfterTheLastJolt) {
    auto& pivot = SceneObject::Create("Pivot");
    pivot.GetTransform().SetLocalPosition({1, 2, 3});
    auto& shake = pivot.AddComponent<CameraShake>();
    shake.axisShakeMin = {-0.2f, -0.2f, 0};
    shake.axisShakeMax = {0.2f, 0.2f, 0};
    shake.timeOfShake = 0.5f;
    Frame();
    shake.ShakeCamera();
    bool moved = false;
    while (Time::Now() < 0.5f) {
        const Vector3 offset = pivot.GetTransform().LocalPosition() - Vector3{1, 2, 3};
        // The result is accumulated because a single sample proves little: the first one is taken
        // before any frame has run since the shake was requested.
        moved = moved || offset.SqrMagnitude() > 0;
        EXPECT_LE(std::fabs(offset.x), 0.2f + 1e-5f);
        // Both z limits are 0, so this axis must not move at all. The x check allows 1e-5 for
        // float rounding.
        EXPECT_FLOAT_EQ(offset.z, 0);
        Frame();
    }
    EXPECT_TRUE(moved);
    // The extra 0.2 s lets the last jolt end before the exact resting position is compared.
    device_.Advance(0.2f);
    EXPECT_EQ(pivot.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));

    pivot.SetActive(false);
    // The request is made while the object is inactive, and it must be dropped, not kept until the
    // object is active again.
    shake.ShakeCamera();
    pivot.SetActive(true);
    Frame();
    EXPECT_EQ(pivot.GetTransform().LocalPosition(), (Vector3{1, 2, 3})) << "an inactive object does not shake";
}

}  // namespace camera_rigs_test
