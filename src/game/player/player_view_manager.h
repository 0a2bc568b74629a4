#pragma once
// PlayerViewManager: switches an avatar between its first- and third-person character models.

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;
class ThirdPersonAnimationController;

class PlayerViewManager : public foundation::BehaviourBase {
public:
    /// True when the first-person view became active.
    engine::Event<void(bool)> playerViewChanged;

    ThirdPersonAnimationController* ThirdPersonAnimation() const { return nullptr; }  // TODO: issue 5
    void NotLocalPlayer() {}                                                          // TODO: issue 5
    void HidePlayer() {}                                                              // TODO: issue 5
    void ShowPlayer() {}                                                              // TODO: issue 5
    void SwitchToFPSCharacter() {}                                                    // TODO: issue 5
    void SwitchToThirdPersonCharacter() {}                                            // TODO: issue 5
    void OnViewChangeAbilityChanged(bool allowed) {}                                  // TODO: issue 5
};

}  // namespace player
