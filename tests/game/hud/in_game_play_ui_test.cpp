// The in-match HUD's own read-outs: the round clock and its last-half-minute blink, the team
// strip, the notice line, the armour bar without a pro pack, and the road out of the match.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "hud_fixture.h"

namespace in_game_play_ui_test {

namespace {

using engine::SceneObject;
using hudtest::HudTest;

// Shared ground for the round clock tests. No mode is set here, so the read-outs land in
// dMRoundCountDowntext, the text that Clock and ClockShown look at.
class ClockTest : public HudTest {
protected:
    // The HUD object has to be active before a countdown is started on it; the other suites switch
    // it on inside their tests.
    ClockTest() { hud->Object().SetActive(true); }

    // The end action counts its runs, so a test can tell an end that never came (0) from one that
    // ran twice (2).
    void Start(float seconds) {
        hud->StartRoundTimeCountDown(seconds, [this] { ++ends; });
    }
    std::string Clock() const { return hud->dMRoundCountDowntext->text; }
    bool ClockShown() const { return Shown(hud->dMRoundCountDowntext.Get()); }

    int ends = 0;
};

// One starting length and the two texts it must lead to.
struct OpeningCase {
    float seconds;
    const char* first;     ///< the first read-out
    const char* afterOne;  ///< a second later
};
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class ClockOpening : public ClockTest, public ::testing::WithParamInterface<OpeningCase> {};

// The text drops the fraction of the seconds left. One step into 300 s a little more than 299 s
// remain, which reads 04:59, and a second later 04:58.
TEST_P(ClockOpening, TheFirstReadOutIsAlreadyUnderTheWholeSeconds) {
    Start(GetParam().seconds);
    Frame(kStep);
    EXPECT_TRUE(ClockShown());
    EXPECT_EQ(Clock(), GetParam().first);
    Run(1);
    EXPECT_EQ(Clock(), GetParam().afterOne);
    EXPECT_EQ(ends, 0);
}

// The 90.7 case shows that the start is cut to whole seconds: counted from 90.7 the first text
// would be 01:30, but counted from 90 it is 01:29. The 601 case crosses from four digits of ten
// minutes to 09:59, and 12 keeps the leading zeros.
INSTANTIATE_TEST_SUITE_P(Lengths, ClockOpening,
                         ::testing::Values(OpeningCase{300, "04:59", "04:58"}, OpeningCase{90.7f, "01:29", "01:28"},
                                           OpeningCase{601, "10:00", "09:59"}, OpeningCase{12, "00:11", "00:10"}));

// Listeners hear the time left about once a second, starting just below the full length, so the
// first value for 20 s lies between 19 and 20.
TEST_F(ClockTest, TheClockTellsTheSecondsLeftEachSecondAndEndsHiddenRunningItsEndOnce) {
    std::vector<double> told;
    hud->OnUpdateRoundTime.Add([&](engine::TimeSpan left) { told.push_back(left.TotalSeconds()); });
    Start(20);
    Run(10);
    ASSERT_GE(told.size(), 10u);
    EXPECT_LT(told.front(), 20);
    EXPECT_GT(told.front(), 19);
    EXPECT_NEAR(told[1], told[0] - 1, 0.05);
    // Together with the first ten seconds this makes 20.5 s, just past the end of the 20 s clock.
    Run(10.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ClockShown()) << "the end hides the clock instead of showing a value";
    EXPECT_EQ(hud->remainingTime, engine::TimeSpan::Zero());
    // Three more seconds would expose a countdown that keeps ticking at zero and runs its end
    // again.
    Run(3);
    EXPECT_EQ(ends, 1);
}

// A slow machine's frame of four wall seconds counts a third of a second of the match, for its
// freeze and respawns alike; the clock counts the same, so it never runs ahead of them.
TEST_F(ClockTest, LongFramesCountOnTheClockAsMuchAsOnTheMatchAndNoMore) {
    // The clock is long enough that neither the 60 wall seconds nor the 5 match seconds below can
    // end it.
    Start(300);
    Frame(kStep);
    const double opened = hud->remainingTime.TotalSeconds();
    const double matchStart = engine::Time::NowPrecise();
    for (int i = 0; i < 15; ++i) Frame(4);
    const double counted = engine::Time::NowPrecise() - matchStart;
    ASSERT_NEAR(counted, 5, 0.01) << "fifteen long frames are five seconds of the match";
    // The tolerance of just over a second leaves room for a remaining time that moves in steps of
    // one second while the match time moves with each frame.
    EXPECT_NEAR(hud->remainingTime.TotalSeconds(), opened - counted, 1.01);
    EXPECT_EQ(ends, 0);
}

// The end runs inside the start call itself: no frame passes between Start and the checks.
TEST_F(ClockTest, AClockOfNoSecondsEndsAtOnce) {
    Start(0);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ClockShown());
    EXPECT_EQ(hud->remainingTime, engine::TimeSpan::Zero());
}

// Stopping is not ending. The 6 s after the stop go well past the 4 s that were left, so a
// countdown still alive would have raised the count.
TEST_F(ClockTest, StoppingHidesBothClocksAndNeverRunsTheEnd) {
    Start(5);
    Run(1);
    hud->StopRoundTimeCountDown();
    Run(6);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(ClockShown());
    EXPECT_FALSE(Shown(hud->tMRoundCountDowntext.Get()));
}

// The first clock had 4 s left at the restart, and the 6.1 s that follow would reach its end if it
// still ran beside the new one. The new one has 53.9 s left, read as 00:53.
TEST_F(ClockTest, ARestartReplacesTheRunningClockWithoutEndingIt) {
    Start(5);
    Run(1);
    Start(60);
    Run(6.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Clock(), "00:53");
}

// The blink starts with the read-out 00:30, which is when fewer than 31 s remain, and not at
// exactly 30 s. The extra tenth of a second in the first run keeps each check clear of the moment
// the text changes.
TEST_F(ClockTest, TheClockBlinksRedFromHalfAMinuteAndARestartIsWhiteAgain) {
    Start(65);
    Run(5.1f);
    EXPECT_EQ(Clock(), "00:59");
    EXPECT_FALSE(hud->isRoundTimeTextBlinking) << "a minute left is not yet the last half minute";
    // 33.1 s have passed, so 31.9 s are left: the last read-out before the blink.
    Run(28);
    EXPECT_EQ(Clock(), "00:31");
    EXPECT_FALSE(hud->isRoundTimeTextBlinking);
    Run(1);
    EXPECT_EQ(Clock(), "00:30");
    EXPECT_TRUE(hud->isRoundTimeTextBlinking);
    Run(0.4f);
    // The red channel is high in white as well, so it is the low green that proves the colour has
    // turned.
    const engine::Color mid = hud->dMRoundCountDowntext->color;
    EXPECT_GT(mid.r, 0.9f);
    EXPECT_LT(mid.g, 0.2f) << "red half a second into the blink";

    // The restart comes in mid-blink, while the text is red. It has to end the blink and put the
    // colour back, or the new clock would open in red.
    Start(120);
    Frame(kStep);
    EXPECT_FALSE(hud->isRoundTimeTextBlinking);
    Run(1);
    const engine::Color white = hud->dMRoundCountDowntext->color;
    EXPECT_EQ(white.g, 1.f);
    EXPECT_EQ(white.b, 1.f);
}

// --- showing -----------------------------------------------------------------------------------

class ShowingInMode : public HudTest, public ::testing::WithParamInterface<match::GameMode> {};

// Activating the HUD is what reads the mode, so the manager must exist and hold its mode before
// SetActive. The team strip is enabled for the team mode and disabled for the other.
TEST_P(ShowingInMode, EachShowLaysOutTheClockAndStripOfTheModeInPlay) {
    const bool teams = GetParam() == match::GameMode::TeamdeathMatch;
    auto& modes = SceneObject::Create("Modes").AddComponent<match::GameModeManager>();
    modes.SetGameMode(GetParam());
    // Set by hand to stand for a match that was left earlier; activation has to clear it.
    hud->exitFromDidNotClaim = true;
    hud->Object().SetActive(true);
    EXPECT_EQ(hud->selectedGameMode, GetParam());
    EXPECT_EQ(hud->teamCardStore->Enabled(), teams);
    EXPECT_FALSE(hud->exitFromDidNotClaim) << "a new match forgets an old unclaimed exit";

    // The countdown gets no end action, and the 1.5 s run stays far from the end. With 88.5 s left
    // the text reads 01:28.
    hud->StartRoundTimeCountDown(90, nullptr);
    Run(1.5f);
    // Each mode has its own clock text, and the one of the other mode must stay hidden.
    engine::Text* clock = teams ? hud->tMRoundCountDowntext.Get() : hud->dMRoundCountDowntext.Get();
    engine::Text* other = teams ? hud->dMRoundCountDowntext.Get() : hud->tMRoundCountDowntext.Get();
    EXPECT_TRUE(Shown(clock));
    EXPECT_EQ(clock->text, "01:28");
    EXPECT_FALSE(Shown(other));
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowingInMode,
                         ::testing::Values(match::GameMode::DeathMatch, match::GameMode::TeamdeathMatch));

// --- team strip ---------------------------------------------------------------------------------

struct CardCase {
    bool red;
    int remaining;
    int firstShown, lastShown;  ///< indices still shown (inclusive); first > last: none
    // The text beside the row. It is not always the number of cards shown: 20 remaining reads 20
    // on a row of 15.
    const char* number;
};
void PrintTo(const CardCase& c, std::ostream* out) { *out << (c.red ? "red " : "blue ") << c.remaining; }

class TeamCards : public HudTest, public ::testing::WithParamInterface<CardCase> {};

// Red keeps its cards from index 0 up and blue from index 14 down. With 5 remaining, red shows 0
// to 4 and blue 10 to 14.
TEST_P(TeamCards, EachRowLosesItsCardsFromItsOwnEnd) {
    const CardCase& c = GetParam();
    hud->Object().SetActive(true);
    // Fills both rows first, so a hidden card can be put down to the one removal call that
    // follows.
    hud->ResetAllCard(kPoints);
    if (c.red) {
        hud->RemovedRedTeamCard(c.remaining);
    } else {
        hud->RemovedBlueTeamCard(c.remaining);
    }
    const auto& row = c.red ? hud->redTeamPoints : hud->blueTeamPoints;
    for (int i = 0; i < kPoints; ++i) EXPECT_EQ(Shown(row[i].Get()), i >= c.firstShown && i <= c.lastShown) << i;
    // Taking cards from one team must leave the other row whole.
    const auto& other = c.red ? hud->blueTeamPoints : hud->redTeamPoints;
    for (int i = 0; i < kPoints; ++i) EXPECT_TRUE(Shown(other[i].Get())) << "other row " << i;
    EXPECT_EQ((c.red ? hud->redTeamPoint : hud->blueTeamPoint)->text, c.number);
}

// The pair 0 and -1 makes a range no index falls into, for an empty row. A negative count changes
// nothing: the row and its 15 stay as the reset left them. A count above the row hides nothing,
// yet the number is still written as given.
INSTANTIATE_TEST_SUITE_P(Cases, TeamCards,
                         ::testing::Values(CardCase{true, 0, 0, -1, "0"}, CardCase{true, 5, 0, 4, "5"},
                                           CardCase{false, 5, 10, 14, "5"}, CardCase{false, 0, 0, -1, "0"},
                                           CardCase{false, 20, 0, 14, "20"}, CardCase{true, 15, 0, 14, "15"},
                                           CardCase{true, -1, 0, 14, "15"}, CardCase{false, -3, 0, 14, "15"}));

// --- notices and bars ---------------------------------------------------------------------------

TEST_F(HudTest, ANoticeBlinksItsCountOrUntilStopped) {
    // The last two arguments are the length of one blink in seconds and the number of blinks.
    hud->Object().SetActive(true);
    hud->ShowNotificationBlink("Now you can reach target", 1, 3);
    Run(1.5f);
    EXPECT_TRUE(Shown(hud->notificationText.Get()));
    EXPECT_EQ(hud->notificationText->text, "Now you can reach target");
    // This brings the total to 3.2 s, just past the three blinks of one second.
    Run(1.7f);
    EXPECT_FALSE(Shown(hud->notificationText.Get())) << "three blinks of a second";

    // A count of 0 means no limit, so this notice stays until StopNotificationText ends it.
    hud->ShowNotificationBlink("You must kill all the opponents to open Gate", 1, 0);
    Run(10);
    EXPECT_TRUE(Shown(hud->notificationText.Get())) << "no count blinks on";
    hud->StopNotificationText();
    Run(1);
    EXPECT_FALSE(Shown(hud->notificationText.Get()));
}

// An empty bar has no width, while the height of 9 is left alone, so filling it later needs a
// change of width alone.
TEST_F(HudTest, WithoutAProPackTheArmourBarStaysEmpty) {
    hud->Object().SetActive(true);
    hud->ShowKevlarHealth();
    Run(1);
    EXPECT_EQ(hud->armourFill->sizeDelta.x, 0);
    EXPECT_EQ(hud->armourFill->sizeDelta.y, 9) << "the height stays";
}

TEST_F(HudTest, TheKillCountShowsTheNumber) {
    hud->ShowKillCount(7);
    EXPECT_EQ(hud->killCountText->text, "7");
}

// --- leaving ------------------------------------------------------------------------------------

TEST_F(HudTest, LeavingStopsTheClockClosesTheRespawnPanelAndRunsTheBackActionOnce) {
    hud->Object().SetActive(true);
    int ends = 0, respawns = 0;
    // Both a 30 s clock and a respawn countdown are pending when the player leaves; the 40 s run
    // further down outlasts them both, so neither action may have run by then.
    hud->StartRoundTimeCountDown(30, [&] { ++ends; });
    hud->EnableRespawningUI([&] { ++respawns; }, true);
    Run(1);
    hud->OnDisconnectButton();
    EXPECT_EQ(backActions, 1);
    EXPECT_FALSE(Shown(respawn));
    Run(40);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(respawns, 0);
    hud->OnDisconnectButton();
    EXPECT_EQ(backActions, 1) << "the back action is dropped once run";
}

// The fixture's own action adds 1 and this one adds 10. False on registering keeps the earlier
// action, so the first press gives 11. The second argument of BackButtonPressed drops the list
// after running it: the second press still gives 22, and the third finds nothing to run.
TEST_F(HudTest, TheBackActionKeepsItsListUnlessToldToDropIt) {
    menu->SetBackButtonPressEvent([this] { backActions += 10; }, false);
    menu->BackButtonPressed(false, false);
    EXPECT_EQ(backActions, 11);
    menu->BackButtonPressed(false, true);
    EXPECT_EQ(backActions, 22);
    menu->BackButtonPressed(false, true);
    EXPECT_EQ(backActions, 22);
}

}  // namespace

}  // namespace in_game_play_ui_test
