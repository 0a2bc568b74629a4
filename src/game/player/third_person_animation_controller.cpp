/*
 * Turns the avatar's movement into animator values and keeps its pose flags, aim IK and aim
 * targets in step with the player's events. Initialize has to run with a player before LateUpdate
 * does anything; it also subscribes the handlers that OnDestroy removes. LateUpdate measures the
 * motion since the stored position, smooths and scales it, and passes it to SendToAnimator, which
 * clamps it and remembers what was sent. A separate class at the end looks up textures by name and
 * tracks the renderers that use them, so that they can be released together.
 */
#include "game/player/third_person_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/math/mathf.h"
#include "game/foundation/constants.h"
#include "game/player/player_controller.h"
#include "game/player/player_manager.h"

namespace player {

namespace {
/// Limits a change of a blend value to one increment towards the new value.
float Limited(float last, float wanted, float threshold, float increment) {
    // A small change is taken whole, a larger one moves by a single increment. With threshold 0.2
    // and increment 0.1, going from 0 to 0.15 gives 0.15, but from 0 to 1 gives 0.1.
    if (std::fabs(wanted - last) <= threshold) return wanted;
    return last + (wanted > last ? increment : -increment);
}
constexpr float kMotionSmoothingSeconds = 0.15f;
constexpr float kAimTargetsTurnRate = 10;
constexpr float kAimTargetsLevelRate = 5;
}  // namespace

void ThirdPersonAnimationController::Awake() {
    myTransform();
    _lastUpdateTime = engine::Time::Now();
    // Starts the target at the present rotation, so LateUpdate does not turn the aim targets
    // before a first angle arrives.
    if (aimTargets) _targetAimTargetsRotation = aimTargets->LocalRotation();
}

void ThirdPersonAnimationController::Initialize(PlayerManager& playerManager) {
    // Set before the call, because Initialize() reads the player to subscribe.
    player = &playerManager;
    Initialize();
}

void ThirdPersonAnimationController::Initialize() {
    if (!aimIk) aimIk = GetComponent<engine::AimIK>();
    if (!animator) animator = GetComponent<engine::Animator>();
    // The engine's animators pose only what they are given; a model off screen costs its step.
    if (animator && overrideController) {
        // Gives this avatar its own copy, so changes to its overrides do not reach others with the
        // same controller. SetDefaultRuntimeAnimatorController later returns to this copy.
        overrideController = std::make_shared<engine::AnimatorOverrideController>(*overrideController);
        animator->SetRuntimeController(overrideController);
    }
    PlayerManager* hub = player.Get();
    // Initialize may run more than once: the flag keeps the handlers from being added twice, and a
    // call without a player leaves it unset so that a later call can subscribe.
    if (!hub || _subscribed) return;
    _subscribed = true;
    if (hub->fpsController)
        hub->fpsController->movementInputDetected.Add(this, &ThirdPersonAnimationController::OnMovementDetected);
    hub->verticalRotationReceived.Add(this, &ThirdPersonAnimationController::OnVerticalRotationReceived);
    hub->playerDied.Add(this, &ThirdPersonAnimationController::OnPlayerDied);
    hub->playerRespawned.Add(this, &ThirdPersonAnimationController::OnPlayerSpawned);
}

void ThirdPersonAnimationController::OnDestroy() {
    PlayerManager* hub = player.Get();
    if (!hub || !_subscribed) return;
    if (hub->fpsController)
        hub->fpsController->movementInputDetected.Remove(this, &ThirdPersonAnimationController::OnMovementDetected);
    hub->verticalRotationReceived.Remove(this, &ThirdPersonAnimationController::OnVerticalRotationReceived);
    hub->playerDied.Remove(this, &ThirdPersonAnimationController::OnPlayerDied);
    hub->playerRespawned.Remove(this, &ThirdPersonAnimationController::OnPlayerSpawned);
}

void ThirdPersonAnimationController::LateUpdate() {
    PlayerManager* hub = player.Get();
    if (!hub) return;
    engine::Transform& avatar = hub->GetTransform();
    const engine::Vector3 position = avatar.Position();
    // A zero position stands for not measured yet. Without this the first motion would be the
    // whole distance from the origin to the avatar.
    if (_lastPosition == engine::Vector3::Zero()) {
        _lastPosition = position;
        return;
    }
    if (!hub->IsAlive() || !animator || !animator->Enabled()) return;
    const float now = engine::Time::Now();
    // Only SendToAnimator restarts this interval, so while the values hardly change the motion is
    // evaluated each frame.
    if (now - _lastUpdateTime < updateTime) return;

    const float dt = engine::Time::Delta();
    if (!hub->IsAI() && aimTargets) {
        // Covers a fraction of the remaining turn: 0.2 of it in a frame of 0.02 s. An AI's targets
        // are left alone here.
        aimTargets->SetLocalRotation(
            engine::Quaternion::Lerp(aimTargets->LocalRotation(), _targetAimTargetsRotation, dt * kAimTargetsTurnRate));
    }
    const engine::Vector3 motion = position - _lastPosition;
    const float sideways = engine::Vector3::Dot(motion, avatar.Right());
    // On a climb the avatar moves along its up axis, so that motion drives the forward value.
    const float forward = engine::Vector3::Dot(motion, climbing ? avatar.Up() : avatar.Forward());
    // Blends in dt / 0.15 of the new motion: a frame of 0.03 s takes a fifth of it, and one of
    // 0.15 s or longer takes it whole.
    smoothDeltaPosition = engine::Vector2::Lerp(smoothDeltaPosition, engine::Vector2(sideways, forward),
                                                std::min(1.f, dt / kMotionSmoothingSeconds));
    // With no time passed the division is skipped and the previous velocity stands.
    if (dt > 0.00001f) velocity = smoothDeltaPosition / dt;
    xValue = velocity.x / xThreshold;
    // Backward motion is divided by half the threshold, so it weighs double: with a threshold of
    // 4, a speed of 2 gives 0.5 and a speed of -2 gives -1.
    yValue = velocity.y > 0 ? velocity.y / yThreshold : velocity.y / (yThreshold / 2);

    // The forward value is tested first, and the sideways one only when the forward change is
    // small. Either branch sends both values.
    if (std::fabs(yValue - lastyValue) > minDifferenceToUpdateAnimator) {
        yValue = Limited(lastyValue, yValue, ythresholdDifferenceToUpdateAnimator, maxYIncrement);
        SendToAnimator(now);
    } else if (std::fabs(xValue - lastxValue) > minDifferenceToUpdateAnimator) {
        xValue = Limited(lastxValue, xValue, xthresholdDifferenceToUpdateAnimator, maxXIncrement);
        SendToAnimator(now);
    }
    _lastPosition = position;
}

void ThirdPersonAnimationController::SendToAnimator(float now) {
    _lastUpdateTime = now;
    xValue = engine::Mathf::Clamp(xValue, -maxXValue, maxXValue);
    yValue = engine::Mathf::Clamp(yValue, -maxYValue, maxYValue);
    // Stored without the crouch or climb factor, because LateUpdate compares them with values that
    // have not been scaled either.
    lastxValue = xValue;
    lastyValue = yValue;
    const float factor = crouching || climbing ? CrouchOrClimbFactor : 1;
    animator->SetFloat(foundation::Constants::XFloat, xValue * factor);
    animator->SetFloat(foundation::Constants::YFloat, yValue * factor);
}

void ThirdPersonAnimationController::Crouching(bool start) {
    if (start == crouching) return;
    if (animator) animator->SetBool(crouchingId, start);
    crouching = start;
}

void ThirdPersonAnimationController::Climbing(bool start) {
    // The early return protects aimIkState: a second start would save the IK as off, and the end
    // of the climb would then not bring it back.
    if (start == climbing) return;
    climbing = start;
    if (animator) {
        animator->SetBool(climbId, start);
        // Takes the weapon layer out of the blend during the climb, while the weapon objects below
        // are hidden as well.
        animator->SetLayerWeight(WeaponLayer, start ? 0.f : 1.f);
    }
    if (rightHandWeapons) rightHandWeapons->Object().SetActive(!start);
    if (leftHandWeapons) leftHandWeapons->Object().SetActive(!start);
    if (start) {
        aimIkState = aimIk && aimIk->Enabled();
        EnableAimIk(false);
    } else {
        EnableAimIk(aimIkState);
    }
}

void ThirdPersonAnimationController::EndCrouching() {
    if (animator) animator->SetBool(crouchingId, false);
    crouching = false;
}

void ThirdPersonAnimationController::Jump() {
    if (animator) animator->SetBool(jumpId, true);
    // A jump ends a crouch, so the two flags are not both left set.
    if (crouching) EndCrouching();
}

void ThirdPersonAnimationController::EnableAimIk(bool enable) {
    if (aimIk) aimIk->SetEnabled(enable);
}

void ThirdPersonAnimationController::OnPlayerDied() {
    if (!Object().ActiveInHierarchy()) return;
    EndCrouching();
    // Comes before the IK is switched off, because ending a climb restores the saved IK state and
    // could switch it on again.
    Climbing(false);
    EnableAimIk(false);
}

void ThirdPersonAnimationController::OnGameRestart() {
    if (!Object().ActiveInHierarchy()) return;
    EnableAimIk(true);
    EndCrouching();
}

void ThirdPersonAnimationController::OnPlayerSpawned() { OnGameRestart(); }

void ThirdPersonAnimationController::OnMovementDetected(float xInput, float yInput) {
    if (!isAimIkToggleEnabled || !aimIk) return;
    // Only sideways input counts: xInput 0 switches the IK off even when yInput is not 0.
    const bool wanted = xInput != 0;
    if (aimIk->Enabled() != wanted) aimIk->SetEnabled(wanted);
}

void ThirdPersonAnimationController::OnVerticalRotationReceived(float angle) {
    // Only stores the goal; LateUpdate turns the aim targets towards it over several frames.
    _targetAimTargetsRotation = engine::Quaternion::AngleAxis(angle, engine::Vector3::Right());
}

void ThirdPersonAnimationController::AddRotation(float xRot) {
    engine::Transform* targets = aimTargets.Get();
    if (!targets) return;
    float tilt = targets->LocalEulerAngles().x;
    // Euler angles may come back as 0 to 360, so 350 is read as -10. Adding 5 then gives -5 before
    // the clamp, and a slight negative tilt is not taken for a large positive one.
    if (tilt > 180) tilt -= 360;
    tilt = engine::Mathf::Clamp(tilt + xRot, -kMaxAimTilt, kMaxAimTilt);
    targets->SetLocalRotation(engine::Quaternion::Euler(tilt, 0, 0));
}

void ThirdPersonAnimationController::ToVerticalIdentity() {
    engine::Transform* targets = aimTargets.Get();
    if (!targets) return;
    // Each call covers only part of the way, 0.1 of it in a frame of 0.02 s, so levelling out
    // takes repeated calls. ResetVerticalRotation does it at once.
    targets->SetLocalRotation(engine::Quaternion::Slerp(targets->LocalRotation(), engine::Quaternion::Identity(),
                                                        kAimTargetsLevelRate * engine::Time::Delta()));
}

void ThirdPersonAnimationController::ResetVerticalRotation() {
    if (engine::Transform* targets = aimTargets.Get()) targets->SetLocalRotation(engine::Quaternion::Identity());
}

bool ThirdPersonAnimationController::AnimatorActive() const {
    // The setters below drop their value while this is false; nothing is kept for later, so the
    // caller has to send it again.
    return animator && animator->Object().ActiveInHierarchy();
}

void ThirdPersonAnimationController::SetTrigger(std::string_view name) {
    if (AnimatorActive()) animator->SetTrigger(name);
}
void ThirdPersonAnimationController::SetFloat(int id, float value) {
    if (AnimatorActive()) animator->SetFloat(id, value);
}
void ThirdPersonAnimationController::SetFloat(std::string_view name, float value) {
    if (AnimatorActive()) animator->SetFloat(name, value);
}
void ThirdPersonAnimationController::SetBool(int id, bool value) {
    if (AnimatorActive()) animator->SetBool(id, value);
}
void ThirdPersonAnimationController::SetBool(std::string_view name, bool value) {
    if (AnimatorActive()) animator->SetBool(name, value);
}

void ThirdPersonAnimationController::SetRuntimeAnimatorController(
    std::shared_ptr<engine::RuntimeAnimatorController> controller) {
    if (animator) animator->SetRuntimeController(std::move(controller));
}

void ThirdPersonAnimationController::SetDefaultRuntimeAnimatorController() {
    // Skips the call when the default is already in place, so the animator is not given the same
    // controller again.
    if (animator && animator->RuntimeController() != overrideController)
        animator->SetRuntimeController(overrideController);
}

// --- TextureReferencesByName ----------------------------------------------------------------

void TextureReferencesByName::Awake() {
    // When a name occurs twice in the list, the later entry wins.
    for (const TexturePair& pair : m_texturesList) m_atlasTextures[pair.m_TextureName] = pair.m_texture;
}

std::shared_ptr<engine::Texture> TextureReferencesByName::GetTexture(std::string_view name) const {
    auto it = m_atlasTextures.find(name);
    return it == m_atlasTextures.end() ? nullptr : it->second;
}

void TextureReferencesByName::SetTexture(engine::Renderer& renderer, std::string_view name) {
    // Each renderer is recorded once, however often its texture changes, so that CleanUp can find
    // it.
    if (std::find(m_atlasReferences.begin(), m_atlasReferences.end(), &renderer) == m_atlasReferences.end())
        m_atlasReferences.emplace_back(renderer);
    std::shared_ptr<engine::Texture> texture = GetTexture(name);
    // An unknown name clears the renderer's texture, yet the renderer stays recorded; only
    // textures that were found are added to m_assets.
    renderer.material().mainTexture = texture;
    if (texture && std::find(m_assets.begin(), m_assets.end(), texture) == m_assets.end()) m_assets.push_back(texture);
}

void TextureReferencesByName::DeleteTexture(engine::Renderer& renderer) {
    auto it = std::find(m_atlasReferences.begin(), m_atlasReferences.end(), &renderer);
    // A renderer that SetTexture has not recorded keeps its texture.
    if (it == m_atlasReferences.end()) return;
    m_atlasReferences.erase(it);
    renderer.material().mainTexture = nullptr;
}

void TextureReferencesByName::CleanUp() {
    // The renderers let go of their textures first, and those already destroyed are passed over.
    // Since the list and the map are emptied too, GetTexture returns null for every name
    // afterwards.
    for (engine::Ref<engine::Renderer>& renderer : m_atlasReferences) {
        if (renderer) renderer->material().mainTexture = nullptr;
    }
    m_atlasReferences.clear();
    m_texturesList.clear();
    m_atlasTextures.clear();
    m_assets.clear();  // the last holder of a texture frees its pixels
}

void TextureReferencesByName::DestroyAtlas() {
    CleanUp();
    engine::Destroy(Object());
}

}  // namespace player
