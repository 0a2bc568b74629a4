#pragma once
// The first scene of the game: the logo movie, the expansion-file check, the first-run language
// choice, the first loading screen and the clock object that then loads the menu scene.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace frontend {

class LoadingPanel;

/// Plays the logo movie "drovenklogoreveal.mp4" full screen when the start-up scene starts. The
/// desktop has no movie player: the movie is an animated logo on black over everything, which a
/// touch does not stop, and the scene waits for its end as a phone waits for its movie.
class LogoReveal : public engine::Behaviour {
public:
    std::string movieName = "drovenklogoreveal.mp4";
    engine::Ref<engine::CanvasGroup> movieScreen;  ///< the black full-screen cover of the movie
    engine::Ref<engine::RectTransform> logo;       ///< the mark that swells in and fades
    float movieLength = 3.5f;                      ///< seconds, unscaled
    bool isPlaying = false;

    void Start() override;
    /// Plays the movie from its start.
    void Play();

private:
    engine::Sequence Movie();
};

/// Starts the download of the expansion files when one of them is missing on the phone. A desktop
/// build carries all of its data in its own folders: it has no expansion files to look for.
class ObbDownloader {
public:
    void EnsureExpansionFiles() {}
};

/// The start-up scene's step sequence: expansion files, language, first loading screen, clock.
class LogoVideoPlayer : public engine::Behaviour {
public:
    engine::Ref<LoadingPanel> loadingScreen;        ///< shown directly at start-up
    engine::Ref<engine::SceneObject> internetTime;  ///< carries the clock; may be empty
    engine::Ref<engine::SceneObject> languageSelectionBox;
    engine::Ref<LogoReveal> logoReveal;  ///< the steps wait while its movie plays
    ObbDownloader obbDownloader;
    bool _isLogoRevealPlayed = false;  ///< a resume then shows the first loading screen again

    void Start() override;
    /// Loading set 9, then the clock object 0.5 s later.
    void DecideLoadingScreen();
    /// Activates the clock object when one is set.
    void GetTime();
    /// Loads "Mainmenu" at once; for a control of the scene.
    void LoadNextScene();
    /// A resume from a pause repeats the first loading screen when the logo was played.
    void OnApplicationPause(bool pauseStatus) override;

private:
    engine::Sequence StartUpSteps();
};

/// The first-run language choice; the first language is preselected.
class SelectLanguageBox : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> content;  ///< its children are the language buttons
    std::vector<engine::Ref<engine::Button>> languageBtn;
    engine::Color selectedLaguageColor = engine::Color::White();
    engine::Color otherLanguageColor = engine::Color::White();
    engine::Ref<LogoVideoPlayer> logoVideoPlayer;

    /// Subscribes the language-change analytics (once per process).
    void OnEnable() override;
    /// Fills languageBtn from content's children and presses the first.
    void Start() override;
    /// Tints the pressed button and the others.
    void LanguageButtonClick(engine::Button& selectedButton);
    /// Stores "languageSelected" and shows the first loading screen behind a fade.
    void OnOkButtonClicked();
};

/// The game's clock object; kept across scenes. The first time it gets loads "Mainmenu".
class InternetTime : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<InternetTime>> Instance;

    std::string timeURL;           ///< the time page
    bool useInternetTime = false;  ///< fetch the page, else take the device's clock
    bool isLoadedOnce = false;     ///< the menu scene has been requested

    /// Every timer's "now": the device's UTC time at the moment of reading.
    static engine::DateTime CurrentUtcTime();

    /// Becomes the kept instance (a later copy destroys its object) and asks for the time.
    void OnEnable() override;
    /// Fetches the time page, polled every second frame.
    engine::Sequence CurrentUTCTimeFromServer();
    /// Destroys the start-up scene's progress owner and screen fader, then loads "Mainmenu".
    void LoadNextScene();

private:
    /// The first value loads the menu scene; later ones change nothing.
    void TimeReceived(const engine::DateTime& utc);
};

}  // namespace frontend
