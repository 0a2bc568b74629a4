/*
 * Fires a hit-scan shot together with a visible arrow and times the reload that seats the next
 * one. Shoot spends the round, AfterShot starts a reload once the clip is empty, and setreload
 * moves the rounds and shows the arrow part of the way through. Enabling and disabling switch the
 * shooter's impact effects off and on again.
 */
#include "game/weapons/scripts/crossbow.h"

#include "engine/anim/animation.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/rockets.h"

namespace weapons {

namespace {
constexpr float kCrossbowReloadSplit = 0.6f;
constexpr std::size_t kFirstPersonProjectilePosElement = 1, kFirstPersonArrowElement = 2, kThirdPersonArrowElement = 1;
}  // namespace

crossbow::crossbow(CharacterType view) : ProjectileScript(view) {
    damage = 0;
    reloadSplit = kCrossbowReloadSplit;
    dryFireEveryFrame = view != CharacterType::FPS;
}

void crossbow::HandSettingsToShooter() {
    raycastfire& shooter = *weaponfirer;
    shooter.SetRange(range);
    shooter.projectilecount = 1;
}

void crossbow::PlayReady() {
    SetShown(arrow, true);
    WeaponScript::PlayReady();
}

void crossbow::Shoot() {
    weaponfirer->fire();
    SetShown(arrow, false);
    Launch<weapons::arrow>();
    PlaySound(fireSound);
    PlayFireClip();
    FireAnimation();
    SpendRound();
}

void crossbow::AfterShot() {
    // A third-person copy without authority does not start this reload on its own.
    if (currentammo < 1 && (IsFirstPerson() || HasAuthorityToUse())) reload();
}

// First person divides by the clip's speed, so a 2 s clip at 2.5 waits 0.8 s. Third person scales
// the length instead: with a state speed of 1 and reloadSpeed 2.5 the factor is 2 - 0.4 = 1.6.
// reloadSpeed must not be zero.
float crossbow::ReloadWaitOf(const std::string& clip) const {
    const float length = ClipLength(clip);
    if (IsFirstPerson()) return length / reloadAnimSpeed;
    return length * (2 - reloadAnimationStateSpeed / reloadSpeed);
}

void crossbow::PlayReloadClip(const ReloadChoice& choice) {
    SetClipSpeed(choice.clip, IsFirstPerson() ? reloadAnimSpeed : reloadAnimationStateSpeed * reloadSpeed);
    PlayClip(choice.clip);
}

void crossbow::ReloadAnimation() {
    if (IsFirstPerson()) return;
    SetAnimatorFloat("reloadAnimationSpeed",
                     reloadAnimationStateSpeed * reloadSpeed - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
}

engine::Sequence crossbow::setreload(float waitTime) {
    BeginReload();
    // With a wait of 0.8 s and a split of 0.6, rounds and arrow arrive together at 0.48 s and the
    // reload ends 0.32 s later.
    co_await engine::Seconds(waitTime * reloadSplit);
    MoveRounds();
    SetShown(arrow, true);
    co_await engine::Seconds(waitTime * (1 - reloadSplit));
    EndReload();
}

void crossbow::ShowImpacts(bool shown) {
    if (raycastfire* shooter = weaponfirer.Get()) shooter->showDamage = shown;
}

void crossbow::EnableFirstPerson() {
    ShowImpacts(false);
    WeaponScript::EnableFirstPerson();
}

void crossbow::EnableThirdPerson() {
    ShowImpacts(false);
    WeaponScript::EnableThirdPerson();
}

void crossbow::DisableFirstPerson() { ShowImpacts(true); }

void crossbow::DisableThirdPerson() {
    ShowImpacts(true);
    WeaponScript::DisableThirdPerson();
}

void crossbow::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    if (IsFirstPerson()) {
        projectilePos = &ReferenceAt<engine::Transform>(references, kFirstPersonProjectilePosElement);
        arrow = &ReferenceAt<engine::Transform>(references, kFirstPersonArrowElement);
        return;
    }
    // The third-person list carries no projectile position, so projectilePos is left as it was.
    arrow = &ReferenceAt<engine::Transform>(references, kThirdPersonArrowElement);
}

}  // namespace weapons
