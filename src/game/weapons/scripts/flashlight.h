#pragma once
// The flashlight, both views: the heavy lamp is swung like a club (it gives no light). The
// first-person copy swings only from its idle clip, so a held fire button swings once per swing
// clip with one idle frame between; the third-person copy swings from any chest-layer state but
// its fire and reload states, with the animator's "Fire" or "Reload" at random.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/weapons/scripts/swing_weapon.h"

namespace weapons {

/// Marks the flashlight model; it only keeps its own transform.
class FlashlightHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    void Awake() override { myTransform = &GetTransform(); }
};

/// First person; flashlightThirdPerson is the third-person copy.
class flashlight : public SwingWeapon {
public:
    static constexpr std::string_view kReadySound = "switchweapon";

    engine::Ref<engine::SceneObject> rayfirer;  ///< carries the copy's hit-scan shooter
    engine::Ref<engine::Transform> player;      ///< the player object; the gun's root when not set
    std::vector<std::string> fireAnims;         ///< first person: the swings
    std::string idleAnim;                       ///< first person: between swings
    float idleAnimSpeed = 0.4f;

    flashlight() : flashlight(CharacterType::FPS) {}

    /// One swing attempt.
    void fire() override;

    void Awake() override;
    void Update() override;

protected:
    explicit flashlight(CharacterType view);

    void onstart() override;
    void ReadyWeapon() override;
    bool GrenadeAllowedByGun() const override { return !IsFirstPerson() || ClipPlays(idleAnim); }
    void EnableThirdPerson() override { SetRuntimeAnimatorController(); }
    void DisableThirdPerson() override {}

private:
    /// The shooter from rayfirer and the slots from the player, where they are not set.
    void TakeMissingReferences();
};

class flashlightThirdPerson : public flashlight {
public:
    flashlightThirdPerson() : flashlight(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
