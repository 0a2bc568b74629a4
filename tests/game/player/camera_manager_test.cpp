/*
 * Drives the camera mode cycle and the spectator target list of the camera manager within a
 * hand-built match scene. Mode tests go through the match controller or the command objects and
 * then read the mode back from the manager, so they cover the path from button to manager. Several
 * commands leave an undo in the manager, which a respawn, a restart or the aimer's stop then runs;
 * the tests check when that undo exists and when it is gone. Spectator tests fill the match's
 * player registry by hand and step through it. Cases that need mode switching or death are skipped
 * when the controller or hub cannot do it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/layers.h"
#include "game/player/camera_commands.h"
#include "game/player/camera_manager.h"
#include "game/player/camera_match.h"

namespace camera_manager_test {

using namespace engine;
using namespace player;
using cameratest::CameraMatch;

namespace {

class CameraCycleTest : public CameraMatch {
protected:
    // Builds a fresh command for each press, so whatever persists between presses is held by the
    // manager or the match and not by the command.
    void Press() { NextCameraModeComand().Execute(); }
};

/// Stands for a mode that the held weapon refuses: it asks the cycle for the next one.
class RefusedMode : public foundation::ICommand {
public:
    explicit RefusedMode(CameraManager& cameras) : cameras_(cameras) {}
    // Calls back into the cycle from inside the step that ran it, so the manager is re-entered
    // before its first call has returned. Nothing here ends that recursion: the manager has to
    // bound it.
    void Execute() override {
        ++runs;
        cameras_.GotoNextCameraMode();
    }
    int runs = 0;

private:
    CameraManager& cameras_;
};

}  // namespace

TEST_F(CameraCycleTest, TheButtonCyclesFirstPersonThirdPersonTopView) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    game.SetCameraMode(CameraMode::FPS, true, kCurrentWeaponId);
    std::vector<CameraMode> seen;
    // Four presses on a cycle of three: starting from first person, the third press returns to it
    // and the fourth shows that the cycle goes on after wrapping.
    for (int i = 0; i < 4; ++i) {
        Press();
        seen.push_back(cameras.cameraMode());
    }
    EXPECT_EQ(seen, (std::vector<CameraMode>{CameraMode::ThirdPerson, CameraMode::TopView, CameraMode::FPS,
                                             CameraMode::ThirdPerson}));
}

TEST_F(CameraCycleTest, WithViewChangesBlockedTheButtonReappliesTheCurrentMode) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    game.SetCameraMode(CameraMode::ThirdPerson, true, kCurrentWeaponId);
    int changes = 0;
    // Added after the setup switch, so the count covers the press alone.
    match::GameManager::cameraModeChanged->Add([&] { ++changes; });
    cameras.OnCameraModeChangeAbilityChanged(false);
    Press();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    EXPECT_EQ(changes, 1) << "the current mode is applied again, which still reports a change";
}

TEST_F(CameraCycleTest, ADeadPlayerSkipsFirstPerson) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    // Top view comes right before first person in the cycle, so the press meets the mode a dead
    // player cannot have and has to pass on to third person.
    game.SetCameraMode(CameraMode::TopView, true, kCurrentWeaponId);
    REQUIRE_DEATH(local);
    Press();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);

    // With view changes blocked and the cycle on first person, the dead player's press would
    // come back to first person for ever: it settles and keeps the mode.
    cameras.SetCameraMode(CameraMode::FPS);
    cameras.OnCameraModeChangeAbilityChanged(false);
    Press();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::FPS);
    EXPECT_EQ(cameras.CurrentCameraModeIndex(), 0);
}

TEST_F(CameraCycleTest, ACycleThatFindsNoModeStopsAfterOneTurnAndKeepsTheMode) {
    // One command shared by all modes, so its counter adds up the attempts of the whole turn.
    auto refused = std::make_shared<RefusedMode>(cameras);
    for (CameraMode mode : cameras.CameraModes()) cameras.cameraModeChangeCommands[mode] = refused;
    cameras.SetCameraMode(CameraMode::ThirdPerson);

    // Starts on third person, index 1. The refusals carry the cycle through the other two modes
    // and back, three runs in all, and there it has to stop with mode and index in agreement.
    cameras.GotoNextCameraMode();
    EXPECT_EQ(refused->runs, 3) << "each mode is tried once";
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    EXPECT_EQ(cameras.CurrentCameraModeIndex(), 1) << "the cycle points at the mode still on";

    // Blocked view changes with the index on a refused mode used to spin on the same mode.
    refused->runs = 0;
    cameras.OnCameraModeChangeAbilityChanged(false);
    cameras.GotoNextCameraMode();
    EXPECT_EQ(refused->runs, 3);
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
}

TEST_F(CameraCycleTest, TheWeaponSupportSearchLooksOneTurnAndGivesUpWhenNothingFits) {
    // The returned predicate holds its own copy of the list, since the argument is gone by the
    // time the search calls it.
    auto only = [](std::vector<CameraMode> allowed) {
        return [allowed](CameraMode m) { return std::find(allowed.begin(), allowed.end(), m) != allowed.end(); };
    };
    // The search begins after the given mode: top view is asked first and refused, then it wraps
    // to first person, which fits.
    EXPECT_EQ(
        cameras.FindSupportedCameraMode(CameraMode::ThirdPerson, only({CameraMode::FPS, CameraMode::ThirdPerson})),
        CameraMode::FPS)
        << "top view is skipped";
    EXPECT_EQ(cameras.FindSupportedCameraMode(CameraMode::FPS, only({CameraMode::FPS})), CameraMode::FPS)
        << "the starting mode comes last";
    int asked = 0;
    // Refuses everything and counts the questions: three modes give three questions, and the
    // result is an empty optional instead of a fallback mode.
    EXPECT_EQ(cameras.FindSupportedCameraMode(CameraMode::TopView,
                                              [&](CameraMode) {
                                                  ++asked;
                                                  return false;
                                              }),
              std::nullopt);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(cameras.GetNextPossibleCameraMode(CameraMode::TopView), CameraMode::FPS);
}

TEST_F(CameraCycleTest, DyingInTopViewShowsThirdPersonAndTheRespawnBringsTopViewBack) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    DeadEffectCameraModeCommand dead;
    game.SetCameraMode(CameraMode::TopView, true, kCurrentWeaponId);
    // The death view is run directly, without killing the hub, so only the switch and its undo are
    // under test.
    dead.Execute();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    dead.OnPlayerRespawn();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::TopView);
    // The respawn has already used up the stored undo, so a second respawn or restart would have
    // nothing left to restore.
    EXPECT_FALSE(cameras.UndoCommand()) << "an undo runs once";

    // Dying in third person changes nothing, and neither does the respawn.
    game.SetCameraMode(CameraMode::ThirdPerson, true, kCurrentWeaponId);
    dead.Execute();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    // An undo is stored even though the mode did not change. Asserting it first makes sure that
    // the respawn below really runs one and still ends in third person.
    ASSERT_TRUE(cameras.UndoCommand());
    dead.OnPlayerRespawn();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
}

TEST_F(CameraCycleTest, TheRoundRestartUndoesTheDeathViewUntilTheCommandIsGone) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    // Held by pointer so that it can be destroyed in the middle of the test, while its undo is
    // still waiting.
    auto dead = std::make_unique<DeadEffectCameraModeCommand>();
    game.SetCameraMode(CameraMode::FPS, true, kCurrentWeaponId);
    dead->Execute();
    ASSERT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    (*match::GameManager::gameRestart)();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::FPS);

    dead->Execute();
    // Destroyed between the death and the restart: the command has to drop its restart
    // subscription on the way out, or the event would reach a dead object. The view then stays in
    // third person.
    dead.reset();
    (*match::GameManager::gameRestart)();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson) << "a destroyed command hears no restart";
}

TEST_F(CameraCycleTest, AimingSwitchesToFirstPersonUntilTheAimerStops) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    AimWeaponCameraModeCommand aim;
    game.SetCameraMode(CameraMode::ThirdPerson, true, kCurrentWeaponId);
    aim.Execute();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::FPS);
    aim.OnPlayerRespawn();  // the aimer's stop event
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);

    // The camera button while aiming: the mode stays where the button put it.
    aim.Execute();
    Press();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
    // The press went from first person to third person, which is also the mode from before aiming,
    // so the mode alone cannot tell whether the undo survived. The missing undo is what shows that
    // the button cancelled it.
    EXPECT_FALSE(cameras.UndoCommand());
    aim.OnPlayerRespawn();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::ThirdPerson);
}

TEST_F(CameraCycleTest, CommandsWithoutAMatchDoNothing) {
    // Set on the manager directly, because no local player has been added for the match controller
    // to work with. First person is the mark that the commands below must leave alone.
    cameras.SetCameraMode(CameraMode::FPS);
    FPSCameraModeCommand().Execute();
    TPSCameraModeCommand().Execute();
    TopViewCameraModeCommand().Execute();
    NextDeadCameraTargetCommand().Execute();
    PreviousDeadCameraTargetCommand().Execute();
    CameraModeResolverCommand().Execute();
    DeadEffectCameraModeCommand().Execute();
    EXPECT_EQ(cameras.cameraMode(), CameraMode::FPS);
    // Undoing with nothing stored has to be accepted as well.
    cameras.UndoCameraMode();
    EXPECT_FALSE(cameras.UndoCommand());
}

// --- spectating ------------------------------------------------------------------------------

class SpectatorTest : public CameraMatch {
protected:
    // Steps first and reads afterwards, so the result is the target after the move.
    PlayerManager* Next() {
        cameras.GotoNextSpectatorTarget();
        return cameras.GetSpectatorTarget();
    }
    PlayerManager* Previous() {
        cameras.GotoPreviousSpectatorTarget();
        return cameras.GetSpectatorTarget();
    }
};

TEST_F(SpectatorTest, StepsGoRoundTheLivingPlayersInRegistryOrder) {
    PlayerManager& a = AddPlayer("Alpha1");
    PlayerManager& b = AddPlayer("Bravo2");
    // Minus one means that no target has been picked yet; the first step forward then lands on
    // index 0. With two players, a third step wraps to the first, and one step back from there
    // wraps to the last.
    EXPECT_EQ(cameras.SpectatorTargetIndex(), -1);
    EXPECT_EQ(Next(), &a);
    EXPECT_EQ(Next(), &b);
    EXPECT_EQ(Next(), &a);
    EXPECT_EQ(Previous(), &b);
    EXPECT_EQ(Previous(), &a);
}

TEST_F(SpectatorTest, OneOpponentIsAlwaysTheTargetAndNoneLeavesTheLocalPlayer) {
    PlayerManager& only = AddPlayer("Alpha1");
    EXPECT_EQ(Next(), &only);
    EXPECT_EQ(Next(), &only);
    EXPECT_EQ(Previous(), &only);

    // Empties the registry but leaves the hub alive: the list of targets comes from the registry,
    // not from the objects in the scene.
    game.playerList.clear();
    EXPECT_EQ(Next(), game.LocalPlayer());
    EXPECT_EQ(cameras.SpectatorTargetIndex(), -1);
}

TEST_F(SpectatorTest, APlayerWhoLeftIsNotWatchedAnyMore) {
    AddPlayer("Alpha1");
    PlayerManager& b = AddPlayer("Bravo2");
    Next();
    ASSERT_EQ(Next(), &b);

    game.playerList.erase("Bravo2");  // left the room; its object may linger
    EXPECT_EQ(cameras.GetSpectatorTarget(), game.LocalPlayer());

    // Putting the entry back restores the target without another step, so membership is checked
    // when the target is read.
    game.playerList["Bravo2"] = &b;
    ASSERT_EQ(cameras.GetSpectatorTarget(), &b);
    // Now the entry stays and the object goes, the opposite of the case above. The frame lets the
    // destruction take effect before the target is read.
    Destroy(b.Object());
    Frame();
    EXPECT_EQ(cameras.GetSpectatorTarget(), game.LocalPlayer());
}

TEST_F(SpectatorTest, RestartAndRespawnEmptyTheListAndPointAtTheFirst) {
    AddPlayer("Alpha1");
    AddPlayer("Bravo2");
    Next();
    Next();
    cameras.OnLocalPlayerSpawned();
    EXPECT_EQ(cameras.SpectatorTargetIndex(), 0);
    EXPECT_TRUE(cameras.SpectatorTargetList().empty());
    device_.Advance(2.5f);
    // Fills the list again, so that the restart has something to empty and the checks below do not
    // pass on the state left by the spawn.
    Next();
    (*match::GameManager::gameRestart)();
    EXPECT_EQ(cameras.SpectatorTargetIndex(), 0) << "subscribed to the restart 2 s after it started";
    EXPECT_TRUE(cameras.SpectatorTargetList().empty());
}

TEST_F(SpectatorTest, TheDeadPlayersButtonsMoveTheTopViewBetweenLivingPlayers) {
    PlayerManager& local = AddLocalPlayer();
    REQUIRE_MATCH_MODES(local);
    TopViewCameraFollow& topView = AddTopView();
    PlayerManager& a = AddPlayer("Alpha1");
    PlayerManager& b = AddPlayer("Bravo2");
    // Both players stand at height 0 and differ in x and z, so the expected 40 can only come from
    // the camera's own height.
    a.GetTransform().SetPosition({10, 0, 0});
    b.GetTransform().SetPosition({-5, 0, 20});
    game.SetCameraMode(CameraMode::TopView, true, kCurrentWeaponId);
    REQUIRE_DEATH(local);
    NextDeadCameraTargetCommand().Execute();
    EXPECT_TRUE(topView.IsSpectatorMode());
    EXPECT_EQ(topView.target.Get(), &a.GetTransform());
    EXPECT_EQ(topView.GetTransform().Position(), (Vector3{10, 40, 0})) << "jumps over the player at its own height";
    NextDeadCameraTargetCommand().Execute();
    EXPECT_EQ(topView.target.Get(), &b.GetTransform());
    PreviousDeadCameraTargetCommand().Execute();
    EXPECT_EQ(topView.target.Get(), &a.GetTransform());
}

TEST_F(SpectatorTest, LandmineVisibilityAddsAndRemovesTheLayerOnTheTopView) {
    LayerMask::SetLayerName(12, "Landmine");
    TopViewCameraFollow& topView = AddTopView();
    // Bit 0 stands for the layers already shown. Adding layer 12 gives 1 + 4096 = 4097, and
    // removing it must give back exactly 1, with the other bit untouched.
    topView.camera2D->cullingMask = 1;
    cameras.OnLandmineVisibilityChanged(true);
    EXPECT_EQ(topView.camera2D->cullingMask, 1u | (1u << 12));
    cameras.OnLandmineVisibilityChanged(false);
    EXPECT_EQ(topView.camera2D->cullingMask, 1u);
}

TEST_F(SpectatorTest, TheSceneHasOneCameraManager) {
    EXPECT_EQ(CameraManager::Existing(), &cameras);
    auto& later = SceneObject::Create("Second").AddComponent<CameraManager>();
    EXPECT_EQ(&CameraManager::Instance(), &cameras) << "a later one is ignored";
    // Both managers have to go, or the lookup could still find one and the creation on demand
    // would not be tested.
    Destroy(cameras.Object());
    Destroy(later.Object());
    Frame();
    EXPECT_EQ(CameraManager::Existing(), nullptr);
    CameraManager& made = CameraManager::Instance();
    EXPECT_EQ(made.Object().Name(), "CameraManager");
    EXPECT_EQ(made.cameraMode(), CameraMode::TopView) << "top view until the first switch";
}

}  // namespace camera_manager_test
