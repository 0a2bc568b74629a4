// The maze gate as a player meets it: each door motion opens the way once a round and closes it on
// restart, the sound plays once, and the marker follows the gate on and off the screen.

#include <gtest/gtest.h>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/audio_player.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio_manager.h"
#include "game/match/game_manager.h"
#include "game/match/level/gate_controller.h"

namespace level_gate_test {

using namespace engine;
using match::GateController;

namespace {

using GateType = GateController::GateType;

// Builds whole gates in code and steps time frame by frame. The constructor registers the sound
// and the audio manager first, so that a gate opened later can find both.
class GateTest : public enginetest::AudioTest {
protected:
    GateTest() {
        AudioItem item;
        item.id = "gate";
        item.clips = {enginetest::Tone(1.5f, 80)};
        // The id must equal the default sound name in MakeGate, since the tests look up the voice
        // by that same id.
        AudioPlayer::Current().Library().Add(item);
        SceneObject::Create("AudioManager").AddComponent<foundation::AudioManager>();
    }

    /// A gate at the origin with its doors, each with a collider, and a marker canvas.
    GateController& MakeGate(GateType type, float timeToOpen = 2, std::string sound = "gate") {
        auto& root = SceneObject::Create("Gate");
        // The gate stays inactive until its doors and marker are assigned, so it does not start up
        // with empty fields.
        root.SetActive(false);
        auto& gate = root.AddComponent<GateController>();
        gate.gateType = type;
        gate.timeToOpen = timeToOpen;
        gate.gateOpenSoundName = std::move(sound);
        // Doors are children of the gate, which makes their rest positions local to it and lets
        // DoorColliders find them from the root.
        auto door = [&](const char* name, Vector3 at) -> Transform& {
            auto& d = SceneObject::Create(name, &root.GetTransform());
            d.GetTransform().SetLocalPosition(at);
            d.AddComponent<BoxCollider>().SetSize({2, 5, 0.3f});
            return d.GetTransform();
        };
        // One-door types fill gateDoors and two-door types fill leftDoor and rightDoor. The
        // pointers left unset matter: the first test picks its door by checking which ones are
        // set.
        if (type == GateType::Simple || type == GateType::SingleSlide) {
            gate.gateDoors = &door("Door", {0, 0, 0});
        } else {
            gate.leftDoor = &door("LeftDoor", {-1.1f, 0, 0});
            gate.rightDoor = &door("RightDoor", {1.1f, 0, 0});
        }
        auto& canvas = SceneObject::Create("Marker", &root.GetTransform());
        gate.gateCanvas = &canvas.AddComponent<Canvas>();
        gate.canvasRect = &canvas.AddComponent<RectTransform>();
        // This matches the screen size set in the marker test, where a gate straight ahead is
        // expected at x = 0.
        gate.canvasRect->sizeDelta = {1280, 720};
        auto& pin = SceneObject::Create("Pin", &canvas.GetTransform());
        gate.container = &pin.AddComponent<RectTransform>();
        root.SetActive(true);
        return gate;
    }

    std::vector<Collider*> DoorColliders(GateController& gate) {
        return gate.Object().GetComponentsInChildren<Collider>(true);
    }

