/*
 * Turns aim requests into grip changes and fire requests into swings, with isA as the state both
 * share. isA picks the first-person swing, switch and hide clips, and in third person it is set
 * together with the animator's grip bool. A switch on the copy with authority goes out through the
 * inventory, and TriggerMethod replays it on a third-person copy that hears it.
 */
#include "game/weapons/scripts/knife.h"

#include "engine/core/random.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"
#include "game/weapons/weapons_input_trigger.h"

namespace weapons {

namespace {
constexpr const char* kToA = "SwitchA";       ///< weapon-state trigger: the knife went to grip A
constexpr const char* kToB = "SwitchB";       ///< weapon-state trigger: the knife went to grip B
// Same text as kToA but a separate name: this one addresses the animator, the other travels
// between copies.
constexpr const char* kGripBool = "SwitchA";  ///< the animator's grip: true in grip A
}  // namespace

knife::knife(CharacterType view) : SwingWeapon(view) {}

void knife::Awake() {
    SwingWeapon::Awake();
    if (IsFirstPerson()) return;
    // Remembered so that OnDestroy unsubscribes from the same object; it stays empty in first
    // person, where nothing was added.
    _triggerSource = &Properties();
    Properties().stateChangeTrigger.Add(this, &knife::TriggerMethod);
}

void knife::OnDestroy() {
    SwingWeapon::OnDestroy();
    if (WeaponCommonProperties* gun = _triggerSource.Get()) gun->stateChangeTrigger.Remove(this, &knife::TriggerMethod);
}

void knife::ReadyWeapon() {
    SwingWeapon::ReadyWeapon();
    isA = true;
}

void knife::Update() {
    if (!ActsThisFrame()) return;
    RestingFrameStart();
    // The switch comes first: in first person its clip then makes fire refuse a swing asked for in
    // the same frame.
    if (AimInput()) doswitch();
    if (FireInput()) fire();
    ClearRequests();
}

// ---- swings ----

void knife::fire() {
    if (SwingGateCloses()) return;
    AnnounceSwing();
    SwingAnimation();
    StartSwingHit();
}

bool knife::SwingGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays();
    if (!HasAuthorityToUse()) return false;
    const int state = ReadChestState();
    // After a switch to B the chest layer can still be in state A; isA is already false then, so
    // no swing starts from the old grip.
    const bool ready = (state == trooperKnifeSwitchA && isA) || state == trooperKnifeSwitchB;
    return !ready;
}

void knife::SwingAnimation() {
    if (IsFirstPerson()) {
        PlayClip(AnyOf(isA ? fireAnimsA : fireAnimsB));
        return;
    }
    if (thirdPersonAnimationController) SetAnimatorTrigger(engine::Random::Range(0, 2) == 0 ? "hit1" : "hit2");
}

// ---- grips ----

void knife::doswitch() {
    if (!IsFirstPerson()) {
        const int state = ReadChestState();
        if (state == trooperKnifeSwitchA && isA)
            SwitchToB();
        else if (state == trooperKnifeSwitchB)
            SwitchToA();
        return;
    }
    if (ClipPlayerPlays()) return;
    const bool toB = isA;
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(toB ? kToB : kToA);
    isA = !toB;
    PlayClip(toB ? switchB : switchA);
    PlaySound(kMeleeSound);
}

void knife::SwitchToB() {
    // Without authority a replayed switch is not sent on again.
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(kToB);
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        character->SetBool(kGripBool, false);
    PlaySound(kMeleeSound);
    isA = false;
}

void knife::SwitchToA() {
    if (HasAuthorityToUse()) inventory->StateChangeTrigger(kToA);
    if (player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get())
        character->SetBool(kGripBool, true);
    PlaySound(kMeleeSound);
    isA = true;
}

void knife::TriggerMethod(const std::string& trigger) {
    // A replay skips the chest-state test of doswitch, so the grip follows the sender even in the
    // middle of a swing.
    if (trigger == kToA)
        SwitchToA();
    else if (trigger == kToB)
        SwitchToB();
}

void knife::doRetract() {
    if (aimHelper) aimHelper->MaroVaroAvyo(false);
    if (IsFirstPerson()) PlayClip(isA ? hideA : hideB);
}

}  // namespace weapons
