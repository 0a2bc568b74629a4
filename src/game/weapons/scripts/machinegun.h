#pragma once
// The machine gun, both views: the common shape of WeaponScript plus a belt of eight visible
// rounds that empties with the clip, a short reload (reload2Anim) while few rounds are left or the
// reserve runs low, and a reload that moves its rounds after 35 % of the wait.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// First person; machinegunThirdPerson is the third-person copy.
class machinegun : public WeaponScript {
public:
    /// The eight visible rounds of the belt.
    engine::Ref<engine::Transform> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6, bullet7, bullet8;
    /// The round that leaves with the next shot; none while the belt is full.
    engine::Ref<engine::Transform> nextbullet;
    std::string reload2Anim;   ///< the short reload clip
    std::string reload2Sound;  ///< its audio id

    machinegun() : machinegun(CharacterType::FPS) {}

    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;

protected:
    explicit machinegun(CharacterType view);

    void ShowRounds() override;
    void OnShotRefused() override;
    void OnShotStarting() override;
    ReloadChoice ChooseReload() const override;

private:
    static constexpr int kBeltRounds = 8;
    /// bullet1 .. bullet8 by number.
    engine::Ref<engine::Transform>& Bullet(int number);
};

class machinegunThirdPerson : public machinegun {
public:
    machinegunThirdPerson() : machinegun(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
