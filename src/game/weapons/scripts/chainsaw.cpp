/*
 * Runs a blade that cuts for as long as fire is held. Update drives it: it serves a grenade
 * request, moves the first-person gun, then calls fire() to run or reload() to idle. Both switch
 * the damage volume and the material scroll and report to inventory. First person recognises a
 * change by triggerString, third person with authority by the animator's chest state.
 * SetReferences has to bind the blade and its volume first, because the helpers do nothing while
 * those are null.
 */
#include "game/weapons/scripts/chainsaw.h"

#include "engine/anim/animation.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/foundation/behaviour_extension.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr float kControllerDelay = 0.05f;  ///< seconds after enabling
constexpr float kGrenadeInterval = 1;      ///< seconds between throws, at least
constexpr int kNoAmmunition = -1;          ///< tells the slots there is nothing to count
// The reference list is ordered differently per view: first person has the animation at 0, then
// blade and collider, while third person has no animation and starts with the collider.
constexpr std::size_t kFirstPersonBlade = 1, kFirstPersonCollider = 2;
constexpr std::size_t kThirdPersonCollider = 0, kThirdPersonBlade = 1;
}  // namespace

chainsaw::chainsaw(CharacterType view) : WeaponScript(view) {
    fireAnimSpeed = 1;
    speed = 1;
    normalFOV = 65;
    weaponnormalFOV = 32;
    spreadEveryFrame = false;
}

void chainsaw::Awake() {
    WeaponScript::Awake();
    // onstart looks for the weaponselector on this object, so the fallback to the root has to be
    // in place before it runs.
    if (!player) player = &GetTransform().Root();
    if (IsFirstPerson()) {
        // The gun camera sits under the main camera.
        engine::SceneObject* above = weaponcamera ? weaponcamera->Object().Parent() : nullptr;
        if (above) _currentMainCamera = above->GetComponent<engine::Camera>();
    } else if (!thirdPersonAnimationController) {
        thirdPersonAnimationController = GetComponentInParent<player::ThirdPersonAnimationController>();
    }
}

// Needs a weaponselector on the player unless inventory was set beforehand, since the calls below
// use it unconditionally.
void chainsaw::onstart() {
    retract = false;
    if (!inventory && player) inventory = player->Object().GetComponent<weaponselector>();
    inventory->InitCurrentWeaponAmmo(kNoAmmunition);
    inventory->ShowAim(false);
    // Readying turns the blade off but leaves the announced state as it was.
    SetBladeOn(false);
    if (IsFirstPerson()) StopClipPlayer();
    PlaySound(readySound);
    // Third person stops here: its branch in Update consults neither canfire nor the ready clip.
    if (!IsFirstPerson()) return;
    PlayClip(readyAnim);
    canfire = true;
}

// ---- the per-frame step ----

void chainsaw::Update() {
    if (!ActsThisFrame()) return;
    const bool firstPerson = IsFirstPerson();
    if (firstPerson) {
        TrackFrameTime();
        TargetRestFields();
        Zoom();
    }
    HandleGrenadeRequest();
    if (retract) {
        SetBladeOn(false);
        if (firstPerson) {
            canfire = false;
            // Putting the gun away takes twice the step of bringing it back.
            MoveGunTowards(retractPos, 2 * _step);
        }
    } else if (firstPerson) {
        canfire = true;
        MoveGunTowards(normalposition, _step);
    }
    if (firstPerson) {
        // The ready and hide clips run undisturbed: fire() and reload() both cross-fade to another
        // clip, so neither is called while one of these plays. With fire held during a retract and
        // no such clip playing, canfire is false and reload() lets the blade idle.
        const bool readyingOrHiding = ClipPlays(readyAnim) || ClipPlays(hideAnim);
        if (FireInput() && canfire && !readyingOrHiding)
            fire();
        else if (!readyingOrHiding)
            reload();
    } else if (FireInput()) {
        fire();
    } else {
        reload();
    }
    ClearRequests();
}

// The time of the last throw is kept on the weaponselector, not here, so weapons using the same
// selector share one interval. After a throw at 10.0 s a request at exactly 11.0 s is still
// refused; one just after it passes.
void chainsaw::HandleGrenadeRequest() {
    if (!ThrowGrenadeInput()) return;
    // In first person a running blade blocks the throw; third person has no such check.
    if (IsFirstPerson() && ClipPlays(fireAnim)) return;
    weaponselector& slots = *inventory;
    const float now = static_cast<float>(engine::Time::SinceLevelLoad());
    if (now <= slots.lastGrenade + kGrenadeInterval) return;
    slots.lastGrenade = now;
    ThrowGrenade();
}

// ---- running and idling ----

