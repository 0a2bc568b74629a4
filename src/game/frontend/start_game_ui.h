#pragma once
// The menu scene's start chain: it covers the screen with the loading screen, starts the version
// check and opens the dashboard once the check lets the player in. It also owns the menu's
// no-connection popup, which doubles as the update notice.

#include <functional>
#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/frontend/message_popups.h"

namespace economy {
class MissionsManager;
class TimerConnection;
}  // namespace economy

namespace frontend {

class StartGameUI : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<StartGameUI>> Instance;

    engine::Ref<NoInternetPopup> noInternetPopup;
    engine::Ref<economy::MissionsManager> missionsManager;  ///< disabled until the dashboard first opens
    engine::Ref<engine::SceneObject> standardEventSystem;   ///< mouse and keyboard input
    engine::Ref<engine::SceneObject> touchEventSystem;      ///< touch input
    engine::Ref<economy::TimerConnection> timerConnection;  ///< inactive until the dashboard first opens
    bool _once = false;                                     ///< the first opening of the dashboard has been done
    /// What the popup's settings button does; set by every ShowInternetPopup that fills it.
    std::function<void()> settingsButtonClicked;

    /// The first one becomes the instance and starts the chain; every one picks its input module.
    void Awake() override;
    /// Opens the dashboard; the first call also switches on the timers, the daily bonus and the hub.
    void EnableMainUI();

    /// The menu's first loading screen, then the version check.
    void DecideLoadingScreen();
    /// True starts the version check; false shows the no-connection popup.
    void AppStartProcess(bool internetConnected);
    /// The retry step of the automatic popup: the version check again.
    void ProcessAfterFirstLoadingScreen();
    /// Fills and shows the no-connection popup unless it is already showing.
    void ShowInternetPopup(std::function<void()> retryAction, bool autoInit, bool enableExit,
                           const std::string& textMessage);
    /// The popup's settings button.
    void OnOkButtonClickedOnNoInternetPanelPopup();
    /// Both open the phone's settings screen.
    void OpenSettingsAndRetryAutomatic();
    void OpenSettingsAndRetryManually();
    /// Quits the game.
    void OnExitButtonClicked();
    /// Asks the event register on the loading-screen root to connect the menu and HUD callbacks.
    void RegisterUiEvents();
    /// The loading screen with set 9, no end action and no text.
    void EnableLoadingScreen(bool enable, std::function<void()> action, float fadeInTime, float fadeOutTime);
    /// Brings the menu back to the dashboard after a social-network login.
    void UserLoggedIn();

private:
    engine::Sequence UserLoggedInSequence();
};

}  // namespace frontend
