#include "game/bots/reaction_behaviours.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/bots/animation_script.h"
#include "game/bots/base_script.h"
#include "game/bots/navmesh_interface.h"
#include "game/bots/rotate_to_aim_gun_script.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapons_input_trigger.h"

namespace bots {

namespace {
constexpr float kDodgeAcceleration = 10000;  ///< the side-step starts and stops at once
constexpr float kResumeTurningDelay = 0.5f;  ///< seconds after a dodge before the body turns again
constexpr float kFlightArrivedDistance = 1;  ///< path metres left at which a flight is over
constexpr int kFlightDirections = 16;        ///< ways out tried, fanning from straight away
constexpr float kFlightFanStep = 22.5f;      ///< degrees between them

/// The body the animation turns, or the bot's own transform without one.
engine::Transform& Body(const CustomAIBehaviour& b) {
    if (const AnimationScript* anim = b.animationScript.Get())
        if (engine::Transform* body = anim->myAIBodyTransform.Get()) return *body;
    return *b.myTransform;
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Leaves the agent and the body ready to walk again after standing still (stagger, grenade toss).
void StandUpAgain(CustomAIBehaviour& b) {
    BaseScript& brain = *b.baseScript;
    if (NavmeshInterface* nav = b.navI.Get()) nav->EnableAgent();
    if (RotateToAimGunScript* aim = b.rotateToAimGunScript.Get()) aim->Activate();
    if (AnimationScript* anim = b.animationScript.Get()) anim->StartRot();
    if (NavmeshInterface* nav = b.navI.Get()) nav->SetSpeed(brain.runSpeed);
    brain.isStaggered = false;
    b.myTransform->SetPosition(Body(b).Position());
}

/// Holds the bot where it stands with its agent off and its aim and turning stopped.
void StandStill(CustomAIBehaviour& b) {
    b.targetVector = b.myTransform->Position();
    if (NavmeshInterface* nav = b.navI.Get()) nav->DisableAgent();
    if (RotateToAimGunScript* aim = b.rotateToAimGunScript.Get()) aim->isEnabled = false;
    if (AnimationScript* anim = b.animationScript.Get()) anim->StopRot();
}
}  // namespace

// ---- Dodge ----

void Dodge::Initiate() {
    CustomAIBehaviour::Initiate();
    if (NavmeshInterface* nav = navI.Get()) {
        myOrigStoppingDist = nav->GetStoppingDistance();
        origAcceleration = nav->GetAcceleration();
    }
}

void Dodge::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain || brain->isDodging) return;
    if (FindDodgeTarget()) {
        StartCoroutine(DodgeSequence());
    } else {
        KillBehaviour();
    }
}

bool Dodge::FindDodgeTarget() {
    const BaseScript& brain = *baseScript;
    const engine::Vector3 p = myTransform->Position();
    dodgeRight = engine::Random::Value() < 0.5f;
    const engine::Vector3 right = Body(*this).Right();
    const engine::Vector3 side = dodgeRight ? right : -right;
    engine::Vector3 candidate = p + side * (brain.dodgingSpeed * brain.dodgingTime);
    candidate.y = p.y;
    const engine::Vector3 clear = brain.dodgeClearHeightCheckPos;
    if (engine::Physics::Linecast(p + clear, candidate + clear, layerMask)) return false;
    targetVector = candidate;
    return true;
}

engine::Sequence Dodge::DodgeSequence() {
    navI->SetSpeed(baseScript->dodgingSpeed);
    navI->SetStoppingDistance(0);
    navI->SetAcceleration(kDodgeAcceleration);
    baseScript->isDodging = true;
    if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) aim->Deactivate();
    if (AnimationScript* anim = animationScript.Get()) anim->currentlyRotating = false;

    // The side-step waits for its path no longer than it would last: an agent switched off
    // meanwhile (a death, a stand-still) dropped the point, and the brain does not send it again.
    for (float waited = 0; !navI->HasPath() && waited < baseScript->dodgingTime; waited += engine::Time::Delta())
        co_await engine::NextFrame();
    // A path over an off-mesh link is no side-step: it ends at once.
    if (navI->HasPath() && !navI->HaveOffMeshLinkInPath()) co_await engine::Seconds(baseScript->dodgingTime);

    if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) aim->Activate();
    if (AnimationScript* anim = animationScript.Get()) anim->currentlyRotating = true;
    navI->SetAcceleration(origAcceleration);
    navI->SetStoppingDistance(myOrigStoppingDist);
    navI->SetSpeed(baseScript->runSpeed);
    baseScript->isDodging = false;
    KillBehaviour();
}

void Dodge::OnEndBehaviour() {
    if (BaseScript* brain = baseScript.Get()) {
        if (RotateToAimGunScript* aim = rotateToAimGunScript.Get()) aim->Activate();
        if (NavmeshInterface* nav = navI.Get()) {
            nav->SetAcceleration(origAcceleration);
            nav->SetStoppingDistance(myOrigStoppingDist);
            nav->SetSpeed(brain->runSpeed);
        }
        brain->isDodging = false;
    }
    if (AnimationScript* anim = animationScript.Get()) {
        engine::Ref<AnimationScript> resume(anim);
        foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
            *anim,
            [resume] {
                if (AnimationScript* a = resume.Get()) a->StartRot();
            },
            kResumeTurningDelay);
    }
    engine::Destroy(*this);
}

