#pragma once
// The baseball bat, both views: a swing weapon with one set of swings. It refuses swings while a
// grenade throw has it retracted; the third-person copy swings only while the chest layer is in
// neither of its swing states, and while the bat is out the character wears the bat's animator
// controller with the aim solver following sideways movement only.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/ref.h"
#include "game/weapons/scripts/swing_weapon.h"

namespace weapons {

/// Marks the bat model; it only keeps its own transform.
class BaseballBatHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    void Awake() override { myTransform = &GetTransform(); }
};

/// First person; baseballbatThirdPerson is the third-person copy.
class baseballbat : public SwingWeapon {
public:
    std::vector<std::string> fireAnimsA;   ///< first person: the swings
    std::vector<std::string> hitTriggers;  ///< third person: animator triggers of the swings
    /// Third person: the character's controller while the bat is out.
    std::shared_ptr<engine::RuntimeAnimatorController> baseballRuntimeAnimatorController;
    /// Third person: the chest layer's two swing states.
    int _trooperFireHash = engine::Animator::StringToHash("ChestLayer.trooperFire");
    int _trooperFire2Hash = engine::Animator::StringToHash("ChestLayer.trooperFire2");

    baseballbat() : baseballbat(CharacterType::FPS) {}

    /// One swing attempt.
    void fire() override;

    void Update() override;

protected:
    explicit baseballbat(CharacterType view);

    void ReadyWeapon() override;
    void EnableFirstPerson() override;
    void EnableThirdPerson() override { EnableWithOwnController(); }
    void DisableThirdPerson() override;
    void ChangeAnimation() override;

private:
    bool SwingGateCloses();
    /// Clears the fire, reload and grenade requests; the bat never reads the aim request.
    void ClearSwingRequests();
};

class baseballbatThirdPerson : public baseballbat {
public:
    baseballbatThirdPerson() : baseballbat(CharacterType::ThirdPerson) {}
};

}  // namespace weapons
