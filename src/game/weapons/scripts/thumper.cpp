/*
 * Replaces the base weapon's reload with one that loads in halves. The base reload asks
 * ReloadRefused, then calls SetReloadBarTime and ReloadExecution, which picks setreload for an
 * empty gun and setreload2 otherwise. Both sequences put their waits between BeginReload and
 * EndReload, and LoadHalfClip moves the rounds and writes the counts to the inventory. The view
 * decides which speed divides the waits.
 */
#include "game/weapons/scripts/thumper.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "game/foundation/debug_helper.h"
#include "game/weapons/weapon_common_properties.h"
#include "game/weapons/weapon_selector.h"

namespace weapons {

namespace {
constexpr int kBarrels = 2;
constexpr float kFirstLoadShare = 0.5f;   ///< of the wait before the first half clip
constexpr float kSecondLoadShare = 0.2f;  ///< empty gun: further share before the second
constexpr std::size_t kMuzzleLeft = 2, kMuzzleRight = 3, kShellLeft = 4, kShellRight = 5;
}  // namespace

Thumper::Thumper(CharacterType view) : WeaponScript(view) {
    currentammo = kBarrels;
    clipSize = kBarrels;
}

void Thumper::Awake() {
    WeaponScript::Awake();
    if (!IsFirstPerson() && reloadSpeed <= 0)
        foundation::DebugHelper::LogError("Thumper: the third-person reload speed must be above 0; 1 is used");
}

// Keeps a zero or negative setting out of the divisions in the bar time and the waits.
float Thumper::ThirdPersonReloadSpeed() const { return reloadSpeed > 0 ? reloadSpeed : 1.f; }

void Thumper::FirstFrame() {
    // Has to come before the base's first frame, which hands inaccuracy to the shooter.
    inaccuracy = spreadNormal;
    WeaponScript::FirstFrame();
}

bool Thumper::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    // Stricter than the base: a third-person copy without authority is also refused while it
    // reloads or canreload is false.
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

void Thumper::SetReloadBarTime() {
    // An empty gun with 10 in reserve counts 2 rounds. By the default settings that is 2 * 1 / 5 =
    // 0.4 s in first person and 2 * 1 / 1 + 2.25 = 4.25 s in third person.
    const int rounds = ammo < clipSize ? ammo : clipSize - currentammo;
    Properties().reloadTime =
        IsFirstPerson() ? static_cast<float>(rounds) * perBulletReloadTime / reloadAnimSpeed
                        : static_cast<float>(rounds) * perBulletReloadTime / ThirdPersonReloadSpeed() + extraReloadTime;
}

void Thumper::ReloadExecution() {
    const bool empty = currentammo < 1;
    const std::string& clip = empty ? reloadAnim : reload2Anim;
    const std::string& sound = empty ? reloadSound : reload2Sound;
    // In third person the factor mirrors the state speed about 1: a 2 s clip at state speed 1.2
    // waits 2 * 0.8 = 1.6 s, before the division by the reload speed.
    const float waitTime = IsFirstPerson()
                               ? ClipLength(clip) / reloadAnimSpeed
                               : ClipLength(clip) * (2 - reloadAnimationStateSpeed) / ThirdPersonReloadSpeed();
    RunBound(empty ? setreload(waitTime) : setreload2(waitTime));
    PlaySound(sound);
    if (IsFirstPerson()) {
        SetClipSpeed(clip, reloadAnimSpeed);
        PlayClip(clip);
        return;
    }
    SetAnimatorFloat("reloadAnimationSpeed",
                     reloadAnimationStateSpeed * ThirdPersonReloadSpeed() - thirdPersonAnimationSpeedCompensator);
    SetAnimatorTrigger("Reload");
}

void Thumper::LoadHalfClip() {
    // Counted when the rounds move: a refill during the wait must not take the clip past its size.
    const int room = std::max(0, clipSize - currentammo);
    // With a clip of 2 each call asks for one round; a full clip or an empty reserve gives 0. The
    // inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    const int loaded = std::clamp(clipSize / 2, 0, std::min(std::max(ammo, 0), room));
    currentammo += loaded;
    ammo -= loaded;
    WriteCountsOfOwnGun();
}

engine::Sequence Thumper::setreload(float waitTime) {
    BeginReload();
    co_await engine::Seconds(waitTime * kFirstLoadShare);
    LoadHalfClip();
    co_await engine::Seconds(waitTime * kSecondLoadShare);
    LoadHalfClip();
    // For a wait of 2 s the loads fall at 1 s and 1.4 s and this last part takes 0.6 s. With a
    // single round in reserve the second load moves nothing.
    co_await engine::Seconds(waitTime * (1 - kFirstLoadShare - kSecondLoadShare));
    EndReload();
}

engine::Sequence Thumper::setreload2(float waitTime) {
    BeginReload();
    co_await engine::Seconds(waitTime * kFirstLoadShare);
    LoadHalfClip();
    co_await engine::Seconds(waitTime * (1 - kFirstLoadShare));
    EndReload();
}

void Thumper::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    myanimation = &ReferenceAt<engine::Animation>(references, 0);
    // The third-person copy takes the clip player alone, so its list needs no barrel elements.
    if (!IsFirstPerson()) return;
    shellPos = &ReferenceAt<engine::Transform>(references, 1);
    muzzleLeft = &ReferenceAt<engine::Transform>(references, kMuzzleLeft);
    muzzleRight = &ReferenceAt<engine::Transform>(references, kMuzzleRight);
    clipShellLeft = &ReferenceAt<engine::Transform>(references, kShellLeft);
    clipShellRight = &ReferenceAt<engine::Transform>(references, kShellRight);
}

}  // namespace weapons