// ---- InvestigateSound ----

void InvestigateSound::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* brain = baseScript.Get()) radiusToCallOffSearch = brain->radiusToCallOffSearch;
}

void InvestigateSound::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    if (navI->GetRemainingDistance() >= radiusToCallOffSearch && !brain->IsEnaging()) {
        targetVector = brain->lastHeardNoisePos;
    } else {
        KillBehaviour();
    }
}

void InvestigateSound::OnEndBehaviour() { engine::Destroy(*this); }

// ---- RunAwayFromGrenade ----

void RunAwayFromGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    targetVector = myTransform->Position();
    const engine::Transform* grenade = brain->transformToRunFrom.Get();
    if (!grenade) return;
    targetVector = FlightPoint(grenade->Position(), brain->distToRunFromGrenades);
    // The way out is planned now, so that the first cycle measures the flight and not whatever
    // path (often none, in cover) the bot had before.
    if (NavmeshInterface* nav = navI.Get()) nav->SetDestination(targetVector);
}

engine::Vector3 RunAwayFromGrenade::FlightPoint(engine::Vector3 grenade, float reach) const {
    const engine::Vector3 me = myTransform->Position();
    const engine::NavMesh& mesh = engine::NavMesh::Active();
    engine::Vector3 away{me.x - grenade.x, 0, me.z - grenade.z};
    if (away.SqrMagnitude() < 1e-6f) away = {myTransform->Forward().x, 0, myTransform->Forward().z};
    if (away.SqrMagnitude() < 1e-6f) away = engine::Vector3::Forward();
    away = away.Normalized();

    engine::Vector3 best = me;
    float bestDistance = FlatDistance(me, grenade);
    for (int i = 0; i < kFlightDirections; ++i) {
        // 0, +1, -1, +2, -2 ... steps of the fan: straight away first, back towards it last.
        const int step = (i + 1) / 2;
        const float angle = static_cast<float>(i % 2 == 1 ? step : -step) * kFlightFanStep;
        const engine::Vector3 dir = engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * away;
        const engine::Vector3 wanted{grenade.x + dir.x * reach, me.y, grenade.z + dir.z * reach};
        engine::NavMeshHit onMesh;
        if (!mesh.SamplePosition(wanted, onMesh, reach)) continue;
        engine::NavMeshPath path;
        if (!mesh.CalculatePath(me, onMesh.position, path) || path.corners.empty()) continue;
        const engine::Vector3 end = path.corners.back();
        const float distance = FlatDistance(end, grenade);
        if (distance >= reach) return end;
        if (distance > bestDistance) {
            best = end;
            bestDistance = distance;
        }
    }
    return best;
}

void RunAwayFromGrenade::AICycle() {
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    const bool fleeing = navI->PathPending() || navI->GetRemainingDistance() >= kFlightArrivedDistance;
    if (!(timeToGiveUp >= 0 && brain->transformToRunFrom && fleeing)) KillBehaviour();
    // Frame time, not cycle time: the give-up clock runs slower than the wall clock.
    timeToGiveUp -= engine::Time::Delta();
}

// ---- Stagger ----

void Stagger::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* brain = baseScript.Get();
    if (!brain) return;
    const engine::Vector3 p = myTransform->Position();
    engine::Vector3 back = p - Body(*this).Forward() * brain->minDistRequiredToStagger;
    back.y = p.y;
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(p, back, hit, layerMask)) {
        StartCoroutine(StaggerSequence());
    } else {
        KillBehaviour();
    }
}

void Stagger::OnEndBehaviour() {
    if (BaseScript* brain = baseScript.Get()) brain->isStaggered = false;
}

engine::Sequence Stagger::StaggerSequence() {
    StandStill(*this);
    if (AnimationScript* anim = animationScript.Get()) anim->PlayStaggerAnimation();
    co_await engine::Seconds(baseScript->staggerTime);
    StandUpAgain(*this);
    KillBehaviour();
}

// ---- ThrowGrenade ----

void ThrowGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    if (!baseScript) return;
    StartCoroutine(TossSequence());
}

void ThrowGrenade::OnEndBehaviour() {
    if (BaseScript* brain = baseScript.Get()) brain->isStaggered = false;
}

void ThrowGrenade::OnDestroy() {
    if (BaseScript* brain = baseScript.Get()) brain->isStaggered = false;
}

engine::Sequence ThrowGrenade::TossSequence() {
    StandStill(*this);
    if (AnimationScript* anim = animationScript.Get()) anim->PlayGrenadeAnimation();
    // The bot's own grenade weapon throws, exactly as for a player pressing the button.
    if (const player::PlayerManager* hub = baseScript->playerManager.Get())
        if (weapons::WeaponsInputTrigger* input = hub->inputTrigger.Get()) input->OnThrowGrenadePressed();
    co_await engine::Seconds(baseScript->grenadeDelay);
    co_await engine::Seconds(baseScript->remainingAnimDelay);
    StandUpAgain(*this);
    KillBehaviour();
}

}  // namespace bots
