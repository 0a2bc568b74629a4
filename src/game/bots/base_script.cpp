/*
 * Runs one bot's decision loop and decides which behaviour component steers it. StartBrain hooks
 * the avatar and match events, fills the combat and idle slots, and starts a timed cycle; each
 * pass lets the current behaviour choose a target point, then MoveAI forwards it to the navigation
 * walker. SetBehaviour picks among the standing slots, while SetOverrideBehaviour puts a short
 * action in their place and may lock it. LateUpdate notices when the current behaviour is gone,
 * lifts the lock and returns to the slots. Death only disables the component, so the cycle idles
 * until a respawn enables it again.
 */
#include "game/bots/base_script.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/bots/animation_script.h"
#include "game/bots/controller_script.h"
#include "game/bots/cover.h"
#include "game/bots/custom_ai_behaviour.h"
#include "game/bots/gun_script.h"
#include "game/bots/interaction_behaviours.h"
#include "game/bots/movement_behaviours.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/reaction_behaviours.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/bots/sound_script.h"
#include "game/bots/target_script.h"
#include "game/bots/world_objects.h"
#include "game/match/game_manager.h"
#include "game/match/game_mode_manager.h"
#include "game/player/player_manager.h"
#include "game/player/player_view_manager.h"
#include "game/player/third_person_animation_controller.h"

