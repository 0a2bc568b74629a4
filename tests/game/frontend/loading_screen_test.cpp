// The loading screen: which set, tip and logo a showing gives, the stored tip index, and the
// show and hide roads with and without fades.

#include <cmath>

#include "startup_fixture.h"

namespace startuptest::loading_screen_test {
namespace {

// Adds nothing to StartUpTest: the screen, the device and helpers such as Panel, Root, Fader and
// Run come from there. The tests work at two levels. Some set loadingSetNo and switch the panel's
// object on themselves, while others go through the root's EnableLoadingScreen, where fades,
// actions and custom text come in.
class LoadingScreenTest : public StartUpTest {};

struct SetCase {
    int set;
    const char* tip;
    int logo;  ///< the one logo shown, or -1
};

TEST_F(LoadingScreenTest, EachSetShowsItsTipAndLogo) {
    frontend::LoadingPanel& panel = Panel(*screen);
    const SetCase cases[] = {{9, "Tip : general", 2}, {8, "Tip : match", 1}};
    for (const SetCase& c : cases) {
        // The set has to be chosen before the object goes active, because activation is what fills
        // in the tip and the logo.
        panel.loadingSetNo = c.set;
        panel.Object().SetActive(true);
        EXPECT_EQ(panel.textToShowText->text, c.tip) << "set " << c.set;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel.loadingScreenLogo[i]->Object().ActiveSelf(), i == c.logo)
                << "set " << c.set << " logo " << i;
        EXPECT_EQ(panel.upperVersionText->text, " : 1.0");
        // Without a menu hub the server lines are hidden.
        EXPECT_FALSE(panel.serverText->Object().ActiveSelf());
        // Hiding puts the set back to -1, empties the tip and turns the logo off, so the next row
        // starts with nothing left over from this one.
        panel.Object().SetActive(false);
        EXPECT_EQ(panel.loadingSetNo, -1);
        EXPECT_EQ(panel.textToShowText->text, "");
        EXPECT_FALSE(panel.loadingScreenLogo[c.logo]->Object().ActiveSelf());
    }
}

TEST_F(LoadingScreenTest, PermanentTipsAdvanceAndWrapFromThirteenToOne) {
    frontend::LoadingPanel& panel = Panel(*screen);
    struct Stored {
        // The index held before the showing; next is the index the showing must write back.
        int stored;
        const char* tip;
        int next;
    };
    // -1 is what a fresh install holds once the start chain has lowered 0; it starts the list.
    const Stored cases[] = {{0, "Tip : zero", 1},
                            {5, "Tip : five", 6},
                            {13, "Tip : thirteen", 1},
                            {-1, "Tip : zero", 1},
                            {40, "Tip : zero", 1}};
    for (const Stored& c : cases) {
        Prefs().SetInt("PermanentLoadingScreen", c.stored);
        // With -1 the panel picks a set itself, from 1 to 6, and takes the tip from the stored
        // index. The pick is checked as a range, the tip exactly: stored 5 shows "five" and writes
        // 6, while 13 shows "thirteen" and writes 1, not 0. The out-of-range 40 is treated like
        // -1.
        panel.loadingSetNo = -1;
        panel.Object().SetActive(true);
        EXPECT_GE(panel.loadingSetNo, 1);
        EXPECT_LE(panel.loadingSetNo, 6);
        EXPECT_EQ(panel.textToShowText->text, c.tip) << "stored " << c.stored;
        EXPECT_EQ(Prefs().GetInt("PermanentLoadingScreen"), c.next) << "stored " << c.stored;
        for (auto& logo : panel.loadingScreenLogo) EXPECT_FALSE(logo->Object().ActiveSelf());
        panel.Object().SetActive(false);
    }
}

TEST_F(LoadingScreenTest, RingsSwingBackAndForthEachAgainstTheMiddle) {
    frontend::LoadingPanel& panel = Panel(*screen);
    panel.loadingSetNo = 9;
    panel.Object().SetActive(true);
    auto angle = [](const engine::Ref<engine::Image>& ring) {
        // Adding two turns before fmod brings a negative angle into 0 to 360: -135 becomes 585,
        // then 225, which is how the middle ring's opposite turn reads.
        return std::fmod(ring->GetTransform().LocalEulerAngles().z + 720.f, 360.f);
    };
    // Half way through the first half swing (ease-out) the outer and inner rings have turned 135
    // degrees one way and the middle ring the other way; half way back they stand at 45.
    Run(0.5f);
    EXPECT_NEAR(angle(panel.outerImage), 135, 12);
    EXPECT_NEAR(angle(panel.innerImage), 135, 12);
    EXPECT_NEAR(angle(panel.middleImage), 225, 12);
    // Now 1.5 s in. The figures fit a 180 degree swing taking 1 s each way with a quadratic
    // ease-out: at half time 0.75 of it is done, so 135 on the way out and 180 - 135 = 45 on the
    // way back.
    Run(1.0f);
    EXPECT_NEAR(angle(panel.outerImage), 45, 12);
    EXPECT_NEAR(angle(panel.middleImage), 315, 12);
    panel.Object().SetActive(false);
    EXPECT_FALSE(panel.ringSequence.Running());
}

TEST_F(LoadingScreenTest, FadedHideTakesEffectUnderCoverAndEndsAfterTheFadeOut) {
    Fader();
    frontend::StartScreenUIManager& root = Root();
    // With both fade times 0 the screen is up before the call returns, so no Run is needed.
    root.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    ASSERT_TRUE(root.IsLoadingScreenShown());
    int actions = 0, ends = 0;
    root.EnableLoadingScreen(
        false, [&] { ++actions; }, 0.5f, 0.5f, [&] { ++ends; }, -1, "");
    // At 0.3 s the cover is still closing. It is closed at 0.5 s, when the screen goes and the
    // first action runs; the second waits for the fade out to end at 1.0 s, which the last Run
    // passes.
    Run(0.3f);
    EXPECT_TRUE(root.IsLoadingScreenShown());
    Run(0.3f);
    EXPECT_FALSE(root.IsLoadingScreenShown());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(ends, 0);
    Run(0.6f);
    EXPECT_EQ(ends, 1);
}

TEST_F(LoadingScreenTest, ShowingWhatIsShownRunsBothActionsAtOnceAndKeepsTheSet) {
    Fader();
    frontend::StartScreenUIManager& root = Root();
    root.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    std::string order;
    // Nothing is left to show, so both callbacks run inside this call, the action before the end,
    // without waiting for fades. Set 8 and "custom" are dropped.
    root.EnableLoadingScreen(
        true, [&] { order += "a"; }, 0.5f, 0.5f, [&] { order += "e"; }, 8, "custom");
    EXPECT_EQ(order, "ae");
    EXPECT_EQ(root.loadingPanel->loadingSetNo, 9);
    EXPECT_EQ(root.loadingPanel->textToShowText->text, "Tip : general");
}

TEST_F(LoadingScreenTest, CustomTextReplacesTheTipForOneShowingOnly) {
    Fader();
    frontend::StartScreenUIManager& root = Root();
    root.EnableLoadingScreen(true, {}, 0.5f, 0.5f, {}, 9, "Joining Bob");
    // A faded showing fills the panel once the cover has closed at 0.5 s, so the text is read
    // after that.
    Run(0.6f);
    EXPECT_EQ(root.loadingPanel->textToShowText->text, "Joining Bob");
    root.EnableLoadingScreen(false, {}, 0, 0, {}, -1, "");
    root.EnableLoadingScreen(true, {}, 0.5f, 0.5f, {}, 9, "");
    Run(0.6f);
    EXPECT_EQ(root.loadingPanel->textToShowText->text, "Tip : general");
}

TEST_F(LoadingScreenTest, AShowDuringAFadingHideFindsItShownAndTheHideStillWins) {
    Fader();
    frontend::StartScreenUIManager& root = Root();
    root.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    root.EnableLoadingScreen(false, {}, 0.5f, 0.5f, {}, -1, "");
    Run(0.2f);
    bool ran = false;
    // The screen counts as shown until the hide's cover closes at 0.5 s. At 0.2 s this call
    // therefore runs its action and returns, and the hide is not cancelled.
    root.EnableLoadingScreen(
        true, [&] { ran = true; }, 0.5f, 0.5f, {}, 9, "");
    EXPECT_TRUE(ran);
    Run(1.5f);
    EXPECT_FALSE(root.IsLoadingScreenShown());
}

TEST_F(LoadingScreenTest, DisableLodingScreenHidesAfterItsDelay) {
    Fader();
    frontend::StartScreenUIManager& root = Root();
    root.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    root.DisableLodingScreen(1);
    // The 1 s delay comes before the fade, so at 1.2 s the cover is still closing; by 1.7 s it has
    // closed and the screen is gone.
    Run(1.2f);
    EXPECT_TRUE(root.IsLoadingScreenShown());  // the fade covers the screen first
    Run(0.5f);
    EXPECT_FALSE(root.IsLoadingScreenShown());
}

TEST_F(LoadingScreenTest, LobbySceneKeepsTheScreenUpAfterALostLanServerButRunsItsActionOnce) {
    frontend::StartScreenUIManager& root = Root();
    root.EnableLoadingScreen(true, {}, 0, 0, {}, 9, "");
    root.disconnectedFromServerInLan = true;
    int lanActions = 0;
    root.onLanLobbySceneLoaded = [&] { ++lanActions; };
    Frame();  // the root subscribes when it starts
    device_.Scenes().LoadNow("LobbyScene");
    Run(1.2f);
    EXPECT_TRUE(root.IsLoadingScreenShown());
    EXPECT_EQ(lanActions, 1);
    // The callback is emptied once it has run, so the second load of the lobby finds nothing to
    // call.
    EXPECT_FALSE(root.onLanLobbySceneLoaded);
    device_.Scenes().LoadNow("LobbyScene");
    EXPECT_EQ(lanActions, 1);
}

TEST_F(LoadingScreenTest, ASecondRootDestroysItselfAndTheFirstStaysTheInstance) {
    frontend::StartScreenUIManager& first = Root();
    frontend::StartScreenUIManager& second = Root();
    // The Ref is taken before the frame in which the second root destroys itself. It then reads as
    // empty, whereas the plain reference must not be used any more.
    engine::Ref<frontend::StartScreenUIManager> copy(&second);
    Frame();
    EXPECT_EQ(frontend::StartScreenUIManager::Instance.Get().Get(), &first);
    EXPECT_FALSE(copy);
}

TEST_F(LoadingScreenTest, TheMenuLoadTheRootWakesInCountsAsTheFirst) {
    // So the next load of the menu is a later one, which synchronises the cloud dataset.
    device_.Scenes().LoadNow("Mainmenu");
    screen = engine::kit::Screen("Screen").root;
    frontend::StartScreenUIManager& root = Root();
    // The menu was loaded before this root existed, so no load event can reach it; the flag turns
    // true in its first frame instead.
    EXPECT_FALSE(root.mainMenuLoadedOnce);
    Frame();
    EXPECT_TRUE(root.mainMenuLoadedOnce);
}

TEST_F(LoadingScreenTest, ARootMadeElsewhereCountsTheMenuWhenItLoads) {
    frontend::StartScreenUIManager& root = Root();
    // Starting outside the menu must not count as a menu load. The frame also lets the root
    // subscribe, so that LoadNow below sets the flag before it returns.
    Frame();
    EXPECT_FALSE(root.mainMenuLoadedOnce);
    device_.Scenes().LoadNow("Mainmenu");
    EXPECT_TRUE(root.mainMenuLoadedOnce);
}

}  // namespace
}  // namespace startuptest::loading_screen_test
