/*
 * Turns the aim input into barrel spin, servo sound and permission to fire. On a frame without
 * retract, PoseAndSpread eases the current spin and pitch, then sets new targets and canfire from
 * one aiming flag, turns the barrels and hands the resulting spin to PlayServo. The reload and
 * grenade overrides give the third-person copy its own rules and otherwise defer to WeaponScript.
 */
#include "game/weapons/scripts/minigun.h"

#include "game/foundation/audio_manager.h"
#include "game/foundation/fast_implementations.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace Fast = foundation::FastImplementations;

namespace {
constexpr float kSpunUp = 600;                     ///< spin target while aiming
constexpr float kAimPitch = 1, kIdlePitch = 0.3f;  ///< servo pitch targets
constexpr float kEaseRate = 2;                     ///< share of the gap closed per second
constexpr float kThirdPersonServoThreshold = 10;
constexpr std::size_t kFirstPersonBarrels = 3, kThirdPersonBarrels = 2;
}  // namespace

minigun::minigun(CharacterType view) : WeaponScript(view) {
    canfire = false;
    const bool firstPerson = view == CharacterType::FPS;
    spreadEveryFrame = firstPerson;
    dryFireEveryFrame = !firstPerson;
    shellForce = {-30, 80, 0};
    shellTorque = {-500, 20, 400};
}

void minigun::onstart() {
    // The aim handling decides whether the minigun may fire.
    const bool couldFire = canfire;
    WeaponScript::onstart();
    // Undoes whatever the base start does to canfire. doNormal comes through here too, so a
    // switch-in grants no shot by itself.
    canfire = couldFire;
}

void minigun::PoseAndSpread() {
    // This branch leaves the spin and its targets as they were, so PlayServo judges the sound by
    // the last spin reached.
    if (retract) {
        WeaponScript::PoseAndSpread();  // the barrels are not turned
        PlayServo();
        return;
    }
    const float ease = kEaseRate * _deltaTime;
    // Easing runs before the targets are set, so a change of aim moves the spin one frame later.
    // With a target of 600 and a frame of 0.02 s, ease is 0.04 and the spin goes 0, 24, 47.04:
    // past the third-person threshold of 10 on the first step, past the default 40 on the second.
    wantedspeed = Fast::Lerp(wantedspeed, barrelsrotatespeed, ease);
    wantedpitch = Fast::Lerp(wantedpitch, pitchspeed, ease);
    const bool aiming = AimInput() && canaim;
    canfire = aiming;
    inaccuracy = aiming ? spreadAim : spreadNormal;
    barrelsrotatespeed = aiming ? kSpunUp : 0;
    pitchspeed = aiming ? kAimPitch : kIdlePitch;
    if (IsFirstPerson()) {
        MoveGunTowards(aiming ? aimposition : normalposition, _step);
        if (aiming)
            TargetAimFields();
        else
            TargetRestFields();
    }
    if (barrels) barrels->Rotate(barrelrotatedirection * (_deltaTime * wantedspeed));
    PlayServo();
}

float minigun::ServoThreshold() const { return IsFirstPerson() ? speedForBarrelSound : kThirdPersonServoThreshold; }

void minigun::PlayServo() {
    foundation::AudioManager* audio = foundation::AudioManager::Instance.Get().Get();
    if (!audio) return;
    if (wantedspeed >= ServoThreshold()) {
        PlaySoundIfNotPlaying(servosound);
        // Set again on each frame the servo plays, so the sound follows the eased pitch.
        audio->ChangePitch(servosound, wantedpitch);
    } else {
        audio->StopAudio(servosound);
    }
}

void minigun::ShowAimWhileReady() { inventory->ShowAim(true); }

void minigun::PlayFireClip() {
    // The third-person barrels have no fire clip of their own.
    if (IsFirstPerson()) WeaponScript::PlayFireClip();
}

bool minigun::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // The chest's state blocks a reload only on a copy with authority; the other copies are
    // refused only by canreload or a reload already running.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

void minigun::BeginGrenadeThrow() {
    WeaponScript::BeginGrenadeThrow();
    if (!IsFirstPerson()) Object().SetActive(false);
}

void minigun::EndGrenadeThrow() {
    WeaponScript::EndGrenadeThrow();
    // Another gun may have been taken during the throw: only the gun still in hand comes back.
    if (!IsFirstPerson() && IsGunInHand()) Object().SetActive(true);
}

void minigun::doNormal() {
    if (IsFirstPerson() && minigunHelper) minigunHelper->HaveMaroVaro();
    onstart();
}

void minigun::doRetract() {
    if (!IsFirstPerson()) return;
    if (minigunHelper) minigunHelper->HaveBijanoVaro();
    PlayClip(hideAnim);
}

void minigun::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    WeaponScript::SetReferences(references);
    // The barrels are the fourth entry of the first-person list and the third of the third-person
    // list.
    barrels = &ReferenceAt<engine::Transform>(references, IsFirstPerson() ? kFirstPersonBarrels : kThirdPersonBarrels);
}

}  // namespace weapons
