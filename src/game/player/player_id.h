#pragma once
// PlayerId: the identity of an avatar (name, numeric id, team, avatar name, colour, social id).
// The first arrival of the name on the owner copy registers the avatar with the match controller
// under its unique id: the name directly followed by the id in decimal.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/foundation/behaviour_base.h"
#include "game/player/player_participant.h"

namespace player {

class PlayerManager;

class PlayerId : public foundation::BehaviourBase, public IPlayerParticipant {
public:
    engine::Ref<PlayerManager> player;

    bool IsAI() const override { return _isAi; }
    void SetIsAI(bool value) override { _isAi = value; }
    bool IsLocalPlayer() const override { return false; }  // TODO: issue 5 asks the identity's mediator

    int Id() const { return _id; }                                 // TODO: issue 5 reads the mediator's id
    const std::string& PlayerName() const { return _playerName; }  // TODO: issue 5
    /// The name directly followed by the id: the registry key and the root object's name.
    std::string UniqueId() const { return _playerName + std::to_string(Id()); }
    int TeamId() const { return _teamId; }            // TODO: issue 5
    void SetTeamId(int teamId) { _teamId = teamId; }  // TODO: issue 5 sends it and tells the match controller

    void OnPlayerDied() {}     // TODO: issue 5
    void OnPlayerSpawned() {}  // TODO: issue 5

private:
    bool _isAi = false;
    int _id = 0;
    std::string _playerName;
    int _teamId = 0;
};

}  // namespace player
