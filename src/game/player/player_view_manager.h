#pragma once
// PlayerViewManager: shows exactly one of an avatar's two character models (the first-person arms
// and head camera, or the full third-person body), switches between them as the camera mode
// changes, hides and shows them, tells the weapon manager which set of guns is current (through
// playerViewChanged) and points the movement controller and the aim laser at the cameras and
// animators of the model in use. Remote copies and bots only show the third-person model.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace engine {
class CapsuleCollider;
class SceneObject;
}  // namespace engine
namespace economy {
class CharacterReferences;
}

namespace player {

class PlayerManager;
class ThirdPersonAnimationController;

class PlayerViewManager : public foundation::BehaviourBase {
public:
    engine::Ref<engine::SceneObject> fpsCharacter;
    engine::Ref<engine::SceneObject> thirdPersonCharacter;
    engine::Ref<engine::SceneObject> currentActiveCharacter;
    engine::Ref<ThirdPersonAnimationController> thirdPersonAnimationController;
    /// The body collider, on only in the first-person view.
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<PlayerManager> playerManager;

    /// True when the first-person view became active.
    engine::Event<void(bool)> playerViewChanged;

    void Awake() override;
    void Start() override;

    ThirdPersonAnimationController* ThirdPersonAnimation() const { return thirdPersonAnimationController.Get(); }
    void NotLocalPlayer();
    void HidePlayer();
    void ShowPlayer();
    void SwitchToFPSCharacter();
    void SwitchToThirdPersonCharacter();
    /// Points the movement controller and the aim laser at the model's camera and animators.
    void SetCurrentCharacterReferences(economy::CharacterReferences* references);
    void OnViewChangeAbilityChanged(bool allowed) { _canChangeView = allowed; }
    void OnGameRestartCall();
    void IsLocalPlayer() {}

    bool CanChangeView() const { return _canChangeView; }

private:
    static engine::Sequence InitializeThirdPersonLater(engine::Ref<PlayerViewManager> self);
    void SwitchTo(engine::SceneObject* model, bool firstPerson);
    /// The movement controller's head and recoil cameras and its two animators.
    void PointMovementAt(const economy::CharacterReferences& references);
    bool IsHidden() const;

    bool _canChangeView = true;
};

}  // namespace player
