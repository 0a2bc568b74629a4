#include "game/bots/rotate_to_aim_gun_script.h"

#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "game/bots/base_script.h"
#include "game/bots/controller_script.h"
#include "game/foundation/constants.h"
#include "game/foundation/fast_implementations.h"
#include "game/foundation/utility.h"
#include "game/match/game_manager.h"
#include "game/player/player_manager.h"
#include "game/player/player_rotation.h"
#include "game/player/player_view_manager.h"
#include "game/player/third_person_animation_controller.h"

namespace bots {

namespace {

/// The aim's distance limit in performance mode, against the squared distance.
constexpr float kPerformanceMinDistToAim = 16;
/// Two directions closer than this (squared difference) need no turn.
constexpr float kSameDirection = 0.0000001f;

/// Degrees in 0..360 to -180..180; anything else counts as no turn.
float Signed(float degrees) {
    if (degrees > 180) degrees -= 360;
    return degrees < -180 || degrees > 180 ? 0 : degrees;
}

match::GameManager* Controller() { return match::GameManager::Instance.Get().Get(); }

/// A bot nobody sees has its animator and aim solver at rest, so its gun would stay where the last
/// pose left it and its shots would go there. The aim then bends the resting upper body straight
/// at `target` itself; each solve goes on from the last, so the gun closes in on it.
void SolveWhileUnseen(const player::ThirdPersonAnimationController& body, engine::Vector3 target) {
    engine::Animator* animator = body.animator.Get();
    engine::AimIK* solver = body.aimIk.Get();
    if (!animator || !solver || animator->Enabled() || solver->Enabled()) return;
    solver->target = target;
    solver->Solve();
}

}  // namespace

void RotateToAimGunScript::Awake() {
    if (!spineBone) SetEnabled(false);
}

void RotateToAimGunScript::Start() {
    if (match::GameManager* controller = Controller())
        controller->playerLeft.Add(this, &RotateToAimGunScript::PlayerLeft);
    if (ControllerScript::pMode.Get()) minDistToAim = kPerformanceMinDistToAim;
}

void RotateToAimGunScript::OnDestroy() {
    if (match::GameManager* controller = Controller())
        controller->playerLeft.Remove(this, &RotateToAimGunScript::PlayerLeft);
}

void RotateToAimGunScript::Update() {
    if (!isEnabled || !_targetTransformAvailable) return;
    const engine::Transform* target = targetTransform.Get();
    const engine::Transform* spine = spineBone.Get();
    // The muzzle comes with the bot's first weapon change; until then there is nothing to aim.
    const engine::Transform* muzzle = bulletSpawnTransform.Get();
    const BaseScript* brain = myBaseScript.Get();
    player::PlayerManager* hub = brain ? brain->playerManager.Get() : nullptr;
    player::PlayerViewManager* views = hub ? hub->playerViewManager.Get() : nullptr;
    player::ThirdPersonAnimationController* body = views ? views->ThirdPersonAnimation() : nullptr;
    if (!target || !spine || !muzzle || !body) return;

    const engine::Vector3 t = target->Position();
    const engine::Vector3 m = muzzle->Position();
    const ControllerScript* registry = ControllerScript::currentController.Get().Get();
    const int obstacles = registry ? registry->layerMask : 0;
    if ((spine->Position() - t).SqrMagnitude() <= minDistToAim || engine::Physics::Linecast(m, t, obstacles)) {
        body->ToVerticalIdentity();
        return;
    }
    const engine::Vector3 f = muzzle->Forward();
    const engine::Vector3 d = t - m;
    // The pitch is read in the bot's own frame: read in the world's, it would turn the wrong way
    // for a bot facing -Z and not at all for one facing along X.
    const engine::Quaternion toBot = engine::Quaternion::Inverse(hub->GetTransform().Rotation());
    body->AddRotation(Signed(engine::Quaternion::FromToRotation(toBot * f, toBot * d).EulerAngles().x));
    SolveWhileUnseen(*body, t);
    if (foundation::FastImplementations::Equal(d, f, kSameDirection)) return;
    if (player::PlayerRotation* turning = hub->playerRotation.Get())
        turning->ApplyRotation(Signed(foundation::Utility::AngleAroundAxis(f, d, foundation::Constants::vector3Up)));
}

void RotateToAimGunScript::SetTargetTransform(engine::Transform* x) {
    targetTransform = x;
    _targetTransformAvailable = x != nullptr;
}

void RotateToAimGunScript::PlayerLeft(player::PlayerManager& player) {
    const engine::Transform* target = targetTransform.Get();
    if (target && &target->Root() == &player.GetTransform()) _targetTransformAvailable = false;
}

}  // namespace bots
