#pragma once
// PlayerSpawner: the offline spawner of the controlled player and the bots, and the bot name table.

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace bots {

class PlayerSpawner : public engine::Behaviour {
public:
    // TODO: issue 7 draws a uniformly random entry of the bot display-name table; until the
    // table exists every bot is called kPlaceholderBotName.
    static std::string GetBotPlayerName() { return kPlaceholderBotName; }
    // TODO: issue 7 prepares the templates and spawns the player and the bots with ids 1 to 8.

    static constexpr const char* kPlaceholderBotName = "Bot";
};

}  // namespace bots