namespace bots {

namespace {
constexpr float kMinTargetPointMoveSqr = 1e-7f;  ///< a smaller move of the target point is not sent
// Frames between two looks for the match's GameManager while StartBrain waits for it to exist.
constexpr int kFramesBetweenControllerChecks = 5;
constexpr float kHearingDelay = 0.1f;  ///< seconds between hearing a sound and going to look

// Squared distance, which saves the root; whatever it is compared with must be squared too.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude(); }

// False also when there is no mode manager, so such a bot starts its cycle at once instead of
// waiting for the game start event.
bool OfflineCampaign() {
    const match::GameModeManager* modes = match::GameModeManager::Instance.Get().Get();
    return modes && modes->isOfflineCampaignMode;
}
}  // namespace

BaseScript::BaseScript() { OnMessage("SetWaveSpawner", &BaseScript::SetWaveSpawner); }

// --- life ------------------------------------------------------------------------------------

void BaseScript::Awake() {
    myTransform = &GetTransform();
    // A random first wait spreads the dodge checks of bots created together. With the default 4
    // seconds and a draw of 0.5 the first check comes after 2 seconds of countdown.
    timeUntilNextDodge = timeBetweenLoSDodges * engine::Random::Value();
    dodgeClearHeightCheckPos = {0, dodgingClearHeight, 0};
    // Both ranges are squared in place to match SqrDistance: 25 becomes 625 and a melee range of 2
    // becomes 4. Running this twice would square them again, and a value written later has to be
    // squared already.
    distFromTargetToSprint *= distFromTargetToSprint;
    meleeRange *= meleeRange;
    // A preset walker wins; otherwise one is added to the bot. Either way it is initialised here,
    // before Start and the cycle use it.
    navI = navmeshInterfaceClass ? navmeshInterfaceClass.Get() : &Object().AddComponent<NavmeshInterface>();
    navI->Initialize(Object());
    if (idleSpeed > runSpeed) idleSpeed = runSpeed;
    if (headLookScript) headLookScript->Deactivate();
}

void BaseScript::Start() { StartCoroutine(StartBrain()); }

engine::Sequence BaseScript::StartBrain() {
    if (player::PlayerManager* avatar = playerManager.Get()) {
        avatar->playerDied.Add(this, &BaseScript::OnAIDied);
        avatar->playerRespawned.Add(this, &BaseScript::OnAIRespawned);
    }
    // The slots are filled before the cycle can start, so its first pass already has a behaviour
    // to ask.
    GetDefaultBehaviours();
    // Without a registry there are no obstacle layers for the dodge check, so the brain switches
    // itself off. The lines below still run; a cycle started there skips its passes while the
    // component is disabled.
    if (const ControllerScript* registry = ControllerScript::currentController.Get().Get())
        _layerMask = registry->layerMask;
    else
        SetEnabled(false);
    // Outside the offline campaign the bot thinks from the start; in the campaign OnGameStart
    // starts the cycle.
    if (!OfflineCampaign()) StartAiBehavior();
    while (!match::GameManager::Instance.Get()) co_await engine::Frames(kFramesBetweenControllerChecks);
    match::GameManager& controller = *match::GameManager::Instance.Get();
    controller.roundLimitReached.Add(this, &BaseScript::OnRoundCompleted);
    // The restart event is static and needs no manager instance, which is why OnDestroy removes it
    // outside its manager check.
    match::GameManager::gameRestart->Add(this, &BaseScript::OnGameRestart);
    controller.gameStart.Add(this, &BaseScript::OnGameStart);
}

// Mirrors StartBrain: each handler added there is removed here, so no event calls into a destroyed
// brain. The avatar and the manager may be gone first, hence the checks.
void BaseScript::OnDestroy() {
    aiRoutine.Kill();
    if (player::PlayerManager* avatar = playerManager.Get()) {
        avatar->playerDied.Remove(this, &BaseScript::OnAIDied);
        avatar->playerRespawned.Remove(this, &BaseScript::OnAIRespawned);
    }
    match::GameManager::gameRestart->Remove(this, &BaseScript::OnGameRestart);
    if (match::GameManager* controller = match::GameManager::Instance.Get().Get()) {
        controller->roundLimitReached.Remove(this, &BaseScript::OnRoundCompleted);
        controller->gameStart.Remove(this, &BaseScript::OnGameStart);
    }
}

void BaseScript::LateUpdate() {
    if (CustomAIBehaviour* behaviour = currentBehaviour.Get()) {
        behaviour->EachFrame();
    } else {
        // An override has ended and gone: the standing behaviour takes over again.
        canOverrideBehaviour = true;
        SetBehaviour();
    }
    const bool onLink = navI && navI->OnNavmeshLink();
    // inParkour keeps the move from being started again on each frame the bot spends on the link.
    if (onLink && !inParkour && canParkour) StartParkour();

    // The countdown below advances only while all of this holds. Cover, melee or a stagger pauses
    // it rather than resetting it, and performance mode has no dodges at all.
    const bool mayDodge = !inCover && !ControllerScript::pMode.Get() && !inParkour && !isDodging && !isMeleeing &&
                          !isStaggered && !onLink && targetTransform && shouldTryAndDodge && engaging;
    if (!mayDodge) return;
    if (timeUntilNextDodge >= 0) {
        timeUntilNextDodge -= engine::Time::Delta();
    } else {
        CheckToSeeIfWeShouldDodge();
        // A new random wait is drawn whether or not the check led to a dodge.
        timeUntilNextDodge = timeBetweenLoSDodges * engine::Random::Value();
    }
}

// --- game hooks ------------------------------------------------------------------------------

void BaseScript::OnGameStart() {
    if (OfflineCampaign()) StartAiBehavior();
}

// The cycle is not killed, only idled: AICycle and PerformanceAICycle test Enabled() before each
// pass, so OnAIRespawned can resume them without starting a new one.
void BaseScript::OnAIDied() {
    KillAI();
    SetEnabled(false);
}

void BaseScript::OnRoundCompleted() { OnAIDied(); }

void BaseScript::OnGameRestart() { OnAIRespawned(); }

void BaseScript::OnAIRespawned() {
    // Undoes KillAI's switch-off of the agent, ahead of enabling the brain, whose next pass may
    // send it a destination.
    if (navI) navI->EnableAgent();
    if (player::PlayerManager* avatar = playerManager.Get())
        if (player::PlayerViewManager* views = avatar->playerViewManager.Get())
            if (player::ThirdPersonAnimationController* body = views->ThirdPersonAnimation())
                body->ResetVerticalRotation();
    SetEnabled(true);
    if (gunScript) gunScript->SetEnabled(true);
    if (animationScript) animationScript->SetEnabled(true);
    if (headLookScript) headLookScript->SetEnabled(true);
}

void BaseScript::KillAI() {
    if (gunScript) gunScript->SetEnabled(false);
    if (headLookScript) headLookScript->SetEnabled(false);
    if (navI) navI->DisableAgent();
}

// --- cycle -----------------------------------------------------------------------------------

void BaseScript::StartAiBehavior() {
    aiRoutine.Kill();  // one cycle per brain
    // The mode is read once, here; a later change of pMode takes effect only when the cycle is
    // started again. CancelWith ties the routine to this component.
    aiRoutine = engine::Timing::Run(ControllerScript::pMode.Get() ? PerformanceAICycle() : AICycle()).CancelWith(*this);
}

engine::Sequence BaseScript::AICycle() {
    for (;;) {
        // The pass comes before the wait, so a new cycle does not sit out a full cycleTime first.
        // A disabled brain keeps looping without deciding.
        if (Enabled()) DecisionPass();
        co_await engine::Seconds(cycleTime);
    }
}

void BaseScript::DecisionPass() {
    // The behaviour decides first, so the distances below are measured to its new target point.
    // The reference is read again afterwards because this call may change it.
    if (CustomAIBehaviour* behaviour = currentBehaviour.Get()) behaviour->AICycle();
    // Between an override's end and the next late step there is no behaviour and so no target
    // point: the sprint and aim choices that measure to it wait for the next pass.
    const CustomAIBehaviour* behaviour = currentBehaviour.Get();
    const engine::Vector3 me = myTransform ? myTransform->Position() : GetTransform().Position();

    if (!isDodging) {
        // Both sides are squares: at 1.5 units the distance is 2.25, below the default 4, so the
        // melee starts. isMeleeing keeps a later pass from starting a second one.
        if (myTransform && targetTransform && canMelee && !isMeleeing &&
            SqrDistance(me, targetTransform->Position()) < meleeRange) {
            isSprinting = false;
            if (animationScript) animationScript->StopSprinting();
            SetProperSpeed();
            StartCoroutine(AttackInMelee());
        } else if (!isMeleeing && behaviour && SqrDistance(me, behaviour->targetVector) > distFromTargetToSprint &&
                   canSprint && engaging) {
            // With the default 625, a target point 30 units off gives 900 and starts a sprint. The
            // aim is dropped for the run; the block after MoveAI raises it again once the point is
            // nearer than 25 units.
            if (animationScript) animationScript->StartSprinting();
            SetSprintSpeed();
            if (headLookScript) headLookScript->Deactivate();
        }
    }

    MoveAI();

    // The sprint ends either because there is neither enemy nor engagement, or because the target
    // point is near. At exactly the limit neither this nor the sprint start applies, so the
    // current state holds.
    if (!targetTransform && !engaging) {
        isSprinting = false;
        if (animationScript) animationScript->StopSprinting();
    } else if (behaviour && SqrDistance(me, behaviour->targetVector) < distFromTargetToSprint && engaging &&
               !isDodging) {
        if (animationScript) animationScript->StopSprinting();
        SetProperSpeed();
        if (!usingDynamicObject && !isMeleeing && !inParkour && headLookScript) headLookScript->Activate();
    }
}

// The cheaper cycle: the behaviour, the aim and the steering, with no melee or sprint choice. The
// aim is set one way or the other on each pass, so it can lag a change by up to perfCycleTime.
engine::Sequence BaseScript::PerformanceAICycle() {
    for (;;) {
        if (Enabled()) {
            if (CustomAIBehaviour* behaviour = currentBehaviour.Get()) behaviour->AICycle();
            if (headLookScript) {
                if (targetTransform && engaging && !usingDynamicObject && !isMeleeing && !inParkour)
                    headLookScript->Activate();
                else
                    headLookScript->Deactivate();
            }
            MoveAI();
        }
        co_await engine::Seconds(perfCycleTime);
    }
}

void BaseScript::MoveAI() {
    const CustomAIBehaviour* behaviour = currentBehaviour.Get();
    if (!behaviour) return;  // nothing to steer by, and nothing to remember
    // A shift of 0.0003 units squares to 9e-8 and is not sent, while 0.001 squares to 1e-6 and is.
    // This spares the agent a new path for a point that stands still.
    if (Enabled() && navI && SqrDistance(behaviour->targetVector, vectorLast) >= kMinTargetPointMoveSqr)
        navI->SetDestination(behaviour->targetVector);
    // Updated whether or not the point was sent, so the next call compares with the point seen in
    // this one.
    vectorLast = behaviour->targetVector;
}

// --- behaviours ------------------------------------------------------------------------------

void BaseScript::SetIdleBehaviour(CustomAIBehaviour* behaviour) {
    // The slot is filled even while a locking override runs; it then counts once LateUpdate finds
    // the override gone.
    idleBehaviour = behaviour;
    if (canOverrideBehaviour) SetBehaviour();
}

void BaseScript::SetCombatBehaviour(CustomAIBehaviour* behaviour) {
    combatBehaviour = behaviour;
    if (canOverrideBehaviour) SetBehaviour();
}

void BaseScript::SetTacticalBehaviour(CustomAIBehaviour* behaviour) {
    // Stored before StartEngage, which calls SetBehaviour itself and would otherwise choose the
    // combat behaviour first.
    tacticalBehaviour = behaviour;
    if (!engaging) StartEngage();
    if (canOverrideBehaviour) SetBehaviour();
}

// Chooses the standing behaviour: a tactical order first, then combat while engaging, then idle.
// An engaging bot with an empty combat slot falls back to idle. Callers test canOverrideBehaviour
// first, since this replaces whatever is current, a locked override included.
void BaseScript::SetBehaviour() {
    SetProperSpeed();
    if (CustomAIBehaviour* outgoing = currentBehaviour.Get()) outgoing->OnEndBehaviour();
    CustomAIBehaviour* choice = nullptr;
    if (tacticalBehaviour)
        choice = tacticalBehaviour.Get();
    else if (engaging && combatBehaviour)
        choice = combatBehaviour.Get();
    else if (idleBehaviour)
        choice = idleBehaviour.Get();
    if (!choice) return;
    SetCurrentBehaviour(choice);
}

void BaseScript::SetCurrentBehaviour(CustomAIBehaviour* behaviour) {
    // From SetBehaviour this ends the outgoing behaviour a second time; the behaviours take that.
    if (CustomAIBehaviour* outgoing = currentBehaviour.Get(); outgoing && canOverrideBehaviour)
        outgoing->OnEndBehaviour();
    currentBehaviour = behaviour;
}

void BaseScript::SetOverrideBehaviour(CustomAIBehaviour* behaviour, bool locking) {
    // While a locking override runs, further requests are dropped, not queued. The behaviour
    // passed in has already been added and initiated by then, so most callers here test the lock
    // before they create one.
    if (!canOverrideBehaviour) return;
    usingOverrideBehaviour = true;
    if (CustomAIBehaviour* outgoing = currentBehaviour.Get()) outgoing->OnEndBehaviour();
    // A locking override stays until its behaviour is gone. A non-locking one gives way to the
    // next SetBehaviour or override, so a bot that looks into a sound turns to combat when
    // StartEngage runs.
    canOverrideBehaviour = !locking;
    currentBehaviour = behaviour;
}

void BaseScript::KillOverrideBehaviour() {
    if (!usingOverrideBehaviour) return;
    if (CustomAIBehaviour* behaviour = currentBehaviour.Get()) behaviour->KillBehaviour();
}

CustomAIBehaviour* BaseScript::GetIdleBehaviour() {
    switch (myIdleBehaviour) {
        case IdleBehaviour::Search:
            return GetNewBehaviour(AIBehaviour::Search);
        case IdleBehaviour::Patrol:
            return GetNewBehaviour(AIBehaviour::Patrolling);
        case IdleBehaviour::Wander:
            return GetNewBehaviour(AIBehaviour::Wander);
        case IdleBehaviour::MoveToTransform:
            return GetNewBehaviour(AIBehaviour::MoveToTransform);
        // Custom leaves the slot empty, to be filled through SetIdleBehaviour.
        case IdleBehaviour::Custom:
            return nullptr;
    }
    return nullptr;
}

CustomAIBehaviour* BaseScript::GetCombatBehaviour() {
    switch (myAIType) {
        case AIType::Berserker:
            return GetNewBehaviour(AIBehaviour::GoToMoveTarget);
        case AIType::Tactical:
            return GetNewBehaviour(AIBehaviour::Cover);
        case AIType::Skirmish:
            return GetNewBehaviour(AIBehaviour::Skirmish);
        // As with idle, Custom leaves the slot for SetCombatBehaviour to fill.
        case AIType::Custom:
            return nullptr;
    }
    return nullptr;
}

void BaseScript::GetDefaultBehaviours() {
    // On a fresh bot that is not engaging, the first SetBehaviour finds no usable slot and
    // returns; the second, after the idle slot is filled, makes the idle behaviour current.
    combatBehaviour = GetCombatBehaviour();
    if (canOverrideBehaviour) SetBehaviour();
    idleBehaviour = GetIdleBehaviour();
    if (canOverrideBehaviour) SetBehaviour();
}

namespace {
template <class T>
CustomAIBehaviour* Add(engine::SceneObject& bot) {
    return &bot.AddComponent<T>();
}
}  // namespace

// Each call adds a new component, even if one of that kind exists, and runs its Initiate before it
// becomes current. Fields a behaviour needs from the brain should therefore be written before this
// call.
CustomAIBehaviour* BaseScript::GetNewBehaviour(AIBehaviour kind) {
    engine::SceneObject& bot = Object();
    CustomAIBehaviour* behaviour = nullptr;
    switch (kind) {
        case AIBehaviour::GoToMoveTarget:
            behaviour = Add<ChargeTarget>(bot);
            break;
        case AIBehaviour::Cover:
            behaviour = Add<Cover>(bot);
            break;
        case AIBehaviour::Search:
            behaviour = Add<Search>(bot);
            break;
        case AIBehaviour::Dodging:
            behaviour = Add<Dodge>(bot);
            break;
        case AIBehaviour::Patrolling:
            behaviour = Add<Patrol>(bot);
            break;
        case AIBehaviour::Wander:
            behaviour = Add<Wander>(bot);
            break;
        case AIBehaviour::UseDynamicObject:
            behaviour = Add<DynamicObject>(bot);
            break;
        case AIBehaviour::InvestigateSound:
            behaviour = Add<InvestigateSound>(bot);
            break;
        case AIBehaviour::Custom:
            return nullptr;
        case AIBehaviour::MoveToTransform:
            behaviour = Add<MoveToTransform>(bot);
            break;
        case AIBehaviour::RunFromGrenade:
            behaviour = Add<RunAwayFromGrenade>(bot);
            break;
        case AIBehaviour::Skirmish:
            behaviour = Add<Skirmish>(bot);
            break;
        case AIBehaviour::Parkour:
            behaviour = Add<Parkour>(bot);
            break;
        case AIBehaviour::Stagger:
            behaviour = Add<Stagger>(bot);
            break;
        case AIBehaviour::ThrowGrenade:
            // The namespace is spelled out because inside this class the plain name means the
            // member function ThrowGrenade.
            behaviour = Add<bots::ThrowGrenade>(bot);
            break;
    }
    if (behaviour) behaviour->Initiate();
    return behaviour;
}

// --- target and engagement -------------------------------------------------------------------

void BaseScript::SetMyTarget(engine::Transform* currentEnemyTransform, engine::Transform* losTargetTransform) {
    // The brain, the aim and the gun each keep the enemy themselves, so it is changed through here
    // and RemoveMyTarget to keep the three in step.
    targetTransform = currentEnemyTransform;
    if (headLookScript) headLookScript->SetTargetTransform(currentEnemyTransform);
    if (gunScript) gunScript->AssignTarget(currentEnemyTransform, losTargetTransform);
}

// Clears the enemy but leaves engaging as it is; standing down is EndEngage's part.
void BaseScript::RemoveMyTarget() {
    targetTransform = nullptr;
    if (GunScript* gun = gunScript.Get()) {
        gun->LOSTargetTransform = nullptr;
        gun->losTargetAvailable = false;
    }
    if (headLookScript) headLookScript->SetTargetTransform(nullptr);
}

void BaseScript::StartEngage() {
    if (AnimationScript* animation = animationScript.Get(); animation && !animation->setHashes) animation->SetHashes();
    if (audioScript) audioScript->PlaySpottedAudio();
    // Set before SetBehaviour, which reads the flag for both the speed and the choice of slot.
    engaging = true;
    if (canOverrideBehaviour) SetBehaviour();
    // Needed when a locking override made the line above skip SetBehaviour, which would have set
    // this speed.
    if (navI) navI->SetSpeed(runSpeed);
    if (!usingDynamicObject && !isMeleeing && headLookScript) headLookScript->Activate();
}

void BaseScript::EndEngage() {
    if (headLookScript) headLookScript->Deactivate();
    // Cleared before SetBehaviour, so the bot drops to idle speed and the idle slot, unless a
    // tactical order still stands.
    engaging = false;
    if (canOverrideBehaviour) SetBehaviour();
    if (gunScript) gunScript->EndEngage();
}

// --- speeds ----------------------------------------------------------------------------------

void BaseScript::SetSpeed(float speed) {
    if (navI) navI->SetSpeed(speed);
}

void BaseScript::SetAlertSpeed() { SetSpeed(alertSpeed); }

void BaseScript::SetSprintSpeed() {
    SetSpeed(sprintSpeed);
    isSprinting = true;
}

// Changes the walker's speed only; isSprinting is left as it was.
void BaseScript::SetProperSpeed() { SetSpeed(engaging ? runSpeed : idleSpeed); }

// --- reactions -------------------------------------------------------------------------------

void BaseScript::CheckToSeeIfWeShouldDodge() {
    if (!shouldTryAndDodge || !myTransform || !targetTransform) return;
    if (inCover || isDodging || isSprinting || isStaggered) return;
    const engine::Vector3 me = myTransform->Position();
    const engine::Vector3 enemy = targetTransform->Position();
    // A hit means an obstacle stands between bot and enemy, so there is no line of fire to dodge.
    if (engine::Physics::Linecast(me, enemy, _layerMask)) return;
    // minDistToDodge is squared here and not in Awake: with the default 5, an enemy 4 units away
    // gives 16 against 25 and no dodge follows.
    if (SqrDistance(me, enemy) <= minDistToDodge * minDistToDodge) return;
    if (gunScript && gunScript->IsFiring()) return;
    // Tested before the behaviour is created, since SetOverrideBehaviour would refuse it only
    // after it had been added and initiated.
    if (!canOverrideBehaviour) return;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Dodging), true);
    StartCoroutine(WaitBetweenDodges());
}

