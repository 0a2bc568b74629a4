#pragma once
// The crossbow, both views: a shot is a hit-scan shot through the shooter, like any gun's, and at
// the same time an arrow from the pool "Bullet" so that the bolt is seen flying; the seated arrow
// goes with the shot and comes back at 60 % of the reload. A clip reloads only once it is empty.
// While the crossbow is out its shooter draws no impact effects.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/scripts/projectile_script.h"

namespace weapons {

/// First person; crossbowThirdPerson is the third-person copy.
class crossbow : public ProjectileScript {
public:
    engine::Ref<engine::Transform> arrow;  ///< the arrow seated on the crossbow
    float reloadAnimSpeed = 2.5f;          ///< first person: speed of the reload clip
    float reloadSpeed = 2.5f;              ///< third person: extra factor on the reload clip's speed

    crossbow() : crossbow(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

protected:
    explicit crossbow(CharacterType view);

    /// Only the range, and a single ray: the shooter may come from a gun that fired pellets.
    void HandSettingsToShooter() override;
    void PlayReady() override;
    /// A reload starts only from an empty clip.
    void HandleReloadRequest() override {}
    bool RefusesEmptyClip() const override { return false; }
    void Shoot() override;
    void AfterShot() override;
    float ReloadWaitOf(const std::string& clip) const override;
    void PlayReloadClip(const ReloadChoice& choice) override;
    void ReloadAnimation() override;
    engine::Sequence setreload(float waitTime) override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    void DisableFirstPerson() override;
    void DisableThirdPerson() override;

private:
    /// Whether the shooter draws impact effects.
    void ShowImpacts(bool shown);
};

class crossbowThirdPerson : public crossbow {
public:
    crossbowThirdPerson() : crossbow(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
