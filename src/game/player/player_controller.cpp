/*
 * Moves the local player's avatar once per frame from stick and button input. Update first decides
 * whether this copy may run, then turns input into a speed and direction, takes either the ladder
 * or the walking branch, and finally moves the capsule and compares ground contact before and
 * after. moveDirection, speed, nextjump and the previous-frame flags persist between frames, so
 * the order of the steps matters. Death, respawn and restart handlers reset part of that state
 * from outside.
 */
#include "game/player/player_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/foundation/behaviour_extension.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/fast_implementations.h"
#include "game/match/game_manager.h"
#include "game/player/player_id.h"
#include "game/player/player_manager.h"
#include "game/weapons/weapon_selector.h"

namespace player {

namespace {
const int kGroundedId = engine::Animator::StringToHash("grounded");
const int kSpeedId = engine::Animator::StringToHash("speed");
const int kJumpId = engine::Animator::StringToHash("jump");

// The capsule's centre sits at half its height, so the ray starts at the feet: 2.2 covers the
// standing height of 2 plus 0.2 of clearance.
constexpr float kCrouchCheckReach = 2.2f;
constexpr float kHeadHeightRate = 4;
constexpr float kAnimatorSpeedStep = 0.1f;
constexpr float kLandingSoundGap = 0.8f;
constexpr float kFootstepThreshold = 0.1f;
constexpr float kMovingForward = 0.5f;
constexpr float kRestartSubscribeDelay = 2;

// Sound effects count as on when there is no DataManager to ask.
bool SfxOnInSettings() {
    foundation::DataManager* progress = foundation::DataManager::Instance.Get().Get();
    return !progress || progress->Gamedata().gameSettings.sfxOn;
}
}  // namespace

// References that are already set are kept; the component lookup fills only empty ones.
void playercontroller::Awake() {
    myTransform();
    if (!controller) controller = GetComponent<engine::CharacterController>();
    if (!inventory) inventory = GetComponent<weapons::weaponselector>();
}

void playercontroller::Start() {
    speed = normalspeed;
    cameranextposition = camerahighposition;
    OnSfxSettingsChanged(SfxOnInSettings());
    // The restart handler is attached two seconds after Start, and the pending action is cancelled
    // if the object is destroyed before that.
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { match::GameManager::gameRestart->Add(this, &playercontroller::OnGameRestart); },
        kRestartSubscribeDelay);
}

// Can run without a matching Add, when the object goes within the two-second delay.
void playercontroller::OnDestroy() { match::GameManager::gameRestart->Remove(this, &playercontroller::OnGameRestart); }

// PlayerId decides when the hub has one; the mediator is asked only in its absence. With no hub
// the answer is no.
bool playercontroller::IsOwnersLocalPlayer() const {
    const PlayerManager* hub = playerManager.Get();
    if (!hub) return false;
    if (const PlayerId* identity = hub->playerId.Get()) return identity->IsLocalPlayer();
    return hub->Mediator() && hub->Mediator()->IsLocalPlayer();
}

void playercontroller::OnPlayerDied() {
    SetEnabled(false);
    crouching = false;
    climbladder = false;
    canclimb = false;
    // Cleared together with climbladder, so the next Update sees no change and does not report the
    // end of a climb.
    _wasClimbing = false;
}

void playercontroller::OnPlayerRespawn() {
    SetEnabled(true);
    crouching = false;
    canclimb = true;
}

// canclimb is not touched here; the next grounded walking frame sets it from crouching.
void playercontroller::OnGameRestart() {
    SetEnabled(true);
    crouching = false;
}

void playercontroller::OnSfxSettingsChanged(bool enable) {
    if (myAudioSource) myAudioSource->mute = !enable;
    if (myAudioSource2) myAudioSource2->mute = !enable;
}

// Increases compound: from the default factor 2, 50 percent gives 3 and a second 50 percent gives
// 4.5. With normalspeed 4 the ramp's ceiling goes from 8 to 12 and then 18.
void playercontroller::IncreaseSpeedBy(float percent) { speedIncrementFactor *= 1 + percent / 100; }

void playercontroller::OnMovementInputDetected(float x, float y) {
    if (!movementInputDetected.Empty()) movementInputDetected(x, y);
}

void playercontroller::EnableCharacterCollider(bool enable) {
    if (controller) controller->SetDetectCollisions(enable);
}

