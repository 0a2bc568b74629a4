// The task trackers: every kind of task advances on its own event and only on it, reports its
// value to the mission in play, completes by its rule and stops once done; the kills-within-rounds
// window, streaks broken by deaths and round ends, and gun tasks already satisfied in the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/crates.h"
#include "game/economy/mission_tasks.h"
#include "game/economy/missions_manager.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/match_scene.h"

namespace mission_tasks_test {

using namespace economy;

namespace {

// What a test can make happen. Several of these stand for more than one signal, raised together as
// a match would; Raise holds the mapping.
enum class Ev {
    Kill,
    KillWith,
    Headshot,
    Die,
    RoundEnd,
    Won,
    Lost,
    Medkit,
    Fire,
    Xp,
    RentCrate,
    FreeCrate,
    Rent,
    Unlock,
    Upgrade
};

// `name` is a weapon or gun, and `amount` is experience for Xp and the level reached for Upgrade.
// Events that need neither leave the defaults.
struct Step {
    Ev ev;
    std::string name;
    int amount = 0;
};

class TaskWorld : public matchtest::MatchTest {
protected:
    /// One mission of one task; the menu-side trackers start with it, the match-side ones with
    /// the local player (as a match start does) when `inMatch`.
    void Start(MissionTask task, bool inMatch = true) {
        // The order in this method matters. The catalogue has to be registered before the mission
        // loads, and the hub with its panels has to exist before it too, because menu-side
        // trackers attach to those panels at that point. Match-side trackers come last, as they
        // need the local player.
        auto catalogue = std::make_shared<MissionsDataHolder>();
        MissionTasksData mission;
        mission.missionId = 1;
        mission.missionName = "Mission1";
        mission.missionTasks = {task};
        catalogue->missionsDataList = {mission};
        device_.Assets().Register(MissionsDataHolder::kResourcePath, [catalogue] { return catalogue; });
        BuildMatch(match::GameMode::DeathMatch);
        store = &engine::SceneObject::Create("Progress").AddComponent<foundation::DataManager>();
        hub = &engine::SceneObject::Create("Hub").AddComponent<frontend::MainMenuManager>();
        // The four panels serve only as sources of signals here, so they are kept inactive and
        // their screens do not run.
        hub->inGamePlayui = &Inactive("Hud").AddComponent<hud::InGamePlayUi>();
        hub->scoreboardPanel = &Inactive("Scoreboard").AddComponent<hud::ScoreboardPanel>();
        hub->cratePanelScript = &Inactive("Crates").AddComponent<CrateScript>();
        hub->gunSelectScript = &Inactive("Guns").AddComponent<GunSelectScripts>();
        missions = &engine::SceneObject::Create("Missions").AddComponent<MissionsManager>();
        // The last moment at which owned guns can be written: the store exists, and the mission
        // that looks at them is loaded on the next line.
        Owns();
        missions->LoadCurrentMission();
        me = &Register("Me");
        // Without a match the player object still exists, so Raise may fire its signals, but it is
        // not set as the local player and no match-side tracker listens.
        if (!inMatch) return;
        // Has to come before the trackers are initialized, since they subscribe to the player
        // known to the controller at that time.
        controller->SetLocalPlayerProperty(me);
        MissionTasksInitializer::Instance()->InitializeTasksInGame();
    }
    /// Runs before the mission becomes current: what the player already has.
    virtual void Owns() {}

    engine::SceneObject& Inactive(const std::string& name) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.SetActive(false);
        return object;
    }

    // Turns a step into the signals the game would send. To add an event, extend the enum and this
    // switch together, because an unhandled value would do nothing without a word.
    void Raise(const Step& s) {
        switch (s.ev) {
            case Ev::Kill:
                me->killedEnemy();
                break;
            case Ev::KillWith:
                // A weapon kill is also a plain kill, so the general signal goes first. That is
                // why a totalKill task counts Kill and KillWith alike: one of each gives 2.
                me->killedEnemy();
                me->youKilledEnemyByWeapon(s.name);
                break;
            case Ev::Headshot:
                // A headshot raises the general kill signal too, but not the weapon one, so it
                // does not advance a task tied to a gun.
                me->killedEnemy();
                me->killedWithHeadshot(s.name);
                break;
            case Ev::Die:
                me->playerDied();
                break;
            case Ev::RoundEnd:
                controller->roundLimitReached();
                break;
            case Ev::Won:
                // A decided round is also a finished round: the end is signalled first and the
                // result after it. Won and Lost differ only in the flag, which is what the victory
                // tracker has to tell apart.
                controller->roundLimitReached();
                controller->winMission(true);
                break;
            case Ev::Lost:
                controller->roundLimitReached();
                controller->winMission(false);
                break;
            case Ev::Medkit:
                hub->inGamePlayui->medKitUsed();
                break;
            case Ev::Fire:
                hub->nonLauncherWeaponFired(s.name);
                break;
            case Ev::Xp:
                hub->scoreboardPanel->xpClaimed(s.amount);
                break;
            case Ev::RentCrate:
                hub->cratePanelScript->rentCrateClaimed();
                break;
            case Ev::FreeCrate:
                hub->cratePanelScript->freeCrateClaimed();
                break;
            case Ev::Rent:
                hub->gunSelectScript->gunRented(s.name);
                break;
            case Ev::Unlock:
                hub->gunSelectScript->gunUnlocked(s.name);
                break;
            case Ev::Upgrade:
                hub->gunSelectScript->gunUpgraded(s.name, s.amount);
                break;
        }
    }

