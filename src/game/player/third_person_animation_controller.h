#pragma once
// ThirdPersonAnimationController: crouch, jump and climb of the third-person model.

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class ThirdPersonAnimationController : public foundation::BehaviourBase {
public:
    void Initialize(PlayerManager& playerManager) {}  // TODO: issue 5
    void Crouching(bool start) {}                     // TODO: issue 5
    void Jump() {}                                    // TODO: issue 5
    void Climbing(bool start) {}                      // TODO: issue 5
};

}  // namespace player
