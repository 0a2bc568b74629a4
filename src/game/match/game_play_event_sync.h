#pragma once
// GamePlayEventSync: the networked kill-award counters of a player.

#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace match {

class GamePlayEventSync : public foundation::BehaviourBase, public player::IPlayerParticipant {
public:
    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5

    void EventKillSet(int kills) {}  // TODO: issue 5
    void ResetEventData() {}         // TODO: issue 5

private:
    bool _isAi = false;
};

}  // namespace match