    // The mission has a single task, so index 0 is the one under test, here and in Done().
    float Value() const { return missions->GetCurrentValueOfParameter(0); }
    bool Done() const { return missions->GetCompleteStatusOfTaskAt(0); }
    bool Stored(const std::string& key) { return store->ExistsData(key, true); }

    foundation::DataManager* store = nullptr;
    frontend::MainMenuManager* hub = nullptr;
    MissionsManager* missions = nullptr;
    matchtest::TestHub* me = nullptr;
};

// Shortens the table below. The defaults mean no particular gun, no round window and completion on
// reaching or passing the target.
MissionTask Task(MissionParamEnum kind, float target, std::string gun = "", int rounds = 0,
                 TaskCompletionRules rule = TaskCompletionRules::Greater_Or_Equal) {
    MissionTask task;
    task.missionParam = kind;
    task.value = target;
    task.requiredGun = std::move(gun);
    task.totalRounds = rounds;
    task.taskRule = rule;
    return task;
}

// One row of the table: the task, the events played in order, then the value and completion
// expected after the last of them.
struct KindCase {
    const char* what;
    MissionTask task;
    std::vector<Step> steps;
    float value;
    bool done;
};
// GoogleTest finds this by its name and prints the description for a failing row instead of the
// raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.what; }

using K = MissionParamEnum;
// Many rows mix in an event that must not count, such as a kill with another gun before the right
// one. Some values worth following: two kills, a death and a kill leave a streak of 1; 3 + 1 + 1
// kills with two round ends between them make 5 inside a window of 3 rounds; 400 + 700 experience
// shows 1100, not cut to the target of 1000. In the Equal row the second kill arrives after
// completion, so the value stays at 1.
const std::vector<KindCase> kKinds = {
    {"killWithGun counts the task's gun only",
     Task(K::killWithGun, 2, "AKM"),
     {{Ev::KillWith, "Glock19"}, {Ev::KillWith, "AKM"}, {Ev::KillWith, "AKM"}},
     2,
     true},
    {"killInRounds completes inside the window",
     Task(K::killInRounds, 5, "", 3),
     {{Ev::Kill}, {Ev::Kill}, {Ev::Kill}, {Ev::RoundEnd}, {Ev::Kill}, {Ev::RoundEnd}, {Ev::Kill}},
     5,
     true},
    {"killInRow restarts after a death",
     Task(K::killInRow, 3),
     {{Ev::Kill}, {Ev::Kill}, {Ev::Die}, {Ev::Kill}},
     1,
     false},
    {"killInRowWithGun ignores other guns",
     Task(K::killInRowWithGun, 2, "AKM"),
     {{Ev::KillWith, "AKM"}, {Ev::KillWith, "Glock19"}, {Ev::KillWith, "AKM"}},
     2,
     true},
    {"killWithBat counts the bat",
     Task(K::killWithBat, 1, "BaseballBat"),
     {{Ev::KillWith, "Knife"}, {Ev::KillWith, "BaseballBat"}},
     1,
     true},
    {"killWithKnife counts the knife",
     Task(K::killWithKnife, 1, "Knife"),
     {{Ev::Kill}, {Ev::KillWith, "Knife"}},
     1,
     true},
    {"useMedkit counts uses", Task(K::useMedkit, 2, "Medkit"), {{Ev::Medkit}, {Ev::Medkit}}, 2, true},
    {"useKnife counts the knife only",
     Task(K::useKnife, 1, "Knife"),
     {{Ev::Fire, "FragGrenade"}, {Ev::Fire, "Knife"}},
     1,
     true},
    {"useRemoteC4 below its target", Task(K::useRemoteC4, 2, "RemoteC4"), {{Ev::Fire, "RemoteC4"}}, 1, false},
    {"useGrenade", Task(K::useGrenade, 1, "FragGrenade"), {{Ev::Fire, "FragGrenade"}}, 1, true},
    {"usePulsePistol",
     Task(K::usePulsePistol, 1, "PulsePistol"),
     {{Ev::Fire, "RemoteC4"}, {Ev::Fire, "PulsePistol"}},
     1,
     true},
    {"rentCrate on the first claim", Task(K::rentCrate, 1), {{Ev::FreeCrate}, {Ev::RentCrate}}, 1, true},
    {"claimFreeCrate on the first free crate", Task(K::claimFreeCrate, 1), {{Ev::RentCrate}, {Ev::FreeCrate}}, 1, true},
    {"victory skips lost rounds", Task(K::victory, 2), {{Ev::Lost}, {Ev::Won}, {Ev::Lost}, {Ev::Won}}, 2, true},
    {"headshots with any weapon",
     Task(K::headshots, 2),
     {{Ev::Headshot, "AKM"}, {Ev::Kill}, {Ev::Headshot, "P26"}},
     2,
     true},
    {"gainExp sums the credits", Task(K::gainExp, 1000), {{Ev::Xp, "", 400}, {Ev::Xp, "", 700}}, 1100, true},
    {"totalKill below its target", Task(K::totalKill, 3), {{Ev::Kill}, {Ev::KillWith, "AKM"}}, 2, false},
    {"gunRent by a purchase too", Task(K::gunRent, 1, "AKM"), {{Ev::Rent, "Glock19"}, {Ev::Unlock, "AKM"}}, 1, true},
    {"gunUnlock not by a rental", Task(K::gunUnlock, 1, "AKM"), {{Ev::Rent, "AKM"}, {Ev::Unlock, "AKM"}}, 1, true},
    {"gunUpgrade at the level",
     Task(K::gunUpgrade, 2, "AKM"),
     {{Ev::Upgrade, "Glock19", 3}, {Ev::Upgrade, "AKM", 1}, {Ev::Upgrade, "AKM", 2}},
     2,
     true},
    {"an Equal rule completes at the target",
     Task(K::totalKill, 1, "", 0, TaskCompletionRules::Equal),
     {{Ev::Kill}, {Ev::Kill}},
     1,
     true},
    {"a Lessthan rule", Task(K::useMedkit, 3, "", 0, TaskCompletionRules::Lessthan), {{Ev::Medkit}}, 1, true},
};

class EveryKind : public TaskWorld, public testing::WithParamInterface<KindCase> {};

}  // namespace

