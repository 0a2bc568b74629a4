#pragma once
// ScoreboardPanel: the end-of-round scoreboard with its restart countdown.

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace hud {

class ScoreboardPanel : public engine::Behaviour {
public:
    // TODO: issue 8 builds the table of every player's awards and the restart countdown, whose end
    // calls the match controller's RestartRoundAgain.
    /// Hides the menu heading and stops the restart countdown.
    void OnGameRestart() {}
    void OnLocalPlayerRespawn() {}
};

}  // namespace hud
