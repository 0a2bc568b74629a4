/*
 * Shows queued menu popups one at a time and drives the small message popups beside them. Callers
 * put names in the queue; a call to OpenPopupInSequence picks one entry, waits, activates its
 * panel and drops the name, so a further call is needed for the next popup. The message popups set
 * their texts or child panels and, where the player must choose, pass the choice on to the profile
 * panel, the hub, the network manager or the system. The no-connection popup also holds a retry
 * action from its setup until the button is pressed.
 */
#include "game/frontend/message_popups.h"

#include <algorithm>
#include <climits>

#include "engine/core/device.h"
#include "engine/system/system_links.h"
#include "engine/text/localization.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/economy/mission_screen.h"
#include "game/foundation/behaviour_extension.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/profile.h"
#include "game/frontend/start_game_ui.h"
#include "game/net/network_manager.h"
#include "game/services/my_fb.h"

namespace frontend {

namespace {

/// Seconds between the queue's choice and the popup's showing.
constexpr float kQueueDelay = 0.5f;
/// Seconds after a retry without an action before the loading screen hides.
constexpr float kRetryLoadingDelay = 2;
constexpr float kLoadingFade = 0.5f;

std::string Term(const std::string& term) { return engine::Device::Current().Texts().Get(term); }

void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

template <class W>
void ShowWidget(const engine::Ref<W>& widget, bool on) {
    if (W* w = widget.Get()) w->Object().SetActive(on);
}

MainMenuManager* Hub() { return MainMenuManager::Instance.Get().Get(); }

}  // namespace

PopupSequencer::PopupDetails PopupSequencer::GetPopupOfName(const std::string& name) const {
    if (name.empty()) return {};
    for (const PopupDetails& entry : Sequences) {
        if (entry.popupName == name) return entry;
    }
    return {};
}

void PopupSequencer::OpenPopupInSequence() {
    for (const PopupDetails& entry : Sequences) {
        // ActiveInHierarchy is tested, so a panel switched on under a hidden parent does not hold
        // up the queue.
        if (const engine::SceneObject* panel = entry.popupPanel.Get(); panel && panel->ActiveInHierarchy()) return;
    }
    if (popups.empty()) return;
    PopupDetails best;
    int bestNumber = INT_MAX;
    for (const std::string& name : popups) {
        PopupDetails entry = GetPopupOfName(name);
        // Equal numbers keep the earlier name: queued numbers 4, 2, 2 choose the second name. A
        // name without an entry in Sequences yields an empty record; it is passed over but stays
        // queued.
        if (entry.sequenceNo >= bestNumber || entry.popupName.empty()) continue;
        best = entry;
        bestNumber = entry.sequenceNo;
    }
    if (best.popupName.empty()) return;
    // The action runs half a second later, so it carries its own copy of the entry and looks the
    // queue up again through the Ref. Showing the panel does not depend on that lookup.
    engine::Ref<PopupSequencer> self(this);
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [self, best] {
            if (engine::SceneObject* panel = best.popupPanel.Get()) panel->SetActive(true);
            if (PopupSequencer* queue = self.Get()) {
                // Only the first match is erased, so a name queued twice stays queued once more.
                auto it = std::find(queue->popups.begin(), queue->popups.end(), best.popupName);
                if (it != queue->popups.end()) queue->popups.erase(it);
            }
        },
        kQueueDelay);
}

void ErrorPopup::OpenErrorPopup(const std::string& description) {
    if (engine::Text* t = descriptionText.Get()) t->text = Term(description);
    Object().SetActive(true);
}

void ErrorPopup::OnOkButtonClicked() { Object().SetActive(false); }

void TwoButtonPopup::OpenConnectFBPopup() {
    // Over the screen that opened it (the profile panel, say).
    Object().GetTransform().SetAsLastSibling();
    Show(Earn5DiamondIcon, !services::MyFB::IsLoggedIn());
    Show(connectFBPopup, true);
    Show(logOutPopup, false);
}

void TwoButtonPopup::OnConnectButtonClicked() {
    MainMenuManager* hub = Hub();
    if (ProfileScript* profile = hub ? hub->profilePanel.Get() : nullptr) profile->FBConnectButtonPressed();
}

