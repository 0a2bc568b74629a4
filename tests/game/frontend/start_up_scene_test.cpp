// The start-up scene's steps: the first run asks for the language, a later run goes straight to
// the loading screen, and the clock loads the menu scene once.

#include "game/frontend/start_up_scene.h"

#include "engine/online/analytics_log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "startup_fixture.h"

namespace startuptest::start_up_scene_test {
namespace {

// The start-up scene wired by hand. The logo player leads either to the language box or straight
// to the loading panel, then to the clock object, which loads the menu; StartScene sets this
// going, and `loads` shows where it ended.
class StartUpSceneTest : public StartUpTest {
protected:
    StartUpSceneTest() {
        Fader();
        loading = &Panel(*screen);

        auto& boxObject = Child(*screen, "LanguageBox");
        boxObject.SetActive(false);
        box = &boxObject.AddComponent<frontend::SelectLanguageBox>();
        box->content = &engine::kit::Node(*boxObject.GetComponent<engine::RectTransform>(), "Content");
        box->selectedLaguageColor = engine::Color::Hex(0xff9f1c);
        box->otherLanguageColor = engine::Color::Hex(0x262e3a);
        // The order matters: the first name is the one preselected, and index 2 of the box's
        // button list is "Russian".
        for (const char* name : {"English", "Spanish", "Russian"}) {
            SceneObject& button = Child(*box->content, name);
            button.AddComponent<engine::Image>();
            auto& b = button.AddComponent<engine::Button>();
            const std::string pressed = name;
            // The handler outlives this pass of the loop, so the name is held as a copy, while the
            // button is a component that lives with its object.
            b.onClick.Add(&b, [this, pressed, &b] {
                picked.push_back(pressed);
                box->LanguageButtonClick(b);
            });
        }

        clockObject = &SceneObject::Create("InternetTime");
        // The clock loads the menu once it is awake, so it stays inactive until the player, or a
        // test, starts it.
        clockObject->SetActive(false);
        clock = &clockObject->AddComponent<frontend::InternetTime>();

        auto& playerObject = SceneObject::Create("LogoVideoPlayer");
        playerObject.SetActive(false);
        player = &playerObject.AddComponent<frontend::LogoVideoPlayer>();
        player->loadingScreen = loading;
        player->internetTime = clockObject;
        player->languageSelectionBox = &boxObject;
        // The link runs both ways: the player opens the box, and the box hands control back to the
        // player after OK.
        box->logoVideoPlayer = player;
    }

    void StartScene() { player->Object().SetActive(true); }
    // The name must be one of the languages made above, as the lookup result is used unchecked.
    engine::Color Tint(const char* name) const {
        return box->content->GetTransform().Find(name)->Object().GetComponent<engine::Image>()->color;
    }