TEST_P(EveryKind, AdvancesOnItsEventAndStopsOnceDone) {
    const KindCase& c = GetParam();
    Start(c.task);
    for (const Step& s : c.steps) Raise(s);
    // Comparing floats exactly is fine here, because the values are small whole numbers, which a
    // float holds without rounding.
    EXPECT_EQ(Value(), c.value);
    EXPECT_EQ(Done(), c.done);
    // An unfinished task may rightly move on with one more event, so the check below applies to
    // finished ones only.
    if (!c.done) return;
    // A finished tracker reports nothing more.
    Raise(c.steps.back());
    // The last event was played once more. For the experience row another 700 would give 1800 if
    // the tracker were still listening, but it has to stay at 1100.
    EXPECT_EQ(Value(), c.value);
    EXPECT_TRUE(Done());
}

// By default the test names end in the index of the row, so a row inserted in the middle renames
// the ones after it.
INSTANTIATE_TEST_SUITE_P(Trackers, EveryKind, testing::ValuesIn(kKinds));

TEST(MissionTaskFamily, EveryKindHasItsSideAndTracker) {
    int menuSide = 0;
    // Walks the kinds by number and so relies on them running from 0 to 19 without a gap. A new
    // kind needs a higher bound here, or it goes unchecked.
    for (int k = 0; k < 20; ++k) {
        const auto kind = static_cast<MissionParamEnum>(k);
        EXPECT_NE(MakeMissionTask(kind), nullptr);
        if (IsMenuSideTask(kind)) ++menuSide;
    }
    // The count notices a kind that changes sides, although not which one it was.
    EXPECT_EQ(menuSide, 5);
    // Several kinds share one tracker class: a knife kill is a gun kill with a fixed weapon, and a
    // grenade counts like other non-launcher weapons. The temporary owner lives until the end of
    // the statement, so the raw pointer may be compared but not kept.
    EXPECT_NE(dynamic_cast<KillWithGunTask*>(MakeMissionTask(MissionParamEnum::killWithKnife).get()), nullptr);
    EXPECT_NE(dynamic_cast<UseNonLauncherTask*>(MakeMissionTask(MissionParamEnum::useGrenade).get()), nullptr);
}

class KillWindow : public TaskWorld {};

