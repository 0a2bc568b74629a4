/*
 * Keeps a bot's picture of its enemies and turns it into a target for the brain. The registry
 * delivers the enemy list through UpdateEnemyAndAllyLists; LoSLoop looks through it and notices
 * targets, and TargetSelectionLoop drops lost ones and picks one to pass on. The noticed targets,
 * their last known positions and their ids are separate lists that must change together. Without a
 * brain the sensing methods return early, and the component serves to register the avatar and
 * forward damage.
 */
#include "game/bots/target_script.h"

#include <algorithm>
#include <any>

#include "engine/core/random.h"
#include "game/bots/base_script.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_manager.h"

namespace bots {

namespace {

ControllerScript* Registry() { return ControllerScript::currentController.Get().Get(); }

// Without a mode manager this is false, so StartSenses begins searching at once.
bool OfflineCampaign() {
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->isOfflineCampaignMode;
}

/// Frames between two looks for the match controller, and for the first enemy list.
constexpr int kControllerPollFrames = 5;
constexpr int kEnemyListPollFrames = 3;
/// The senses begin after a random share of this, so that bots do not all look at once.
constexpr float kMaxSenseStartDelay = 1;

}  // namespace

void TargetScript::Awake() {
    myHashcode = myTransform().GetInstanceID();
    if (!healthScriptHolder) healthScriptHolder = &Object();
    // Must be settled before the two lines below, which fall back to it.
    if (!targetObjectTransform) targetObjectTransform = &myTransform();
    if (!myLOSTarget) myLOSTarget = targetObjectTransform;
    if (!eyeTransform) eyeTransform = targetObjectTransform;
    // Angles are measured from the forward direction to one side, so a 90 degree view becomes a
    // limit of 45.
    effectiveFOV = fieldOfView / 2;
    // Squared in place for comparison with squared lengths: 9999 becomes 99980001. Code that sets
    // this field after Awake must supply a squared value.
    maxDistToNoticeTarget *= maxDistToNoticeTarget;
    if (BaseScript* brain = myAIBaseScript.Get()) brain->SetTargetObj(this);
}

void TargetScript::Start() { StartCoroutine(StartSenses()); }

void TargetScript::OnDestroy() {
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get())
        controller->gameStart.Remove(this, &TargetScript::OnGameStart);
    // The registry entry is removed only while the application is running; OnApplicationQuit
    // clears the flag to skip this.
    if (ControllerScript* registry = Registry(); registry && isPlaying)
        registry->RemoveTargetFromTargetList(myUniqueID);
}

void TargetScript::OnApplicationQuit() { isPlaying = false; }

void TargetScript::OnTeamAssigned(int teamId, const std::vector<int>& enemyTeamIds) {
    myTeamID = teamId;
    enemyTeamsIDs = enemyTeamIds;
    // The returned id is what later team changes and removal refer to; without a registry the
    // former id stays.
    if (ControllerScript* registry = Registry())
        myUniqueID = registry->AddTarget(teamId, targetObjectTransform.Get(), this);
}

void TargetScript::SetNewTeam(int newTeam) {
    // Changes the existing registration under its id, where OnTeamAssigned adds one.
    if (ControllerScript* registry = Registry()) registry->ChangeAgentsTeam(myUniqueID, newTeam);
    myTeamID = newTeam;
}

void TargetScript::StartSearchingTargets() {
    if (!myAIBaseScript) return;
    // Stops the former loops first, so a repeated start does not leave two pairs running.
    StopTargetSearching();
    losLoopHandle = StartCoroutine(LoSLoop());
    targetSelectopnLoopHandle = StartCoroutine(TargetSelectionLoop());
}

void TargetScript::StopTargetSearching() {
    StopCoroutine(losLoopHandle);
    StopCoroutine(targetSelectopnLoopHandle);
}

void TargetScript::OnGameStart() {
    // Outside the campaign StartSenses has already started the search.
    if (OfflineCampaign()) StartSearchingTargets();
}

