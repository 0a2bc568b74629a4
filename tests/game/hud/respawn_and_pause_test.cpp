// The respawn countdown (its early button's window, the respawn it runs once, round end and
// leaving) and the pause menu's roads out of the match.

#include <gtest/gtest.h>

#include "hud_fixture.h"

namespace respawn_and_pause_test {

namespace {

using hudtest::HudTest;

// Starts a respawn countdown the way a death does and counts how often the respawn action runs.
class RespawnTest : public HudTest {
protected:
    /// The local player died with `seconds` left in the round.
    void Die(int seconds, bool respawnable = true) {
        // The seconds left in the round are set before the panel opens, as they later decide
        // whether the early button is offered.
        Controller(seconds);
        hud->EnableRespawningUI([this] { ++respawns; }, respawnable);
    }
    bool Pressable() const { return respawn->respawnButton->interactable; }

    int respawns = 0;
};

// The countdown lasts 16 s and shows whole seconds, rounded down. One step in it reads 00:15, and
// at about 5.5 s, with 10.5 s left, 00:10.
TEST_F(RespawnTest, TheCountdownReadsSixteenSecondsAndRespawnsOnceAtItsEnd) {
    Die(120);
    Frame(kStep);
    EXPECT_TRUE(Shown(respawn));
    EXPECT_TRUE(Shown(respawn->respawningText.Get()));
    EXPECT_EQ(respawn->respawningText->text, "00:15");
    Run(5.5f);
    EXPECT_EQ(respawn->respawningText->text, "00:10");
    // Some 15.5 s have passed here; the 0.6 s after it cross the 16 s mark.
    Run(10);
    EXPECT_EQ(respawns, 0) << "not before 16 s";
    Run(0.6f);
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(Shown(respawn));
    Run(20);
    EXPECT_EQ(respawns, 1);
}

struct ButtonCase {
    int secondsAtTwo;  ///< seconds left in the round at the 2 s mark
    float at;          ///< seconds after death
    bool pressable;
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.secondsAtTwo << " s left, at " << c.at << " s"; }

class RespawnButton : public RespawnTest, public ::testing::WithParamInterface<ButtonCase> {};

// The round time is looked at around the 2 s mark, and more than five seconds must be left: 6
// opens the button, 5 does not. Once open it stays so at 12.8 s and is closed at 13.2 s.
TEST_P(RespawnButton, OpensFromTwoToThirteenSecondsWhenTheRoundHadMoreThanFiveLeft) {
    const ButtonCase& c = GetParam();
    // The two extra seconds are those that pass before the 2 s mark.
    Die(c.secondsAtTwo + 2);
    Run(1);
    EXPECT_FALSE(Pressable()) << "never in the first 2 s";
    // Sets the time left anew one second before the mark, so the value looked at there is the one
    // the case names.
    Controller(c.secondsAtTwo);
    // One second has already run, so the rest brings the total to the case's time after death.
    Run(c.at - 1);
    EXPECT_EQ(Pressable(), c.pressable);
}

INSTANTIATE_TEST_SUITE_P(Windows, RespawnButton,
                         ::testing::Values(ButtonCase{60, 2.2f, true}, ButtonCase{60, 12.8f, true},
                                           ButtonCase{60, 13.2f, false}, ButtonCase{6, 2.2f, true},
                                           ButtonCase{5, 2.2f, false}, ButtonCase{4, 8, false}));

// Pressing the button takes the place of the countdown's end: the 20 s that follow pass the 16 s
// mark without a second respawn.
TEST_F(RespawnTest, TheEarlyButtonRespawnsOnceAndTheCountdownStops) {
    Die(120);
    Run(3);
    ASSERT_TRUE(Pressable());
    respawn->RespawnButtonPressed();
    EXPECT_EQ(respawns, 1);
    EXPECT_FALSE(Shown(respawn));
    Run(20);
    EXPECT_EQ(respawns, 1);
}

// The end of the round clears the stored action as well as stopping the countdown, so nothing is
// left that could respawn the player later.
TEST_F(RespawnTest, TheRoundsEndDropsTheRespawnUnrun) {
    Die(4);
    Run(3);
    EXPECT_FALSE(Pressable());
    respawn->OnRoundLimitReachedAndRoundCompleted();
    EXPECT_FALSE(Shown(respawn));
    EXPECT_FALSE(respawn->_countDownCompletionAction);
    Run(20);
    EXPECT_EQ(respawns, 0);
}

// Unlike the round's end, leaving stops the countdown but does not clear the stored action.
TEST_F(RespawnTest, LeavingHidesThePanelAndKeepsTheRespawnUnrun) {
    Die(120);
    Run(3);
    respawn->OnDisconnectButton();
    EXPECT_FALSE(Shown(respawn));
    Run(20);
    EXPECT_EQ(respawns, 0);
    EXPECT_TRUE(respawn->_countDownCompletionAction) << "the stored action stays";
}

// The panel opens without button or countdown text, and the spectator controls wait for the dead
// camera to finish. After 20 s the panel is still up, as no countdown is there to close it.
TEST_F(RespawnTest, AModeWithoutRespawnShowsOnlyTheSpectatorControlsAfterTheDeadCamera) {
    Die(120, false);
    Frame(kStep);
    EXPECT_TRUE(Shown(respawn));
    EXPECT_FALSE(Shown(respawn->respawnButton.Get()));
    EXPECT_FALSE(Shown(respawn->respawningText.Get()));
    EXPECT_FALSE(Shown(respawn->spectatorControllers.Get()));
    respawn->OnDeadCameraEffectCompleted();
    EXPECT_TRUE(Shown(respawn->spectatorControllers.Get()));
    Run(20);
    EXPECT_EQ(respawns, 0);
    EXPECT_TRUE(Shown(respawn));
}

// The 30 s under the advert do not count. Two seconds before it and 14.5 s after it make 16.5 s,
// just past the 16 s needed.
TEST_F(RespawnTest, AnAdvertHoldsTheCountdown) {
    Die(120);
    Run(2);
    respawn->AdOpened();
    Run(30);
    EXPECT_EQ(respawns, 0);
    respawn->AdClosed();
    Run(14.5f);
    EXPECT_EQ(respawns, 1);
}

// --- pause menu ---------------------------------------------------------------------------------

class PauseTest : public HudTest {
protected:
    // The frame after activation lets the menu settle before a button is pressed.
    void Open() {
        options->Object().SetActive(true);
        Frame(kStep);
    }
};

// An active HUD is what makes this a round in play, so the exit opens the warning and does not
// leave yet.
TEST_F(PauseTest, LeavingARoundInPlayAsksFirstAndContinueClosesTheWarningWithTheMenu) {
    hud->Object().SetActive(true);
    Open();
    EXPECT_FALSE(hud->GetComponent<engine::CanvasGroup>()->interactable) << "the HUD waits under the menu";
    options->OnExitButtonClicked();
    EXPECT_TRUE(Shown(options->warningPopup.Get()));
    EXPECT_EQ(backActions, 0);
    options->OnContinueButtonClicked();
    EXPECT_FALSE(Shown(options));
    // Asks for the popup's own switch, since it would be out of sight under the hidden menu anyway
    // and could come back with the next opening.
    EXPECT_FALSE(options->warningPopup->ActiveSelf());
    EXPECT_TRUE(hud->GetComponent<engine::CanvasGroup>()->interactable);
    EXPECT_TRUE(Shown(hud)) << "the match runs on";
}

// The HUD was not switched on here, so there is no round to give up: the back action runs on the
// first press, without a warning.
TEST_F(PauseTest, OutsideARoundTheExitLeavesAtOnceUnmarked) {
    Open();
    options->OnExitButtonClicked();
    EXPECT_EQ(backActions, 1);
    EXPECT_FALSE(Shown(options));
    EXPECT_FALSE(hud->exitFromDidNotClaim);
}

// Leaving takes two presses in a round. The second runs the back action and sets the flag, which
// the HUD clears when it is next activated.
TEST_F(PauseTest, TheConfirmedExitLeavesMarkedAsGivingUpTheReward) {
    hud->Object().SetActive(true);
    Open();
    options->OnExitButtonClicked();
    options->OnWarningExitButtonClicked();
    EXPECT_EQ(backActions, 1);
    EXPECT_TRUE(hud->exitFromDidNotClaim);
    EXPECT_FALSE(Shown(options));
    EXPECT_FALSE(options->warningPopup->ActiveSelf());
}

}  // namespace

}  // namespace respawn_and_pause_test
