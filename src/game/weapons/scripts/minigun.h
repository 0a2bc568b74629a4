#pragma once
// The minigun, both views: it fires only while the aim control spins its barrels up (firing does
// not wait for the spin), plays a servo sound once the spin is fast enough, and reloads with a
// 50/50 split. The third-person copy hides itself during a grenade throw.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/weapons/scripts/weapon_script.h"

namespace player {
class PlayerManager;
}

namespace weapons {

/// Receives the first-person minigun's switch-in and switch-out hooks; they have no effect.
class MinigunHelper : public engine::Behaviour {
public:
    engine::Ref<player::PlayerManager> player;

    /// The minigun was switched in.
    void HaveMaroVaro() {}
    /// The minigun was switched out.
    void HaveBijanoVaro() {}
};

/// First person; minigunThirdPerson is the third-person copy.
class minigun : public WeaponScript {
public:
    engine::Ref<engine::Transform> barrels;    ///< the rotating barrel cluster
    engine::Vector3 barrelrotatedirection;     ///< axis and rate, degrees per second at spin 1
    float barrelsrotatespeed = 0;              ///< spin target
    float wantedspeed = 0;                     ///< current spin, eased towards the target
    float pitchspeed = 0;                      ///< servo pitch target
    float wantedpitch = 0;                     ///< current servo pitch
    std::string servosound;                    ///< audio id of the spinning barrels
    float speedForBarrelSound = 40;            ///< first person: spin at or above which the servo plays
    engine::Ref<MinigunHelper> minigunHelper;  ///< first person, optional

    minigun() : minigun(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override;
    void doRetract() override;

protected:
    explicit minigun(CharacterType view);

    void onstart() override;
    void PoseAndSpread() override;
    float RetractStep() const override { return 2 * _step; }
    void ShowAimWhileReady() override;
    void PlayFireClip() override;
    bool ReloadRefused() override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    const std::string& RestingClip() const override { return IsFirstPerson() ? fireAnim : reloadAnim; }

private:
    /// The spin at or above which the servo sound plays.
    float ServoThreshold() const;
    void PlayServo();
};

class minigunThirdPerson : public minigun {
public:
    minigunThirdPerson() : minigun(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
