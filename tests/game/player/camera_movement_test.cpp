/*
 * Runs the avatar's movement, look, model switching and the watch tower teleport in a simulated
 * scene, with input fed through virtual axes and buttons. Each fixture builds the few objects its
 * component needs and links them by hand; the tests then advance the clock and compare positions,
 * angles or recorded events. Expected values come mostly from speed times time, so frame length
 * and settling time matter. Virtual input is shared between tests, which is why the fixtures that
 * use it reset it when they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/fixture.h"
#include "engine/input/input.h"
#include "engine/kit/ui_kit.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "game/economy/player_customization.h"
#include "game/foundation/constants.h"
#include "game/foundation/ui/screen_fader.h"
#include "game/match/watch_tower.h"
#include "game/player/camera_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"
#include "game/player/player_rotation.h"
#include "game/player/player_view_manager.h"
#include "game/weapons/laser_beam.h"
#include "game/weapons/weapon_manager.h"

namespace camera_movement_test {

using namespace engine;
using namespace player;

namespace {

/// Clicks on-screen buttons inside the frame, before the movement reads them.
class ButtonPresser : public Behaviour {
public:
    // Names to click in the coming update. The list is emptied there, so one entry makes one click
    // and a button is not pressed again in later frames.
    std::vector<std::string> next;
    void Update() override {
        for (const std::string& name : next) VirtualInput::Click(name);
        next.clear();
    }
};

/// An avatar standing on a wide floor: capsule, hub (the local player offline), movement and a
/// head camera.
class MovementTest : public enginetest::DeviceTest {
protected:
    MovementTest() {
        foundation::Constants::DefineGameLayers();
        auto& floor = SceneObject::Create("Floor");
        // One unit thick and centred half a unit down, which puts the walking surface at height 0.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});

        auto& root = SceneObject::Create("Me8");
        root.GetTransform().SetPosition({0, 0.05f, 0});
        root.SetLayer(kAvatarLayer);
        // Added ahead of the movement component, because a click has to be in place before the
        // movement reads the buttons in the same frame.
        presser = &root.AddComponent<ButtonPresser>();
        body = &root.AddComponent<CharacterController>();
        body->SetCenter({0, 1, 0});
        hub = &root.AddComponent<PlayerManager>();
        movement = &root.AddComponent<playercontroller>();
        movement->playerManager = hub;
        movement->jumpHeight = 8;
        // All layers but the avatar's own, so that queries using this mask pass over its own
        // capsule.
        movement->mask = ~(1 << kAvatarLayer);
        head = &SceneObject::Create("Head", &root.GetTransform()).GetTransform();
        head->SetLocalPosition({0, 1.75f, 0});
        movement->mycamera = head;
        // The avatar starts slightly above the floor; this lets it drop and come to rest, so the
        // tests begin on the ground.
        Settle();
    }
    // A held axis or button would otherwise still be pushed when the next test starts.
    ~MovementTest() override { VirtualInput::ResetAll(); }

    void Settle() { device_.Advance(0.5f); }
    // Queues the click and runs one frame, so the movement has already handled the press when this
    // returns.
    void Press(std::string name) {
        presser->next.push_back(std::move(name));
        Frame();
    }
    Vector3 At() const { return body->GetTransform().Position(); }

    static constexpr int kAvatarLayer = 8;
    ButtonPresser* presser;
    CharacterController* body;
    PlayerManager* hub;
    playercontroller* movement;
    Transform* head;
};

}  // namespace

TEST_F(MovementTest, ASidewaysPushWalksAtWalkingSpeed) {
    ASSERT_TRUE(body->IsGrounded());
    VirtualInput::SetAxis("CnHorizontal", 1);
    const Vector3 from = At();
    device_.Advance(1);
    // One second at the walking speed of 4; the tolerance covers the frames at the start of the
    // push.
    EXPECT_NEAR(At().x - from.x, 4, 0.2f);
    EXPECT_NEAR(At().y, from.y, 0.05f) << "on the floor";
    EXPECT_FLOAT_EQ(movement->speed, 4) << "no ramp without a forward push";
}

TEST_F(MovementTest, AFullForwardPushRampsToTwiceTheWalkAndEasesBack) {
    VirtualInput::SetAxis("CnVertical", 1);
    device_.Advance(2);
    // From 4, two seconds at one unit per second give 6. Three more would give 9 without a limit,
    // so the range just above 8 checks that the ramp stops at twice the walk.
    EXPECT_NEAR(movement->speed, 6, 0.1f) << "one unit per second";
    device_.Advance(3);
    EXPECT_GT(movement->speed, 8);
    EXPECT_LT(movement->speed, 8.2f);
    VirtualInput::SetAxis("CnVertical", 0);
    device_.Advance(2);
    // Easing back takes the same rate: two seconds from about 8 lead to about 6, and the next
    // three have time to reach 4 and must not go below it.
    EXPECT_NEAR(movement->speed, 6, 0.2f);
    device_.Advance(3);
    EXPECT_NEAR(movement->speed, 4, 0.1f);
}

TEST_F(MovementTest, RunningNeedsTheRunButtonWhileMovingForward) {
    VirtualInput::Press("Fire2");
    Frame();
    EXPECT_FLOAT_EQ(movement->speed, 4) << "standing still does not run";
    // A light push of 0.2 is enough to count as moving forward, and the run then goes at full
    // speed instead of a fifth of it.
    VirtualInput::SetAxis("CnVertical", 0.2f);
    device_.Advance(0.3f);
    EXPECT_TRUE(movement->running);
    EXPECT_FLOAT_EQ(movement->speed, 8);
    // Measured only once the speed has reached 8, so the next second covers 8 units without the
    // start-up in it.
    const float z = At().z;
    device_.Advance(1);
    EXPECT_NEAR(At().z - z, 8, 0.3f);
}

TEST_F(MovementTest, CrouchingLowersTheCapsuleAndTheHeadAndARoofRefusesIt) {
    Press("Crouch");
    EXPECT_TRUE(movement->crouching);
    // The head eases towards its crouched height rather than jumping there, so it needs time
    // before it is compared.
    device_.Advance(2);
    EXPECT_FLOAT_EQ(body->Height(), 1);
    // The centre drops with the height: half of 1 is 0.5, which keeps the foot of the capsule on
    // the floor.
    EXPECT_EQ(body->Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_NEAR(head->LocalPosition().y, 0.9f, 0.01f);
    EXPECT_FALSE(movement->canrun);
    VirtualInput::SetAxis("CnHorizontal", 1);
    const float x = At().x;
    device_.Advance(1);
    EXPECT_NEAR(At().x - x, 1, 0.1f) << "crouched speed";
    VirtualInput::SetAxis("CnHorizontal", 0);

    auto& roof = SceneObject::Create("Roof");
    // The slab is 0.2 thick, so its underside is 1.7 above the feet: clear of the crouched
    // capsule, which is 1 high, but below the standing head at 1.75.
    roof.GetTransform().SetPosition(At() + Vector3{0, 1.8f, 0});
    roof.AddComponent<BoxCollider>().SetSize({4, 0.2f, 4});
    Press("Crouch");
    EXPECT_TRUE(movement->crouching) << "no room to stand up";
    Destroy(roof);
    // The roof has to be really gone before the next press, or standing up would be refused again.
    Frame();
    Press("Crouch");
    EXPECT_FALSE(movement->crouching);
    device_.Advance(2);
    EXPECT_NEAR(head->LocalPosition().y, 1.75f, 0.01f);
}

TEST_F(MovementTest, AJumpRisesAboutOnePointSixAndLandsAndTheNextMustWait) {
    device_.Advance(1.5f);  // the first jump waits for the time after spawning
    const float ground = At().y;
    Press("Jump");
    float top = ground;
    bool left = false;
    // Follows the jump frame by frame, since the highest point lies somewhere between take-off and
    // landing and would be missed by one long step.
    for (int i = 0; i < 120; ++i) {
        Frame();
        top = std::max(top, At().y);
        left = left || !body->IsGrounded();
    }
    EXPECT_TRUE(left);
    // The jump setting acts as the take-off speed: 8 squared over twice a gravity of 20 is 64 / 40
    // = 1.6 units.
    EXPECT_NEAR(top - ground, 8.f * 8.f / (2 * 20), 0.25f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(At().y, ground, 0.05f);

    Press("Jump");
    device_.Advance(0.3f);
    EXPECT_NEAR(At().y, ground, 0.05f) << "too soon after landing";
    device_.Advance(1.5f);
    Press("Jump");
    device_.Advance(0.2f);
    // After 0.2 s the rise is about 8 * 0.2 - 10 * 0.04 = 1.2 units, well over the limit, so this
    // tells a jump from an avatar still on the ground.
    EXPECT_GT(At().y, ground + 0.5f);
}

TEST_F(MovementTest, TheStickReportsEveryMoveAndItsRestOnce) {
    std::vector<std::pair<float, float>> seen;
    movement->movementInputDetected.Add([&](float x, float y) { seen.emplace_back(x, y); });
    // Half a second without input must report nothing; a rest sent at the start would show up as
    // an extra first entry.
    device_.Advance(0.5f);
    VirtualInput::SetAxis("CnHorizontal", 0.5f);
    Frame();
    Frame();
    VirtualInput::SetAxis("CnHorizontal", 0);
    device_.Advance(0.5f);
    // Two frames of holding give two equal reports, and the long rest after them gives a single
    // zero pair.
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{{0.5f, 0}, {0.5f, 0}, {0, 0}}));
}

TEST_F(MovementTest, ADeadPlayerDoesNotMoveAndTheRespawnLetsItGoAgain) {
    // Put on a ladder first, so that the death has something to clear.
    movement->climbladder = true;
    movement->OnPlayerDied();
    EXPECT_FALSE(movement->Enabled());
    EXPECT_FALSE(movement->climbladder);
    EXPECT_FALSE(movement->canclimb);
    movement->OnPlayerRespawn();
    EXPECT_TRUE(movement->canclimb);
    // The stick is pushed while the collider is off: the avatar must stay exactly where it was,
    // and start walking once the collider is back, without a new push.
    movement->EnableCharacterCollider(false);
    VirtualInput::SetAxis("CnHorizontal", 1);
    const Vector3 from = At();
    device_.Advance(0.5f);
    EXPECT_EQ(At(), from) << "the capsule is out of the world";
    movement->EnableCharacterCollider(true);
    device_.Advance(0.5f);
    // Half a second at walking speed is 2 units at most, so more than 1 proves walking and leaves
    // room for the start.
    EXPECT_GT(At().x, from.x + 1);
}

// --- look ------------------------------------------------------------------------------------

/// The local player's avatar root with its hub, for the look and view tests.
class AvatarTest : public enginetest::DeviceTest {
protected:
    // The comma expression defines the layers before the root is created, and the root has to
    // exist before the hub is added to it. The members must therefore keep their order of
    // declaration.
    AvatarTest()
        : root((foundation::Constants::DefineGameLayers(), SceneObject::Create("Me8"))),
          hub(&root.AddComponent<PlayerManager>()) {}
    SceneObject& root;
    PlayerManager* hub;
};

class LookTest : public AvatarTest {
protected:
    LookTest() {
        rotation = &root.AddComponent<PlayerRotation>();
        rotation->playerManager = hub;
        auto& pivot = SceneObject::Create("Pitch", &root.GetTransform());
        pitch = &pivot.AddComponent<PlayerVerticalRotation>();
        rotation->playerVerticalRotation = pitch;
        // The hub's start-up takes two frames and then keeps the local copy "not local" until its
        // delayed initialisation; these tests look as the local player at once.
        Frame();
        Frame();
        Frame();
        hub->SetLocalStatus(true, false);
    }
    ~LookTest() override { VirtualInput::ResetAll(); }

    PlayerRotation* rotation;
    PlayerVerticalRotation* pitch;
};

TEST_F(LookTest, TheLookControlTurnsTheGoalAndTheAvatarTrailsIt) {
    const float dt = 1.f / 60;
    VirtualInput::SetAxis("CnHorizontal1", 1);
    // The frame time is passed explicitly, so the goal can be worked out: 30 frames of 1/60 s are
    // half a second of turning at the scaled sensitivity.
    for (int i = 0; i < 30; ++i) Frame(dt);
    const float scale = LookSensitivity() * foundation::Constants::InputScaleFactor();
    EXPECT_NEAR(rotation->TargetRotation().EulerAngles().y, scale * dt * 30, 0.01f);
    const float heading = rotation->GetTransform().EulerAngles().y;
    EXPECT_GT(heading, 0);
    EXPECT_LT(heading, scale * dt * 30) << "it trails the goal";
    VirtualInput::SetAxis("CnHorizontal1", 0);
    // With the control released the goal stands still, and the avatar has time to close the gap
    // and end on the same angle.
    device_.Advance(2);
    EXPECT_NEAR(rotation->GetTransform().EulerAngles().y, scale * dt * 30, 0.01f);
}

TEST_F(LookTest, PitchStopsOneDegreePastEachLimit) {
    // The stored angle runs against the look input: -300 drives it up to 81, where it is clamped,
    // and a further -10 leaves it there. Then 81 - 500 = -419 is clamped to -81.
    pitch->ApplyRotation(-300, 1);
    EXPECT_FLOAT_EQ(pitch->CummulativeAngle(), 81);
    pitch->ApplyRotation(-10, 1);
    EXPECT_FLOAT_EQ(pitch->CummulativeAngle(), 81);
    pitch->ApplyRotation(500, 1);
    EXPECT_FLOAT_EQ(pitch->CummulativeAngle(), -81);
    // Euler angles are reported from 0 to 360, so a pitch of -81 reads as 279.
    EXPECT_NEAR(pitch->GetTransform().LocalEulerAngles().x, 360 - 81, 0.01f) << "a positive look pitches up";

    VirtualInput::SetAxis("CnVertical1", -1000);
    device_.Advance(1);
    EXPECT_FLOAT_EQ(pitch->CummulativeAngle(), 81) << "through the look control as well";
}

TEST_F(LookTest, ABotTurnsWithTheFrameTimeOfNow) {
    hub->SetIsAI(true);
    // A long frame that leaves 0.1 s behind as the stored frame time. Used by mistake, it would
    // turn the bot by 90 * 5 * 0.1 = 45 degrees.
    Frame(0.1f);
    rotation->SetEnabled(false);  // bots have it disabled after start
    Frame(0.01f);
    // With the component disabled its own update no longer refreshes the stored time, so the call
    // has to take the current 0.01 s: 90 * 5 * 0.01 = 4.5 degrees.
    rotation->ApplyRotation(90);
    EXPECT_NEAR(rotation->GetTransform().EulerAngles().y, 90 * 5 * 0.01f, 0.6f)
        << "not the 45 degrees of the stored frame time";
}

// --- views -----------------------------------------------------------------------------------

class ViewTest : public AvatarTest {
protected:
    ViewTest() {
        capsule = &root.AddComponent<CapsuleCollider>();
        fps = &SceneObject::Create("FirstPerson", &root.GetTransform());
        third = &SceneObject::Create("ThirdPerson", &root.GetTransform());
        third->SetActive(false);
        views = &root.AddComponent<PlayerViewManager>();
        views->fpsCharacter = fps;
        views->thirdPersonCharacter = third;
        views->capsuleCollider = capsule;
        views->playerManager = hub;
        // Has to agree with the active flags set above: the switch compares against this model to
        // decide whether there is anything to do.
        views->currentActiveCharacter = fps;
        // Records each reported change in order, true for first person. A switch that changes
        // nothing must add no entry.
        views->playerViewChanged.Add([this](bool firstPerson) { seen.push_back(firstPerson); });
    }
    CapsuleCollider* capsule;
    SceneObject* fps;
    SceneObject* third;
    PlayerViewManager* views;
    std::vector<bool> seen;
};

TEST_F(ViewTest, SwitchingShowsOneModelAndTheSameModelChangesNothing) {
    views->SwitchToFPSCharacter();
    EXPECT_TRUE(seen.empty());
    views->SwitchToThirdPersonCharacter();
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(fps->ActiveSelf());
    EXPECT_TRUE(third->ActiveSelf());
    // The capsule collider belongs to the first-person view: it goes off with the third-person
    // model and comes back with the other.
    EXPECT_FALSE(capsule->Enabled());
    views->SwitchToThirdPersonCharacter();
    EXPECT_EQ(seen.size(), 1u);
    views->SwitchToFPSCharacter();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fps->ActiveSelf());
    EXPECT_TRUE(capsule->Enabled());
}

TEST_F(ViewTest, ASwitchWhileHiddenWaitsForTheShowAndTheColliderFollowsTheMode) {
    // Showing the player sets the collider by the current camera mode, so a manager with a known
    // mode has to be in the scene.
    auto& cameras = SceneObject::Create("CameraManager").AddComponent<CameraManager>();
    views->HidePlayer();
    // Set by hand, because the switch looks at this flag on the hub to tell that the player is
    // hidden.
    hub->isPlayerHidden = true;
    views->SwitchToThirdPersonCharacter();
    // The change is reported at once, although the model itself stays off until the player is
    // shown.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(third->ActiveSelf());
    EXPECT_TRUE(capsule->Enabled()) << "left as it was";
    cameras.SetCameraMode(CameraMode::ThirdPerson);
    hub->isPlayerHidden = false;
    views->ShowPlayer();
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_FALSE(fps->ActiveSelf());
    EXPECT_FALSE(capsule->Enabled());
}

TEST_F(ViewTest, TheShownModelsCameraAndAnimatorsDriveMovementAndTheLaser) {
    auto& movement = root.AddComponent<playercontroller>();
    hub->fpsController = &movement;
    auto& weapons = root.AddComponent<weapons::WeaponManager>();
    hub->weaponManager = &weapons;
    weapons.laserBeam = &SceneObject::Create("Laser", &root.GetTransform()).AddComponent<weapons::LaserBeam>();
    // The eye hangs below the third-person model, whose references name it. The test follows those
    // links from the model to the movement and the laser.
    auto& eye = SceneObject::Create("Eye", &third->GetTransform());
    auto& eyeCamera = eye.AddComponent<Camera>();
    auto& body = third->AddComponent<Animator>();
    auto& references = third->AddComponent<economy::CharacterReferences>();
    references.cameraTransform = &eye.GetTransform();
    references.playerAnimator = &body;
    references.playerViewManager = views;

    views->SwitchToThirdPersonCharacter();  // showing the model hands its links over
    EXPECT_EQ(movement.mycamera.Get(), &eye.GetTransform());
    EXPECT_EQ(movement.recoilCamera.Get(), &eye.GetTransform());
    EXPECT_EQ(movement.headAnimator.Get(), &body);
    // The movement is given the eye's transform, while the laser needs the camera component found
    // on that same object.
    EXPECT_EQ(weapons.laserBeam->raycastCamera.Get(), &eyeCamera);
}

TEST_F(ViewTest, ARemoteCopyKeepsOnlyTheThirdPersonModel) {
    views->NotLocalPlayer();
    // Destroying the first-person model takes effect with the frame, so the reference is only
    // checked after it.
    Frame();
    EXPECT_FALSE(views->fpsCharacter) << "the first-person model is destroyed";
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_EQ(seen, std::vector<bool>{false}) << "the weapons hear that the third-person guns are current";
}

// --- watch tower -----------------------------------------------------------------------------

class WatchTowerTest : public enginetest::DeviceTest {
protected:
    WatchTowerTest() {
        foundation::Constants::DefineGameLayers();
        kit::UiScreen screen = kit::Screen("Fader", 100);
        Image& image = kit::AddImage(kit::Node(*screen.root, "Cover").Object(), nullptr, Color::Black());
        // The cover starts switched off, so that no fade counts as running before a trigger is
        // entered.
        image.Object().SetActive(false);
        screen.object->AddComponent<foundation::ScreenFader>().fadeInOutImage = &image;

        auto& trigger = SceneObject::Create("TowerFoot");
        tower = &trigger.AddComponent<match::WatchTowerClimbHelper>();
        tower->climbingUp = true;
        top = &SceneObject::Create("Top").GetTransform();
        top->SetPosition({3, 12, 3});
        tower->climbUpTeleportPoint = top;
        auto& player = SceneObject::Create("Me8");
        // The tag decides who may use the tower; the other test changes it to show that the
        // collider alone is not enough.
        player.SetTag("Player");
        climber = &player.AddComponent<SphereCollider>();
    }
    match::WatchTowerClimbHelper* tower;
    Transform* top;
    SphereCollider* climber;
};

TEST_F(WatchTowerTest, APlayerIsMovedUpWhileTheScreenIsDark) {
    tower->OnTriggerEnter(*climber);
    device_.Advance(0.3f);
    EXPECT_EQ(climber->GetTransform().Position(), Vector3::Zero()) << "not before the screen is covered";
    // Moved after the trigger was entered but before the teleport: a position stored at entry
    // would send the player to the old point, 3, 12, 3.
    top->SetPosition({4, 12, 4});
    device_.Advance(0.4f);
    EXPECT_EQ(climber->GetTransform().Position(), (Vector3{4, 12, 4})) << "the point as it is at the middle";
}

TEST_F(WatchTowerTest, OthersAndTriggersWithoutAPointMoveNobody) {
    climber->Object().SetTag("Enemy");
    tower->OnTriggerEnter(*climber);
    // Well past the 0.7 s within which the other test sees the player moved, so a late teleport
    // would be noticed too.
    device_.Advance(1.2f);
    EXPECT_EQ(climber->GetTransform().Position(), Vector3::Zero());

    climber->Object().SetTag("Player");
    // Going down uses another point, which was not set. The tag is right again, so the missing
    // point is the only reason left for nothing to happen.
    tower->climbingUp = false;
    tower->OnTriggerEnter(*climber);
    EXPECT_FALSE(foundation::ScreenFader::Instance.Get()->FadeInOutStarted()) << "no fade either";
    device_.Advance(1.2f);
    EXPECT_EQ(climber->GetTransform().Position(), Vector3::Zero());
}

}  // namespace camera_movement_test
