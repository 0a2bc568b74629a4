#pragma once
// PlayerDetector, RendererVisibilityManager: enemies in front of the local player (auto aim) and
// which avatars are on screen (automatic fire).

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"

namespace player {

class PlayerManager;

class PlayerDetector : public foundation::BehaviourBase {
public:
    bool isAutoAimEnabled = true;
    void PlayerLeft(PlayerManager& player) {}  // TODO: issue 5
};

class RendererVisibilityManager : public foundation::BehaviourBase {
public:
    void SetAutoFireRequired(bool required) {}  // TODO: issue 5
};

}  // namespace player
