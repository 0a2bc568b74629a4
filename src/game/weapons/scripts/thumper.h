#pragma once
// The Thumper, both views: two rounds, one per barrel, fired alternately from the left and the
// right muzzle; a reload loads half a clip at a time, twice for an empty gun and once when a round
// is left, and tells the reload bar how long it takes.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; ThumperThirdPerson is the third-person copy.
class Thumper : public WeaponScript {
public:
    /// The flashes of the two barrels: the left one flashes unless one round is left.
    engine::Ref<engine::Transform> muzzleLeft, muzzleRight;
    /// First person: the shells seen in the open barrels (kept for the gun's clips).
    engine::Ref<engine::Transform> clipShellLeft, clipShellRight;
    std::string reload2Anim;        ///< the one-round reload
    std::string reload2Sound;       ///< its audio id
    float perBulletReloadTime = 1;  ///< seconds of the reload bar per round
    float extraReloadTime = 2.25f;  ///< third person: seconds added to the reload bar
    float reloadAnimSpeed = 5;      ///< first person: speed of the reload clips, divisor of their waits
    float reloadSpeed = 1;          ///< third person: divisor of the reload waits; must be above 0

    Thumper() : Thumper(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

    void Awake() override;

protected:
    explicit Thumper(CharacterType view);

    void FirstFrame() override;
    bool GrenadeAllowedByGun() const override { return !IsFirstPerson() || !isreloading; }
    float RetractStep() const override { return 2 * _step; }
    engine::Transform* MuzzleOfShot() override { return currentammo == 1 ? muzzleRight.Get() : muzzleLeft.Get(); }
    bool ReloadRefused() override;
    void SetReloadBarTime() override;
    void ReloadExecution() override;

private:
    /// The empty gun: loads at 50 % and at 70 % of the wait.
    engine::Sequence setreload(float waitTime);
    /// One round left: loads at 50 % of the wait.
    engine::Sequence setreload2(float waitTime);
    /// Half a clip from the reserve, never more than the clip has room for.
    void LoadHalfClip();
    /// The third-person divisor of the reload times.
    float ThirdPersonReloadSpeed() const;
};

class ThumperThirdPerson : public Thumper {
public:
    ThumperThirdPerson() : Thumper(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