    frontend::LoadingPanel* loading = nullptr;
    frontend::SelectLanguageBox* box = nullptr;
    SceneObject* clockObject = nullptr;
    frontend::InternetTime* clock = nullptr;
    frontend::LogoVideoPlayer* player = nullptr;
    std::vector<std::string> picked;
};

TEST_F(StartUpSceneTest, FirstRunAsksForTheLanguageWithTheFirstPreselected) {
    StartScene();
    Run(0.9f);
    EXPECT_FALSE(box->Object().ActiveSelf());
    // From 0.9 to 1.1 seconds, on either side of the one-second wait.
    Run(0.2f);
    ASSERT_TRUE(box->Object().ActiveSelf());
    // Only the click handler fills this list, so the preselection goes through the button's own
    // click and not just its colour.
    EXPECT_EQ(picked, std::vector<std::string>{"English"});
    EXPECT_EQ(Tint("English"), box->selectedLaguageColor);
    EXPECT_EQ(Tint("Russian"), box->otherLanguageColor);
    EXPECT_FALSE(loading->Object().ActiveSelf());

    box->languageBtn[2]->onClick.Invoke();
    EXPECT_EQ(Tint("Russian"), box->selectedLaguageColor);
    EXPECT_EQ(Tint("English"), box->otherLanguageColor);

    box->OnOkButtonClicked();
    EXPECT_EQ(Prefs().GetInt("languageSelected"), 1);
    EXPECT_FALSE(box->Object().ActiveSelf());
    // The loading screen comes up while the fade covers the screen, half a second in.
    Run(0.4f);
    EXPECT_FALSE(loading->Object().ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(loading->Object().ActiveSelf());
    EXPECT_EQ(loading->textToShowText->text, "Tip : general");
    // 1.2 seconds after OK: the loading screen came at about 0.5 and the clock follows half a
    // second later, at about 1.0.
    Run(0.6f);
    EXPECT_EQ(loads["Mainmenu"], 1);
}

TEST_F(StartUpSceneTest, LaterRunShowsTheLoadingScreenAfterOneSecondAndThenTheMenu) {
    Prefs().SetInt("languageSelected", 1);
    StartScene();
    Run(0.9f);
    EXPECT_FALSE(loading->Object().ActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(loading->Object().ActiveSelf());
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_EQ(loads["Mainmenu"], 0);
    // The clock starts half a second later and, with no time page, loads the menu at once.
    Run(0.6f);
    EXPECT_EQ(loads["Mainmenu"], 1);
    // Long enough for a repeated load to show up in the count.
    Run(2);
    EXPECT_EQ(loads["Mainmenu"], 1);
}

TEST_F(StartUpSceneTest, TheMovieHoldsTheStepsUntilItEnds) {
    Prefs().SetInt("languageSelected", 1);
    auto& movieObject = Child(*screen, "Movie");
    movieObject.SetActive(false);
    auto& movie = movieObject.AddComponent<frontend::LogoReveal>();
    movie.movieScreen = &movieObject.AddComponent<engine::CanvasGroup>();
    movie.movieLength = 2;
    player->logoReveal = &movie;
    // The movie is started before the scene, so it is already playing when the player looks at it.
    movieObject.SetActive(true);
    StartScene();
    // Two seconds of movie and the usual one-second wait make 3, so the checks stand at 2.9 and
    // 3.2 seconds.
    Run(2.9f);
    EXPECT_TRUE(movie.isPlaying || !loading->Object().ActiveSelf());
    EXPECT_FALSE(loading->Object().ActiveSelf());
    Run(0.3f);
    EXPECT_FALSE(movie.isPlaying);
    EXPECT_FALSE(movieObject.ActiveSelf());
    EXPECT_TRUE(loading->Object().ActiveSelf());
}

TEST_F(StartUpSceneTest, ABoxWithoutLanguagesPreselectsNothingAndWaitsForOk) {
    // Goes from the last child to the first, because each removal shortens the list and a rising
    // index would skip children.
    for (int i = box->content->GetTransform().ChildCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(box->content->GetTransform().GetChild(i).Object());
    StartScene();
    Run(1.1f);
    ASSERT_TRUE(box->Object().ActiveSelf());
    EXPECT_TRUE(box->languageBtn.empty());
    EXPECT_TRUE(picked.empty());
    // With nothing picked and OK not pressed, no timer may carry the scene on to the menu.
    Run(3);
    EXPECT_EQ(loads["Mainmenu"], 0);
}

TEST_F(StartUpSceneTest, ASecondClockDestroysItselfAndTheMenuIsLoadedOnce) {
    clockObject->SetActive(true);
    auto& copyObject = SceneObject::Create("InternetTime");
    // A Ref turns false when its object is destroyed, so the check below is valid where a plain
    // reference would dangle.
    engine::Ref<SceneObject> copy(&copyObject);
    copyObject.AddComponent<frontend::InternetTime>();
    EXPECT_EQ(frontend::InternetTime::Instance.Get().Get(), clock);
    EXPECT_TRUE(clock->isLoadedOnce);
    // Gives the second clock the frames it needs to be destroyed; a load of its own would make the
    // count 2.
    Run(0.5f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(loads["Mainmenu"], 1);
}

TEST_F(StartUpSceneTest, AFailedTimePageStillLeadsToTheMenu) {
    // The page's address is empty here, so the request fails; the device's clock is taken.
    clock->useInternetTime = true;
    clockObject->SetActive(true);
    // With the time page in use the load waits for the request to end, unlike the test above,
    // where the flag is set on activation.
    EXPECT_FALSE(clock->isLoadedOnce);
    Run(0.5f);
    EXPECT_TRUE(clock->isLoadedOnce);
    EXPECT_EQ(loads["Mainmenu"], 1);
}

TEST_F(StartUpSceneTest, TheClockIsTheDevicesAtEveryReading) {
    const engine::DateTime before = engine::DateTime::UtcNow();
    const engine::DateTime read = frontend::InternetTime::CurrentUtcTime();
    // Equality is allowed at both ends, since the clock may not move between readings.
    EXPECT_GE(read, before);
    EXPECT_LE(read, engine::DateTime::UtcNow());
}

TEST_F(StartUpSceneTest, AResumeRepeatsTheLoadingScreenOnlyWhenTheLogoWasPlayed) {
    device_.SetPaused(true);
    device_.SetPaused(false);
    EXPECT_FALSE(loading->Object().ActiveSelf());
    // Set by hand in place of playing a movie; the pause and resume above, without it, showed
    // nothing.
    player->_isLogoRevealPlayed = true;
    StartScene();
    device_.SetPaused(true);
    EXPECT_FALSE(loading->Object().ActiveSelf());
    // The resume brings the panel up, not the pause, and does so before another frame runs.
    device_.SetPaused(false);
    EXPECT_TRUE(loading->Object().ActiveSelf());
}

TEST_F(StartUpSceneTest, LanguageChangesAreLoggedOnlyOnceTheBoxHasBeenShown) {
    device_.Texts().AddLanguage("es", R"({"LPT0":"cero"})");
    auto logged = [this] {
        int n = 0;
        for (const engine::AnalyticsRecord& e : engine::AnalyticsLog::Of(device_).Recent())
            if (e.event == "LanguageSelect") ++n;
        return n;
    };
    device_.Texts().SetLanguage("es");
    EXPECT_EQ(logged(), 0);
    box->Object().SetActive(true);
    // Showing the box twice would double a subscription made on each showing, and the single
    // language change below would then be logged twice.
    box->Object().SetActive(false);
    box->Object().SetActive(true);
    device_.Texts().SetLanguage("en");
    EXPECT_EQ(logged(), 1);
}

}  // namespace
}  // namespace startuptest::start_up_scene_test
