#include "game/weapons/scripts/machinegun.h"

#include <array>

namespace weapons {

namespace {
constexpr float kMachineGunReloadSplit = 0.35f;
constexpr int kShortReloadMaxClip = 6;       ///< at most this many rounds left: the short reload
constexpr int kShortReloadBelowReserve = 6;  ///< a reserve below this: the short reload
/// The first belt element after the clip player and shellPos, muzzle (first person) or the seated
/// magazine (third person).
constexpr std::size_t kFirstPersonBeltElement = 3;
constexpr std::size_t kThirdPersonBeltElement = 2;
}  // namespace

machinegun::machinegun(CharacterType view) : WeaponScript(view) { reloadSplit = kMachineGunReloadSplit; }

engine::Ref<engine::Transform>& machinegun::Bullet(int number) {
    static constexpr std::array<engine::Ref<engine::Transform> machinegun::*, kBeltRounds> kBelt = {
        &machinegun::bullet1, &machinegun::bullet2, &machinegun::bullet3, &machinegun::bullet4,
        &machinegun::bullet5, &machinegun::bullet6, &machinegun::bullet7, &machinegun::bullet8};
    return this->*kBelt[static_cast<std::size_t>(number - 1)];
}

void machinegun::SetReferences(const std::vector<engine::Ref<engine::Component>>& references) {
    WeaponScript::SetReferences(references);
    const std::size_t first = IsFirstPerson() ? kFirstPersonBeltElement : kThirdPersonBeltElement;
    for (int number = 1; number <= kBeltRounds; ++number)
        Bullet(number) = &ReferenceAt<engine::Transform>(references, first + static_cast<std::size_t>(number - 1));
}

void machinegun::ShowRounds() {
    if (currentammo >= kBeltRounds) {
        for (int number = 1; number <= kBeltRounds; ++number) SetShown(Bullet(number), true);
        nextbullet = nullptr;
        return;
    }
    // Seven rounds leave the belt as it is; below that only rounds are hidden, so a belt shows
    // again only once the clip holds eight.
    if (currentammo == kBeltRounds - 1) return;
    const int lastShown = currentammo <= 0 ? 0 : currentammo + 1;
    for (int number = lastShown + 1; number <= kBeltRounds; ++number) SetShown(Bullet(number), false);
    nextbullet = Bullet(currentammo <= 0 ? 1 : currentammo + 1);
}

void machinegun::OnShotRefused() { SetShown(nextbullet, true); }

void machinegun::OnShotStarting() { SetShown(nextbullet, false); }

WeaponScript::ReloadChoice machinegun::ChooseReload() const {
    const bool fewLeft = currentammo >= 1 && currentammo <= kShortReloadMaxClip;
    if (fewLeft || ammo < kShortReloadBelowReserve) return {reload2Anim, reload2Sound, true};
    return {reloadAnim, reloadSound, false};
}

}  // namespace weapons
