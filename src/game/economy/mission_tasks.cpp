/*
 * Turns game events into mission progress. A counting tracker's Initialize copies target, rule and
 * stored progress, then the base stores the task index and calls RegisterMethods, which links
 * handlers to the match, the local player, the menu or one of its panels. A handler works out the
 * new value and passes it to Report, which hands it to MissionsManager and unlinks the tracker
 * once the task is done. Fields that handlers read must be set before the base Initialize runs,
 * since events can arrive from then on. IsMenuSideTask and MakeMissionTask decide when a kind is
 * started and which tracker it gets.
 */
#include "game/economy/mission_tasks.h"

#include "game/economy/crates.h"
#include "game/economy/weapon_shop.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/game_data.h"
#include "game/frontend/main_menu_manager.h"
#include "game/hud/in_game_play_ui.h"
#include "game/hud/scoreboard_panel.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"

namespace economy {

namespace {

// Looked up afresh on each call, so no tracker keeps a match pointer from one match to the next;
// the result can be null and is checked before use.
match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }
player::PlayerManager* LocalPlayer() {
    match::GameManager* controller = Controller();
    return controller ? controller->LocalPlayer() : nullptr;
}
/// The guard of the kill trackers: a match with its local player.
bool InMatchWithPlayer() { return Controller() && LocalPlayer(); }
frontend::MainMenuManager* Hub() { return frontend::MainMenuManager::Instance.Get().Get(); }
MissionsManager* Missions() { return MissionsManager::Instance.Get().Get(); }
foundation::DataManager* Store() { return foundation::DataManager::Instance.Get().Get(); }

// The shared rule check works on floats. Whole counts convert exactly up to 16,777,216, so the
// Equal rule is dependable for counters below that.
bool Satisfied(TaskCompletionRules rule, int current, int target) {
    return MissionsManager::IsConditionSatisfied(rule, static_cast<float>(current), static_cast<float>(target));
}

}  // namespace

// --- the shared base ----------------------------------------------------------------------------

MissionTasksCommon::~MissionTasksCommon() { Unlink(); }

// The index is stored before registering because Report sends it with every value. RegisterMethods
// is virtual, so this one call makes the links of the concrete tracker.
void MissionTasksCommon::Initialize(int index, float, TaskCompletionRules, const std::string&, int) {
    TaskIndex(index);
    RegisterMethods();
}

// The list is swapped out before any link is run, so links_ is already empty if Unlink is entered
// again, and a second call, such as the one from the destructor, does nothing.
void MissionTasksCommon::Unlink() {
    std::vector<std::function<void()>> links;
    links.swap(links_);
    for (auto& unlink : links) unlink();
}

// The finished flag and the unlinking come before the call to the manager, because that call can
// complete the mission and set off further events. A value arriving during it is then dropped at
// the first line instead of being reported after the task is done.
void MissionTasksCommon::Report(float value, bool done) {
    if (finished_) return;
    if (done) {
        finished_ = true;
        DeregisterMethods();
    }
    if (MissionsManager* missions = Missions()) missions->ModifyTaskValue(TaskIndex(), value, done);
}

// The target, rule and counter are references to the derived tracker's own fields, filled before
// the links are made. A requiredValue with a fraction is cut: 5.9 gives a target of 5.
void MissionTasksCommon::InitializeCounter(int index, float requiredValue, TaskCompletionRules rule, int& target,
                                           TaskCompletionRules& completionRule, int& counter) {
    target = static_cast<int>(requiredValue);
    completionRule = rule;
    counter = StoredCounter(index);
    // The qualified name matters: a plain Initialize call would dispatch back to the derived
    // tracker that called this method and recurse without end. The gun and the round count are not
    // passed on, as the base ignores them.
    MissionTasksCommon::Initialize(index, requiredValue, rule, {}, 0);
}

// With a target of 5 under Greater_Or_Equal, a counter at 4 that grows by 1 reports 5 and is done;
// at 3 it would report 4 and go on.
void MissionTasksCommon::Count(int& counter, int by, TaskCompletionRules rule, int target) {
    counter += by;
    Report(static_cast<float>(counter), Satisfied(rule, counter, target));
}

// Reads from the mission in play, so that mission has to be in place before a tracker is
// initialized. Without a manager the count starts at 0.
int MissionTasksCommon::StoredCounter(int index) {
    MissionsManager* missions = Missions();
    return missions ? static_cast<int>(missions->GetCurrentValueOfParameter(index)) : 0;
}

