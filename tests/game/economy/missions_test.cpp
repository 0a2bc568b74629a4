/*
 * Runs the mission catalogue, the progress record and MissionsManager against a small catalogue
 * built in memory and a Phone whose profile lives in a temporary folder. The plain tests check
 * records, parsing and completion rules on their own, while the fixture tests drive a manager as
 * play would: load a mission, report task values and rounds, then look at the record in play, the
 * stored keys and the list of completed missions. Leaving a mission stores it under its own key,
 * and returning to it takes it from there. The catalogue is registered before the manager is
 * created, and the tests then share that manager and the phone's data.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/json.h"
#include "engine/storage/preferences.h"
#include "engine/storage/temp_folder.h"
#include "game/economy/missions_manager.h"
#include "game/foundation/game_data.h"
#include "game/foundation/progress_phone.h"
#include "game/frontend/main_menu_manager.h"
#include "game/frontend/message_popups.h"

namespace missions_test {

using namespace economy;
using progresstest::Phone;

namespace {

// Builds a task from the fields these tests care about. The gun, the rule and the description keep
// their defaults, and `rounds` matters for the kinds that count within a window of rounds.
MissionTask Task(MissionParamEnum kind, float value, int rounds = 0) {
    MissionTask task;
    task.missionParam = kind;
    task.value = value;
    task.totalRounds = rounds;
    return task;
}

/// A catalogue of `count` missions, each with two tasks (the first of mission 2 counts kills
/// within rounds), two-star rounds up to 5 and three-star rounds up to 2.
std::shared_ptr<MissionsDataHolder> Catalogue(int count) {
    auto holder = std::make_shared<MissionsDataHolder>();
    // Ids run from 1 without gaps, matching the position in the list plus one. Tests that speak of
    // "the last mission" rely on the highest id being `count`.
    for (int id = 1; id <= count; ++id) {
        MissionTasksData data;
        data.missionId = id;
        data.missionName = "Mission" + std::to_string(id);
        data.missionTasks = {
            id == 2 ? Task(MissionParamEnum::killInRounds, 5, 3) : Task(MissionParamEnum::totalKill, 3),
            Task(MissionParamEnum::victory, 1)};
        data.twoStar.maxRound = 5;
        data.threeStar.maxRound = 2;
        holder->missionsDataList.push_back(data);
    }
    return holder;
}

// Stands in for a real task tracker and counts how often it is told to stop. Everything else does
// nothing, so a change in `deregistered` can come from nowhere but a DeregisterMethods call.
class RecordingTracker : public IMissionTasks {
public:
    int TaskIndex() const override { return 0; }
    void TaskIndex(int) override {}
    void Initialize(int, float, TaskCompletionRules, const std::string&, int) override {}
    void RegisterMethods() override {}
    void DeregisterMethods() override { ++deregistered; }
    int deregistered = 0;
};

// Gives each test a fresh phone, catalogue and manager. No mission is loaded here, so
// CurrentMissionInPlay() stays null until a test loads one or refreshes the database.
class Missions : public testing::Test {
protected:
    Missions() {
        auto catalogue = Catalogue(5);
        // The factory captures the shared pointer by value, which keeps the catalogue alive after
        // the constructor returns and hands out the same five missions on every request.
        phone.device.Assets().Register(MissionsDataHolder::kResourcePath, [catalogue] { return catalogue; });
        manager = &engine::SceneObject::Create("Missions").AddComponent<MissionsManager>();
    }

    // Returns the phone's own list by reference, so what a test adds or clears here is what the
    // manager sees.
    foundation::CompletedMissionsList& Completed() { return phone.Data().CompletedMissions(); }
    /// Reports every task of the mission in play done.
    void CompleteCurrent() {
        // The values 3 and 1 reach the targets of the usual two tasks, but the `true` is what
        // marks them done: mission 2 asks for 5 kills and still completes with 3 reported.
        manager->ModifyTaskValue(0, 3, true);
        manager->ModifyTaskValue(1, 1, true);
    }
    bool Stored(const std::string& key) { return phone.owner->ExistsData(key, true); }

    // Must be declared before `phone`, whose initialiser reads the path. Members are destroyed in
    // reverse order, so the phone is also gone before its folder.
    TempFolder profile;
    Phone phone{profile.Path()};
    MissionsManager* manager = nullptr;
};

}  // namespace

TEST(MissionRecords, EdgesOfTheCatalogueAndTheProgressRecord) {
    MissionsDataHolder empty;
    EXPECT_EQ(empty.GetMissionDataOf(1), nullptr);
    EXPECT_EQ(empty.GetMissionDataOf("Mission1"), nullptr);

    auto catalogue = Catalogue(2);
    EXPECT_EQ(catalogue->GetMissionDataOf("Mission2")->missionId, 2);
    EXPECT_EQ(catalogue->GetMissionDataOf("Nobody"), nullptr);
    // A default entry has id 0. Adding it turns the lookup of an unknown name from null into this
    // entry, so a null result depends on the catalogue holding no id 0.
    MissionTasksData zero;
    zero.missionName = "Zero";
    catalogue->missionsDataList.push_back(zero);
    ASSERT_NE(catalogue->GetMissionDataOf("Nobody"), nullptr) << "an unknown name falls back to id 0";
    EXPECT_EQ(catalogue->GetMissionDataOf("Nobody")->missionName, "Zero");
    // Mission 1 has tasks 0 and 1, so index 2 is one past the end. The result is a default task
    // instead of an out-of-range read, and callers cannot tell it from a real task by a null
    // check.
    MissionTask past = catalogue->GetMissionTask(1, 2);
    EXPECT_EQ(past.missionParam, MissionParamEnum::killWithGun);
    EXPECT_EQ(past.value, 0);
    EXPECT_TRUE(past.requiredGun.empty());

    MissionInPlay record;
    EXPECT_EQ(record.missionId, 1);
    EXPECT_EQ(record.missionName, "Mission1");
    EXPECT_TRUE(record.IsMissionCompleted()) << "no tasks: complete";
    record = {};
    // The fields of an entry are kind, done flag and current value, so the first task starts at 1
    // and not done.
    record.missionTasks = {{MissionParamEnum::totalKill, false, 1}, {MissionParamEnum::victory, true, 1}};
    // Index 2 does not exist in a record of two tasks. The write must be dropped, leaving task 0
    // at 1 and the record incomplete.
    record.ModifyTaskValue(2, 9, true);
    EXPECT_EQ(record.GetMissionTaskOfIndex(0).currentValue, 1);
    EXPECT_FALSE(record.IsMissionCompleted());
    EXPECT_FALSE(record.isCompleted);
    record.ModifyTaskValue(0, 3, true);
    EXPECT_EQ(record.GetMissionTaskOfIndex(0).param, MissionParamEnum::totalKill) << "the kind stays";
    EXPECT_TRUE(record.IsMissionCompleted());
    EXPECT_TRUE(record.isCompleted);

    // The key joins the task's target and its number of rounds: value 5 and totalRounds 3 give
    // "5killsin3". The float target has to print without decimals, or counters stored under this
    // key would not be found.
    EXPECT_EQ(KillsInRoundsKey(Task(MissionParamEnum::killInRounds, 5, 3)), "5killsin3");
    EXPECT_EQ(MissionStashKey(3), "mission3");
}

TEST(MissionRecords, TheShippedCatalogueIsReadAndABrokenOneRefused) {
    engine::Device device;
    engine::DeviceScope scope(device);
    auto parsed = MissionsDataHolder::Parse(engine::DataNode::FromText(
        R"({"missions":[{"missionName":"A","missionId":1,"missionTasks":[{"missionParam":19,"taskRule":0,"value":1,
            "requiredGun":"P26","description":10}],"oneStar":{},"twoStar":{"maxRound":5},"threeStar":{"maxRound":2},
            "retryReward":{"cashReward":50}}]})",
        "missions.json"));
    // Kinds are stored as numbers. Here 19 is accepted and maps to gunUpgrade, while the last case
    // below uses 20, one past it, and must throw.
    ASSERT_EQ(parsed->Count(), 1);
    EXPECT_EQ(parsed->missionsDataList[0].missionTasks[0].missionParam, MissionParamEnum::gunUpgrade);
    EXPECT_EQ(parsed->missionsDataList[0].retryReward.cashReward, 50);
    EXPECT_THROW(MissionsDataHolder::Parse(engine::DataNode::FromText(
                     R"({"missions":[{"missionName":"A","missionId":2,"missionTasks":[],"oneStar":{},"twoStar":{},
                         "threeStar":{},"retryReward":{}}]})",
                     "missions.json")),
                 engine::DataError)
        << "ids start at 1";
    EXPECT_THROW(MissionsDataHolder::Parse(engine::DataNode::FromText(
                     R"({"missions":[{"missionName":"A","missionId":1,"missionTasks":[{"missionParam":20,"taskRule":0,
                         "value":1,"description":0}],"oneStar":{},"twoStar":{},"threeStar":{},"retryReward":{}}]})",
                     "missions.json")),
                 engine::DataError)
        << "there are twenty kinds";
}

TEST(MissionRules, EachRuleComparesAndAnUnknownOneIsSatisfied) {
    // The cases sit on and next to the limit, where the rules differ: with 3 against 3
    // Greater_Or_Equal holds and Greaterthan does not. The last row casts 9, which is no named
    // rule, and must hold even for 0 against 3.
    struct Case {
        TaskCompletionRules rule;
        float current, target;
        bool satisfied;
    } cases[] = {
        {TaskCompletionRules::Greater_Or_Equal, 3, 3, true},
        {TaskCompletionRules::Greater_Or_Equal, 2, 3, false},
        {TaskCompletionRules::Less_Or_Equal, 3, 3, true},
        {TaskCompletionRules::Less_Or_Equal, 4, 3, false},
        {TaskCompletionRules::Equal, 3, 3, true},
        {TaskCompletionRules::Equal, 2, 3, false},
        {TaskCompletionRules::Greaterthan, 3, 3, false},
        {TaskCompletionRules::Lessthan, 2, 3, true},
        {static_cast<TaskCompletionRules>(9), 0, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionsManager::IsConditionSatisfied(c.rule, c.current, c.target), c.satisfied)
            << static_cast<int>(c.rule) << " " << c.current << " " << c.target;
    }
}

TEST_F(Missions, AFirstLoadMakesMissionOneCurrentAndSavesIt) {
    manager->LoadCurrentMission();
    ASSERT_NE(manager->CurrentMissionInPlay(), nullptr);
    EXPECT_EQ(manager->CurrentMissionId(), 1);
    EXPECT_EQ(manager->CurrentMissionInPlay()->missionTasks.size(), 2u);
    EXPECT_EQ(manager->CurrentMissionInPlay()->missionTasks[1].param, MissionParamEnum::victory);
    EXPECT_TRUE(Stored("currentMission"));

    // The `false` reports progress without finishing the task, so the mission stays in play with a
    // value of 2 to be saved.
    manager->ModifyTaskValue(0, 2, false);
    manager->RoundPlayed();
    manager->SaveCurrentMission();
    // A second manager on the same phone plays the part of the next run. The value 2 and the one
    // round must reach it through storage, not through the first manager's fields.
    MissionsManager& again = engine::SceneObject::Create("Again").AddComponent<MissionsManager>();
    EXPECT_EQ(MissionsManager::Instance.Get().Get(), manager) << "the first keeps Instance";
    again.LoadCurrentMission();
    EXPECT_EQ(again.GetCurrentValueOfParameter(0), 2);
    EXPECT_EQ(again.CurrentMissionInPlay()->totalRoundsPlayed, 1);
}

TEST_F(Missions, StarsFollowTheRoundsPlayed) {
    // With limits of 2 and 5 rounds, 0 to 2 rounds earn three stars, 3 to 5 earn two and 6 earns
    // one. The pairs test both sides of each limit.
    for (auto [rounds, stars] : {std::pair{0, 3}, {2, 3}, {3, 2}, {5, 2}, {6, 1}}) {
        // Completing a mission again keeps its best stars, so without this the 3 stars of the
        // first case would hide the 2 expected after three rounds.
        Completed().customList.clear();
        // The reload starts again from zero rounds. If rounds carried over, the case of 5 would
        // stand at 0 + 2 + 3 + 5 = 10 and earn one star instead of two.
        manager->LoadMissionDataToCurrentMissionOfId(1, true);
        for (int r = 0; r < rounds; ++r) manager->RoundPlayed();
        CompleteCurrent();
        EXPECT_EQ(manager->CurrentMissionInPlay()->rewardStar, stars) << rounds << " rounds";
        EXPECT_EQ(Completed()[1], stars);
    }
}

TEST_F(Missions, CompletingRecordsTheMissionAndQueuesItsPopupOnce) {
    engine::SceneObject& menuObject = engine::SceneObject::Create("Menu");
    auto& queue = menuObject.AddComponent<frontend::PopupSequencer>();
    // The manager's popup goes into this queue by way of the main menu, so the menu must be in
    // place before the mission completes.
    menuObject.AddComponent<frontend::MainMenuManager>().popupSequencers = &queue;
    int completions = 0, tasks = 0;
    // Adding up ids checks the id and the number of events together: a single event for mission 3
    // gives 3, a repeated one would give 6.
    manager->missionCompleted.Add([&](int id) { completions += id; });
    manager->missionTaskCompleted.Add([&](const MissionTask&) { ++tasks; });
    manager->LoadMissionDataToCurrentMissionOfId(3, true);
    manager->ModifyTaskValue(0, 3, true);
    EXPECT_FALSE(manager->IsCurrentMissionCompleted());
    manager->ModifyTaskValue(1, 1, true);
    EXPECT_TRUE(manager->IsCurrentMissionCompleted());
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(tasks, 2);
    EXPECT_TRUE(Completed().Contains(3));
    EXPECT_TRUE(manager->IsNewMission());
    // Reads the list back from storage, which shows that completion saves it without a separate
    // save call.
    EXPECT_EQ(phone.owner->LoadData<foundation::CompletedMissionsList>("missions", true).Count(), 1);
    EXPECT_EQ(manager->CurrentMissionId(), 3) << "it stays current until the popup moves on";
    // Reports a task that is already done. The mission is still complete afterwards, but that must
    // not queue a second popup.
    manager->ModifyTaskValue(1, 1, true);
    EXPECT_EQ(std::count(queue.popups.begin(), queue.popups.end(), "MissionCompletePopup"), 1);
}

TEST_F(Missions, CompletingAgainKeepsTheBestStars) {
    Completed().Add(1, 1);
    Completed().Add(2, 3);
    manager->LoadMissionDataToCurrentMissionOfId(2, true);
    // Four rounds are worth two stars by the limits. Mission 2 already holds three, so both the
    // list and the record in play must show 3.
    for (int r = 0; r < 4; ++r) manager->RoundPlayed();
    CompleteCurrent();
    EXPECT_EQ(Completed()[2], 3);
    EXPECT_EQ(manager->CurrentMissionInPlay()->rewardStar, 3);
    EXPECT_FALSE(manager->IsNewMission());
    // The default of -1 separates a flag stored as 0 from one that was never written.
    EXPECT_EQ(engine::Device::Current().Prefs().GetInt("isNewMission", -1), 0);
}

TEST_F(Missions, TheNextMissionIsTheFirstNotDone) {
    // The last mission stays.
    manager->LoadMissionDataToCurrentMissionOfId(5, true);
    // Missions 1 to 4 are not recorded as done at this point, yet the manager does not go back to
    // them from the end of the catalogue.
    manager->LoadNextMission();
    EXPECT_EQ(manager->CurrentMissionId(), 5);
    // Three of five done and mission 2 replayed: the next is 4.
    for (int id : {1, 2, 3}) Completed().Add(id, 2);
    // Mission 2 is replayed so that the id after it, 3, is already done. The next mission must
    // come from the completed list, not from adding one to the current id.
    manager->LoadMissionDataToCurrentMissionOfId(2, true);
    CompleteCurrent();
    manager->LoadNextMission();
    EXPECT_EQ(manager->CurrentMissionId(), 4);
    EXPECT_TRUE(manager->IsUnlocked(4));
    EXPECT_FALSE(manager->IsUnlocked(5));
    // Mission 4 is still not done, so mission 5 opens here purely because it is the current one.
    manager->LoadMissionDataToCurrentMissionOfId(5, true);
    EXPECT_TRUE(manager->IsUnlocked(5)) << "the mission in play is open";
}

TEST_F(Missions, AMissionLeftUnfinishedIsStashedAndResumed) {
    Completed().Add(1, 3);
    Completed().Add(2, 3);
    manager->LoadMissionDataToCurrentMissionOfId(3, true);
    manager->ModifyTaskValue(0, 2, false);
    // Switching away from mission 3 stores its record under "mission3", with the value 2 in task
    // 0.
    manager->LoadMissionDataToCurrentMissionOfId(1, false);
    EXPECT_TRUE(Stored("mission3"));
    EXPECT_EQ(manager->GetCurrentValueOfParameter(0), 0) << "a replay starts from zero";
    MissionInPlay* stash = manager->GetMissionDataOf(3);
    ASSERT_NE(stash, nullptr);
    EXPECT_EQ(MissionsManager::GetCurrentValueOfParameter(stash, 0), 2);
    // Mission 2 has no stored record. The one returned is made from the completed list: its tasks
    // count as done and its stars are the 3 recorded there.
    MissionInPlay* shown = manager->GetMissionDataOf(2);
    ASSERT_NE(shown, nullptr) << "a completed mission shows done";
    EXPECT_TRUE(MissionsManager::GetCompleteStatusOfTaskAt(shown, 1));
    EXPECT_EQ(shown->rewardStar, 3);
    // Mission 4 is neither in play, stashed nor completed, so there is no progress to show and
    // callers must handle null.
    EXPECT_EQ(manager->GetMissionDataOf(4), nullptr);

    // Resuming uses the stash up: the values move into the record in play and the "mission3" key
    // disappears, so the progress is not held twice.
    manager->LoadMissionDataToCurrentMissionOfId(3, false);
    EXPECT_EQ(manager->GetCurrentValueOfParameter(0), 2);
    EXPECT_FALSE(Stored("mission3"));
    EXPECT_TRUE(Stored("mission1")) << "the unfinished replay is stashed in turn";
}

TEST_F(Missions, AResetForgetsTheMissionsAndTheWindowCounters) {
    manager->LoadMissionDataToCurrentMissionOfId(4, true);
    manager->LoadMissionDataToCurrentMissionOfId(1, false);
    // This is the key of mission 2's first task, 5 kills in 3 rounds. Mission 1 is in play here,
    // so the deletion cannot be limited to the current mission's tasks.
    phone.owner->SaveData(2, "5killsin3", true);
    manager->DeleteKillInroundsExtraData();
    EXPECT_FALSE(Stored("5killsin3"));
    manager->ResetCurrentMissionData();
    EXPECT_EQ(manager->CurrentMissionInPlay(), nullptr);
    EXPECT_FALSE(Stored("currentMission"));
    EXPECT_FALSE(Stored("mission4"));
    // With no mission in play, reports from the game must be ignored, and the queries answer false
    // and 0 rather than read a missing record.
    manager->ModifyTaskValue(0, 1, true);
    manager->RoundPlayed();
    EXPECT_FALSE(manager->IsCurrentMissionCompleted());
    EXPECT_EQ(manager->GetCurrentValueOfParameter(0), 0);
}

// Trackers of a mission no longer in play must not write into the next one's tasks.
TEST_F(Missions, ChangingOrResettingTheMissionStopsItsTrackers) {
    MissionTasksInitializer& trackers = *MissionTasksInitializer::Instance();
    manager->LoadCurrentMission();
    auto first = std::make_shared<RecordingTracker>();
    auto second = std::make_shared<RecordingTracker>();
    trackers.Track(0, first);
    trackers.Track(0, second);
    EXPECT_EQ(first->deregistered, 1) << "a replaced tracker is stopped";
    // The same object is tracked again under another index, so its next stop raises its count from
    // 1 to 2.
    trackers.Track(1, first);

    manager->LoadMissionDataToCurrentMissionOfId(2, false);
    EXPECT_EQ(second->deregistered, 1);
    EXPECT_EQ(first->deregistered, 2);
    EXPECT_TRUE(trackers.missionTasksObjects.empty());

    auto third = std::make_shared<RecordingTracker>();
    // Missions here have tasks 0 and 1, so index 3 belongs to none of them. The reset must clear
    // whatever is tracked, not just the indexes of the current tasks.
    trackers.Track(3, third);
    manager->ResetCurrentMissionData();
    EXPECT_EQ(third->deregistered, 1);
    EXPECT_TRUE(trackers.missionTasksObjects.empty());

    // Another record written through the property stops them too; the same mission keeps them.
    manager->LoadCurrentMission();
    auto fourth = std::make_shared<RecordingTracker>();
    trackers.Track(0, fourth);
    // Writes the current record back to itself. The mission id does not change, so the tracker has
    // to go on running.
    manager->CurrentMissionInPlay(*manager->CurrentMissionInPlay());
    EXPECT_EQ(fourth->deregistered, 0);
    manager->CurrentMissionInPlay(manager->LoadMissionDataOfId(3, false));
    EXPECT_EQ(fourth->deregistered, 1);
}

// A cloud refresh on every logged-in start must not move the player off an unfinished mission.
TEST_F(Missions, ARefreshKeepsTheSavedMissionAndMovesOnOnlyForANewCompletion) {
    Completed().Add(1, 3);
    Completed().Add(2, 2);
    // Saved by the last run; this run has not loaded it yet.
    MissionInPlay saved = manager->LoadMissionDataOfId(3, false);
    saved.missionTasks[0].currentValue = 2;
    phone.owner->SaveData(saved, "currentMission", true);
    ASSERT_EQ(manager->CurrentMissionInPlay(), nullptr);

    phone.owner->RefreshUserDatabase(phone.dataset.get());
    ASSERT_NE(manager->CurrentMissionInPlay(), nullptr);
    EXPECT_EQ(manager->CurrentMissionId(), 3);
    EXPECT_EQ(manager->GetCurrentValueOfParameter(0), 2);
    EXPECT_EQ(phone.owner->LoadData<MissionInPlay>("currentMission", true).missionTasks[0].currentValue, 2)
        << "the saved progress is kept";

    // A replay of a mission done before: the refresh leaves it.
    manager->LoadMissionDataToCurrentMissionOfId(1, false);
    // The list is written as id-stars pairs separated by commas: "1-3,2-2" means mission 1 with 3
    // stars and mission 2 with 2. It repeats what the phone already knows, so no completion is
    // new.
    phone.dataset->Put("missions", "1-3,2-2");
    phone.owner->RefreshUserDatabase(phone.dataset.get());
    EXPECT_EQ(manager->CurrentMissionId(), 1);

    // Mission 3 done on another phone: the refresh moves on from it.
    manager->LoadMissionDataToCurrentMissionOfId(3, false);
    EXPECT_EQ(manager->GetCurrentValueOfParameter(0), 2) << "resumed from its stash";
    // The pair 3-1 is new to this phone and names the mission in play. That is what makes the
    // refresh leave it, and 4 is the first mission not on the list.
    phone.dataset->Put("missions", "1-3,2-2,3-1");
    phone.owner->RefreshUserDatabase(phone.dataset.get());
    EXPECT_EQ(manager->CurrentMissionId(), 4);
}

// Without a saved mission the refresh picks one from the incoming list: mission 1 is done there,
// so mission 2 becomes current.
TEST_F(Missions, ARefreshWithNothingSavedStartsTheFirstMissionNotDone) {
    phone.dataset->Put("missions", "1-3");
    phone.owner->RefreshUserDatabase(phone.dataset.get());
    ASSERT_NE(manager->CurrentMissionInPlay(), nullptr);
    EXPECT_EQ(manager->CurrentMissionId(), 2);
}

}  // namespace missions_test
