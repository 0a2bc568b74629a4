#pragma once
// genericShooter: one script for any hit-scan gun, first or third person by `characterType`. It
// has the common shape of WeaponScript with a 50/50 reload split, an optional clip player (the
// third-person copy works without one) and an optional telescopic sight (first person). Its
// first-person copy runs its per-frame step whether or not it has authority.

#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

class genericShooter : public WeaponScript {
public:
    CharacterType characterType = CharacterType::FPS;  ///< which view this copy is
    bool playHideAnimation = true;                     ///< whether doRetract plays hideAnim
    engine::Ref<engine::SceneObject> scope;            ///< first person: the sight while aiming
    engine::Ref<engine::SceneObject> scopeIdle;        ///< first person: the sight otherwise
    engine::Ref<engine::Camera> scopeCamera;           ///< the sight's camera, on only while aiming
    bool _animationAvailable = false;                  ///< the references held a clip player
    bool _scopeAvailable = false;
    bool _scopeIdleAvailable = false;
    bool isGunFireReloadAnimationsPlayable = true;  ///< fire and reload clips play on the clip player

    genericShooter();

    CharacterType View() const override { return characterType; }
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doRetract() override;
    /// Shows the muzzle flash for a moment; offered by name to the gun's clip events.
    void flashthemuzzle();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { DisableThirdPerson(); }

protected:
    bool ActsThisFrame() const override { return IsFirstPerson() || HasAuthorityToUse(); }
    void FirstFrame() override;
    /// The ready sound only: no ready clip.
    void PlayReady() override;
    bool GrenadeAllowedByGun() const override;
    void PoseAndSpread() override;
    float RetractStep() const override { return 2 * _step; }
    void ShowAimWhileReady() override;
    bool FireGateCloses() override;
    bool RefusesEmptyClip() const override { return currentammo < 1 && HasAuthorityToUse(); }
    void PlayFireClip() override;
    void AfterShot() override {}
    bool ReloadRefused() override;
    float ReloadWaitOf(const std::string& clip) const override;
    void PlayReloadClip(const ReloadChoice& choice) override;

private:
    engine::Sequence FlashMuzzleBriefly();
};

}  // namespace weapons
