#include "game/economy/missions_manager.h"

namespace economy {

engine::Static<engine::Ref<MissionsManager>> MissionsManager::Instance;

void MissionsManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

bool MissionsManager::IsNewMission() const {
    // TODO: issue 9 reads "isNewMission".
    return false;
}

void MissionsManager::IsNewMission(bool value) {
    // TODO: issue 9 stores 1 or 0 under "isNewMission".
}

void MissionsManager::Start() {
    // TODO: issue 9 loads the mission in play when "Tutorial" is 1.
}

void MissionsManager::LoadCurrentMission() {
    // TODO: issue 9 loads "currentMission", else mission 1.
}

void MissionsManager::LoadFirstMission() {
    // TODO: issue 9 makes mission 1 current.
}

void MissionsManager::LoadMissionDataToCurrentMissionOfId(int missionId, bool firstTimeLoad) {
    // TODO: issue 9 stashes, restores or builds the record and saves it.
}

void MissionsManager::StoreTempMission(const MissionInPlay& mission) {
    // TODO: issue 9 saves the stash.
}

void MissionsManager::ModifyTaskValue(int index, float value, bool isTaskCompleted) {
    // TODO: issue 9 stores the report and completes the mission.
}

MissionInPlay* MissionsManager::GetMissionDataOf(int missionId) {
    // TODO: issue 9 returns the record to show.
    return nullptr;
}

MissionInPlay MissionsManager::LoadMissionDataOfId(int missionId, bool isCompleted) {
    // TODO: issue 9 builds the record from the catalogue.
    return {};
}

bool MissionsManager::IsUnlocked(int missionId) const {
    // TODO: issue 9 allows the mission in play and one past the completed count.
    return false;
}

float MissionsManager::GetCurrentValueOfParameter(int index) const {
    // TODO: issue 9 reads the task value of the mission in play.
    return 0;
}

bool MissionsManager::GetCompleteStatusOfTaskAt(int index) const {
    // TODO: issue 9 reads the task flag of the mission in play.
    return false;
}

float MissionsManager::GetCurrentValueOfParameter(const MissionInPlay* mission, int index) {
    // TODO: issue 9 reads the task value of the record.
    return 0;
}

bool MissionsManager::GetCompleteStatusOfTaskAt(const MissionInPlay* mission, int index) {
    // TODO: issue 9 reads the task flag of the record.
    return false;
}

bool MissionsManager::IsConditionSatisfied(TaskCompletionRules rule, float currentValue, float targetValue) {
    // TODO: issue 9 compares by the rule.
    return false;
}

void MissionsManager::GiveRewardOnMissionCompleted() {
    // TODO: issue 9 works out the stars from the rounds played.
}

void MissionsManager::SaveCompletedMissions() {
    // TODO: issue 9 records the completion and saves it.
}

void MissionsManager::OnMissionCompleted(int missionId) {
    // TODO: issue 9 raises missionCompleted.
}

void MissionsManager::OnMissionTaskCompleted(const MissionTask& task) {
    // TODO: issue 9 raises missionTaskCompleted.
}

void MissionTasksInitializer::InitializeTasksInMenu() {
    // TODO: issue 9 creates the menu-side trackers of the mission in play.
}

}  // namespace economy