void playercontroller::PlayLoop(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = myAudioSource.Get();
    if (!source) return;
    source->loop = true;
    // Called every frame while moving, so a clip that is already playing is left alone; restarting
    // it would repeat its first instant. The same clip is started again only after a pause or
    // stop.
    if (source->clip != clip) {
        source->clip = clip;
        if (clip) source->Play();
    } else if (clip && !source->IsPlaying()) {
        source->Play();
    }
}

void playercontroller::PauseLoop() {
    if (myAudioSource) myAudioSource->Pause();
}

void playercontroller::CrouchCheck() {
    // Something overhead blocks the change in both directions, and the hub then hears nothing.
    if (engine::Physics::Raycast(myTransform().Position(), engine::Vector3::Up(), kCrouchCheckReach, mask)) return;
    crouching = !crouching;
    if (PlayerManager* hub = playerManager.Get()) hub->Crouching(crouching);
}

void playercontroller::Update() {
    engine::CharacterController* body = controller.Get();
    const PlayerManager* hub = playerManager.Get();
    // Evaluated every frame, so movement stops as soon as the player dies or the capsule is
    // disabled or stops detecting collisions. The early return also leaves prevGrounded and
    // _wasClimbing as they were.
    allowExecution =
        body && hub && IsOwnersLocalPlayer() && hub->IsAlive() && body->Enabled() && body->DetectCollisions();
    if (!allowExecution) return;

    engine::Transform& self = myTransform();
    const float dt = engine::Time::Delta();
    const float now = engine::Time::Now();

    forward = self.Rotation() * engine::Vector3::Forward();
    // A quarter turn of forward kept level: facing (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0, -forward.x};

    float h = engine::Input::GetAxis("CnHorizontal");
    float v = engine::Input::GetAxis("CnVertical");
    if (h != 0 || v != 0) {
        // Listeners get the raw axes, before the sensitivity scaling below. The flag starts false,
        // so an idle first frame also reports (0, 0).
        onceZeroSent = false;
        OnMovementInputDetected(h, v);
    } else if (!onceZeroSent) {
        onceZeroSent = true;
        OnMovementInputDetected(0, 0);
    }

    // A full forward push ramps the speed up to about speedIncrementFactor x normalspeed.
    const float ramp = normalspeed * dt / speedIncreaseTime;
    if (v > speedIncreaseInputThreshold) {
        if (speed <= normalspeed * speedIncrementFactor) speed += ramp;
    } else if (speed >= normalspeed) {
        speed -= ramp;
    }

    h *= dt * xSensitivity;
    v *= dt * ySensitivity;

    // Velocity and ground contact are both read before this frame's Move. In the body's own frame
    // z is the forward speed.
    localvelocity = self.InverseTransformDirection(body->Velocity());
    const bool grounded = body->IsGrounded();
    const bool movingForward = localvelocity.z > kMovingForward;

    if (climbladder != _wasClimbing) {
        // Reported only on a change. hub points to const, so the mutable hub is fetched again.
        if (PlayerManager* owner = playerManager.Get()) owner->Climbing(climbladder);
    }

    if (climbladder && canclimb) {
        if (inventory) inventory->hideweapons = true;
        airTime = 0;
        crouching = false;
        if (speed > 0 && localvelocity.Magnitude() / speed >= kFootstepThreshold) {
            PlayLoop(climbloop);
        } else if (myAudioSource) {
            myAudioSource->Stop();
        }
        const engine::Vector3 toLadder = ladderposition - self.Position();
        // minForceToClimb acts as a distance: 0.5 away from the ladder adds a unit pull towards
        // it, 0.1 away adds none, which avoids jitter around the ladder's position.
        addVector = toLadder.Magnitude() > minForceToClimb ? toLadder.Normalized() : engine::Vector3::Zero();
        targetDirection = foundation::FastImplementations::GetNormalize(climbdirection * v) + addVector;
        // Replaces all three components, so no falling speed carries over onto the ladder.
        moveDirection = targetDirection * climbspeed;
    } else {
        if (inventory) inventory->hideweapons = false;
        targetDirection = foundation::FastImplementations::GetNormalize(right * h + forward * v);
        if (grounded) {
            airTime = 0;
            if (engine::Input::GetButtonDown("Crouch")) CrouchCheck();

            const float height = crouching ? crouchHeight : normalHeight;
            const engine::Vector3 centre{0, height / 2, 0};
            // Writes to the capsule only when the size really changes. The centre moves with the
            // height so that the feet stay in place.
            if (body->Height() != height || !engine::Vector3::Approximately(body->Center(), centre)) {
                body->SetHeight(height);
                body->SetCenter(centre);
            }
            canrun = canrun2 = canclimb = !crouching;
            cameranextposition = crouching ? cameralowposition : camerahighposition;

            // nextjump is also pushed forward in every airborne frame, so the wait counts from
            // landing: last airborne at 10.0, the next jump is possible after 11.5.
            if (engine::Input::GetButtonDown("Jump") && nextjump < now) {
                if (PlayerManager* owner = playerManager.Get()) {
                    if (owner->Mediator()) owner->Mediator()->Jump();
                }
                nextjump = now + jumpinterval;
                moveDirection.y = jumpHeight;
                if (myAudioSource && jumpclip) myAudioSource->PlayOneShot(jumpclip);
                if (weaponAnimator) weaponAnimator->SetBool(kJumpId, true);
                if (headAnimator) headAnimator->SetBool(kJumpId, true);
                // Jumping out of a crouch tries to stand up; with something overhead the crouch
                // stays, but the jump goes ahead.
                if (crouching) CrouchCheck();
            } else {
                if (weaponAnimator) weaponAnimator->SetBool(kJumpId, false);
                if (headAnimator) headAnimator->SetBool(kJumpId, false);
            }

            // The speed test guards the division. At speed 4, a velocity of 0.4 or more counts as
            // moving.
            if (speed > 0 && localvelocity.Magnitude() / speed >= kFootstepThreshold) {
                // Exact comparisons: a speed set by the stick ramp walks unless it is runspeed.
                const std::shared_ptr<engine::AudioClip> current = myAudioSource ? myAudioSource->clip : nullptr;
                std::shared_ptr<engine::AudioClip> loop = current;
                if (speed == runspeed) {
                    if (current == walkloop || current == crouchloop) loop = runloop;
                } else if (speed == crouchspeed) {
                    if (current == walkloop || current == runloop) loop = crouchloop;
                } else {
                    loop = walkloop;
                }
                PlayLoop(loop);
            } else {
                PauseLoop();
            }
        } else {
            airTime += dt;
            // Falling speed builds up frame by frame: half a second in the air at gravity 20 takes
            // 10 units per second off.
            moveDirection.y -= gravity * dt;
            nextjump = now + jumpinterval;
            PauseLoop();
        }

        if (engine::Input::GetButton("Fire2") && canrun && canrun2 && movingForward) {
            speed = runspeed;
            running = true;
        } else if (crouching) {
            speed = crouchspeed;
            running = false;
        } else if (speed < normalspeed) {
            speed = normalspeed;
            running = false;
        }

        targetVelocity = targetDirection * speed;
        // y is left out because it belongs to the jump and to gravity.
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    }

    engine::Transform* head = mycamera.Get();
    if (head) {
        cameranewpositionY =
            foundation::FastImplementations::Lerp(head->LocalPosition().y, cameranextposition, dt * kHeadHeightRate);
    }

    const float animatorSpeed = localvelocity.Magnitude();
    for (engine::Animator* animator : {weaponAnimator.Get(), headAnimator.Get()}) {
        if (!animator) continue;
        animator->SetBool(kGroundedId, grounded);
        animator->SetFloat(kSpeedId, animatorSpeed, dampTime, kAnimatorSpeedStep);
    }

    if (head) {
        // Only y is replaced, so whatever else moves the head sideways or forwards is kept.
        engine::Vector3 local = head->LocalPosition();
        local.y = cameranewpositionY;
        head->SetLocalPosition(local);
    }

    body->Move(moveDirection * dt);
    const bool groundedNow = body->IsGrounded();
    // Leaving the ground in any way plays this, walking off a ledge included.
    if (prevGrounded && !groundedNow) {
        if (myAudioSource2 && jumpclip) myAudioSource2->PlayOneShot(jumpclip);
    }
    if (!prevGrounded && groundedNow) {
        const bool footsteps = myAudioSource && myAudioSource->IsPlaying();
        if (!footsteps && now > nextcheck && myAudioSource2 && landclip) myAudioSource2->PlayOneShot(landclip);
        // Pushed on by silent landings too: touching down at 5.0 and 5.5 sounds once, and the next
        // can sound after 6.3.
        nextcheck = now + kLandingSoundGap;
    }
    // Both flags must be stored last, since the comparisons above need the previous frame's
    // values.
    prevGrounded = groundedNow;
    _wasClimbing = climbladder;
}

}  // namespace player
