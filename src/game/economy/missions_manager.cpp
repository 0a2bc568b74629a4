/*
 * Keeps the one mission in play, stores and restores it, and moves the player through the
 * missions. Trackers started by MissionTasksInitializer report into ModifyTaskValue, which updates
 * the record and, once the mission is complete, raises the events, queues the popup, sets the
 * stars and saves the result. A mission left unfinished for another is stashed under its own key
 * and taken up again from there. The mission has to be in place before trackers start, as they
 * read their progress from it, and the old trackers must be dropped before a different mission
 * takes over, as they report by task index alone.
 */
#include "game/economy/missions_manager.h"

#include <algorithm>

#include "game/economy/mission_tasks.h"

#include "engine/storage/preferences.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"
#include "game/services/analytics.h"

namespace economy {

engine::Static<engine::Ref<MissionsManager>> MissionsManager::Instance;

namespace {

// The first two names are what stored values are found under, so changing one leaves existing
// saves unread.
constexpr const char* kCurrentMissionKey = "currentMission";
constexpr const char* kNewMissionPref = "isNewMission";
constexpr const char* kCompletePopup = "MissionCompletePopup";

foundation::DataManager* Store() { return foundation::DataManager::Instance.Get().Get(); }

foundation::CompletedMissionsList* Completed() {
    foundation::DataManager* store = Store();
    return store ? &store->Gamedata().CompletedMissions() : nullptr;
}

// Counts as 0 when there is no store, which leaves only mission 1 unlocked besides the one in
// play.
int CompletedCount() {
    foundation::CompletedMissionsList* list = Completed();
    return list ? list->Count() : 0;
}

bool IsInCompleted(int missionId) {
    foundation::CompletedMissionsList* list = Completed();
    return list && list->Contains(missionId);
}

MissionTasksInitializer* Trackers() { return MissionTasksInitializer::Instance(); }

}  // namespace

// The first manager to wake keeps the role; a later one does not replace it.
void MissionsManager::Awake() {
    if (!Instance.Get().Get()) Instance = this;
}

// Replacing the record with a newer one of the same mission keeps the trackers running on their
// own counters. A different mission, or none, drops them. No trackers are started here.
void MissionsManager::CurrentMissionInPlay(std::optional<MissionInPlay> mission) {
    const bool same = mission && currentMissionInPlay && mission->missionId == currentMissionInPlay->missionId;
    if (!same) {
        if (MissionTasksInitializer* trackers = Trackers()) trackers->DeregisterAll();
    }
    currentMissionInPlay = std::move(mission);
}

bool MissionsManager::IsNewMission() const { return engine::Device::Current().Prefs().GetInt(kNewMissionPref, 0) == 1; }

void MissionsManager::IsNewMission(bool value) {
    engine::Device::Current().Prefs().SetInt(kNewMissionPref, value ? 1 : 0);
}

// Until the preference is 1 nothing is loaded, and the mission in play stays empty unless another
// method sets one.
void MissionsManager::Start() {
    if (engine::Device::Current().Prefs().GetInt("Tutorial", 0) == 1) LoadCurrentMission();
}

// Does not drop old trackers itself, so both callers run DeregisterAll first. The record is set
// before the trackers start because they read their counters from it.
void MissionsManager::MakeCurrent(MissionInPlay mission) {
    currentMissionInPlay = std::move(mission);
    if (MissionTasksInitializer* trackers = Trackers()) trackers->InitializeTasksInMenu();
}

void MissionsManager::SaveCurrentMission() {
    foundation::DataManager* store = Store();
    if (!store || !currentMissionInPlay) return;
    store->SaveData(*currentMissionInPlay, kCurrentMissionKey, true);
}

// Forgets the mission in play and every stash, counting on mission ids running from 1 to Count.
// The list of completed missions is not touched.
void MissionsManager::ResetCurrentMissionData() {
    if (foundation::DataManager* store = Store()) {
        store->DeleteData(kCurrentMissionKey, true);
        for (int id = 1; id <= MissionsDataHolder::Instance().Count(); ++id)
            store->DeleteData(MissionStashKey(id), true);
    }
    currentMissionInPlay.reset();
    // The trackers of the forgotten mission would otherwise go on writing into the next one.
    if (MissionTasksInitializer* trackers = Trackers()) trackers->DeregisterAll();
}

// Goes through all missions, not just the one in play, because the round count of a window is
// stored apart from the mission record and would outlive it.
void MissionsManager::DeleteKillInroundsExtraData() {
    foundation::DataManager* store = Store();
    if (!store) return;
    for (const MissionTasksData& mission : MissionsDataHolder::Instance().missionsDataList) {
        for (const MissionTask& task : mission.missionTasks) {
            if (task.missionParam == MissionParamEnum::killInRounds) store->DeleteData(KillsInRoundsKey(task), true);
        }
    }
}

// Takes the mission after the current one, unless that one is already completed. With 10 missions,
// 5 completed and mission 3 in play, candidate 4 is completed, so 6 is loaded. With mission 10 in
// play, candidate 11 is past the end and nothing changes.
void MissionsManager::LoadNextMission() {
    int candidate = currentMissionInPlay ? currentMissionInPlay->missionId + 1 : 1;
    const int total = MissionsDataHolder::Instance().Count();
    if (candidate > total) return;
    const int completed = CompletedCount();
    if (completed >= total) {
        candidate = completed;
    } else if (IsInCompleted(candidate)) {
        // One past the count is the first open mission only as long as missions are completed in
        // order from 1, which IsUnlocked also relies on.
        candidate = completed + 1;
    }
    LoadMissionDataToCurrentMissionOfId(candidate, false);
}

// Moves on only when the refresh itself made the current mission completed, that is, when it is
// missing from the earlier list and present in the current one. A mission found in the earlier
// list stays in play.
void MissionsManager::LoadNextMissionAfterRefresh(const std::vector<foundation::CompletedMission>& before) {
    if (!currentMissionInPlay) {
        foundation::DataManager* store = Store();
        std::optional<MissionInPlay> saved =
            store ? store->LoadStored<MissionInPlay>(kCurrentMissionKey, true) : std::nullopt;
        // With nothing in play and nothing saved, LoadNextMission starts its search from mission
        // 1.
        if (!saved) {
            LoadNextMission();
            return;
        }
        if (MissionTasksInitializer* trackers = Trackers()) trackers->DeregisterAll();
        MakeCurrent(std::move(*saved));
    }
    const int id = currentMissionInPlay->missionId;
    const bool wasCompleted =
        std::find(before.begin(), before.end(), foundation::CompletedMission{id, 0}) != before.end();
    if (!wasCompleted && IsInCompleted(id)) LoadNextMission();
}

bool MissionsManager::IsCurrentMissionCompleted() {
    return currentMissionInPlay && currentMissionInPlay->IsMissionCompleted();
}

// This total decides the stars, so a round counts towards them only if it is added before the
// mission is completed.
void MissionsManager::RoundPlayed() {
    if (currentMissionInPlay) ++currentMissionInPlay->totalRoundsPlayed;
}

void MissionsManager::LoadCurrentMission() {
    foundation::DataManager* store = Store();
    std::optional<MissionInPlay> saved =
        store ? store->LoadStored<MissionInPlay>(kCurrentMissionKey, true) : std::nullopt;
    if (saved) {
        if (MissionTasksInitializer* trackers = Trackers()) trackers->DeregisterAll();
        MakeCurrent(std::move(*saved));
    } else {
        LoadMissionDataToCurrentMissionOfId(1, true);
    }
}

void MissionsManager::LoadFirstMission() { LoadMissionDataToCurrentMissionOfId(1, true); }

// Switching from an unfinished mission 3 to 5 stashes 3 and takes up the stash of 5 if there is
// one. Loading the id already in play stores no stash, so its progress starts again unless an
// earlier stash exists.
void MissionsManager::LoadMissionDataToCurrentMissionOfId(int missionId, bool firstTimeLoad) {
    if (currentMissionInPlay && currentMissionInPlay->missionId != missionId && !currentMissionInPlay->isCompleted &&
        !firstTimeLoad) {
        StoreTempMission(*currentMissionInPlay);
    }
    currentMissionInPlay.reset();
    // Trackers count for one mission only; none of the old ones may report into the new record.
    if (MissionTasksInitializer* trackers = Trackers()) trackers->DeregisterAll();
    std::optional<MissionInPlay> mission;
    if (foundation::DataManager* store = Store()) {
        const std::string key = MissionStashKey(missionId);
        if (store->ExistsData(key, true)) {
            mission = store->LoadStored<MissionInPlay>(key, true);
            // The stash is erased once read, because from here on the record is kept as the
            // current mission and a second copy would go stale.
            store->DeleteData(key, true);
        }
    }
    // Covers both a missing stash and one that could not be read: the mission starts from its
    // definition with no progress.
    if (!mission) mission = LoadMissionDataOfId(missionId, false);
    currentMissionInPlay = std::move(mission);
    SaveCurrentMission();
    // Comes after the record is set and saved, since a tracker for a gun the player already has
    // can report from within this call.
    if (MissionTasksInitializer* trackers = Trackers()) trackers->InitializeTasksInMenu();
}

void MissionsManager::StoreTempMission(const MissionInPlay& mission) {
    if (foundation::DataManager* store = Store()) store->SaveData(mission, MissionStashKey(mission.missionId), true);
}

// The way in for every tracker report. Listeners run in the middle of it and may change the
// mission in play, which is why the id is copied first and the record is checked again after the
// task event.
void MissionsManager::ModifyTaskValue(int index, float value, bool isTaskCompleted) {
    if (!currentMissionInPlay) return;
    currentMissionInPlay->ModifyTaskValue(index, value, isTaskCompleted);
    const int id = currentMissionInPlay->missionId;
    if (isTaskCompleted) OnMissionTaskCompleted(MissionsDataHolder::Instance().GetMissionTask(id, index));
    if (!currentMissionInPlay || !currentMissionInPlay->IsMissionCompleted()) return;
    // Must be asked before SaveCompletedMissions adds the id to the list; this way a replay of a
    // completed mission is not logged again.
    if (!IsInCompleted(id)) services::Analytics::LogEventWithParam("MissionCompleted", "missionNo", id);
    OnMissionCompleted(id);
    if (frontend::MainMenuManager* menu = frontend::MainMenuManager::Instance.Get().Get()) {
        if (frontend::PopupSequencer* queue = menu->popupSequencers.Get()) {
            // The popup is queued at most once, even if it is still waiting from an earlier
            // completion.
            if (std::find(queue->popups.begin(), queue->popups.end(), kCompletePopup) == queue->popups.end())
                queue->popups.emplace_back(kCompletePopup);
        }
    }
    // The stars are set before saving, because SaveCompletedMissions compares and stores them.
    // Listeners of missionCompleted have run by now, so they cannot count on either.
    GiveRewardOnMissionCompleted();
    SaveCompletedMissions();
}

// Looks at the mission in play, then the stash, then the completed list, and returns null if none
// has it. The pointer stays owned by the manager, and the next call for a mission not in play
// resets shownMission_, so it should not be kept.
MissionInPlay* MissionsManager::GetMissionDataOf(int missionId) {
    if (currentMissionInPlay && currentMissionInPlay->missionId == missionId) return &*currentMissionInPlay;
    shownMission_.reset();
    if (foundation::DataManager* store = Store()) {
        shownMission_ = store->LoadStored<MissionInPlay>(MissionStashKey(missionId), true);
    }
    if (!shownMission_ && IsInCompleted(missionId)) shownMission_ = LoadMissionDataOfId(missionId, true);
    return shownMission_ ? &*shownMission_ : nullptr;
}

// An unknown id gives a record with the id and no tasks. A completed mission is rebuilt from its
// definition with each value at its target, as only the stars are kept for it.
MissionInPlay MissionsManager::LoadMissionDataOfId(int missionId, bool isCompleted) {
    MissionInPlay mission;
    mission.missionId = missionId;
    const MissionTasksData* data = MissionsDataHolder::Instance().GetMissionDataOf(missionId);
    if (!data) return mission;
    mission.missionName = data->missionName;
    // Progress entries follow the order of the definition, so one index names the same task in
    // both; the trackers rely on this.
    for (const MissionTask& task : data->missionTasks) {
        MissionTaskInPlay progress;
        progress.param = task.missionParam;
        if (isCompleted) {
            progress.isCompleted = true;
            progress.currentValue = task.value;
        }
        mission.missionTasks.push_back(progress);
    }
    if (isCompleted) {
        mission.isCompleted = true;
        foundation::CompletedMissionsList* list = Completed();
        mission.rewardStar = list ? (*list)[missionId] : 0;
    }
    return mission;
}

// With 4 missions completed, ids up to 5 are open. The mission in play counts as open whatever the
// count says.
bool MissionsManager::IsUnlocked(int missionId) const {
    if (currentMissionInPlay && currentMissionInPlay->missionId == missionId) return true;
    return missionId <= CompletedCount() + 1;
}

float MissionsManager::GetCurrentValueOfParameter(int index) const {
    return GetCurrentValueOfParameter(currentMissionInPlay ? &*currentMissionInPlay : nullptr, index);
}

bool MissionsManager::GetCompleteStatusOfTaskAt(int index) const {
    return GetCompleteStatusOfTaskAt(currentMissionInPlay ? &*currentMissionInPlay : nullptr, index);
}

float MissionsManager::GetCurrentValueOfParameter(const MissionInPlay* mission, int index) {
    return mission ? mission->GetMissionTaskOfIndex(index).currentValue : 0;
}

bool MissionsManager::GetCompleteStatusOfTaskAt(const MissionInPlay* mission, int index) {
    return mission && mission->GetMissionTaskOfIndex(index).isCompleted;
}

bool MissionsManager::IsConditionSatisfied(TaskCompletionRules rule, float currentValue, float targetValue) {
    switch (rule) {
        case TaskCompletionRules::Greater_Or_Equal:
            return currentValue >= targetValue;
        case TaskCompletionRules::Less_Or_Equal:
            return currentValue <= targetValue;
        case TaskCompletionRules::Equal:
            return currentValue == targetValue;
        case TaskCompletionRules::Greaterthan:
            return currentValue > targetValue;
        case TaskCompletionRules::Lessthan:
            return currentValue < targetValue;
    }
    // Reached only by a value outside the five rules, which then counts as satisfied.
    return true;
}

// Fewer rounds earn more stars. With limits of 3 rounds for three stars and 6 for two, 3 rounds
// give 3, 5 give 2 and 7 give 1; one star is the least a completed mission gets.
void MissionsManager::GiveRewardOnMissionCompleted() {
    if (!currentMissionInPlay) return;
    const MissionTasksData* data = MissionsDataHolder::Instance().GetMissionDataOf(currentMissionInPlay->missionId);
    if (!data) return;
    const int rounds = currentMissionInPlay->totalRoundsPlayed;
    if (rounds > data->twoStar.maxRound) {
        currentMissionInPlay->rewardStar = 1;
    } else if (rounds <= data->threeStar.maxRound) {
        currentMissionInPlay->rewardStar = 3;
    } else {
        currentMissionInPlay->rewardStar = 2;
    }
}

// Marks the mission as new at first and takes that back if the list already has it. The flag is
// therefore set even when there is no store to save into.
void MissionsManager::SaveCompletedMissions() {
    if (!currentMissionInPlay) return;
    const int id = currentMissionInPlay->missionId;
    IsNewMission(true);
    foundation::DataManager* store = Store();
    if (!store) return;
    foundation::GameData& data = store->Gamedata();
    foundation::CompletedMissionsList& list = data.CompletedMissions();
    if (list.Contains(id)) {
        IsNewMission(false);
        // The better result is kept in both places: a replay with 1 star against a stored 2 raises
        // the record to 2, and a replay with 3 raises the list to 3.
        if (currentMissionInPlay->rewardStar > list[id]) {
            list.Set(id, currentMissionInPlay->rewardStar);
        } else {
            currentMissionInPlay->rewardStar = list[id];
        }
    } else {
        list.Add(id, currentMissionInPlay->rewardStar);
    }
    data.SaveMissionsDataToServer();
    data.SaveMissionDataToLocal();
    // Runs after the stars are settled, so the saved record carries the same number as the list.
    SaveCurrentMission();
    // A stash left behind would bring back the unfinished state the next time this mission is
    // loaded.
    store->DeleteData(MissionStashKey(id), true);
}

void MissionsManager::OnMissionCompleted(int missionId) { missionCompleted(missionId); }

void MissionsManager::OnMissionTaskCompleted(const MissionTask& task) { missionTaskCompleted(task); }

void MissionTasksInitializer::InitializeTasksInMenu() { InitializeTasks(true); }

void MissionTasksInitializer::InitializeTasksInGame() { InitializeTasks(false); }

// Starts trackers for the unfinished tasks of one side. Calling it again for a new match replaces
// each tracker through Track, and the new one resumes from the recorded progress.
void MissionTasksInitializer::InitializeTasks(bool menuSide) {
    MissionsManager* missions = MissionsManager::Instance.Get().Get();
    if (!missions || !missions->CurrentMissionInPlay()) return;
    const int id = missions->CurrentMissionId();
    const MissionTasksData* definition = MissionsDataHolder::Instance().GetMissionDataOf(id);
    if (!definition) return;
    const std::size_t count = missions->CurrentMissionInPlay()->missionTasks.size();
    // Bounded by both lists, because a saved record may hold a different number of tasks than the
    // current definition.
    for (std::size_t i = 0; i < count && i < definition->missionTasks.size(); ++i) {
        const int index = static_cast<int>(i);
        // A tracker that completes the mission at once may take the mission in play away.
        MissionInPlay* current = missions->CurrentMissionInPlay();
        if (!current || current->missionId != id || current->missionTasks[i].isCompleted) continue;
        const MissionTask& task = definition->missionTasks[i];
        if (IsMenuSideTask(task.missionParam) != menuSide) continue;
        std::shared_ptr<IMissionTasks> tracker = MakeMissionTask(task.missionParam);
        // Can report at once and complete the task; the local shared pointer keeps the tracker
        // alive until then, as the map does not hold it yet.
        tracker->Initialize(index, task.value, task.taskRule, task.requiredGun, task.totalRounds);
        Track(index, std::move(tracker));
    }
}

void MissionTasksInitializer::Track(int index, std::shared_ptr<IMissionTasks> tracker) {
    auto it = missionTasksObjects.find(index);
    if (it != missionTasksObjects.end()) {
        // Stopped explicitly rather than left to the destructor, since a handler that is still
        // running holds the tracker and would delay it.
        if (it->second) it->second->DeregisterMethods();
        it->second = std::move(tracker);
    } else {
        missionTasksObjects.emplace(index, std::move(tracker));
    }
}

// The map is emptied before any tracker is stopped, and the local copy keeps them alive until the
// loop ends. This may be reached from inside a tracker's own report; the running handler then
// holds that tracker until it returns.
void MissionTasksInitializer::DeregisterAll() {
    std::map<int, std::shared_ptr<IMissionTasks>> old;
    old.swap(missionTasksObjects);
    for (auto& [index, tracker] : old) {
        if (tracker) tracker->DeregisterMethods();
    }
}

}  // namespace economy
