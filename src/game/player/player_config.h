#pragma once
// PlayerConfig: the outfit of an avatar (body, head and pant pieces, skin texture) and the item
// effects of the equipped pieces.

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;

class PlayerConfig : public foundation::BehaviourBase, public IPlayerParticipant {
public:
    engine::Ref<PlayerManager> playerManager;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5

    void Initialize() {}       // TODO: issue 5
    void InitializeAgain() {}  // TODO: issue 5

private:
    bool _isAi = false;
};

}  // namespace player
