#pragma once
// The bow, both views. A shot sends a visible arrow from the pool "Bullet" (on the shooting device
// only) and, in the same moment, a hit-scan ray along the aim with the shooter's impact effects
// off; other devices learn of a shot only through the ray's messages. The first-person bow must be
// drawn before it shoots: the aim control starts a draw, and only its end allows the shot;
// lowering forbids it again. The third-person copy shoots drawn or not, bends the character's aim
// while shooting and straightens it after the reload. The nocked arrow leaves with each shot and
// comes back 60 % into the reload (a 60/40 split). The bow sets only its range and a single ray
// on the shooter it shares with the other guns of its view.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "game/weapons/scripts/weapon_script.h"
#include "game/weapons/weapon_functions.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class AimHelper;
class IKTargetSetter;

/// Receives the first-person bow's put-away and take-out hooks; they have no effect.
class BowHelper : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> player;

    /// The bow was put away.
    void HaveBijanoVaro() {}
    /// The bow was taken out.
    void HaveMaroVaro() {}
};

/// First person; bowThirdPerson is the third-person copy.
class bow : public WeaponScript {
public:
    engine::Ref<engine::Transform> arrow;              ///< the nocked arrow on the bow (SetReferences)
    engine::Ref<engine::SceneObject> projectile;       ///< the flying arrow's template, of the pool "Bullet"
    engine::Ref<engine::Transform> projectilePos;      ///< where a new arrow starts
    std::string aimAnim, unaimAnim;                    ///< first person: drawing and lowering clips
    std::string aimSound;                              ///< played when the bow is drawn and lowered
    float aimWaitTime = 0.3f, unaimWaitTime = 0.3f;    ///< third person: seconds a draw and a lowering take
    bool isaiming = false;                             ///< held drawn this frame
    bool lastaiming = false;                           ///< held drawn in the previous frame
    engine::Ref<AimHelper> aimHelper;                  ///< optional: the HUD-button hooks
    engine::Ref<BowHelper> bowHelper;                  ///< first person, optional
    engine::Ref<IKTargetSetter> ikTargetSetter;        ///< third person: the character's aim IK
    engine::Ref<engine::Transform> spineAimTransform;  ///< third person: what the IK aims with while shooting

    bow() : bow(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override;
    void doRetract() override;

    /// Third person: bends the aim IK for a shot.
    void ChangeIkParameters();
    /// Third person: straightens the aim IK again.
    void ResetIkParams();

protected:
    explicit bow(CharacterType view);

    void onstart() override;
    void FirstFrame() override;
    void HandleReloadRequest() override {}
    void PoseAndSpread() override;
    void HandleFireRequest() override;
    void ClearRequests() override;
    void Shoot() override;
    bool ReloadRefused() override;
    ReloadChoice ChooseReload() const override { return {reloadAnim, reloadSound, false}; }
    void ReloadAnimation() override;
    engine::Sequence setreload(float waitTime) override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    const std::string& RestingClip() const override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    void DisableFirstPerson() override;
    void DisableThirdPerson() override;

private:
    /// The draw or the lowering, as the aim toggle found it.
    engine::Sequence doaim();
    /// Third person, after a shot: the reload check, then the cross-hair again.
    engine::Sequence setFire(float waitTime);
    /// The flying arrow from the pool at projectilePos, with the gun's id and damage.
    void SpawnArrow();
    /// The shooter's impact effects: off while the bow is out.
    void ShowShooterDamage(bool show);
};

class bowThirdPerson : public bow, public IWeaponFunctionsExtended {
public:
    bowThirdPerson() : bow(CharacterType::ThirdPerson) {}

    using bow::fire;
    /// A shot replayed from a muzzle pose: the arrow starts there.
    void fire(engine::Vector3 position, engine::Quaternion rotation) override;

protected:
    /// Hears the fire-with-pose, reload and grenade events.
    void RegisterWithGun() override;
};

}  // namespace weapons
