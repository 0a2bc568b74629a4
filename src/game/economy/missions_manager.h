#pragma once
// MissionsManager: the mission in play, its progress as the trackers report it, completion with
// stars, moving between missions with stashes of unfinished ones, and the answers the mission
// screen and the HUD ask for. MissionTasksInitializer creates the trackers of the mission in play.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "game/economy/mission_records.h"
#include "game/foundation/containers.h"
#include "game/foundation/singleton.h"

namespace economy {

class MissionsManager : public engine::Behaviour {
public:
    static engine::Static<engine::Ref<MissionsManager>> Instance;

    std::optional<MissionInPlay> currentMissionInPlay;
    /// Raised with the id when the mission in play becomes complete.
    engine::Event<void(int)> missionCompleted;
    /// Raised with the definition each time a task of the mission in play is done.
    engine::Event<void(const MissionTask&)> missionTaskCompleted;

    /// The mission in play, or null.
    MissionInPlay* CurrentMissionInPlay() { return currentMissionInPlay ? &*currentMissionInPlay : nullptr; }
    /// Another mission (or none) in play stops the trackers of the one before.
    void CurrentMissionInPlay(std::optional<MissionInPlay> mission);
    /// The id of the mission in play (one must be in play).
    int CurrentMissionId() const { return currentMissionInPlay->missionId; }
    /// "isNewMission": true only when it holds 1.
    bool IsNewMission() const;
    void IsNewMission(bool value);

    /// Takes Instance when none is alive.
    void Awake() override;
    /// Loads the mission in play once the menu tutorial is done.
    void Start() override;

    /// Saves the mission in play under "currentMission" (preferences); nothing when none is in play.
    void SaveCurrentMission();
    /// Deletes "currentMission" and the stored mission records, forgets the mission in play and
    /// stops its trackers.
    void ResetCurrentMissionData();
    /// Deletes the saved round counters of every kill-in-rounds task.
    void DeleteKillInroundsExtraData();
    /// Makes the next unfinished mission current.
    void LoadNextMission();
    /// After the completed list was refilled from the cloud dataset (`before` is the list as it
    /// was): loads the saved mission in play first when none is current, and moves on only when
    /// there is no saved one or the refill newly completed the mission in play.
    void LoadNextMissionAfterRefresh(const std::vector<foundation::CompletedMission>& before);
    /// Whether every task of the mission in play is done.
    bool IsCurrentMissionCompleted();
    /// Counts one more round played for the mission in play.
    void RoundPlayed();

    /// The saved mission in play, else mission 1.
    void LoadCurrentMission();
    void LoadFirstMission();
    /// Makes a mission current, stashing an unfinished one it replaces.
    void LoadMissionDataToCurrentMissionOfId(int missionId, bool firstTimeLoad);
    /// Saves the record under "mission" + its id.
    void StoreTempMission(const MissionInPlay& mission);
    /// The trackers' report of a task's value and done flag.
    void ModifyTaskValue(int index, float value, bool isTaskCompleted);
    /// The mission in play itself, a stash, a completed display record, or none.
    MissionInPlay* GetMissionDataOf(int missionId);
    /// A fresh record; with `isCompleted` every task done at its target.
    MissionInPlay LoadMissionDataOfId(int missionId, bool isCompleted);
    bool IsUnlocked(int missionId) const;
    float GetCurrentValueOfParameter(int index) const;
    bool GetCompleteStatusOfTaskAt(int index) const;
    static float GetCurrentValueOfParameter(const MissionInPlay* mission, int index);
    static bool GetCompleteStatusOfTaskAt(const MissionInPlay* mission, int index);
    static bool IsConditionSatisfied(TaskCompletionRules rule, float currentValue, float targetValue);
    void GiveRewardOnMissionCompleted();
    void SaveCompletedMissions();
    void OnMissionCompleted(int missionId);
    void OnMissionTaskCompleted(const MissionTask& task);

private:
    /// Makes the record current and creates its menu-side trackers.
    void MakeCurrent(MissionInPlay mission);
    /// Holds the saved record of another mission while it is returned.
    std::optional<MissionInPlay> shownMission_;
};

/// One task tracker (mission_tasks.h): follows the events of its task kind and reports progress.
class IMissionTasks {
public:
    virtual ~IMissionTasks() = default;
    /// The index of the tracked task in the mission's task list.
    virtual int TaskIndex() const = 0;
    virtual void TaskIndex(int index) = 0;
    /// Takes the catalogue task's target, rule, weapon and window, then registers (or, for a task
    /// already satisfied, reports it done at once).
    virtual void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                            int inRounds) = 0;
    virtual void RegisterMethods() = 0;
    /// Stops following events.
    virtual void DeregisterMethods() = 0;
};

/// Creates the trackers of the unfinished tasks of the mission in play.
class MissionTasksInitializer : public foundation::Singleton<MissionTasksInitializer> {
public:
    std::map<int, std::shared_ptr<IMissionTasks>> missionTasksObjects;

    /// The match-side trackers (kills, uses, wins, experience); called once the local player is set.
    void InitializeTasksInGame();
    /// The menu-side trackers (crates and weapons).
    void InitializeTasksInMenu();
    /// Puts the tracker at the index, deregistering the one it replaces.
    void Track(int index, std::shared_ptr<IMissionTasks> tracker);
    /// Deregisters and drops every tracker: the mission they count for is no longer in play.
    void DeregisterAll();

private:
    /// Creates the trackers of one side for the unfinished tasks of the mission in play.
    void InitializeTasks(bool menuSide);
};

}  // namespace economy