void TargetScript::UpdateEnemyAndAllyLists(const std::vector<Target>& allies, const std::vector<Target>& enemies) {
    BaseScript* brain = myAIBaseScript.Get();
    if (!brain) return;
    enemyTargets = enemies;
    if (enemies.empty()) {
        brain->EndEngage();
        engaging = false;
    }
    // Noticed targets that are still enemies stay, with their last known positions, in their old
    // order; the others are forgotten, ids included, so that they can be noticed again.
    std::vector<Target> kept;
    // Built in step with kept. If 4, 7 and 9 were noticed and the new enemies are 4, 9 and 12,
    // then 4 and 9 stay, 7 is forgotten, and 12 is left to the look at the end.
    std::vector<engine::Vector3> keptPositions;
    for (std::size_t i = 0; i < listOfCurrentlyNoticedTargets.size(); ++i) {
        const int id = listOfCurrentlyNoticedTargets[i].uniqueIdentifier;
        auto still =
            std::find_if(enemies.begin(), enemies.end(), [id](const Target& e) { return e.uniqueIdentifier == id; });
        if (still != enemies.end()) {
            // Takes the registry's new entry but keeps the old position, from which the next
            // awareness check measures movement.
            kept.push_back(*still);
            keptPositions.push_back(lastKnownTargetPositions[i]);
        } else {
            ForgetID(id);
        }
    }
    listOfCurrentlyNoticedTargets = std::move(kept);
    lastKnownTargetPositions = std::move(keptPositions);
    // While engaging, the look covers all directions, so a new enemy behind the bot can be noticed
    // at once.
    CheckForLOSAwareness(engaging);
}

void TargetScript::NoticeATarget(const Target& t) {
    BaseScript* brain = myAIBaseScript.Get();
    const engine::Transform* at = t.transform.Get();
    if (!brain || !at) return;
    // A target already noticed is not added twice; the three lists below grow together or not at
    // all.
    if (std::find(targetIDs.begin(), targetIDs.end(), t.uniqueIdentifier) != targetIDs.end()) return;
    lastKnownTargetPositions.push_back(at->Position());
    listOfCurrentlyNoticedTargets.push_back(t);
    targetIDs.push_back(t.uniqueIdentifier);
    // Only the first notice starts the engagement; later ones just extend the lists.
    if (!engaging) {
        brain->StartEngage();
        engaging = true;
    }
}

// Drops targets that are dead or have moved too far since the previous pass. The distance is the
// target's own movement between passes, not its distance from the bot. With a limit of 35 the
// squared limit is 1225: a move of 10 gives 100 and stays, a move of 40 gives 1600 and is dropped.
void TargetScript::CheckIfWeStillHaveAwareness() {
    BaseScript* brain = myAIBaseScript.Get();
    if (!brain) return;
    const float loseSqr = distToLoseAwareness * distToLoseAwareness;
    for (std::size_t i = 0; i < listOfCurrentlyNoticedTargets.size();) {
        const Target& t = listOfCurrentlyNoticedTargets[i];
        const TargetScript* script = t.targetScript.Get();
        const player::PlayerManager* avatar = script ? script->playerManager.Get() : nullptr;
        const engine::Transform* at = t.transform.Get();
        // A missing script counts as dead, but a target whose script has no player manager counts
        // as alive.
        const bool dead = !script || (avatar && !avatar->IsAlive());
        const bool movedAway = at && (at->Position() - lastKnownTargetPositions[i]).SqrMagnitude() > loseSqr;
        if (dead || movedAway) {
            // Must come before the erase, since t refers to the element being removed.
            ForgetID(t.uniqueIdentifier);
            listOfCurrentlyNoticedTargets.erase(listOfCurrentlyNoticedTargets.begin() + static_cast<std::ptrdiff_t>(i));
            lastKnownTargetPositions.erase(lastKnownTargetPositions.begin() + static_cast<std::ptrdiff_t>(i));
            // Leaves the index alone, because the erase has moved the next target into this slot.
            continue;
        }
        if (eyeTransform && at) lastKnownTargetPositions[i] = at->Position();
        ++i;
    }
    if (listOfCurrentlyNoticedTargets.empty()) {
        brain->EndEngage();
        engaging = false;
        listOfCurrentlyNoticedTargets.clear();
        lastKnownTargetPositions.clear();
        targetIDs.clear();
    }
}

