#pragma once
// The menu's popup queue, which opens the popups that must not overlap one at a time by priority,
// and its small message popups: the error notice, the connect and log-out confirmations, the
// no-connection popup with its update form, and the store link of the update notice.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace frontend {

/// The menu's popup queue: names shown one after the other.
class PopupSequencer : public engine::Behaviour {
public:
    /// One popup that takes part in the queue; equal by name alone.
    struct PopupDetails {
        std::string popupName;
        int sequenceNo = 0;  ///< the lower opens first
        engine::Ref<engine::SceneObject> popupPanel;

        bool operator==(const PopupDetails& other) const {
            return !other.popupName.empty() && other.popupName == popupName;
        }
    };

    std::vector<PopupDetails> Sequences;
    std::vector<std::string> popups;

    /// The first entry of that name, or an empty record.
    PopupDetails GetPopupOfName(const std::string& name) const;
    /// Opens the queued popup with the lowest number 0.5 s later, unless a listed popup is showing.
    void OpenPopupInSequence();
};

/// One translated error text and an OK button.
class ErrorPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> descriptionText;

    void OpenErrorPopup(const std::string& description);
    void OnOkButtonClicked();
};

/// The social-network connect offer and the log-out confirmation.
class TwoButtonPopup : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> logOutPopup;
    engine::Ref<engine::SceneObject> connectFBPopup;
    engine::Ref<engine::SceneObject> Earn5DiamondIcon;

    void OpenConnectFBPopup();
    void OnConnectButtonClicked();
    void OnLeaveButtonClicked();
    void OpenLogOutPopup();
    /// Logs out, then disconnects the relay or returns to the dashboard.
    void OnYesButtonClicked();
    void OnNoButtonClicked();
};

/// The no-connection popup and, in its update form, the notice that a newer version is out.
class NoInternetPopup : public engine::Behaviour {
public:
    std::string message;  ///< the text the popup shows
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> updateButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> popUptext;
    engine::Ref<engine::Text> popUpNoInternetTitle;
    engine::Ref<engine::Text> popUpUpdateAvailableTitle;
    std::function<void()> _retryAction;  ///< run on a successful retry

    /// The no-connection form; the caller shows the popup.
    void SetTextMessage(const std::string& messageTerm, bool settingBtn, bool updateBtn, bool retrybtn, bool exitBtn,
                        std::function<void()> retryAction, bool clsBtn);
    /// Switches the popup to its update form with `text` as the message; the caller shows it.
    void SetTextMessageForUpdateAvilable(const std::string& text);
    /// Hides the popup and retries once the device has a network.
    void OnRetryButtonClick();
};

/// The update notice's store link and quit buttons.
class UpdateCheckerPopUp : public engine::Behaviour {
public:
    std::string playStoreURL;  ///< the game's store listing page

    void OnUpdateButtonClicked();
    void OnExitButtonClicked();
};

}  // namespace frontend
