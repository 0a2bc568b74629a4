#include "game/frontend/name_rate_exit_popups.h"

namespace frontend {

void EnterNamePopup::OpenPopup(bool dText) {
    // TODO: issue 9 scales the first child in and shows the popup.
}

void EnterNamePopup::OnEnable() {
    // TODO: issue 9 fills the edit box with the first word of the name and focuses it.
}

void EnterNamePopup::OnUpdateUserDisaplyName() {
    // TODO: issue 9 stores a non-empty name, shows it on the bar and saves.
}

void EnterNamePopup::OnOkButtonClicked() {
    // TODO: issue 9 resets the match limits, runs the back action and closes, in the first run only.
}

void RateUsPopup::OnEnable() {
    // TODO: issue 9 clears the stars, counts "RateDone" and locks the buttons.
}

void RateUsPopup::OnDisable() {
    // TODO: issue 9 lets the popup queue open its next popup.
}

void RateUsPopup::ClickOnStart(int noOfStar) {
    // TODO: issue 9 shows the chosen stars and unlocks the buttons.
}

void RateUsPopup::RateNowButton() {
    // TODO: issue 9 logs the rating, opens the store page or the feedback mail, and closes.
}

void RateUsPopup::OnNoButtonClicked() {
    // TODO: issue 9 hides the popup.
}

void RateUsPopup::SendEmail() {
    // TODO: issue 9 opens the feedback mail link.
}

std::string RateUsPopup::MyEscapeURL(const std::string& url) {
    // TODO: issue 9 form-escapes the text with blanks as "%20".
    return url;
}

void ExitPanelPopup::OpenPopup() {
    // TODO: issue 9 writes the question and scales the popup in.
}

void ExitPanelPopup::OnEnable() {
    // TODO: issue 9 proposes today and the default hour.
}

void ExitPanelPopup::CheckTimer() {
    // TODO: issue 9 proposes the next 9:00 or 21:00.
}

std::string ExitPanelPopup::AmPm(const engine::DateTime& dt) {
    // TODO: issue 9 reads "AM" before noon, else "PM".
    return {};
}

void ExitPanelPopup::OnClickHourDropDown() {
    // TODO: issue 9 puts a past hour of today back to the default.
}

void ExitPanelPopup::ClickOnYesButton() {
    // TODO: issue 9 schedules the reminder, closes and fades out to methodAfterYes.
}

void ExitPanelPopup::ClickOnNoButton() {
    // TODO: issue 9 hides the popup.
}

}  // namespace frontend
