#pragma once
// The mission data every mission screen and tracker shares: the read-only catalogue of missions
// and their tasks and rewards, and the progress records of the mission in play and its tasks.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/resources.h"

namespace engine {
class DataNode;
}

namespace economy {

/// The kind of a task; the target counts kills, uses, wins, experience or a level.
enum class MissionParamEnum {
    killWithGun = 0,
    killInRounds = 1,
    killInRow = 2,
    killInRowWithGun = 3,
    killWithBat = 4,
    killWithKnife = 5,
    useMedkit = 6,
    useKnife = 7,
    useRemoteC4 = 8,
    useGrenade = 9,
    usePulsePistol = 10,
    rentCrate = 11,
    claimFreeCrate = 12,
    victory = 13,
    headshots = 14,
    gainExp = 15,
    totalKill = 16,
    gunRent = 17,
    gunUnlock = 18,
    gunUpgrade = 19,
};

/// How a task's value is held against its target.
enum class TaskCompletionRules { Greater_Or_Equal = 0, Less_Or_Equal = 1, Equal = 2, Greaterthan = 3, Lessthan = 4 };

/// The translation term of a task's text.
enum class DescriptionEnum {
    killWithGun = 0,
    killInRowWithGun = 1,
    killInRow = 2,
    killInRounds = 3,
    useXNonLauncher = 4,
    useNonLauncher = 5,
    victory = 6,
    headshots = 7,
    gainXp = 8,
    totalKill = 9,
    gunUpgrade = 10,
    gunUnlock = 11,
    gunRent = 12,
    rentCrate = 13,
    claimFreeCrate = 14,
};

/// One task of a mission as designed.
struct MissionTask {
    MissionParamEnum missionParam = MissionParamEnum::killWithGun;
    TaskCompletionRules taskRule = TaskCompletionRules::Greater_Or_Equal;
    float value = 0;          ///< the target
    std::string requiredGun;  ///< the weapon of the gun and weapon kinds
    int totalRounds = 0;      ///< the window of a kill-in-rounds task
    DescriptionEnum description = DescriptionEnum::killWithGun;
};

/// One reward tier of a mission.
struct MissionReward {
    int minRound = 0;
    int maxRound = 0;
    int cashReward = 0;
    int goldReward = 0;
    int diamondReward = 0;
};

/// One mission of the catalogue; equal when the probe's name is set and the same, else by id.
struct MissionTasksData {
    std::string missionName;
    int missionId = 0;
    std::vector<MissionTask> missionTasks;
    MissionReward oneStar;
    MissionReward twoStar;
    MissionReward threeStar;
    MissionReward retryReward;

    bool Equals(const MissionTasksData* other) const;
};

/// The mission catalogue, loaded once from the resource "MissionsDataHolder"; ids run 1 to N.
class MissionsDataHolder : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "MissionsDataHolder";
    static constexpr const char* kFile = "missions.json";

    std::vector<MissionTasksData> missionsDataList;

    /// The catalogue; an empty one when the resource is missing or of another type. Unless
    /// something else registered the resource, it is read from missions.json (a refused file is
    /// logged and leaves the catalogue empty).
    static MissionsDataHolder& Instance();
    /// Reads a catalogue file. Throws engine::DataError naming the file and field when a field is
    /// missing or of the wrong kind, a kind, rule or term is out of range, or the ids do not run
    /// 1 to N in list order.
    static std::shared_ptr<MissionsDataHolder> Parse(const engine::DataNode& root);
    /// The number of missions.
    int Count() const { return static_cast<int>(missionsDataList.size()); }
    /// The entry, or null.
    const MissionTasksData* GetMissionDataOf(int missionId) const;
    const MissionTasksData* GetMissionDataOf(const std::string& missionName) const;
    /// That task, or an all-zero task when the mission or index is missing.
    MissionTask GetMissionTask(int missionId, int index) const;

private:
    static engine::Static<std::shared_ptr<MissionsDataHolder>> instance;
};

/// The preference key of a mission's stash: "mission" + id.
std::string MissionStashKey(int missionId);
/// The preference key of a kills-within-rounds window counter: 5 kills in 3 rounds is "5killsin3".
std::string KillsInRoundsKey(const MissionTask& task);
std::string KillsInRoundsKey(int requiredKills, int windowRounds);
/// The name of a task kind, as the mission atlas names its icon ("killWithGun").
std::string TaskKindName(MissionParamEnum kind);

/// Progress of one task.
struct MissionTaskInPlay {
    MissionParamEnum param = MissionParamEnum::killWithGun;
    bool isCompleted = false;
    float currentValue = 0;
};

/// Progress of one mission, one task record per catalogue task in the same order.
struct MissionInPlay {
    int missionId = 1;
    std::string missionName = "Mission1";
    std::vector<MissionTaskInPlay> missionTasks;
    bool isCompleted = false;
    int totalRoundsPlayed = 0;  ///< rounds ended while current; drives the stars
    int rewardStar = 0;         ///< 1 to 3 once completed

    /// True when every task is done; also sets isCompleted.
    bool IsMissionCompleted();
    /// The task's progress, or an all-zero record past the end.
    MissionTaskInPlay GetMissionTaskOfIndex(int index) const;
    /// Replaces the task's value and done flag; nothing past the end.
    void ModifyTaskValue(int index, float value, bool isTaskCompleted);
};

}  // namespace economy
