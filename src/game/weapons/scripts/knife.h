#pragma once
// The knife, both views: a swing weapon held in one of two grips, each with its own swings. The
// aim control switches the grip; the switch travels to the player's other copies as the weapon
// state triggers "SwitchA" and "SwitchB", which the third-person copies replay. Every readying
// starts in grip A. The third-person copy swings only from the chest layer's grip states and puts
// the knife's own animator controller on the character while it is out.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "game/weapons/scripts/swing_weapon.h"

namespace weapons {

/// First person; knifeThirdPerson is the third-person copy.
class knife : public SwingWeapon {
public:
    std::vector<std::string> fireAnimsA;  ///< first person: the swings of grip A
    std::vector<std::string> fireAnimsB;  ///< first person: the swings of grip B
    std::string readytoA;                 ///< first person: readying, in grip A
    std::string switchA, switchB;         ///< first person: changing to grip A, to grip B
    std::string hideA, hideB;             ///< first person: putting the knife away from grip A, from grip B
    bool isA = true;                      ///< in grip A
    /// Third person: the character's controller while the knife is out.
    std::shared_ptr<engine::RuntimeAnimatorController> knifeAnimatorController;
    /// Third person: the chest-layer states from which the knife swings or switches, per grip.
    int trooperKnifeSwitchA = engine::Animator::StringToHash("ChestLayer.KnifeSwitchA");
    int trooperKnifeSwitchB = engine::Animator::StringToHash("ChestLayer.KnifeSwitchB");

    knife() : knife(CharacterType::FPS) {}

    /// One swing attempt.
    void fire() override;
    void doRetract() override;
    /// Third person: a weapon-state trigger received from the player's own device.
    void TriggerMethod(const std::string& trigger);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    explicit knife(CharacterType view);

    void ReadyWeapon() override;
    const std::string& ReadyClip() const override { return readytoA; }
    void EnableThirdPerson() override { EnableWithOwnController(); }
    void DisableThirdPerson() override { PutDefaultControllerBack(); }
    void ChangeAnimation() override { SwapInController(knifeAnimatorController); }

    /// Changes the grip, when the gate allows it.
    void doswitch();
    /// Third person: to grip A, or to grip B; the copy with authority tells the other copies.
    void SwitchToA();
    void SwitchToB();

private:
    engine::Ref<WeaponCommonProperties> _triggerSource;  ///< third person: whose state triggers it hears
    bool SwingGateCloses();
    void SwingAnimation();
};

class knifeThirdPerson : public knife {
public:
    knifeThirdPerson() : knife(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
