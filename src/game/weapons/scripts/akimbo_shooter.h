#pragma once
// The akimbo pistols, both views: a pistol in each hand sharing one clip, one reserve and one
// hit-scan shooter, firing in strict alternation, right first. Each shot flashes the muzzle and
// plays the fire clip of the pistol that fires. The third-person copy mounts the left pistol in the
// character's left hand, puts a two-pistol animator controller on the character while the weapon
// is out and steers the aim solver with its aiming flag. AkimboShooterExtension makes the left
// pistol's laser meet the right one's.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/vector.h"
#include "game/weapons/scripts/weapon_script.h"

namespace engine {
class LineRenderer;
}

namespace weapons {

class IKTargetSetter;

/// First person; akimboShooterThirdPerson is the third-person copy.
class akimboShooter : public WeaponScript {
public:
    std::string fireAnim1, fireAnim2;                     ///< fire clips of the right and the left pistol
    engine::Ref<engine::Transform> muzzle1, muzzle2;      ///< flashes of the right and the left pistol
    engine::Ref<engine::Transform> shellPos1, shellPos2;  ///< case points of the right and the left pistol
    bool fireleft = false;                                ///< the next shot comes from the left pistol; never reset

    // ---- third person ----
    engine::Ref<engine::Transform> leftHandPistol;     ///< the mount in the character's left hand
    engine::Ref<engine::Animation> leftHandAnimation;  ///< the left pistol model's clip player
    /// The character's controller while the weapon is out.
    std::shared_ptr<engine::RuntimeAnimatorController> dualPistolRuntimeAnimatorController;
    /// The character's controller before the two-pistol one went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    engine::Ref<engine::Transform> spineAimTransform;  ///< where the aim solver points while aiming is off
    engine::Ref<IKTargetSetter> ikTargetSetter;
    engine::Vector3 startingLocalRotation;  ///< the gun's local Euler angles on the first frame
    int _trooperFire1Hash = engine::Animator::StringToHash("ChestLayer.trooperFire");
    int _trooperFire2Hash = engine::Animator::StringToHash("ChestLayer.trooperFire2");
    int _trooperReloadHash = engine::Animator::StringToHash("ChestLayer.trooperReload");
    bool _isGrenadeThrowing = false;  ///< from the start of a throw until the weapon is enabled again

    // ---- first person ----
    bool _animationAvailable = false;  ///< the references held a clip player

    akimboShooter() : akimboShooter(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doRetract() override;

    bool Canaim() const { return canaim; }
    /// Third person with a character: off points the aim solver at the spine at once; on puts the
    /// configured aim back half a second later.
    void SetCanaim(bool value) override;
    /// The aim solver's configured transform and target.
    void ResetIkParams();
    /// Third person: the two-pistol controller goes on the character, the other one remembered.
    void ChangeAnimation();
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();

    void flashthemuzzle1Method() { FlashMuzzle(muzzle1.Get()); }
    void flashthemuzzle2Method() { FlashMuzzle(muzzle2.Get()); }
    /// Show a pistol's flash for a moment; offered by name to the gun's clip events.
    void flashthemuzzle1();
    void flashthemuzzle2();
    /// Spent cases of each pistol, offered by name to the gun's clip events as for a single gun.
    void ejectshell1Method();
    void ejectshell2Method();
    void ejectshell1(float waitTime);
    void ejectshell2(float waitTime);

protected:
    explicit akimboShooter(CharacterType view);

    void FirstFrame() override;
    void onstart() override;
    void PoseAndSpread() override;
    float RetractStep() const override { return _step; }
    bool FireGateCloses() override;
    void Shoot() override;
    bool ReloadRefused() override;
    /// Third person: the clip's length plus (1 - reloadAnimationStateSpeed).
    float ReloadWaitOf(const std::string& clip) const override;
    void PlayReloadClip(const ReloadChoice& choice) override;
    void ReloadAnimation() override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    const std::string& RestingClip() const override { return fireAnim1; }
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    bool ChestInAkimboState();
    engine::Sequence EjectShellFrom(float waitTime, engine::Ref<engine::Transform> point);
    engine::Sequence FlashBriefly(engine::Ref<engine::Transform> flash);
};

class akimboShooterThirdPerson : public akimboShooter {
public:
    akimboShooterThirdPerson() : akimboShooter(CharacterType::ThirdPerson) {}
};

/// Beside the gun's properties: the left pistol's laser runs to where the right one ends, and is on
/// only while the right one is, on the copy that has authority.
class AkimboShooterExtension : public engine::Behaviour {
public:
    engine::Ref<WeaponCommonProperties> weaponProperties;
    engine::Ref<engine::LineRenderer> rightPistolLaserDrawer;  ///< the line on the gun's laserDrawer node
    engine::Ref<engine::LineRenderer> leftPistolLaserDrawer;   ///< its parent is the left pistol's laser mount

    void Awake() override;
    void LateUpdate() override;
    /// Stores the left pistol's line; a missing one leaves the stored line as it is.
    void SetLeftPistolLaserDrawer(engine::LineRenderer* drawer);
};

}  // namespace weapons