engine::Sequence BaseScript::WaitBetweenDodges() {
    // Dodging is already barred, by a wait under way or by the setting. Leaving here keeps a
    // second wait from overlapping the first, and keeps a bot set never to dodge from being
    // switched on at the end.
    if (!shouldTryAndDodge) {
        co_await engine::NextFrame();
        co_return;
    }
    shouldTryAndDodge = false;
    // With the defaults this bars dodges for 0.5 + 4 = 4.5 seconds. Staggers and grenade throws
    // start the same wait.
    co_await engine::Seconds(dodgingTime + timeBetweenLoSDodges);
    shouldTryAndDodge = true;
}

engine::Sequence BaseScript::AttackInMelee() {
    // Stays set after this sequence ends; StopMelee clears it when the animation script reports
    // the melee over.
    isMeleeing = true;
    if (headLookScript) headLookScript->Deactivate();
    if (navI) navI->SetSpeed(0);
    if (animationScript) StartCoroutine(animationScript->StartMelee());
    co_await engine::Seconds(timeUntilMeleeDamageIsDealt);
    // Tested again because the target may have been removed during the wait.
    if (targetTransform) DealDamage(targetTransform->Position());
}

void BaseScript::DealDamage(engine::Vector3 enemyPos) {}

void BaseScript::StopMelee() {
    // Brings back the walking speed that AttackInMelee had set to zero.
    SetProperSpeed();
    isMeleeing = false;
    if (headLookScript) headLookScript->Activate();
}

