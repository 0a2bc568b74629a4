#include "game/hud/option_menu_panel.h"

#include "engine/ui/canvas.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/menu_heading.h"
#include "game/frontend/settings_panel.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/in_game_respawn.h"
#include "game/hud/scoreboard_panel.h"

namespace hud {

namespace {

frontend::MainMenuManager* Menu() { return frontend::MainMenuManager::Instance.Get().Get(); }

bool Shown(const engine::Behaviour* panel) { return panel && panel->Object().ActiveInHierarchy(); }

/// The settings of the menu's top bar, which the menu opens.
frontend::SettingScript* Settings() {
    frontend::MainMenuManager* menu = Menu();
    return menu && menu->mainMenuHeading ? menu->mainMenuHeading->settingsPanel.Get() : nullptr;
}

/// While the menu is open the HUD's own controls take neither presses nor keys, so Esc reaches
/// the menu and the pause button cannot open it twice.
void LockHudControls(bool locked) {
    frontend::MainMenuManager* menu = Menu();
    InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr;
    if (!hud) return;
    if (auto* group = hud->GetComponent<engine::CanvasGroup>()) group->interactable = !locked;
}

}  // namespace

void OptionMenuPanel::OnEnable() { LockHudControls(true); }

void OptionMenuPanel::OnDisable() {
    if (warningPopup) warningPopup->SetActive(false);
    LockHudControls(false);
}

void OptionMenuPanel::OnContinueButtonClicked() { Object().SetActive(false); }

void OptionMenuPanel::OnSettingsButtonClicked() {
    frontend::MainMenuManager* menu = Menu();
    if (frontend::SettingScript* settings = Settings()) {
        // Once: a second visit would otherwise step back twice.
        settings->closedBack.Remove(this, &OptionMenuPanel::OnSettingsClosedBack);
        settings->closedBack.Add(this, &OptionMenuPanel::OnSettingsClosedBack);
    }
    if (menu && menu->mainMenuHeading) menu->mainMenuHeading->OnSettingButtonPressed();
    Object().SetActive(false);
}

void OptionMenuPanel::OnSettingsClosedBack() {
    if (frontend::SettingScript* settings = Settings())
        settings->closedBack.Remove(this, &OptionMenuPanel::OnSettingsClosedBack);
    // Out of the match by then (the menu shown under the settings), there is nothing to go back to.
    frontend::MainMenuManager* menu = Menu();
    const bool inMatch = menu && (Shown(menu->inGamePlayui.Get()) || Shown(menu->inGameRespawn.Get()) ||
                                  Shown(menu->scoreboardPanel.Get()));
    if (inMatch) Object().SetActive(true);
}

void OptionMenuPanel::OnExitButtonClicked() {
    frontend::MainMenuManager* menu = Menu();
    InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr;
    const bool scoreboard = menu && Shown(menu->scoreboardPanel.Get());
    const bool inRound = Shown(hud) || (menu && Shown(menu->inGameRespawn.Get()));
    if (scoreboard || !inRound) {
        Leave(false);
        return;
    }
    if (warningPopup) warningPopup->SetActive(true);
}

void OptionMenuPanel::OnWarningExitButtonClicked() { Leave(true); }

void OptionMenuPanel::Leave(bool givesUpClaim) {
    frontend::MainMenuManager* menu = Menu();
    if (InGamePlayUi* hud = menu ? menu->inGamePlayui.Get() : nullptr) {
        if (givesUpClaim) hud->exitFromDidNotClaim = true;
        hud->OnDisconnectButton();
    }
    if (warningPopup) warningPopup->SetActive(false);
    Object().SetActive(false);
}

}  // namespace hud
