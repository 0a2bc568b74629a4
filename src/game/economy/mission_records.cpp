/*
 * Turns the mission catalogue file into checked records and answers lookups on them, and keeps the
 * small rules for progress records and key names. Instance loads the catalogue on first use and
 * holds it; Parse builds it completely or throws, so a half-read list is never handed out. Both
 * lookups go through MissionTasksData::Equals with a probe that carries only an id or only a name.
 */
#include "game/economy/mission_records.h"

#include <algorithm>

#include "engine/core/json.h"
#include "game/foundation/debug_helper.h"

namespace economy {

engine::Static<std::shared_ptr<MissionsDataHolder>> MissionsDataHolder::instance;

namespace {

template <class E>
E EnumOf(const engine::DataNode& node, int last) {
    // Checked before the cast, so a number outside the enum never becomes an enum value. The limit
    // is the last valid number: 19 accepts 0 to 19 and refuses 20. An enum that gains a value
    // needs its limit raised in TaskOf.
    int value = node.Int();
    if (value < 0 || value > last) node.Fail("not a value from 0 to " + std::to_string(last));
    return static_cast<E>(value);
}

MissionReward RewardOf(const engine::DataNode& node) {
    MissionReward reward;
    // Reward fields may be left out of the file and then count as 0.
    reward.minRound = node.Int("minRound", 0);
    reward.maxRound = node.Int("maxRound", 0);
    reward.cashReward = node.Int("cashReward", 0);
    reward.goldReward = node.Int("goldReward", 0);
    reward.diamondReward = node.Int("diamondReward", 0);
    return reward;
}

MissionTask TaskOf(const engine::DataNode& node) {
    MissionTask task;
    task.missionParam = EnumOf<MissionParamEnum>(node["missionParam"], 19);
    task.taskRule = EnumOf<TaskCompletionRules>(node["taskRule"], 4);
    task.value = node.Float("value");
    // Only the weapon and the round window have defaults, as not every kind of task uses them; the
    // other fields must be present.
    task.requiredGun = node.String("requiredGun", "");
    task.totalRounds = node.Int("totalRounds", 0);
    task.description = EnumOf<DescriptionEnum>(node["description"], 14);
    return task;
}

std::shared_ptr<engine::Asset> LoadShippedCatalogue() {
    try {
        return MissionsDataHolder::Parse(engine::DataNode::Load(MissionsDataHolder::kFile));
    } catch (const engine::DataError& e) {
        foundation::DebugHelper::LogError(std::string("The mission catalogue is refused: ") + e.what());
        return nullptr;
    }
}

}  // namespace

bool MissionTasksData::Equals(const MissionTasksData* other) const {
    if (!other) return false;
    // A probe's name that matches no entry falls back to its id, which a name probe leaves at 0.
    if (!other->missionName.empty() && other->missionName == missionName) return true;
    return other->missionId == missionId;
}

MissionsDataHolder& MissionsDataHolder::Instance() {
    // A reference to the static, so the assignments below last. The empty fallback is held too,
    // which means a failed load is not tried again on later calls.
    std::shared_ptr<MissionsDataHolder>& held = instance;
    if (!held) {
        engine::Resources& assets = engine::Device::Current().Assets();
        if (!assets.Exists(kResourcePath)) assets.Register(kResourcePath, LoadShippedCatalogue);
        held = assets.Load<MissionsDataHolder>(kResourcePath);
        if (!held) held = std::make_shared<MissionsDataHolder>();
    }
    return *held;
}

std::shared_ptr<MissionsDataHolder> MissionsDataHolder::Parse(const engine::DataNode& root) {
    auto holder = std::make_shared<MissionsDataHolder>();
    int expected = 1;
    for (const engine::DataNode& node : root["missions"].Items()) {
        MissionTasksData data;
        data.missionName = node.String("missionName");
        engine::DataNode id = node["missionId"];
        data.missionId = id.Int();
        // Ids 1, 2, 4 fail at the third entry, where 3 is expected. This also refuses duplicates
        // and a changed order, and MissionPopup relies on it when it takes id - 1 as a button
        // index.
        if (data.missionId != expected) id.Fail("ids run from 1 without gaps; expected " + std::to_string(expected));
        ++expected;
        for (const engine::DataNode& task : node["missionTasks"].Items()) data.missionTasks.push_back(TaskOf(task));
        data.oneStar = RewardOf(node["oneStar"]);
        data.twoStar = RewardOf(node["twoStar"]);
        data.threeStar = RewardOf(node["threeStar"]);
        data.retryReward = RewardOf(node["retryReward"]);
        holder->missionsDataList.push_back(std::move(data));
    }
    return holder;
}

const MissionTasksData* MissionsDataHolder::GetMissionDataOf(int missionId) const {
    MissionTasksData probe;
    probe.missionId = missionId;
    auto it = std::find_if(missionsDataList.begin(), missionsDataList.end(),
                           [&](const MissionTasksData& d) { return d.Equals(&probe); });
    // Points into missionsDataList, so the result holds only while that list is not changed.
    return it == missionsDataList.end() ? nullptr : &*it;
}

const MissionTasksData* MissionsDataHolder::GetMissionDataOf(const std::string& missionName) const {
    MissionTasksData probe;
    probe.missionName = missionName;
    auto it = std::find_if(missionsDataList.begin(), missionsDataList.end(),
                           [&](const MissionTasksData& d) { return d.Equals(&probe); });
    return it == missionsDataList.end() ? nullptr : &*it;
}

MissionTask MissionsDataHolder::GetMissionTask(int missionId, int index) const {
    const MissionTasksData* data = GetMissionDataOf(missionId);
    if (!data || index < 0 || index >= static_cast<int>(data->missionTasks.size())) return {};
    return data->missionTasks[static_cast<std::size_t>(index)];
}

bool MissionInPlay::IsMissionCompleted() {
    // One open task is enough for false, and isCompleted is then left as it was. With no tasks at
    // all nothing is open, so the answer is true.
    for (const MissionTaskInPlay& task : missionTasks) {
        if (!task.isCompleted) return false;
    }
    isCompleted = true;
    return true;
}

MissionTaskInPlay MissionInPlay::GetMissionTaskOfIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(missionTasks.size())) return {};
    return missionTasks[static_cast<std::size_t>(index)];
}

