#pragma once
// PlayerAnimationController: the animation of an avatar: locomotion parameters sent from the
// owner copy, death and reset.

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;

class PlayerAnimationController : public foundation::BehaviourBase, public IPlayerParticipant {
public:
    engine::Ref<PlayerManager> playerManager;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5

    void StartDeadAnimation() {}  // TODO: issue 5
    void StopAnimation() {}       // TODO: issue 5
    void ResetAnimations() {}     // TODO: issue 5
    void OnPlayerDied() {}        // TODO: issue 5
    void OnPlayerSpawned() {}     // TODO: issue 5

private:
    bool _isAi = false;
};

}  // namespace player
