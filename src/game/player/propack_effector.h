#pragma once
// PropackEffector: the pro-pack advantage of an avatar (model variants, full armour at start,
// landmines seen).

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;

class PropackEffector : public foundation::BehaviourBase, public IPlayerParticipant {
public:
    engine::Ref<PlayerManager> playerManager;
    engine::Event<void(bool)> landmineVisibilityChanged;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5

    bool IsProPackAvailable() const { return false; }  // TODO: issue 5
    void Initialization() {}                           // TODO: issue 5
    void SendPropackStatusAgain() {}                   // TODO: issue 5
    void OnPropackTimerStart() {}                      // TODO: issue 5
    void OnPropackTimerStop() {}                       // TODO: issue 5

private:
    bool _isAi = false;
};

}  // namespace player
