#include "game/frontend/message_popups.h"

namespace frontend {

PopupSequencer::PopupDetails PopupSequencer::GetPopupOfName(const std::string& name) const {
    // TODO: issue 9 finds the first entry of that name.
    return {};
}

void PopupSequencer::OpenPopupInSequence() {
    // TODO: issue 9 picks the queued popup with the lowest number and opens it 0.5 s later.
}

void ErrorPopup::OpenErrorPopup(const std::string& description) {
    // TODO: issue 9 shows the translation of the term.
}

void ErrorPopup::OnOkButtonClicked() {
    // TODO: issue 9 hides the popup.
}

void TwoButtonPopup::OpenConnectFBPopup() {
    // TODO: issue 9 shows the connect offer.
}

void TwoButtonPopup::OnConnectButtonClicked() {
    // TODO: issue 9 runs the profile screen's connect action.
}

void TwoButtonPopup::OnLeaveButtonClicked() {
    // TODO: issue 9 hides the connect offer.
}

void TwoButtonPopup::OpenLogOutPopup() {
    // TODO: issue 9 shows the log-out confirmation.
}

void TwoButtonPopup::OnYesButtonClicked() {
    // TODO: issue 9 logs out, then disconnects the relay or returns to the dashboard.
}

void TwoButtonPopup::OnNoButtonClicked() {
    // TODO: issue 9 hides the log-out confirmation.
}

void NoInternetPopup::SetTextMessage(const std::string& messageTerm, bool settingBtn, bool updateBtn, bool retrybtn,
                                     bool exitBtn, std::function<void()> retryAction, bool clsBtn) {
    // TODO: issue 9 fills the no-connection form.
}

void NoInternetPopup::OnRetryButtonClick() {
    // TODO: issue 9 hides the popup and retries when the device has a network.
}

void UpdateCheckerPopUp::OnUpdateButtonClicked() {
    // TODO: issue 9 opens the store listing.
}

void UpdateCheckerPopUp::OnExitButtonClicked() {
    // TODO: issue 9 quits the game.
}

}  // namespace frontend
