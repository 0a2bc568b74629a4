#pragma once
// GameModeInjector: builds one behaviour per game mode in the maze scene and keeps the game-mode
// manager's context on the behaviour of the current mode. ExampleContext: a sample that builds
// the four behaviours with chosen values; it takes no part in a match.

#include <map>
#include <memory>

#include "engine/core/sequence.h"
#include "engine/scene/object.h"
#include "game/match/game_mode_manager.h"

namespace match {

class GameModeInjector : public engine::Behaviour {
public:
    /// The behaviour of each mode; FlagMode and BombMode have none.
    std::map<GameMode, std::shared_ptr<IGameMode>> gameModeBehaviours;

    void Start() override;
    void OnDestroy() override;

    /// Puts the mode's behaviour into the manager's context; a mode without one changes nothing.
    void SetGameModeBehaviour(GameMode mode);

private:
    engine::Sequence Initialize();

    bool _registered = false;
};

class ExampleContext : public engine::Behaviour {
public:
    GameModeBehaviourContext deathMatchContext, survivalContext, hardcoreContext, teamDeathMatchContext;

    void Start() override;
};

}  // namespace match