void TargetScript::ChooseTarget() {
    BaseScript* brain = myAIBaseScript.Get();
    if (!brain || !eyeTransform) return;
    // Cleared first, so a pass that finds nobody does not leave the previous choice standing.
    currentEnemyTarget.reset();
    CheckIfWeStillHaveAwareness();

    // The nearest noticed target that is not this avatar.
    const engine::Vector3 from = targetObjectTransform ? targetObjectTransform->Position() : myTransform().Position();
    const Target* nearest = nullptr;
    float nearestSqr = 0;
    for (const Target& t : listOfCurrentlyNoticedTargets) {
        const engine::Transform* at = t.transform.Get();
        if (!at || IsSelf(*at)) continue;
        const float d = (at->Position() - from).SqrMagnitude();
        if (!nearest || d < nearestSqr || nearestSqr == 0) {
            nearest = &t;
            nearestSqr = d;
        }
    }
    if (nearest) {
        // Copies the entry, because nearest points into the noticed list, which can change later.
        currentEnemyTarget = *nearest;
    } else if (enemyTargets && !enemyTargets->empty()) {
        // The top of the range is left out, so the last enemy is never drawn.
        const int count = static_cast<int>(enemyTargets->size());
        // With nobody noticed, the target comes from the full enemy list, whether seen or not.
        // With four enemies the draw yields index 0, 1 or 2.
        currentEnemyTarget = (*enemyTargets)[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
    }
    if (!currentEnemyTarget) {
        brain->RemoveMyTarget();
        brain->EndEngage();
        return;
    }
    engine::Transform* chosen = currentEnemyTarget->transform.Get();
    // An enemy list that holds this avatar may hand it back: the brain then keeps its target.
    if (!chosen || IsSelf(*chosen)) return;
    AlertAlliesOfEnemy_Shout();
    const TargetScript* script = currentEnemyTarget->targetScript.Get();
    // Aims at the point the target names for itself, or at its registered transform when its
    // script is gone.
    brain->SetMyTarget(chosen, script ? script->myLOSTarget.Get() : chosen);
}

void TargetScript::CheckForLOSAwareness(bool shouldCheck360Degrees) {
    if (!myAIBaseScript || !enemyTargets) return;
    // A copy: noticing starts the brain's engagement, which may change the lists.
    const std::vector<Target> enemies = *enemyTargets;
    for (const Target& t : enemies) {
        const engine::Transform* eye = eyeTransform.Get();
        const engine::Transform* at = t.transform.Get();
        if (!eye || !at) continue;
        const engine::Vector3 toTarget = at->Position() - eye->Position();
        // With a limit of 45, a target 50 degrees off the forward direction is passed over unless
        // the look covers all directions.
        if (!shouldCheck360Degrees && engine::Vector3::Angle(eye->Forward(), toTarget) >= effectiveFOV) continue;
        // No ray: walls do not hide a target from the senses.
        if (toTarget.SqrMagnitude() < maxDistToNoticeTarget) NoticeATarget(t);
    }
}

void TargetScript::AlertAlliesOfEnemy_Shout() {
    ControllerScript* registry = Registry();
    const engine::Transform* enemy = currentEnemyTarget ? currentEnemyTarget->transform.Get() : nullptr;
    if (registry && enemy) registry->CreateSound(enemy->Position(), shoutDist, alliedTeamsIDs);
}

void TargetScript::HearSound(engine::Vector3 soundPos) {
    BaseScript* brain = myAIBaseScript.Get();
    // Sounds are dropped while engaging, since the bot already has an enemy, and during the pause
    // after the last reaction.
    if (!brain || !shouldReactToNewSound || engaging) return;
    CheckForLOSAwareness(true);
    brain->StartCoroutine("HearSound", brain->HearSound(soundPos));
    brain->SetAlertSpeed();
    // Starts the pause in which further sounds are ignored, 15 seconds by default.
    StartCoroutine(SetTimeUntilNextSound());
}

void TargetScript::WarnOfGrenade(engine::Transform* grenade, float radius) {
    BaseScript* brain = myAIBaseScript.Get();
    if (brain && brain->inCover) brain->WarnOfGrenade(grenade, radius);
}

bool TargetScript::UseDynamicObject(engine::Transform* t, const std::string& methodName,
                                    const std::string& animationName, bool requireEngaging, float waitTime) {
    BaseScript* brain = myAIBaseScript.Get();
    // Both an opt-in on this component and a brain are needed; after that the brain decides.
    if (!canAcceptDynamicObjectRequests || !brain) return false;
    return brain->SetDynamicObject(t, methodName, animationName, requireEngaging, waitTime);
}

void TargetScript::ApplyDamage(float amount) {
    // The payload is a std::any holding a float, so a receiver must extract exactly that type.
    if (engine::SceneObject* holder = healthScriptHolder.Get()) holder->SendMessage("Damage", std::any(amount));
}

// Compares the root's id, so child points such as an eye or aim transform count as this avatar
// too. This relies on the component sitting on the avatar's root object.
bool TargetScript::IsSelf(const engine::Transform& t) const { return t.Root().GetInstanceID() == myHashcode; }

// Touches only the id list; callers must remove the matching target and position themselves. An
// unknown id changes nothing.
void TargetScript::ForgetID(int id) {
    auto it = std::find(targetIDs.begin(), targetIDs.end(), id);
    if (it != targetIDs.end()) targetIDs.erase(it);
}

engine::Sequence TargetScript::StartSenses() {
    // Comes before the wait, so outside the campaign the senses do not depend on the match
    // controller being there.
    if (!OfflineCampaign()) StartSearchingTargets();
    while (!match::GameManager::Instance.Get().Get()) co_await engine::Frames(kControllerPollFrames);
    match::GameManager::Instance.Get()->gameStart.Add(this, &TargetScript::OnGameStart);
}

engine::Sequence TargetScript::LoSLoop() {
    co_await engine::Seconds(engine::Random::Range(0.f, kMaxSenseStartDelay));
    for (;;) {
        // A disabled brain skips the look but the loop goes on, so sensing resumes once it is
        // enabled again.
        if (BaseScript* brain = myAIBaseScript.Get(); brain && brain->Enabled()) CheckForLOSAwareness(false);
        co_await engine::Seconds(timeBetweenLOSChecks);
    }
}

engine::Sequence TargetScript::TargetSelectionLoop() {
    co_await engine::Seconds(engine::Random::Range(0.f, kMaxSenseStartDelay));
    while (!enemyTargets) co_await engine::Frames(kEnemyListPollFrames);
    for (;;) {
        // The interval is chosen when the wait begins. An engagement that starts during a 3 second
        // wait therefore shortens only the next one.
        co_await engine::Seconds(engaging ? timeBetweenTargetChecksIfEngaging : timeBetweenTargetChecksIfNotEngaging);
        if (BaseScript* brain = myAIBaseScript.Get(); brain && brain->Enabled()) ChooseTarget();
    }
}

engine::Sequence TargetScript::SetTimeUntilNextSound() {
    // HearSound tests this flag, which stays false until the wait below is over.
    shouldReactToNewSound = false;
    co_await engine::Seconds(timeBetweenReactingToSounds);
    shouldReactToNewSound = true;
}

}  // namespace bots
