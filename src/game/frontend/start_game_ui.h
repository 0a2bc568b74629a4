#pragma once
// The menu scene's start chain: it covers the screen with the loading screen, starts the version
// check and opens the dashboard once the check lets the player in. It also owns the menu's
// no-connection popup, which doubles as the update notice.

#include <string>

#include "engine/core/device.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace frontend {

/// The no-connection popup and, in its update form, the notice that a newer version is out.
class NoInternetPopup : public engine::Behaviour {
public:
    std::string message;  ///< the text the popup shows

    // TODO: issue 9 builds the popup's titles, text widget and buttons; until then only the text is kept.
    /// Switches the popup to its update form with `text` as the message; the caller shows it.
    void SetTextMessageForUpdateAvilable(const std::string& text) { message = text; }
};

class StartGameUI : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<StartGameUI>> Instance;

    engine::Ref<NoInternetPopup> noInternetPopup;
    bool _once = false;  ///< the first opening of the dashboard has been done

    // TODO: issue 9 builds the start chain (loading screen, version check start, dashboard).
    void Awake() override {
        if (!Instance.Get().Get()) Instance = this;
    }
    /// Opens the dashboard; the first call also switches on the timers, the daily bonus and the hub.
    void EnableMainUI() { _once = true; }
};

}  // namespace frontend
