/*
 * Runs one copy of a swung weapon, from finding its references to each swing. Update turns the
 * frame's requests into at most one swing; fire decides whether it may start, announces it,
 * animates it and starts the hit. The first-person copy is paced by its clip player, the
 * third-person copy by the character's chest layer.
 */
#include "game/weapons/scripts/flashlight.h"

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "game/player/third_person_animation_controller.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

flashlight::flashlight(CharacterType view) : SwingWeapon(view) {}

void flashlight::Awake() {
    SwingWeapon::Awake();
    if (rayfirer) weaponfirer = rayfirer->GetComponent<raycastfire>();
    if (!player) player = &GetTransform().Root();
    if (!IsFirstPerson() && !thirdPersonAnimationController)
        thirdPersonAnimationController = GetComponentInParent<player::ThirdPersonAnimationController>();
}

// Runs before the base onstart. The slots are looked up from player, which Awake has already set
// to the gun's root if it was empty; references set beforehand are kept.
void flashlight::TakeMissingReferences() {
    if (!weaponfirer && rayfirer) weaponfirer = rayfirer->GetComponent<raycastfire>();
    if (!inventory && player) inventory = player->Object().GetComponent<weaponselector>();
}

void flashlight::onstart() {
    TakeMissingReferences();
    SwingWeapon::onstart();
}

void flashlight::ReadyWeapon() {
    // Nothing to count: the slots are not told of ammunition at all.
    inventory->ShowAim(false);
    if (IsFirstPerson()) PlayClip(readyAnim);
    PlaySound(kReadySound);
}

void flashlight::Update() {
    if (!ActsThisFrame()) return;
    RestingFrameStart();
    if (!IsFirstPerson()) {
        if (FireInput()) fire();
    } else if (FireInput() && ClipPlays(idleAnim)) {
        // fire refuses while the clip player is busy, so the idle clip has to stop first or no
        // swing would start.
        myanimation->Stop(idleAnim);
        fire();
    } else if (!ClipPlayerPlays()) {
        SetClipSpeed(idleAnim, idleAnimSpeed);
        CrossFadeTo(idleAnim);
    }
    ClearRequests();
}

void flashlight::fire() {
    if (IsFirstPerson()) {
        if (ClipPlayerPlays()) return;
    } else if (HasAuthorityToUse() && ChestInFireOrReload()) {
        return;
    }
    AnnounceSwing();
    if (IsFirstPerson())
        PlayClip(AnyOf(fireAnims));
    else if (thirdPersonAnimationController)
        SetAnimatorTrigger(engine::Random::Range(0, 2) == 0 ? "Fire" : "Reload");
    StartSwingHit();
}

}  // namespace weapons
