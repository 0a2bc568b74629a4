#pragma once
// OptionMenuPanel: the in-match pause menu: continue, settings, or leave the match. Leaving in the
// middle of a round asks first. The match runs on while it is open.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace hud {

class OptionMenuPanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> warningPopup;  ///< asks before leaving a running round

    /// The HUD's controls wait while the menu is open.
    void OnEnable() override;
    /// The warning goes with the menu.
    void OnDisable() override;
    void OnContinueButtonClicked();
    /// Opens the settings in the menu's place; leaving them by their way back shows the menu again.
    void OnSettingsButtonClicked();
    /// Leaves at once from the scoreboard or outside a round, otherwise asks.
    void OnExitButtonClicked();
    /// Leaves, giving up the round's unclaimed double reward.
    void OnWarningExitButtonClicked();

private:
    /// The settings opened from the menu were left by their way back: the menu shows again while
    /// the match still shows a screen that opens it.
    void OnSettingsClosedBack();
    /// Leaves through the HUD's leave road, marked as giving up a reward when `givesUpClaim`.
    void Leave(bool givesUpClaim);
};

}  // namespace hud
