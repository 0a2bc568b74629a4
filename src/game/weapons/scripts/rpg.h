#pragma once
// The rocket launcher, both views: every shot spawns a rocket from the pool "Bullet" (scaled with
// the avatar) and sends the muzzle pose so that every other device spawns its own; the seated
// rocket goes with the shot and comes back during the reload, through the character's left hand
// in the third person. A clip reloads only once it is empty. While the launcher is in the local
// player's hands the aim laser does not fire by itself.

#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/weapons/scripts/projectile_script.h"

namespace player {
class PlayerManager;
}

namespace weapons {

/// Switches the aim laser's automatic fire off while the launcher is out on the local player.
class RPGHelper : public foundation::BehaviourBase {
public:
    engine::Ref<player::PlayerManager> player;  ///< the avatar that carries the gun

    void Awake() override { myTransform(); }
    /// true when the launcher comes out, false when it is put away; only the local human player's
    /// automatic fire changes.
    void MaroVaroAvyo(bool avyo);
};

/// First person; RPGThirdPerson is the third-person copy.
class RPG : public ProjectileScript {
public:
    engine::Ref<engine::Transform> rocket;          ///< the rocket seated in the launcher
    engine::Ref<RPGHelper> rpgHelper;               ///< optional: the auto-fire switch
    engine::Ref<engine::Transform> leftHandRocket;  ///< third person: the spare rocket's holder

    RPG() : RPG(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

    void Awake() override;

protected:
    explicit RPG(CharacterType view);

    void SwitchHelpers(bool out) override;
    void PlayReady() override;
    /// A reload starts only from an empty clip.
    void HandleReloadRequest() override {}
    float RetractStep() const override { return 2 * _step; }
    bool RefusesEmptyClip() const override { return false; }
    void Shoot() override;
    void AfterShot() override;
    bool ReloadRefused() override;
    void ReloadAnimation() override;
    engine::Sequence setreload(float waitTime) override;
    const std::string& RestingClip() const override { return IsFirstPerson() ? fireAnim : reloadAnim; }
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;
};

class RPGThirdPerson : public RPG {
public:
    RPGThirdPerson() : RPG(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
