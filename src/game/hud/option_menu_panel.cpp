#include "game/hud/option_menu_panel.h"

namespace hud {

void OptionMenuPanel::OnDisable() {
    // TODO: issue 8 hides the warning with the menu.
}

void OptionMenuPanel::OnContinueButtonClicked() {
    // TODO: issue 8 hides the option menu.
}

void OptionMenuPanel::OnSettingsButtonClicked() {
    // TODO: issue 8 opens the settings through the menu heading and hides the option menu.
}

void OptionMenuPanel::OnExitButtonClicked() {
    // TODO: issue 8 leaves at once outside a round, otherwise shows the warning.
}

void OptionMenuPanel::OnWarningExitButtonClicked() {
    // TODO: issue 8 marks the unclaimed exit and leaves.
}

}  // namespace hud
