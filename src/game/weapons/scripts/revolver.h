#pragma once
// The revolver, both views: the cylinder is opened, loaded one round at a time while the reserve
// lasts and the clip has room, and closed. The first-person copy shows the loaded chambers while
// the cylinder is open; every third-person shot kicks the look upwards, and the third-person copy
// puts its own animator controller on the character while it is out.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "game/weapons/scripts/weapon_script.h"

namespace player {
class camerarotate;
}

namespace weapons {

/// First person; revolverThirdPerson is the third-person copy.
class revolver : public WeaponScript {
public:
    float recoil = 10;                            ///< third person: handed to the look controller on every shot
    float reloadSpeed = 2;                        ///< speed of the one-round clip, and divisor of its wait
    float perBulletReloadTime = 0.6f;             ///< seconds per round of the reload bar
    float extraReloadTime = 2.1f;                 ///< seconds added to the reload bar
    int bulletactivator = 6;                      ///< chambers loaded, counted while the cylinder is open
    std::string toreloadAnim, toreloadSound;      ///< opening the cylinder
    std::string reloadonceAnim, reloadonceSound;  ///< one round in (first person: its sound only)
    std::string reloadlastAnim, reloadlastSound;  ///< closing the cylinder
    /// First person: a round into chamber 1 to 6.
    std::string reloadB1Anim, reloadB2Anim, reloadB3Anim, reloadB4Anim, reloadB5Anim, reloadB6Anim;
    /// First person: the six visible rounds of the cylinder.
    engine::Ref<engine::Transform> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6;
    float reloadOnceAnimationStateSpeed = 1;  ///< third person: the animator's one-round state
    float reloadEndAnimationStateSpeed = 1;   ///< third person: the animator's closing state
    /// Third person: the character's controller while the revolver is out.
    std::shared_ptr<engine::RuntimeAnimatorController> revolverRuntimeAnimatorController;
    /// Third person: the character's controller before the revolver's went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    bool isGrenadeThrowing = false;                      ///< third person: set by a throw, cleared when enabled
    engine::Ref<player::camerarotate> cameracontroller;  ///< third person: the look of recoilCamera

    revolver() : revolver(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    /// Third person: the revolver's controller goes on the character, the other one remembered.
    void ChangeAnimation();
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();

    void Awake() override;

protected:
    explicit revolver(CharacterType view);

    void PlayReady() override;
    bool GrenadeAllowedByGun() const override { return !IsFirstPerson() || !isreloading; }
    float RetractStep() const override { return 2 * _step; }
    void ShowRounds() override;
    void Shoot() override;
    bool ReloadRefused() override;
    void SetReloadBarTime() override;
    void ReloadExecution() override;
    void BeginGrenadeThrow() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    static constexpr int kChambers = 6;
    engine::Sequence ThirdPersonReload();
    engine::Sequence FirstPersonReload();
    /// The clip that loads the next chamber after `loaded` chambers; empty past the sixth.
    const std::string& ChamberClip(int loaded) const;
    engine::Ref<engine::Transform>& Round(int number);
};

class revolverThirdPerson : public revolver {
public:
    revolverThirdPerson() : revolver(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