// --- kills within a window of rounds ------------------------------------------------------------

std::string KillInRoundsTask::WindowKey() const { return KillsInRoundsKey(totalKillsRequired, completeInRounds); }

// Resumes a window that may have begun in an earlier match. The kills come from the mission
// record, while the round count has its own stored entry, as the record has no place for it in
// what a tracker reports. The target and the window length are set first because WindowKey is
// built from them.
void KillInRoundsTask::Initialize(int index, float requiredValue, TaskCompletionRules rule,
                                  const std::string& requiredGun, int inRounds) {
    totalKillsRequired = static_cast<int>(requiredValue);
    completionRule = rule;
    completeInRounds = inRounds;
    kills = StoredCounter(index);
    if (foundation::DataManager* store = Store()) {
        const std::string key = WindowKey();
        // Only a task with no kills and no stored entry opens a new window at round 0. With 3
        // kills recorded and 2 stored under the key, the tracker goes on from round 2.
        if (kills < 1 && !store->ExistsData(key, true)) {
            store->SaveData(0, key, true);
        } else {
            rounds = store->LoadData<int>(key, true);
        }
    }
    MissionTasksCommon::Initialize(index, requiredValue, rule, requiredGun, inRounds);
}

// The round link needs only the match, while the kill link also needs the local player. Without a
// match nothing is followed until the method is called again.
void KillInRoundsTask::RegisterMethods() {
    match::GameManager* controller = Controller();
    if (!controller) return;
    Link(*controller, controller->roundLimitReached, &KillInRoundsTask::OnRoundCompleted);
    if (player::PlayerManager* local = controller->LocalPlayer())
        Link(*local, local->killedEnemy, &KillInRoundsTask::OnKilledEnemy);
}

// Closes the window when enough rounds have ended. With completeInRounds at 3, the first two round
// ends store 1 and 2, and the third stores 0 and clears the kills.
void KillInRoundsTask::OnRoundCompleted() {
    if (!InMatchWithPlayer()) return;
    ++rounds;
    if (rounds >= completeInRounds) {
        rounds = 0;
        kills = 0;
        // Zero is reported so that the mission record drops with the counter; otherwise a tracker
        // made later would read the old kills back through StoredCounter.
        Report(0, false);
    }
    // Saved after both outcomes, so the stored round count matches the field whether the window
    // went on or began again.
    if (foundation::DataManager* store = Store()) store->SaveData(rounds, WindowKey(), true);
}

// Every kill is reported, but the task is done only while the round count is within the window and
// the rule holds.
void KillInRoundsTask::OnKilledEnemy() {
    ++kills;
    const bool done = rounds > completeInRounds ? false : Satisfied(completionRule, kills, totalKillsRequired);
    Report(static_cast<float>(kills), done);
    if (!done) return;
    // The task is over, so its round count goes too. Report has already unlinked the round
    // handler, so a later round end does not write the entry again.
    if (foundation::DataManager* store = Store()) store->DeleteData(WindowKey(), true);
}

// --- kills in a row -----------------------------------------------------------------------------

void KillInRowTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalKillsRequired, completionRule, kills);
}

// Death and round end share one handler, since either ends the streak. The guard also makes it
// valid to dereference LocalPlayer and Controller below.
void KillInRowTask::RegisterMethods() {
    if (!InMatchWithPlayer()) return;
    player::PlayerManager& local = *LocalPlayer();
    Link(local, local.killedEnemy, &KillInRowTask::OnKilledEnemy);
    Link(local, local.playerDied, &KillInRowTask::OnStreakBroken);
    Link(*Controller(), Controller()->roundLimitReached, &KillInRowTask::OnStreakBroken);
}

void KillInRowTask::OnKilledEnemy() {
    if (!InMatchWithPlayer()) return;
    Count(kills, 1, completionRule, totalKillsRequired);
}

void KillInRowTask::OnStreakBroken() {
    if (InMatchWithPlayer()) kills = 0;
}

// The gun name is stored first because InitializeCounter makes the links, and the kill handler
// compares against it.
void KillInRowWithGunTask::Initialize(int index, float requiredValue, TaskCompletionRules rule,
                                      const std::string& requiredGun, int) {
    _gunName = requiredGun;
    InitializeCounter(index, requiredValue, rule, totalKillsRequired, completionRule, kills);
}