void BaseScript::WarnOfGrenade(engine::Transform* grenade, float radius) {
    if (!canOverrideBehaviour || !shouldRunFromGrenades) return;
    // The grenade and its radius are stored first, so they are in place when the new behaviour is
    // initiated.
    transformToRunFrom = grenade;
    distToRunFromGrenades = radius;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::RunFromGrenade), true);
}

engine::Sequence BaseScript::HearSound(engine::Vector3 s) {
    co_await engine::Seconds(kHearingDelay);
    // The position was passed by value, so it outlives the wait. The override does not lock, so an
    // enemy noticed on the way can still take over.
    lastHeardNoisePos = s;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::InvestigateSound), false);
}

// Returns false, with nothing created, when the bot is dodging, locked, not allowed, or not
// engaging though that is required; true means the use has begun.
bool BaseScript::SetDynamicObject(engine::Transform* newMovementObjectTransform, const std::string& newMethodToCall,
                                  const std::string& animation, bool requireEngaging, float waitTime) {
    if (isDodging) return false;
    if (requireEngaging && !engaging) return false;
    if (!canOverrideBehaviour || !canUseDynamicObject) return false;
    // The cast holds because GetNewBehaviour adds a DynamicObject for this kind; the two must
    // change together.
    auto* use = static_cast<DynamicObject*>(GetNewBehaviour(AIBehaviour::UseDynamicObject));
    SetOverrideBehaviour(use, true);
    // The objects that ask for a bot hand over the animation key where the message name is
    // expected and the other way round; passed on in order, each reaches its proper field.
    use->StartDynamicObject(newMovementObjectTransform, newMethodToCall, animation, waitTime);
    return true;
}

