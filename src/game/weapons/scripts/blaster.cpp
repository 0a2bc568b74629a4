#include "game/weapons/scripts/blaster.h"

namespace weapons {

namespace {
/// Third person: the share of the fire motion after which the pump sounds.
constexpr float kPumpAfterFireShare = 0.3f;
}  // namespace

bool blaster::FireGateCloses() {
    if (IsFirstPerson()) return ClipPlayerPlays() || _shotRunning;
    return WeaponScript::FireGateCloses();
}

void blaster::FireExecution() {
    if (IsFirstPerson()) {
        RunBound(setfire());
        // Refused while the fire clip plays; the per-frame step reloads once the clips are over.
        if (currentammo <= 0) reload();
        return;
    }
    if (RefusesEmptyClip()) {
        reload();
        return;
    }
    RunBound(setfire());
}

void blaster::PlayFireClip() {
    // The first-person fire clip keeps its own speed.
    if (IsFirstPerson())
        PlayClip(fireAnim);
    else
        WeaponScript::PlayFireClip();
}

engine::Sequence blaster::setfire() {
    Shoot();
    if (IsFirstPerson()) {
        _shotRunning = true;
        co_await engine::Seconds(ClipLength(fireAnim));
        PlaySound(pumpSound);
        PlayClip(pumpAnim);
        // The pump also delays the next shot.
        co_await engine::Seconds(ClipLength(pumpAnim));
        _shotRunning = false;
        co_return;
    }
    const float motion = ClipLength(fireAnim) * fireAnimationStateSpeed * fireAnimSpeed;
    co_await engine::Seconds(motion * kPumpAfterFireShare);
    PlaySound(pumpSound);
}

bool blaster::ReloadRefused() {
    if (IsFirstPerson()) return WeaponScript::ReloadRefused();
    return (HasAuthorityToUse() && ChestInFireOrReload()) || !canreload || isreloading;
}

}  // namespace weapons