void KillInRowWithGunTask::RegisterMethods() {
    if (!InMatchWithPlayer()) return;
    player::PlayerManager& local = *LocalPlayer();
    Link(local, local.youKilledEnemyByWeapon, &KillInRowWithGunTask::OnKilledByWeapon);
    Link(local, local.playerDied, &KillInRowWithGunTask::OnStreakBroken);
    Link(*Controller(), Controller()->roundLimitReached, &KillInRowWithGunTask::OnStreakBroken);
}

// A kill with another weapon returns before Count, so it neither adds to the streak nor breaks it.
// The names must match exactly, including case.
void KillInRowWithGunTask::OnKilledByWeapon(const std::string& weaponName) {
    if (!InMatchWithPlayer() || weaponName != _gunName) return;
    Count(kills, 1, completionRule, totalKillsRequired);
}

void KillInRowWithGunTask::OnStreakBroken() {
    if (InMatchWithPlayer()) kills = 0;
}

// --- kills with a weapon, head shots, every kill ------------------------------------------------

void KillWithGunTask::Initialize(int index, float requiredValue, TaskCompletionRules rule,
                                 const std::string& requiredGun, int) {
    gunName = requiredGun;
    InitializeCounter(index, requiredValue, rule, totalKillsRequired, completionRule, kills);
}

void KillWithGunTask::RegisterMethods() {
    if (!InMatchWithPlayer()) return;
    player::PlayerManager& local = *LocalPlayer();
    Link(local, local.youKilledEnemyByWeapon, &KillWithGunTask::OnKilledByWeapon);
}

void KillWithGunTask::OnKilledByWeapon(const std::string& weaponName) {
    if (!InMatchWithPlayer() || weaponName != gunName) return;
    Count(kills, 1, completionRule, totalKillsRequired);
}

void HeadshotTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalKillsRequired, completionRule, kills);
}

void HeadshotTask::RegisterMethods() {
    if (!InMatchWithPlayer()) return;
    player::PlayerManager& local = *LocalPlayer();
    Link(local, local.killedWithHeadshot, &HeadshotTask::OnHeadshot);
}

// The weapon name is part of the event's signature, so the handler has to take it, but it plays no
// part in the count.
void HeadshotTask::OnHeadshot(const std::string&) {
    if (!InMatchWithPlayer()) return;
    Count(kills, 1, completionRule, totalKillsRequired);
}

void TotalKillTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalKillsRequired, completionRule, kills);
}

void TotalKillTask::RegisterMethods() {
    if (!InMatchWithPlayer()) return;
    player::PlayerManager& local = *LocalPlayer();
    Link(local, local.killedEnemy, &TotalKillTask::OnKilledEnemy);
}

void TotalKillTask::OnKilledEnemy() {
    if (!InMatchWithPlayer()) return;
    Count(kills, 1, completionRule, totalKillsRequired);
}

// --- wins, uses and experience ------------------------------------------------------------------

void VictoriesTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalRequiresVictories, completionRule, victories);
}

// Only the match is needed here, not the local player, because the result event belongs to the
// match itself.
void VictoriesTask::RegisterMethods() {
    if (match::GameManager* controller = Controller())
        Link(*controller, controller->winMission, &VictoriesTask::OnRoundResult);
}

void VictoriesTask::OnRoundResult(bool won) {
    if (!won || !Controller()) return;
    Count(victories, 1, completionRule, totalRequiresVictories);
}

void UseMedkitTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalUsagesRequired, completionRule, usages);
}

// The play HUD is reached through the menu manager, and either can be absent. In that case the
// tracker keeps its index and counter but follows nothing.
void UseMedkitTask::RegisterMethods() {
    frontend::MainMenuManager* hub = Hub();
    if (hud::InGamePlayUi* play = hub ? hub->inGamePlayui.Get() : nullptr)
        Link(*play, play->medKitUsed, &UseMedkitTask::OnMedkitUsed);
}

void UseMedkitTask::OnMedkitUsed() { Count(usages, 1, completionRule, totalUsagesRequired); }

void UseNonLauncherTask::Initialize(int index, float requiredValue, TaskCompletionRules rule,
                                    const std::string& requiredGun, int) {
    _weaponName = requiredGun;
    InitializeCounter(index, requiredValue, rule, totalUsagesRequired, completionRule, usages);
}

