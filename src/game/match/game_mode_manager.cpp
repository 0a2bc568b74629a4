#include "game/match/game_mode_manager.h"

namespace match {

engine::Static<engine::Ref<GameModeManager>> GameModeManager::Instance;

}  // namespace match