void BaseScript::StartParkour() {
    if (isDodging)
        if (CustomAIBehaviour* behaviour = currentBehaviour.Get()) behaviour->KillBehaviour();
    // Raised at once, so that the next LateUpdate, with the bot still on the link, does not come
    // here again.
    inParkour = true;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Parkour), true);
}

bool BaseScript::FreeForShortAction() const {
    // A stagger or a toss stands the bot still as soon as it is made; behind a locking override it
    // would never become current, yet it would switch the agent off under the override.
    if (!canOverrideBehaviour) return false;
    if (isDodging || isMeleeing || inParkour || isStaggered) return false;
    if (navI && navI->OnNavmeshLink()) return false;
    return !(useAdvancedCover && inCover);
}

void BaseScript::StaggerAgent() {
    if (!FreeForShortAction()) return;
    // Raised before the behaviour is made, and it also turns away a second stagger or a throw
    // through FreeForShortAction.
    isStaggered = true;
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::Stagger), false);
    StartCoroutine(WaitBetweenDodges());
}

void BaseScript::ThrowGrenade(engine::SceneObject* grenade, engine::Vector3 tPos, engine::Transform* spawnPos) {
    if (!FreeForShortAction()) return;
    // The throw's details are stored before GetNewBehaviour initiates the behaviour that carries
    // it out.
    grenadePrefab = grenade;
    targetPos = tPos;
    grenadeSpawn = spawnPos;
    isStaggered = true;  // the throw's busy flag, cleared when it ends
    SetOverrideBehaviour(GetNewBehaviour(AIBehaviour::ThrowGrenade), false);
    StartCoroutine(WaitBetweenDodges());
}

