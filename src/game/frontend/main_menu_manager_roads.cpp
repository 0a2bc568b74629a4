// The roads out of the menu (online, quick play, LAN, offline, tutorial) and the return to the
// dashboard after a match.

#include "game/frontend/main_menu_manager.h"

namespace frontend {

void MainMenuManager::OnMultiplayerButtonPressed() {
    // TODO: issue 9 takes the online road with the saved region.
}

void MainMenuManager::OnMultiplayerButtonPressAction(int regionCode) {
    // TODO: issue 9 checks version and network, then connects or asks for the login.
}

void MainMenuManager::OnQuickPlayButtonClicked() {
    // TODO: issue 9 marks quick join, chains the quick play and takes the online road.
}

void MainMenuManager::OnlineMultiplayerButtonFader() {
    // TODO: issue 9 sets the back action and opens the online dashboard.
}

void MainMenuManager::CheckRegionCodeInUI(int regionCode, engine::Text& text) {
    // TODO: issue 9 writes the region's name in green or orange.
}

engine::Sequence MainMenuManager::LoadingOnlinePrefab() {
    // TODO: issue 9 waits for the player template.
    co_return;
}

void MainMenuManager::OnLANMultiplayerButtonPressed() {
    // TODO: issue 9 loads "LobbyScene" and opens the LAN dashboard.
}

void MainMenuManager::OfflineCampaignButtonClicked() {
    // TODO: issue 9 loads a random offline maze and sets the leave action.
}

void MainMenuManager::OnTutorialBattleClicked() {
    // TODO: issue 9 loads "TutorialScene".
}

void MainMenuManager::SetGameMode(const std::string& gamemode) {
    // TODO: issue 9 sets the mode on the game-mode manager, the mode screens and the store.
}

void MainMenuManager::LoadSceneForGamePlay(const std::string& sceneName, std::function<void()> actionAfterSceneLoad,
                                           int lodingSNo) {
    // TODO: issue 9 covers the screen and starts LoadSceneAfterPlayerLoads.
}

engine::Sequence MainMenuManager::LoadSceneAfterPlayerLoads(std::string sceneName,
                                                            std::function<void()> actionAfterSceneLoad) {
    // TODO: issue 9 waits for the player template, loads the scene and runs the action.
    co_return;
}

void MainMenuManager::OnSceneUnload(engine::Scene& s) {
    // TODO: issue 9 starts Thamba(2) once.
}

engine::Sequence MainMenuManager::Thamba(float time) {
    // TODO: issue 9 waits, then shows the dashboard and hides the loading screen.
    co_return;
}

void MainMenuManager::Trahimam(bool isNetworkIssue) {
    // TODO: issue 9 runs TrahimamProcess behind a fade.
}

void MainMenuManager::TrahimamProcess(bool isNetworkIssue) {
    // TODO: issue 9 closes every match and lobby screen and shows the dashboard or the mission screen.
}

void MainMenuManager::TutorialCompleted() {
    // TODO: issue 9 arms MainSceneLoaded.
}

void MainMenuManager::MainSceneLoaded(engine::Scene& scene) {
    // TODO: issue 9 hides the loading screen 1 s after "Mainmenu" loads.
}

}  // namespace frontend
