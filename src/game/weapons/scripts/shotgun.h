#pragma once
// The pump shotgun, both views: every shot that leaves a shell in the tube is followed by the pump;
// a reload opens the gun, inserts shell after shell until the tube is full or the reserve is
// empty, and closes it, and tells the reload bar how long that takes. The third-person copy fires
// and reloads only from the chest layer's aim state, and puts the shotgun's own animator
// controller on the character while it is out.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; shotgunThirdPerson is the third-person copy.
class shotgun : public WeaponScript {
public:
    std::string pumpAnim;        ///< the pump after a shot; closes a third-person reload
    std::string toreloadAnim;    ///< opening before the first shell
    std::string reloadonceAnim;  ///< one shell goes in
    std::string reloadlastAnim;  ///< first person: closing after the last shell
    std::string pumpSound, reloadonceSound, reloadlastSound;
    float perBulletReloadTime = 0.875f;        ///< seconds of the reload bar per shell
    float pumpingTime = 1.2f;                  ///< seconds added to the reload bar
    float reloadSpeed = 3;                     ///< speed of the shell clips
    engine::Ref<engine::Transform> handshell;  ///< first person: the shell in the hand while one goes in
    /// Third person: the character's controller while the shotgun is out.
    std::shared_ptr<engine::RuntimeAnimatorController> shotgunRuntimeAnimatorController;
    /// Third person: the character's controller before the shotgun's went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    int trooperAimHash = engine::Animator::StringToHash("ChestLayer.trooperAim");
    bool _isGrenadeThrowing = false;        ///< third person: a throw is running
    engine::Vector3 startingLocalRotation;  ///< third person: the gun's local Euler angles on the first frame

    shotgun() : shotgun(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    /// Third person: the shotgun's controller goes on the character, the other one remembered.
    void ChangeAnimation();
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();
    /// First person: a case at shellPos on any copy.
    void ejectshellMethod() override;

protected:
    explicit shotgun(CharacterType view);

    void FirstFrame() override;
    void onstart() override;
    bool GrenadeAllowedByGun() const override { return !IsFirstPerson() || !isreloading; }
    float RetractStep() const override { return 2 * _step; }
    /// Third person: an acting copy fires only from the chest layer's aim state.
    bool FireGateCloses() override;
    /// The shot runs as setfire (first person: an emptied tube then reloads).
    void Discharge() override { RunBound(setfire()); }
    void PlayFireClip() override;
    void FireAnimation() override;
    bool ReloadRefused() override;
    void SetReloadBarTime() override;
    void ReloadExecution() override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    /// One shot, then the pump while shells remain.
    engine::Sequence setfire();
    engine::Sequence ThirdPersonShot();
    engine::Sequence FirstPersonShot();
    engine::Sequence ThirdPersonReload();
    engine::Sequence FirstPersonReload();
    bool ChestInAim();
};

class shotgunThirdPerson : public shotgun {
public:
    shotgunThirdPerson() : shotgun(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
