#include "game/economy/mission_screen.h"

namespace economy {

void MissionScrollView::OnEnable() {
    // TODO: issue 9 centres the mission in play and enables the list.
}

void MissionScrollView::OnDisable() {
    // TODO: issue 9 disables the list and forgets the focal element.
}

void MissionScrollView::Update() {
    // TODO: issue 9 grows the centred button and shows its mission.
}

void MissionScrollView::ZoomIn(engine::SceneObject& object) {
    // TODO: issue 9 scales the button to BoxSize.
}

void MissionScrollView::ZoomOut(engine::SceneObject& object) {
    // TODO: issue 9 scales the button back to 1.
}

void MissionButtonManager::OnEnable() {
    // TODO: issue 9 runs SetUI 0.1 s later.
}

void MissionButtonManager::SetUI() {
    // TODO: issue 9 shows the lock or the stars.
}

void MissionTaskPrefab::SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue,
                                  bool isComp) {
    // TODO: issue 9 fills a counting row.
}

void MissionTaskPrefab::SetGunTaskUI(const std::string& desc, const std::string& taskicon, const std::string& gName,
                                     bool isComp, bool isClaimBtn, bool isFree, const std::string& btnText) {
    // TODO: issue 9 fills an action row.
}

void MissionTaskPrefab::TaskTextSet() {
    // TODO: issue 9 translates the gun button's label.
}

void MissionTaskPrefab::OnGunButtonClicked() {
    // TODO: issue 9 opens the weapon screen on the row's gun.
}

void MissionTaskPrefab::OnClaimCrateButton() {
    // TODO: issue 9 claims the free crate or rents one, then hides the button.
}

void MissionPanelUI::OnEnable() {
    // TODO: issue 9 loads the atlas and writes the consumable counters.
}

void MissionPanelUI::OnDisable() {
    // TODO: issue 9 releases the atlas and clears the rows.
}

void MissionPanelUI::EnableInUi() {
    // TODO: issue 9 shows the screen, sets its back action and lets the popup queue go on.
}

void MissionPanelUI::DisableInUi() {
    // TODO: issue 9 hides the screen and the game-mode chooser.
}

void MissionPanelUI::LoadMissionTasks(int missionId) {
    // TODO: issue 9 shows one mission.
}

void MissionPanelUI::FillScrollRectData(int missionId, const MissionTasksData& missionTasksData,
                                        engine::Transform& parent) {
    // TODO: issue 9 builds the task rows.
}

std::string MissionPanelUI::GetTranslatedDescriptionOfTask(const MissionTask& task) {
    // TODO: issue 9 translates the task's term with its parameters.
    return {};
}

std::string MissionPanelUI::GetExtraStringForMissionTask(const MissionTask& task) {
    // TODO: issue 9 gives the upgrade ordinal.
    return {};
}

void MissionPanelUI::MissionTextSet() {
    // TODO: issue 9 writes the title.
}

void MissionPanelUI::SetMissionButtonCenter(int missionId) {
    // TODO: issue 9 centres that mission's button.
}

void MissionPanelUI::ButtonManager(bool scroll, bool replay, bool resume, bool locked) {
    // TODO: issue 9 shows the list, replay, resume and lock.
}

void MissionPanelUI::SetMaxRewardsUi(const MissionTasksData& data) {
    // TODO: issue 9 shows the three-star rewards.
}

void MissionPanelUI::SetRetryRewardsUi(const MissionTasksData& data) {
    // TODO: issue 9 shows the retry rewards.
}

void MissionPanelUI::DispawnTaskBox() {
    // TODO: issue 9 returns the rows to the pool "inGame".
}

void MissionPanelUI::OnReplayButtonClick() {
    // TODO: issue 9 makes the shown mission current again.
}

void MissionPanelUI::OnResumeButtonClicked() {
    // TODO: issue 9 resumes the shown mission.
}

void MissionPanelUI::MotuButtonMission(MissionButtonManager& button) {
    // TODO: issue 9 shows that button's mission.
}

void MissionPanelUI::OnMultiplayerButtonPressed() {
    // TODO: issue 9 takes the online road from the mission screen.
}

void MissionPanelUI::OnLANMultiplayerButtonPressed() {
    // TODO: issue 9 takes the LAN road from the mission screen.
}

void MissionPanelUI::OnQuickPlayButtonClicked() {
    // TODO: issue 9 shows the game-mode chooser.
}

void MissionPanelUI::OnDeathMatchButtonClicked() {
    // TODO: issue 9 takes the quick-play road from the mission screen.
}

void MissionPanelUI::OnOfflineButtonClicked() {
    // TODO: issue 9 takes the offline road from the mission screen.
}

void MissionPanelUI::OnWeaponButtonPressed() {
    // TODO: issue 9 opens the weapon screen with a way back here.
}

void MissionPanelUI::On2XClaimButtonPressed() {
    // TODO: issue 9 opens the double-reward panel with a way back here.
}

void MissionPanelUI::FragGrenadeIncrease() {
    // TODO: issue 9 buys grenades into counter 0.
}

void MissionPanelUI::RemoterIncrease() {
    // TODO: issue 9 buys remote charges into counter 1.
}

void MissionPanelUI::MediKitIncrease() {
    // TODO: issue 9 buys med kits into counter 2.
}

void MissionInGameplay::SetTaskUI(const std::string& desc, const std::string& taskicon, float sMax, float sValue,
                                  bool isComp, bool isRankShow) {
    // TODO: issue 9 fills the in-match row.
}

void MissionInScoreboard::SetTaskUI(const std::string& desc, const std::string& taskicon, bool isComp) {
    // TODO: issue 9 fills the scoreboard row.
}

}  // namespace economy