// Kills and round ends are stored in different places: the kills as the task's value in the
// mission progress, the round ends under a key made of the target and the window, "5killsin3" for
// 5 kills in 3 rounds.
TEST_F(KillWindow, AClosedWindowShowsZeroAndTheCountersLiveAcrossMatches) {
    Start(Task(MissionParamEnum::killInRounds, 5, "", 3));
    EXPECT_TRUE(Stored("5killsin3")) << "a start without progress opens a window";
    for (int i = 0; i < 4; ++i) Raise({Ev::Kill});
    Raise({Ev::RoundEnd});
    Raise({Ev::RoundEnd});
    // Four kills are one short of the target, so the task stays open, while the key has counted
    // two of its three round ends.
    EXPECT_EQ(Value(), 4);
    EXPECT_EQ(store->LoadData<int>("5killsin3", true), 2);
    Raise({Ev::RoundEnd});
    EXPECT_EQ(Value(), 0) << "the third round end closes the window";
    Raise({Ev::Kill});
    // The first kill after the reset counts from zero in a new window, so the value is 1 and not
    // 5. The round end that follows brings the new window's count to 1.
    EXPECT_EQ(Value(), 1);
    Raise({Ev::RoundEnd});

    // A new match: kills from the saved progress, round ends from the key.
    MissionTasksInitializer::Instance()->InitializeTasksInGame();
    auto* tracker =
        dynamic_cast<KillInRoundsTask*>(MissionTasksInitializer::Instance()->missionTasksObjects.at(0).get());
    // Stops the test here if the tracker is of another class, as the lines below dereference the
    // pointer.
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->kills, 1);
    EXPECT_EQ(tracker->rounds, 1);
    // One kill carried over plus four new ones reach 5, with only one round end used up, so the
    // task completes across the two matches.
    for (int i = 0; i < 4; ++i) Raise({Ev::Kill});
    EXPECT_TRUE(Done());
    EXPECT_FALSE(Stored("5killsin3")) << "the key goes with the completed task";
}

// The streak has two copies, the tracker's own count and the value in the progress. A round end
// clears the first at once, while the second changes with the next kill.
TEST_F(KillWindow, AStreakResetsOnARoundEndAndRestartsFromTheSavedValue) {
    Start(Task(MissionParamEnum::killInRow, 3));
    Raise({Ev::Kill});
    Raise({Ev::Kill});
    Raise({Ev::RoundEnd});
    EXPECT_EQ(Value(), 2) << "the shown value waits for the next kill";
    Raise({Ev::Kill});
    EXPECT_EQ(Value(), 1);
    Raise({Ev::Kill});
    // New trackers take their count from the stored value. It is 2 here, so a single further kill
    // reaches the target of 3.
    MissionTasksInitializer::Instance()->InitializeTasksInGame();
    Raise({Ev::Kill});
    EXPECT_TRUE(Done()) << "a new match goes on from the stored streak of 2";
}

TEST_F(KillWindow, EventsOutsideAMatchAreIgnored) {
    // The second argument leaves out the match part of Start, so this is a player who is still in
    // the menu.
    Start(Task(MissionParamEnum::totalKill, 3), false);
    Raise({Ev::Kill});
    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(MissionTasksInitializer::Instance()->missionTasksObjects.empty())
        << "match-side trackers start with the match";
}

// A profile with guns on it before the mission loads: AKM bought and upgraded to level 3, and MK18
// rented.
class OwnedGuns : public TaskWorld {
protected:
    void Owns() override {
        foundation::GameData& data = store->Gamedata();
        data.Unlockgun.Add("AKM", true);
        data.upgradeLevel.AddOrUpdate("AKM", 3);
        // A rented gun stands in both lists, so being in Unlockgun alone does not prove a
        // purchase; the rent list has to be looked at as well.
        data.RentgunsList.Add("MK18", true);
        data.Unlockgun.Add("MK18", true);
    }
};

TEST_F(OwnedGuns, ATaskAlreadySatisfiedCompletesWhenTheMissionBecomesCurrent) {
    // The saved level 3 is already past the target of 2, so the task completes while the mission
    // loads, without an upgrade event.
    Start(Task(MissionParamEnum::gunUpgrade, 2, "AKM"), false);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Value(), 2) << "the target, not the saved level";
}

TEST_F(OwnedGuns, AnOwnedGunCompletesARentTaskAtOnce) {
    Start(Task(MissionParamEnum::gunRent, 1, "AKM"), false);
    EXPECT_TRUE(Done());
    // Completed at once, the tracker has nothing to wait for, so the rent signal has no listeners.
    EXPECT_EQ(hub->gunSelectScript->gunRented.Count(), 0u) << "it never subscribes";
}

TEST_F(OwnedGuns, ARentedGunLeavesAnUnlockTaskOpen) {
    Start(Task(MissionParamEnum::gunUnlock, 1, "MK18"), false);
    EXPECT_FALSE(Done());
    // Now the purchase itself arrives. The tracker had subscribed because the rental did not
    // count, and the event completes the task.
    Raise({Ev::Unlock, "MK18"});
    EXPECT_TRUE(Done());
}

}  // namespace mission_tasks_test
