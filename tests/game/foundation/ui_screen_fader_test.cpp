/*
 * Drives a ScreenFader over simulated time and checks when its callbacks run, how opaque the cover
 * is and whether it is switched on. The callbacks write to one shared log together with the
 * cover's state at that moment, so a single comparison covers both order and visibility. The timed
 * tests start a fade, advance to a point inside or past a phase, and read the log. What a restart
 * carries over depends on the phase it interrupts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fixture.h"
#include "engine/kit/ui_kit.h"
#include "game/foundation/ui/screen_fader.h"

namespace ui_screen_fader_test {

using namespace engine;
using foundation::ScreenFader;

namespace {

class ScreenFaderTest : public enginetest::DeviceTest {
protected:
    // MakeFader runs while fader is being initialised, before log is constructed, so it must not
    // touch log.
    ScreenFaderTest() : fader(MakeFader("Fader")) {}

    // The cover starts black, fully clear and switched off, the same state that a finished
    // fade-out leaves behind.
    ScreenFader& MakeFader(const char* name) {
        kit::UiScreen screen = kit::Screen(name, 100);
        Image& image = kit::AddImage(kit::Node(*screen.root, "Cover").Object(), nullptr, Color::Black());
        image.color.a = 0;
        image.Object().SetActive(false);
        auto& f = screen.object->AddComponent<ScreenFader>();
        f.fadeInOutImage = &image;
        return f;
    }
    // The returned callback looks at the cover when it runs, not when it is made, so the suffix
    // tells whether the image was on at that very moment.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + (Shown() ? " (shown)" : " (hidden)")); };
    }
    bool Shown() const { return fader.fadeInOutImage->Object().ActiveSelf(); }
    float Alpha() const { return fader.fadeInOutImage->color.a; }
    void Run(float seconds) { device_.Advance(seconds, 20); }

    ScreenFader& fader;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ScreenFaderTest, AFadeInOutCoversCallsTheMiddleAndClearsInOrder) {
    float alphaAtMid = -1;
    // With 0.1 s in and 0.5 s out, the checks fall at 0.05 s (inside the fade-in), 0.15 s (just
    // past the middle) and 0.75 s (past the end at 0.6 s).
    fader.StartFadeInOut(
        0.1f, 0.5f, Note("start"), [&] { alphaAtMid = Alpha(), Note("mid")(); }, Note("end"));
    EXPECT_TRUE(log.empty()) << "the tween starts at its first step";
    Run(0.05f);
    EXPECT_EQ(log, std::vector<std::string>{"start (shown)"});
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Run(0.1f);
    EXPECT_EQ(log.back(), "mid (shown)");
    EXPECT_FLOAT_EQ(alphaAtMid, 1) << "the middle runs under a full cover";
    EXPECT_TRUE(fader.FadeInOutStarted());
    Run(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"start (shown)", "mid (shown)", "end (shown)"}))
        << "the end callbacks run before the cover goes off";
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(fader.FadeInOutStarted());
}

TEST_F(ScreenFaderTest, ARestartDuringTheFadeOutKeepsTheEarlierEndCallbacksAndRunsThemFirst) {
    fader.StartFadeInOut(0.1f, 0.5f, Note("start1"), Note("mid1"), Note("end1"));
    Run(0.3f);
    ASSERT_EQ(log.back(), "mid1 (shown)");
    const float covered = Alpha();
    // At 0.3 s the first fade-out is under way and would last until 0.6 s. mid1 has already run
    // and must not run again, while end1 is still owed and goes ahead of end2.
    fader.StartFadeInOut(0.5f, 0.5f, Note("start2"), Note("mid2"), Note("end2"));
    Run(0.1f);
    EXPECT_GE(Alpha(), covered) << "the new fade-in starts from the alpha on screen";
    Run(1.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"start1 (shown)", "mid1 (shown)", "start2 (shown)", "mid2 (shown)",
                                             "end1 (shown)", "end2 (shown)"}));
    EXPECT_FALSE(Shown());
}

TEST_F(ScreenFaderTest, ARestartDuringTheFadeInCarriesTheMiddleAndEndCallbacksOver) {
    fader.StartFadeInOut(0.5f, 0.5f, Note("start1"), Note("mid1"), Note("end1"));
    Run(0.2f);
    // At 0.2 s of a 0.5 s fade-in only start1 has run, so mid1 and end1 both pass to the new
    // sequence, each ahead of its own counterpart.
    fader.StartFadeInOut(0.5f, 0.5f, Note("start2"), Note("mid2"), Note("end2"));
    Run(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start1 (shown)", "start2 (shown)", "mid1 (shown)", "mid2 (shown)",
                                             "end1 (shown)", "end2 (shown)"}));
}

TEST_F(ScreenFaderTest, StandaloneFadesNeitherCancelNorJoinASequence) {
    fader.StartFadeInOut(0.5f, 0.5f, Note("start"), Note("mid"), Note("end"));
    Run(0.1f);
    fader.FadeIn(0.1f, Note("solo in"), Note("solo covered"));
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"start (shown)", "solo in (shown)", "solo covered (shown)"}));
    Run(1.2f);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3], "mid (shown)");
    EXPECT_EQ(log[4], "end (shown)");
    // The sequence's own fade-in handle survived the standalone one: a restart still cancels it.
    log.clear();
    fader.StartFadeInOut(0.5f, 0.5f, {}, Note("midA"), {});
    Run(0.2f);
    // The first fade-in would reach full cover at 0.5 s; the second, started at 0.2 s, does so at
    // 0.7 s. An empty log at 0.6 s shows that the first was cancelled, and by 0.8 s both middle
    // callbacks have run.
    fader.StartFadeInOut(0.5f, 0.5f, {}, Note("midB"), {});
    Run(0.4f);
    EXPECT_TRUE(log.empty()) << "the first fade-in was cancelled, so nothing is covered yet";
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"midA (shown)", "midB (shown)"}));
}

TEST_F(ScreenFaderTest, AZeroFadeInCoversAtOnceAndTheFadeOutFollows) {
    fader.StartFadeInOut(0, 1, {}, Note("mid"), Note("end"));
    Run(0.05f);
    EXPECT_EQ(log, std::vector<std::string>{"mid (shown)"});
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Run(1.1f);
    EXPECT_EQ(log.back(), "end (shown)");
    EXPECT_FALSE(Shown());
}

TEST_F(ScreenFaderTest, AFadeOutOfAClearImageTakesItsFullTimeAndSwitchesTheImageOff) {
    fader.fadeInOutImage->Object().SetActive(true);
    // The alpha is 0 already, yet the fade still lasts its 0.5 s: nothing has run at 0.4 s, and it
    // is done by 0.6 s.
    fader.Fadeout(0.5f, {}, Note("clear"));
    Run(0.4f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Shown());
    Run(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"clear (shown)"});
    EXPECT_FALSE(Shown());
}

TEST_F(ScreenFaderTest, QuickFadesSetTheAlphaAndKeepTheColourAndTheObjectAsTheyAre) {
    fader.fadeInOutImage->color = {0.1f, 0.2f, 0.3f, 0.5f};
    fader.FadeInQuickly();
    EXPECT_EQ(fader.fadeInOutImage->color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(Shown());
    fader.FadeOutQuickly();
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(ScreenFaderTest, TheFirstLiveFaderIsTheInstanceUntilItsObjectGoes) {
    EXPECT_EQ(ScreenFader::Instance.Get().Get(), &fader);
    ScreenFader& menu = MakeFader("MenuFader");
    EXPECT_EQ(ScreenFader::Instance.Get().Get(), &fader);
    Destroy(fader.Object());
    // The surviving menu fader does not move up when the first one goes; the place is taken by the
    // next fader to be created.
    Frame();
    EXPECT_TRUE(Ref<ScreenFader>(&menu)) << "a later fader is not destroyed";
    ScreenFader& next = MakeFader("NextFader");
    EXPECT_EQ(ScreenFader::Instance.Get().Get(), &next);
}

}  // namespace ui_screen_fader_test
