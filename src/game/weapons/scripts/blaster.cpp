#include "game/weapons/scripts/blaster.h"

namespace weapons {

namespace {
/// Third person: the share of the fire motion after which the pump sounds.
constexpr float kPumpAfterFireShare = 0.3f;
}  // namespace

engine::Sequence blaster::setfire() {
    Shoot();
    if (IsFirstPerson()) {
        // The pump also delays the next shot.
        co_await PumpAfterFireClip(pumpSound, pumpAnim);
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