void UseNonLauncherTask::RegisterMethods() {
    if (frontend::MainMenuManager* hub = Hub())
        Link(*hub, hub->nonLauncherWeaponFired, &UseNonLauncherTask::OnWeaponUsed);
}

// One event serves every weapon of this group, so the name is what separates, for example, a knife
// task from a grenade task.
void UseNonLauncherTask::OnWeaponUsed(const std::string& weaponName) {
    if (weaponName != _weaponName) return;
    Count(usages, 1, completionRule, totalUsagesRequired);
}

void GainXpTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string&, int) {
    InitializeCounter(index, requiredValue, rule, totalXpRequired, completionRule, xp);
}

void GainXpTask::RegisterMethods() {
    frontend::MainMenuManager* hub = Hub();
    if (hud::ScoreboardPanel* board = hub ? hub->scoreboardPanel.Get() : nullptr)
        Link(*board, board->xpClaimed, &GainXpTask::OnXpClaimed);
}

// A claim can pass the target in one step: with 950 stored, a target of 1000 and a claim of 120,
// it reports 1070 and is done under Greater_Or_Equal.
void GainXpTask::OnXpClaimed(int amount) { Count(xp, amount, completionRule, totalXpRequired); }

// --- crates -------------------------------------------------------------------------------------

void RentCrateTask::RegisterMethods() {
    frontend::MainMenuManager* hub = Hub();
    if (CrateScript* crates = hub ? hub->cratePanelScript.Get() : nullptr)
        Link(*crates, crates->rentCrateClaimed, &RentCrateTask::OnRentCrateClaimed);
}

void RentCrateTask::OnRentCrateClaimed() { Report(1, true); }

void ClaimFreeCrateTask::RegisterMethods() {
    frontend::MainMenuManager* hub = Hub();
    if (CrateScript* crates = hub ? hub->cratePanelScript.Get() : nullptr)
        Link(*crates, crates->freeCrateClaimed, &ClaimFreeCrateTask::OnFreeCrateClaimed);
}

void ClaimFreeCrateTask::OnFreeCrateClaimed() { Report(1, true); }

// --- guns ---------------------------------------------------------------------------------------

namespace {

GunSelectScripts* Guns() {
    frontend::MainMenuManager* hub = Hub();
    return hub ? hub->gunSelectScript.Get() : nullptr;
}

// Without a data manager the gun counts as not owned, so the caller goes on to follow the shop
// events instead of finishing the task.
bool Owned(const std::string& gun) {
    foundation::DataManager* store = Store();
    return store && store->Gamedata().Unlockgun.Contains(gun);
}

bool Rented(const std::string& gun) {
    foundation::DataManager* store = Store();
    return store && store->Gamedata().RentgunsList.Contains(gun);
}

}  // namespace

// A gun the player already has finishes the task at once, since no further event may come for it.
// An empty name skips this check.
void GunRentTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                             int inRounds) {
    _gunName = requiredGun;
    if (!_gunName.empty() && (Owned(_gunName) || Rented(_gunName))) {
        // The base Initialize is bypassed on this path, so the index has to be set by hand;
        // otherwise Report would send the value for task 0.
        TaskIndex(index);
        Report(1, true);
        return;
    }
    MissionTasksCommon::Initialize(index, requiredValue, rule, requiredGun, inRounds);
}

// Buying the gun satisfies the task as well as renting it, so both events lead to one handler. The
// first match unlinks both.
void GunRentTask::RegisterMethods() {
    if (GunSelectScripts* guns = Guns()) {
        Link(*guns, guns->gunRented, &GunRentTask::OnGunRentedOrUnlocked);
        Link(*guns, guns->gunUnlocked, &GunRentTask::OnGunRentedOrUnlocked);
    }
}

void GunRentTask::OnGunRentedOrUnlocked(const std::string& gunName) {
    if (gunName == _gunName) Report(1, true);
}

void GunUnlockTask::Initialize(int index, float requiredValue, TaskCompletionRules rule, const std::string& requiredGun,
                               int inRounds) {
    _gunName = requiredGun;
    // A gun on the rented list does not finish the task even when it is on the unlocked list too;
    // the tracker then waits for the unlock event.
    if (!_gunName.empty() && Owned(_gunName) && !Rented(_gunName)) {
        TaskIndex(index);
        Report(1, true);
        return;
    }
    MissionTasksCommon::Initialize(index, requiredValue, rule, requiredGun, inRounds);
}

