#include "game/economy/mission_records.h"

namespace economy {

bool MissionTasksData::Equals(const MissionTasksData* other) const {
    // TODO: issue 9 compares by the probe's name, else by id.
    return false;
}

MissionsDataHolder& MissionsDataHolder::Instance() {
    // TODO: issue 9 loads the resource "MissionsDataHolder"; until then the catalogue is empty.
    static MissionsDataHolder empty;
    return empty;
}

const MissionTasksData* MissionsDataHolder::GetMissionDataOf(int missionId) const {
    // TODO: issue 9 finds the entry by id.
    return nullptr;
}

const MissionTasksData* MissionsDataHolder::GetMissionDataOf(const std::string& missionName) const {
    // TODO: issue 9 finds the entry by name.
    return nullptr;
}

MissionTask MissionsDataHolder::GetMissionTask(int missionId, int index) const {
    // TODO: issue 9 returns the task definition.
    return {};
}

bool MissionInPlay::IsMissionCompleted() {
    // TODO: issue 9 tests every task and sets isCompleted.
    return false;
}

MissionTaskInPlay MissionInPlay::GetMissionTaskOfIndex(int index) const {
    // TODO: issue 9 returns the task's progress.
    return {};
}

void MissionInPlay::ModifyTaskValue(int index, float value, bool isTaskCompleted) {
    // TODO: issue 9 replaces the task's value and done flag.
}

}  // namespace economy
