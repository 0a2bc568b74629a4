#pragma once
// The flamethrower, both views: a stream weapon. While the aim request is held a flame burns: the
// gun model's flame object, carrying the damage volume flamedamage and its emitters, is lit, and
// the clip drains continuously (a full clip lasts clipFullDrainTime seconds of flame). The fire
// request is only cleared. Clip and reserve are fractional; the HUD shows whole numbers.
//
// The script deals no damage itself. Its volume's trigger is switched on only on copies without
// authority (a player's copies on the other devices), so a hit is found on the victim's device
// from the remote copy of the attacker's flame. The owner's copies tell the others that the flame
// went out with the state trigger "Aim"; the third-person copy hears it through the gun's
// stateChangeTrigger.
//
// FlameThrowerHelper ties the local player's two copies to the input and the HUD: while the
// flamethrower is in hand the aim laser's automatic fire is off, the first aimer is stopped and
// the HUD's aim button is hidden, so the second aimer is the flame's switch.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/weapons/scripts/weapon_script.h"

namespace player {
class PlayerManager;
}

namespace weapons {

class flamedamage;
class FlameThrowerHelper;
class WeaponsInputTrigger;

/// A value over a cycle's normalised time (0 to 1): eased between keys, flat at each key, held
/// before the first key and after the last.
struct ValueCurve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    std::vector<Key> keys;

    float Evaluate(float time) const;
};

/// First person; flamethrowerThirdPerson is the third-person copy.
class flamethrower : public WeaponScript {
public:
    // The counts are fractional: these hide the base's whole-round counts, and every step that
    // reads or writes them is the flamethrower's own.
    float ammo = 200;                       ///< reserve
    float currentammo = 40;                 ///< clip content
    float clipFullDrainTime = 10;           ///< seconds of flame that empty a full clip
    engine::Ref<engine::Transform> flames;  ///< the gun model's flame object (SetReferences)
    engine::Ref<flamedamage> flameDamage;   ///< its damage volume
    ValueCurve curve;                       ///< the emission over an emitter's cycle
    std::string triggerString;              ///< "Fire" while the flame burns, "Aim" while out
    std::string fireString = "Fire", aimString = "Aim";
    engine::Ref<FlameThrowerHelper> flameThrowerHelper;
    engine::Ref<engine::Transform> player;          ///< the gun's root when not configured
    bool isGunFireReloadAnimationsPlayable = true;  ///< third person: clips play on the clip player
    /// Third person: the character's controller while the flamethrower is held.
    std::shared_ptr<engine::RuntimeAnimatorController> flameThroweRuntimeAnimatorController;
    /// Third person: the character's controller before the flamethrower's went on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    bool _isGrenadeThrowing = false;  ///< third person: a throw started here since the last enabling

    /// Emitters' particles a second at the top of the curve while the flame burns.
    static constexpr float kEmissionScale = 50;

    flamethrower() : flamethrower(CharacterType::FPS) {}

    // ---- IWeaponFunctions ----
    /// Flame on.
    void fire() override;
    void reload() override;
    void UpdateDamage(float damageReceived) override;
    void UpdateAmmoCount(int currentAmmo, int totalAmmo) override;
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    void doNormal() override;
    void doRetract() override;
    void pickAmmo(int inventoryAmmo) override;

    /// Flame off.
    void Aim();
    /// A state trigger from the owner's device: "Aim" puts the flame out; others are ignored.
    void TriggerMethod(const std::string& trigger);
    /// The volume's hits are the player's.
    void SetOwner();
    /// The player died: the flame goes out and the gun is ready for the next life.
    void OnPlayerDied();
    /// Third person: the flamethrower's controller goes on the character, the other remembered.
    void ChangeAnimation();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    explicit flamethrower(CharacterType view);

    void SeedGun() override;
    void FirstFrame() override;
    void onstart() override;
    engine::Sequence setreload(float waitTime) override;
    void BeginGrenadeThrow() override;
    void EndGrenadeThrow() override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    void FirstPersonFrame();
    void ThirdPersonFrame();
    /// The grenade request: at most one throw a second; the thrower refuses without grenades.
    void HandleThrowRequest(bool blockedByReloadClip);
    /// Empty clip: reloads from the reserve, or clicks while the aim request is held.
    void HandleEmptyFuel();
    /// A frame of burning: the clip loses its share of a full clip's drain time.
    void Drain();
    void ShowFlameMarker();
    bool ReloadRefusedHere();
    /// Puts the flame out on this device only: trigger, emitters and sound.
    void PutOutFlame();
    void SetEmission(float scale);
    /// The emitters follow the curve through their cycle while the flame burns.
    void DriveEmitters();
    /// The rounds of a reload, counted when they move.
    void MoveFuel();
    /// Rounds are back: reloading and, unless a throw runs, the flame are possible again.
    void RefreshAfterRefill();

    float _emissionScale = 0;
};

class flamethrowerThirdPerson : public flamethrower {
public:
    flamethrowerThirdPerson() : flamethrower(CharacterType::ThirdPerson) {}
};

/// Ties the local player's flamethrower copies to the input trigger and the HUD's aim button.
class FlameThrowerHelper : public engine::Behaviour {
public:
    engine::Ref<::player::PlayerManager> player;      ///< the owning player hub
    engine::Ref<weapons::flamethrower> flamethrower;  ///< absent without a first-person view
    engine::Ref<weapons::flamethrowerThirdPerson> flamethrowerThirdPerson;
    bool isFps = false;                              ///< on the first-person gun
    engine::Ref<WeaponsInputTrigger> _inputTrigger;  ///< taken when the flamethrower comes out

    void Start() override;
    void OnDestroy() override;

    /// true when the flamethrower comes out, false when it is put away.
    void MaroVaroAvyo(bool enable);
    void FlameThrowerNoVaroAvyo();
    void FlamethrowerNoVaroPatyo();
    void OnPlayerDiedEvent();
    void OnPrePlayerDiedEvent();

private:
    bool IsLocal() const;
    static void ShowAimButton(bool shown);

    engine::Ref<::player::PlayerManager> _diedSubscribed;
    engine::Ref<::player::PlayerManager> _preDiedSubscribed;
};

}  // namespace weapons
