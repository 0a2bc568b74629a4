#include "game/match/game_manager.h"

namespace match {

engine::Static<engine::Ref<GameManager>> GameManager::Instance;

}  // namespace match