void MissionInPlay::ModifyTaskValue(int index, float value, bool isTaskCompleted) {
    if (index < 0 || index >= static_cast<int>(missionTasks.size())) return;
    MissionTaskInPlay& task = missionTasks[static_cast<std::size_t>(index)];
    // Stores what the caller decided; the value is not compared with the target here, and the
    // mission's own isCompleted changes only through IsMissionCompleted.
    task.currentValue = value;
    task.isCompleted = isTaskCompleted;
}

std::string MissionStashKey(int missionId) { return "mission" + std::to_string(missionId); }

std::string KillsInRoundsKey(const MissionTask& task) {
    // The float target loses any fraction, so 4.0 kills in 2 rounds gives "4killsin2". No mission
    // id is part of the key, so tasks with the same two numbers share it.
    return KillsInRoundsKey(static_cast<int>(task.value), task.totalRounds);
}

std::string KillsInRoundsKey(int requiredKills, int windowRounds) {
    return std::to_string(requiredKills) + "killsin" + std::to_string(windowRounds);
}

std::string TaskKindName(MissionParamEnum kind) {
    // Indexed by the enum's number, so the order must match MissionParamEnum: 9 is "useGrenade". A
    // new kind needs an entry here and a higher bound below.
    static const char* const names[] = {
        "killWithGun", "killInRounds", "killInRow",  "killInRowWithGun", "killWithBat", "killWithKnife",  "useMedkit",
        "useKnife",    "useRemoteC4",  "useGrenade", "usePulsePistol",   "rentCrate",   "claimFreeCrate", "victory",
        "headshots",   "gainExp",      "totalKill",  "gunRent",          "gunUnlock",   "gunUpgrade"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i < 20 ? names[i] : std::string();
}

}  // namespace economy