    void Run(float seconds) {
        // Each frame is counted as 1/60 s, and the loop goes on until the sum reaches the wanted
        // time. Run(0.75f) takes about 45 frames; checks therefore keep clear of the exact end of
        // a motion.
        for (float t = 0; t < seconds; t += 1.f / 60) Frame();
    }
};

}  // namespace

TEST_F(GateTest, EachTypeOpensItsDoorsOnceAndARestartClosesThem) {
    struct Case {
        GateType type;
        Vector3 leftMove;  ///< local position change of the (left) door
        float leftTurn;    ///< degrees about the vertical, signed
    };
    // Slides change only the position and swings change only the rotation, so each row has a zero
    // for the part that must stay put.
    for (const Case& c : {Case{GateType::Simple, {}, -90}, Case{GateType::SingleSlide, {-3.385f, 0, 0}, 0},
                          Case{GateType::DoubleSlide, {-2.25f, 0, 0}, 0}, Case{GateType::DoublePushDoor, {}, -90}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GateController& gate = MakeGate(c.type, 1.5f);
        // For two-door types this follows the left door; the right one is checked separately by
        // its facing.
        Transform& door = gate.gateDoors ? *gate.gateDoors : *gate.leftDoor;
        // The rest pose is copied before opening, because door is a reference and will show the
        // moved pose later.
        Vector3 restPos = door.LocalPosition();
        Quaternion restRot = door.LocalRotation();
        Frame();
        Run(2.1f);  // the gate follows restarts from 2 s on

        gate.OpenGate();
        EXPECT_TRUE(gate.isGateOpened);
        // This is halfway through the 1.5 s motion, so the colliders must still block. The further
        // second brings the total to 1.75 s, past the end.
        Run(0.75f);
        for (Collider* col : DoorColliders(gate)) EXPECT_TRUE(col->Enabled()) << "the way opens at the motion's end";
        Run(1);
        EXPECT_NEAR(Vector3::Distance(door.LocalPosition(), restPos + c.leftMove), 0, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(door.LocalRotation(), restRot), std::abs(c.leftTurn), 0.5f);
        // The angle above has no sign, so it can't tell which way a door swung. Turning the
        // forward vector by -90 degrees about the vertical gives x = -1, while an unturned door
        // keeps x = 0.
        EXPECT_NEAR((door.LocalRotation() * Vector3::Forward()).x, c.leftTurn < 0 ? -1.f : 0.f, 1e-3f);
        if (gate.rightDoor) {
            Vector3 rightFace = gate.rightDoor->LocalRotation() * Vector3::Forward();
            // The right door mirrors the left: a turn of +90 degrees takes its forward vector to x
            // = 1.
            EXPECT_NEAR(rightFace.x, c.leftTurn < 0 ? 1.f : 0.f, 1e-3f) << "the doors part both ways";
        }
        for (Collider* col : DoorColliders(gate)) EXPECT_FALSE(col->Enabled());

        (*match::GameManager::gameRestart)();
        // No frame runs between the restart and these checks, so a gate at rest in its open pose
        // must close within the callback itself.
        EXPECT_FALSE(gate.isGateOpened);
        EXPECT_NEAR(Vector3::Distance(door.LocalPosition(), restPos), 0, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(door.LocalRotation(), restRot), 0, 0.1f);
        for (Collider* col : DoorColliders(gate)) EXPECT_TRUE(col->Enabled());
        // The old gate has to go before the next case, or it would still be in the scene for the
        // next restart. The frame lets the destruction take effect.
        Destroy(gate.Object());
        Frame();
    }
}

TEST_F(GateTest, ASecondOpenInTheSameRoundDoesNothingAndPlaysNoSound) {
    GateController& gate = MakeGate(GateType::DoubleSlide);
    Frame();
    gate.OpenGate();
    Frame();
    VoiceId first = AudioPlayer::Current().Latest("gate");
    // Id 0 stands for no voice.
    EXPECT_NE(first, 0u);
    // The slide takes 2 s here, so the second call comes in the middle of the motion.
    Run(0.5f);
    gate.OpenGate();
    Frame();
    // An unchanged latest id means that no newer voice was started.
    EXPECT_EQ(AudioPlayer::Current().Latest("gate"), first);
}

TEST_F(GateTest, AGateWithoutASoundOpensSilently) {
    GateController& gate = MakeGate(GateType::SingleSlide, 1, "");
    Frame();
    gate.OpenGate();
    Frame();
    // The missing sound must not keep the gate from opening.
    EXPECT_TRUE(gate.isGateOpened);
    EXPECT_EQ(AudioPlayer::Current().Latest("gate"), 0u);
}

TEST_F(GateTest, ARestartWhilePushDoorsSwingLetsThemFinishThenClosesThemWithCollidersOn) {
    GateController& gate = MakeGate(GateType::DoublePushDoor, 2);
    Quaternion leftRest = gate.leftDoor->LocalRotation(), rightRest = gate.rightDoor->LocalRotation();
    Frame();
    gate.OpenGate();
    // One second is half of the 2 s swing, so the doors are well away from rest when the reset
    // comes.
    Run(1);
    gate.ResetGate();
    // The flag clears at once even though the doors are still moving; only the pose and the
    // colliders wait for the swing to end.
    EXPECT_FALSE(gate.isGateOpened);
    EXPECT_GT(Quaternion::Angle(gate.leftDoor->LocalRotation(), leftRest), 10) << "still swinging";
    // With the first second this makes 2.2 s, just past the end of the swing, when the doors are
    // put back at rest.
    Run(1.2f);
    EXPECT_NEAR(Quaternion::Angle(gate.leftDoor->LocalRotation(), leftRest), 0, 0.1f);
    EXPECT_NEAR(Quaternion::Angle(gate.rightDoor->LocalRotation(), rightRest), 0, 0.1f);
    for (Collider* col : DoorColliders(gate)) EXPECT_TRUE(col->Enabled());
    // And the gate opens again in the new round.
    gate.OpenGate();
    // A full swing takes 2 s. Reaching nearly 90 degrees again shows that the interrupted round
    // left nothing that blocks a new opening.
    Run(2.2f);
    EXPECT_GT(Quaternion::Angle(gate.leftDoor->LocalRotation(), leftRest), 89);
}

TEST_F(GateTest, ARestartDuringASlideStopsTheDoorClosed) {
    GateController& gate = MakeGate(GateType::DoubleSlide, 2);
    Vector3 rest = gate.leftDoor->LocalPosition();
    Frame();
    gate.OpenGate();
    Run(1);
    gate.ResetGate();
    // The total of 2.5 s lies past the point where the 2 s slide would have ended. A slide that
    // was still running would by then have moved the door and switched its collider off.
    Run(1.5f);
    EXPECT_NEAR(Vector3::Distance(gate.leftDoor->LocalPosition(), rest), 0, 1e-4f);
    for (Collider* col : DoorColliders(gate)) EXPECT_TRUE(col->Enabled());
}

TEST_F(GateTest, TheMarkerShowsOnlyWhileTheGateIsInFrontAndWithinTheScreen) {
    Screen::SetSize(1280, 720);
    GateController& gate = MakeGate(GateType::Simple);
    auto& eye = SceneObject::Create("Eye");
    auto& cam = eye.AddComponent<Camera>();
    Frame();
    EXPECT_FALSE(gate.gateCanvas->Enabled()) << "hidden when created";
    // The camera and its flag are set by hand, in place of the game's own camera setup.
    gate.m_Camera = &cam;
    gate._isCameraSet = true;
    gate.ShowGateIndicator();

    // The camera looks along +z from z = -20, so the gate at the origin is straight ahead and the
    // marker sits at the horizontal centre.
    eye.GetTransform().SetPositionAndRotation({0, 2, -20}, Quaternion::Identity());
    Frame();
    EXPECT_TRUE(gate.inScreen);
    EXPECT_TRUE(gate.gateCanvas->Enabled());
    EXPECT_NEAR(gate.container->anchoredPosition.x, 0, 1);

    // The camera still looks along +z but now stands past the gate. A projected point behind a
    // camera can still land inside the screen, so depth has to be checked too.
    eye.GetTransform().SetPositionAndRotation({0, 2, 20}, Quaternion::Identity());  // the gate behind
    Frame();
    EXPECT_FALSE(gate.inScreen);
    EXPECT_FALSE(gate.gateCanvas->Enabled());
    // The wish to show the marker is kept apart from whether it is visible now. That is why it
    // returns below without another call to ShowGateIndicator.
    EXPECT_TRUE(gate.showCanvas) << "still wanted";

    // The gate is still in front here, at a depth of about 20 * cos(50) = 12.9, so only the check
    // against the screen's edges can hide the marker.
    eye.GetTransform().SetPositionAndRotation({0, 2, -20}, Quaternion::Euler(0, 50, 0));  // off to the left
    Frame();
    EXPECT_FALSE(gate.gateCanvas->Enabled());

    eye.GetTransform().SetPositionAndRotation({0, 2, -20}, Quaternion::Identity());
    Frame();
    EXPECT_TRUE(gate.gateCanvas->Enabled()) << "back in view";

    gate.HideGateIndicator();
    Frame();
    EXPECT_FALSE(gate.gateCanvas->Enabled());
}

}  // namespace level_gate_test