// Looser than FreeForShortAction: a melee, a navmesh link or advanced cover does not bar a
// command.
bool BaseScript::CanStartCommand() const { return !isStaggered && !isDodging && !inParkour && !usingDynamicObject; }

// --- accessors -------------------------------------------------------------------------------

void BaseScript::SetTargetObj(TargetScript* script) { myTargetScript = script; }

void BaseScript::SetOrigStoppingDistance() {
    if (navI) navI->SetStoppingDistance(origAgentStoppingDist);
}

// Only tells that cover is claimed; inCover is the separate flag the dodge checks use.
bool BaseScript::HaveCover() const { return currentCoverNodeScript || foundDynamicCover; }

bool BaseScript::isCurrentlyActive() const { return Enabled(); }

std::vector<int> BaseScript::GetEnemyTeamIDs() const {
    if (const TargetScript* script = myTargetScript.Get()) return script->GetEnemyTeamIDs();
    return {};
}

engine::Vector3 BaseScript::GetEyePos() const {
    if (const TargetScript* script = myTargetScript.Get())
        if (const engine::Transform* eye = script->eyeTransform.Get()) return eye->Position();
    return GetTransform().Position();
}

void BaseScript::SetWaveSpawner(SpawnerScript* spawner) {
    spawnerScript = spawner;
    // Raised even for a null spawner, so it records that the message came, not that a spawner is
    // there.
    spawnerScriptExists = true;
}

}  // namespace bots
