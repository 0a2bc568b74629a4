#pragma once
// The chainsaw, both views: it runs for as long as fire is held and idles otherwise. Running
// switches the blade's damage volume on, scrolls the chain and plays the running sound; the
// changes between running and idling travel as the plain fire message (start running) and the
// reload message (go idle), so that every copy of the player runs its own blade in step. Damage
// itself is never sent: each device's blade hurts what it touches (triggerdamage).
//
// The first-person copy announces only changes; the third-person copy with authority announces
// every frame until the chest layer has reached the running or idling state.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "game/weapons/scripts/trigger_damage.h"
#include "game/weapons/scripts/weapon_script.h"

namespace weapons {

/// Marks the chainsaw model; it only keeps its own transform.
class ChainsawHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    void Awake() override { myTransform = &GetTransform(); }
};

/// First person; chainsawThirdPerson is the third-person copy.
class chainsaw : public WeaponScript {
public:
    /// The blade material's scroll: 1 while running.
    static constexpr std::string_view kPanning = "_panning";

    engine::Ref<engine::Transform> bladecollider;          ///< carries the blade's damage volume
    engine::Ref<engine::Transform> blade;                  ///< the blade model
    engine::Ref<triggerdamage> _bladeColliderDamage;       ///< the volume of bladecollider
    engine::Ref<engine::Transform> player;                 ///< the player's root; the chainsaw's root when not set
    std::string idleAnim;                                  ///< first person: idling
    float idleAnimSpeed = 0.2f;                            ///< first person
    std::string triggerString;                             ///< first person: the state last announced
    std::string fireTrigger = "Fire", aimTrigger = "Aim";  ///< first person: the two states
    /// Third person: the character's controller while the chainsaw is out.
    std::shared_ptr<engine::RuntimeAnimatorController> chainsawRuntimeAnimatorController;
    /// Third person: the character's default controller while the chainsaw's is on.
    std::shared_ptr<engine::RuntimeAnimatorController> defaultRuntimeAnimatorController;
    int trooperAimHash = engine::Animator::StringToHash("ChestLayer.trooperAim");
    bool _isGrenadeThrowing = false;  ///< third person: a throw hid the chainsaw; cleared when enabled

    chainsaw() : chainsaw(CharacterType::FPS) {}

    /// Starts or keeps running.
    void fire() override;
    /// Goes or stays idle; there is no reloading.
    void reload() override;
    /// The volume's damage per second, once the volume is known.
    void UpdateDamage(float damageReceived) override;
    void UpdateAmmoCount(int, int) override {}
    void UpdateClipSize(int) override {}
    void SetReferences(const std::vector<engine::Ref<engine::Component>>& references) override;
    /// The volume's owner: the chainsaw's root object.
    void SetOwner();
    /// Third person: the chainsaw's controller goes on the character, the default remembered.
    void ChangeAnimation();
    /// Remembers the character's default controller; nothing calls it.
    void GetDefaultRunTimeAnimatorController();

    void Awake() override;
    void Update() override;

protected:
    explicit chainsaw(CharacterType view);

    /// The chainsaw seeds neither the gun's counts nor its damage.
    void SeedGun() override {}
    void onstart() override;
    /// A throw at most once a second; the thrower itself refuses when no grenade is left.
    void HandleGrenadeRequest() override;
    void BeginGrenadeThrow() override;
    void EnableThirdPerson() override;
    void DisableThirdPerson() override;

private:
    void SetBladeOn(bool on);
    void SetPanning(float value);
    void CrossFadeTo(const std::string& clip);
};

class chainsawThirdPerson : public chainsaw {
public:
    chainsawThirdPerson() : chainsaw(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
