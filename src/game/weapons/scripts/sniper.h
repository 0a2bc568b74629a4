#pragma once
// The sniper rifle, both views: the bolt is worked after every shot but the last, during which
// further shots are dropped; a whole clip is reloaded with a 50/50 split and the bolt worked at
// the end; the first-person copy shows a telescopic sight while aiming and kicks back with its
// last round.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; sniperThirdPerson is the third-person copy.
class sniper : public WeaponScript {
public:
    std::string ejectshellAnim;                  ///< the bolt being worked
    float ejectShellWaitTime = 0.3f;             ///< third person: seconds after the bolt and after a reload
    float ejectShellAnimSpeed = 2;               ///< first person: speed of ejectshellAnim
    bool canFire = true;                         ///< third person: no bolt cycle runs
    engine::Ref<engine::SceneObject> scope;      ///< first person: the sight while aiming
    engine::Ref<engine::SceneObject> scopeIdle;  ///< first person: the sight otherwise
    engine::Ref<engine::Camera> scopeCamera;     ///< first person: the sight's camera

    sniper() : sniper(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

    void Awake() override;

protected:
    explicit sniper(CharacterType view);

    bool GrenadeAllowedByGun() const override { return !IsFirstPerson() || !isreloading; }
    void PoseAndSpread() override;
    bool FireGateCloses() override;
    /// The shot runs as setfire (first person: an emptied clip then reloads).
    void Discharge() override { RunBound(setfire()); }
    void ReloadExecution() override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    engine::Sequence EjectShellAfter(float waitTime) override;

private:
    /// One shot with its bolt cycle, or the last round.
    engine::Sequence setfire();
    engine::Sequence ThirdPersonShot();
    engine::Sequence FirstPersonShot();
    engine::Sequence ThirdPersonReload();
    engine::Sequence FirstPersonReload();
    /// First person: the gun jumps back along its local z.
    void KickBack();

    engine::Quaternion _startingLocalRotation;
};

class sniperThirdPerson : public sniper {
public:
    sniperThirdPerson() : sniper(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
