#pragma once
// The shield, both views: a pistol in the right hand and a shield in the left. The aim request
// raises the shield for as long as it keeps arriving, and while the shield is up the pistol does
// not fire. The shield protects through its collider (tagged "Shield"), raised or not, for as long
// as its model is shown; raising it only brings it in front of the body. Every copy with authority
// sends its guard changes ("Shield", "UnShield") so that each third-person copy on the other
// devices raises and lowers its own shield.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

class IKTargetSetter;

/// First person; shieldThirdPerson is the third-person copy.
class shield : public WeaponScript {
public:
    bool isguarding = false;             ///< the shield is raised, or asked to be raised this frame
    bool lastguarding = false;           ///< isguarding at the end of the previous handled frame
    std::string guardAnim, unguardAnim;  ///< first person: raising and lowering the shield
    /// First person: the collider that stops shots (tagged "Shield"). It rides on the shield model
    /// once the model is made and is shown only while the shield is raised: lowered, the model
    /// hangs where the carrier's own shots leave the view.
    engine::Ref<engine::Transform> shieldGuard;

    shield() : shield(CharacterType::FPS) {}

    /// First person: the arms' clip player, the shell point and the muzzle, then the shield model,
    /// which takes the guard.
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

protected:
    explicit shield(CharacterType view);

    /// Raises or lowers the shield after a guard change.
    virtual void doguard();
    void FirstFrame() override;
    /// The guard input in place of the aim pose: holding aim neither moves the gun nor zooms.
    void PoseAndSpread() override;
    float RetractStep() const override { return 2 * _step; }
    void HandleFireRequest() override;
    void EnableFirstPerson() override;

private:
    /// First person: shows or hides the guard.
    void ShowGuard(bool raised);
    /// First person: sends the change, shows or hides the guard and plays the guard or unguard clip.
    engine::Sequence GuardSequence();
};

class shieldThirdPerson : public shield {
public:
    engine::Ref<engine::Transform> shieldInLeftHand;  ///< the shield model's mount in the left hand
    /// Put on the character while the shield is out.
    std::shared_ptr<engine::RuntimeAnimatorController> shieldAnimatorController;
    /// The character's controller before the shield's went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    int trooperAimHash = engine::Animator::StringToHash("ChestLayer.trooperAim");
    int trooperShieldGuardHash = engine::Animator::StringToHash("ChestLayer.shieldGuard");
    engine::Ref<engine::Transform> spineAimTransform;  ///< aims while the shield cannot
    engine::Ref<IKTargetSetter> ikTargetSetter;        ///< optional: the character's aim solver
    bool _isGrenadeThrowing = false;                   ///< set by a throw, cleared when enabled

    shieldThirdPerson() : shield(CharacterType::ThirdPerson) {}

    /// Raises the shield, on this copy's chest and, with authority, on the other devices.
    void Guard();
    /// Lowers it.
    void UnGuard();
    void TriggerGuardAnimation();
    void TriggerUnGuardAnimation();
    /// A guard change of the owner's copy, arriving from another device.
    void TriggerMethod(const std::string& trigger);
    /// Writes canaim; without the aim the spine aims, with it the solver's defaults come back.
    void SetCanaim(bool value) override;
    void ChangeIkParameters();
    void ResetIkParams();
    /// The shield's controller goes on the character, the other one remembered.
    void ChangeAnimation();
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

    void Awake() override;
    void OnDestroy() override;

protected:
    void doguard() override;
    bool FireGateCloses() override;
    void PlayFireClip() override;
    void FireAnimation() override;
    bool ReloadRefused() override;
    ReloadChoice ChooseReload() const override { return {reloadAnim, reloadSound, false}; }
    float ReloadWaitOf(const std::string& clip) const override { return ClipLength(clip); }
    void ReloadAnimation() override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    bool RunsShieldController() const;
    bool ChestAtRest() { return ReadChestState() == trooperAimHash; }
};

}  // namespace weapons