void TwoButtonPopup::OnLeaveButtonClicked() { Show(connectFBPopup, false); }

void TwoButtonPopup::OpenLogOutPopup() {
    Object().GetTransform().SetAsLastSibling();
    Show(logOutPopup, true);
    Show(connectFBPopup, false);
}

void TwoButtonPopup::OnYesButtonClicked() {
    services::MyFB* fb = services::MyFB::Instance.Get().Get();
    if (!fb) return;
    engine::Ref<TwoButtonPopup> self(this);
    // Everything inside waits for the log-out to report back. The popup may be gone by then, hence
    // the checked Ref instead of a plain this.
    fb->OnFBLogout([self] {
        if (TwoButtonPopup* popup = self.Get()) Show(popup->logOutPopup, false);
        MainMenuManager* hub = Hub();
        if (hub && hub->profilePanel) hub->profilePanel->Object().SetActive(false);
        net::NetworkManager* network = net::NetworkManager::Instance.Get().Get();
        // With a relay connection, ending it is the last step here: the mission panel and the hub
        // call below are skipped.
        if (network && network->connectedToRelay) {
            network->DisconnectPhoton();
            return;
        }
        if (!hub) return;
        if (economy::MissionPanelUI* missions = hub->missionPanelUi.Get();
            missions && missions->Object().ActiveInHierarchy())
            missions->DisableInUi();
        hub->Trahimam(true);
    });
}

void TwoButtonPopup::OnNoButtonClicked() { Show(logOutPopup, false); }

void NoInternetPopup::SetTextMessage(const std::string& messageTerm, bool settingBtn, bool updateBtn, bool retrybtn,
                                     bool exitBtn, std::function<void()> retryAction, bool) {
    // An empty action replaces the former one too, so a retry after this call cannot run an action
    // left from an earlier message.
    _retryAction = std::move(retryAction);
    ShowWidget(popUpNoInternetTitle, true);
    ShowWidget(popUpUpdateAvailableTitle, false);
    message = Term(messageTerm);
    if (engine::Text* t = popUptext.Get()) t->text = message;
    ShowWidget(settingButton, settingBtn);
    ShowWidget(updateButton, updateBtn);
    ShowWidget(retryButton, retrybtn);
    ShowWidget(exitButton, exitBtn);
}

void NoInternetPopup::SetTextMessageForUpdateAvilable(const std::string& text) {
    ShowWidget(settingButton, false);
    ShowWidget(retryButton, false);
    ShowWidget(popUpNoInternetTitle, false);
    ShowWidget(popUpUpdateAvailableTitle, true);
    // Unlike SetTextMessage, this form shows the text as given and does not look it up as a term.
    message = text;
    if (engine::Text* t = popUptext.Get()) t->text = message;
    // The store link shows only when the listing's address is set.
    const UpdateCheckerPopUp* store = Object().GetComponent<UpdateCheckerPopUp>();
    // An object without an UpdateCheckerPopUp still shows the button; it takes a present component
    // with an empty address to hide it.
    ShowWidget(updateButton, !store || !store->playStoreURL.empty());
    ShowWidget(exitButton, true);
}

void NoInternetPopup::OnRetryButtonClick() {
    // Without a network the popup stays up and keeps its action, so the player can press again.
    if (!net::InternetConnectionChecker::IsDeviceConnectedToNetwork()) return;
    Object().SetActive(false);
    if (_retryAction) {
        // The copy keeps the callable alive while it runs: the action may lead to another
        // SetTextMessage, which assigns _retryAction.
        std::function<void()> action = _retryAction;
        action();
        return;
    }
    foundation::BehaviourExtension::InvokeAction(
        *this,
        [] {
            if (StartGameUI* chain = StartGameUI::Instance.Get().Get())
                chain->EnableLoadingScreen(false, {}, kLoadingFade, kLoadingFade);
        },
        kRetryLoadingDelay);
}

void UpdateCheckerPopUp::OnUpdateButtonClicked() {
    if (playStoreURL.empty()) return;
    engine::SystemLinks::Of(engine::Device::Current()).Open(playStoreURL, engine::SystemLinks::Kinds::Web);
}

void UpdateCheckerPopUp::OnExitButtonClicked() { engine::Device::Current().Quit(); }

}  // namespace frontend