void GunUnlockTask::RegisterMethods() {
    if (GunSelectScripts* guns = Guns()) Link(*guns, guns->gunUnlocked, &GunUnlockTask::OnGunUnlocked);
}

void GunUnlockTask::OnGunUnlocked(const std::string& gunName) {
    if (gunName == _gunName) Report(1, true);
}

// The target level is kept in a field because the handler needs it for later upgrades as well as
// for this check.
void GunUpgradeTask::Initialize(int index, float requiredValue, TaskCompletionRules rule,
                                const std::string& requiredGun, int inRounds) {
    _gunName = requiredGun;
    _requiredUpgradeLevel = static_cast<int>(requiredValue);
    completionRule = rule;
    foundation::DataManager* store = Store();
    if (!_gunName.empty() && store && store->Gamedata().upgradeLevel[_gunName] >= _requiredUpgradeLevel) {
        TaskIndex(index);
        // The handler is called directly in place of an event. It gets the required level, not the
        // stored one, so a gun at level 5 for a target of 3 reports 3, which also meets an Equal
        // rule.
        OnGunUpgraded(_gunName, _requiredUpgradeLevel);
        return;
    }
    MissionTasksCommon::Initialize(index, requiredValue, rule, requiredGun, inRounds);
}

void GunUpgradeTask::RegisterMethods() {
    if (GunSelectScripts* guns = Guns()) Link(*guns, guns->gunUpgraded, &GunUpgradeTask::OnGunUpgraded);
}

// Levels below the target are not reported: with a target of 4, an upgrade to 3 leaves the
// recorded progress as it was.
void GunUpgradeTask::OnGunUpgraded(const std::string& gunName, int upgradeLevel) {
    if (gunName != _gunName || upgradeLevel < _requiredUpgradeLevel) return;
    Report(static_cast<float>(upgradeLevel), Satisfied(completionRule, upgradeLevel, _requiredUpgradeLevel));
}

// --- the family -----------------------------------------------------------------------------------

bool IsMenuSideTask(MissionParamEnum kind) {
    switch (kind) {
        case MissionParamEnum::rentCrate:
        case MissionParamEnum::claimFreeCrate:
        case MissionParamEnum::gunRent:
        case MissionParamEnum::gunUnlock:
        case MissionParamEnum::gunUpgrade:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<IMissionTasks> MakeMissionTask(MissionParamEnum kind) {
    switch (kind) {
        // Bat and knife kills need no tracker of their own, because the weapon is told apart by
        // the required name from the task, not by the kind.
        case MissionParamEnum::killWithGun:
        case MissionParamEnum::killWithBat:
        case MissionParamEnum::killWithKnife:
            return std::make_shared<KillWithGunTask>();
        case MissionParamEnum::killInRounds:
            return std::make_shared<KillInRoundsTask>();
        case MissionParamEnum::killInRow:
            return std::make_shared<KillInRowTask>();
        case MissionParamEnum::killInRowWithGun:
            return std::make_shared<KillInRowWithGunTask>();
        case MissionParamEnum::useMedkit:
            return std::make_shared<UseMedkitTask>();
        case MissionParamEnum::useKnife:
        case MissionParamEnum::useRemoteC4:
        case MissionParamEnum::useGrenade:
        case MissionParamEnum::usePulsePistol:
            return std::make_shared<UseNonLauncherTask>();
        case MissionParamEnum::rentCrate:
            return std::make_shared<RentCrateTask>();
        case MissionParamEnum::claimFreeCrate:
            return std::make_shared<ClaimFreeCrateTask>();
        case MissionParamEnum::victory:
            return std::make_shared<VictoriesTask>();
        case MissionParamEnum::headshots:
            return std::make_shared<HeadshotTask>();
        case MissionParamEnum::gainExp:
            return std::make_shared<GainXpTask>();
        case MissionParamEnum::totalKill:
            return std::make_shared<TotalKillTask>();
        case MissionParamEnum::gunRent:
            return std::make_shared<GunRentTask>();
        case MissionParamEnum::gunUnlock:
            return std::make_shared<GunUnlockTask>();
        case MissionParamEnum::gunUpgrade:
            return std::make_shared<GunUpgradeTask>();
    }
    // Reached only by a value outside the cases above. It gives a plain kill counter rather than
    // null, as InitializeTasks calls the result without checking it.
    return std::make_shared<TotalKillTask>();
}

}  // namespace economy
