// The dashboard side of the menu hub: showing and hiding it, its panels and buttons, the top bar's
// back action and the first-run menu tutorial's entry points.

#include "game/frontend/main_menu_manager.h"

namespace frontend {

void MainMenuManager::OnEnable() {
    // TODO: issue 9 resets what a match or a lobby left behind and lets the popup queue go on.
}

void MainMenuManager::EnableInUi() {
    // TODO: issue 9 shows the dashboard, its top-bar buttons and panel 1, and restarts the boost timers 2 s later.
}

void MainMenuManager::DisableInUi() {
    // TODO: issue 9 shows the back button, hides the exit button and the dashboard.
}

void MainMenuManager::EnableBackButton(bool isEnable) {
    // TODO: issue 9 shows or hides the top bar's back button.
}

void MainMenuManager::PanelScaleOne(engine::SceneObject& PanelName) {
    // TODO: issue 9 scales the panel in from 0 over 0.2 s and shows its parent.
}

engine::Sequence MainMenuManager::LateTimerStart() {
    // TODO: issue 9 waits 2 s, then restarts the two boost timers.
    co_return;
}

void MainMenuManager::OnWeaponButtonPressed() {
    // TODO: issue 9 opens the weapon screen.
}

void MainMenuManager::OnPlayerCustomizationButtonPressed() {
    // TODO: issue 9 opens the customisation screen.
}

void MainMenuManager::OnBatteleButtonPressed() {
    // TODO: issue 9 opens the mission screen.
}

void MainMenuManager::OnNewsFeedPressed() {
    // TODO: issue 9 opens the news feed behind a fade.
}

void MainMenuManager::OnWeaponCameraMovement() {
    // TODO: issue 9 moves the camera to the equipment view and appends the way back.
}

void MainMenuManager::CongnitoResetGunSelectNEquipmentPanels() {
    // TODO: issue 9 closes an open weapon screen and shows the dashboard.
}

void MainMenuManager::OnBackupDatabasePressed() {
    // TODO: issue 9 covers the screen and starts the social-network login.
}

void MainMenuManager::OnFeedbackButtonClicked() {
    // TODO: issue 9 opens the feedback form.
}

void MainMenuManager::ManageOnlineMultiplayerButton() {
    // TODO: issue 9 shows the connect button while the read permissions are missing.
}

void MainMenuManager::OnMainMenuLoaded() {
    // TODO: issue 9 runs mainMenuLoaded.
}

void MainMenuManager::BackButtonPressed() {
    // TODO: issue 9 runs the back action, behind a fade unless a screen moved the camera.
}

void MainMenuManager::ClearBackButtonDelegate() {
    // TODO: issue 9 empties the back action.
}

void MainMenuManager::ManageBackButton() {
    // TODO: issue 9 restarts the back button's 2 s hiding.
}

engine::Sequence MainMenuManager::EnableBackButtonAfterSeconds(float timeInSeconds) {
    // TODO: issue 9 hides the back button, waits, shows it.
    co_return;
}

void MainMenuManager::UnloadResourceImages(const std::vector<engine::Image*>& temp) {
    // TODO: issue 9 releases the sprite of every set image.
}

void MainMenuManager::EnableMainUiObjects(bool isEnable, bool modifyOnlineScripts, bool ignoreMovingMaze) {
    // TODO: issue 9 switches the top bar, the HUD and the backdrop.
}

engine::Sequence MainMenuManager::DisableLoadingPanel(float times) {
    // TODO: issue 9 waits, then hides the loading screen.
    co_return;
}

void MainMenuManager::CheckDiamondOfferPopup() {
    // TODO: issue 9 opens the diamond offer after ten games.
}

void MainMenuManager::DB20Days() {
    // TODO: issue 9 starts the 20-day daily bonus.
}

void MainMenuManager::DB10Days() {
    // TODO: issue 9 starts the 10-day daily bonus.
}

void MainMenuManager::EquipGiftGun(const std::string& gunName) {
    // TODO: issue 9 equips the gift gun by its category and saves compulsorily.
}

void MainMenuManager::TutorialLevelZero() {
    // TODO: issue 9 starts the first-run menu tutorial's stage zero.
}

void MainMenuManager::TutorialLevelOne() {
    // TODO: issue 9 starts the first-run menu tutorial's stage one.
}

void MainMenuManager::StartTutorialDailyGift() {
    // TODO: issue 9 runs the first-run daily gift step.
}

void MainMenuManager::TutorialLevelUpgradePopupEnable() {
    // TODO: issue 9 runs the first-run level-up step after the tutorial match.
}

void MainMenuManager::InstantiateTutorialWeaponScreen() {
    // TODO: issue 9 creates the first-run weapon tour's button.
}

}  // namespace frontend
