#pragma once
// SwingWeapon: what the hand weapons that are swung share (knife, baseball bat, flashlight), in
// both views. A swing announces itself with the plain fire message, plays "Melee" and, 0.3 s
// later, makes the hit-scan shooter perform one melee hit; the hit acts only on the copies that
// act for their player, so a replayed swing on another device animates and sounds but never hits.
// Swing weapons keep no ammunition, never reload and never aim.
//
// The members hold the swing gate, the swing animation and the per-frame step of each view; the
// third-person copies of the knife and the bat put their own animator controller on the character
// while they are out (SwapInController / PutDefaultControllerBack).

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

class AimHelper;

class SwingWeapon : public WeaponScript {
public:
    /// The sound of every swing, switch and readying.
    static constexpr std::string_view kMeleeSound = "Melee";
    /// Seconds from the start of a swing to its hit.
    static constexpr float kHitDelay = 0.3f;

    engine::Ref<AimHelper> aimHelper;  ///< the weapon's HUD-button component; optional
    /// Third person: the character's default controller, remembered when the weapon's own went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    bool _isGrenadeThrowing = false;  ///< third person: a throw hid the weapon; cleared when enabled

    void reload() override {}
    void UpdateAmmoCount(int, int) override {}
    void UpdateClipSize(int) override {}
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override;
    void doRetract() override;
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();

    void Awake() override;

protected:
    explicit SwingWeapon(CharacterType view);

    /// Only the gun's damage: there are no counts to seed.
    void SeedGun() override;
    void onstart() override;
    /// What readying adds after the shooter's settings (the melee weapons' common readying).
    virtual void ReadyWeapon();
    /// First person: the clip that readies the weapon; the weapon rests in its last pose.
    virtual const std::string& ReadyClip() const { return readyAnim; }
    const std::string& RestingClip() const override { return ReadyClip(); }
    bool GrenadeAllowedByGun() const override { return true; }
    void BeginGrenadeThrow() override;
    void DisableFirstPerson() override {}

    /// The fire message and the swing's sound.
    void AnnounceSwing();
    /// The hit 0.3 s from now, bound to the weapon's object: it lands even if the weapon is put
    /// away meanwhile.
    void StartSwingHit() { RunBound(firedelayed(kHitDelay)); }
    engine::Sequence firedelayed(float waitTime);
    /// First person: the weapon moves towards its retracted pose by `retractStep`, else towards
    /// its rest pose by `_step`.
    void PoseTowards(float retractStep);
    /// The start of a frame of a weapon that never zooms (knife, flashlight): first person eases
    /// both cameras towards their rest fields of view; then the grenade request; then, first
    /// person, the pose, twice the step towards the retracted pose.
    void RestingFrameStart();
    /// A uniformly random element; empty for an empty list.
    static const std::string& AnyOf(const std::vector<std::string>& names);
    void CrossFadeTo(const std::string& clip);

    /// Third person, when enabled: the weapon's own controller goes on 0.05 s later.
    void EnableWithOwnController();
    /// Third person: `own` goes on the character unless it is on already, the default remembered.
    void SwapInController(const std::shared_ptr<engine::RuntimeAnimatorController>& own);
    /// Third person, when disabled: unless a throw hid the weapon, the default goes back on.
    /// True when it went back.
    bool PutDefaultControllerBack();
    /// The swap itself, run 0.05 s after enabling.
    virtual void ChangeAnimation() {}
};

}  // namespace weapons
