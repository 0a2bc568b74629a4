/*
 * Runs a melee weapon in both views through its own frame step: pose, grenade request, swing, then
 * clearing of the requests. A swing passes two gates, the retraction check in Update and a
 * view-dependent one in fire. ChangeAnimation and DisableThirdPerson are a pair: the second undoes
 * the first's changes to the character.
 */
#include "game/weapons/scripts/baseball_bat.h"

#include "engine/anim/animation.h"
#include "game/player/third_person_animation_controller.h"

namespace weapons {

baseballbat::baseballbat(CharacterType view) : SwingWeapon(view) {}

void baseballbat::ReadyWeapon() {
    SwingWeapon::ReadyWeapon();
    canfire = true;
}

void baseballbat::Update() {
    if (!ActsThisFrame()) return;
    TrackFrameTime();
    if (IsFirstPerson()) {
        TargetRestFields();
        Zoom();
    }
    // Recomputed on each acting frame from the retraction flag; a swing requested while retracted
    // is dropped by the clearing below, not kept for later.
    canfire = !retract;
    PoseTowards(5 * _deltaTime);
    HandleGrenadeRequest();
    if (FireInput() && canfire) fire();
    ClearSwingRequests();
}

void baseballbat::ClearSwingRequests() {
    SetFireInput(false);
    SetReloadInput(false);
    SetThrowGrenadeInput(false);
}

void baseballbat::fire() {
    if (SwingGateCloses()) return;
    AnnounceSwing();
    if (IsFirstPerson())
        PlayClip(AnyOf(fireAnimsA));
    else
        SetAnimatorTrigger(AnyOf(hitTriggers));
    StartSwingHit();
}

// First person waits while the clip player plays. A third-person copy without authority is not
// held back by its own chest state.
bool baseballbat::SwingGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays();
    if (!HasAuthorityToUse()) return false;
    const int state = ReadChestState();
    return state == _trooperFireHash || state == _trooperFire2Hash;
}

void baseballbat::EnableFirstPerson() {
    _tempLocalPosition = myTransform().LocalPosition();
    engine::Animation* clips = myanimation.Get();
    if (!clips) return;
    if (!fireAnimsA.empty()) clips->Play(fireAnimsA.front());
    if (engine::AnimationState* ready = clips->GetState(readyAnim)) ready->SetNormalizedTime(1);
    clips->Sample();
}

void baseballbat::ChangeAnimation() {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    if (!character) return;
    // While the bat is out the aim solver follows sideways movement only.
    character->EnableAimIk(false);
    character->isAimIkToggleEnabled = true;
    SwapInController(baseballRuntimeAnimatorController);
}

void baseballbat::DisableThirdPerson() {
    player::ThirdPersonAnimationController* character = thirdPersonAnimationController.Get();
    // During a grenade throw the bat's controller and aim settings stay on the character.
    if (!character || _isGrenadeThrowing) return;
    character->EnableAimIk(true);
    character->isAimIkToggleEnabled = false;
    PutDefaultControllerBack();
}

}  // namespace weapons
