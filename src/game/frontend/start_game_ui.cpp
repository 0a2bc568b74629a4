#include "game/frontend/start_game_ui.h"

namespace frontend {

engine::Static<engine::Ref<StartGameUI>> StartGameUI::Instance;

void StartGameUI::DecideLoadingScreen() {
    // TODO: issue 9 lowers "PermanentLoadingScreen", shows set 9 at once and starts the version check.
}

void StartGameUI::AppStartProcess(bool internetConnected) {
    // TODO: issue 9 starts the version check or shows the no-connection popup.
}

void StartGameUI::ProcessAfterFirstLoadingScreen() {
    // TODO: issue 9 runs AppStartProcess(true).
}

void StartGameUI::ShowInternetPopup(std::function<void()> retryAction, bool autoInit, bool enableExit,
                                    const std::string& textMessage) {
    // TODO: issue 9 fills the popup's buttons and retry action and shows it.
}

void StartGameUI::OnOkButtonClickedOnNoInternetPanelPopup() {
    // TODO: issue 9 runs settingsButtonClicked.
}

void StartGameUI::OpenSettingsAndRetryAutomatic() {
    // TODO: issue 9 opens the phone's settings screen.
}

void StartGameUI::OpenSettingsAndRetryManually() {
    // TODO: issue 9 opens the phone's settings screen.
}

void StartGameUI::OnExitButtonClicked() {
    // TODO: issue 9 quits the game.
}

void StartGameUI::RegisterUiEvents() {
    // TODO: issue 9 calls LateStartMethod of the register on the loading-screen root.
}

void StartGameUI::EnableLoadingScreen(bool enable, std::function<void()> action, float fadeInTime, float fadeOutTime) {
    // TODO: issue 9 forwards to the loading screen with set 9.
}

void StartGameUI::UserLoggedIn() {
    // TODO: issue 9 starts UserLoggedInSequence on the frame scheduler.
}

engine::Sequence StartGameUI::UserLoggedInSequence() {
    // TODO: issue 9 waits for the hub, then returns to the dashboard and refreshes the profile.
    co_return;
}

}  // namespace frontend
