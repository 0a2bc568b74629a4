#include "game/frontend/start_up_scene.h"

namespace frontend {

engine::Static<engine::Ref<InternetTime>> InternetTime::Instance;

void LogoReveal::Start() {
    // TODO: issue 9 plays the logo movie on black, without controls and without skipping.
}

void LogoVideoPlayer::Start() {
    // TODO: issue 9 runs StartUpSteps on this behaviour.
}

void LogoVideoPlayer::DecideLoadingScreen() {
    // TODO: issue 9 shows loading set 9 and schedules GetTime 0.5 s later.
}

void LogoVideoPlayer::GetTime() {
    // TODO: issue 9 activates the clock object.
}

void LogoVideoPlayer::LoadNextScene() {
    // TODO: issue 9 loads "Mainmenu" directly.
}

void LogoVideoPlayer::OnApplicationPause(bool pauseStatus) {
    // TODO: issue 9 repeats DecideLoadingScreen on resume when the logo was played.
}

engine::Sequence LogoVideoPlayer::StartUpSteps() {
    // TODO: issue 9 checks the expansion files, waits 1 s, then asks for the language or goes on.
    co_return;
}

void SelectLanguageBox::OnEnable() {
    // TODO: issue 9 logs every later language change to analytics.
}

void SelectLanguageBox::Start() {
    // TODO: issue 9 fills languageBtn and preselects the first language.
}

void SelectLanguageBox::LanguageButtonClick(engine::Button& selectedButton) {
    // TODO: issue 9 tints the selected button and the others.
}

void SelectLanguageBox::OnOkButtonClicked() {
    // TODO: issue 9 stores "languageSelected" and fades to the first loading screen.
}

engine::DateTime InternetTime::CurrentUtcTime() { return engine::DateTime::UtcNow(); }

void InternetTime::OnEnable() {
    // TODO: issue 9 becomes the kept instance and fetches or takes the time.
}

engine::Sequence InternetTime::CurrentUTCTimeFromServer() {
    // TODO: issue 9 fetches timeURL, polled every second frame, and falls back to the device clock.
    co_return;
}

void InternetTime::LoadNextScene() {
    // TODO: issue 9 destroys the start-up progress owner and fader, then loads "Mainmenu".
}

void InternetTime::TimeReceived(const engine::DateTime& utc) {
    // TODO: issue 9 loads the menu scene on the first value only.
}

}  // namespace frontend
