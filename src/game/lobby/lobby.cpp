/*
 * Defines the storage behind the two static references to the lobby's shared objects.
 */
#include "engine/core/device.h"
#include "game/lobby/game_manager.h"
#include "game/lobby/ui_manager.h"

namespace lobby {

engine::Static<engine::Ref<GameManager>> GameManager::Instance;
engine::Static<engine::Ref<UIManager>> UIManager::Instance;

}  // namespace lobby