void chainsaw::fire() {
    if (IsFirstPerson()) {
        // The blade, scroll and message change only on the step from idle to running, so holding
        // fire does not announce it again each frame.
        if (triggerString != fireTrigger) {
            triggerString = fireTrigger;
            SetBladeOn(true);
            PlaySoundIfNotPlaying(fireSound);
            SetPanning(1);
            inventory->FireWeapon();
        }
        SetClipSpeed(fireAnim, fireAnimSpeed);
        // Requested on each call, not just on a change, so the running clip also takes over after
        // another clip has played.
        CrossFadeTo(fireAnim);
        return;
    }
    // A copy without authority never leaves here and runs the whole start on each call. The sound
    // is therefore started only if it is not already playing.
    if (HasAuthorityToUse() && ReadChestState() == trooperFireHash) return;
    SetBladeOn(true);
    PlaySoundIfNotPlaying(fireSound);
    SetPanning(1);
    inventory->FireWeapon();
    SetAnimatorTrigger("Fire");
}

void chainsaw::reload() {
    if (IsFirstPerson()) {
        // Mirror of the test in fire(): the two triggers alternate in triggerString, so each start
        // is matched by one stop however often either method is called.
        if (triggerString != aimTrigger) {
            triggerString = aimTrigger;
            SetBladeOn(false);
            SetPanning(0);
            inventory->ReloadWeapon();
        }
        SetClipSpeed(idleAnim, idleAnimSpeed);
        CrossFadeTo(idleAnim);
        return;
    }
    if (HasAuthorityToUse() && ReadChestState() == trooperAimHash) return;
    SetBladeOn(false);
    inventory->ReloadWeapon();
    SetAnimatorTrigger("Aim");
    SetPanning(0);
}

void chainsaw::SetBladeOn(bool on) {
    if (triggerdamage* volume = _bladeColliderDamage.Get()) volume->setOn = on;
}

void chainsaw::SetPanning(float value) {
    engine::Transform* model = blade.Get();
    engine::Renderer* drawn = model ? model->Object().GetComponent<engine::Renderer>() : nullptr;
    if (drawn) drawn->material().SetFloat(kPanning, value);
}

void chainsaw::CrossFadeTo(const std::string& clip) {
    if (engine::Animation* clips = myanimation.Get()) clips->CrossFade(clip);
}

// ---- references and damage ----

void chainsaw::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    if (IsFirstPerson()) {
        myanimation = &ReferenceAt<engine::Animation>(references, 0);
        blade = &ReferenceAt<engine::Transform>(references, kFirstPersonBlade);
        bladecollider = &ReferenceAt<engine::Transform>(references, kFirstPersonCollider);
    } else {
        bladecollider = &ReferenceAt<engine::Transform>(references, kThirdPersonCollider);
        blade = &ReferenceAt<engine::Transform>(references, kThirdPersonBlade);
    }
    // Found before the damage and owner are handed over below, as both are dropped while the
    // volume is unknown.
    _bladeColliderDamage = bladecollider->Object().GetComponent<triggerdamage>();
    // The parts may arrive before the script has woken: the gun is asked directly.
    if (const auto* gun = GetComponent<WeaponCommonProperties>()) UpdateDamage(gun->Damage());
    SetOwner();
}

void chainsaw::UpdateDamage(float damageReceived) {
    if (triggerdamage* volume = _bladeColliderDamage.Get()) volume->damage = damageReceived;
}

void chainsaw::SetOwner() {
    if (triggerdamage* volume = _bladeColliderDamage.Get()) volume->owner = &GetTransform().Root().Object();
}

// ---- grenades and the character's controller ----

void chainsaw::BeginGrenadeThrow() {
    // Set ahead of the base call, so that a DisableThirdPerson happening during the throw already
    // sees it and leaves the controller on.
    if (!IsFirstPerson()) _isGrenadeThrowing = true;
    WeaponScript::BeginGrenadeThrow();
}

void chainsaw::EnableThirdPerson() {
    _isGrenadeThrowing = false;
    foundation::BehaviourExtension::InvokeActionCancelOnDestroy(
        *this, [this] { ChangeAnimation(); }, kControllerDelay);
}

void chainsaw::ChangeAnimation() {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character || !character->animator || !chainsawRuntimeAnimatorController) return;
    // After a throw the chainsaw's controller is still on the character. Going on would be
    // pointless, and the default remembered earlier stays valid.
    if (character->animator->RuntimeController() == chainsawRuntimeAnimatorController) return;
    if (!defaultRuntimeAnimatorController) defaultRuntimeAnimatorController = character->overrideController;
    character->SetRuntimeAnimatorController(chainsawRuntimeAnimatorController);
}

void chainsaw::DisableThirdPerson() {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character || _isGrenadeThrowing || !defaultRuntimeAnimatorController) return;
    character->SetRuntimeAnimatorController(defaultRuntimeAnimatorController);
    // Forgotten once put back, so that the next ChangeAnimation reads the character's default
    // afresh instead of keeping an old one.
    defaultRuntimeAnimatorController.reset();
}

void chainsaw::GetDefaultRunTimeAnimatorController() {
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        defaultRuntimeAnimatorController = character->overrideController;
}

}  // namespace weapons
