#pragma once
// The task trackers: one class per kind of task. A tracker follows the game event that can
// advance its task, keeps its own counter and reports every change to the missions manager; once
// its task is done it stops following. Menu-side trackers (crates and guns) start whenever a
// mission becomes current, match-side ones (kills, uses, wins, experience) when a match sets its
// local player. Trackers are made with std::make_shared: their handlers hold them weakly.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/economy/mission_records.h"
#include "game/economy/missions_manager.h"

namespace economy {

/// What every tracker shares: the task index, the links to the events it follows and the report.
/// Destroying a tracker removes its links from the sources still alive.
class MissionTasksCommon : public IMissionTasks, public std::enable_shared_from_this<MissionTasksCommon> {
public:
    ~MissionTasksCommon() override;

    int TaskIndex() const override { return taskIndex_; }
    void TaskIndex(int index) override { taskIndex_ = index; }
    /// Stores the index and registers; the other arguments are the members' to read.
    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override {}
    /// Stops following every event; a tracker whose links are all made by `Link` needs no other.
    void DeregisterMethods() override { Unlink(); }

    /// Whether the task was reported done; a tracker that has finished never reports again.
    bool Finished() const { return finished_; }

protected:
    /// Follows `event` of `source` with a member handler of the tracker `Self`.
    template <class Self, class Source, class... A>
    void Link(Source& source, engine::Event<void(A...)>& event, void (Self::*handler)(A...));
    /// Stops following every event.
    void Unlink();
    /// Reports the value to the missions manager; done also stops the tracker.
    void Report(float value, bool done);
    /// The start of a counting tracker: its target and rule from the task and its counter from the
    /// stored progress, then the common start.
    void InitializeCounter(int index, float requiredValue, TaskCompletionRules rule, int& target,
                           TaskCompletionRules& completionRule, int& counter);
    /// One step of a counting tracker: the counter grows by `by` and is reported, done once the
    /// rule holds against the target.
    void Count(int& counter, int by, TaskCompletionRules rule, int target);
    /// The stored progress of this tracker's task, truncated toward zero.
    static int StoredCounter(int index);

private:
    int taskIndex_ = 0;
    bool finished_ = false;
    std::vector<std::function<void()>> links_;  ///< each removes one handler from its live source
};

template <class Self, class Source, class... A>
void MissionTasksCommon::Link(Source& source, engine::Event<void(A...)>& event, void (Self::*handler)(A...)) {
    std::weak_ptr<MissionTasksCommon> weak = weak_from_this();
    auto token = event.Add([weak, handler](A... args) {
        std::shared_ptr<MissionTasksCommon> self = weak.lock();
        if (!self || self->finished_) return;
        (static_cast<Self&>(*self).*handler)(args...);
    });
    engine::Ref<Source> alive(&source);
    engine::Event<void(A...)>* from = &event;
    links_.emplace_back([alive, from, token] {
        if (alive) from->Remove(token);
    });
}

/// Kills within a window of rounds; the window's round count is kept under the window key.
class KillInRoundsTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;  ///< in the current window
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;
    int completeInRounds = 0;  ///< the window, in rounds
    int rounds = 0;            ///< round ends counted in the current window

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnRoundCompleted();
    void OnKilledEnemy();

private:
    std::string WindowKey() const;
};

/// Kills in a row: a death or a round end starts the streak again.
class KillInRowTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;  ///< the streak
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnKilledEnemy();
    void OnStreakBroken();
};

/// Kills in a row with one gun; a kill with another gun changes nothing.
class KillInRowWithGunTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;  ///< the streak
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;
    std::string _gunName;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnKilledByWeapon(const std::string& weaponName);
    void OnStreakBroken();
};

/// Kills with one weapon (a gun, the bat or the knife).
class KillWithGunTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;
    std::string gunName;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnKilledByWeapon(const std::string& weaponName);
};

/// Head-shot kills with any weapon.
class HeadshotTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnHeadshot(const std::string& weaponName);
};

/// Every kill.
class TotalKillTask : public MissionTasksCommon {
public:
    int totalKillsRequired = 0;
    int kills = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnKilledEnemy();
};

/// Rounds won; a lost round is not counted.
class VictoriesTask : public MissionTasksCommon {
public:
    int totalRequiresVictories = 0;
    int victories = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnRoundResult(bool won);
};

/// Med kits used from the HUD.
class UseMedkitTask : public MissionTasksCommon {
public:
    int totalUsagesRequired = 0;
    int usages = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnMedkitUsed();
};

/// Uses of one hand-held special weapon (knife, remote charge, grenade, pulse pistol).
class UseNonLauncherTask : public MissionTasksCommon {
public:
    int totalUsagesRequired = 0;
    int usages = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;
    std::string _weaponName;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnWeaponUsed(const std::string& weaponName);
};

/// Experience credited by the end-of-round scoreboard, summed.
class GainXpTask : public MissionTasksCommon {
public:
    int totalXpRequired = 0;
    int xp = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnXpClaimed(int amount);
};

/// One paid claim of the rent crate.
class RentCrateTask : public MissionTasksCommon {
public:
    void RegisterMethods() override;
    void OnRentCrateClaimed();
};

/// One free crate claimed.
class ClaimFreeCrateTask : public MissionTasksCommon {
public:
    void RegisterMethods() override;
    void OnFreeCrateClaimed();
};

/// Renting (or buying, or already having) one gun.
class GunRentTask : public MissionTasksCommon {
public:
    std::string _gunName;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnGunRentedOrUnlocked(const std::string& gunName);
};

/// Buying one gun outright (a rented one does not count).
class GunUnlockTask : public MissionTasksCommon {
public:
    std::string _gunName;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnGunUnlocked(const std::string& gunName);
};

/// Raising one gun to an upgrade level.
class GunUpgradeTask : public MissionTasksCommon {
public:
    std::string _gunName;
    int _requiredUpgradeLevel = 0;
    TaskCompletionRules completionRule = TaskCompletionRules::Greater_Or_Equal;

    void Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                    int inRounds) override;
    void RegisterMethods() override;
    void OnGunUpgraded(const std::string& gunName, int upgradeLevel);
};

/// Whether the kind is followed in the menu (crates and guns) rather than in a match.
bool IsMenuSideTask(MissionParamEnum kind);
/// A new tracker for the kind.
std::shared_ptr<IMissionTasks> MakeMissionTask(MissionParamEnum kind);

}  // namespace economy
